#pragma once
// The chain a player picks for a new game: its type and the cost factors
// that come with it.
#include <cstdint>

class Company;

// Company types: four named chains, the player's own (logo drawn in the
// logo editor) and the hidden chain.
constexpr std::uint32_t CHAIN_OWN = 4;
constexpr std::uint32_t CHAIN_HIDDEN = 5;

// Sets the type and the factors the type brings; a factor the type does not
// bring keeps its value. False (nothing changed) for a type above 5.
bool applyChainChoice(Company& company, std::uint32_t nType);
