#include "simulation/store_sites.h"

#include "simulation/city/site_rules.h"
#include "simulation/company.h"
#include "simulation/game_date.h"
#include "simulation/rival_manager.h"
#include "simulation/store.h"
#include "simulation/store_fixtures.h"

namespace {
constexpr std::uint8_t DEFAULT_FLOOR_BY_TYPE[6] = {1, 3, 5, 0, 2, 4};
constexpr std::uint8_t OUTSIDE_FLOOR = 12;
constexpr std::uint32_t NEW_STORE_SIDE = 16;
constexpr std::uint32_t WALL_LINE = 3;
constexpr std::uint8_t COLUMN_WALL_PIECE = 4;
constexpr std::uint8_t ROW_WALL_PIECE = 5;

void refreshSurroundings(RivalManager* pRivals, CityMap& map)
{
    if (pRivals != nullptr) {
        pRivals->updateStoreSurroundings();
    }
    if (map.m_pPictures != nullptr) {
        map.m_pPictures->buildMinimap(map);
    }
}
} // namespace

std::int32_t mapCompanyType(std::uint32_t nCompanyType)
{
    return nCompanyType <= 5 ? static_cast<std::int32_t>(nCompanyType) : -1;
}

std::uint8_t getDefaultFloorType(std::uint32_t nCompanyType)
{
    return nCompanyType <= 5 ? DEFAULT_FLOOR_BY_TYPE[nCompanyType] : 0;
}

void createDefaultFloorPlan(Store& store)
{
    if (store.m_pFloorPlan != nullptr) {
        return;
    }
    auto* pPlan = new FloorPlan;
    pPlan->m_nWidth = NEW_STORE_SIDE;
    pPlan->m_nHeight = NEW_STORE_SIDE;
    pPlan->m_pFloorGrid.fill(getDefaultFloorType(store.getCompanyType()));
    pPlan->m_pWalkGrid.fill(WALK_FREE);
    for (std::uint32_t y = 0; y < FLOOR_GRID_SIDE; ++y) {
        for (std::uint32_t x = 0; x < FLOOR_GRID_SIDE; ++x) {
            if (x <= WALL_LINE || y <= WALL_LINE) {
                pPlan->m_pFloorGrid[FloorPlan::cellOffset(x, y)] = OUTSIDE_FLOOR;
            }
        }
    }
    for (std::uint32_t i = WALL_LINE; i < NEW_STORE_SIDE; ++i) {
        pPlan->m_pWalkGrid[FloorPlan::cellOffset(i, WALL_LINE)] = WALK_WALL;
        pPlan->m_pWalkGrid[FloorPlan::cellOffset(WALL_LINE, i)] = WALK_WALL;
    }
    pPlan->m_abKept[0] = 1;
    pPlan->m_abKept[1] = 2;
    std::fill(std::begin(pPlan->m_abWallTables[0]), std::end(pPlan->m_abWallTables[0]), COLUMN_WALL_PIECE);
    std::fill(std::begin(pPlan->m_abWallTables[1]), std::end(pPlan->m_abWallTables[1]), ROW_WALL_PIECE);
    pPlan->m_door = CellWord{0, 0};
    store.m_pFloorPlan = pPlan;
}

Store* openStoreAtSite(RivalManager* pRivals, CityMap& map, CityPoint cell, Company& company, float fLandPrice,
                       const GameDate& date)
{
    if (!map.isInMap(cell.x, cell.y)) {
        return nullptr;
    }
    const std::int32_t nKind = mapCompanyType(company.m_nCompanyType);
    std::int64_t nValue = 0;
    const std::int64_t nPrice = placeStoreBuilding(map, cell.x, cell.y, fLandPrice, nKind, nValue);
    company.m_qwCash = static_cast<std::uint64_t>(static_cast<std::int64_t>(company.m_qwCash) - nPrice);
    auto* pStore = new Store(&company);
    createDefaultFloorPlan(*pStore);
    pStore->m_wMapX = static_cast<std::uint16_t>(cell.x);
    pStore->m_wMapY = static_cast<std::uint16_t>(cell.y);
    pStore->m_nCellPrice = static_cast<std::uint32_t>(nValue);
    company.m_pStores.append(pStore);
    company.refreshGoodsLedger();
    pStore->setCurrentShift(date.getShift());
    map.findCarSources();
    refreshSurroundings(pRivals, map);
    return pStore;
}

bool closeStoreAndSellSite(RivalManager* pRivals, CityMap& map, Company& company, std::int32_t nIndex,
                           float fLandPrice, float fResale)
{
    const std::uint32_t nCount = company.getStoreCount();
    if (nCount == 0 || nIndex < -1 || (nIndex >= 0 && static_cast<std::uint32_t>(nIndex) >= nCount)) {
        return false;
    }
    Store* pStore = company.getStore(nIndex < 0 ? nCount - 1 : static_cast<std::uint32_t>(nIndex));
    company.m_pStores.remove(pStore);
    const std::int64_t nProceeds = sellStoreSite(map, pStore->m_wMapX, pStore->m_wMapY, fLandPrice,
                                                 mapCompanyType(company.m_nCompanyType), fResale);
    company.m_qwCash = static_cast<std::uint64_t>(static_cast<std::int64_t>(company.m_qwCash) + nProceeds);
    delete pStore;
    company.refreshGoodsLedger();
    map.findCarSources();
    refreshSurroundings(pRivals, map);
    return true;
}
