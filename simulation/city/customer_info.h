#pragma once
// What a store's surroundings send it: the site score of its cell and the
// reach of the four building kinds whose visitors come as groups (athletes,
// police, firefighters, soldiers). The running game gathers one per store
// every game hour; the store step reads it.
#include <array>
#include <cstdint>

class CityMap;

constexpr std::int32_t CUSTOMER_INFO_RADIUS = 20;
// The building kinds behind elements 1 to 4, in that order.
constexpr std::array<std::int32_t, 4> CUSTOMER_GROUP_KINDS = {37, 23, 38, 39};

// The chain kind of a company type on the map: types 0-5 are their own
// kind, any other type has none (-1).
std::int32_t chainKindOfCompanyType(std::uint32_t nCompanyType);

// Element 0: the site score of (x, y) within the radius for the company
// type; elements 1-4: the cells of each group kind reached.
std::array<std::uint32_t, 5> computeCustomerInfo(const CityMap& map, std::int32_t x, std::int32_t y,
                                                  std::int32_t nRadius, std::uint32_t nCompanyType);
