#pragma once
// The screen's pixel format, fixed once by the display set-up for the whole
// run: every canvas, picture and converted colour follows it.
#include <cstdint>

#include "canvas/pixel_convert.h"
#include "win32/ddraw.h"

extern std::uint8_t g_bScreenRGB555;
extern std::uint32_t g_nCanvasInterfaceId;
extern PFN_RGB888ToScreen g_pfnRGB888ToScreen;

enum class ScreenFormat
{
    RGB565,
    RGB555,
    // Not a 16-bit RGB surface (a 32-bit desktop): nothing the canvas can copy to.
    Unsupported,
};

ScreenFormat classifyScreenFormat(const DDPIXELFORMAT& format);
// Sets the program-wide values (and the picture library's pixel type).
void setScreenFormat(ScreenFormat eFormat);
