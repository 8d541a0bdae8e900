// The real program played on from the end of new_game.script by
// play2.script: voice and events off, a purchase with a price change,
// advertising, a second store bought from the map and set up, a month at
// the fastest speed, a save, the title, the save loaded back and saved
// again into the second slot. Run once (it plays ~85,000 frames); the
// script's expect lines check every stage, the two saves are compared, and
// the shots are those of docs/screens/ (reference_shots.h).
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "reference_shots.h"
#include "sample_data_folder.h"
#include "saved_game.h"
#include "script_shots.h"

namespace fs = std::filesystem;

namespace {

TEST(WholeGameMonth, ASecondStoreAMonthAtFullSpeedASaveItsLoadFromTheTitleAndASecondSave)
{
    const std::string sScript = readFileText(RQ5_NEW_GAME_SCRIPT) + "\n" + readFileText(RQ5_PLAY2_SCRIPT);
    const std::vector<std::string> names = shotNames(sScript);
    ASSERT_GE(names.size(), 25u);
    // The program saves beside itself; the first two slots are this test's.
    const fs::path slots = fs::path(RQ5_PROGRAM).parent_path() / "GameProgress";
    std::error_code error;
    fs::remove(slots / "Progress0.sav", error);
    fs::remove(slots / "Progress1.sav", error);
    ScratchFolder data("whole_game_month");
    ASSERT_TRUE(copySampleData(data.path()));
    const fs::path script = data.path() / "play2.script";
    std::ofstream(script) << sScript;
    const ProgramRun run =
        runProgram(RQ5_PROGRAM, {}, data.path(), {"RQ5_HEADLESS=1", "RQ5_SCRIPT=" + script.string()});
    const std::string sSave = readFileText(slots / "Progress0.sav");
    const std::string sSavedAgain = readFileText(slots / "Progress1.sav");
    fs::remove(slots / "Progress0.sav", error);
    fs::remove(slots / "Progress1.sav", error);

    // A failed expect line names the step that drifted.
    ASSERT_EQ(run.nStatus, 0) << describeRunEnd(run.sErr);
    EXPECT_EQ(run.sErr.find("not built yet"), std::string::npos) << run.sErr;
    EXPECT_NE(run.sErr.find("script: done"), std::string::npos) << run.sErr;
    const std::optional<SavedGame> saved = readSavedGame(sSave);
    ASSERT_TRUE(saved.has_value()) << "the first save's items do not add up (" << sSave.size() << " bytes)";
    EXPECT_EQ(saved->player.storeCells.size(), 2u);
    // The new game starts on 1 October; the save comes after the month end.
    EXPECT_GE(saved->nYear * 12 + saved->nMonth, 2000 * 12 + 10)
        << saved->nYear << "-" << saved->nMonth + 1 << "-" << saved->nDay + 1;
    const std::optional<SavedGame> savedAgain = readSavedGame(sSavedAgain);
    ASSERT_TRUE(savedAgain.has_value()) << "the second save's items do not add up (" << sSavedAgain.size()
                                        << " bytes)";
    expectSameGameSavedAgain(*saved, *savedAgain);

    checkShotsAgainstReferences(data.path(), names, "play2_");
}

} // namespace
