#pragma once
// The program's entry: the one window class, the full-screen window, and
// the kernel made, started, run and released.
#include <cstdint>

#include "kernel/scene_entries.h"
#include "win32/types.h"

// 1 while a video plays; a key or mouse press in the window clears it.
extern std::uint8_t g_bVideoPlaying;

ATOM registerMainWindowClass(HINSTANCE hInstance);
// 1 after a normal run, 0 when start-up failed. The program's scene entries
// are filled in one place (program/) and handed in here.
int runKernelInWindow(HINSTANCE hInstance, int nShowCommand, SceneEntries entries);
LRESULT mainWindowProc(HWND hWnd, UINT nMessage, WPARAM wParam, LPARAM lParam);

class IKUnknown;
// The program's own factory: a new kernel holding one reference, with the
// kernel's own scene entries.
IKUnknown* CreateInstance();
