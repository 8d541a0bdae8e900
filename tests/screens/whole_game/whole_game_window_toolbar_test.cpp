// The real program in a window (SDL's dummy video driver) with the real
// clock, at the fastest speed: a tap on the toolbar's quit button goes
// through the window's own event queue in the very frame whose events open a
// box (the month's first random event, due as the game hour turns), or while
// that box is still sliding in. The player cannot have seen the box: the tap
// is the toolbar's, and its question must come once the box has closed.
// The game is new_game.script's, saved headless before its first game hour
// has turned and loaded in the window from the title: set up in the window,
// it took a minute of real time before the first tap. Each tap is a test of
// its own, so that ctest runs them side by side.
// (whole_game_clicks_test.cpp taps the same way headless, where the box
// always comes; in real time the game may have played differently by then,
// and the month's first event may show no box.)
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "event_box_tap.h"
#include "script_shots.h"
#include "window_run.h"

// A tap by its test's name, in ctest's list of the tests.
void PrintTo(const EventBoxTap& tap, std::ostream* pStream)
{
    *pStream << tap.pszName;
}

namespace {

// Headless, after new_game.script: the toolbar out, its save button, the
// first slot; Return answers "save here?". The hour is still the one the
// game started in, so the month's first random event is still to come.
const char* const kSavedAtOnce = R"(
# ---- Saved into the first slot while the game's first hour runs
keep start hour
move 50 20
wait 1
click 50 20
wait 160
move 50 264
wait 1
click 50 264
wait 30
move 60 267
wait 1
click 60 267
wait 30
key RETURN
wait 60
expect saved 0 > 0
expect hour = $start
)";

// In the window: the studio picture skipped with Escape as it fades in (a
// player's way past it), the title waited for by its state and a while
// longer, as the window-taps test does; then the first card of the load
// screen and OK. The game builds its city behind a loading screen and drops
// what came before its first poll: it takes input once its clock moves.
const char* const kLoadedInAWindow = R"(wait 150
key ESCAPE
repeat 100
wait 10
until screen title
wait 120
# ---- Load game: the first card, OK
move 650 253
wait 1
click 650 253
repeat 60
wait 5
until screen load_game
wait 30
move 76 310
wait 1
click 76 310
wait 30
move 344 341
wait 1
click 344 341
repeat 300
wait 5
until screen game
expect stores 1
keep loaded minute
repeat 300
wait 2
until minute != $loaded
)";

class WholeGameWindowToolbar : public testing::TestWithParam<EventBoxTap>
{
};

TEST_P(WholeGameWindowToolbar, ATapAsAnEventBoxOpensReachesTheToolbarOnceTheBoxHasClosed)
{
    const std::string sNewGame = readFileText(RQ5_NEW_GAME_SCRIPT);
    ASSERT_FALSE(sNewGame.empty());
    const EventBoxTap& tap = GetParam();
    const ProgramRun run = playScriptInAWindow(
        "window_toolbar", kLoadedInAWindow + tapTheToolbarAsTheHourTurns(tap.nWait), sNewGame + kSavedAtOnce);
    // A tap the box took leaves the question away: the run fails there.
    expectRunToTheScriptsEnd(run);
    if (!HasFailure() && roundsToTheQuestion(run.sErr) <= kRoundsOfABox) {
        GTEST_SKIP() << "the month's first random event showed no box: nothing was tested " << tap.pszWhen;
    }
}

INSTANTIATE_TEST_SUITE_P(, WholeGameWindowToolbar, testing::ValuesIn(kEventBoxTaps),
                         [](const testing::TestParamInfo<EventBoxTap>& info) { return std::string(info.param.pszName); });

} // namespace
