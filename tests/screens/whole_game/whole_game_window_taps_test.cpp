// The real program in a window (SDL's dummy video driver: no display
// needed) with the real clock: the script's clicks go through the window's
// own event queue, the way the player's do, each a tap (press and release
// together, as a touchpad tap or a quick click). Every tap lands on the
// screen that shows: the title's new game, then a city.
#include <gtest/gtest.h>

#include <string>

#include "window_run.h"

namespace {

// Each screen is waited for by its state; a tap that did not land leaves the
// state as it was, and its until line fails the run. The pointer is moved
// away first: a tap carries its own position only in its button events, so
// one that skipped the window's queue would land there.
const char* const kFrontEndTaps = R"(answer 1
repeat 100
wait 10
until screen title
wait 120
move 5 5
click 650 178
repeat 60
wait 5
until screen city_select
wait 120
move 5 5
click 650 165
repeat 60
wait 5
until screen chain_select
)";

TEST(WholeGameWindowTaps, TapsThroughTheWindowsEventsReachTheFrontEnd)
{
    const ProgramRun run = playScriptInAWindow("window_taps", kFrontEndTaps);
    EXPECT_EQ(run.nStatus, 0) << run.sErr;
    EXPECT_NE(run.sErr.find("until screen = chain_select holds"), std::string::npos) << run.sErr;
}

} // namespace
