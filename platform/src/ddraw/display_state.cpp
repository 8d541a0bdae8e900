/*
 * Builds the state that the DirectDraw object and its surfaces share, the 16-bit pixel formats,
 * and the list of modes offered. The pixel format is read once, at construction, from
 * RQ5_DISPLAY_FORMAT. The mode starts at the desktop size. The surface registry is guarded by a
 * mutex, because surfaces register and unregister from their constructors and destructors.
 */
#include "display_state.h"

#include <algorithm>
#include <cstdlib>
#include <strings.h>

#include <cstring>

namespace {

PlatformPixelFormat formatFromEnvironment()
{
    const char* pszValue = std::getenv("RQ5_DISPLAY_FORMAT");
    // The comparison ignores case. An unset variable or any other value gives RGB565.
    if (pszValue != nullptr && strcasecmp(pszValue, "RGB555") == 0) {
        return PlatformPixelFormat::RGB555;
    }
    return PlatformPixelFormat::RGB565;
}

} // namespace

DisplayState::DisplayState() : m_eFormat(formatFromEnvironment())
{
    int nWidth = 0;
    int nHeight = 0;
    platformDesktopSize(&nWidth, &nHeight);
    // A zero or unknown desktop size stays as given; nothing here clamps it.
    m_mode = {static_cast<DWORD>(nWidth), static_cast<DWORD>(nHeight)};
}

DDPIXELFORMAT DisplayState::getPixelFormat() const
{
    return makeRgb16Format(m_eFormat);
}

void DisplayState::addSurface(DirectDrawSurface* pSurface)
{
    std::lock_guard lock(m_mutex);
    m_surfaces.push_back(pSurface);
}

void DisplayState::removeSurface(DirectDrawSurface* pSurface)
{
    std::lock_guard lock(m_mutex);
    m_surfaces.erase(std::remove(m_surfaces.begin(), m_surfaces.end(), pSurface), m_surfaces.end());
}

DDPIXELFORMAT makeRgb16Format(PlatformPixelFormat eFormat)
{
    DDPIXELFORMAT format{};
    format.dwSize = sizeof(DDPIXELFORMAT);
    format.dwFlags = DDPF_RGB;
    format.dwRGBBitCount = 16;
    // For RGB555, red is bits 10 to 14 and green bits 5 to 9, with the top bit unused. For RGB565,
    // red is bits 11 to 15 and green bits 5 to 10. Blue is the low five bits in both.
    if (eFormat == PlatformPixelFormat::RGB555) {
        format.dwRBitMask = 0x7C00;
        format.dwGBitMask = 0x03E0;
    } else {
        format.dwRBitMask = 0xF800;
        format.dwGBitMask = 0x07E0;
    }
    format.dwBBitMask = 0x001F;
    return format;
}

std::vector<DisplayMode> listDisplayModes()
{
    int nDesktopWidth = 0;
    int nDesktopHeight = 0;
    platformDesktopSize(&nDesktopWidth, &nDesktopHeight);
    const DisplayMode desktop{static_cast<DWORD>(nDesktopWidth), static_cast<DWORD>(nDesktopHeight)};

    std::vector<DisplayMode> modes = {{640, 480}, {800, 600}};
    // A larger mode is offered only if it fits the desktop in both directions. For example, a
    // 1280x720 desktop rejects 1024x768 (768 > 720) and 1280x1024, and keeps 1280x720.
    for (const DisplayMode& larger : {DisplayMode{1024, 768}, DisplayMode{1280, 720}, DisplayMode{1280, 1024}}) {
        if (larger.nWidth <= desktop.nWidth && larger.nHeight <= desktop.nHeight) {
            modes.push_back(larger);
        }
    }
    // The desktop's own size is added unless either side is zero.
    if (desktop.nWidth > 0 && desktop.nHeight > 0) {
        modes.push_back(desktop);
    }
    const auto bySize = [](const DisplayMode& a, const DisplayMode& b) {
        return a.nWidth != b.nWidth ? a.nWidth < b.nWidth : a.nHeight < b.nHeight;
    };
    const auto same = [](const DisplayMode& a, const DisplayMode& b) {
        return a.nWidth == b.nWidth && a.nHeight == b.nHeight;
    };
    std::sort(modes.begin(), modes.end(), bySize);
    // std::unique drops only adjacent equal modes, so the sort must come first. With the 1280x720
    // desktop, that size appears twice and the result is 640x480, 800x600, 1280x720.
    modes.erase(std::unique(modes.begin(), modes.end(), same), modes.end());
    return modes;
}
