#pragma once
// Drawing pictures into a canvas's pixels: clipping, span walking and the
// four effects.
#include <cstdint>

#include "CanvasPicture.h"
#include "KStatus.h"
#include "win32/types.h"

struct DrawTarget
{
    std::uint16_t* pPixels;
    std::int32_t nWidth;
    std::int32_t nHeight;
    // Already cut to the canvas.
    RECT clip;
    // Null when the canvas has no depth plane.
    std::uint8_t* pPlane;
};

// Fills the plane for a DEPTH_CLEAR descriptor: 255, or the low byte of the
// flags with DEPTH_CLEAR_VALUE.
void clearDepthPlane(const DrawTarget& target, const DepthDesc& depth);

KSTATUS drawPicture(const DrawTarget& target, std::int32_t x, std::int32_t y, const PictureBase& picture,
                    const DrawEffect* pEffect);
