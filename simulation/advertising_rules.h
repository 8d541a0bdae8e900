#pragma once
// The rules of the advertising dialog: the ten media with their monthly
// prices, how many are offered, ticking at most two, buying what was ticked
// and the greeting clips of the first openings.
#include <cstdint>

#include "simulation/company.h"

constexpr std::uint32_t ADVERTISING_MAX_RUNNING = 2;
// Openings of the dialog that greet the player with a clip of their own.
constexpr std::uint32_t ADVERTISING_GREETED_VISITS = 5;
constexpr std::int32_t CLIP_FIRST_ADVERTISING_GREETING = 280;
constexpr std::int32_t CLIP_ADVERTISING_DEBT_WARNING = 216;

// The medium's name (Big5) and its monthly list price; medium 0-9.
const char* getAdvertisingMediumName(std::uint32_t nMedium);
std::uint32_t getAdvertisingListPrice(std::uint32_t nMedium);
// The list price times the company's advertising factor, truncated.
std::int32_t getAdvertisingPrice(const Company& company, std::uint32_t nMedium);
// As many media as stores (all ten from ten stores on), all once unlocked.
std::uint32_t countOfferedMedia(const Company& company, bool bAllUnlocked);

// The ticked media of an open dialog: bit i is medium i.
struct AdvertisingTicks
{
    std::uint32_t nBits = 0;
    std::int32_t nCount = 0;
};
// From the media running now (a count of at most two: more bits than that
// in a damaged save keep only the lowest two).
AdvertisingTicks startTicks(std::uint32_t nRunningBits);
// Ticks or unticks a medium; false when a third medium was refused.
bool tickMedium(AdvertisingTicks& ticks, std::uint32_t nMedium, bool bTicked);

// Charges each newly ticked medium to the debt and the month's advertising
// cost and stamps it with now; the running media become the ticked ones
// (an unticked medium stops without refund). Returns the advisor clip to
// speak: 216 when the debt now exceeds the cash, else 0.
std::int32_t buyAdvertising(Company& company, std::uint32_t nTickedBits, std::uint64_t nNow);

// One more opening of the dialog: the clip it greets with (280-284 for the
// first five), 0 for none.
std::int32_t countAdvertisingVisit(std::uint32_t& nVisits);
