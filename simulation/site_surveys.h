#pragma once
// Surveys of a map's cells kept by cell. A rival's search for a site asks
// for the same few cells again and again while the map stands still, so a
// set lives only as long as one search.
#include <cstdint>
#include <memory>
#include <vector>

#include "simulation/city/city_types.h"

class CityMap;

class SiteSurveys
{
public:
    explicit SiteSurveys(const CityMap& map) : m_map(map) {}
    SiteSurveys(const SiteSurveys&) = delete;
    SiteSurveys& operator=(const SiteSurveys&) = delete;

    // The survey of the cell with the radius and the own chain's kind; valid
    // until the next call.
    const SiteQuery& survey(std::int32_t x, std::int32_t y, std::int32_t nRadius, std::int32_t nOwnKind);

private:
    static void runSurvey(const CityMap& map, SiteQuery& query, std::int32_t x, std::int32_t y, std::int32_t nRadius,
                          std::int32_t nOwnKind);

    const CityMap& m_map;
    std::vector<std::unique_ptr<SiteQuery>> m_cells;
    SiteQuery m_unkept;
};
