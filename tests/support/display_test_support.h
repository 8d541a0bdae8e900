#pragma once
// Shared by the tests and benchmarks of the display stand-ins: a window
// handle, a clean switch state, off-screen surfaces and the software 3D
// device.
#include <cstdlib>

#include "platform/failure.h"
#include "win32/d3d7.h"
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

// An off-screen surface with the given caps (the display's format unless one
// is given); null when it cannot be made.
inline IDirectDrawSurface7* createOffScreenSurface(IDirectDraw7* pDirectDraw, DWORD nWidth, DWORD nHeight,
                                                   DWORD dwCaps, const DDPIXELFORMAT* pFormat = nullptr)
{
    DDSURFACEDESC2 desc{};
    desc.dwSize = sizeof(desc);
    desc.dwFlags = DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT | (pFormat != nullptr ? DDSD_PIXELFORMAT : 0);
    desc.dwWidth = nWidth;
    desc.dwHeight = nHeight;
    desc.ddsCaps.dwCaps = dwCaps;
    if (pFormat != nullptr) {
        desc.ddpfPixelFormat = *pFormat;
    }
    IDirectDrawSurface7* pSurface = nullptr;
    return SUCCEEDED(pDirectDraw->CreateSurface(&desc, &pSurface, nullptr)) ? pSurface : nullptr;
}

// An off-screen surface in system memory (the display's format unless one is
// given); null when it cannot be made.
inline IDirectDrawSurface7* createSystemSurface(IDirectDraw7* pDirectDraw, DWORD nWidth, DWORD nHeight,
                                                const DDPIXELFORMAT* pFormat = nullptr)
{
    return createOffScreenSurface(pDirectDraw, nWidth, nHeight, DDSCAPS_OFFSCREENPLAIN | DDSCAPS_SYSTEMMEMORY,
                                  pFormat);
}

// A 3D-capable off-screen target (the display's format unless one is given);
// null when it cannot be made.
inline IDirectDrawSurface7* create3DTarget(IDirectDraw7* pDirectDraw, DWORD nWidth, DWORD nHeight,
                                           const DDPIXELFORMAT* pFormat = nullptr)
{
    return createOffScreenSurface(pDirectDraw, nWidth, nHeight, DDSCAPS_OFFSCREENPLAIN | DDSCAPS_3DDEVICE, pFormat);
}

// What a 3D host sets up: a DirectDraw object, a 3D-capable target of
// nWidth x nHeight, the Direct3D object and the software device on the
// target. Each is stored as soon as it is made, for the caller to release,
// so that a failure part way leaves nothing unaccounted for. S_OK or the
// first failure.
inline HRESULT createSoftwareDevice(DWORD nWidth, DWORD nHeight, IDirectDraw7** ppDirectDraw,
                                    IDirectDrawSurface7** ppTarget, IDirect3D7** ppDirect3D,
                                    IDirect3DDevice7** ppDevice)
{
    void* pDirectDraw = nullptr;
    HRESULT hr = DirectDrawCreateEx(nullptr, &pDirectDraw, IID_IDirectDraw7, nullptr);
    *ppDirectDraw = static_cast<IDirectDraw7*>(pDirectDraw);
    if (FAILED(hr)) {
        return hr;
    }
    *ppTarget = create3DTarget(*ppDirectDraw, nWidth, nHeight);
    if (*ppTarget == nullptr) {
        return DDERR_GENERIC;
    }
    void* pDirect3D = nullptr;
    hr = (*ppDirectDraw)->QueryInterface(IID_IDirect3D7, &pDirect3D);
    *ppDirect3D = static_cast<IDirect3D7*>(pDirect3D);
    if (FAILED(hr)) {
        return hr;
    }
    return (*ppDirect3D)->CreateDevice(IID_IDirect3DRGBDevice, *ppTarget, ppDevice);
}
