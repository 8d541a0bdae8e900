#include <gtest/gtest.h>

#include "city_test_support.h"
#include "simulation/city/site_rules.h"

namespace {

// A city of road with a few buildings to reach.
struct SiteFixture
{
    TestCity city{12, 12};
    MemoryCityHost host;
    CityMap map;

    SiteFixture()
    {
        for (std::int32_t x = 0; x < 12; ++x) {
            city.road(x, 6);
        }
        EXPECT_TRUE(city.load(host, map));
    }
};

} // namespace

TEST(SiteEvaluation, BudgetZeroCountsOnlyTheStartCell)
{
    SiteFixture f;
    f.map.setBuilding(5, 5, 3);
    for (std::int32_t nFilter : {3, 7}) {
        SiteQuery query;
        query.m_nX = 5;
        query.m_nY = 5;
        query.m_nBudget = 0;
        query.m_nOwnKind = 1;
        query.m_nFilterKind = nFilter;
        query.m_nFilterCount = 99;
        f.map.evaluateSite(query);
        EXPECT_EQ(query.m_nScore, 0);
        EXPECT_EQ(query.m_nValue, 0);
        EXPECT_EQ(query.m_nOwnCount, 0);
        EXPECT_TRUE(query.m_rivalStores.empty());
        ASSERT_EQ(query.m_allKinds.size(), 1u);
        EXPECT_EQ(query.m_allKinds[0].m_nKind, 0);
        EXPECT_EQ(query.m_allKinds[0].m_nCount, 1);
        EXPECT_EQ(query.m_nFilterCount, nFilter == 3 ? 1 : 0);
    }
    SiteQuery negative;
    negative.m_nBudget = -1;
    negative.m_nFilterKind = 3;
    negative.m_nFilterCount = 9;
    f.map.evaluateSite(negative);
    EXPECT_EQ(negative.m_nFilterCount, 9);
}

TEST(SiteEvaluation, StreetsCarryTheBudgetAndBuildingsAlongThemCount)
{
    SiteFixture f;
    f.map.setBuilding(4, 5, 1);  // own store beside the road
    f.map.setBuilding(8, 7, 2);  // rival store
    f.map.setBuilding(9, 5, 10); // a house
    f.map.setBuilding(6, 4, 10); // two rows off the road
    SiteQuery query;
    query.m_nX = 5;
    query.m_nY = 6;
    query.m_nBudget = 5;
    query.m_nOwnKind = 1;
    f.map.evaluateSite(query);
    // Budget 5 along the road reaches x = 0..10; the cells beside it count
    // but, reached with less than 1 left, are not expanded.
    EXPECT_EQ(query.m_nOwnCount, 1);
    EXPECT_EQ(findSiteCount(query.m_rivalStores, 2), 1);
    EXPECT_EQ(findSiteCount(query.m_allKinds, 10), 1); // (9, 5); (6, 4) lies two rows off
    const BuildInfo& own = f.city.m_info[1];
    const BuildInfo& rival = f.city.m_info[2];
    const BuildInfo& house = f.city.m_info[10];
    EXPECT_EQ(query.m_nScore, own.m_nScore + rival.m_nScore + house.m_nScore);
    EXPECT_EQ(query.m_nValue, own.m_nValue + rival.m_nValue + house.m_nValue);

    // Started one cell east, (6, 5) is reached with 1 left and expanded:
    // the house behind it counts too.
    SiteQuery wide;
    wide.m_nX = 6;
    wide.m_nY = 6;
    wide.m_nBudget = 5;
    wide.m_nOwnKind = 1;
    f.map.evaluateSite(wide);
    EXPECT_EQ(findSiteCount(wide.m_allKinds, 10), 2);
}

TEST(SiteEvaluation, ANuisanceCountsAsOneBuilding)
{
    SiteFixture f;
    ASSERT_TRUE(f.map.setBuilding(6, 5, 9)); // 2x2 nuisance over (5..6, 4..5)
    SiteQuery query;
    query.m_nX = 6;
    query.m_nY = 6;
    query.m_nBudget = 20;
    f.map.evaluateSite(query);
    ASSERT_EQ(query.m_nuisances.size(), 1u);
    EXPECT_EQ(query.m_nuisances[0].m_nKind, 9);
    EXPECT_EQ(query.m_nuisances[0].m_nCount, 1);
    EXPECT_EQ(findSiteCount(query.m_allKinds, 9), 4);
    EXPECT_LT(query.m_nScore, 0);
}

// A cell may hold a kind the building table lists but Building.Dat has no
// footprint for (a restored game's layer): it counts by the table as any
// other, and an entry of the kind past the chains with a negative score
// makes it a nuisance even after an earlier entry of the same kind.
TEST(SiteEvaluation, AKindWithoutAFootprintCountsByTheBuildingTable)
{
    SiteFixture f;
    BuildInfo unlisted;
    unlisted.m_nId = 40;
    unlisted.m_nScore = 7;
    unlisted.m_nValue = 70;
    f.map.m_buildInfo.push_back(unlisted);
    unlisted.m_nScore = -3;
    f.map.m_buildInfo.push_back(unlisted);
    f.map.m_layers.building(5, 5).m_nKind = 40;
    f.map.m_layers.building(7, 7).m_nKind = 40;
    SiteQuery query;
    query.m_nX = 6;
    query.m_nY = 6;
    query.m_nBudget = 4;
    query.m_nFilterKind = 40;
    f.map.evaluateSite(query);
    EXPECT_EQ(query.m_nScore, 14);
    EXPECT_EQ(query.m_nValue, 140);
    EXPECT_EQ(query.m_nFilterCount, 2);
    EXPECT_EQ(findSiteCount(query.m_allKinds, 40), 2);
    EXPECT_EQ(findSiteCount(query.m_nuisances, 40), 2);
}

TEST(SiteRules, LandFactorAndSiteValuesFromTheTable)
{
    const std::pair<std::int32_t, float> kFactors[] = {{7000, 1.0f}, {7001, 1.0000217f}, {18500, 1.25f},
                                                        {30000, 1.5f}, {45000, 1.5f}, {0, 1.0f}};
    for (auto [nScore, fFactor] : kFactors) {
        EXPECT_NEAR(getLandValueFactor(nScore), fFactor, 1e-6f) << nScore;
    }
    SiteFixture f;
    // An empty road cell and an empty plot with f = 1.0 and a score of 7000.
    EXPECT_EQ(getSiteValueForScore(f.map, 3, 6, 1.0f, 7000), 500);
    EXPECT_EQ(getSiteValueForScore(f.map, 3, 5, 1.0f, 7000), 299);
    EXPECT_EQ(144 * getSiteValueForScore(f.map, 3, 5, 1.0f, 7000), 43056);
    // A building of value 1000 on 2 x 3 cells, f = 1.2, score 30000.
    f.map.m_buildInfo[7].m_nValue = 1000;
    ASSERT_TRUE(f.map.setBuilding(5, 4, 7));
    EXPECT_EQ(getSiteValueForScore(f.map, 4, 3, 1.2f, 30000), 10800);
    EXPECT_EQ(144 * getSiteValueForScore(f.map, 4, 3, 1.2f, 30000), 1555200);

    EXPECT_FALSE(isSiteBuildable(f.map, 3, 6)); // a road
    EXPECT_FALSE(isSiteBuildable(f.map, -1, 0));
    EXPECT_TRUE(isSiteBuildable(f.map, 3, 5));
    EXPECT_TRUE(isSiteBuildable(f.map, 4, 3)); // buildable byte 1
    f.map.setBuilding(2, 2, 0);                 // a store: buildable 1 in the test table
    f.map.m_buildInfo[0].m_nBuildable = 0;
    EXPECT_FALSE(isSiteBuildable(f.map, 2, 2));
}

TEST(SiteRules, OpeningAndSellingASiteKeepTheOrder)
{
    SiteFixture f;
    ASSERT_TRUE(f.map.setBuilding(3, 5, 10)); // a house on the plot
    const std::int64_t nHousePrice = getSitePrice(f.map, 3, 5, 1.0f, 2);
    std::int64_t nValue = 0;
    EXPECT_EQ(placeStoreBuilding(f.map, 3, 5, 1.0f, 2, nValue), nHousePrice);
    EXPECT_EQ(144 * nValue, nHousePrice);
    EXPECT_EQ(f.map.getBuildingKind(3, 5), 2);
    // Sold: the building goes first, so the empty plot is what is priced.
    const std::int64_t nProceeds = sellStoreSite(f.map, 3, 5, 1.0f, 2, 0.5f);
    EXPECT_EQ(f.map.getBuildingKind(3, 5), -1);
    EXPECT_EQ(nProceeds, getSitePrice(f.map, 3, 5, 1.0f, 2) / 2);
    EXPECT_EQ(placeStoreBuilding(f.map, -1, 5, 1.0f, 2, nValue), -1);
}
