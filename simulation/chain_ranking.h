#pragma once
// The numbers of the two ranking reports: the chains side by side (image,
// cleanliness, satisfaction, wealth) and the player's ten best-selling goods
// of the month with their shares and their places last month.
#include <cstdint>
#include <vector>

class Company;

struct ChainEvaluation
{
    // 0-100.
    std::uint32_t nImage = 0;
    // Store averages, 0-1000; 0 for a chain without stores.
    std::uint32_t nCleanliness = 0;
    std::uint32_t nSatisfaction = 0;
    // Cash minus debt.
    std::int64_t nWealth = 0;
};

ChainEvaluation evaluateChain(const Company& company);

// Lit segments of a five-segment bar for a 0-1000 rating: one more for each
// 200 from 100 up.
std::uint32_t countLitSegments(std::uint32_t nValue);
// The image is kept 0-100; its bar reads it on the 0-1000 scale of the others.
std::uint32_t countImageSegments(std::uint32_t nImage);

// Wealth scores: the richest of n chains scores n, the poorest 1; chains of
// equal wealth share the lower score.
std::vector<std::uint32_t> scoreWealth(const std::vector<std::int64_t>& wealth);

constexpr std::uint32_t SALES_RANKING_ROWS = 10;

struct SalesRankingRow
{
    // Index into the catalogue; -1 for a row without goods (fewer than ten).
    std::int32_t nGoods = -1;
    std::uint32_t nThisMonth = 0;
    std::uint32_t nLastMonth = 0;
    // 1-based place last month; the goods count for goods that sold nothing.
    std::uint32_t nPreviousPlace = 0;
    // Percent of the ten rows' sales; the rows sum to 100 or to 0.
    std::uint32_t nShare = 0;
};

// The ten rows, best first, from one count per goods this month and last
// month (the two lists are as long as the catalogue).
std::vector<SalesRankingRow> rankGoodsSales(const std::vector<std::uint32_t>& thisMonth,
                                            const std::vector<std::uint32_t>& lastMonth);

// Rise (1), fall (-1) or no trend picture (0) for a row at 0-based place i.
std::int32_t salesTrend(const SalesRankingRow& row, std::uint32_t nIndex);
