#pragma once
// The program's entry. The platform owns the process's main thread (window,
// events, presentation) and calls WinMain on a thread of its own; link the
// program with rq5platform_main. The process ends with WinMain's result.
#include "win32/types.h"

int WinMain(HINSTANCE hInstance, HINSTANCE hPrevious, LPSTR pszCommandLine, int nShowCommand);
