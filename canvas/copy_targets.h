#pragma once
// Which parts of the canvas changed since each of the last few surface
// memories it was copied into received it, so that the next copy into one of
// them writes only those. A flip chain's buffers take turns as the target of
// the copy, and most frames change only part of the screen.
#include <array>
#include <cstdint>
#include <vector>

class CopyTargets
{
public:
    // Forgets every target: the canvas is nWidth x nHeight anew.
    void reset(std::int32_t nWidth, std::int32_t nHeight);
    // The canvas area [nLeft, nRight) x [nTop, nBottom) is about to change;
    // parts off the canvas are ignored.
    void markChanged(std::int64_t nLeft, std::int64_t nTop, std::int64_t nRight, std::int64_t nBottom);
    void markAllChanged() { markChanged(0, 0, m_nWidth, m_nHeight); }

    // Calls copy(y, nLeft, nRight) for every row part that the memory with
    // content stamp nStamp lacks: every whole row when that memory is not a
    // target (or the stamp is 0, nothing known).
    template <class Copy>
    void forEachMissingPart(std::uint64_t nStamp, Copy copy) const;

    // The canvas was copied whole into the memory that had stamp nBefore and
    // has nAfter now; it becomes a target (the least recently used one
    // makes room). A stamp of 0 is never tracked.
    void copied(std::uint64_t nBefore, std::uint64_t nAfter);

private:
    struct RowPart
    {
        std::int32_t nLeft;
        std::int32_t nRight; // nLeft >= nRight: the row is unchanged
    };
    struct Target
    {
        std::uint64_t nStamp = 0; // 0: a free slot
        std::uint64_t nLastUse = 0;
        bool bAll = false;        // the whole canvas changed
        std::int32_t nTop = 0;    // rows outside nTop..nBottom-1 are unchanged
        std::int32_t nBottom = 0;
        std::vector<RowPart> rows;
    };

    // The index of the target with that stamp; m_targets.size() for none.
    std::size_t indexOf(std::uint64_t nStamp) const;
    void clear(Target& target) const;

    // Two flip buffers and the primary the start-up copies into as well.
    std::array<Target, 3> m_targets;
    std::int32_t m_nWidth = 0;
    std::int32_t m_nHeight = 0;
    std::uint64_t m_nUses = 0;
};

template <class Copy>
void CopyTargets::forEachMissingPart(std::uint64_t nStamp, Copy copy) const
{
    const std::size_t nIndex = indexOf(nStamp);
    const Target* pTarget = nIndex < m_targets.size() ? &m_targets[nIndex] : nullptr;
    if (pTarget == nullptr || pTarget->bAll) {
        for (std::int32_t y = 0; y < m_nHeight; ++y) {
            copy(y, 0, m_nWidth);
        }
        return;
    }
    for (std::int32_t y = pTarget->nTop; y < pTarget->nBottom; ++y) {
        const RowPart& part = pTarget->rows[static_cast<std::size_t>(y)];
        if (part.nLeft < part.nRight) {
            copy(y, part.nLeft, part.nRight);
        }
    }
}
