// The memo of ways on a store floor.
#include "simulation/path_memo.h"

#include <algorithm>
#include <cstring>

namespace {
// Beyond these the memo starts again: a floor walked from many odd cells
// must not grow it for good.
constexpr std::size_t MOST_WAYS = 4096;
constexpr std::size_t MOST_CELLS = 32768;
} // namespace

void PathMemo::forget()
{
    m_ways.clear();
    m_cells.clear();
}

void PathMemo::matchFloor(const std::uint8_t* pWalkGrid, std::uint32_t nHeight, std::uint32_t nWidth)
{
    // The finder reads the cells x + 20 y of the floor only: this run of
    // bytes holds them all.
    const std::uint32_t nBytes = (nHeight - 1) * STORE_GRID_SIZE + nWidth;
    if (nHeight == m_nHeight && nWidth == m_nWidth && nBytes == m_nGridBytes &&
        std::memcmp(m_abGrid.data(), pWalkGrid, nBytes) == 0)
        return;
    forget();
    std::memcpy(m_abGrid.data(), pWalkGrid, nBytes);
    m_nGridBytes = nBytes;
    m_nHeight = nHeight;
    m_nWidth = nWidth;
}

bool PathMemo::findPath(MoverQueue<GridCell>& path, const std::uint8_t* pWalkGrid, std::uint32_t nHeight,
                        std::uint32_t nWidth, GridCell start, GridCell target, std::uint8_t nMode)
{
    const bool bOnFloor = pWalkGrid && nHeight > 0 && nWidth > 0 && nHeight <= STORE_GRID_SIZE &&
                          nWidth <= STORE_GRID_SIZE && start.x < nWidth && start.y < nHeight &&
                          target.x < nWidth && target.y < nHeight;
    if (!bOnFloor || nMode >= PATH_MODE_RECOMPUTING)
        return findGridPath(path, pWalkGrid, nHeight, nWidth, start, target, nMode);
    matchFloor(pWalkGrid, nHeight, nWidth);
    const std::uint32_t nKey =
        ((((std::uint32_t{start.x} * STORE_GRID_SIZE + start.y) * STORE_GRID_SIZE + target.x) * STORE_GRID_SIZE +
          target.y)
         << 3) |
        nMode;
    if (const auto it = m_ways.find(nKey); it != m_ways.end()) {
        const Way& way = it->second;
        path.append(m_cells.begin() + way.nFirst, m_cells.begin() + way.nFirst + way.nCount);
        return way.nCount != 0;
    }
    MoverQueue<GridCell> found;
    const bool bFound = findGridPath(found, pWalkGrid, nHeight, nWidth, start, target, nMode);
    if (m_ways.size() >= MOST_WAYS || m_cells.size() + found.size() > MOST_CELLS)
        forget();
    Way way;
    way.nFirst = static_cast<std::uint32_t>(m_cells.size());
    way.nCount = static_cast<std::uint32_t>(found.size());
    m_cells.insert(m_cells.end(), found.begin(), found.end());
    m_ways.emplace(nKey, way);
    if (bFound)
        path.append(found.begin(), found.end());
    return bFound;
}
