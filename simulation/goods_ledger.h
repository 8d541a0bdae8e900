#pragma once
// A company's goods bookkeeping: which goods it carries at what price and
// with how much in its warehouse (goods lines), its goods categories
// (category lines), and its per-goods sales counters.
#include <cstdint>
#include <vector>

#include "canvas/linked_list.h"

class Company;

class GoodsLine : public ListNode
{
public:
    void assign(const GoodsLine& other);
    bool equals(const GoodsLine& other) const;

    std::uint32_t m_nGoodsId = 0;
    // Capacity of all slots of this goods in all the company's stores.
    std::uint32_t m_nShelfQuantity = 0;
    std::uint32_t m_nPrice = 0;
    std::uint32_t m_nWarehouseStock = 0;
    std::uint8_t m_bAutoRestock = 0;
    // Per mille of the warehouse capacity that automatic restocking fills.
    std::uint16_t m_wRestockShare = 0;
};

class CategoryLine : public ListNode
{
public:
    void assign(const CategoryLine& other);
    bool equals(const CategoryLine& other) const;

    std::uint16_t m_nCategory = 0;
    std::uint32_t m_nGoodsCount = 0;
    // The category's own restock switch and share, set by the purchase screen.
    std::uint8_t m_bAutoRestock = 0;
    std::uint16_t m_wRestockShare = 0;
};

class GoodsLines
{
public:
    explicit GoodsLines(Company* pCompany) : m_pCompany(pCompany) {}

    GoodsLine* find(std::uint32_t nGoods) const;
    // 0 when the company has no line for the goods.
    std::uint32_t getWarehouseStock(std::uint32_t nGoods) const;
    std::uint32_t getPrice(std::uint32_t nGoods) const;
    std::uint32_t getCount() const { return m_lines.getCount(); }
    GoodsLine* getHead() const { return static_cast<GoodsLine*>(m_lines.getHead()); }

    LinkedList m_lines;
    Company* m_pCompany;
};

class CategoryLines
{
public:
    CategoryLine* find(std::uint32_t nCategory) const;
    CategoryLine* getHead() const { return static_cast<CategoryLine*>(m_lines.getHead()); }

    LinkedList m_lines;
};

class GoodsLedger
{
public:
    explicit GoodsLedger(Company* pCompany) : m_goodsLines(pCompany), m_pCompany(pCompany) {}

    CategoryLines m_categoryLines;
    GoodsLines m_goodsLines;
    Company* m_pCompany;
};

// Per-goods counters indexed by goods id, sized to the catalogue.
class GoodsSalesTally
{
public:
    explicit GoodsSalesTally(std::uint32_t nCount)
        : m_nCount(nCount), m_pThisMonth(nCount), m_pLastMonth(nCount), m_pThirdCounts(nCount)
    {
    }

    // Adds to this month's count; nothing for a goods beyond the table.
    void add(std::uint32_t nGoods, std::uint32_t n);
    // Month end: last month := this month, this month := 0.
    void roll();

    std::uint32_t m_nCount;
    std::vector<std::uint32_t> m_pThisMonth;
    std::vector<std::uint32_t> m_pLastMonth;
    // Saved and restored; the game gives it no meaning of its own.
    std::vector<std::uint32_t> m_pThirdCounts;
};
