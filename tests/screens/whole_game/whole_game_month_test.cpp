// The real program played on from the end of new_game.script by
// play2.script: voice and events off, a purchase with a price change,
// advertising, a second store bought from the map and set up, a month at
// the fastest speed, a save, the title, the save loaded back and saved
// again into the second slot. Run twice (~85,000 frames each), once as
// headless runs go, drawing only the frames a shot reads, and once drawing
// every frame: the script's expect lines check every stage of both, the two
// saves of the first run are compared, both runs save the same bytes, and
// the shots of both are byte for byte those of docs/screens/
// (reference_shots.h).
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "reference_shots.h"
#include "own_program_folder.h"
#include "saved_game.h"
#include "script_shots.h"

namespace fs = std::filesystem;

namespace {

struct MonthRun
{
    ProgramRun run;
    std::string sSave;
    std::string sSavedAgain;
    std::vector<std::string> shots; // the PNG bytes, by shot
};

// The program saves beside itself, in its own folder: the first two slots.
MonthRun playMonth(ScratchFolder& data, const std::string& sScript, const std::vector<std::string>& names,
                   bool bDrawEveryFrame)
{
    MonthRun month;
    const fs::path program = placeProgram(RQ5_PROGRAM, data.path());
    if (program.empty()) {
        ADD_FAILURE() << "the program could not be placed with the sample data";
        return month;
    }
    const fs::path slots = data.path() / "GameProgress";
    const fs::path script = data.path() / "play2.script";
    std::ofstream(script) << sScript;
    month.run = runProgram(program, {}, data.path(),
                           {"RQ5_HEADLESS=1", "RQ5_SCRIPT=" + script.string(),
                            std::string("RQ5_DRAW_EVERY_FRAME=") + (bDrawEveryFrame ? "1" : "0")});
    month.sSave = readFileText(slots / "Progress0.sav");
    month.sSavedAgain = readFileText(slots / "Progress1.sav");
    for (const std::string& sName : names) {
        month.shots.push_back(readFileText(data.path() / (sName + ".png")));
    }
    return month;
}

TEST(WholeGameMonth, ASecondStoreAMonthAtFullSpeedASaveItsLoadFromTheTitleAndASecondSave)
{
    const std::string sScript = readFileText(RQ5_NEW_GAME_SCRIPT) + "\n" + readFileText(RQ5_PLAY2_SCRIPT);
    const std::vector<std::string> names = shotNames(sScript);
    ASSERT_GE(names.size(), 25u);
    ScratchFolder seenOnly("whole_game_month");
    ScratchFolder everyFrame("whole_game_month_drawn");
    const MonthRun a = playMonth(seenOnly, sScript, names, false);
    const MonthRun b = playMonth(everyFrame, sScript, names, true);
    expectRunToTheScriptsEnd(a.run);
    expectRunToTheScriptsEnd(b.run);
    ASSERT_FALSE(HasFailure());
    const std::optional<SavedGame> saved = readSavedGame(a.sSave);
    ASSERT_TRUE(saved.has_value()) << "the first save's items do not add up (" << a.sSave.size() << " bytes)";
    EXPECT_EQ(saved->player.storeCells.size(), 2u);
    // The new game starts on 1 October; the save comes after the month end.
    EXPECT_GE(saved->nYear * 12 + saved->nMonth, 2000 * 12 + 10)
        << saved->nYear << "-" << saved->nMonth + 1 << "-" << saved->nDay + 1;
    // October's record, closed, and November's.
    ASSERT_EQ(saved->player.months.size(), 2u);
    expectMonthsInOrderFrom(saved->player, 10);
    EXPECT_EQ(saved->player.nLoan, 1000000) << "the loan";
    ASSERT_EQ(saved->player.staff.size(), 2u);
    for (const SavedStaff& staff : saved->player.staff) {
        EXPECT_TRUE(staff.bManager) << "a store's manager";
        EXPECT_EQ(staff.shifts, (std::vector<std::uint32_t>{1, 1, 1})) << "a store's staff per shift";
    }
    const std::optional<SavedGame> savedAgain = readSavedGame(a.sSavedAgain);
    ASSERT_TRUE(savedAgain.has_value()) << "the second save's items do not add up (" << a.sSavedAgain.size()
                                        << " bytes)";
    expectSameGameSavedAgain(*saved, *savedAgain);
    // What a frame decides does not hang on whether it is drawn.
    EXPECT_TRUE(a.sSave == b.sSave && a.sSavedAgain == b.sSavedAgain) << "the saves differ between the two ways";
    expectSameShotsBothWays(names, a.shots, b.shots);
    // Taken anew, the references come from the run that draws every frame.
    checkShotsAgainstReferences(everyFrame.path(), names, "play2_");
}

} // namespace
