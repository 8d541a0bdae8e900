#pragma once
// The advantage a player who drew their own chain picks at the start: one
// of the company's four cost factors gets a better value.
#include <cstdint>

class Company;

enum StartBonusKind : std::int32_t
{
    START_BONUS_PURCHASE_COST = 0,    // purchase cost -20%
    START_BONUS_STORAGE_SPACE = 1,    // storage space +20%
    START_BONUS_ADVERTISING_COST = 2, // advertising cost -20%
    START_BONUS_RETURN_LOSS = 3,      // return loss -20%
    START_BONUS_COUNT = 4,
};

// Replaces (never multiplies) the bonus's factor; false for an unknown kind,
// which changes nothing.
bool applyStartBonus(Company& company, std::int32_t nBonus);
