#pragma once
// Running the program: the process's main thread belongs to the display
// (window, events, presentation) and the program's entry runs on a thread of
// its own. rq5platform_main's main() calls this with WinMain.
#include "win32/types.h"

using PlatformEntry = int (*)(HINSTANCE hInstance, HINSTANCE hPrevious, LPSTR pszCommandLine, int nShowCommand);

// Returns the entry's result, or non-zero when the display, the script or
// the program's quit failed. SIGTERM and SIGHUP ask the program to quit as a
// closed window does (platformRequestClose).
int platformRunProgram(int argc, char** argv, PlatformEntry pfnEntry);

// Asks the program to quit as a closed window does (WM_CLOSE to the main
// window). If the program has not ended 60 s later, the process ends with
// status 3 and a message.
void platformRequestClose();

// True once the program was asked to quit (the window closed, Alt+F4, the
// end of a script) or posted its own quit: loops that take no messages can
// leave on it.
bool platformQuitRequested();
