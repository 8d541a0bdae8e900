// Canvas draws of arbitrary span data, positions, clips and effects: whatever
// the spans claim, nothing is read past the picture's data and nothing is
// written outside the canvas or its depth plane (the sanitizers watch both
// buffers, which are sized exactly).
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "canvas_draw.h"
#include "span_row_index.h"

namespace {

constexpr std::int32_t kWidth = 64;
constexpr std::int32_t kHeight = 48;

struct Parameters
{
    std::int16_t x;
    std::int16_t y;
    std::int16_t nPictureWidth;
    std::int16_t nPictureHeight;
    std::int16_t clip[4];
    std::uint16_t nAlpha;
    std::uint16_t nSpanCount;
    std::uint32_t nDepthFlags;
    std::int32_t nBase;
    std::uint8_t nMode;
    std::uint8_t bMatchingDepth;
};

// A depth picture whose spans pair with the colour data's, where it can.
std::vector<std::uint8_t> matchingDepth(const std::uint8_t* pData, std::size_t nSize, std::uint32_t nSpans)
{
    std::vector<std::uint8_t> depth;
    while (nSpans-- > 0 && nSize >= sizeof(SpanHeader)) {
        SpanHeader header{};
        std::memcpy(&header, pData, sizeof(header));
        const std::size_t nPixels = std::size_t{header.n} * 2;
        if (nSize - sizeof(header) < nPixels) {
            break;
        }
        depth.insert(depth.end(), pData, pData + sizeof(header));
        depth.insert(depth.end(), header.n, static_cast<std::uint8_t>(header.x));
        pData += sizeof(header) + nPixels;
        nSize -= sizeof(header) + nPixels;
    }
    return depth;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pInput, std::size_t nSize)
{
    Parameters params{};
    if (nSize < sizeof(params)) {
        return 0;
    }
    std::memcpy(&params, pInput, sizeof(params));
    const std::vector<std::uint8_t> colourData(pInput + sizeof(params), pInput + nSize);

    std::vector<std::uint16_t> pixels(kWidth * kHeight, 0x1234);
    std::vector<std::uint8_t> plane(kWidth * kHeight, 0x80);
    // The canvas cuts its clip to itself before any draw.
    auto cut = [](std::int32_t v, std::int32_t nLow, std::int32_t nHigh) { return v < nLow ? nLow : v > nHigh ? nHigh : v; };
    RECT clip{};
    clip.left = cut(params.clip[0], 0, kWidth);
    clip.top = cut(params.clip[1], 0, kHeight);
    clip.right = cut(params.clip[2], clip.left, kWidth);
    clip.bottom = cut(params.clip[3], clip.top, kHeight);
    // Bit 2 of bMatchingDepth: the canvas believes the pair checked before,
    // as it would for a picture changed in place since.
    SpanPairMemo pairs;
    const DrawTarget target{pixels.data(), kWidth, kHeight, clip, plane.data(), &pairs};

    SpanPicture colour;
    colour.m_nWidth = params.nPictureWidth;
    colour.m_nHeight = params.nPictureHeight;
    colour.m_nSpanCount = params.nSpanCount;
    colour.m_nDataSize = static_cast<std::uint32_t>(colourData.size());
    colour.m_pData = colourData.empty() ? nullptr : const_cast<std::uint8_t*>(colourData.data());

    const std::vector<std::uint8_t> depthData = params.bMatchingDepth & 1
                                                    ? matchingDepth(colourData.data(), colourData.size(), params.nSpanCount)
                                                    : colourData;
    SpanPicture depth = colour;
    depth.m_nPixelType = PF_DEPTH8;
    depth.m_nDataSize = static_cast<std::uint32_t>(depthData.size());
    depth.m_pData = depthData.empty() ? nullptr : const_cast<std::uint8_t*>(depthData.data());
    // Spans in row order get the row index the picture library gives them.
    if ((params.bMatchingDepth & 2) != 0) {
        colour.m_pRowIndex = buildSpanRowIndex(colour);
        depth.m_pRowIndex = buildSpanRowIndex(depth);
    }

    static constexpr std::uint32_t kModes[] = {0, DRAWEFFECT_ALPHA, DRAWEFFECT_HALF, DRAWEFFECT_DEPTH,
                                               DRAWEFFECT_DEPTH_ALPHA, 5};
    const DepthDesc depthDesc{params.nDepthFlags, params.nBase, &depth};
    const DrawEffect effect{kModes[params.nMode % 6], 0, params.nAlpha, &depthDesc};
    if ((params.bMatchingDepth & 4) != 0) {
        pairs.remember(colour, depth);
    }
    drawPicture(target, params.x, params.y, colour, effect.mode == 0 ? nullptr : &effect);

    // The same bytes as a raw picture of at most the data's pixels.
    RawPicture raw;
    raw.m_nType = PICTYPE_RAW;
    raw.m_nWidth = params.nPictureWidth > 0 ? params.nPictureWidth % 16 + 1 : 1;
    raw.m_nHeight = static_cast<std::int32_t>(colourData.size() / 2 / static_cast<std::size_t>(raw.m_nWidth));
    std::vector<std::uint16_t> rawPixels(static_cast<std::size_t>(raw.m_nWidth * raw.m_nHeight) + 1);
    raw.m_pPixels = rawPixels.data();
    drawPicture(target, params.x, params.y, raw, nullptr);
    return 0;
}
