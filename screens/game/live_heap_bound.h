#pragma once
// How far the live heap may grow after a game's first year end before the
// long-run checks call it a leak. In play it stays within 1 % of that year
// end's figure across games and years (what the game holds grows only with
// what it keeps, such as the rivals' stores); a leak of a couple of MiB or
// more crosses the bound. The resident size is no measure here: memory
// freed but kept by malloc moves it by 5-15 % between year ends.
#include <cstdint>

constexpr std::uint64_t LIVE_HEAP_SLACK_PERCENT = 2;

// The most the live heap may hold after a first year end's nFirstBytes.
constexpr std::uint64_t getLiveHeapBound(std::uint64_t nFirstBytes)
{
    return nFirstBytes + nFirstBytes / 100 * LIVE_HEAP_SLACK_PERCENT;
}
