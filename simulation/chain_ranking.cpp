/*
 * Reduces company and store figures to what a chain ranking shows: average cleanliness and
 * satisfaction, wealth and bar segment counts. It also scores wealth by rank and builds the
 * monthly top-sales table with percentage shares and up or down trends. Ties are resolved through
 * the 1-based last position of a value in a descending list, so tied entries share the lower
 * place.
 */
#include "simulation/chain_ranking.h"

#include <algorithm>

#include "simulation/company.h"
#include "simulation/store.h"

namespace {

// Descending by a strict "earlier is smaller" swap, so equal values keep
// their order (a stable sort does the same).
template <class T, class Key>
void sortDescending(std::vector<T>& items, Key key)
{
    std::stable_sort(items.begin(), items.end(), [&](const T& a, const T& b) { return key(a) > key(b); });
}

// 1-based position of the last entry equal to nValue in a descending list.
template <class T>
std::uint32_t lastPositionOf(const std::vector<T>& sorted, T nValue)
{
    // Stays 0 when the value is not in the list.
    std::uint32_t nPlace = 0;
    for (std::size_t i = 0; i < sorted.size(); ++i) {
        if (sorted[i] == nValue) {
            nPlace = static_cast<std::uint32_t>(i + 1);
        }
    }
    return nPlace;
}

} // namespace

ChainEvaluation evaluateChain(const Company& company)
{
    ChainEvaluation result;
    result.nImage = company.m_nReputation;
    std::uint32_t nCleanliness = 0;
    std::uint32_t nOverall = 0;
    std::uint32_t nStores = 0;
    for (ListNode* p = company.m_pStores.getHead(); p != nullptr; p = p->getNext()) {
        const auto* pStore = static_cast<const Store*>(p);
        nCleanliness += pStore->m_nCleanliness;
        nOverall += pStore->m_nOverall;
        ++nStores;
    }
    // A company without stores keeps the default cleanliness and satisfaction, which also avoids
    // dividing by zero.
    if (nStores > 0) {
        result.nCleanliness = nCleanliness / nStores;
        result.nSatisfaction = nOverall / nStores;
    }
    // The unsigned difference is cast to signed, so debt above cash comes out negative.
    result.nWealth = static_cast<std::int64_t>(company.m_qwCash - company.m_qwDebt);
    return result;
}

std::uint32_t countLitSegments(std::uint32_t nValue)
{
    // Rounds the value to the nearest multiple of 200: for example, 300 gives (2000*2)/2000 = 2
    // and 99 gives 1990/2000 = 0.
    return ((nValue * 5 + 500) * 2) / 2000;
}

std::uint32_t countImageSegments(std::uint32_t nImage)
{
    // The image is capped at 100 before scaling, so the result runs 0-5: image 50 gives 500 and 3
    // segments, image 100 gives 5.
    return countLitSegments(std::min<std::uint32_t>(nImage, 100) * 10);
}

std::vector<std::uint32_t> scoreWealth(const std::vector<std::int64_t>& wealth)
{
    std::vector<std::int64_t> sorted = wealth;
    std::sort(sorted.begin(), sorted.end(), std::greater<>());
    const auto nChains = static_cast<std::uint32_t>(wealth.size());
    std::vector<std::uint32_t> scores;
    scores.reserve(wealth.size());
    for (const std::int64_t nWealth : wealth) {
        // The richest chain scores the chain count and the poorest scores 1. Tied chains take the
        // lower place: wealth {5, 9, 5} sorts to {9, 5, 5} and scores {1, 3, 1}.
        scores.push_back(nChains - lastPositionOf(sorted, nWealth) + 1);
    }
    return scores;
}

std::vector<SalesRankingRow> rankGoodsSales(const std::vector<std::uint32_t>& thisMonth,
                                            const std::vector<std::uint32_t>& lastMonth)
{
    // Only goods present in both months are ranked.
    const auto nGoods = static_cast<std::uint32_t>(std::min(thisMonth.size(), lastMonth.size()));
    std::vector<std::uint32_t> sortedLast(lastMonth.begin(), lastMonth.begin() + nGoods);
    std::sort(sortedLast.begin(), sortedLast.end(), std::greater<>());

    std::vector<std::uint32_t> order(nGoods);
    for (std::uint32_t i = 0; i < nGoods; ++i) {
        order[i] = i;
    }
    // The order runs by this month's sales, highest first; goods with equal sales keep their index
    // order.
    sortDescending(order, [&](std::uint32_t n) { return thisMonth[n]; });

    // When there are fewer goods than rows, the rows past them keep their default values.
    std::vector<SalesRankingRow> rows(SALES_RANKING_ROWS);
    std::uint32_t nTotal = 0;
    for (std::uint32_t i = 0; i < SALES_RANKING_ROWS && i < nGoods; ++i) {
        SalesRankingRow& row = rows[i];
        row.nGoods = static_cast<std::int32_t>(order[i]);
        row.nThisMonth = thisMonth[order[i]];
        row.nLastMonth = lastMonth[order[i]];
        // Goods that sold nothing last month share the last place.
        row.nPreviousPlace = lastPositionOf(sortedLast, row.nLastMonth);
        nTotal += row.nThisMonth;
    }
    // With nothing sold, the rows keep their default shares and no division by zero happens.
    if (nTotal == 0) {
        return rows;
    }
    std::uint32_t nSum = 0;
    for (SalesRankingRow& row : rows) {
        const std::uint32_t nPermille =
            static_cast<std::uint32_t>(static_cast<std::uint64_t>(row.nThisMonth) * 1000 / nTotal);
        // Permille is rounded half up to a percent: 334 gives 33 and 335 gives 34.
        row.nShare = nPermille / 10 + (nPermille % 10 >= 5 ? 1 : 0);
        nSum += row.nShare;
    }
    // Rounding leaves the sum a little off 100: the last row that sold takes
    // the difference, or, when it has too small a share to give, the last
    // one that can.
    for (auto it = rows.rbegin(); it != rows.rend() && nSum != 100; ++it) {
        // For example, shares 34, 34 and 33 sum to 101, so the last selling row drops to 32. A sum
        // of 99 adds 1 to the last row that sold anything.
        if (it->nThisMonth != 0 && (nSum < 100 || it->nShare >= nSum - 100)) {
            it->nShare = it->nShare + 100 - nSum;
            nSum = 100;
        }
    }
    return rows;
}

std::int32_t salesTrend(const SalesRankingRow& row, std::uint32_t nIndex)
{
    const std::uint32_t nPlace = nIndex + 1;
    // No trend arrow is shown for goods that sold nothing, have no previous place, or kept their
    // place.
    if (row.nThisMonth == 0 || row.nPreviousPlace == 0 || row.nPreviousPlace == nPlace) {
        return 0;
    }
    // A larger previous place number means the goods climbed, which gives 1; a fall gives -1.
    return row.nPreviousPlace > nPlace ? 1 : -1;
}
