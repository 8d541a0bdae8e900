// The real program from the title through the game's first year end:
// new_game.script with three rivals in place of one (a lone rival fails
// within months, which ends the game as a win), then year.script: one store
// with more shelves, every goods priced and ordered every month, the
// fastest speed through twelve month ends with the year end of 2000 among
// them, a save, the title, the save loaded back and saved again, then on in
// the loaded game past the month end when the bank's loan falls due. The
// script's expect lines check each month end's books, each order's arrival
// in the warehouse, the shelves and the rivals, and the loaded game against
// what the script kept before the save; the long-run checks watch the money
// every game day, the store, the day phase and the shift every game hour,
// the loan and the bankruptcy rule every month end, and make the year-end
// save round trip; the two saves are compared and read for the loan and the
// staff.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "own_program_folder.h"
#include "saved_game.h"
#include "script_shots.h"
#include "year_play.h"

namespace fs = std::filesystem;

namespace {

TEST(WholeGameYear, TwelveMonthEndsAndTheYearEndAtFullSpeedThenTheSaveLoadedBack)
{
    const std::string sNewGame = newGameWithThreeRivals(readFileText(RQ5_NEW_GAME_SCRIPT));
    ASSERT_FALSE(sNewGame.empty()) << "new_game.script no longer has the lines the year changes";
    // Eleven frames before the title, as the soak's seed 11: on the sample
    // data this game's rivals outlast the year (with other seeds the last
    // one may fail sooner, which ends the game as a win).
    const std::string sScript = "wait 11\n" + sNewGame + "\n" + readFileText(RQ5_YEAR_SCRIPT);
    // The program saves beside itself, in its own folder: slots 2 and 3.
    ScratchFolder data("whole_game_year");
    const fs::path program = placeProgram(RQ5_PROGRAM, data.path());
    ASSERT_FALSE(program.empty());
    const fs::path slots = data.path() / "GameProgress";
    const fs::path script = data.path() / "year.script";
    std::ofstream(script) << sScript;
    const ProgramRun run = runProgram(program, {}, data.path(),
                                      {"RQ5_HEADLESS=1", "RQ5_LONG_RUN_CHECKS=1",
                                       "RQ5_SCRIPT=" + script.string()});
    const std::string sSave = readFileText(slots / "Progress2.sav");
    const std::string sSavedAgain = readFileText(slots / "Progress3.sav");

    ASSERT_EQ(run.nStatus, 0) << describeRunEnd(run.sErr);
    EXPECT_NE(run.sErr.find("script: done"), std::string::npos) << describeRunEnd(run.sErr);
    EXPECT_EQ(countLines(run.sErr, "long-run check failed:"), 0u) << run.sErr;
    EXPECT_EQ(countLines(run.sErr, "long-run year end: 2001, 1 stores"), 1u) << describeRunEnd(run.sErr);
    EXPECT_EQ(countLines(run.sErr, "long-run game end:"), 0u) << describeRunEnd(run.sErr);

    const std::optional<SavedGame> saved = readSavedGame(sSave);
    ASSERT_TRUE(saved.has_value()) << "the first save's items do not add up (" << sSave.size() << " bytes)";
    EXPECT_EQ(saved->player.storeCells.size(), 1u);
    EXPECT_GE(saved->rivalIdentities.size(), 1u);
    // October 2000 to October 2001, one record a month in order.
    ASSERT_EQ(saved->player.months.size(), 13u);
    expectMonthsInOrderFrom(saved->player, 10);
    // Saved before it falls due: the bank's loan, and the store's manager and
    // the one member of each shift the set-up hired.
    EXPECT_EQ(saved->player.nLoan, 1000000) << "the loan";
    ASSERT_EQ(saved->player.staff.size(), 1u);
    EXPECT_TRUE(saved->player.staff[0].bManager) << "the manager";
    EXPECT_EQ(saved->player.staff[0].shifts, (std::vector<std::uint32_t>{1, 1, 1})) << "the staff per shift";
    EXPECT_EQ(saved->nYear, 2001);
    EXPECT_EQ(saved->nMonth, 9);
    const std::optional<SavedGame> savedAgain = readSavedGame(sSavedAgain);
    ASSERT_TRUE(savedAgain.has_value()) << "the second save's items do not add up (" << sSavedAgain.size()
                                        << " bytes)";
    expectSameGameSavedAgain(*saved, *savedAgain);
}

} // namespace
