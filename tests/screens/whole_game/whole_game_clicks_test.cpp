// The real program run headless: a click belongs to the one screen that
// takes it. A click that answers a box is not seen by the screen beneath,
// and a click right after it, at any frame phase, reaches the screen that
// is up once the box has closed.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "sample_data_folder.h"

namespace fs = std::filesystem;

namespace {

ProgramRun playScript(const std::string& sFolder, const std::string& sScript)
{
    ScratchFolder data(sFolder);
    if (!copySampleData(data.path())) {
        ADD_FAILURE() << "no sample data";
        return {};
    }
    const fs::path script = data.path() / "clicks.script";
    std::ofstream(script) << sScript;
    return runProgram(RQ5_PROGRAM, {}, data.path(), {"RQ5_HEADLESS=1", "RQ5_SCRIPT=" + script.string()});
}

// The rival screen's OK with no rival chosen shows a message over the third
// card; the click that hides it must not choose that card, so OK shows the
// message again instead of starting the game. Once it is hidden, a click
// chooses the card.
TEST(WholeGameClicks, TheClickThatHidesTheRivalMessageChoosesNoRival)
{
    const ProgramRun run = playScript("clicks_rival", R"(wait 780
click 650 178
wait 90
click 650 165
wait 90
click 85 255
wait 120
click 324 320
wait 120
expect screen rival_select
click 400 372
wait 5
click 490 250
wait 5
click 400 372
wait 20
expect screen rival_select
click 490 250
wait 5
click 490 250
wait 5
click 400 372
wait 200
expect screen new_game
expect rivals 1
)");
    EXPECT_EQ(run.nStatus, 0) << run.sErr;
}

// In the running game: the last-store message (OK only), then the toolbar's
// title button clicked 0, 1 or 2 frames after OK; its question must be up.
TEST(WholeGameClicks, AClickRightAfterABoxClosesReachesTheToolbar)
{
    std::string sScript = readFileText(RQ5_NEW_GAME_SCRIPT);
    ASSERT_FALSE(sScript.empty());
    sScript += "\nmove 50 20\nwait 1\nclick 50 20\nwait 160\n";
    for (int nGap = 0; nGap <= 2; ++nGap) {
        sScript += "# gap " + std::to_string(nGap) + "\n";
        sScript += "move 160 312\nwait 1\nclick 160 312\nwait 30\nexpect question 0\nclick 248 404\n";
        if (nGap > 0) {
            sScript += "wait " + std::to_string(nGap) + "\n";
        }
        sScript += "click 50 216\nwait 30\nexpect question 1\nkey ESCAPE\nwait 10\nexpect screen game\n"
                   "expect question 0\n";
    }
    const ProgramRun run = playScript("clicks_toolbar", sScript);
    EXPECT_EQ(run.nStatus, 0) << run.sErr;
}

} // namespace
