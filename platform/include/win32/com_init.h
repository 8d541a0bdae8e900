#pragma once
// Per-thread COM start and end, as the program entry calls them. Objects here
// need no apartment: both only count.
#include "win32/com.h"

HRESULT CoInitialize(LPVOID pReserved);
void CoUninitialize();
