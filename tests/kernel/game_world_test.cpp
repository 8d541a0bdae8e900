// The game world's set-up, reset and tables, without a started kernel.
#include <gtest/gtest.h>

#include "kernel/game_world.h"
#include "kernel/random_events.h"
#include "simulation/rival_manager.h"

namespace {

TEST(GameWorldTest, AFreshWorldHasItsRecordsAndNoCompanies)
{
    // The null argument means the world runs without a kernel behind it.
    GameWorld world(nullptr);
    EXPECT_NE(world.m_pRivalManager, nullptr);
    EXPECT_NE(world.m_pRandomEvents, nullptr);
    // The random events refer to the world's own date rather than to a separate copy.
    EXPECT_EQ(world.m_pRandomEvents->m_pDate, &world.m_date);
    EXPECT_EQ(world.m_pPlayerCompany, nullptr);
    // An index of -1 means no store is visible.
    EXPECT_EQ(world.m_nVisibleStoreIndex, -1);
    EXPECT_EQ(world.getVisibleStore(), nullptr);
    EXPECT_FALSE(world.isStoreVisible());
}

TEST(GameWorldTest, VisibleStoreIsThePlayersStoreAtTheIndex)
{
    GameWorld world(nullptr);
    world.m_pPlayerCompany = new Company;
    Store* pFirst = world.m_pPlayerCompany->addStore();
    Store* pSecond = world.m_pPlayerCompany->addStore();
    // Indices follow the order in which stores were added, and 2 (past the end) and -1 both give
    // null.
    const std::pair<std::int32_t, Store*> cases[] = {{0, pFirst}, {1, pSecond}, {2, nullptr}, {-1, nullptr}};
    for (const auto& [nIndex, pStore] : cases) {
        world.m_nVisibleStoreIndex = nIndex;
        EXPECT_EQ(world.getVisibleStore(), pStore) << nIndex;
    }
}

TEST(GameWorldTest, StartTimeSetsEveryTimerAndTheStartDate)
{
    GameWorld world(nullptr);
    const std::uint64_t nStart = g_startDate.toMinutes();
    world.m_nClock = nStart;
    // The clock and the date are set first, and setStartTime then stamps every timer with the
    // given minute.
    world.m_date.fromMinutes(nStart);
    world.setStartTime(nStart);
    for (const std::uint64_t n : world.m_nLastEventTime) {
        EXPECT_EQ(n, nStart);
    }
    EXPECT_EQ(world.m_nLastRivalTurn, nStart);
    EXPECT_EQ(world.m_nLastLoanCheck, nStart);
    EXPECT_EQ(world.m_startDate, g_startDate);
    EXPECT_EQ(world.m_nDayPhase, 0u); // 08:00 is day
    // 780 minutes added to 08:00 gives 21:00, which falls in phase 2.
    world.advanceClock(13 * 60);
    EXPECT_EQ(world.m_date.m_nHour, 21);
    EXPECT_EQ(world.getDayPhase(), 2u);
}

TEST(GameWorldTest, ResetLeavesAnEmptyWorld)
{
    GameWorld world(nullptr);
    world.m_pPlayerCompany = new Company;
    world.m_rivals.append(new Company);
    world.m_nClock = 5000;
    world.m_bGameOver = 1;
    world.m_nAdvertisingVisits = 3;
    world.m_bAllMediaUnlocked = 1;
    world.m_nCityIndex = 7;
    world.m_nVisibleStoreIndex = 0;
    // After reset the rival manager and random events are null, unlike in a fresh world.
    world.reset();
    EXPECT_EQ(world.m_pPlayerCompany, nullptr);
    EXPECT_EQ(world.m_rivals.getCount(), 0u);
    EXPECT_EQ(world.m_pRivalManager, nullptr);
    EXPECT_EQ(world.m_pRandomEvents, nullptr);
    EXPECT_EQ(world.m_nClock, 0u);
    EXPECT_EQ(world.m_bGameOver, 0);
    EXPECT_EQ(world.m_nAdvertisingVisits, 0u);
    EXPECT_EQ(world.m_bAllMediaUnlocked, 0);
    EXPECT_EQ(world.m_nCityIndex, 0u);
    EXPECT_EQ(world.m_nVisibleStoreIndex, -1);
}

TEST(GameWorldTest, TablesByCityLevelAndChainType)
{
    GameWorld world(nullptr);
    EXPECT_EQ(world.getStartingMoney(), 1000000);
    EXPECT_FLOAT_EQ(world.getLandPriceFactor(), 10.0f);
    EXPECT_FLOAT_EQ(world.getSiteCostFactor(), 0.8f);
    EXPECT_FLOAT_EQ(world.getRainChance(3), 0.7f);
    EXPECT_FLOAT_EQ(world.getRainChance(11), 0.4f);
    // An argument of 40, beyond 11, still yields 0.4.
    EXPECT_FLOAT_EQ(world.getRainChance(40), 0.4f);
    const RivalFactors& type5 = getRivalFactors(5);
    EXPECT_FLOAT_EQ(type5.fPurchase, 0.8f);
    EXPECT_FLOAT_EQ(type5.fStorage, 1.2f);
    EXPECT_FLOAT_EQ(type5.fAdvertising, 0.8f);
    EXPECT_FLOAT_EQ(type5.fReturn, 0.6f);
    EXPECT_FLOAT_EQ(getRivalFactors(3).fReturn, 0.8f);
    EXPECT_FLOAT_EQ(getRivalFactors(9).fPurchase, 1.0f);
    // Chain types 4 and 6 give -1 where the others give a picture number.
    const std::int32_t logos[] = {1977, 1978, 1980, 1981, -1, 1979, -1};
    for (std::uint32_t t = 0; t < 7; ++t) {
        EXPECT_EQ(getCompanyLogoPicture(t), logos[t]) << t;
    }
}

} // namespace
