#pragma once
// Ways found on one store floor, kept for the next walker of the same way.
// In a fixed preference mode the path finder's answer depends only on the
// walk grid, the floor size and the two cells, and customers walk the same
// few ways all day. Every lookup first compares the grid it is given with
// the one the kept ways were found on, so a changed layout empties the memo
// and is never answered from the old floor.
#include <array>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "simulation/person_mover.h"

class PathMemo
{
public:
    // What findGridPath appends and returns, searched only the first time
    // a way is asked on this floor. The recomputing mode draws a random
    // bit, so it always searches.
    bool findPath(MoverQueue<GridCell>& path, const std::uint8_t* pWalkGrid, std::uint32_t nHeight,
                  std::uint32_t nWidth, GridCell start, GridCell target, std::uint8_t nMode);
    // Ways kept now.
    std::size_t countWays() const { return m_ways.size(); }

private:
    struct Way
    {
        std::uint32_t nFirst = 0;
        // 0: no way.
        std::uint32_t nCount = 0;
    };
    // Forgets the ways when the floor is not the one they were found on.
    void matchFloor(const std::uint8_t* pWalkGrid, std::uint32_t nHeight, std::uint32_t nWidth);
    void forget();

    std::array<std::uint8_t, STORE_GRID_SIZE * STORE_GRID_SIZE> m_abGrid{};
    std::uint32_t m_nGridBytes = 0;
    std::uint32_t m_nHeight = 0;
    std::uint32_t m_nWidth = 0;
    std::unordered_map<std::uint32_t, Way> m_ways;
    std::vector<GridCell> m_cells;
};
