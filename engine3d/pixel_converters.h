#pragma once
// Row converters for caller pixels whose format the device lacks. Source
// bytes are in the order red, green, blue (and alpha); each returns the count.
#include <cstdint>

std::uint32_t RGB888_RGB565(std::uint16_t* pDest, const std::uint8_t* pSource, std::uint32_t nCount);
std::uint32_t RGBA8888_ARGB4444(std::uint16_t* pDest, const std::uint8_t* pSource, std::uint32_t nCount);
std::uint32_t RGBA8888_ARGB1555(std::uint16_t* pDest, const std::uint8_t* pSource, std::uint32_t nCount);
