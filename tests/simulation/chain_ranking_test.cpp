// The numbers behind the ranking reports: bar segments, wealth scores, the
// goods sales ranking's order, places and shares.
#include <gtest/gtest.h>

#include <numeric>
#include <vector>

#include "simulation/chain_ranking.h"
#include "simulation/company.h"
#include "simulation/store.h"

namespace {

std::uint32_t sumShares(const std::vector<SalesRankingRow>& rows)
{
    return std::accumulate(rows.begin(), rows.end(), 0u,
                           [](std::uint32_t n, const SalesRankingRow& row) { return n + row.nShare; });
}

} // namespace

TEST(ChainRankingTest, BarSegmentsLightPerTwoHundredFromOneHundred)
{
    const struct
    {
        std::uint32_t nValue;
        std::uint32_t nLit;
    } cases[] = {{0, 0}, {99, 0}, {100, 1}, {299, 1}, {300, 2}, {800, 4}, {899, 4}, {900, 5}, {1000, 5}};
    for (const auto& c : cases) {
        EXPECT_EQ(countLitSegments(c.nValue), c.nLit) << c.nValue;
    }
    // The image (0-100) reads on the same scale.
    EXPECT_EQ(countImageSegments(0), 0u);
    EXPECT_EQ(countImageSegments(50), 3u);
    EXPECT_EQ(countImageSegments(90), 5u);
}

TEST(ChainRankingTest, WealthScoresRankRichestHighestAndTiesTakeTheLowerScore)
{
    EXPECT_EQ(scoreWealth({100, 50, 50, -10}), (std::vector<std::uint32_t>{4, 2, 2, 1}));
    EXPECT_EQ(scoreWealth({-5, 7}), (std::vector<std::uint32_t>{1, 2}));
    EXPECT_EQ(scoreWealth({3, 3, 3}), (std::vector<std::uint32_t>{1, 1, 1}));
}

TEST(ChainRankingTest, ChainValuesAverageTheStoresAndWealthIsSigned)
{
    Company company;
    company.m_nReputation = 64;
    company.m_qwCash = 100;
    company.m_qwDebt = 250;
    ChainEvaluation empty = evaluateChain(company);
    EXPECT_EQ(empty.nImage, 64u);
    EXPECT_EQ(empty.nCleanliness, 0u);
    EXPECT_EQ(empty.nSatisfaction, 0u);
    EXPECT_EQ(empty.nWealth, -150);

    Store* pFirst = company.addStore();
    Store* pSecond = company.addStore();
    pFirst->m_nCleanliness = 801;
    pSecond->m_nCleanliness = 900;
    pFirst->m_nOverall = 300;
    pSecond->m_nOverall = 301;
    const ChainEvaluation two = evaluateChain(company);
    EXPECT_EQ(two.nCleanliness, 850u);
    EXPECT_EQ(two.nSatisfaction, 300u);
}

TEST(ChainRankingTest, SalesRowsAreBestFirstWithLastMonthPlaces)
{
    // Five goods: fewer than ten rows of goods.
    const std::vector<std::uint32_t> thisMonth = {5, 40, 0, 40, 15};
    const std::vector<std::uint32_t> lastMonth = {9, 3, 7, 0, 3};
    const std::vector<SalesRankingRow> rows = rankGoodsSales(thisMonth, lastMonth);
    ASSERT_EQ(rows.size(), SALES_RANKING_ROWS);
    // Equal counts keep catalogue order.
    EXPECT_EQ(rows[0].nGoods, 1);
    EXPECT_EQ(rows[1].nGoods, 3);
    EXPECT_EQ(rows[2].nGoods, 4);
    EXPECT_EQ(rows[3].nGoods, 0);
    EXPECT_EQ(rows[4].nGoods, 2);
    for (std::uint32_t i = 5; i < SALES_RANKING_ROWS; ++i) {
        EXPECT_EQ(rows[i].nGoods, -1);
        EXPECT_EQ(rows[i].nShare, 0u);
    }
    // Last month sorted: 9 7 3 3 0; equal counts take their last place, and
    // a goods that sold nothing takes place 5 (the goods count).
    EXPECT_EQ(rows[0].nPreviousPlace, 4u);
    EXPECT_EQ(rows[1].nPreviousPlace, 5u);
    EXPECT_EQ(rows[3].nPreviousPlace, 1u);
    EXPECT_EQ(salesTrend(rows[1], 1), 1);  // 5th last month, 2nd now
    EXPECT_EQ(salesTrend(rows[3], 3), -1); // 1st last month, 4th now
    EXPECT_EQ(salesTrend(rows[4], 4), 0);  // sold nothing this month
    EXPECT_EQ(sumShares(rows), 100u);
}

TEST(ChainRankingTest, SharesAlwaysSumToOneHundredOrZero)
{
    EXPECT_EQ(sumShares(rankGoodsSales(std::vector<std::uint32_t>(12, 0), std::vector<std::uint32_t>(12, 0))), 0u);
    // Six equal sellers round up to 17 each: the last absorbs the 2 too many.
    std::vector<SalesRankingRow> rows = rankGoodsSales({1, 1, 1, 1, 1, 1}, {0, 0, 0, 0, 0, 0});
    EXPECT_EQ(sumShares(rows), 100u);
    EXPECT_EQ(rows[5].nShare, 15u);
    // Three equal sellers round down to 33: the last takes the missing 1.
    rows = rankGoodsSales({2, 2, 2}, {0, 0, 0});
    EXPECT_EQ(rows[2].nShare, 34u);
    // One too many while the last seller's share is 0: the row above gives it
    // up, instead of the last row's share wrapping below zero.
    rows = rankGoodsSales({184, 116, 114, 90, 79, 32, 1}, {0, 0, 0, 0, 0, 0, 0});
    EXPECT_EQ(sumShares(rows), 100u);
    EXPECT_EQ(rows[6].nShare, 0u);
    EXPECT_EQ(rows[5].nShare, 4u);
}
