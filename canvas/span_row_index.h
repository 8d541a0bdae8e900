#pragma once
// Building a span picture's row index (SpanRowIndex in CanvasPicture.h).
#include <cstring>
#include <memory>

#include "CanvasPicture.h"

// The row index of the picture's spans as they are, or null when the spans
// are not in row order. Spans the data cuts short end the index, as they end
// a draw.
inline std::shared_ptr<const SpanRowIndex> buildSpanRowIndex(const SpanPicture& picture)
{
    if (picture.m_pData == nullptr) {
        return nullptr;
    }
    auto pIndex = std::make_shared<SpanRowIndex>();
    pIndex->pData = picture.m_pData;
    pIndex->nDataSize = picture.m_nDataSize;
    pIndex->nSpanCount = picture.m_nSpanCount;
    pIndex->nBytesPerPixel = picture.m_nPixelType == PF_DEPTH8 ? 1 : 2;
    std::size_t nOffset = 0;
    for (std::uint32_t i = 0; i < picture.m_nSpanCount; ++i) {
        if (picture.m_nDataSize - nOffset < sizeof(SpanHeader)) {
            break;
        }
        SpanHeader header{};
        std::memcpy(&header, picture.m_pData + nOffset, sizeof header);
        const std::size_t nPixelBytes = static_cast<std::size_t>(header.n) * pIndex->nBytesPerPixel;
        if (picture.m_nDataSize - nOffset - sizeof(SpanHeader) < nPixelBytes) {
            break;
        }
        if (header.y + std::size_t{1} < pIndex->rowStarts.size()) {
            return nullptr; // a span above the one before it
        }
        pIndex->rowStarts.resize(header.y + std::size_t{1}, static_cast<std::uint32_t>(nOffset));
        nOffset += sizeof(SpanHeader) + nPixelBytes;
    }
    pIndex->rowStarts.push_back(static_cast<std::uint32_t>(nOffset));
    return pIndex;
}
