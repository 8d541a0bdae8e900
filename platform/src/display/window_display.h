#pragma once
// The window display: the SDL window, renderer and event pump on the
// process's main thread. Every call below does nothing (or fails) while no
// display runs: headless runs and tests.
#include <cstdint>
#include <functional>
#include <string>

#include "win32/types.h"

bool displayIsActive();
// Opens the full-screen window (RQ5_WINDOWED=1: an 800x600 window).
void displayShowWindow(const std::string& sTitle);
void displayShowPointer(bool bShow);
void displayWarpPointer(int x, int y);
// A new frame waits in the mailbox.
void displayFrameReady();
// Waits, in real time, until the display's next refresh, as a flip waits for
// it: an idle game shows 60 frames a second instead of spinning. Returns at
// once while no display runs (headless).
void displayPaceFrame();
// Shows a modal box on the display thread and waits for the answer (an ID
// value); -1 when no display runs. Texts are UTF-8.
int displayMessageBox(const std::string& sCaption, const std::string& sText, UINT nType);
// Closes the window as the player would.
void displayPushClose();
// Scripted input, queued as the window's own events behind every event
// queued before (positions in the 800x600 frame; buttons 0 left, 1 right,
// 2 middle); false while no display runs.
bool displayPushMouseMotion(int x, int y);
bool displayPushMouseButton(int nButton, bool bDown, int x, int y);
bool displayPushKey(std::uint8_t nScanCode, bool bDown);
// True once the display thread has taken every event pushed above.
bool displayPushedInputTaken();
// Runs the display on the calling thread and pfnProgram on a thread of its
// own, until the program returns; the program's result, or 1 when no
// display could be opened. pfnIdle runs on the display thread now and then.
int displayRun(const std::function<int()>& pfnProgram, const std::function<void()>& pfnIdle);
