#pragma once
// Opening a store on a city site and selling a store's site: the company
// side of the site rules (the building side is in simulation/city).
#include <cstdint>

#include "simulation/city/city_map.h"

class Company;
class GameDate;
class RivalManager;
class Store;

// The chain kind of a company type on the city map: types 0-5 are their own
// kind, any other type -1.
std::int32_t mapCompanyType(std::uint32_t nCompanyType);

// Pays the site's price from the company's cash (which may go negative),
// puts the chain's store building on the cell and appends a new store with
// its default floor plan; the rivals' surveys and the minimap follow. Null
// off the map. pRivals may be null (no rival survey to refresh).
Store* openStoreAtSite(RivalManager* pRivals, CityMap& map, CityPoint cell, Company& company, float fLandPrice,
                       const GameDate& date);
// Removes the store at nIndex (-1: the last) with its building and adds the
// site's resale to the cash; false when there is no such store.
bool closeStoreAndSellSite(RivalManager* pRivals, CityMap& map, Company& company, std::int32_t nIndex,
                           float fLandPrice, float fResale);
