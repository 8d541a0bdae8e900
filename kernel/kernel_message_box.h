#pragma once
// The message boxes the kernel shows, in the shape of MessageBoxA: (owner,
// text, caption, type) → the chosen button. The kernel calls MessageBoxA;
// tests put their own in place.
#include <functional>

#include "win32/messagebox.h"
#include "win32/types.h"

using KernelMessageBox = std::function<int(HWND, const char*, const char*, UINT)>;
