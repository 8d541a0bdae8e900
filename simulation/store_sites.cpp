/*
 * Opens a store on a city site and closes one to sell its site, moving money between the company's
 * cash and the site. Opening places the building first, then builds the store around it; closing
 * takes the store out of the company before the site is sold and the store deleted. Both paths end
 * the same way: the goods ledger is refreshed, the map looks for car sources again, and the
 * rivals' surveys and the minimap are redone.
 */
#include "simulation/store_sites.h"

#include "simulation/city/site_rules.h"
#include "simulation/company.h"
#include "simulation/game_date.h"
#include "simulation/rival_manager.h"
#include "simulation/store.h"
#include "simulation/store_fixtures.h"
#include "simulation/store_layout.h"

namespace {

void refreshSurroundings(RivalManager* pRivals, CityMap& map)
{
    // Each refresh is skipped on its own: a null rival manager skips the survey, and a map without
    // pictures skips the minimap.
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

Store* openStoreAtSite(RivalManager* pRivals, CityMap& map, CityPoint cell, Company& company, float fLandPrice,
                       const GameDate& date)
{
    if (!map.isInMap(cell.x, cell.y)) {
        return nullptr;
    }
    const std::int32_t nKind = mapCompanyType(company.m_nCompanyType);
    std::int64_t nValue = 0;
    // placeStoreBuilding returns the price to pay and writes the cell's value into nValue, which
    // becomes the store's cell price below.
    const std::int64_t nPrice = placeStoreBuilding(map, cell.x, cell.y, fLandPrice, nKind, nValue);
    // The price is subtracted as a signed number, so a price above the cash leaves a negative
    // total written back as its bit pattern in the unsigned field.
    company.m_qwCash = static_cast<std::uint64_t>(static_cast<std::int64_t>(company.m_qwCash) - nPrice);
    auto* pStore = new Store(&company);
    // The result is not checked: a freshly made store has no plan yet, so the default plan is
    // always created.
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
    // nIndex -1 selects the last store; any other negative value, or an index at or past the
    // count, is refused, as is a company with no stores.
    if (nCount == 0 || nIndex < -1 || (nIndex >= 0 && static_cast<std::uint32_t>(nIndex) >= nCount)) {
        return false;
    }
    Store* pStore = company.getStore(nIndex < 0 ? nCount - 1 : static_cast<std::uint32_t>(nIndex));
    // The store leaves the company's list before the ledger refresh so that refresh no longer
    // counts it; its map cell is still read below, so the delete has to come after the sale.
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
