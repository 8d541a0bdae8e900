#include "views/city/city_frame_cache.h"

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <cstring>

#include "CanvasPicture.h"
#include "ICanvas.h"
#include "InterfaceIds.h"
#include "kernel/component_factory.h"
#include "pictures/picsource.h"
#include "win32/types.h"

namespace {

// The grid the cars' rectangles are widened to.
constexpr std::int32_t kGrid = 8;
// The kept layer's margin on each side when it cannot cover the whole
// ground: a view scrolling one way moves the layer's pixels once in this
// many pixels.
constexpr std::int32_t kLayerMargin = 256;
// More holes than this in the known part of the layer and it shrinks to the view.
constexpr std::size_t kMaxHoles = 48;

constexpr DrawEffect kShadowEffect{DRAWEFFECT_ALPHA, 0, 100, nullptr};
constexpr DrawEffect kBackdropEffect{DRAWEFFECT_BACKDROP, 0, 256, nullptr};

// The item's box cut to a canvas of nWidth x nHeight; false when nothing is left.
bool itemBounds(const CityDrawItem& item, std::int32_t nWidth, std::int32_t nHeight, std::int64_t box[4])
{
    box[0] = std::max<std::int64_t>(item.m_nX, 0);
    box[1] = std::max<std::int64_t>(item.m_nY, 0);
    box[2] = std::min<std::int64_t>(static_cast<std::int64_t>(item.m_nX) + item.m_nWidth, nWidth);
    box[3] = std::min<std::int64_t>(static_cast<std::int64_t>(item.m_nY) + item.m_nHeight, nHeight);
    return box[0] < box[2] && box[1] < box[3];
}

// Columns from nFirst to nLast (both within 0..63) as bits.
std::uint64_t columnBits(std::int64_t nFirst, std::int64_t nLast)
{
    const std::uint64_t nUpTo = nLast >= 63 ? ~std::uint64_t{0} : (std::uint64_t{1} << (nLast + 1)) - 1;
    return nUpTo & ~((std::uint64_t{1} << nFirst) - 1);
}

// Sets bits nFirst to nLast (both within 0..64 * words - 1) of a line of words.
void setBits(std::uint64_t* pLine, std::int32_t nFirst, std::int32_t nLast)
{
    for (std::int32_t w = nFirst / 64; w <= nLast / 64; ++w) {
        pLine[w] |= columnBits(std::max(nFirst - w * 64, 0), std::min(nLast - w * 64, 63));
    }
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

CityDrawItem makeCityDrawItem(const Picture& picture, std::int32_t x, std::int32_t y, CityDrawLayer nLayer)
{
    return CityDrawItem{&picture, x, y, picture.m_nWidth, picture.m_nHeight, nLayer};
}

void drawCityItem(ICanvas* pCanvas, const CityDrawItem& item, std::int32_t nDx, std::int32_t nDy)
{
    pCanvas->Draw(item.m_nX + nDx, item.m_nY + nDy, item.m_pPicture,
                  item.m_nLayer == CITYDRAW_SHADOW ? &kShadowEffect : nullptr);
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
    m_bLayerGiven = false;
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
            keepViewOnly(*scene.m_pItems);
            return false;
        }
        // A view on the move keeps a layer even when it had none.
        if (m_bValid && !moveStillLayer(scene)) {
            m_bValid = false;
        }
    }
    if (!m_bValid) {
        // The next frame is planned against this one's draws, whatever this one draws from.
        keepViewOnly(*scene.m_pItems);
        if (key.nWidth <= 0 || key.nHeight <= 0 || !groundCoversCanvas(scene) ||
            !makeCanvases(pTarget, *scene.m_pGround)) {
            return false;
        }
        drawStillLayer(scene);
        m_bValid = true;
    }
    std::uint16_t* pStill = nullptr;
    std::uint16_t* pFrame = nullptr;
    if (KFailed(m_pStill->GetBuffer(&pStill)) || KFailed(m_pFrame->GetBuffer(&pFrame)) || !pStill || !pFrame) {
        releaseCanvases();
        return false;
    }
    findCarRects(*scene.m_pItems);
    redrawCarRects(scene);
    if (!takeCarPixels(*scene.m_pItems, pFrame)) {
        return false; // a car picture the walk refused: the whole draw deals with it
    }
    return copyToTarget(pTarget, pStill, *scene.m_pItems);
}

bool CityFrameCache::copyToTarget(ICanvas* pTarget, std::uint16_t* pStill, const std::vector<CityDrawItem>& items)
{
    // Pictures, not buffer writes, so the target's clip holds as it does for
    // a whole draw. A layer new to the target or changed since goes in as an
    // ordinary picture, which makes the target forget it as a backdrop: the
    // next put-back copies it whole, whatever the clip let through now.
    m_stillPicture.m_nType = PICTYPE_RAW;
    m_stillPicture.m_nWidth = m_key.nWidth;
    m_stillPicture.m_nHeight = m_key.nHeight;
    const std::size_t nPitch = static_cast<std::size_t>(m_pStill->GetWidth());
    m_stillPicture.m_pPixels = pStill + static_cast<std::size_t>(m_nOriginY) * nPitch + static_cast<std::size_t>(m_nOriginX);
    m_stillPicture.m_nPitch = static_cast<std::int32_t>(nPitch);
    bool bDrawn = KSucceeded(pTarget->Draw(0, 0, &m_stillPicture, m_bLayerGiven ? &kBackdropEffect : nullptr));
    m_bLayerGiven = bDrawn;
    // The frame differs from the layer only where a car covers it.
    for (std::size_t i = 0; i < m_carPictures.size(); ++i) {
        SpanPicture& picture = m_carPictures[i];
        picture.m_pData = m_carSpans.data() + m_carSpanStarts[i];
        const CityDrawItem& car = items[m_cars[i]];
        bDrawn = KSucceeded(pTarget->Draw(car.m_nX, car.m_nY, &picture, nullptr)) && bDrawn;
    }
    return bDrawn;
}

bool CityFrameCache::takeCarPixels(const std::vector<CityDrawItem>& items, const std::uint16_t* pFrame)
{
    // Each car's spans on the canvas, with the frame's pixels in them: a
    // picture that covers what the car covers and holds what the whole draw
    // leaves there (the car, and whatever is drawn over it later).
    m_carSpans.clear();
    m_carSpanStarts.clear();
    m_carPictures.clear();
    for (const std::size_t nCar : m_cars) {
        const CityDrawItem& item = items[nCar];
        if (item.m_pPicture->m_nType != PICTYPE_SPAN) {
            return false;
        }
        const SpanPicture& car = *item.m_pPicture;
        const std::size_t nStart = m_carSpans.size();
        SpanPicture picture;
        picture.m_nWidth = car.m_nWidth;
        picture.m_nHeight = car.m_nHeight;
        picture.m_nPixelType = car.m_nPixelType;
        std::size_t nAt = 0;
        for (std::uint32_t n = 0; n < car.m_nSpanCount; ++n) {
            SpanHeader header{};
            if (car.m_pData == nullptr || car.m_nDataSize - nAt < sizeof header) {
                return false;
            }
            std::memcpy(&header, car.m_pData + nAt, sizeof header);
            nAt += sizeof header;
            if ((car.m_nDataSize - nAt) / sizeof(std::uint16_t) < header.n || header.y >= car.m_nHeight ||
                std::int64_t{header.x} + header.n > car.m_nWidth) {
                return false;
            }
            nAt += std::size_t{header.n} * sizeof(std::uint16_t);
            // The span cut to the canvas.
            const std::int64_t nY = std::int64_t{item.m_nY} + header.y;
            const std::int64_t nLeft = std::max<std::int64_t>(std::int64_t{item.m_nX} + header.x, 0);
            const std::int64_t nRight = std::min<std::int64_t>(std::int64_t{item.m_nX} + header.x + header.n, m_key.nWidth);
            if (nY < 0 || nY >= m_key.nHeight || nLeft >= nRight) {
                continue;
            }
            const SpanHeader cut{static_cast<std::uint16_t>(nLeft - item.m_nX), header.y,
                                 static_cast<std::uint32_t>(nRight - nLeft)};
            const auto* pCut = reinterpret_cast<const std::uint8_t*>(&cut);
            const auto* pPixels = reinterpret_cast<const std::uint8_t*>(
                pFrame + static_cast<std::size_t>(nY) * static_cast<std::size_t>(m_key.nWidth) + static_cast<std::size_t>(nLeft));
            m_carSpans.insert(m_carSpans.end(), pCut, pCut + sizeof cut);
            m_carSpans.insert(m_carSpans.end(), pPixels, pPixels + std::size_t{cut.n} * sizeof(std::uint16_t));
            ++picture.m_nSpanCount;
        }
        picture.m_nDataSize = static_cast<std::uint32_t>(m_carSpans.size() - nStart);
        m_carSpanStarts.push_back(nStart);
        m_carPictures.push_back(std::move(picture));
    }
    return true;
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
        return false; // nothing of the last frame left on the canvas
    }
    m_nMoveX = static_cast<std::int32_t>(nDx);
    m_nMoveY = static_cast<std::int32_t>(nDy);
    // The view's place in the layer moves against the picture; the pixels
    // move only when that place would leave the layer, and then keep only
    // the last frame's part.
    const std::int64_t nX = std::int64_t{m_nOriginX} - nDx;
    const std::int64_t nY = std::int64_t{m_nOriginY} - nDy;
    m_bPixelsMove = m_pStill == nullptr || nX < 0 || nY < 0 || nX > m_pStill->GetWidth() - key.nWidth ||
                    nY > m_pStill->GetHeight() - key.nHeight;
    const Rect known = m_bPixelsMove ? Rect{-m_key.nGroundX, -m_key.nGroundY, -m_key.nGroundX + key.nWidth,
                                            -m_key.nGroundY + key.nHeight}
                                     : m_known;
    // The known part on the new canvas: the known draws stand at their
    // place in the ground picture moved by the ground's corner.
    const CityLayerRect kept{static_cast<std::int32_t>(std::clamp<std::int64_t>(std::int64_t{known.nLeft} + key.nGroundX, 0, key.nWidth)),
                             static_cast<std::int32_t>(std::clamp<std::int64_t>(std::int64_t{known.nTop} + key.nGroundY, 0, key.nHeight)),
                             static_cast<std::int32_t>(std::clamp<std::int64_t>(std::int64_t{known.nRight} + key.nGroundX, 0, key.nWidth)),
                             static_cast<std::int32_t>(std::clamp<std::int64_t>(std::int64_t{known.nBottom} + key.nGroundY, 0, key.nHeight))};
    m_unknown.clear();
    if (!m_bPixelsMove) {
        for (const Rect& hole : m_holes) {
            m_unknown.push_back(Rect{hole.nLeft + key.nGroundX, hole.nTop + key.nGroundY, hole.nRight + key.nGroundX,
                                     hole.nBottom + key.nGroundY});
        }
    }
    const CityLayerMove move{key.nGroundX, key.nGroundY, key.nWidth, key.nHeight};
    return m_scroll.plan(m_knownItems, items, move, kept, m_unknown);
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
    // Back to the layer's middle when the view would leave it.
    const std::int32_t nX = m_nOriginX - m_nMoveX;
    const std::int32_t nY = m_nOriginY - m_nMoveY;
    if (m_bPixelsMove) {
        const std::int32_t nPitch = m_pStill->GetWidth();
        const std::int32_t nMiddleX = (nPitch - m_key.nWidth) / 2;
        const std::int32_t nMiddleY = (m_pStill->GetHeight() - m_key.nHeight) / 2;
        m_scroll.moveLayerPixels(pStill + static_cast<std::size_t>(nMiddleY) * static_cast<std::size_t>(nPitch) + nMiddleX,
                                 nPitch, nX - nMiddleX, nY - nMiddleY);
        m_nOriginX = nMiddleX;
        m_nOriginY = nMiddleY;
    } else {
        m_nOriginX = nX;
        m_nOriginY = nY;
    }
    // The strips read the ground at a fixed pitch; the view is covered, so
    // the flat copy holds the ground's pixels there.
    const RawPicture* pFlat = m_flatGround.flatten(scene.m_pGround, scene.m_nPictureGeneration, m_nCanvasId);
    m_scroll.drawPlanned(m_pStill, scene, pFlat != nullptr ? static_cast<const PictureBase&>(*pFlat) : *scene.m_pGround,
                         m_nOriginX, m_nOriginY);
    m_bLayerGiven = false; // the target holds the layer as it was before the move
    if (m_bPixelsMove) {
        keepViewOnly(*scene.m_pItems); // what the layer held beyond the view is gone
    } else {
        widenKnownPart(*scene.m_pItems);
    }
    return true;
}

CityFrameCache::Rect CityFrameCache::viewOnGround() const
{
    return Rect{-m_key.nGroundX, -m_key.nGroundY, -m_key.nGroundX + m_key.nWidth, -m_key.nGroundY + m_key.nHeight};
}

void CityFrameCache::keepViewOnly(const std::vector<CityDrawItem>& items)
{
    m_known = viewOnGround();
    m_holes.clear();
    m_knownItems.clear();
    for (const CityDrawItem& item : items) {
        // The known draws all reach the known part: those off the canvas did not draw there.
        std::int64_t box[4];
        if (item.m_nLayer != CITYDRAW_CAR && itemBounds(item, m_key.nWidth, m_key.nHeight, box)) {
            CityDrawItem moved = item;
            moved.m_nX -= m_key.nGroundX;
            moved.m_nY -= m_key.nGroundY;
            m_knownItems.push_back(moved);
        }
    }
}

void CityFrameCache::widenKnownPart(const std::vector<CityDrawItem>& items)
{
    const Rect view = viewOnGround();
    const std::vector<Rect>& unpaired = m_scroll.getUnpaired();
    const bool bInside = view.nLeft >= m_known.nLeft && view.nTop >= m_known.nTop && view.nRight <= m_known.nRight &&
                         view.nBottom <= m_known.nBottom;
    if (bInside && unpaired.empty() && m_holes.empty()) {
        return; // nothing drawn that was not known
    }
    if (!bInside) {
        // The known part stays a rectangle: it grows along a row or a column
        // of views, and after any other move holds the view alone.
        const bool bRow = view.nTop == m_known.nTop && view.nBottom == m_known.nBottom;
        const bool bColumn = view.nLeft == m_known.nLeft && view.nRight == m_known.nRight;
        if (!bRow && !bColumn) {
            keepViewOnly(items);
            return;
        }
        m_known = Rect{std::min(view.nLeft, m_known.nLeft), std::min(view.nTop, m_known.nTop),
                       std::max(view.nRight, m_known.nRight), std::max(view.nBottom, m_known.nBottom)};
    }
    // Beyond the view the layer lacks the draws new in this frame and keeps
    // the ones gone from it: their boxes there are holes, as are the old
    // holes the view did not cover (it drew them again).
    m_nextHoles.clear();
    auto addHole = [&](const Rect& box) {
        const Rect cut{std::max(box.nLeft, m_known.nLeft), std::max(box.nTop, m_known.nTop),
                       std::min(box.nRight, m_known.nRight), std::min(box.nBottom, m_known.nBottom)};
        if (cut.nLeft >= cut.nRight || cut.nTop >= cut.nBottom) {
            return;
        }
        if (cut.nRight <= view.nLeft || cut.nLeft >= view.nRight || cut.nBottom <= view.nTop || cut.nTop >= view.nBottom) {
            m_nextHoles.push_back(cut);
            return;
        }
        // The parts above, below, left and right of the view.
        const Rect parts[4] = {{cut.nLeft, cut.nTop, cut.nRight, view.nTop},
                               {cut.nLeft, view.nBottom, cut.nRight, cut.nBottom},
                               {cut.nLeft, std::max(cut.nTop, view.nTop), view.nLeft, std::min(cut.nBottom, view.nBottom)},
                               {view.nRight, std::max(cut.nTop, view.nTop), cut.nRight, std::min(cut.nBottom, view.nBottom)}};
        for (const Rect& part : parts) {
            if (part.nLeft < part.nRight && part.nTop < part.nBottom) {
                m_nextHoles.push_back(part);
            }
        }
    };
    for (const Rect& hole : m_holes) {
        addHole(hole);
    }
    for (const Rect& box : unpaired) {
        addHole(Rect{box.nLeft - m_key.nGroundX, box.nTop - m_key.nGroundY, box.nRight - m_key.nGroundX,
                     box.nBottom - m_key.nGroundY});
    }
    if (m_nextHoles.size() > kMaxHoles) {
        keepViewOnly(items);
        return;
    }
    m_holes.swap(m_nextHoles);
    if (bInside && unpaired.empty()) {
        return; // the view's draws are all known ones
    }
    m_scroll.mergeDraws(m_knownItems, items, m_known, m_mergedItems);
    m_knownItems.swap(m_mergedItems);
}

bool CityFrameCache::groundCoversCanvas(const CityFrameScene& scene)
{
    // The canvas in the ground picture's coordinates.
    const std::int64_t nLeft = -static_cast<std::int64_t>(scene.m_nGroundX);
    const std::int64_t nTop = -static_cast<std::int64_t>(scene.m_nGroundY);
    m_groundCover.build(scene.m_pGround, scene.m_nPictureGeneration);
    return m_groundCover.covers(nLeft, nTop, nLeft + m_key.nWidth, nTop + m_key.nHeight);
}

bool CityFrameCache::makeCanvases(ICanvas* pTarget, const Picture& ground)
{
    const std::uint32_t nId = answersRgb555(pTarget) ? IID_ICanvas15 : IID_ICanvas;
    // The whole ground when it is not too large, so that the view never leaves the layer.
    const bool bWholeGround = ground.m_nWidth >= m_key.nWidth && ground.m_nHeight >= m_key.nHeight &&
                              std::int64_t{ground.m_nWidth} * ground.m_nHeight <= m_nGroundLayerPixels;
    const CanvasDesc layerDesc = bWholeGround
                                     ? CanvasDesc{0, ground.m_nWidth, ground.m_nHeight}
                                     : CanvasDesc{0, m_key.nWidth + 2 * kLayerMargin, m_key.nHeight + 2 * kLayerMargin};
    const CanvasDesc desc{0, m_key.nWidth, m_key.nHeight};
    // Canvases of the same kind and size are kept (a new time of day keeps
    // the map's size): the layer is drawn again over them, and nothing reads
    // a pixel it did not draw.
    if (m_pStill != nullptr && m_pFrame != nullptr && nId == m_nCanvasId && m_pStill->GetWidth() == layerDesc.width &&
        m_pStill->GetHeight() == layerDesc.height && m_pFrame->GetWidth() == desc.width &&
        m_pFrame->GetHeight() == desc.height) {
        m_bLayerGiven = false;
        return true;
    }
    releaseCanvases();
    m_nCanvasId = nId;
    m_pStill = createComponent<ICanvas>(nId);
    m_pFrame = createComponent<ICanvas>(nId);
    if (m_pStill == nullptr || m_pFrame == nullptr || KFailed(m_pStill->Create(&layerDesc)) ||
        KFailed(m_pFrame->Create(&desc))) {
        releaseCanvases();
        return false;
    }
    return true;
}

void CityFrameCache::drawStillLayer(const CityFrameScene& scene)
{
    m_bLayerGiven = false;
    // The view at its place in the ground picture when the layer is as large
    // as the ground, in the middle otherwise.
    const std::int32_t nSpareX = m_pStill->GetWidth() - m_key.nWidth;
    const std::int32_t nSpareY = m_pStill->GetHeight() - m_key.nHeight;
    const bool bWholeGround = m_pStill->GetWidth() == scene.m_pGround->m_nWidth &&
                              m_pStill->GetHeight() == scene.m_pGround->m_nHeight;
    m_nOriginX = bWholeGround ? std::clamp(-scene.m_nGroundX, 0, nSpareX) : nSpareX / 2;
    m_nOriginY = bWholeGround ? std::clamp(-scene.m_nGroundY, 0, nSpareY) : nSpareY / 2;
    // The view's part only: the margin is drawn as scrolling uncovers it.
    const RECT view{m_nOriginX, m_nOriginY, m_nOriginX + m_key.nWidth, m_nOriginY + m_key.nHeight};
    m_pStill->SetClipRect(&view);
    m_pStill->Draw(scene.m_nGroundX + m_nOriginX, scene.m_nGroundY + m_nOriginY, scene.m_pGround, nullptr);
    for (const CityDrawItem& item : m_stillItems) {
        drawCityItem(m_pStill, item, m_nOriginX, m_nOriginY);
    }
    const RECT whole{0, 0, m_pStill->GetWidth(), m_pStill->GetHeight()};
    m_pStill->SetClipRect(&whole);
}

void CityFrameCache::findCarRects(const std::vector<CityDrawItem>& items)
{
    m_boxes.clear();
    m_edges.clear();
    m_cars.clear();
    for (std::size_t i = 0; i < items.size(); ++i) {
        const CityDrawItem& item = items[i];
        std::int64_t box[4];
        if (item.m_nLayer == CITYDRAW_CAR && itemBounds(item, m_key.nWidth, m_key.nHeight, box)) {
            m_cars.push_back(i);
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
    // The grid cells under the rectangles begun, a bit each, row by row.
    m_nCellWords = (m_key.nWidth + kGrid * 64 - 1) / (kGrid * 64);
    m_cells.assign(static_cast<std::size_t>((m_key.nHeight + kGrid - 1) / kGrid) * static_cast<std::size_t>(m_nCellWords), 0);
    markColumnRows();
}

void CityFrameCache::markCells(const Rect& rect)
{
    const std::int32_t nFirst = rect.nLeft / kGrid;
    const std::int32_t nLast = (rect.nRight - 1) / kGrid;
    for (std::int32_t nRow = rect.nTop / kGrid; nRow <= (rect.nBottom - 1) / kGrid; ++nRow) {
        setBits(m_cells.data() + static_cast<std::size_t>(nRow) * static_cast<std::size_t>(m_nCellWords), nFirst, nLast);
    }
}

void CityFrameCache::markColumnRows()
{
    // m_columnRows: for each grid column, a bit per grid row the rectangles cover there.
    const std::int32_t nRows = (m_key.nHeight + kGrid - 1) / kGrid;
    const std::int32_t nColumns = (m_key.nWidth + kGrid - 1) / kGrid;
    m_nRowWords = (nRows + 63) / 64;
    m_columnRows.assign(static_cast<std::size_t>(nColumns) * static_cast<std::size_t>(m_nRowWords), 0);
    for (const Rect& rect : m_rects) {
        const std::int32_t nFirstRow = rect.nTop / kGrid;
        const std::int32_t nLastRow = (rect.nBottom - 1) / kGrid;
        for (std::int32_t c = rect.nLeft / kGrid; c <= (rect.nRight - 1) / kGrid; ++c) {
            setBits(m_columnRows.data() + static_cast<std::size_t>(c) * static_cast<std::size_t>(m_nRowWords), nFirstRow,
                    nLastRow);
        }
    }
}

bool CityFrameCache::meetsRects(std::int64_t nFirst, std::int64_t nLast, std::int64_t nFirstRow, std::int64_t nLastRow) const
{
    std::uint64_t nAny = 0;
    for (std::int64_t w = nFirstRow / 64; w <= nLastRow / 64; ++w) {
        const std::uint64_t nRows = columnBits(std::max<std::int64_t>(nFirstRow - w * 64, 0),
                                               std::min<std::int64_t>(nLastRow - w * 64, 63));
        for (std::int64_t c = nFirst; c <= nLast; ++c) {
            nAny |= m_columnRows[static_cast<std::size_t>(c) * static_cast<std::size_t>(m_nRowWords) + static_cast<std::size_t>(w)];
        }
        nAny &= nRows;
        if (nAny != 0) {
            return true;
        }
    }
    return false;
}

void CityFrameCache::redrawCarRects(const CityFrameScene& scene)
{
    // Only the pixels under the cars are taken from the frame canvas, and a
    // car hides whatever was drawn before it: a rectangle needs the draws
    // from the first car that meets it on, each item drawn once through a
    // clip around its parts in the rectangles begun so far. What such a clip
    // lets through elsewhere comes before the cars there, so it is hidden.
    const std::vector<CityDrawItem>& items = *scene.m_pItems;
    // The rectangles are on the grid and every grid cell of a car's widened
    // box holds some of the car's pixels: the first car that meets a
    // rectangle is the first car that covers one of its cells.
    const std::size_t nColumns = static_cast<std::size_t>((m_key.nWidth + kGrid - 1) / kGrid);
    m_cellCar.assign(nColumns * static_cast<std::size_t>((m_key.nHeight + kGrid - 1) / kGrid), items.size());
    for (const std::size_t i : m_cars) {
        std::int64_t box[4];
        itemBounds(items[i], m_key.nWidth, m_key.nHeight, box); // true for every car listed
        for (std::int64_t nRow = box[1] / kGrid; nRow <= (box[3] - 1) / kGrid; ++nRow) {
            for (std::int64_t nColumn = box[0] / kGrid; nColumn <= (box[2] - 1) / kGrid; ++nColumn) {
                std::size_t& nCar = m_cellCar[static_cast<std::size_t>(nRow) * nColumns + static_cast<std::size_t>(nColumn)];
                nCar = std::min(nCar, i);
            }
        }
    }
    m_firstCar.assign(m_rects.size(), items.size());
    for (std::size_t r = 0; r < m_rects.size(); ++r) {
        const Rect& rect = m_rects[r];
        for (std::int32_t nRow = rect.nTop / kGrid; nRow <= (rect.nBottom - 1) / kGrid; ++nRow) {
            const std::size_t* pRow = m_cellCar.data() + static_cast<std::size_t>(nRow) * nColumns;
            for (std::int32_t nColumn = rect.nLeft / kGrid; nColumn <= (rect.nRight - 1) / kGrid; ++nColumn) {
                m_firstCar[r] = std::min(m_firstCar[r], pRow[nColumn]);
            }
        }
    }
    m_order.resize(m_rects.size());
    for (std::size_t r = 0; r < m_rects.size(); ++r) {
        m_order[r] = r;
    }
    std::sort(m_order.begin(), m_order.end(), [this](std::size_t a, std::size_t b) { return m_firstCar[a] < m_firstCar[b]; });
    std::fill(m_cells.begin(), m_cells.end(), 0);
    std::size_t nNext = 0;
    for (std::size_t i = m_order.empty() ? items.size() : m_firstCar[m_order[0]]; i < items.size(); ++i) {
        for (; nNext < m_order.size() && m_firstCar[m_order[nNext]] <= i; ++nNext) {
            markCells(m_rects[m_order[nNext]]);
        }
        drawClipped(items[i]);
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
    const std::int64_t nFirst = box[0] / kGrid;
    const std::int64_t nLast = (box[2] - 1) / kGrid;
    const std::int64_t nEndRow = (box[3] - 1) / kGrid + 1;
    if (!meetsRects(nFirst, nLast, box[1] / kGrid, nEndRow - 1)) {
        return; // most draws touch no car
    }
    // One draw per run of grid rows in which the item meets a rectangle,
    // through the columns it meets them in.
    std::int64_t nLeft = nLast + 1;
    std::int64_t nRight = -1;
    std::int64_t nTop = -1;
    for (std::int64_t nRow = box[1] / kGrid; nRow <= nEndRow; ++nRow) {
        std::uint64_t nAny = 0;
        if (nRow < nEndRow) {
            const std::uint64_t* pRow = m_cells.data() + static_cast<std::size_t>(nRow) * static_cast<std::size_t>(m_nCellWords);
            for (std::int64_t w = nFirst / 64; w <= nLast / 64; ++w) {
                const std::uint64_t nBits = pRow[w] & columnBits(std::max<std::int64_t>(nFirst - w * 64, 0),
                                                                 std::min<std::int64_t>(nLast - w * 64, 63));
                if (nBits != 0) {
                    nLeft = std::min<std::int64_t>(nLeft, w * 64 + std::countr_zero(nBits));
                    nRight = std::max<std::int64_t>(nRight, w * 64 + 63 - std::countl_zero(nBits));
                }
                nAny |= nBits;
            }
        }
        if (nAny != 0) {
            nTop = nTop < 0 ? nRow : nTop;
            continue;
        }
        if (nTop < 0) {
            continue; // most draws touch no car
        }
        const RECT clip{static_cast<LONG>(std::max(box[0], nLeft * kGrid)),
                        static_cast<LONG>(std::max(box[1], nTop * kGrid)),
                        static_cast<LONG>(std::min(box[2], (nRight + 1) * kGrid)),
                        static_cast<LONG>(std::min(box[3], nRow * kGrid))};
        m_pFrame->SetClipRect(&clip);
        drawCityItem(m_pFrame, item);
        nLeft = nLast + 1;
        nRight = -1;
        nTop = -1;
    }
}
