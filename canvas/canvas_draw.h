#pragma once
// Drawing pictures into a canvas's pixels: clipping, span walking and the
// four effects.
#include <array>
#include <cstddef>
#include <cstdint>

#include "CanvasPicture.h"
#include "KStatus.h"
#include "win32/types.h"

// Colour and depth pictures found to pair up span for span, remembered by
// their data (address, size, span count), so that a sprite drawn every frame
// is not walked once more before each draw. Knowing a pair only spares that
// walk: the draw still stops at the first pair of spans that differ, as a
// picture changed in place, or freed and another made at its address, would.
class SpanPairMemo
{
public:
    bool knows(const SpanPicture& colour, const SpanPicture& depth) const;
    void remember(const SpanPicture& colour, const SpanPicture& depth);
    void forget(const SpanPicture& colour, const SpanPicture& depth);

private:
    struct Entry
    {
        const std::uint8_t* pColour;
        const std::uint8_t* pDepth;
        std::uint32_t nColourSize;
        std::uint32_t nDepthSize;
        std::uint32_t nSpanCount;
    };
    // Enough for every sprite of a busy frame; a collision costs one walk.
    static constexpr std::size_t kEntries = 1024;
    static std::size_t slotOf(const SpanPicture& colour, const SpanPicture& depth);
    static Entry entryOf(const SpanPicture& colour, const SpanPicture& depth);

    std::array<Entry, kEntries> m_entries{};
};

struct DrawTarget
{
    std::uint16_t* pPixels;
    std::int32_t nWidth;
    std::int32_t nHeight;
    // Already cut to the canvas.
    RECT clip;
    // Null when the canvas has no depth plane.
    std::uint8_t* pPlane;
    // The canvas's memo of paired pictures; null to check every draw.
    SpanPairMemo* pPairs;
};

// Fills the plane for a DEPTH_CLEAR descriptor: 255, or the low byte of the
// flags with DEPTH_CLEAR_VALUE.
void clearDepthPlane(const DrawTarget& target, const DepthDesc& depth);

KSTATUS drawPicture(const DrawTarget& target, std::int32_t x, std::int32_t y, const PictureBase& picture,
                    const DrawEffect* pEffect);
