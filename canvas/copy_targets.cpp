/*
 * Tracks which rows and column spans of the canvas changed for each of up to three memories, each
 * named by a content stamp, since it last received a whole copy. markChanged widens each tracked
 * target's per-row spans and its row band, or flags the target as wholly changed. copied makes a
 * memory a fresh target with nothing changed, and forEachMissingPart replays the spans. Every
 * target with a nonzero stamp has had clear size its rows to the canvas height, which markChanged
 * relies on when indexing them.
 */
#include "copy_targets.h"

#include <algorithm>

void CopyTargets::reset(std::int32_t nWidth, std::int32_t nHeight)
{
    m_nWidth = std::max(nWidth, 0);
    m_nHeight = std::max(nHeight, 0);
    for (Target& target : m_targets) {
        target = Target{};
    }
}

void CopyTargets::markChanged(std::int64_t nLeft, std::int64_t nTop, std::int64_t nRight, std::int64_t nBottom)
{
    const auto nFromX = static_cast<std::int32_t>(std::max<std::int64_t>(nLeft, 0));
    const auto nFromY = static_cast<std::int32_t>(std::max<std::int64_t>(nTop, 0));
    const auto nToX = static_cast<std::int32_t>(std::min<std::int64_t>(nRight, m_nWidth));
    const auto nToY = static_cast<std::int32_t>(std::min<std::int64_t>(nBottom, m_nHeight));
    // A rectangle wholly off the canvas changes no target.
    if (nFromX >= nToX || nFromY >= nToY) {
        return;
    }
    // A change covering the whole canvas just sets bAll, skipping the per-row work.
    const bool bWhole = nFromX == 0 && nFromY == 0 && nToX == m_nWidth && nToY == m_nHeight;
    for (Target& target : m_targets) {
        // Free slots track nothing, and a target already wholly changed has nothing to widen.
        if (target.nStamp == 0 || target.bAll) {
            continue;
        }
        if (bWhole) {
            target.bAll = true;
            continue;
        }
        for (std::int32_t y = nFromY; y < nToY; ++y) {
            RowPart& part = target.rows[static_cast<std::size_t>(y)];
            if (part.nLeft >= part.nRight) {
                // An unchanged row takes the new span as it is; a changed one grows to cover both,
                // so 10..20 and 30..40 become 10..40.
                part = RowPart{nFromX, nToX};
            } else {
                part.nLeft = std::min(part.nLeft, nFromX);
                part.nRight = std::max(part.nRight, nToX);
            }
        }
        if (target.nTop >= target.nBottom) {
            target.nTop = nFromY;
            target.nBottom = nToY;
        } else {
            target.nTop = std::min(target.nTop, nFromY);
            target.nBottom = std::max(target.nBottom, nToY);
        }
    }
}

std::size_t CopyTargets::indexOf(std::uint64_t nStamp) const
{
    // Stamp 0 is never searched, so a free slot is never returned as a match.
    for (std::size_t i = 0; i < m_targets.size() && nStamp != 0; ++i) {
        if (m_targets[i].nStamp == nStamp) {
            return i;
        }
    }
    return m_targets.size();
}

void CopyTargets::clear(Target& target) const
{
    // A new canvas height resizes rows. Otherwise only the band from nTop to nBottom can hold
    // spans, so only that band is zeroed.
    if (target.rows.size() != static_cast<std::size_t>(m_nHeight)) {
        target.rows.assign(static_cast<std::size_t>(m_nHeight), RowPart{0, 0});
    } else {
        for (std::int32_t y = target.nTop; y < target.nBottom; ++y) {
            target.rows[static_cast<std::size_t>(y)] = RowPart{0, 0};
        }
    }
    target.bAll = false;
    target.nTop = 0;
    target.nBottom = 0;
}

void CopyTargets::copied(std::uint64_t nBefore, std::uint64_t nAfter)
{
    if (nAfter == 0) {
        return;
    }
    // A memory already tracked under nBefore keeps its slot; otherwise the least recently used
    // slot is taken.
    std::size_t nIndex = indexOf(nBefore);
    if (nIndex == m_targets.size()) {
        // A free slot has nLastUse 0, so it goes before any used one.
        const auto it = std::min_element(m_targets.begin(), m_targets.end(),
                                         [](const Target& a, const Target& b) { return a.nLastUse < b.nLastUse; });
        nIndex = static_cast<std::size_t>(it - m_targets.begin());
    }
    Target& target = m_targets[nIndex];
    // The copy was whole, so the target starts with nothing changed.
    clear(target);
    target.nStamp = nAfter;
    target.nLastUse = ++m_nUses;
}
