#pragma once
// The pie-chart library (PieView, loaded by file name): BCB_DrawPie fills the
// caller's buffer of width x height pixels, three bytes each (blue, green,
// red), with a pie of the given values and colours on black.
#include <cstdint>

struct PieParams
{
    std::uint32_t nCount;
    std::uint32_t nWidth;
    std::uint32_t nHeight;
    const std::uint32_t* pValues;
    // 0x00RRGGBB, one per slice.
    const std::uint32_t* pColours;
    std::uint8_t* pPixels;
};

// 0 on success, -1 when the record cannot be drawn.
using PFN_BCB_DrawPie = std::int32_t (*)(PieParams* pParams);

constexpr const char PIE_VIEW_LIBRARY[] = "PieView.dll";
constexpr const char PIE_VIEW_EXPORT[] = "BCB_DrawPie";
