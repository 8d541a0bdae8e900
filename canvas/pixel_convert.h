#pragma once
// Pixel-format converters: count pixels from the source into count 16-bit
// words; a count of 0 or less converts nothing. Each returns the count
// converted. Source and destination may be the same 16-bit buffer for the
// two 16-to-16 converters, and must not overlap otherwise.
#include <cstdint>

#include "KUnknown.h"

// RGB555 -> RGB565; green's new low bit is 0.
K_EXPORT std::int32_t RGB555_RGB565(std::uint16_t* pDest, const std::uint16_t* pSource, std::int32_t nCount);
// RGB565 -> RGB555; green's low bit is dropped.
K_EXPORT std::int32_t RGB565_RGB555(std::uint16_t* pDest, const std::uint16_t* pSource, std::int32_t nCount);
// Bytes r, g, b -> the high bits of each channel.
K_EXPORT std::int32_t RGB888_RGB565(std::uint16_t* pDest, const std::uint8_t* pSource, std::int32_t nCount);
K_EXPORT std::int32_t RGB888_RGB555(std::uint16_t* pDest, const std::uint8_t* pSource, std::int32_t nCount);
// Bytes r, g, b, a holding 5-bit (or 4-bit) values -> their low bits; the
// 1555 form sets bit 15 where a is not 0.
K_EXPORT std::int32_t RGBA8888_ARGB1555(std::uint16_t* pDest, const std::uint8_t* pSource, std::int32_t nCount);
K_EXPORT std::int32_t RGBA8888_ARGB4444(std::uint16_t* pDest, const std::uint8_t* pSource, std::int32_t nCount);

using PFN_RGB888ToScreen = std::int32_t (*)(std::uint16_t* pDest, const std::uint8_t* pSource, std::int32_t nCount);
