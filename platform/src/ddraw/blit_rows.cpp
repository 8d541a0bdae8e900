/*
 * Blt's row loops: fills, copies, nearest-neighbour stretches and source-colour-keyed copies of
 * 2-, 3- or 4-byte pixels. fillArea and copyArea choose the pixel type from the byte count, and
 * everything below is templated on it. PixelTraits turns a DWORD into a pixel and back. rowOf
 * finds each row from the pitch. Keyed copies first clamp the key to the pixel's range, then pass
 * it to the row loops as a low and high bound. Stretches work out the source column for each
 * destination column once, then gather every row through that table.
 */
#include "blit_rows.h"

#include <algorithm>
#include <cstring>
#include <type_traits>
#include <vector>

namespace {

// A 24-bit pixel: three bytes, its value little-endian.
struct Pixel24
{
    // Three bytes with no padding, so an array of Pixel24 steps through 24-bit rows byte for byte.
    std::uint8_t bytes[3];
};
static_assert(sizeof(Pixel24) == 3);

template <class TPixel>
struct PixelTraits
{
    // The outer cast is needed because ~ promotes a uint16_t to int, so ~0 is -1; casting back
    // gives 0xFFFF, and for uint32_t it gives 0xFFFFFFFF.
    static constexpr DWORD kMax = static_cast<DWORD>(TPixel(~TPixel{0}));
    static TPixel fromValue(DWORD nValue) { return static_cast<TPixel>(nValue); }
    static DWORD valueOf(TPixel pixel) { return pixel; }
};

template <>
struct PixelTraits<Pixel24>
{
    static constexpr DWORD kMax = 0xFFFFFF;
    // The low byte comes first, so 0x123456 is stored as the bytes 0x56, 0x34, 0x12.
    static Pixel24 fromValue(DWORD nValue)
    {
        return Pixel24{{static_cast<std::uint8_t>(nValue), static_cast<std::uint8_t>(nValue >> 8),
                        static_cast<std::uint8_t>(nValue >> 16)}};
    }
    static DWORD valueOf(Pixel24 pixel)
    {
        return DWORD{pixel.bytes[0]} | DWORD{pixel.bytes[1]} << 8 | DWORD{pixel.bytes[2]} << 16;
    }
};

template <class TPixel>
TPixel* rowOf(const BlitArea& area, LONG y)
{
    // The row offset is widened to ptrdiff_t before multiplying, so y * pitch is not computed in
    // LONG.
    return reinterpret_cast<TPixel*>(area.pFirst + static_cast<std::ptrdiff_t>(y) * area.nPitch);
}

template <class TPixel>
const TPixel* rowOf(const BlitSourceArea& area, LONG y)
{
    return reinterpret_cast<const TPixel*>(area.pFirst + static_cast<std::ptrdiff_t>(y) * area.nPitch);
}

template <class TPixel>
void fillRows(const BlitArea& dest, DWORD nValue)
{
    const TPixel value = PixelTraits<TPixel>::fromValue(nValue);
    for (LONG y = 0; y < dest.nHeight; ++y) {
        std::fill_n(rowOf<TPixel>(dest, y), dest.nWidth, value);
    }
}

// The key's range in the pixel's values; empty (low above high) when no
// pixel value can lie in it.
struct KeyRange
{
    DWORD nLow;
    DWORD nHigh;
};

template <class TPixel>
KeyRange keyRangeFor(const DDCOLORKEY& key)
{
    // The high end is clamped to the largest pixel value, so a 16-bit key of 0xF800 to 0x1FFFF
    // becomes 0xF800 to 0xFFFF. A low end above the maximum, such as 0x10000, leaves low above
    // high.
    return KeyRange{key.dwColorSpaceLowValue, std::min(key.dwColorSpaceHighValue, PixelTraits<TPixel>::kMax)};
}

// The key test is written as a select over every pixel so that the row
// vectorises: a keyed pixel is rewritten with the value it has.
template <class TPixel, class TValue>
void keyRow(TPixel* __restrict pDest, const TPixel* __restrict pSource, LONG nCount, TValue nLow, TValue nHigh)
{
    for (LONG x = 0; x < nCount; ++x) {
        // With TValue equal to TPixel, the comparison and the select stay in the pixel's own
        // width.
        const TPixel v = pSource[x];
        pDest[x] = v >= nLow && v <= nHigh ? pDest[x] : v;
    }
}

template <class TPixel, class TValue>
void keyGatherRow(TPixel* __restrict pDest, const TPixel* __restrict pSource, const LONG* __restrict pColumns,
                  LONG nCount, TValue nLow, TValue nHigh)
{
    for (LONG x = 0; x < nCount; ++x) {
        const TPixel v = pSource[pColumns[x]];
        pDest[x] = v >= nLow && v <= nHigh ? pDest[x] : v;
    }
}

template <class TPixel>
void gatherRow(TPixel* __restrict pDest, const TPixel* __restrict pSource, const LONG* __restrict pColumns, LONG nCount)
{
    for (LONG x = 0; x < nCount; ++x) {
        pDest[x] = pSource[pColumns[x]];
    }
}

// 24-bit pixels compare by their value.
void keyRow(Pixel24* pDest, const Pixel24* pSource, LONG nCount, DWORD nLow, DWORD nHigh)
{
    for (LONG x = 0; x < nCount; ++x) {
        const DWORD v = PixelTraits<Pixel24>::valueOf(pSource[x]);
        if (v < nLow || v > nHigh) {
            pDest[x] = pSource[x];
        }
    }
}

void keyGatherRow(Pixel24* pDest, const Pixel24* pSource, const LONG* pColumns, LONG nCount, DWORD nLow, DWORD nHigh)
{
    for (LONG x = 0; x < nCount; ++x) {
        const Pixel24 pixel = pSource[pColumns[x]];
        const DWORD v = PixelTraits<Pixel24>::valueOf(pixel);
        if (v < nLow || v > nHigh) {
            pDest[x] = pixel;
        }
    }
}

// Once low above high has been ruled out, both key bounds are at most kMax, so casting them to the
// pixel type keeps their values. 24-bit pixels are compared as DWORDs.
template <class TPixel>
using KeyValue = std::conditional_t<std::is_same_v<TPixel, Pixel24>, DWORD, TPixel>;

template <class TPixel>
void copyRows(const BlitArea& dest, const BlitSourceArea& source, const DDCOLORKEY* pKey)
{
    const bool bStretch = dest.nWidth != source.nWidth || dest.nHeight != source.nHeight;
    // Starts empty (low above high), so a null key stays unkeyed and the cast bounds are never
    // read.
    KeyRange range{1, 0};
    if (pKey != nullptr) {
        range = keyRangeFor<TPixel>(*pKey);
        // A key that no pixel can match is dropped, so the faster plain-copy paths are used
        // instead.
        if (range.nLow > range.nHigh) {
            pKey = nullptr; // no pixel value is keyed
        }
    }
    const auto nLow = static_cast<KeyValue<TPixel>>(range.nLow);
    const auto nHigh = static_cast<KeyValue<TPixel>>(range.nHigh);
    // The destination width serves for both paths: when not stretching it equals the source width.
    const std::size_t nRowBytes = static_cast<std::size_t>(dest.nWidth) * sizeof(TPixel);
    if (!bStretch) {
        for (LONG y = 0; y < dest.nHeight; ++y) {
            if (pKey != nullptr) {
                keyRow(rowOf<TPixel>(dest, y), rowOf<TPixel>(source, y), dest.nWidth, nLow, nHigh);
            } else {
                std::memcpy(rowOf<TPixel>(dest, y), rowOf<TPixel>(source, y), nRowBytes);
            }
        }
        return;
    }
    // The source column of each destination column, worked out once.
    std::vector<LONG> columns(static_cast<std::size_t>(dest.nWidth));
    for (LONG x = 0; x < dest.nWidth; ++x) {
        // The product is computed in 64 bits so that x * source width cannot overflow. Widening
        // 320 to 640 maps x = 3 to 3 * 320 / 640 = 1.
        columns[static_cast<std::size_t>(x)] =
            static_cast<LONG>(static_cast<std::int64_t>(x) * source.nWidth / dest.nWidth);
    }
    // Starting at -1 means the first row can never count as a repeat.
    LONG nPreviousSourceY = -1;
    for (LONG y = 0; y < dest.nHeight; ++y) {
        // Doubling 240 rows to 480 maps y = 0 and y = 1 both to source row 0, so row 1 is copied
        // from destination row 0.
        const LONG nSourceY = static_cast<LONG>(static_cast<std::int64_t>(y) * source.nHeight / dest.nHeight);
        TPixel* pDest = rowOf<TPixel>(dest, y);
        const TPixel* pSource = rowOf<TPixel>(source, nSourceY);
        // Keyed rows are always gathered afresh, because each destination row keeps its own
        // earlier pixels, and copying the row above would overwrite them.
        if (pKey != nullptr) {
            keyGatherRow(pDest, pSource, columns.data(), dest.nWidth, nLow, nHigh);
        } else if (nSourceY == nPreviousSourceY) {
            // A row stretched downwards repeats the row above it.
            std::memcpy(pDest, rowOf<TPixel>(dest, y - 1), nRowBytes);
        } else {
            gatherRow(pDest, pSource, columns.data(), dest.nWidth);
        }
        nPreviousSourceY = nSourceY;
    }
}

} // namespace

void fillArea(const BlitArea& dest, DWORD nBytesPerPixel, DWORD nValue)
{
    switch (nBytesPerPixel) {
    case 2:
        fillRows<std::uint16_t>(dest, nValue);
        break;
    case 3:
        fillRows<Pixel24>(dest, nValue);
        break;
    // Any byte count other than 2 or 3 is handled as 4-byte pixels.
    default:
        fillRows<std::uint32_t>(dest, nValue);
        break;
    }
}

void copyArea(const BlitArea& dest, const BlitSourceArea& source, DWORD nBytesPerPixel, const DDCOLORKEY* pKey)
{
    switch (nBytesPerPixel) {
    case 2:
        copyRows<std::uint16_t>(dest, source, pKey);
        break;
    case 3:
        copyRows<Pixel24>(dest, source, pKey);
        break;
    // As in fillArea, any byte count other than 2 or 3 is copied as 4-byte pixels.
    default:
        copyRows<std::uint32_t>(dest, source, pKey);
        break;
    }
}
