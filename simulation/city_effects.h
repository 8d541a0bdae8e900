#pragma once
// What a city effect does once its place was chosen: the area it covers,
// the buildings it demolishes, grows or declines, the money it adds frame
// by frame, and the store effects on a rival's or the player's store.
#include <cstdint>

#include "simulation/city/city_map.h"

class Company;
class LinkedList;
class Store;

// The first cell of an effect's area of nWidth x nDepth cells around the cursor.
CityPoint getEffectAreaStart(const CityEffect& effect, CityPoint cursor);
// Types 0, 2 and 3 over the area's cells inside the map: demolish every
// building but a store's off the roads, or grow or decline every cell off
// the roads. Other types change nothing.
void applyAreaEffect(CityMap& map, const CityEffect& effect, CityPoint cursor);
// What a money effect adds for each shown frame: parameter 1 spread over
// parameter 4 plays of nFrames frames (0 when there is nothing to spread over).
std::int64_t getMoneyPerFrame(const CityEffect& effect, std::int32_t nFrames);
// The player's reputation cut by the effect's parameter 5, not below 0.
void cutReputation(Company& company, const CityEffect& effect);

// A store effect clicked on a cell: parameter 4 = 0 hits the rival whose
// chain has a store building there (its reputation and debt change, then
// its store on the cell is found); 1 the player's store on the cell (its
// special visit starts). True when a store was found; nOwnStore is the
// player's store's place in the company's list for an own store, else -1.
bool applyStoreEffect(const CityMap& map, const CityEffect& effect, CityPoint clicked, Company* pPlayer,
                      LinkedList& rivals, std::int32_t& nOwnStore, Store*& pStore);
