/*
 * Converts runs of pixels into packed 16-bit words by sending every format pair through one
 * template loop, convertEach. The loop walks the source at a fixed stride of 1 word, 3 bytes or 4
 * bytes per pixel and stores one value per pixel. Each exported converter only supplies the
 * per-pixel packing as a lambda.
 */
#include "canvas/pixel_convert.h"

namespace {

template <class TSource, class Fn>
std::int32_t convertEach(std::uint16_t* pDest, const TSource* pSource, std::int32_t nCount, std::int32_t nStride,
                         Fn fn)
{
    // A null buffer or a count of 0 or less returns 0 and leaves pDest untouched.
    if (pDest == nullptr || pSource == nullptr || nCount <= 0) {
        return 0;
    }
    for (std::int32_t i = 0; i < nCount; ++i) {
        // The index is widened to ptrdiff_t before it is multiplied by the stride, so the offset
        // is computed at pointer width. Each packed result is then truncated to 16 bits.
        pDest[i] = static_cast<std::uint16_t>(fn(pSource + static_cast<std::ptrdiff_t>(i) * nStride));
    }
    return nCount;
}

} // namespace

std::int32_t RGB555_RGB565(std::uint16_t* pDest, const std::uint16_t* pSource, std::int32_t nCount)
{
    // Red and green move up one bit and green's new low bit is 0; e.g. 0x7FFF becomes 0xFFC0 |
    // 0x1F = 0xFFDF.
    return convertEach(pDest, pSource, nCount, 1,
                       [](const std::uint16_t* p) { return ((*p & 0xFFE0u) << 1) | (*p & 0x001Fu); });
}

std::int32_t RGB565_RGB555(std::uint16_t* pDest, const std::uint16_t* pSource, std::int32_t nCount)
{
    // Red and green move down one bit, dropping green's low bit; e.g. 0xFFFF becomes 0x7FE0 | 0x1F
    // = 0x7FFF.
    return convertEach(pDest, pSource, nCount, 1,
                       [](const std::uint16_t* p) { return ((*p >> 1) & 0x7FE0u) | (*p & 0x001Fu); });
}

std::int32_t RGB888_RGB565(std::uint16_t* pDest, const std::uint8_t* pSource, std::int32_t nCount)
{
    return convertEach(pDest, pSource, nCount, 3, [](const std::uint8_t* p) {
        // Red and blue keep their top five bits and green its top six; e.g. bytes 255, 255, 255
        // give 0xF800 | 0x7E0 | 0x1F = 0xFFFF.
        return ((p[0] >> 3u) << 11) | ((p[1] >> 2u) << 5) | (p[2] >> 3u);
    });
}

std::int32_t RGB888_RGB555(std::uint16_t* pDest, const std::uint8_t* pSource, std::int32_t nCount)
{
    return convertEach(pDest, pSource, nCount, 3, [](const std::uint8_t* p) {
        return ((p[0] >> 3u) << 10) | ((p[1] >> 3u) << 5) | (p[2] >> 3u);
    });
}

std::int32_t RGBA8888_ARGB1555(std::uint16_t* pDest, const std::uint8_t* pSource, std::int32_t nCount)
{
    return convertEach(pDest, pSource, nCount, 4, [](const std::uint8_t* p) {
        // Each channel keeps only its low five bits, so a byte above 31 wraps instead of
        // saturating; e.g. r = 33 packs as 1.
        return ((p[0] & 0x1Fu) << 10) | ((p[1] & 0x1Fu) << 5) | (p[2] & 0x1Fu) | (p[3] != 0 ? 0x8000u : 0u);
    });
}

std::int32_t RGBA8888_ARGB4444(std::uint16_t* pDest, const std::uint8_t* pSource, std::int32_t nCount)
{
    return convertEach(pDest, pSource, nCount, 4, [](const std::uint8_t* p) {
        // The low four bits of each byte are kept: red lands in the top nibble and alpha in the
        // lowest.
        return ((p[0] & 0x0Fu) << 12) | ((p[1] & 0x0Fu) << 8) | ((p[2] & 0x0Fu) << 4) | (p[3] & 0x0Fu);
    });
}
