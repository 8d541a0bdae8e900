#pragma once
// The screen's pixel format: one fact, fixed by the display set-up before the
// first picture is made. The pixel type of every picture, the interface id of
// every canvas and the colour converter all follow from it.
#include <cstdint>

#include "canvas/pixel_convert.h"

// RGB565 until the display set-up says otherwise.
void setScreenRGB555(bool bRGB555);
bool isScreenRGB555();
// PF_RGB555 or PF_RGB565: every picture is held in it.
std::uint32_t screenPixelType();
// IID_ICanvas15 or IID_ICanvas: every canvas of the game is made with it.
std::uint32_t screenCanvasInterfaceId();
// RGB888_RGB555 or RGB888_RGB565.
PFN_RGB888ToScreen screenColourConverter();
