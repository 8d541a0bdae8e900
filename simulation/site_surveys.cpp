/*
 * Keeps one survey per map cell, made the first time that cell is asked for. Cells off the map,
 * and kept cells asked for with another radius or own kind, are surveyed into a single scratch
 * query. The next such request overwrites that query, while kept surveys last as long as the set.
 */
#include "simulation/site_surveys.h"

#include "simulation/city/city_map.h"

const SiteQuery& SiteSurveys::survey(std::int32_t x, std::int32_t y, std::int32_t nRadius, std::int32_t nOwnKind)
{
    if (!m_map.isInMap(x, y)) {
        runSurvey(m_map, m_unkept, x, y, nRadius, nOwnKind);
        return m_unkept;
    }
    // The cell table is sized on the first in-map request, to width times height, and never
    // resized after that.
    if (m_cells.empty()) {
        m_cells.resize(static_cast<std::size_t>(m_map.m_nWidth) * static_cast<std::size_t>(m_map.m_nHeight));
    }
    std::unique_ptr<SiteQuery>& pKept = m_cells[m_map.m_layers.index(x, y)];
    if (pKept && pKept->m_nBudget == nRadius && pKept->m_nOwnKind == nOwnKind) {
        return *pKept;
    }
    // A cell keeps the survey it was first asked for; others are run anew.
    if (pKept) {
        runSurvey(m_map, m_unkept, x, y, nRadius, nOwnKind);
        return m_unkept;
    }
    pKept = std::make_unique<SiteQuery>();
    runSurvey(m_map, *pKept, x, y, nRadius, nOwnKind);
    return *pKept;
}

void SiteSurveys::runSurvey(const CityMap& map, SiteQuery& query, std::int32_t x, std::int32_t y,
                            std::int32_t nRadius, std::int32_t nOwnKind)
{
    // The query is cleared first, so no field of an earlier survey survives in the scratch query.
    query = SiteQuery{};
    query.m_nX = x;
    query.m_nY = y;
    query.m_nBudget = nRadius;
    query.m_nOwnKind = nOwnKind;
    map.evaluateSite(query);
}
