// A rival chain growing: new_game.script played on the third city (whose
// rivals open stores on far less cash than the first city's) with a site
// the starting money buys there, then rival_growth.script: the fastest
// speed until the rival opens a second store, within a bounded wait.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "own_program_folder.h"
#include "script_shots.h"

namespace fs = std::filesystem;

namespace {

// The third city's card, and an empty lot on its map ($631,296) in place of
// the first city's site (an 18-million plot on this map).
std::string newGameOnTheThirdCity(const std::string& sNewGame)
{
    return withLinesChanged(sNewGame, {
                                          {"click 650 165\n", "click 650 305\n"},
                                          {"move 48 492\n", "move 300 400\n"},
                                          {"click 48 492\n", "click 300 400\n"},
                                      });
}

TEST(WholeGameRivalGrowth, ARivalOnTheThirdCityOpensAStoreWithinTwoGameMonths)
{
    const std::string sNewGame = newGameOnTheThirdCity(readFileText(RQ5_NEW_GAME_SCRIPT));
    ASSERT_FALSE(sNewGame.empty()) << "new_game.script no longer has the lines this run changes";
    ScratchFolder data("whole_game_rival_growth");
    const fs::path program = placeProgram(RQ5_PROGRAM, data.path());
    ASSERT_FALSE(program.empty());
    const fs::path script = data.path() / "rival_growth.script";
    std::ofstream(script) << sNewGame << "\n" << readFileText(RQ5_RIVAL_GROWTH_SCRIPT);
    const ProgramRun run = runProgram(program, {}, data.path(),
                                      {"RQ5_HEADLESS=1", "RQ5_LONG_RUN_CHECKS=1",
                                       "RQ5_SCRIPT=" + script.string()});
    expectRunToTheScriptsEnd(run);
    EXPECT_NE(run.sErr.find("script: until rivalstores > $before holds"), std::string::npos)
        << describeRunEnd(run.sErr);
    EXPECT_EQ(countLines(run.sErr, "long-run check failed:"), 0u) << run.sErr;
    EXPECT_EQ(countLines(run.sErr, "long-run game end:"), 0u) << describeRunEnd(run.sErr);
}

} // namespace
