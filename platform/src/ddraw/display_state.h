#pragma once
// What one DirectDraw object and its surfaces share: the display's pixel
// format, the cooperative level and mode, and the surfaces alive.
#include <memory>
#include <mutex>
#include <vector>

#include "com_object.h"
#include "platform/display.h"
#include "win32/ddraw.h"

class DirectDrawSurface;

struct DisplayMode
{
    DWORD nWidth;
    DWORD nHeight;
};

class DisplayState
{
public:
    DisplayState();

    PlatformPixelFormat getFormat() const { return m_eFormat; }
    DDPIXELFORMAT getPixelFormat() const;

    // The cooperative level and mode; set by the DirectDraw object.
    DWORD m_nCooperativeFlags = 0;
    HWND m_hWnd = nullptr;
    DisplayMode m_mode{};
    bool m_bPrimaryExists = false;

    void addSurface(DirectDrawSurface* pSurface);
    void removeSurface(DirectDrawSurface* pSurface);
    // Calls fn on every surface alive, under the registry's lock.
    template <class Fn>
    void forEachSurface(Fn fn)
    {
        std::lock_guard lock(m_mutex);
        for (DirectDrawSurface* pSurface : m_surfaces) {
            fn(pSurface);
        }
    }

private:
    PlatformPixelFormat m_eFormat;
    std::mutex m_mutex;
    std::vector<DirectDrawSurface*> m_surfaces;
};

// The 16-bit RGB pixel format of the given display format.
DDPIXELFORMAT makeRgb16Format(PlatformPixelFormat eFormat);

// The display modes offered: 16 bits per pixel, sorted by size.
std::vector<DisplayMode> listDisplayModes();
