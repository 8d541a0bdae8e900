// The tick loop's rules: real time to store steps, steps to clock minutes,
// the speed keys, the customer bands and a store's surroundings.
#include <gtest/gtest.h>

#include "simulation/city/customer_info.h"
#include "simulation/tick_rules.h"

namespace {

struct BatchCase
{
    std::int32_t nSpeed;
    std::uint32_t nElapsed;
    std::int32_t nFactorBefore;
    bool bRun;
    std::uint32_t nSteps;
    std::int32_t nFactorAfter;
};

TEST(TickRules, BatchStepsFollowSpeedElapsedTimeAndTheAdaptiveFactor)
{
    const BatchCase cases[] = {
        // Speed 0: n = 1, a batch whenever at least 1 ms passed, trunc(0.98 f) steps.
        {0, 0, 10, false, 0, 10},
        {0, 1, 10, true, 9, 10},
        {0, 16, 5, true, 5, 6},
        // Exactly 100 ms is fast: f grows; 101 ms is slow: f shrinks, never below 1.
        {0, 100, 9, true, 9, 10},
        {0, 101, 9, true, 7, 8},
        {0, 500, 1, true, 1, 1},
        // Speed 50: steps = max(0, 1) = 1; f still adapts.
        {50, 60, 4, true, 1, 5},
        // Above 50: one step and f unchanged.
        {51, 60, 4, true, 1, 4},
        {100, 101, 7, true, 1, 7},
        // Nothing while the elapsed time is at most the speed.
        {30, 30, 10, false, 0, 10},
        {30, 31, 10, true, 4, 10},
    };
    for (const BatchCase& c : cases) {
        std::int32_t nFactor = c.nFactorBefore;
        const TickBatch batch = planTickBatch(c.nSpeed, c.nElapsed, nFactor);
        EXPECT_EQ(batch.bRun, c.bRun) << "speed " << c.nSpeed << " elapsed " << c.nElapsed;
        EXPECT_EQ(batch.nSteps, c.nSteps) << "speed " << c.nSpeed << " elapsed " << c.nElapsed;
        EXPECT_EQ(nFactor, c.nFactorAfter) << "speed " << c.nSpeed << " elapsed " << c.nElapsed;
        if (batch.bRun) {
            EXPECT_EQ(batch.nDivisor, static_cast<std::uint32_t>(std::max(c.nSpeed, 1)));
        }
    }
}

TEST(TickRules, TwelveStepsMakeAMinuteAndTheRestIsKept)
{
    std::int32_t nAccumulator = 0;
    std::uint64_t nMinutes = 0;
    for (int i = 0; i < 12 * 30 + 5; ++i) {
        nAccumulator += STEP_TIME_UNITS;
        nMinutes += takeClockMinutes(nAccumulator);
    }
    EXPECT_EQ(nMinutes, 30u);
    EXPECT_EQ(nAccumulator, 25);
    nAccumulator = 185;
    EXPECT_EQ(takeClockMinutes(nAccumulator), 3u);
    EXPECT_EQ(nAccumulator, 5);
}

TEST(TickRules, SpeedKeysStepByFiveWithinTheRange)
{
    EXPECT_EQ(changeGameSpeed(3, -5), 0);
    EXPECT_EQ(changeGameSpeed(98, 5), 100);
    EXPECT_EQ(changeGameSpeed(50, -5), 45);
    EXPECT_EQ(changeGameSpeed(0, -5), 0);
}

TEST(TickRules, CustomerBandsSplitTheRangeInThirds)
{
    // Range 0..1000: low below 333, high above 667.
    EXPECT_EQ(customerBand(332, 0, 1000), 0);
    EXPECT_EQ(customerBand(333, 0, 1000), 1);
    EXPECT_EQ(customerBand(667, 0, 1000), 1);
    EXPECT_EQ(customerBand(668, 0, 1000), 2);
    // The constructor's range 0..100 and value 50.
    EXPECT_EQ(customerBand(50, 0, 100), 1);
    // A range with no room puts nothing in the middle.
    EXPECT_EQ(customerBand(0, 0, 0), 1);
    EXPECT_EQ(customerBand(-1, 0, 0), 0);
}

TEST(TickRules, ChainKindsOfCompanyTypes)
{
    for (std::uint32_t nType = 0; nType < 6; ++nType) {
        EXPECT_EQ(chainKindOfCompanyType(nType), static_cast<std::int32_t>(nType));
    }
    EXPECT_EQ(chainKindOfCompanyType(6), -1);
    EXPECT_EQ(chainKindOfCompanyType(0xFFFFFFFFu), -1);
}

} // namespace

#include "../../city/city_test_support.h"

namespace {

TEST(CustomerInfo, SurroundingsScoreAndAScoreBelowZeroBringsNoOne)
{
    TestCity city{12, 12};
    for (std::int32_t x = 0; x < 12; ++x) {
        city.road(x, 6);
    }
    MemoryCityHost host;
    CityMap map;
    ASSERT_TRUE(city.load(host, map));
    map.setBuilding(5, 5, 1);
    // Only a nuisance (score -5) beside the store: the sum is below zero.
    map.setBuilding(6, 4, 9);
    SiteQuery query;
    query.m_nX = 5;
    query.m_nY = 5;
    query.m_nBudget = CUSTOMER_INFO_RADIUS;
    query.m_nOwnKind = 1;
    map.evaluateSite(query);
    ASSERT_LT(query.m_nScore, 0);
    const auto info = computeCustomerInfo(map, 5, 5, CUSTOMER_INFO_RADIUS, 1);
    EXPECT_EQ(info[0], 0u);
    // A block of score 17 across the road lifts it above zero.
    map.setBuilding(5, 8, 7);
    query = SiteQuery{};
    query.m_nX = 5;
    query.m_nY = 5;
    query.m_nBudget = CUSTOMER_INFO_RADIUS;
    query.m_nOwnKind = 1;
    map.evaluateSite(query);
    ASSERT_GT(query.m_nScore, 0);
    EXPECT_EQ(computeCustomerInfo(map, 5, 5, CUSTOMER_INFO_RADIUS, 1)[0], static_cast<std::uint32_t>(query.m_nScore));
    // None of the group kinds is in this city.
    for (std::size_t i = 1; i < 5; ++i) {
        EXPECT_EQ(computeCustomerInfo(map, 5, 5, CUSTOMER_INFO_RADIUS, 1)[i], 0u);
    }
}

// Each group count is what a site query filtered by that kind counts, the
// cell the walk starts on included, and is 0 beyond the walk's reach.
TEST(CustomerInfo, GroupCountsAreTheCellsOfEachKindTheWalkReaches)
{
    TestCity city{12, 12};
    for (std::int32_t x = 0; x < 12; ++x) {
        city.road(x, 6);
    }
    city.m_footprints.resize(40, BuildingFootprint{1, 1});
    for (const std::int32_t nKind : CUSTOMER_GROUP_KINDS) {
        BuildInfo info;
        info.m_nId = nKind;
        info.m_nScore = 3;
        city.m_info.push_back(info);
    }
    // Kind 37 on the start cell and beside the road, 23 twice across it,
    // 39 at the far end, 38 nowhere.
    city.part(5, 5, 37, 0);
    city.part(2, 5, 37, 0);
    city.part(7, 7, 23, 0);
    city.part(8, 7, 23, 0);
    city.part(11, 7, 39, 0);
    MemoryCityHost host;
    CityMap map;
    ASSERT_TRUE(city.load(host, map));
    struct Case
    {
        std::int32_t nRadius;
        std::array<std::uint32_t, 4> groups;
    };
    const Case cases[] = {{CUSTOMER_INFO_RADIUS, {2, 2, 0, 1}}, {4, {1, 1, 0, 0}}, {-1, {0, 0, 0, 0}}};
    for (const Case& c : cases) {
        const auto info = computeCustomerInfo(map, 5, 5, c.nRadius, 1);
        for (std::size_t i = 0; i < CUSTOMER_GROUP_KINDS.size(); ++i) {
            SiteQuery query;
            query.m_nX = 5;
            query.m_nY = 5;
            query.m_nBudget = c.nRadius;
            query.m_nOwnKind = 1;
            query.m_nFilterKind = CUSTOMER_GROUP_KINDS[i];
            map.evaluateSite(query);
            EXPECT_EQ(info[i + 1], static_cast<std::uint32_t>(query.m_nFilterCount))
                << "radius " << c.nRadius << ", kind " << CUSTOMER_GROUP_KINDS[i];
            EXPECT_EQ(info[i + 1], c.groups[i]) << "radius " << c.nRadius << ", kind " << CUSTOMER_GROUP_KINDS[i];
        }
    }
}

} // namespace
