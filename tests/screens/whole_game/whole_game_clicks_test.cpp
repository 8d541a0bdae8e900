// The real program run headless: a click belongs to the one screen that
// takes it. A click that answers a box is not seen by the screen beneath,
// and a click right after it, at any frame phase, reaches the screen that
// is up once the box has closed; a tap the game's events meet with a box
// the player has not seen yet reaches the toolbar once that box has closed.
// A right click in the layout editor ends the tool in hand, never the
// palette's use.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <string>

#include "event_box_tap.h"
#include "own_program_folder.h"
#include "script_shots.h"

namespace fs = std::filesystem;

namespace {

ProgramRun playScript(const std::string& sFolder, const std::string& sScript)
{
    ScratchFolder data(sFolder);
    const fs::path program = placeProgram(RQ5_PROGRAM, data.path());
    if (program.empty()) {
        ADD_FAILURE() << "the program could not be placed with the sample data";
        return {};
    }
    const fs::path script = data.path() / "clicks.script";
    std::ofstream(script) << sScript;
    return runProgram(program, {}, data.path(), {"RQ5_HEADLESS=1", "RQ5_SCRIPT=" + script.string()});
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

// Escape answers no to the title question and is the question's alone; a
// second Escape, once the first was seen up, leaves the store view for the
// city map. Ten frames in all, as one Escape and its wait took before.
const std::string kNoThenMap = "key ESCAPE\nwait 2\nkey ESCAPE\nwait 8\n";

// The running game after new_game.script with the toolbar out: the
// last-store message (OK only), then the toolbar's title button tapped each
// gap's frames after OK, with no move before it; its question must be up.
std::string boxThenTitleButton(std::string sScript, std::initializer_list<int> gaps)
{
    sScript += "\nmove 50 20\nwait 1\nclick 50 20\nwait 160\n";
    for (const int nGap : gaps) {
        sScript += "# gap " + std::to_string(nGap) + "\n";
        sScript += "move 160 312\nwait 1\nclick 160 312\nwait 30\nexpect question 0\nclick 248 404\n";
        if (nGap > 0) {
            sScript += "wait " + std::to_string(nGap) + "\n";
        }
        sScript += "click 50 216\nwait 30\nexpect question 1\n" + kNoThenMap + "expect screen game\n"
                   "expect question 0\n";
    }
    return sScript;
}

// The title button clicked 0, 1 or 2 frames after OK.
TEST(WholeGameClicks, AClickRightAfterABoxClosesReachesTheToolbar)
{
    const std::string sScript = readFileText(RQ5_NEW_GAME_SCRIPT);
    ASSERT_FALSE(sScript.empty());
    const ProgramRun run = playScript("clicks_toolbar", boxThenTitleButton(sScript, {0, 1, 2}));
    EXPECT_EQ(run.nStatus, 0) << run.sErr;
}

// A tap (press and release between two polls, as a touchpad tap or a quick
// click reaches the window) about a second after OK, and at other gaps.
TEST(WholeGameClicks, ATapLongAfterABoxClosesReachesTheToolbar)
{
    const std::string sScript = readFileText(RQ5_NEW_GAME_SCRIPT);
    ASSERT_FALSE(sScript.empty());
    const ProgramRun run = playScript("taps_toolbar", boxThenTitleButton(sScript, {3, 10, 30, 59, 60, 61, 62, 63}));
    EXPECT_EQ(run.nStatus, 0) << run.sErr;
}

// The toolbar's toggle tapped many times, the second tap of each pair at a
// gap of its own while the buttons slide, each tap with no move before it:
// every tap turns it. After each pair the toolbar is folded; then one tap
// brings it out, and its title button asks its question. (The rounds of
// each game end before its first rival news box would stand in the way.)
TEST(WholeGameClicks, TheToolbarToggleTakesEveryTap)
{
    const std::string sNewGame = readFileText(RQ5_NEW_GAME_SCRIPT);
    ASSERT_FALSE(sNewGame.empty());
    for (const auto& gaps : {std::initializer_list<int>{0, 1, 2, 3, 5, 8}, {13, 21, 40, 60}}) {
        std::string sScript = sNewGame;
        for (const int nGap : gaps) {
            sScript += "\n# gap " + std::to_string(nGap) + "\nclick 50 20\n";
            if (nGap > 0) {
                sScript += "wait " + std::to_string(nGap) + "\n";
            }
            sScript += "click 50 20\nwait 60\nclick 50 20\nwait 60\nclick 50 216\nwait 30\nexpect question 1\n" +
                       kNoThenMap + "expect screen game\nexpect question 0\nclick 50 20\nwait 60\n";
        }
        const ProgramRun run = playScript("taps_toggle", sScript);
        EXPECT_EQ(run.nStatus, 0) << "from gap " << *gaps.begin() << ": " << run.sErr;
    }
}

// At the fastest speed the toolbar's quit button tapped in the frame whose
// events open a box (the month's first random event, as the hour turns),
// and again while that box slides in: the box stands its time, then the
// question comes.
TEST(WholeGameClicks, ATapAsAnEventBoxOpensReachesTheToolbarOnceTheBoxHasClosed)
{
    const std::string sNewGame = readFileText(RQ5_NEW_GAME_SCRIPT);
    ASSERT_FALSE(sNewGame.empty());
    for (const EventBoxTap& tap : kEventBoxTaps) {
        const ProgramRun run = playScript("clicks_event_box", sNewGame + tapTheToolbarAsTheHourTurns(tap.nWait));
        expectRunToTheScriptsEnd(run);
        EXPECT_GT(roundsToTheQuestion(run.sErr), kRoundsOfABox)
            << tap.pszWhen << ": no box stood between the tap and the question\n"
            << describeRunEnd(run.sErr);
    }
}

// The new game's layout editor with the right button let go over the floor
// (the move tool) before the palette was ever opened: the rest of
// new_game.script then opens the palette, takes the door frame, the
// fridges, the counter and the stock point from it and places them, and OK
// leads on to the purchase, the staffing and the running game.
TEST(WholeGameClicks, ARightClickInTheNewGamesLayoutEditorLeavesThePaletteUsable)
{
    const std::string sScript =
        withLinesChanged(readFileText(RQ5_NEW_GAME_SCRIPT),
                         {{"expect screen layout_editor\n",
                           "expect screen layout_editor\nmove 400 300\nwait 1\nrclick 400 300\nwait 2\n"}});
    ASSERT_FALSE(sScript.empty()) << "new_game.script no longer has the lines this run changes";
    expectRunToTheScriptsEnd(playScript("clicks_editor_new_game", sScript));
}

// The running game's layout button (the toolbar's third row, left) opens
// the editor over the first store, closed meanwhile. A right click on the
// floor first, then the palette: shelf 1 chosen and placed at cell (7, 12)
// makes one fixture more; OK leaves, and the store opens again.
TEST(WholeGameClicks, ARightClickInTheRunningGamesLayoutEditorLeavesThePaletteUsable)
{
    const std::string sNewGame = readFileText(RQ5_NEW_GAME_SCRIPT);
    ASSERT_FALSE(sNewGame.empty());
    const ProgramRun run = playScript("clicks_editor_toolbar", sNewGame + R"(
# ---- The toolbar out, its layout button: the editor over the first store
move 50 20
wait 1
click 50 20
wait 160
move 50 168
wait 1
click 50 168
wait 60
expect screen game
expect open 1 0
expect fixtures 1 4
# ---- A right click on the floor (the move tool), then the palette: the
# shelves unfolded, shelf 1, the palette folded, the shelf at cell (7, 12)
move 400 300
wait 1
rclick 400 300
wait 2
move 105 231
wait 1
click 105 231
wait 5
click 210 32
wait 2
move 324 72
wait 1
click 324 72
wait 2
move 640 181
wait 1
click 640 181
wait 2
move 292 281
wait 2
click 292 281
wait 2
expect fixtures 1 5
expect open 1 0
# ---- OK: the editor leaves and the store opens again
move 38 170
wait 1
click 38 170
wait 60
expect screen game
expect open 1 1
expect fixtures 1 5
)");
    expectRunToTheScriptsEnd(run);
}

} // namespace
