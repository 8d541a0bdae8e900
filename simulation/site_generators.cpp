/*
 * Picks a cell for a rival's new store by chaining generators. RandomSiteGenerator draws any map
 * cell, and ValidSiteGenerator keeps only buildable cells the company can pay for.
 * ListedSiteGenerator adds a check on which chains have stores nearby and loosens that check pass
 * by pass. BestSiteGenerator and CheapestSiteGenerator each draw several cells from an inner
 * generator and keep the highest-scored or the cheapest one. Every generator in a chain reads the
 * surveys of the innermost one.
 */
#include "simulation/site_generators.h"

#include <algorithm>
#include <climits>

#include "simulation/city/city_map.h"
#include "simulation/city/site_rules.h"
#include "simulation/company.h"
#include "simulation/game_random.h"
#include "simulation/store_sites.h"

namespace {

// The reference points into the shared surveys, so it holds only until the next survey is asked
// for.
const SiteQuery& surveyFor(const SiteGenerator& generator, SiteCell cell, std::int32_t nRadius,
                           const Company& company)
{
    return generator.getSurveys().survey(cell.x, cell.y, nRadius, mapCompanyType(company.m_nCompanyType));
}

// The price comes from the site score at SITE_VALUE_RADIUS, so a cell already kept at another
// radius is surveyed again into the unkept slot.
std::int32_t priceSite(const SiteGenerator& generator, SiteCell cell, float fLandPrice, std::uint32_t nCompanyType)
{
    const std::int32_t nScore =
        generator.getSurveys().survey(cell.x, cell.y, SITE_VALUE_RADIUS, mapCompanyType(nCompanyType)).m_nScore;
    return getSitePriceForScore(generator.getCityMap(), cell.x, cell.y, fLandPrice, nScore);
}

// Any rival-store entry of the company's mapped kind counts; the entry's count is not looked at.
bool hasChainAround(const SiteQuery& query, const Company& company)
{
    const std::int32_t nKind = mapCompanyType(company.m_nCompanyType);
    return std::any_of(query.m_rivalStores.begin(), query.m_rivalStores.end(),
                       [nKind](const SiteCount& entry) { return entry.m_nKind == nKind; });
}

} // namespace

bool RandomSiteGenerator::getSite(SiteCell& out)
{
    const CityMap& map = getCityMap();
    // An empty map has no cell to give; never divide by its zero size.
    if (map.m_nWidth <= 0 || map.m_nHeight <= 0) {
        return false;
    }
    out.x = static_cast<std::int16_t>(gameRandom() % map.m_nWidth);
    out.y = static_cast<std::int16_t>(gameRandom() % map.m_nHeight);
    return true;
}

// The random cell is taken through the qualified base call, so a derived override is never reached
// and cannot recurse. The generator gives up after m_nTries cells, at once when m_nTries is 0 or
// less, or when the map is empty.
bool ValidSiteGenerator::getSite(SiteCell& out)
{
    const CityMap& map = getCityMap();
    for (std::int32_t i = 0; i < m_nTries; ++i) {
        SiteCell cell;
        if (!RandomSiteGenerator::getSite(cell)) {
            return false;
        }
        if (!isSiteBuildable(map, cell.x, cell.y)) {
            continue;
        }
        const std::int64_t nPrice = priceSite(*this, cell, m_fLandPrice, m_company.m_nCompanyType);
        if (nPrice <= static_cast<std::int64_t>(m_company.m_qwCash)) {
            out = cell;
            return true;
        }
    }
    return false;
}

bool ListedSiteGenerator::passesCheck(SiteCell cell, const std::vector<const Company*>& include,
                                      const std::vector<const Company*>& exclude, std::int32_t nTolerance) const
{
    const SiteQuery& query = surveyFor(*this, cell, m_nRadius, m_company);
    if (query.m_nOwnCount > nTolerance) {
        return false;
    }
    for (const Company* pCompany : include) {
        if (!hasChainAround(query, *pCompany)) {
            return false;
        }
    }
    for (const Company* pCompany : exclude) {
        if (hasChainAround(query, *pCompany)) {
            return false;
        }
    }
    return true;
}

// The lists are copied so the next call starts again from the full conditions. After each failed
// pass, the last include is dropped first, then the last exclude, then the tolerance rises by one.
// With tolerance 1 and empty lists, passes run at 1, 2, 3 and 4, and then the call fails. This
// loop also ends when m_nTriesPerPass is 0.
bool ListedSiteGenerator::getSite(SiteCell& out)
{
    std::vector<const Company*> include = m_include;
    std::vector<const Company*> exclude = m_exclude;
    std::int32_t nTolerance = m_nTolerance;
    for (;;) {
        for (std::int32_t i = 0; i < m_nTriesPerPass; ++i) {
            SiteCell cell;
            if (getValidSite(cell) && passesCheck(cell, include, exclude, nTolerance)) {
                out = cell;
                return true;
            }
        }
        if (!include.empty()) {
            include.pop_back();
        } else if (!exclude.empty()) {
            exclude.pop_back();
        } else if (nTolerance > m_nTolerance + 2) {
            return false;
        } else {
            ++nTolerance;
        }
    }
}

// A try the inner generator fails still uses up one of the m_nTries. The test is strictly greater,
// so the first of equal scores wins, and a cell scoring -1 or less is never taken.
bool BestSiteGenerator::getSite(SiteCell& out)
{
    std::int32_t nBest = -1;
    bool bFound = false;
    for (std::int32_t i = 0; i < m_nTries; ++i) {
        SiteCell cell;
        if (!m_inner.getSite(cell)) {
            continue;
        }
        const std::int32_t nScore = surveyFor(*this, cell, m_nRadius, m_company).m_nScore;
        if (nScore > nBest) {
            nBest = nScore;
            out = cell;
            bFound = true;
        }
    }
    return bFound;
}

// The test is strictly less, so the first of equal prices wins, and a price of INT_MAX is never
// taken.
bool CheapestSiteGenerator::getSite(SiteCell& out)
{
    std::int32_t nBest = INT_MAX;
    bool bFound = false;
    for (std::int32_t i = 0; i < m_nTries; ++i) {
        SiteCell cell;
        if (!m_inner.getSite(cell)) {
            continue;
        }
        const std::int32_t nPrice = priceSite(*this, cell, m_fLandPrice, m_nCompanyType);
        if (nPrice < nBest) {
            nBest = nPrice;
            out = cell;
            bFound = true;
        }
    }
    return bFound;
}
