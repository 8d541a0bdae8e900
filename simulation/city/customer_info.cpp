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
    // A negative sum (nuisances outweigh) brings no one.
    values[0] = query.m_nScore > 0 ? static_cast<std::uint32_t>(query.m_nScore) : 0;
    for (std::size_t i = 0; i < CUSTOMER_GROUP_KINDS.size(); ++i) {
        SiteQuery kindQuery;
        kindQuery.m_nX = x;
        kindQuery.m_nY = y;
        kindQuery.m_nBudget = nRadius;
        kindQuery.m_nOwnKind = query.m_nOwnKind;
        kindQuery.m_nFilterKind = CUSTOMER_GROUP_KINDS[i];
        map.evaluateSite(kindQuery);
        values[i + 1] = static_cast<std::uint32_t>(kindQuery.m_nFilterCount);
    }
    return values;
}
