/*
 * Draws span-encoded or raw 16-bit pictures into a canvas's pixels, cut to the target's clip
 * rectangle. drawPicture dispatches on the picture type. For span pictures, the visible part
 * becomes a Window in picture coordinates. A SpanReader walks the span data without leaving its
 * bounds, clipSpan turns each span into a Run, and a copy, blend or half op writes that run at
 * canvasIndex. Depth effects walk a colour picture and its paired 8-bit depth picture in step,
 * after optionally clearing and writing the canvas's depth plane. A matching row index lets a walk
 * start at the window's top row, and the target's SpanPairMemo spares re-checking known pairs.
 */
#include "canvas_draw.h"

#include <algorithm>
#include <cstring>

#include "blend_runs.h"
#include "pixel_ops.h"

#if CANVAS_RGB555
using CanvasFormat = Rgb555Format;
#else
using CanvasFormat = Rgb565Format;
#endif

namespace {

// The part of a picture placed at (x, y) that the clip shows, in picture
// coordinates: columns nLeft..nRight and rows nTop..nBottom (exclusive).
struct Window
{
    std::int64_t nLeft;
    std::int64_t nTop;
    std::int64_t nRight;
    std::int64_t nBottom;

    // Also true when the picture lies wholly outside the clip, where nLeft can exceed nRight or
    // nRight can be negative.
    bool isEmpty() const { return nLeft >= nRight || nTop >= nBottom; }
};

// Clip edges minus the draw position give the visible columns and rows. Example: a picture 20 wide
// drawn at x = 90 under a clip from 0 to 100 gets nLeft max(0, -90) = 0 and nRight min(20, 10) =
// 10. Drawn at x = -5, it gets nLeft 5 and nRight 20.
Window visibleWindow(const DrawTarget& target, std::int32_t x, std::int32_t y, const PictureBase& picture)
{
    // Widened to 64 bits so that a clip edge minus a position near either int32 limit cannot
    // overflow.
    const std::int64_t nX = x;
    const std::int64_t nY = y;
    return Window{std::max<std::int64_t>(0, target.clip.left - nX), std::max<std::int64_t>(0, target.clip.top - nY),
                  std::min<std::int64_t>(picture.m_nWidth, target.clip.right - nX),
                  std::min<std::int64_t>(picture.m_nHeight, target.clip.bottom - nY)};
}

// A stretch of a picture's span data, in bytes.
struct SpanRange
{
    std::size_t nFrom;
    std::size_t nTo;
};

SpanRange allSpans(const SpanPicture& picture)
{
    // Null data yields an empty range, so a reader built from it stops before reading anything.
    return SpanRange{0, picture.m_pData != nullptr ? picture.m_nDataSize : 0};
}

// The spans that may lie in the window's rows: found through the picture's
// row index when it describes these spans, else all of them.
bool indexedSpans(const SpanPicture& picture, std::size_t nBytesPerPixel, const Window& window, SpanRange& range)
{
    const SpanRowIndex* pIndex = picture.m_pRowIndex.get();
    // The index is used only when it was built for exactly this data: the same buffer, size, span
    // count and pixel width. An index left from other data would give offsets into the wrong
    // bytes.
    if (pIndex == nullptr || picture.m_pData == nullptr || pIndex->pData != picture.m_pData ||
        pIndex->nDataSize != picture.m_nDataSize || pIndex->nSpanCount != picture.m_nSpanCount ||
        pIndex->nBytesPerPixel != nBytesPerPixel || pIndex->rowStarts.empty()) {
        return false;
    }
    // An empty window needs no spans, and returning true with an empty range keeps callers from
    // falling back to a full walk.
    if (window.isEmpty()) {
        range = SpanRange{0, 0};
        return true;
    }
    // rowStarts entries are read as byte offsets. The one at the window's top row opens the range
    // and the one at its exclusive bottom row closes it. Rows past the table are taken as its last
    // entry.
    const std::size_t nLast = pIndex->rowStarts.size() - 1;
    const std::size_t nFrom = pIndex->rowStarts[std::min(static_cast<std::size_t>(window.nTop), nLast)];
    const std::size_t nTo = pIndex->rowStarts[std::min(static_cast<std::size_t>(window.nBottom), nLast)];
    // Offsets out of order or past the data make the index unusable, and the caller then walks all
    // spans.
    if (nFrom > nTo || nTo > picture.m_nDataSize) {
        return false;
    }
    range = SpanRange{nFrom, nTo};
    return true;
}

SpanRange spansInWindow(const SpanPicture& picture, std::size_t nBytesPerPixel, const Window& window)
{
    SpanRange range{};
    return indexedSpans(picture, nBytesPerPixel, window, range) ? range : allSpans(picture);
}

// Walks the spans of a stretch of a picture's data without reading past it.
class SpanReader
{
public:
    SpanReader(const SpanPicture& picture, std::size_t nBytesPerPixel)
        : SpanReader(picture, nBytesPerPixel, allSpans(picture))
    {
    }

    // A reader stops at whichever runs out first: the span count or the bytes of the range.
    SpanReader(const SpanPicture& picture, std::size_t nBytesPerPixel, const SpanRange& range)
        : m_pNext(picture.m_pData + range.nFrom), m_nLeft(range.nTo - range.nFrom), m_nSpans(picture.m_nSpanCount),
          m_nBytesPerPixel(nBytesPerPixel)
    {
    }

    // False at the end of the spans, or where the data runs out.
    bool next(SpanHeader& header, const std::uint8_t*& pPixels)
    {
        if (m_nSpans == 0 || m_nLeft < sizeof(SpanHeader)) {
            return false;
        }
        // Copied rather than cast, since a header can sit at any byte offset within the data.
        std::memcpy(&header, m_pNext, sizeof(SpanHeader));
        const std::size_t nPixelBytes = static_cast<std::size_t>(header.n) * m_nBytesPerPixel;
        // m_nLeft holds at least a header here, so the subtraction cannot wrap. Example: n = 10 at
        // 2 bytes per pixel needs 20 pixel bytes after the header, and the reader then advances a
        // header plus 20 bytes.
        if (m_nLeft - sizeof(SpanHeader) < nPixelBytes) {
            return false;
        }
        pPixels = m_pNext + sizeof(SpanHeader);
        m_pNext += sizeof(SpanHeader) + nPixelBytes;
        m_nLeft -= sizeof(SpanHeader) + nPixelBytes;
        --m_nSpans;
        return true;
    }

private:
    const std::uint8_t* m_pNext;
    std::size_t m_nLeft;
    std::uint32_t m_nSpans;
    std::size_t m_nBytesPerPixel;
};

// The visible part of one span: nCount pixels from picture column nColumn,
// starting nSkip pixels into the span.
struct Run
{
    std::int64_t nColumn;
    std::int64_t nRow;
    std::size_t nSkip;
    std::size_t nCount;
};

// Example: a span at x = 3 with n = 10, in a window of columns 5 to 9, gives nFirst 5 and nEnd
// min(13, 10) = 10. The result is Run{5, y, skip 2, count 5}.
bool clipSpan(const Window& window, const SpanHeader& header, Run& run)
{
    if (header.y < window.nTop || header.y >= window.nBottom) {
        return false;
    }
    const std::int64_t nFirst = std::max<std::int64_t>(header.x, window.nLeft);
    // x + n is summed in 64 bits so that a span near the int range cannot overflow.
    const std::int64_t nEnd = std::min<std::int64_t>(static_cast<std::int64_t>(header.x) + header.n, window.nRight);
    if (nFirst >= nEnd) {
        return false;
    }
    run = Run{nFirst, header.y, static_cast<std::size_t>(nFirst - header.x), static_cast<std::size_t>(nEnd - nFirst)};
    return true;
}

std::size_t canvasIndex(const DrawTarget& target, std::int32_t x, std::int32_t y, const Run& run)
{
    // Row-major with nWidth pixels per canvas row; the picture's row and column are shifted by the
    // draw position.
    return static_cast<std::size_t>((y + run.nRow) * target.nWidth + x + run.nColumn);
}

// Calls op(dest, source, count) for every visible run of a colour span picture.
template <class Op>
void forEachColourRun(const DrawTarget& target, std::int32_t x, std::int32_t y, const SpanPicture& picture,
                      const Window& window, Op op)
{
    SpanReader reader(picture, sizeof(std::uint16_t), spansInWindow(picture, sizeof(std::uint16_t), window));
    SpanHeader header{};
    const std::uint8_t* pSpanPixels = nullptr;
    Run run{};
    while (reader.next(header, pSpanPixels)) {
        if (!clipSpan(window, header, run)) {
            continue;
        }
        // nSkip counts pixels, so it offsets a 16-bit pointer, not bytes.
        const auto* pSource = reinterpret_cast<const std::uint16_t*>(pSpanPixels) + run.nSkip;
        op(target.pPixels + canvasIndex(target, x, y, run), pSource, run.nCount);
    }
}

// Colour and depth spans must pair up exactly: same count, same x, y and n.
bool spansMatch(const SpanPicture& colour, const SpanPicture& depth)
{
    // Equal counts are checked first. Then both readers walk their whole data in step, not just a
    // window, since the memo records the pair for every window.
    if (colour.m_nSpanCount != depth.m_nSpanCount) {
        return false;
    }
    SpanReader colourReader(colour, sizeof(std::uint16_t));
    SpanReader depthReader(depth, sizeof(std::uint8_t));
    SpanHeader colourHeader{};
    SpanHeader depthHeader{};
    const std::uint8_t* pIgnored = nullptr;
    for (std::uint32_t i = 0; i < colour.m_nSpanCount; ++i) {
        if (!colourReader.next(colourHeader, pIgnored) || !depthReader.next(depthHeader, pIgnored) ||
            colourHeader.x != depthHeader.x || colourHeader.y != depthHeader.y || colourHeader.n != depthHeader.n) {
            return false;
        }
    }
    return true;
}

void writeDepth(const DrawTarget& target, std::int32_t x, std::int32_t y, const SpanPicture& depth,
                const Window& window, std::int32_t nBase)
{
    // Writes only the depth picture's visible runs into the plane, each with the draw's base, at
    // the same canvas index the colour pass uses.
    SpanReader reader(depth, sizeof(std::uint8_t), spansInWindow(depth, sizeof(std::uint8_t), window));
    SpanHeader header{};
    const std::uint8_t* pDepth = nullptr;
    Run run{};
    while (reader.next(header, pDepth)) {
        if (clipSpan(window, header, run)) {
            depthWriteRun(target.pPlane + canvasIndex(target, x, y, run), pDepth + run.nSkip, run.nCount, nBase);
        }
    }
}

bool sameSpan(const SpanHeader& a, const SpanHeader& b)
{
    return a.x == b.x && a.y == b.y && a.n == b.n;
}

// Whether the spans pair up, walking them only for a pair not met before.
bool pairsUp(const DrawTarget& target, const SpanPicture& colour, const SpanPicture& depth)
{
    // A memo hit skips the walk, but the draw loop still compares each pair of headers.
    if (target.pPairs != nullptr && target.pPairs->knows(colour, depth)) {
        return true;
    }
    if (!spansMatch(colour, depth)) {
        return false;
    }
    // Only a pair that has just passed the walk is remembered.
    if (target.pPairs != nullptr) {
        target.pPairs->remember(colour, depth);
    }
    return true;
}

KSTATUS drawDepthTested(const DrawTarget& target, std::int32_t x, std::int32_t y, const SpanPicture& colour,
                        const Window& window, const DrawEffect& effect)
{
    // Fails when the canvas has no plane, the effect carries no depth picture, or the two pictures
    // do not pair span for span.
    if (target.pPlane == nullptr || effect.depth == nullptr || effect.depth->picture == nullptr ||
        !pairsUp(target, colour, *effect.depth->picture)) {
        return K_FAIL;
    }
    const DepthDesc& depth = *effect.depth;
    // Only the low byte of base is used, giving 0 to 255.
    const std::int32_t nBase = depth.base & 0xFF;
    // Clearing and writing run before the colour pass, so that pass reads the plane as left here.
    if ((depth.flags & DEPTH_WRITE) != 0) {
        if ((depth.flags & DEPTH_CLEAR) != 0) {
            clearDepthPlane(target, depth);
        }
        writeDepth(target, x, y, *depth.picture, window, nBase);
    }
    const std::int32_t nAlpha = std::min<std::int32_t>(effect.alpha, 256);
    // Only DEPTH_ALPHA blends, and only below 256; plain DEPTH copies whatever the alpha. Example:
    // under DEPTH_ALPHA, alpha 300 is capped to 256, so bBlend is false and the run is copied.
    const bool bBlend = effect.mode == DRAWEFFECT_DEPTH_ALPHA && nAlpha < 256;
    // A fully transparent blend draws no colour, but the depth writing above has already been
    // done.
    if (bBlend && nAlpha == 0) {
        return K_OK;
    }
    // The two walk in step: both skip rows, or neither.
    SpanRange colourRange = allSpans(colour);
    SpanRange depthRange = allSpans(*depth.picture);
    SpanRange colourRows{};
    SpanRange depthRows{};
    // Using one index but not the other would leave the readers at different spans, and every
    // header pair after that would differ.
    if (indexedSpans(colour, sizeof(std::uint16_t), window, colourRows) &&
        indexedSpans(*depth.picture, sizeof(std::uint8_t), window, depthRows)) {
        colourRange = colourRows;
        depthRange = depthRows;
    }
    SpanReader colourReader(colour, sizeof(std::uint16_t), colourRange);
    SpanReader depthReader(*depth.picture, sizeof(std::uint8_t), depthRange);
    SpanHeader colourHeader{};
    SpanHeader header{};
    const std::uint8_t* pColour = nullptr;
    const std::uint8_t* pDepth = nullptr;
    Run run{};
    // The loop ends when either reader runs out.
    while (colourReader.next(colourHeader, pColour) && depthReader.next(header, pDepth)) {
        if (!sameSpan(colourHeader, header)) {
            // A remembered pair that no longer pairs up: never read one
            // span's pixels by the other's length.
            if (target.pPairs != nullptr) {
                // Dropping the entry makes the next draw of this pair walk both pictures again.
                target.pPairs->forget(colour, *depth.picture);
            }
            return K_FAIL;
        }
        // After sameSpan, the depth header stands for both spans.
        if (!clipSpan(window, header, run)) {
            continue;
        }
        // One index serves both the pixels and the plane, since the plane holds one byte per
        // canvas pixel in the same rows.
        const std::size_t nIndex = canvasIndex(target, x, y, run);
        const auto* pSource = reinterpret_cast<const std::uint16_t*>(pColour) + run.nSkip;
        if (bBlend) {
            depthBlendRunWide<CanvasFormat>(target.pPixels + nIndex, pSource, pDepth + run.nSkip,
                                            target.pPlane + nIndex, run.nCount, nBase, nAlpha);
        } else {
            depthCopyRunWide(target.pPixels + nIndex, pSource, pDepth + run.nSkip, target.pPlane + nIndex, run.nCount,
                             nBase);
        }
    }
    return K_OK;
}

void blendSpans(const DrawTarget& target, std::int32_t x, std::int32_t y, const SpanPicture& picture,
                const Window& window, std::int32_t nAlpha)
{
    // Alpha 0 or below draws nothing, 256 or more is a plain copy, and exactly 128 takes the half
    // op. Any other value, such as 64, goes to blendRunWide as it is.
    if (nAlpha <= 0) {
        return;
    }
    if (nAlpha >= 256) {
        forEachColourRun(target, x, y, picture, window, copyRun);
        return;
    }
    if (nAlpha == 128) {
        forEachColourRun(target, x, y, picture, window, halfRunWide<CanvasFormat>);
        return;
    }
    forEachColourRun(target, x, y, picture, window,
                     [nAlpha](std::uint16_t* pDest, const std::uint16_t* pSource, std::size_t nCount) {
                         blendRunWide<CanvasFormat>(pDest, pSource, nCount, nAlpha);
                     });
}

KSTATUS drawSpan(const DrawTarget& target, std::int32_t x, std::int32_t y, const SpanPicture& picture,
                 const DrawEffect* pEffect)
{
    const Window window = visibleWindow(target, x, y, picture);
    // Without an effect, the picture is copied opaque.
    if (pEffect == nullptr) {
        if (!window.isEmpty()) {
            forEachColourRun(target, x, y, picture, window, copyRun);
        }
        return K_OK;
    }
    switch (pEffect->mode) {
    case DRAWEFFECT_ALPHA:
        if (!window.isEmpty()) {
            blendSpans(target, x, y, picture, window, pEffect->alpha);
        }
        return K_OK;
    case DRAWEFFECT_HALF:
        if (!window.isEmpty()) {
            // DRAWEFFECT_HALF uses the 128 case of blendSpans, whatever pEffect->alpha holds.
            blendSpans(target, x, y, picture, window, 128);
        }
        return K_OK;
    case DRAWEFFECT_DEPTH:
    case DRAWEFFECT_DEPTH_ALPHA:
        // Called even for an empty window, so the pairing check and a requested plane clear still
        // happen while every span is clipped away.
        return drawDepthTested(target, x, y, picture, window, *pEffect);
    // An unknown mode draws nothing and fails.
    default:
        return K_FAIL;
    }
}

KSTATUS drawRaw(const DrawTarget& target, std::int32_t x, std::int32_t y, const RawPicture& picture)
{
    if (picture.m_pPixels == nullptr) {
        return K_FAIL;
    }
    // A pitch shorter than a row would read rows into one another.
    if (picture.m_nPitch != 0 && picture.m_nPitch < picture.m_nWidth) {
        return K_FAIL;
    }
    const Window window = visibleWindow(target, x, y, picture);
    if (window.isEmpty()) {
        return K_OK;
    }
    // A pitch of 0 means rows are packed at the picture's width.
    const std::int64_t nPitch = picture.m_nPitch != 0 ? picture.m_nPitch : picture.m_nWidth;
    for (std::int64_t nRow = window.nTop; nRow < window.nBottom; ++nRow) {
        // nSkip is 0 because pSource already starts at the window's left column.
        const Run run{window.nLeft, nRow, 0, static_cast<std::size_t>(window.nRight - window.nLeft)};
        // Computed in 64 bits. Example: pitch 64, row 3 and left column 5 give an offset of 3 × 64
        // + 5 = 197 pixels.
        const std::uint16_t* pSource = picture.m_pPixels + nRow * nPitch + window.nLeft;
        copyRun(target.pPixels + canvasIndex(target, x, y, run), pSource, run.nCount);
    }
    return K_OK;
}

} // namespace

SpanPairMemo::Entry SpanPairMemo::entryOf(const SpanPicture& colour, const SpanPicture& depth)
{
    // A pair is keyed by both data addresses, both sizes and the colour span count.
    return Entry{colour.m_pData, depth.m_pData, colour.m_nDataSize, depth.m_nDataSize, colour.m_nSpanCount};
}

std::size_t SpanPairMemo::slotOf(const SpanPicture& colour, const SpanPicture& depth)
{
    // Allocations are 16-byte aligned: the low bits say nothing.
    const auto nColour = reinterpret_cast<std::uintptr_t>(colour.m_pData) >> 4;
    const auto nDepth = reinterpret_cast<std::uintptr_t>(depth.m_pData) >> 4;
    // Example: shifted addresses 1000 and 10 give (1000 ^ 310) % 1024 = 734. Distinct pairs can
    // share a slot, and the later one replaces the earlier.
    return static_cast<std::size_t>((nColour ^ (nDepth * 31u)) % kEntries);
}

bool SpanPairMemo::knows(const SpanPicture& colour, const SpanPicture& depth) const
{
    const Entry& e = m_entries[slotOf(colour, depth)];
    // The non-null check keeps an empty slot from matching a picture with null data. The depth
    // count is compared with the colour one, since only one count is stored.
    return e.pColour != nullptr && e.pColour == colour.m_pData && e.pDepth == depth.m_pData &&
           e.nColourSize == colour.m_nDataSize && e.nDepthSize == depth.m_nDataSize &&
           e.nSpanCount == colour.m_nSpanCount && depth.m_nSpanCount == colour.m_nSpanCount;
}

void SpanPairMemo::remember(const SpanPicture& colour, const SpanPicture& depth)
{
    // A picture with null data is never remembered, in line with knows, which never reports one.
    if (colour.m_pData != nullptr) {
        m_entries[slotOf(colour, depth)] = entryOf(colour, depth);
    }
}

void SpanPairMemo::forget(const SpanPicture& colour, const SpanPicture& depth)
{
    // Clears whatever pair holds that slot; a pair dropped this way only costs one more walk.
    m_entries[slotOf(colour, depth)] = Entry{};
}

void clearDepthPlane(const DrawTarget& target, const DepthDesc& depth)
{
    const std::uint8_t nValue = (depth.flags & DEPTH_CLEAR_VALUE) != 0 ? static_cast<std::uint8_t>(depth.flags) : 0xFF;
    // width × height bytes, multiplied in size_t so the product cannot overflow 32 bits.
    std::memset(target.pPlane, nValue, static_cast<std::size_t>(target.nWidth) * static_cast<std::size_t>(target.nHeight));
}

KSTATUS drawPicture(const DrawTarget& target, std::int32_t x, std::int32_t y, const PictureBase& picture,
                    const DrawEffect* pEffect)
{
    // Span pictures accept any effect and raw pictures only none; every other type or combination
    // fails.
    if (picture.m_nType == PICTYPE_SPAN) {
        return drawSpan(target, x, y, static_cast<const SpanPicture&>(picture), pEffect);
    }
    if (picture.m_nType == PICTYPE_RAW && pEffect == nullptr) {
        return drawRaw(target, x, y, static_cast<const RawPicture&>(picture));
    }
    return K_FAIL;
}
