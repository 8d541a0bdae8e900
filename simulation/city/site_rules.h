#pragma once
// What a store site may be and what it costs.
#include <cstdint>

class CityMap;

// The radius of the survey that prices a site.
constexpr std::int32_t SITE_VALUE_RADIUS = 20;

// False off the map and on roads; true on an empty plot; else the covering
// building's buildable byte.
bool isSiteBuildable(const CityMap& map, std::int32_t x, std::int32_t y);
// 1.0 up to a score of 7000, rising to 1.5 at 30000 and above.
float getLandValueFactor(std::int32_t nScore);
// The land factor of the site's survey score.
float getSurroundingsFactor(const CityMap& map, std::int32_t x, std::int32_t y, std::int32_t nRadius,
                            std::int32_t nChainKind);
// The site's value given its survey score (getSiteValue runs the survey).
std::int64_t getSiteValueForScore(const CityMap& map, std::int32_t x, std::int32_t y, float fLandPrice,
                                  std::int32_t nScore);
std::int64_t getSiteValue(const CityMap& map, std::int32_t x, std::int32_t y, float fLandPrice,
                          std::int32_t nChainKind);
std::int32_t getSitePrice(const CityMap& map, std::int32_t x, std::int32_t y, float fLandPrice,
                          std::int32_t nChainKind);
// A site costs 144 times its value, reckoned in 32 bits.
std::int32_t getSitePriceOfValue(std::int64_t nValue);
// The site's price given its survey score at SITE_VALUE_RADIUS.
std::int32_t getSitePriceForScore(const CityMap& map, std::int32_t x, std::int32_t y, float fLandPrice,
                                  std::int32_t nScore);

// The building side of opening a store: the site's building (if any) goes
// and the chain's store building of nChainKind takes the cell. The site's
// value is returned in nValue and its price is the result; -1 off the map.
std::int64_t placeStoreBuilding(CityMap& map, std::int32_t x, std::int32_t y, float fLandPrice,
                                std::int32_t nChainKind, std::int64_t& nValue);
// The building side of selling a site: the store's building is removed
// first, then the empty cell is priced; returns the proceeds.
std::int64_t sellStoreSite(CityMap& map, std::int32_t x, std::int32_t y, float fLandPrice, std::int32_t nChainKind,
                           float fResale);
