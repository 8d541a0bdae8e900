// The long-run checks' bound on the live heap, on the figures of a measured
// ten-year soak: what play moves the heap by stays within it, what a leak
// adds does not.
#include <gtest/gtest.h>

#include <cstdint>

#include "screens/game/live_heap_bound.h"

namespace {

constexpr std::uint64_t KIB = 1024;
constexpr std::uint64_t MIB = 1024 * KIB;
// The soak's first year end, and the most any later one held (eight games).
constexpr std::uint64_t FIRST = 97'517 * KIB;
constexpr std::uint64_t MOST_IN_PLAY = 98'240 * KIB;

struct Growth
{
    const char* pszWhat;
    std::uint64_t nNow;
    bool bWithin;
};

TEST(LiveHeapBound, HoldsWhatPlayGrowsAndCatchesALeak)
{
    const Growth cases[] = {
        {"the same heap", FIRST, true},
        {"less held than at the first year end", FIRST - 8 * MIB, true},
        {"the most the soak's games held", MOST_IN_PLAY, true},
        {"twice the soak's widest swing", FIRST + 2 * (MOST_IN_PLAY - FIRST), true},
        {"a leak of 2.5 MiB", FIRST + 5 * MIB / 2, false},
        {"a ground cache kept by mistake (5.1 MB)", FIRST + 5'120'000, false},
        {"a map-sized canvas kept by mistake (10.24 MB)", FIRST + 10'240'000, false},
    };
    for (const Growth& growth : cases) {
        EXPECT_EQ(growth.nNow <= getLiveHeapBound(FIRST), growth.bWithin) << growth.pszWhat;
    }
}

} // namespace
