/*
 * Answers whether a span picture's pixels cover a rectangle, row by row. build turns the picture's
 * spans into sorted, merged runs per row, stored flat in m_runs, with m_rowStart marking where
 * each row's runs begin. covers then binary-searches each row of the rectangle. build must run
 * before covers: until then m_rowStart is empty, and covers returns false for every rectangle.
 */
#include "views/city/city_ground_cover.h"

#include <algorithm>
#include <utility>

#include "CanvasPicture.h"
#include "pictures/picsource.h"

void CityGroundCover::build(const Picture* pGround, std::uint32_t nGeneration)
{
    // m_rowStart is empty only before the first build, so a first call whose picture, data and
    // generation match the defaults still builds.
    if (pGround == m_pGround && pGround->m_pData == m_pGroundData && nGeneration == m_nGeneration &&
        !m_rowStart.empty()) {
        return;
    }
    m_pGround = pGround;
    m_pGroundData = pGround->m_pData;
    m_nGeneration = nGeneration;
    // A negative height counts as no rows.
    const std::size_t nRows = static_cast<std::size_t>(std::max(0, pGround->m_nHeight));
    std::vector<std::vector<std::int64_t>> rows(nRows);
    // Only span pictures give runs; any other type leaves every row empty, so covers fails on any
    // rectangle with at least one row.
    if (pGround->m_nType == PICTYPE_SPAN) {
        pGround->forEachSpan([&](std::uint16_t x, std::uint16_t y, std::uint32_t n, const std::uint8_t*) {
            // Empty spans and spans on rows past the picture's height are dropped; each kept span
            // becomes a half-open pair [x, x + n).
            if (y < nRows && n > 0) {
                rows[y].push_back(x);
                rows[y].push_back(std::int64_t{x} + n);
            }
        });
    }
    m_rowStart.assign(1, 0);
    m_runs.clear();
    std::vector<std::pair<std::int64_t, std::int64_t>> spans;
    for (const std::vector<std::int64_t>& row : rows) {
        spans.clear();
        for (std::size_t i = 0; i < row.size(); i += 2) {
            spans.emplace_back(row[i], row[i + 1]);
        }
        // Sorting by left edge lets one pass merge the spans. For example, [0,10) and [10,20)
        // become one run [0,20), because 10 is not past the last run's right edge.
        std::sort(spans.begin(), spans.end());
        const std::size_t nFirst = m_runs.size();
        for (const auto& [nLeft, nRight] : spans) {
            if (m_runs.size() > nFirst && nLeft <= m_runs.back()) {
                m_runs.back() = std::max(m_runs.back(), nRight); // touching or overlapping: one run
            } else {
                m_runs.push_back(nLeft);
                m_runs.push_back(nRight);
            }
        }
        m_rowStart.push_back(static_cast<std::uint32_t>(m_runs.size()));
    }
}

bool CityGroundCover::covers(std::int64_t nLeft, std::int64_t nTop, std::int64_t nRight, std::int64_t nBottom) const
{
    // Rows run from nTop up to, but not including, nBottom. m_rowStart has one entry more than
    // there are rows, so nBottom may equal the height.
    if (nTop < 0 || nBottom >= static_cast<std::int64_t>(m_rowStart.size())) {
        return false;
    }
    for (std::int64_t y = nTop; y < nBottom; ++y) {
        const auto first = m_runs.begin() + m_rowStart[static_cast<std::size_t>(y)];
        const auto last = m_runs.begin() + m_rowStart[static_cast<std::size_t>(y) + 1];
        // The run holding nLeft is the last one starting at or before it.
        auto it = std::upper_bound(first, last, nLeft);
        const std::ptrdiff_t nAt = it - first;
        // An odd index means nLeft lies inside a run [left, right). An even one means it falls
        // before the first run, between runs or past the last, and the short-circuit then keeps
        // the end iterator from being read. With runs {0,20}, nLeft 5 gives index 1 and passes
        // when nRight is at most 20; nLeft 20 gives index 2 and fails.
        if (nAt % 2 == 0 || *it < nRight) {
            return false; // nLeft in a gap, or the run ends before nRight
        }
    }
    return true;
}
