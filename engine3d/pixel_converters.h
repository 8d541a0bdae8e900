#pragma once
// Texture rows of kind 8: bytes red, green, blue, alpha holding full 8-bit
// channels. Each channel keeps its high bits, which is what a narrower
// format can hold of it; the canvas's converters of the same formats take
// the low bits instead, as their callers hand them 4- or 5-bit channels.
// Kind 7 rows go through the canvas's RGB888_RGB565.
#include <cstdint>

namespace k3dpixels
{

void packRgba8888ToArgb4444(std::uint16_t* pDest, const std::uint8_t* pSource, std::uint32_t nCount);
void packRgba8888ToArgb1555(std::uint16_t* pDest, const std::uint8_t* pSource, std::uint32_t nCount);

} // namespace k3dpixels
