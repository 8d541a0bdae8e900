#pragma once
// Time as the game reads it. Headless runs (RQ5_HEADLESS=1) use a virtual
// clock that moves when the program's thread sleeps and when a frame is
// shown; docs/headless.md describes it.
#include "win32/types.h"

// Milliseconds since an arbitrary start.
DWORD timeGetTime();
DWORD GetTickCount();
void Sleep(DWORD nMilliseconds);

// The current date and time in UTC (headless: a fixed start, 1 March 2000
// 09:00, plus the virtual clock).
void GetSystemTime(SYSTEMTIME* pTime);
BOOL SystemTimeToFileTime(const SYSTEMTIME* pTime, FILETIME* pFileTime);
