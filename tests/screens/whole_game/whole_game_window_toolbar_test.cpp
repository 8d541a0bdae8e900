// The real program in a window (SDL's dummy video driver) with the real
// clock, played through new_game.script into the running game at the
// fastest speed: a tap on the toolbar's quit button goes through the
// window's own event queue in the very frame whose events open a box (the
// month's first random event, due as the game hour turns), or while that box
// is still sliding in. The player cannot have seen the box: the tap is the
// toolbar's, and its question must come once the box has closed.
// (whole_game_clicks_test.cpp taps the same way headless, where the box
// always comes; in real time the game may have played differently by then,
// and the month's first event may show no box.)
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "event_box_tap.h"
#include "script_shots.h"
#include "window_run.h"

namespace {

// The title in a window comes after its fade-in in real time: waited for by
// its state, and a while longer, as the window-taps test does.
const std::pair<std::string, std::string> kTitleInAWindow{"wait 780\nexpect screen title\n",
                                                          "repeat 100\nwait 10\nuntil screen title\nwait 120\n"};

TEST(WholeGameWindowToolbar, ATapAsAnEventBoxOpensReachesTheToolbarOnceTheBoxHasClosed)
{
    const std::string sNewGame = withLinesChanged(readFileText(RQ5_NEW_GAME_SCRIPT), {kTitleInAWindow});
    ASSERT_FALSE(sNewGame.empty()) << "new_game.script no longer has the lines this run changes";
    int nTapsThatMetABox = 0;
    for (const EventBoxTap& tap : kEventBoxTaps) {
        const ProgramRun run = playScriptInAWindow("window_toolbar", sNewGame + tapTheToolbarAsTheHourTurns(tap.nWait));
        // A tap the box took leaves the question away: the run fails there.
        expectRunToTheScriptsEnd(run);
        if (roundsToTheQuestion(run.sErr) > kRoundsOfABox) {
            ++nTapsThatMetABox;
        }
    }
    if (!HasFailure() && nTapsThatMetABox == 0) {
        GTEST_SKIP() << "the month's first random event showed no box in either run: nothing was tested";
    }
}

} // namespace
