// The long-run checks on a running game: each year end after the first holds
// the live heap to the first one's figure, so memory held on purpose between
// two year ends fails that check by name, and the same two year ends without
// it fail nothing.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

#include "game_test_support.h"
#include "kernel/game_world.h"
#include "platform/process_memory.h"
#include "screens/game/live_heap_bound.h"
#include "screens/game/long_run_checks.h"
#include "screens/game/running_game_screen.h"
#include "text_count.h"

namespace {

using LongRunChecksTest = RunningGameFixture;

// The game's date moves into the next year, which the checks take for a
// year end.
void passYearEnd(GameWorld& world, LongRunChecks& checks)
{
    ++world.m_date.m_nYear;
    checks.afterFrame();
}

TEST_F(LongRunChecksTest, MemoryHeldBetweenTwoYearEndsFailsTheLiveHeapCheck)
{
    startGame(1);
    const struct
    {
        const char* pszWhat;
        bool bHold;
    } cases[] = {
        {"nothing held", false},
        {"twice the bound's slack held", true},
    };
    for (const auto& c : cases) {
        LongRunChecks checks(m_kernel);
        ::testing::internal::CaptureStderr();
        checks.afterFrame();
        passYearEnd(world(), checks);
        std::unique_ptr<std::uint8_t[]> pHeld;
        if (c.bHold) {
            const std::uint64_t nHeap = platformLiveHeapBytes();
            const std::uint64_t nBytes = 2 * (getLiveHeapBound(nHeap) - nHeap) + (1u << 20);
            pHeld.reset(new std::uint8_t[nBytes]);
            // Written, so that the compiler cannot leave the block out.
            static_cast<volatile std::uint8_t*>(pHeld.get())[nBytes - 1] = 1;
        }
        passYearEnd(world(), checks);
        const std::string sLog = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(countOf(sLog, "long-run year end: "), 2) << c.pszWhat << ": " << sLog;
        EXPECT_EQ(countOf(sLog, "long-run check failed: the live heap grew from "), c.bHold ? 1 : 0)
            << c.pszWhat << ": " << sLog;
        EXPECT_EQ(countOf(sLog, "long-run check failed: "), c.bHold ? 1 : 0) << c.pszWhat << ": " << sLog;
    }
}

} // namespace
