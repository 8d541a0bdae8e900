#pragma once
// The layer's side of the window system.
#include "win32/window.h"

// Posts to the main window; dropped while there is none.
void platformPostToMainWindow(UINT nMessage, WPARAM wParam, LPARAM lParam);
HWND platformMainWindow();
// Whether PostQuitMessage was called (sticky).
bool platformQuitPosted();
