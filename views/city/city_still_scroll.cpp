#include "views/city/city_still_scroll.h"

#include <algorithm>
#include <cstring>

#include "CanvasPicture.h"
#include "ICanvas.h"
#include "views/city/city_frame_cache.h"
#include "win32/types.h"

namespace {

// How far ahead a draw that differs is looked for in the other frame.
constexpr std::uint32_t kLookAhead = 48;
// More changed boxes than this, or more than this share of the canvas to
// draw again, and a whole draw costs less.
constexpr std::size_t kMaxChanged = 96;
constexpr std::int64_t kMaxRedrawShare = 2;

bool reaches(const CityDrawItem& item, std::int64_t nDx, std::int64_t nDy, const CityLayerRect& rect)
{
    const std::int64_t nLeft = item.m_nX + nDx;
    const std::int64_t nTop = item.m_nY + nDy;
    return nLeft < rect.nRight && nLeft + item.m_nWidth > rect.nLeft && nTop < rect.nBottom &&
           nTop + item.m_nHeight > rect.nTop;
}

std::int64_t area(const CityLayerRect& rect)
{
    return std::int64_t{rect.nRight - rect.nLeft} * (rect.nBottom - rect.nTop);
}

CityLayerRect unite(const CityLayerRect& a, const CityLayerRect& b)
{
    return CityLayerRect{std::min(a.nLeft, b.nLeft), std::min(a.nTop, b.nTop), std::max(a.nRight, b.nRight),
                         std::max(a.nBottom, b.nBottom)};
}

} // namespace

bool CityLayerScroll::plan(const std::vector<CityDrawItem>& oldStill, const std::vector<CityDrawItem>& items,
                           const CityLayerMove& move, const CityLayerRect& kept,
                           const std::vector<CityLayerRect>& unknown)
{
    m_move = move;
    m_changed.clear();
    m_pairs.clear();
    m_unpaired.clear();
    m_kept = CityLayerRect{std::max(0, kept.nLeft), std::max(0, kept.nTop), std::min(move.m_nWidth, kept.nRight),
                           std::min(move.m_nHeight, kept.nBottom)};
    if (m_kept.nLeft >= m_kept.nRight || m_kept.nTop >= m_kept.nBottom) {
        return false;
    }
    m_newReaching.clear();
    for (std::uint32_t i = 0; i < items.size(); ++i) {
        if (items[i].m_nLayer != CITYDRAW_CAR && reaches(items[i], 0, 0, m_kept)) {
            m_newReaching.push_back(i);
        }
    }
    m_oldReaching.clear();
    for (std::uint32_t i = 0; i < oldStill.size(); ++i) {
        if (reaches(oldStill[i], move.m_nDx, move.m_nDy, m_kept)) {
            m_oldReaching.push_back(i);
        }
    }
    // Pairs the draws of both frames in order; a draw left unpaired is drawn
    // again in its box, so the paired ones alone decide the kept pixels.
    const std::size_t nNew = m_newReaching.size();
    const std::size_t nOld = m_oldReaching.size();
    std::size_t i = 0;
    std::size_t j = 0;
    while (i < nNew && j < nOld && m_changed.size() <= kMaxChanged) {
        if (sameMoved(items[m_newReaching[i]], oldStill[m_oldReaching[j]])) {
            m_pairs.push_back(Pair{m_oldReaching[j], m_newReaching[i]});
            ++i;
            ++j;
            continue;
        }
        std::size_t nSkipOld = 0; // old draws before the one paired with the new draw i
        std::size_t nSkipNew = 0;
        for (std::size_t k = 1; k <= kLookAhead && nSkipOld == 0 && nSkipNew == 0; ++k) {
            if (j + k < nOld && sameMoved(items[m_newReaching[i]], oldStill[m_oldReaching[j + k]])) {
                nSkipOld = k;
            } else if (i + k < nNew && sameMoved(items[m_newReaching[i + k]], oldStill[m_oldReaching[j]])) {
                nSkipNew = k;
            }
        }
        if (nSkipOld == 0 && nSkipNew == 0) {
            nSkipOld = 1;
            nSkipNew = 1;
        }
        for (; nSkipOld > 0; --nSkipOld, ++j) {
            addChanged(oldStill[m_oldReaching[j]], move.m_nDx, move.m_nDy);
        }
        for (; nSkipNew > 0; --nSkipNew, ++i) {
            addChanged(items[m_newReaching[i]], 0, 0);
        }
    }
    for (; i < nNew; ++i) {
        addChanged(items[m_newReaching[i]], 0, 0);
    }
    for (; j < nOld; ++j) {
        addChanged(oldStill[m_oldReaching[j]], move.m_nDx, move.m_nDy);
    }
    for (const CityLayerRect& box : unknown) {
        const CityLayerRect cut{std::max(box.nLeft, m_kept.nLeft), std::max(box.nTop, m_kept.nTop),
                                std::min(box.nRight, m_kept.nRight), std::min(box.nBottom, m_kept.nBottom)};
        if (cut.nLeft < cut.nRight && cut.nTop < cut.nBottom) {
            m_changed.push_back(cut);
        }
    }
    if (m_changed.size() > kMaxChanged) {
        return false;
    }
    mergeChanged();

    m_redraw.clear();
    auto add = [&](std::int32_t nLeft, std::int32_t nTop, std::int32_t nRight, std::int32_t nBottom) {
        if (nLeft < nRight && nTop < nBottom) {
            m_redraw.push_back(CityLayerRect{nLeft, nTop, nRight, nBottom});
        }
    };
    // Whole rows above and below the kept part, then the columns beside it.
    add(0, 0, move.m_nWidth, m_kept.nTop);
    add(0, m_kept.nBottom, move.m_nWidth, move.m_nHeight);
    add(0, m_kept.nTop, m_kept.nLeft, m_kept.nBottom);
    add(m_kept.nRight, m_kept.nTop, move.m_nWidth, m_kept.nBottom);
    m_redraw.insert(m_redraw.end(), m_changed.begin(), m_changed.end());
    std::int64_t nArea = 0;
    for (const CityLayerRect& rect : m_redraw) {
        nArea += area(rect);
    }
    return nArea * kMaxRedrawShare <= std::int64_t{move.m_nWidth} * move.m_nHeight;
}

bool CityLayerScroll::sameMoved(const CityDrawItem& item, const CityDrawItem& old) const
{
    return old.m_pPicture == item.m_pPicture && old.m_nLayer == item.m_nLayer &&
           std::int64_t{old.m_nX} + m_move.m_nDx == item.m_nX && std::int64_t{old.m_nY} + m_move.m_nDy == item.m_nY;
}

void CityLayerScroll::addChanged(const CityDrawItem& item, std::int32_t nDx, std::int32_t nDy)
{
    const std::int64_t nLeft = std::int64_t{item.m_nX} + nDx;
    const std::int64_t nTop = std::int64_t{item.m_nY} + nDy;
    m_unpaired.push_back(CityLayerRect{static_cast<std::int32_t>(nLeft), static_cast<std::int32_t>(nTop),
                                       static_cast<std::int32_t>(nLeft + item.m_nWidth),
                                       static_cast<std::int32_t>(nTop + item.m_nHeight)});
    // Only the kept part needs drawing again: the rest is drawn anyway.
    m_changed.push_back(
        CityLayerRect{static_cast<std::int32_t>(std::max<std::int64_t>(nLeft, m_kept.nLeft)),
                      static_cast<std::int32_t>(std::max<std::int64_t>(nTop, m_kept.nTop)),
                      static_cast<std::int32_t>(std::min<std::int64_t>(nLeft + item.m_nWidth, m_kept.nRight)),
                      static_cast<std::int32_t>(std::min<std::int64_t>(nTop + item.m_nHeight, m_kept.nBottom))});
}

void CityLayerScroll::mergeChanged()
{
    // Boxes that overlap, or whose union is hardly larger than both, become
    // one: every box costs a pass over the draws.
    bool bMerged = true;
    while (bMerged) {
        bMerged = false;
        for (std::size_t a = 0; a < m_changed.size() && !bMerged; ++a) {
            for (std::size_t b = a + 1; b < m_changed.size(); ++b) {
                const CityLayerRect both = unite(m_changed[a], m_changed[b]);
                if (area(both) <= (area(m_changed[a]) + area(m_changed[b])) * 3 / 2) {
                    m_changed[a] = both;
                    m_changed.erase(m_changed.begin() + static_cast<std::ptrdiff_t>(b));
                    bMerged = true;
                    break;
                }
            }
        }
    }
}

void CityLayerScroll::mergeDraws(const std::vector<CityDrawItem>& oldStill, const std::vector<CityDrawItem>& items,
                                 const CityLayerRect& keep, std::vector<CityDrawItem>& merged) const
{
    // The paired draws come in both lists in the same order. Between two of
    // them the old list's others reach only the old part (those that reach
    // the kept part unpaired are left out: the new list decides there), and
    // the new list's only the new canvas (those off it are left out: the old
    // part was not drawn with them), so their order among themselves leaves
    // every pixel as it is.
    merged.clear();
    std::size_t nOld = 0;
    std::size_t nNew = 0;
    std::size_t nReaching = 0; // in m_oldReaching
    const CityLayerRect canvas{0, 0, m_move.m_nWidth, m_move.m_nHeight};
    auto takeOld = [&](std::size_t nEnd) {
        for (; nOld < nEnd; ++nOld) {
            if (nReaching < m_oldReaching.size() && m_oldReaching[nReaching] == nOld) {
                ++nReaching; // an old draw in the kept part: paired, or left out
                continue;
            }
            if (reaches(oldStill[nOld], 0, 0, keep)) {
                merged.push_back(oldStill[nOld]);
            }
        }
    };
    auto takeNew = [&](std::size_t nEnd) {
        for (; nNew < nEnd; ++nNew) {
            if (items[nNew].m_nLayer != CITYDRAW_CAR && reaches(items[nNew], 0, 0, canvas)) {
                CityDrawItem item = items[nNew];
                item.m_nX -= m_move.m_nDx;
                item.m_nY -= m_move.m_nDy;
                if (reaches(item, 0, 0, keep)) {
                    merged.push_back(item);
                }
            }
        }
    };
    for (const Pair& pair : m_pairs) {
        takeOld(pair.nOld);
        takeNew(pair.nNew);
        if (reaches(oldStill[pair.nOld], 0, 0, keep)) {
            merged.push_back(oldStill[pair.nOld]); // the pair's one draw
        }
        ++nReaching;
        nOld = pair.nOld + std::size_t{1};
        nNew = pair.nNew + std::size_t{1};
    }
    takeOld(oldStill.size());
    takeNew(items.size());
}

void CityLayerScroll::moveLayerPixels(std::uint16_t* pOrigin, std::int32_t nPitch, std::int32_t nFromX,
                                      std::int32_t nFromY) const
{
    const std::ptrdiff_t nStride = nPitch;
    const std::ptrdiff_t nFrom = static_cast<std::ptrdiff_t>(nFromY) * nStride + nFromX;
    const std::size_t nCount = static_cast<std::size_t>(m_kept.nRight - m_kept.nLeft);
    auto moveRow = [&](std::int32_t y) {
        std::uint16_t* pTo = pOrigin + y * nStride + m_kept.nLeft;
        std::memmove(pTo, pTo + nFrom, nCount * sizeof(std::uint16_t));
    };
    // Rows moving down are taken from the bottom so none is overwritten before it moves.
    if (nFromY < 0) {
        for (std::int32_t y = m_kept.nBottom; y-- > m_kept.nTop;) {
            moveRow(y);
        }
    } else {
        for (std::int32_t y = m_kept.nTop; y < m_kept.nBottom; ++y) {
            moveRow(y);
        }
    }
}

void CityLayerScroll::drawPlanned(ICanvas* pLayer, const CityFrameScene& scene, const PictureBase& ground,
                                  std::int32_t nOriginX, std::int32_t nOriginY) const
{
    for (const CityLayerRect& rect : m_redraw) {
        const RECT clip{rect.nLeft + nOriginX, rect.nTop + nOriginY, rect.nRight + nOriginX, rect.nBottom + nOriginY};
        pLayer->SetClipRect(&clip);
        pLayer->Draw(scene.m_nGroundX + nOriginX, scene.m_nGroundY + nOriginY, &ground, nullptr);
        for (const CityDrawItem& item : *scene.m_pItems) {
            if (item.m_nLayer != CITYDRAW_CAR && reaches(item, 0, 0, rect)) {
                drawCityItem(pLayer, item, nOriginX, nOriginY);
            }
        }
    }
    const RECT whole{0, 0, pLayer->GetWidth(), pLayer->GetHeight()};
    pLayer->SetClipRect(&whole);
}
