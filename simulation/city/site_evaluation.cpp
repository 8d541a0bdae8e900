// What can be reached from a site through the streets.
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

// A cell on the walk with the budget left on reaching it.
struct SiteStep
{
    std::int32_t nRemaining;
    std::int32_t x;
    std::int32_t y;
};

// What the walk needs to know of a building kind: its first entry in the
// building table and whether it is a nuisance (an entry past the six chains
// with a negative score). Kinds with a footprint are looked up in a table;
// any other kind a cell may hold is searched for.
class SiteKindTable
{
public:
    explicit SiteKindTable(const CityMap& map)
        : m_map(map), m_buildInfo(map.m_buildInfo), m_entries(map.m_footprints.size())
    {
        for (std::size_t i = 0; i < m_buildInfo.size(); ++i) {
            if (!isListed(m_buildInfo[i].m_nId)) {
                continue;
            }
            Entry& entry = m_entries[static_cast<std::size_t>(m_buildInfo[i].m_nId)];
            if (entry.pInfo == nullptr) {
                entry.pInfo = &m_buildInfo[i];
            }
            entry.bNuisance = entry.bNuisance || isNuisanceEntry(i);
        }
    }
    const BuildInfo* findInfo(std::int32_t nKind) const
    {
        return isListed(nKind) ? m_entries[static_cast<std::size_t>(nKind)].pInfo : m_map.findBuildInfo(nKind);
    }
    bool isNuisance(std::int32_t nKind) const
    {
        if (isListed(nKind)) {
            return m_entries[static_cast<std::size_t>(nKind)].bNuisance;
        }
        for (std::size_t i = 0; i < m_buildInfo.size(); ++i) {
            if (m_buildInfo[i].m_nId == nKind && isNuisanceEntry(i)) {
                return true;
            }
        }
        return false;
    }

private:
    struct Entry
    {
        const BuildInfo* pInfo = nullptr;
        bool bNuisance = false;
    };
    bool isListed(std::int32_t nKind) const
    {
        return nKind >= 0 && static_cast<std::size_t>(nKind) < m_entries.size();
    }
    bool isNuisanceEntry(std::size_t i) const { return i >= 6 && m_buildInfo[i].m_nScore < 0; }

    const CityMap& m_map;
    const std::vector<BuildInfo>& m_buildInfo;
    std::vector<Entry> m_entries;
};

// Counts of kinds in the order first met, found by kind without a search.
class SiteKindCounter
{
public:
    SiteKindCounter(std::vector<SiteCount>& list, std::size_t nKinds) : m_list(list), m_positions(nKinds, -1)
    {
        for (std::size_t i = m_list.size(); i-- > 0;) {
            const std::int32_t nKind = m_list[i].m_nKind;
            if (nKind >= 0 && static_cast<std::size_t>(nKind) < nKinds) {
                m_positions[static_cast<std::size_t>(nKind)] = static_cast<std::int32_t>(i);
            }
        }
    }
    void add(std::int32_t nKind)
    {
        if (nKind < 0 || static_cast<std::size_t>(nKind) >= m_positions.size()) {
            addSiteCount(m_list, nKind);
            return;
        }
        std::int32_t& nPosition = m_positions[static_cast<std::size_t>(nKind)];
        if (nPosition < 0) {
            nPosition = static_cast<std::int32_t>(m_list.size());
            m_list.push_back({nKind, 1});
        } else {
            ++m_list[static_cast<std::size_t>(nPosition)].m_nCount;
        }
    }

private:
    std::vector<SiteCount>& m_list;
    std::vector<std::int32_t> m_positions;
};

} // namespace

// A walk out from the site through the streets: a street costs one of the
// budget, any other cell four, and only cells reached with budget left lead
// on. Every cell reached counts once, in the order reached; the start cell
// adds no score. An off-map start walks from (0, 0), which it leaves open.
void CityMap::evaluateSite(SiteQuery& query) const
{
    if (query.m_nBudget < 0) {
        return;
    }
    if (query.m_nFilterKind != -1) {
        query.m_nFilterCount = 0;
    }
    const SiteKindTable kinds(*this);
    SiteKindCounter allKinds(query.m_allKinds, m_footprints.size());
    std::vector<std::uint8_t> visited(static_cast<std::size_t>(m_nWidth) * static_cast<std::size_t>(m_nHeight), 0);
    std::vector<SiteStep> queue;
    queue.reserve(visited.size() + 1);

    SiteStep start{query.m_nBudget, 0, 0};
    std::int32_t nStartKind = 0;
    if (isInMap(query.m_nX, query.m_nY)) {
        start.x = query.m_nX;
        start.y = query.m_nY;
        nStartKind = m_layers.building(start.x, start.y).m_nKind;
        visited[m_layers.index(start.x, start.y)] = 1;
    }
    allKinds.add(0);
    if (nStartKind == query.m_nFilterKind) {
        ++query.m_nFilterCount;
    }
    if (start.nRemaining > 0) {
        queue.push_back(start);
    }
    for (std::size_t i = 0; i < queue.size(); ++i) {
        const SiteStep from = queue[i];
        const std::int32_t neighbours[4][2] = {
            {from.x, from.y - 1}, {from.x - 1, from.y}, {from.x, from.y + 1}, {from.x + 1, from.y}};
        for (const auto& n : neighbours) {
            if (n[0] < 0 || n[0] >= m_nWidth || n[1] < 0 || n[1] >= m_nHeight) {
                continue;
            }
            const std::size_t nCell = m_layers.index(n[0], n[1]);
            if (visited[nCell]) {
                continue;
            }
            visited[nCell] = 1;
            std::int32_t nRemaining = from.nRemaining - 1;
            std::int32_t nKind = 0;
            if (m_layers.m_terrain[nCell].m_nZone != ZONE_ROAD) {
                nRemaining = from.nRemaining - 4;
                const std::int32_t nCellKind = m_layers.m_buildings[nCell].m_nKind;
                const BuildInfo* pInfo = nCellKind < 0 ? nullptr : kinds.findInfo(nCellKind);
                if (pInfo != nullptr) {
                    if (nCellKind == query.m_nOwnKind) {
                        ++query.m_nOwnCount;
                    } else if (nCellKind < 6) {
                        addSiteCount(query.m_rivalStores, nCellKind);
                    } else if (kinds.isNuisance(nCellKind)) {
                        addSiteCount(query.m_nuisances, nCellKind);
                    }
                    nKind = nCellKind;
                    query.m_nScore += pInfo->m_nScore;
                    query.m_nValue += pInfo->m_nValue;
                }
            }
            allKinds.add(nKind);
            if (nKind == query.m_nFilterKind) {
                ++query.m_nFilterCount;
            }
            if (nRemaining > 0) {
                queue.push_back({nRemaining, n[0], n[1]});
            }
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
