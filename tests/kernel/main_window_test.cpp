// The main window's procedure: presses end a running video, the screen
// saver never starts.
#include <gtest/gtest.h>

#include "kernel/program_entry.h"
#include "win32/window.h"

namespace {

TEST(MainWindow, PressesEndAVideoAndTheScreenSaverIsRefused)
{
    const struct {
        UINT nMessage;
        bool bEndsVideo;
    } cases[] = {{WM_KEYDOWN, true},   {WM_LBUTTONDOWN, true}, {WM_RBUTTONDOWN, true}, {WM_MBUTTONDOWN, true},
                 {WM_MOUSEMOVE, false}, {WM_KEYUP, false},      {WM_LBUTTONUP, false}};
    for (const auto& c : cases) {
        g_bVideoPlaying = 1;
        mainWindowProc(nullptr, c.nMessage, 0, 0);
        EXPECT_EQ(g_bVideoPlaying, c.bEndsVideo ? 0 : 1) << std::hex << c.nMessage;
    }
    EXPECT_EQ(mainWindowProc(nullptr, WM_SYSCOMMAND, SC_SCREENSAVE, 0), 0);
}

} // namespace
