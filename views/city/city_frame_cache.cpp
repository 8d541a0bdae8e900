#include "views/city/city_frame_cache.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "CanvasPicture.h"
#include "ICanvas.h"
#include "InterfaceIds.h"
#include "kernel/component_factory.h"
#include "pictures/picsource.h"
#include "win32/types.h"

namespace {

// The rows of the canvas a bucket of the redrawn rectangles stands for.
constexpr std::int32_t kBucketRows = 32;
// The grid the cars' rectangles are widened to.
constexpr std::int32_t kGrid = 8;

constexpr DrawEffect kShadowEffect{DRAWEFFECT_ALPHA, 0, 100, nullptr};

// The item's box cut to a canvas of nWidth x nHeight; false when nothing is left.
bool itemBounds(const CityDrawItem& item, std::int32_t nWidth, std::int32_t nHeight, std::int64_t box[4])
{
    box[0] = std::max<std::int64_t>(item.m_nX, 0);
    box[1] = std::max<std::int64_t>(item.m_nY, 0);
    box[2] = std::min<std::int64_t>(static_cast<std::int64_t>(item.m_nX) + item.m_pPicture->m_nWidth, nWidth);
    box[3] = std::min<std::int64_t>(static_cast<std::int64_t>(item.m_nY) + item.m_pPicture->m_nHeight, nHeight);
    return box[0] < box[2] && box[1] < box[3];
}

// Columns from nFirst to nLast (both within 0..63) as bits.
std::uint64_t columnBits(std::int64_t nFirst, std::int64_t nLast)
{
    const std::uint64_t nUpTo = nLast >= 63 ? ~std::uint64_t{0} : (std::uint64_t{1} << (nLast + 1)) - 1;
    return nUpTo & ~((std::uint64_t{1} << nFirst) - 1);
}

bool answersRgb555(ICanvas* pCanvas)
{
    void* pCanvas15 = nullptr;
    if (KFailed(pCanvas->QueryInterface(IID_ICanvas15, &pCanvas15)) || pCanvas15 == nullptr) {
        return false;
    }
    static_cast<ICanvas15*>(pCanvas15)->Release();
    return true;
}

} // namespace

void drawCityItem(ICanvas* pCanvas, const CityDrawItem& item)
{
    pCanvas->Draw(item.m_nX, item.m_nY, item.m_pPicture, item.m_nLayer == CITYDRAW_SHADOW ? &kShadowEffect : nullptr);
}

void drawCityScene(ICanvas* pCanvas, const CityFrameScene& scene)
{
    pCanvas->Draw(scene.m_nGroundX, scene.m_nGroundY, scene.m_pGround, nullptr);
    for (const CityDrawItem& item : *scene.m_pItems) {
        drawCityItem(pCanvas, item);
    }
}

CityFrameCache::~CityFrameCache()
{
    releaseCanvases();
}

void CityFrameCache::releaseCanvases()
{
    KSafeRelease(m_pStill);
    KSafeRelease(m_pFrame);
    m_bValid = false;
    m_bFrameKept = false;
}

bool CityFrameCache::drawFromCache(ICanvas* pTarget, const CityFrameScene& scene)
{
    if (pTarget == nullptr || scene.m_pGround == nullptr || scene.m_pItems == nullptr) {
        return false;
    }
    const Key key{pTarget,
                  pTarget->GetWidth(),
                  pTarget->GetHeight(),
                  scene.m_pGround,
                  scene.m_pGround->m_pData,
                  scene.m_nGroundX,
                  scene.m_nGroundY,
                  scene.m_nPictureGeneration};
    if (!sameStillFrame(key, *scene.m_pItems)) {
        const bool bMoved = movedStillFrame(key, *scene.m_pItems);
        rememberStillFrame(key, *scene.m_pItems);
        if (!bMoved) {
            m_bValid = false;
            return false;
        }
        // A view on the move keeps a layer even when it had none.
        if (m_bValid && !moveStillLayer(scene)) {
            m_bValid = false;
        }
    }
    if (!m_bValid) {
        if (key.nWidth <= 0 || key.nHeight <= 0 || !groundCoversCanvas(scene) || !makeCanvases(pTarget)) {
            return false;
        }
        drawStillLayer(scene);
        m_bValid = true;
        m_bFrameKept = false;
    }
    std::uint16_t* pStill = nullptr;
    std::uint16_t* pFrame = nullptr;
    if (KFailed(m_pStill->GetBuffer(&pStill)) || KFailed(m_pFrame->GetBuffer(&pFrame)) || !pStill || !pFrame) {
        releaseCanvases();
        return false;
    }
    restoreFrame(pStill, pFrame);
    findCarRects(*scene.m_pItems);
    redrawCarRects(scene);
    m_lastRects.swap(m_rects);
    m_bFrameKept = true;
    // Drawn as a picture, so the target's clip holds as it does for a whole draw.
    RawPicture frame;
    frame.m_nType = PICTYPE_RAW;
    frame.m_nWidth = key.nWidth;
    frame.m_nHeight = key.nHeight;
    frame.m_pPixels = pFrame;
    return KSucceeded(pTarget->Draw(0, 0, &frame, nullptr));
}

void CityFrameCache::restoreFrame(const std::uint16_t* pStill, std::uint16_t* pFrame) const
{
    const std::size_t nWidth = static_cast<std::size_t>(m_key.nWidth);
    if (!m_bFrameKept) {
        std::memcpy(pFrame, pStill, nWidth * static_cast<std::size_t>(m_key.nHeight) * sizeof(std::uint16_t));
        return;
    }
    // Only the last frame's cars left marks on the still layer.
    for (const Rect& rect : m_lastRects) {
        const std::size_t nCount = static_cast<std::size_t>(rect.nRight - rect.nLeft);
        for (std::int32_t y = rect.nTop; y < rect.nBottom; ++y) {
            const std::size_t nAt = static_cast<std::size_t>(y) * nWidth + static_cast<std::size_t>(rect.nLeft);
            std::memcpy(pFrame + nAt, pStill + nAt, nCount * sizeof(std::uint16_t));
        }
    }
}

bool CityFrameCache::sameStillFrame(const Key& key, const std::vector<CityDrawItem>& items) const
{
    if (!(key == m_key)) {
        return false;
    }
    std::size_t nStill = 0;
    for (const CityDrawItem& item : items) {
        if (item.m_nLayer != CITYDRAW_CAR) {
            if (nStill >= m_stillItems.size() || !(m_stillItems[nStill] == item)) {
                return false;
            }
            ++nStill;
        }
    }
    return nStill == m_stillItems.size();
}

bool CityFrameCache::movedStillFrame(const Key& key, const std::vector<CityDrawItem>& items)
{
    Key moved = key;
    moved.nGroundX = m_key.nGroundX;
    moved.nGroundY = m_key.nGroundY;
    if (!(moved == m_key)) {
        return false;
    }
    const std::int64_t nDx = std::int64_t{key.nGroundX} - m_key.nGroundX;
    const std::int64_t nDy = std::int64_t{key.nGroundY} - m_key.nGroundY;
    if (std::abs(nDx) >= key.nWidth || std::abs(nDy) >= key.nHeight) {
        return false; // nothing of the old layer left on the canvas
    }
    const CityLayerMove move{static_cast<std::int32_t>(nDx), static_cast<std::int32_t>(nDy), key.nWidth, key.nHeight};
    return m_scroll.plan(m_stillItems, items, move);
}

void CityFrameCache::rememberStillFrame(const Key& key, const std::vector<CityDrawItem>& items)
{
    m_key = key;
    m_stillItems.clear();
    for (const CityDrawItem& item : items) {
        if (item.m_nLayer != CITYDRAW_CAR) {
            m_stillItems.push_back(item);
        }
    }
}

bool CityFrameCache::moveStillLayer(const CityFrameScene& scene)
{
    std::uint16_t* pStill = nullptr;
    if (!groundCoversCanvas(scene) || KFailed(m_pStill->GetBuffer(&pStill)) || pStill == nullptr) {
        return false;
    }
    m_scroll.moveLayerPixels(pStill);
    m_scroll.drawPlanned(m_pStill, scene);
    m_bFrameKept = false;
    return true;
}

bool CityFrameCache::groundCoversCanvas(const CityFrameScene& scene)
{
    // The canvas in the ground picture's coordinates.
    const std::int64_t nLeft = -static_cast<std::int64_t>(scene.m_nGroundX);
    const std::int64_t nTop = -static_cast<std::int64_t>(scene.m_nGroundY);
    m_groundCover.build(scene.m_pGround, scene.m_nPictureGeneration);
    return m_groundCover.covers(nLeft, nTop, nLeft + m_key.nWidth, nTop + m_key.nHeight);
}

bool CityFrameCache::makeCanvases(ICanvas* pTarget)
{
    const std::uint32_t nId = answersRgb555(pTarget) ? IID_ICanvas15 : IID_ICanvas;
    releaseCanvases();
    m_pStill = createComponent<ICanvas>(nId);
    m_pFrame = createComponent<ICanvas>(nId);
    const CanvasDesc desc{0, m_key.nWidth, m_key.nHeight};
    if (m_pStill == nullptr || m_pFrame == nullptr || KFailed(m_pStill->Create(&desc)) ||
        KFailed(m_pFrame->Create(&desc))) {
        releaseCanvases();
        return false;
    }
    return true;
}

void CityFrameCache::drawStillLayer(const CityFrameScene& scene)
{
    m_pStill->Draw(scene.m_nGroundX, scene.m_nGroundY, scene.m_pGround, nullptr);
    for (const CityDrawItem& item : m_stillItems) {
        drawCityItem(m_pStill, item);
    }
}

void CityFrameCache::findCarRects(const std::vector<CityDrawItem>& items)
{
    m_boxes.clear();
    m_edges.clear();
    for (const CityDrawItem& item : items) {
        std::int64_t box[4];
        if (item.m_nLayer == CITYDRAW_CAR && itemBounds(item, m_key.nWidth, m_key.nHeight, box)) {
            // On a grid, so that neighbouring cars share edges and give fewer rectangles.
            const Rect snapped{static_cast<std::int32_t>(box[0] / kGrid * kGrid),
                               static_cast<std::int32_t>(box[1] / kGrid * kGrid),
                               static_cast<std::int32_t>(std::min<std::int64_t>((box[2] + kGrid - 1) / kGrid * kGrid, m_key.nWidth)),
                               static_cast<std::int32_t>(std::min<std::int64_t>((box[3] + kGrid - 1) / kGrid * kGrid, m_key.nHeight))};
            m_boxes.push_back(snapped);
            m_edges.push_back(snapped.nTop);
            m_edges.push_back(snapped.nBottom);
        }
    }
    std::sort(m_edges.begin(), m_edges.end());
    m_edges.erase(std::unique(m_edges.begin(), m_edges.end()), m_edges.end());
    std::sort(m_boxes.begin(), m_boxes.end(), [](const Rect& a, const Rect& b) { return a.nTop < b.nTop; });
    // The union of the boxes as disjoint rectangles: between two edges every
    // box either spans the band or misses it, and the spans merge left to right.
    m_rects.clear();
    m_active.clear();
    std::size_t nNext = 0;
    std::size_t nLastBand = 0; // where the band above begins in m_rects
    for (std::size_t k = 0; k + 1 < m_edges.size(); ++k) {
        const std::int32_t nTop = m_edges[k];
        const std::int32_t nBottom = m_edges[k + 1];
        while (nNext < m_boxes.size() && m_boxes[nNext].nTop <= nTop) {
            m_active.push_back(m_boxes[nNext++]);
        }
        std::erase_if(m_active, [nTop](const Rect& box) { return box.nBottom <= nTop; });
        std::sort(m_active.begin(), m_active.end(), [](const Rect& a, const Rect& b) { return a.nLeft < b.nLeft; });
        const std::size_t nBand = m_rects.size();
        for (std::size_t i = 0; i < m_active.size();) {
            const std::int32_t nLeft = m_active[i].nLeft;
            std::int32_t nRight = m_active[i].nRight;
            for (++i; i < m_active.size() && m_active[i].nLeft <= nRight; ++i) {
                nRight = std::max(nRight, m_active[i].nRight);
            }
            m_rects.push_back(Rect{nLeft, nTop, nRight, nBottom});
        }
        // A band that repeats the one just above it lengthens that one.
        const bool bRepeats = nBand > nLastBand && m_rects.size() - nBand == nBand - nLastBand &&
                              m_rects[nLastBand].nBottom == nTop &&
                              std::equal(m_rects.begin() + static_cast<std::ptrdiff_t>(nBand), m_rects.end(),
                                         m_rects.begin() + static_cast<std::ptrdiff_t>(nLastBand),
                                         [](const Rect& a, const Rect& b) {
                                             return a.nLeft == b.nLeft && a.nRight == b.nRight;
                                         });
        if (bRepeats) {
            m_rects.resize(nBand);
            for (std::size_t i = nLastBand; i < nBand; ++i) {
                m_rects[i].nBottom = nBottom;
            }
        } else {
            nLastBand = nBand;
        }
    }
    // Each rectangle listed under every bucket of rows it reaches.
    const std::size_t nBuckets = static_cast<std::size_t>((m_key.nHeight + kBucketRows - 1) / kBucketRows);
    m_bucketStart.assign(nBuckets + 1, 0);
    m_bucketColumns.assign(nBuckets, 0);
    m_nColumnWidth = std::max(1, (m_key.nWidth + 63) / 64);
    for (const Rect& rect : m_rects) {
        const std::uint64_t nColumns = columnBits(rect.nLeft / m_nColumnWidth, (rect.nRight - 1) / m_nColumnWidth);
        for (std::int32_t b = rect.nTop / kBucketRows; b <= (rect.nBottom - 1) / kBucketRows; ++b) {
            ++m_bucketStart[static_cast<std::size_t>(b) + 1];
            m_bucketColumns[static_cast<std::size_t>(b)] |= nColumns;
        }
    }
    for (std::size_t b = 0; b < nBuckets; ++b) {
        m_bucketStart[b + 1] += m_bucketStart[b];
    }
    m_bucketRects.resize(m_bucketStart[nBuckets]);
    m_bucketFill.assign(m_bucketStart.begin(), m_bucketStart.end() - 1);
    for (std::size_t i = 0; i < m_rects.size(); ++i) {
        const Rect& rect = m_rects[i];
        for (std::int32_t b = rect.nTop / kBucketRows; b <= (rect.nBottom - 1) / kBucketRows; ++b) {
            m_bucketRects[m_bucketFill[static_cast<std::size_t>(b)]++] = static_cast<std::uint32_t>(i);
        }
    }
}

void CityFrameCache::redrawCarRects(const CityFrameScene& scene)
{
    if (m_rects.empty()) {
        return;
    }
    // The rectangles do not overlap, so each pixel in them sees every draw
    // that covers it once, in the frame's order.
    for (const Rect& rect : m_rects) {
        const RECT clip{rect.nLeft, rect.nTop, rect.nRight, rect.nBottom};
        m_pFrame->SetClipRect(&clip);
        m_pFrame->Draw(scene.m_nGroundX, scene.m_nGroundY, scene.m_pGround, nullptr);
    }
    for (const CityDrawItem& item : *scene.m_pItems) {
        drawClipped(item);
    }
    const RECT whole{0, 0, m_key.nWidth, m_key.nHeight};
    m_pFrame->SetClipRect(&whole);
}

void CityFrameCache::drawClipped(const CityDrawItem& item)
{
    std::int64_t box[4];
    if (!itemBounds(item, m_key.nWidth, m_key.nHeight, box)) {
        return;
    }
    const std::int64_t nFirstBucket = box[1] / kBucketRows;
    const std::uint64_t nColumns = columnBits(box[0] / m_nColumnWidth, (box[2] - 1) / m_nColumnWidth);
    for (std::int64_t b = nFirstBucket; b <= (box[3] - 1) / kBucketRows; ++b) {
        if ((m_bucketColumns[static_cast<std::size_t>(b)] & nColumns) == 0) {
            continue; // most draws touch no car
        }
        const std::uint32_t nEnd = m_bucketStart[static_cast<std::size_t>(b) + 1];
        for (std::uint32_t k = m_bucketStart[static_cast<std::size_t>(b)]; k < nEnd; ++k) {
            const Rect& rect = m_rects[m_bucketRects[k]];
            // A rectangle under several buckets is drawn from the first one both share.
            if (std::max<std::int64_t>(nFirstBucket, rect.nTop / kBucketRows) != b || rect.nLeft >= box[2] ||
                rect.nRight <= box[0] || rect.nTop >= box[3] || rect.nBottom <= box[1]) {
                continue;
            }
            const RECT clip{rect.nLeft, rect.nTop, rect.nRight, rect.nBottom};
            m_pFrame->SetClipRect(&clip);
            drawCityItem(m_pFrame, item);
        }
    }
}
