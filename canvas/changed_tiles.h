#pragma once
// Where a canvas was drawn on since a point, in tiles of 32 x 8 pixels: a
// backdrop put back each frame is copied over those tiles only.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "win32/types.h"

class ChangedTiles
{
public:
    static constexpr std::int32_t kTileWidth = 32;
    static constexpr std::int32_t kTileHeight = 8;

    // Every tile of a canvas of this size, marked.
    void resize(std::int32_t nWidth, std::int32_t nHeight);
    void markAll();
    // Marks the tiles a rectangle touches; the part off the canvas is cut.
    void mark(std::int64_t nLeft, std::int64_t nTop, std::int64_t nRight, std::int64_t nBottom);
    void clear();
    // Calls fn(RECT) for each run of marked tiles along a band of tile rows,
    // cut to the canvas.
    template <class Fn>
    void forEachRun(Fn fn) const
    {
        for (std::int32_t nBand = 0; nBand < m_nRows; ++nBand) {
            const std::uint8_t* pRow = m_marks.data() + static_cast<std::size_t>(nBand) * m_nColumns;
            for (std::int32_t i = 0; i < m_nColumns;) {
                if (pRow[i] == 0) {
                    ++i;
                    continue;
                }
                const std::int32_t nFirst = i;
                while (i < m_nColumns && pRow[i] != 0) {
                    ++i;
                }
                fn(RECT{nFirst * kTileWidth, nBand * kTileHeight, std::min(i * kTileWidth, m_nWidth),
                        std::min((nBand + 1) * kTileHeight, m_nHeight)});
            }
        }
    }

private:
    std::vector<std::uint8_t> m_marks;
    std::int32_t m_nWidth = 0;
    std::int32_t m_nHeight = 0;
    std::int32_t m_nColumns = 0;
    std::int32_t m_nRows = 0;
};
