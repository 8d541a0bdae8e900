#pragma once
// Red, green and blue bytes as one pixel of the screen's format.
#include <cstdint>

#include "kernel/screen_format.h"
#include "pictures/screen_pixel_format.h"

inline std::uint16_t rgbToScreen(std::uint8_t r, std::uint8_t g, std::uint8_t b)
{
    const std::uint8_t rgb[3] = {r, g, b};
    std::uint16_t nPixel = 0;
    screenColourConverter()(&nPixel, rgb, 1);
    return nPixel;
}
