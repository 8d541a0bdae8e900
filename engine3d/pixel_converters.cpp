#include "pixel_converters.h"

// Each channel keeps its high bits: the low ones are what a narrower format
// drops.
std::uint32_t RGB888_RGB565(std::uint16_t* pDest, const std::uint8_t* pSource, std::uint32_t nCount)
{
    for (std::uint32_t i = 0; i < nCount; ++i, pSource += 3) {
        pDest[i] = static_cast<std::uint16_t>(((pSource[0] >> 3) << 11) | ((pSource[1] >> 2) << 5) | (pSource[2] >> 3));
    }
    return nCount;
}

std::uint32_t RGBA8888_ARGB4444(std::uint16_t* pDest, const std::uint8_t* pSource, std::uint32_t nCount)
{
    for (std::uint32_t i = 0; i < nCount; ++i, pSource += 4) {
        pDest[i] = static_cast<std::uint16_t>(((pSource[3] >> 4) << 12) | ((pSource[0] >> 4) << 8) |
                                              ((pSource[1] >> 4) << 4) | (pSource[2] >> 4));
    }
    return nCount;
}

std::uint32_t RGBA8888_ARGB1555(std::uint16_t* pDest, const std::uint8_t* pSource, std::uint32_t nCount)
{
    for (std::uint32_t i = 0; i < nCount; ++i, pSource += 4) {
        pDest[i] = static_cast<std::uint16_t>((pSource[3] != 0 ? 0x8000u : 0u) | ((pSource[0] >> 3) << 10) |
                                              ((pSource[1] >> 3) << 5) | (pSource[2] >> 3));
    }
    return nCount;
}
