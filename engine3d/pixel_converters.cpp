/*
 * Packs rows of red, green, blue, alpha bytes into 16-bit ARGB words by keeping each channel's
 * high bits.
 */
#include "pixel_converters.h"

namespace k3dpixels
{

void packRgba8888ToArgb4444(std::uint16_t* pDest, const std::uint8_t* pSource, std::uint32_t nCount)
{
    for (std::uint32_t i = 0; i < nCount; ++i, pSource += 4) {
        // Example: bytes FF, 10, 0F, 80 give 0x8F10.
        pDest[i] = static_cast<std::uint16_t>(((pSource[3] >> 4) << 12) | ((pSource[0] >> 4) << 8) |
                                              ((pSource[1] >> 4) << 4) | (pSource[2] >> 4));
    }
}

void packRgba8888ToArgb1555(std::uint16_t* pDest, const std::uint8_t* pSource, std::uint32_t nCount)
{
    for (std::uint32_t i = 0; i < nCount; ++i, pSource += 4) {
        // Any nonzero alpha sets the top bit, so alpha 1 counts as opaque.
        pDest[i] = static_cast<std::uint16_t>((pSource[3] != 0 ? 0x8000u : 0u) | ((pSource[0] >> 3) << 10) |
                                              ((pSource[1] >> 3) << 5) | (pSource[2] >> 3));
    }
}

} // namespace k3dpixels
