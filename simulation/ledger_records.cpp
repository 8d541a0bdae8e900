// Goods lines, category lines, the sales tally and the monthly history.
#include <algorithm>

#include "simulation/goods_ledger.h"
#include "simulation/monthly_history.h"

void GoodsLine::assign(const GoodsLine& other)
{
    // The same six fields are copied here and compared by equals; a field added to one should be
    // added to the other.
    m_nGoodsId = other.m_nGoodsId;
    m_nShelfQuantity = other.m_nShelfQuantity;
    m_nPrice = other.m_nPrice;
    m_nWarehouseStock = other.m_nWarehouseStock;
    m_bAutoRestock = other.m_bAutoRestock;
    m_wRestockShare = other.m_wRestockShare;
}

bool GoodsLine::equals(const GoodsLine& other) const
{
    return m_nGoodsId == other.m_nGoodsId && m_nShelfQuantity == other.m_nShelfQuantity &&
           m_nPrice == other.m_nPrice && m_nWarehouseStock == other.m_nWarehouseStock &&
           m_bAutoRestock == other.m_bAutoRestock && m_wRestockShare == other.m_wRestockShare;
}

void CategoryLine::assign(const CategoryLine& other)
{
    m_nCategory = other.m_nCategory;
    m_nGoodsCount = other.m_nGoodsCount;
    m_bAutoRestock = other.m_bAutoRestock;
    m_wRestockShare = other.m_wRestockShare;
}

bool CategoryLine::equals(const CategoryLine& other) const
{
    return m_nCategory == other.m_nCategory && m_nGoodsCount == other.m_nGoodsCount &&
           m_bAutoRestock == other.m_bAutoRestock && m_wRestockShare == other.m_wRestockShare;
}

GoodsLine* GoodsLines::find(std::uint32_t nGoods) const
{
    // A linear walk that returns the first line with the id; an unknown id gives null.
    for (auto* p = getHead(); p != nullptr; p = static_cast<GoodsLine*>(p->getNext())) {
        if (p->m_nGoodsId == nGoods) {
            return p;
        }
    }
    return nullptr;
}

std::uint32_t GoodsLines::getWarehouseStock(std::uint32_t nGoods) const
{
    const GoodsLine* p = find(nGoods);
    // Goods with no line read as 0 stock, and 0 price in getPrice.
    return p != nullptr ? p->m_nWarehouseStock : 0;
}

std::uint32_t GoodsLines::getPrice(std::uint32_t nGoods) const
{
    const GoodsLine* p = find(nGoods);
    return p != nullptr ? p->m_nPrice : 0;
}

CategoryLine* CategoryLines::find(std::uint32_t nCategory) const
{
    for (auto* p = getHead(); p != nullptr; p = static_cast<CategoryLine*>(p->getNext())) {
        if (p->m_nCategory == nCategory) {
            return p;
        }
    }
    return nullptr;
}

void GoodsSalesTally::add(std::uint32_t nGoods, std::uint32_t n)
{
    // Ids at or past the tally's size are ignored, not grown into.
    if (nGoods < m_nCount) {
        m_pThisMonth[nGoods] += n;
    }
}

void GoodsSalesTally::roll()
{
    // This month is copied to last month first, then zeroed for the new month.
    m_pLastMonth = m_pThisMonth;
    std::fill(m_pThisMonth.begin(), m_pThisMonth.end(), 0);
}

std::uint32_t MonthlyHistory::getFirstMonth() const
{
    const MonthRecord* p = getFirst();
    // An empty history reports month 1.
    return p != nullptr ? p->m_nMonth : 1;
}

std::uint32_t MonthlyHistory::countYears() const
{
    const std::uint32_t n = getCount();
    const std::uint32_t m = getFirstMonth();
    // Example: first month 4 and 12 records gives k = 3 and 2 years (April to December, then
    // January to March). First month 1 and 24 records gives k = 12 and also 2 years.
    if (n + m <= 13) {
        return 1;
    }
    const std::uint32_t k = n + m - 13;
    return k % 12 == 0 ? k / 12 + 1 : k / 12 + 2;
}

std::uint32_t MonthlyHistory::getFirstMonthOfYear(std::uint32_t nYear) const
{
    return nYear == 0 ? getFirstMonth() : 1;
}

std::uint32_t MonthlyHistory::getLastMonthOfYear(std::uint32_t nYear) const
{
    const std::uint32_t nYears = countYears();
    if (nYear >= nYears) {
        return 1;
    }
    if (nYear + 1 < nYears) {
        return 12;
    }
    const MonthRecord* p = getCurrent();
    return p != nullptr ? p->m_nMonth : 1;
}

MonthRecord* MonthlyHistory::getYearRecord(std::uint32_t nYear) const
{
    if (nYear >= countYears()) {
        return nullptr;
    }
    // Records before year n's January: year 1 with first month 4 gives 12 - 4 + 1 = 9, and index 9
    // is that January.
    const std::uint32_t nPlaces = nYear == 0 ? 0 : 12 * nYear - getFirstMonth() + 1;
    if (nPlaces >= getCount()) {
        return nullptr;
    }
    return static_cast<MonthRecord*>(m_records.getNodeAt(static_cast<std::int32_t>(nPlaces)));
}

MonthRecord* MonthlyHistory::startMonth(std::uint32_t nMonth)
{
    auto* p = new MonthRecord;
    // The stored month is nMonth % 12 + 1: 3 gives 4, and 12 wraps to 1.
    p->m_nMonth = static_cast<std::uint8_t>(nMonth % 12 + 1);
    m_records.append(p);
    return p;
}
