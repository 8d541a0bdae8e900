#pragma once
// Which parts of each row a span picture covers: a frame drawn over a ground
// that leaves a gap would keep stale pixels there.
#include <cstdint>
#include <vector>

class Picture;

// Found once per picture, so that asking about a rectangle costs a look at each of its rows.
class CityGroundCover
{
public:
    // Learns the picture's rows unless it knows them already: the same
    // picture, pixel data and generation of the picture set.
    void build(const Picture* pGround, std::uint32_t nGeneration);
    // True when every pixel of the rectangle (in the picture's coordinates) is covered.
    bool covers(std::int64_t nLeft, std::int64_t nTop, std::int64_t nRight, std::int64_t nBottom) const;

private:
    const Picture* m_pGround = nullptr;
    const std::uint8_t* m_pGroundData = nullptr;
    std::uint32_t m_nGeneration = 0;
    std::vector<std::uint32_t> m_rowStart; // m_runs of each row, and the end
    std::vector<std::int64_t> m_runs;      // covered runs as left, right pairs, in order
};
