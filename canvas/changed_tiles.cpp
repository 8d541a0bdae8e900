/*
 * Keeps one byte per 32 × 8 tile, set to 1 where the canvas was drawn since the last clear. resize
 * rebuilds the grid with every tile marked, and mark sets the tiles a clipped rectangle touches.
 * forEachRun reads the marks back as rectangles.
 */
#include "changed_tiles.h"

#include <algorithm>
#include <cstring>

void ChangedTiles::resize(std::int32_t nWidth, std::int32_t nHeight)
{
    m_nWidth = std::max(nWidth, 0);
    m_nHeight = std::max(nHeight, 0);
    // Rounded up, so a width of 33 gives 2 columns; forEachRun cuts the last column to the canvas.
    m_nColumns = (m_nWidth + kTileWidth - 1) / kTileWidth;
    m_nRows = (m_nHeight + kTileHeight - 1) / kTileHeight;
    m_marks.assign(static_cast<std::size_t>(m_nColumns) * static_cast<std::size_t>(m_nRows), 1);
}

void ChangedTiles::markAll()
{
    std::fill(m_marks.begin(), m_marks.end(), std::uint8_t{1});
}

void ChangedTiles::mark(std::int64_t nLeft, std::int64_t nTop, std::int64_t nRight, std::int64_t nBottom)
{
    nLeft = std::max<std::int64_t>(nLeft, 0);
    nTop = std::max<std::int64_t>(nTop, 0);
    nRight = std::min<std::int64_t>(nRight, m_nWidth);
    nBottom = std::min<std::int64_t>(nBottom, m_nHeight);
    if (nLeft >= nRight || nTop >= nBottom) {
        return;
    }
    const auto nFirst = static_cast<std::size_t>(nLeft / kTileWidth);
    // Example: columns 40 to 99 give nFirst 40 / 32 = 1 and nCount 99 / 32 + 1 - 1 = 3 tiles.
    const auto nCount = static_cast<std::size_t>((nRight - 1) / kTileWidth) + 1 - nFirst;
    // Most draws mark a few tiles a band, through many bands: plain stores
    // cost less than a call each.
    std::uint8_t* pBand =
        m_marks.data() + static_cast<std::size_t>(nTop / kTileHeight) * static_cast<std::size_t>(m_nColumns) + nFirst;
    // Bands run from the one holding nTop to the one holding nBottom - 1, the last row touched.
    for (std::int64_t nBand = nTop / kTileHeight; nBand <= (nBottom - 1) / kTileHeight; ++nBand) {
        if (nCount <= 8) {
            for (std::size_t i = 0; i < nCount; ++i) {
                pBand[i] = 1;
            }
        } else {
            std::memset(pBand, 1, nCount);
        }
        pBand += m_nColumns;
    }
}

void ChangedTiles::clear()
{
    std::fill(m_marks.begin(), m_marks.end(), std::uint8_t{0});
}
