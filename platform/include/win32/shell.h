#pragma once
// Shell: "open" shows a file or address with the desktop's opener
// (xdg-open, run with an argument list, never through a shell). Headless
// runs only log what would be opened.
#include "win32/types.h"

// Above 32 on success, as in Windows; 2 when nothing could open it.
HINSTANCE ShellExecuteA(HWND hOwner, LPCSTR pszOperation, LPCSTR pszFile, LPCSTR pszParameters,
                        LPCSTR pszDirectory, int nShowCommand);
