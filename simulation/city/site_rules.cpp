/*
 * Prices and places store sites. Each price starts from a street walk (CityMap::evaluateSite)
 * whose score gives a land factor; that factor scales the building's value times its footprint and
 * the land price, and the price is 144 times the result. placeStoreBuilding prices the cell while
 * its old building still stands, then puts the chain's building there. sellStoreSite removes the
 * building first, so the proceeds come from the empty cell.
 */
#include "simulation/city/site_rules.h"

#include <algorithm>

#include "simulation/city/city_map.h"

bool isSiteBuildable(const CityMap& map, std::int32_t x, std::int32_t y)
{
    const std::int32_t nZone = map.getZoneType(x, y);
    // Covers roads and any negative zone value.
    if (nZone <= ZONE_ROAD) {
        return false;
    }
    // A kind below zero means no building stands on the cell.
    if (map.getBuildingKind(x, y) < 0) {
        return true;
    }
    const BuildInfo* pInfo = map.getBuildInfoAt(x, y);
    return pInfo && pInfo->m_nBuildable != 0;
}

float getLandValueFactor(std::int32_t nScore)
{
    if (nScore <= 7000) {
        return 1.0f;
    }
    const float fPerPoint = 4.347826e-5f;
    // 4.347826e-5 is close to 1/23000, so the factor reaches 1.5 at the 30000 cap. Example: a
    // score of 20000 gives 1 + 13000 * 4.347826e-5 * 0.5, about 1.2826.
    return 1.0f + static_cast<float>(std::min(nScore, 30000) - 7000) * fPerPoint * 0.5f;
}

float getSurroundingsFactor(const CityMap& map, std::int32_t x, std::int32_t y, std::int32_t nRadius,
                            std::int32_t nChainKind)
{
    SiteQuery query;
    query.m_nX = x;
    query.m_nY = y;
    query.m_nBudget = nRadius;
    query.m_nOwnKind = nChainKind;
    map.evaluateSite(query);
    return getLandValueFactor(query.m_nScore);
}

std::int64_t getSiteValueForScore(const CityMap& map, std::int32_t x, std::int32_t y, float fLandPrice,
                                  std::int32_t nScore)
{
    // Without building info, the base is 500 on a road and 299 elsewhere, on a 1 by 1 footprint.
    std::int32_t nBase = map.getZoneType(x, y) == ZONE_ROAD ? 500 : 299;
    std::int32_t w = 1;
    std::int32_t d = 1;
    if (const BuildInfo* pInfo = map.getBuildInfoAt(x, y)) {
        nBase = pInfo->m_nValue;
        w = pInfo->m_nWidth;
        d = pInfo->m_nDepth;
    }
    const float s = getLandValueFactor(nScore);
    // The value is truncated to int32 before the land factor. Example: a 2 by 2 building of value
    // 1000 at land price 1.5 gives 6000, and a score of 20000 then gives 7695.
    const auto v = static_cast<std::int32_t>(static_cast<float>(w * d * nBase) * fLandPrice);
    return static_cast<std::int64_t>(s * static_cast<float>(v));
}

std::int64_t getSiteValue(const CityMap& map, std::int32_t x, std::int32_t y, float fLandPrice,
                          std::int32_t nChainKind)
{
    SiteQuery query;
    query.m_nX = x;
    query.m_nY = y;
    query.m_nBudget = SITE_VALUE_RADIUS;
    query.m_nOwnKind = nChainKind;
    map.evaluateSite(query);
    return getSiteValueForScore(map, x, y, fLandPrice, query.m_nScore);
}

std::int32_t getSitePriceOfValue(std::int64_t nValue)
{
    // The product wraps modulo 2^32 and is read as signed, so values above about 29.8 million do
    // not keep growing.
    return static_cast<std::int32_t>(144u * static_cast<std::uint32_t>(nValue));
}

std::int32_t getSitePriceForScore(const CityMap& map, std::int32_t x, std::int32_t y, float fLandPrice,
                                  std::int32_t nScore)
{
    return getSitePriceOfValue(getSiteValueForScore(map, x, y, fLandPrice, nScore));
}

std::int32_t getSitePrice(const CityMap& map, std::int32_t x, std::int32_t y, float fLandPrice,
                          std::int32_t nChainKind)
{
    return getSitePriceOfValue(getSiteValue(map, x, y, fLandPrice, nChainKind));
}

std::int64_t placeStoreBuilding(CityMap& map, std::int32_t x, std::int32_t y, float fLandPrice,
                                std::int32_t nChainKind, std::int64_t& nValue)
{
    if (!map.isInMap(x, y)) {
        return -1;
    }
    // Value and price each run their own survey, both with the old building still on the cell.
    nValue = getSiteValue(map, x, y, fLandPrice, nChainKind);
    const std::int32_t nPrice = getSitePrice(map, x, y, fLandPrice, nChainKind);
    if (map.getBuildingKind(x, y) >= 0) {
        map.setBuilding(x, y, -1);
    }
    map.setBuilding(x, y, nChainKind);
    return nPrice;
}

std::int64_t sellStoreSite(CityMap& map, std::int32_t x, std::int32_t y, float fLandPrice, std::int32_t nChainKind,
                           float fResale)
{
    map.setBuilding(x, y, -1);
    // Priced after removal, so the survey and the value use the empty cell.
    const std::int32_t nPrice = getSitePrice(map, x, y, fLandPrice, nChainKind);
    return static_cast<std::int64_t>(static_cast<float>(nPrice) * fResale);
}
