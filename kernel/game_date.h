#pragma once
// Game time lives with the simulation records that store dates.
#include "simulation/game_date.h"
