#pragma once
// The screen's pixel format, fixed once by the display set-up for the whole
// run: every canvas, picture and converted colour follows it.
#include <cstdint>

#include "pictures/screen_pixel_format.h"
#include "win32/ddraw.h"

enum class ScreenFormat
{
    RGB565,
    RGB555,
    // Not a 16-bit RGB surface (a 32-bit desktop): nothing the canvas can copy to.
    Unsupported,
};

ScreenFormat classifyScreenFormat(const DDPIXELFORMAT& format);
// Fixes the screen pixel format of the run (pictures/screen_pixel_format.h).
void setScreenFormat(ScreenFormat eFormat);
