// What can be reached from a site through the streets.
#include <set>

#include "simulation/city/city_map.h"

void addSiteCount(std::vector<SiteCount>& list, std::int32_t nKind, std::int32_t nAdd)
{
    for (SiteCount& entry : list) {
        if (entry.m_nKind == nKind) {
            entry.m_nCount += nAdd;
            return;
        }
    }
    list.push_back({nKind, nAdd});
}

std::int32_t findSiteCount(const std::vector<SiteCount>& list, std::int32_t nKind)
{
    for (const SiteCount& entry : list) {
        if (entry.m_nKind == nKind) {
            return entry.m_nCount;
        }
    }
    return 0;
}

namespace {

struct SiteNode
{
    std::int32_t nRemaining;
    std::int32_t x;
    std::int32_t y;
    std::int32_t nKind;
    std::int32_t nScore;
    std::int32_t nValue;
    std::int32_t nListKind;
};

} // namespace

void CityMap::evaluateSite(SiteQuery& query) const
{
    if (query.m_nBudget < 0) {
        return;
    }
    if (query.m_nFilterKind != -1) {
        query.m_nFilterCount = 0;
    }
    std::vector<std::uint8_t> visited(static_cast<std::size_t>(m_nWidth) * static_cast<std::size_t>(m_nHeight), 0);
    std::set<std::int32_t> nuisanceKinds;
    for (std::size_t i = 6; i < m_buildInfo.size(); ++i) {
        if (m_buildInfo[i].m_nScore < 0) {
            nuisanceKinds.insert(m_buildInfo[i].m_nId);
        }
    }
    std::vector<SiteNode> queue;
    const bool bStartInMap = isInMap(query.m_nX, query.m_nY);
    SiteNode start{query.m_nBudget, 0, 0, 0, 0, 0, 0};
    if (bStartInMap) {
        start.x = query.m_nX;
        start.y = query.m_nY;
        start.nKind = getBuildingKind(query.m_nX, query.m_nY);
        visited[m_layers.index(start.x, start.y)] = 1;
    }
    queue.push_back(start);
    for (std::size_t i = 0; i < queue.size(); ++i) {
        if (queue[i].nRemaining <= 0) {
            continue;
        }
        const std::int32_t x = queue[i].x;
        const std::int32_t y = queue[i].y;
        const std::int32_t neighbours[4][2] = {{x, y - 1}, {x - 1, y}, {x, y + 1}, {x + 1, y}};
        for (const auto& n : neighbours) {
            if (!isInMap(n[0], n[1]) || visited[m_layers.index(n[0], n[1])]) {
                continue;
            }
            visited[m_layers.index(n[0], n[1])] = 1;
            SiteNode node{0, n[0], n[1], 0, 0, 0, 0};
            if (getZoneType(n[0], n[1]) == ZONE_ROAD) {
                node.nRemaining = queue[i].nRemaining - 1;
            } else {
                node.nRemaining = queue[i].nRemaining - 4;
                const std::int32_t nKind = getBuildingKind(n[0], n[1]);
                if (const BuildInfo* pInfo = nKind < 0 ? nullptr : findBuildInfo(nKind)) {
                    if (nKind == query.m_nOwnKind) {
                        ++query.m_nOwnCount;
                    } else if (nKind < 6) {
                        addSiteCount(query.m_rivalStores, nKind);
                    } else if (nuisanceKinds.count(nKind)) {
                        addSiteCount(query.m_nuisances, nKind);
                    }
                    node.nKind = nKind;
                    node.nListKind = nKind;
                    node.nScore = pInfo->m_nScore;
                    node.nValue = pInfo->m_nValue;
                }
            }
            queue.push_back(node);
        }
    }
    for (const SiteNode& node : queue) {
        query.m_nScore += node.nScore;
        query.m_nValue += node.nValue;
        addSiteCount(query.m_allKinds, node.nListKind);
        if (node.nKind == query.m_nFilterKind) {
            ++query.m_nFilterCount;
        }
    }
    for (SiteCount& entry : query.m_nuisances) {
        const BuildingFootprint* pFootprint = getFootprint(entry.m_nKind);
        const std::int32_t nArea = pFootprint ? pFootprint->m_nWidth * pFootprint->m_nDepth : 1;
        if (nArea > 1) {
            entry.m_nCount = (entry.m_nCount + nArea - 1) / nArea;
        }
    }
}
