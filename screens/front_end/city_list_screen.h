#pragma once
// The scrolling list of further cities that the city menu opens: map-bank
// records from a first index (3 or 15) to the last.
#include <cstdint>

class GameKernel;

// True when a row was picked (the game world's city index is then its
// record); false when the right button closed the list.
bool runCityListScreen(GameKernel& kernel, std::int32_t nFirst);
