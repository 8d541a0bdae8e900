#pragma once
// The message boxes the kernel shows, in the shape of MessageBoxA: (owner,
// text, caption, type) → the chosen button. Tests put their own in place.
#include <functional>

#include "win32/types.h"

using KernelMessageBox = std::function<int(HWND, const char*, const char*, UINT)>;

// The box type with one OK button.
constexpr UINT KERNEL_MB_OK = 0;

// Writes the box to the log and answers OK (1).
int logMessageBox(HWND hOwner, const char* pszText, const char* pszCaption, UINT nType);
