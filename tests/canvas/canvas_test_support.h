#pragma once
// Shared by the canvas tests and benchmarks: building span pictures from
// plain lists of spans.
#include <cstdint>
#include <cstring>
#include <vector>

#include "CanvasPicture.h"
#include "ICanvas.h"
#include "canvas/span_row_index.h"

template <class TPixel>
struct TestSpan
{
    std::uint16_t x;
    std::uint16_t y;
    std::vector<TPixel> pixels;
};

// A span picture that owns its span data, with its row index when its spans
// are in row order.
template <class TPixel>
struct OwnedSpanPicture
{
    OwnedSpanPicture(std::int32_t nWidth, std::int32_t nHeight, const std::vector<TestSpan<TPixel>>& spans)
    {
        picture.m_nType = PICTYPE_SPAN;
        picture.m_nWidth = nWidth;
        picture.m_nHeight = nHeight;
        picture.m_nPixelType = sizeof(TPixel) == 1 ? PF_DEPTH8 : PF_RGB565;
        for (const TestSpan<TPixel>& span : spans) {
            const SpanHeader header{span.x, span.y, static_cast<std::uint32_t>(span.pixels.size())};
            const auto* pHeader = reinterpret_cast<const std::uint8_t*>(&header);
            data.insert(data.end(), pHeader, pHeader + sizeof(header));
            const auto* pPixels = reinterpret_cast<const std::uint8_t*>(span.pixels.data());
            data.insert(data.end(), pPixels, pPixels + span.pixels.size() * sizeof(TPixel));
        }
        picture.m_nSpanCount = static_cast<std::uint32_t>(spans.size());
        picture.m_nDataSize = static_cast<std::uint32_t>(data.size());
        picture.m_pData = data.empty() ? nullptr : data.data();
        picture.m_pRowIndex = buildSpanRowIndex(picture);
    }
    OwnedSpanPicture(const OwnedSpanPicture&) = delete;
    OwnedSpanPicture& operator=(const OwnedSpanPicture&) = delete;

    SpanPicture picture;
    std::vector<std::uint8_t> data;
};

using ColourPicture = OwnedSpanPicture<std::uint16_t>;
using DepthPicture = OwnedSpanPicture<std::uint8_t>;
