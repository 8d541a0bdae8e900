#include "simulation/city/customer_info.h"

#include "simulation/city/city_map.h"

std::int32_t chainKindOfCompanyType(std::uint32_t nCompanyType)
{
    // The table is stored in the order 0, 4, 1, 5, 2, 3 and maps each type
    // to itself.
    constexpr std::int32_t TABLE[6][2] = {{0, 0}, {4, 4}, {1, 1}, {5, 5}, {2, 2}, {3, 3}};
    for (const auto& pair : TABLE) {
        if (static_cast<std::uint32_t>(pair[0]) == nCompanyType) {
            return pair[1];
        }
    }
    return -1;
}

std::array<std::uint32_t, 5> computeCustomerInfo(const CityMap& map, std::int32_t x, std::int32_t y,
                                                  std::int32_t nRadius, std::uint32_t nCompanyType)
{
    std::array<std::uint32_t, 5> values{};
    SiteQuery query;
    query.m_nX = x;
    query.m_nY = y;
    query.m_nBudget = nRadius;
    query.m_nOwnKind = chainKindOfCompanyType(nCompanyType);
    map.evaluateSite(query);
    if (nRadius < 0) {
        return values;
    }
    // A negative sum (nuisances outweigh) brings no one.
    values[0] = query.m_nScore > 0 ? static_cast<std::uint32_t>(query.m_nScore) : 0;
    // One walk counts every kind reached: the start cell's kind, which the
    // walk lists as none, is counted as the walk filtered by kind counts it.
    const std::int32_t nStartKind = map.isInMap(x, y) ? map.getBuildingKind(x, y) : 0;
    for (std::size_t i = 0; i < CUSTOMER_GROUP_KINDS.size(); ++i) {
        const std::int32_t nKind = CUSTOMER_GROUP_KINDS[i];
        values[i + 1] = static_cast<std::uint32_t>(findSiteCount(query.m_allKinds, nKind) + (nStartKind == nKind));
    }
    return values;
}
