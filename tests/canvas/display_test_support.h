#pragma once
// Shared by the tests and benchmarks of the display stand-in: a window
// handle, a clean switch state and system-memory surfaces.
#include <cstdlib>

#include "platform/failure.h"
#include "win32/ddraw.h"

// A handle the stand-in only stores and compares.
inline HWND fakeWindow()
{
    static int s_nWindow = 0;
    return reinterpret_cast<HWND>(&s_nWindow);
}

// No failure switches and the default RGB565 display.
inline void resetDisplaySwitches()
{
    platformSetFailures("");
    unsetenv("RQ5_DISPLAY_FORMAT");
}

// An off-screen surface in system memory (the display's format unless one is
// given); null when it cannot be made.
inline IDirectDrawSurface7* createSystemSurface(IDirectDraw7* pDirectDraw, DWORD nWidth, DWORD nHeight,
                                                const DDPIXELFORMAT* pFormat = nullptr)
{
    DDSURFACEDESC2 desc{};
    desc.dwSize = sizeof(desc);
    desc.dwFlags = DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT | (pFormat != nullptr ? DDSD_PIXELFORMAT : 0);
    desc.dwWidth = nWidth;
    desc.dwHeight = nHeight;
    desc.ddsCaps.dwCaps = DDSCAPS_OFFSCREENPLAIN | DDSCAPS_SYSTEMMEMORY;
    if (pFormat != nullptr) {
        desc.ddpfPixelFormat = *pFormat;
    }
    IDirectDrawSurface7* pSurface = nullptr;
    return SUCCEEDED(pDirectDraw->CreateSurface(&desc, &pSurface, nullptr)) ? pSurface : nullptr;
}
