#pragma once
// The rules of the purchase screen: a working copy of a company's goods and
// category lines that orders, returns, prices and restock shares change, and
// the one step that writes it back into the company with its costs and
// refunds. No rule here touches the company but applyPurchase.
#include <cstdint>
#include <memory>
#include <vector>

#include "simulation/goods_ledger.h"

class Company;
class GoodsCatalogue;

// Restock shares are thousandths of the warehouse capacity.
constexpr std::uint32_t RESTOCK_SHARE_TOTAL = 1000;
// Advisor clips of the purchase rules.
constexpr std::int32_t CLIP_SHORT_OF_MONEY = 216;
constexpr std::int32_t CLIP_WAREHOUSE_FULL = 226;

// cost x quantity as an unsigned 32-bit product, times a float factor in
// double precision, truncated toward zero; the low 32 bits of the result.
std::uint32_t scaledAmount(std::uint32_t nCost, std::uint32_t nQuantity, float fFactor);

class PurchaseWorkingCopy
{
public:
    // Copies of the company's lines, indexed by goods and category id. Lines
    // whose id lies outside the catalogue (a damaged save) are left out and
    // counted in m_nSkippedLines.
    PurchaseWorkingCopy(const Company& company, const GoodsCatalogue& catalogue);

    bool hasGoods(std::uint32_t nGoods) const { return nGoods < m_nGoodsCount && m_hasGoods[nGoods] != 0; }
    bool hasCategory(std::uint32_t nCategory) const
    {
        return nCategory < m_nCategoryCount && m_hasCategory[nCategory] != 0;
    }
    // Null for a goods or category the company does not carry.
    GoodsLine* goods(std::uint32_t nGoods);
    const GoodsLine* goods(std::uint32_t nGoods) const;
    CategoryLine* category(std::uint32_t nCategory);
    const CategoryLine* category(std::uint32_t nCategory) const;
    // The catalogue's cost; 0 for an unknown goods.
    std::uint32_t cost(std::uint32_t nGoods) const;
    // Over the goods carried that restock automatically, as a 16-bit sum.
    std::uint16_t sumRestockShares() const;

    const GoodsCatalogue& m_catalogue;
    std::uint32_t m_nGoodsCount;
    std::uint32_t m_nCategoryCount;
    std::vector<std::uint8_t> m_hasGoods;
    std::vector<std::uint8_t> m_hasCategory;
    std::unique_ptr<GoodsLine[]> m_pGoodsLines;
    std::unique_ptr<CategoryLine[]> m_pCategoryLines;
    std::uint32_t m_nSkippedLines = 0;
};

// One selected row of the purchase list: a category with its goods rows in
// list order, or a single goods.
struct PurchaseSelectionRow
{
    bool bCategory = false;
    std::uint32_t nId = 0;
    // For a category row: the goods below it.
    std::vector<std::uint32_t> goods;
};

// The goods a selection stands for, each once, in the order of the walk: a
// category stands for its goods; a goods already visited (by its category
// or by its own row, in either order) is skipped.
std::vector<std::uint32_t> selectedGoods(const std::vector<PurchaseSelectionRow>& rows);

// Warehouse figures at opening: the capacity saturated to 32 bits and the
// free space, 0 for a warehouse holding more than its capacity.
std::uint32_t openingCapacity(const Company& company);
std::uint32_t openingFreeSpace(const Company& company);

struct OrderTotals
{
    std::uint32_t nCost = 0;
    std::uint32_t nCount = 0;
};
OrderTotals computeOrderTotals(const PurchaseWorkingCopy& copy, const std::vector<std::uint32_t>& goods,
                               std::uint32_t nQuantity, float fPurchaseFactor);

struct OrderOutcome
{
    // A goods got less than the quantity: the space ran out.
    bool bWarehouseFull = false;
    // Cash plus refunds would fall below debt plus purchase costs.
    bool bShortOfMoney = false;
    // The advisor clip the screen speaks, 0 for none.
    std::int32_t nClip = 0;
};
// Orders the quantity of each goods while free space lasts.
OrderOutcome orderGoods(PurchaseWorkingCopy& copy, const Company& company, const std::vector<std::uint32_t>& goods,
                        std::uint32_t nQuantity, std::uint32_t& nFreeSpace);
// Returns the quantity of each goods, at most its stock; never warns.
void returnGoods(PurchaseWorkingCopy& copy, const std::vector<std::uint32_t>& goods, std::uint32_t nQuantity,
                 std::uint32_t& nFreeSpace);
// Whether the pending changes leave cash + refunds below debt + costs.
bool isShortOfMoney(const PurchaseWorkingCopy& copy, const Company& company);

// A sale price held to 1 .. 2 x cost (1 when the cost is 0).
std::uint32_t clampSalePrice(std::int64_t nPrice, std::uint32_t nCost);
// The price as a percentage of the cost; 0 for a cost of 0.
std::uint32_t pricePercentage(std::uint32_t nPrice, std::uint32_t nCost);
// The price for a percentage of the cost, at least 1.
std::uint32_t priceForPercentage(std::uint32_t nCost, std::uint32_t nPercent);
void applySalePrice(PurchaseWorkingCopy& copy, const std::vector<std::uint32_t>& goods, std::int64_t nPrice);
void applyPricePercentage(PurchaseWorkingCopy& copy, const std::vector<std::uint32_t>& goods,
                          std::uint32_t nPercent);

// The automatic-restocking switch, decided by the anchor row's own line.
// Returns the anchor's new state (true: on); switching on is refused (false,
// nothing changed) while the shares already sum to 1000.
bool toggleAutoRestock(PurchaseWorkingCopy& copy, const std::vector<PurchaseSelectionRow>& rows,
                       const PurchaseSelectionRow& anchor);
// The anchor row's own line: its restock switch and share.
bool anchorRestocks(const PurchaseWorkingCopy& copy, const PurchaseSelectionRow& anchor);
std::uint16_t anchorShare(const PurchaseWorkingCopy& copy, const PurchaseSelectionRow& anchor);

struct RatioOutcome
{
    // A share was capped so that the shares sum to exactly 1000.
    bool bCapped = false;
    // The share that was capped (the goods line's, or its category's after
    // a cap inside a category).
    std::uint16_t nCappedShare = 0;
};
// Gives the automatically restocked goods (and categories) of the
// selection the ratio as their share, holding the sum at or below 1000.
RatioOutcome applyRestockRatio(PurchaseWorkingCopy& copy, const std::vector<PurchaseSelectionRow>& rows,
                               std::uint32_t nRatio);

// Whether any line of the company differs from the working copy.
bool hasPurchaseChanges(const PurchaseWorkingCopy& copy, const Company& company);
// Writes the working copy into the company: purchases raise the debt and
// the month's purchase cost, returns the cash and the month's returns.
void applyPurchase(const PurchaseWorkingCopy& copy, Company& company);
