#pragma once
// Time as the game reads it. Headless runs use a virtual clock.
#include "win32/types.h"

// Milliseconds since an arbitrary start.
DWORD timeGetTime();
DWORD GetTickCount();
void Sleep(DWORD nMilliseconds);
