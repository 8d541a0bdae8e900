#pragma once
// The rival chains a new game is played against: the built-in chains 0-3
// the player picked, never the player's own type.
#include <array>
#include <cstdint>

class ISimulationHost;
class LinkedList;

constexpr std::uint32_t CHAIN_TYPE_COUNT = 6;
constexpr std::uint32_t RIVAL_CHAIN_COUNT = 4;

// One flag per chain type; only the built-in chains can be set.
using RivalChoice = std::array<std::uint8_t, CHAIN_TYPE_COUNT>;

// Whether chain type k can be chosen as a rival by a player of that type.
bool isRivalChoosable(std::uint32_t nPlayerType, std::uint32_t nType);
// Sets or clears type k; a type that cannot be chosen stays clear. Returns
// whether the type was choosable.
bool setRivalChosen(RivalChoice& choice, std::uint32_t nPlayerType, std::uint32_t nType, bool bChosen);
bool isAnyRivalChosen(const RivalChoice& choice);
// Appends one new, initialised company per chosen type, in type order, at
// the tail of the rival list; returns how many were added. The rivals keep
// a new company's factors: building the game gives them their type's.
std::uint32_t addChosenRivals(LinkedList& rivals, const RivalChoice& choice, ISimulationHost* pHost);
