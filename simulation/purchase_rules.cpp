// Orders, returns, prices and restock shares on the purchase screen's
// working copy, and writing it back into the company.
#include "simulation/purchase_rules.h"

#include <algorithm>
#include <limits>

#include "platform/log.h"
#include "simulation/company.h"
#include "simulation/goods_catalogue.h"

namespace {

// A PurchaseWorkingCopy holds, per goods and category id, a copy of each line in the company's
// ledger, and every rule but applyPurchase changes only those copies. Selections of list rows are
// flattened by walkSelection, so a goods reached through both a category row and its own row is
// handled once. orderGoods and returnGoods move stock in the copy and carry the remaining
// warehouse space in a counter the caller owns, seeded by openingFreeSpace. Money comes from
// comparing each company line's stock with its copy: isShortOfMoney only measures it, while
// applyPurchase books it into debt or cash and then overwrites the company's lines.
template <class Line, class Fn>
void forEachLine(const LinkedList& lines, Fn fn)
{
    for (ListNode* p = lines.getHead(); p != nullptr; p = p->getNext()) {
        fn(*static_cast<Line*>(p));
    }
}

// Sums in 64 bits and clamps, so 0xFFFFFFF0 + 0x20 yields 0xFFFFFFFF instead of wrapping to 0x10.
std::uint32_t addSaturated(std::uint32_t a, std::uint32_t b)
{
    const std::uint64_t n = std::uint64_t{a} + b;
    return n > std::numeric_limits<std::uint32_t>::max() ? std::numeric_limits<std::uint32_t>::max()
                                                         : static_cast<std::uint32_t>(n);
}

// Visits the selection as the rules walk it: each category row with its
// goods, each goods row unless its goods was visited already. fn returns
// false to end the walk.
template <class CategoryFn, class GoodsFn>
void walkSelection(const std::vector<PurchaseSelectionRow>& rows, CategoryFn onCategory, GoodsFn onGoods)
{
    // Ids already handed out, by a category or by a goods row; a linear search keeps only the
    // first visit.
    std::vector<std::uint32_t> seen;
    auto visited = [&](std::uint32_t n) { return std::find(seen.begin(), seen.end(), n) != seen.end(); };
    for (const PurchaseSelectionRow& row : rows) {
        if (row.bCategory) {
            std::vector<std::uint32_t> fresh;
            for (std::uint32_t nGoods : row.goods) {
                if (!visited(nGoods)) {
                    seen.push_back(nGoods);
                    fresh.push_back(nGoods);
                }
            }
            // A category whose goods were all seen earlier is still visited, with an empty list.
            if (!onCategory(row.nId, fresh)) {
                return;
            }
        } else if (!visited(row.nId)) {
            seen.push_back(row.nId);
            if (!onGoods(row.nId)) {
                return;
            }
        }
    }
}

} // namespace

// Example: cost 300, quantity 4 and factor 1.5 give 1200 × 1.5 = 1800.
std::uint32_t scaledAmount(std::uint32_t nCost, std::uint32_t nQuantity, float fFactor)
{
    const std::uint32_t nProduct = nCost * nQuantity;
    const double dAmount = static_cast<double>(std::uint64_t{nProduct}) * static_cast<double>(fFactor);
    // The negated test also sends NaN to 0, since NaN compares false; the later cap at 1.8e19
    // keeps the double under the 64-bit maximum before the integer cast.
    if (!(dAmount > 0.0)) {
        return 0;
    }
    // The low 32 bits of the truncated amount.
    return static_cast<std::uint32_t>(static_cast<std::uint64_t>(std::min(dAmount, 1.8e19)));
}

// The arrays are sized from the catalogue, so every in-range id has a slot, and m_hasGoods and
// m_hasCategory mark which slots hold a copied line. Without a ledger all flags stay 0 and every
// lookup returns null.
PurchaseWorkingCopy::PurchaseWorkingCopy(const Company& company, const GoodsCatalogue& catalogue)
    : m_catalogue(catalogue),
      m_nGoodsCount(catalogue.m_nCount),
      m_nCategoryCount(catalogue.m_nThemeCount),
      m_hasGoods(catalogue.m_nCount, 0),
      m_hasCategory(catalogue.m_nThemeCount, 0),
      m_pGoodsLines(new GoodsLine[catalogue.m_nCount]),
      m_pCategoryLines(new CategoryLine[catalogue.m_nThemeCount])
{
    if (company.m_pLedger == nullptr) {
        return;
    }
    forEachLine<GoodsLine>(company.m_pLedger->m_goodsLines.m_lines, [&](const GoodsLine& line) {
        // An id past the catalogue would index beyond the arrays; such lines are only counted, so
        // later rules and applyPurchase leave them untouched.
        if (line.m_nGoodsId >= m_nGoodsCount) {
            ++m_nSkippedLines;
            return;
        }
        m_hasGoods[line.m_nGoodsId] = 1;
        m_pGoodsLines[line.m_nGoodsId].assign(line);
    });
    forEachLine<CategoryLine>(company.m_pLedger->m_categoryLines.m_lines, [&](const CategoryLine& line) {
        if (line.m_nCategory >= m_nCategoryCount) {
            ++m_nSkippedLines;
            return;
        }
        m_hasCategory[line.m_nCategory] = 1;
        m_pCategoryLines[line.m_nCategory].assign(line);
    });
    if (m_nSkippedLines != 0) {
        platformLog("Purchase: %u goods or category lines name ids outside the catalogue; left as they are",
                    m_nSkippedLines);
    }
}

GoodsLine* PurchaseWorkingCopy::goods(std::uint32_t nGoods)
{
    // hasGoods checks the range before the flag, so an id beyond the catalogue yields null rather
    // than an index past the array.
    return hasGoods(nGoods) ? &m_pGoodsLines[nGoods] : nullptr;
}

const GoodsLine* PurchaseWorkingCopy::goods(std::uint32_t nGoods) const
{
    return hasGoods(nGoods) ? &m_pGoodsLines[nGoods] : nullptr;
}

CategoryLine* PurchaseWorkingCopy::category(std::uint32_t nCategory)
{
    return hasCategory(nCategory) ? &m_pCategoryLines[nCategory] : nullptr;
}

const CategoryLine* PurchaseWorkingCopy::category(std::uint32_t nCategory) const
{
    return hasCategory(nCategory) ? &m_pCategoryLines[nCategory] : nullptr;
}

std::uint32_t PurchaseWorkingCopy::cost(std::uint32_t nGoods) const
{
    return m_catalogue.getPrice(nGoods);
}

// Category shares are not counted, only goods lines that are carried and switched on; the 1000
// limit in the restock rules is checked against this sum.
std::uint16_t PurchaseWorkingCopy::sumRestockShares() const
{
    std::uint16_t nSum = 0;
    for (std::uint32_t i = 0; i < m_nGoodsCount; ++i) {
        if (m_hasGoods[i] != 0 && m_pGoodsLines[i].m_bAutoRestock != 0) {
            nSum = static_cast<std::uint16_t>(nSum + m_pGoodsLines[i].m_wRestockShare);
        }
    }
    return nSum;
}

std::vector<std::uint32_t> selectedGoods(const std::vector<PurchaseSelectionRow>& rows)
{
    std::vector<std::uint32_t> goods;
    // Example: a goods row 5, then category 2 with goods 4, 5 and 6, gives 5, 4, 6.
    walkSelection(
        rows,
        [&](std::uint32_t, const std::vector<std::uint32_t>& fresh) {
            goods.insert(goods.end(), fresh.begin(), fresh.end());
            return true;
        },
        [&](std::uint32_t nGoods) {
            goods.push_back(nGoods);
            return true;
        });
    return goods;
}

std::uint32_t openingCapacity(const Company& company)
{
    // A capacity above 32 bits is held at 0xFFFFFFFF.
    return static_cast<std::uint32_t>(
        std::min<std::uint64_t>(company.getWarehouseCapacity(), std::numeric_limits<std::uint32_t>::max()));
}

std::uint32_t openingFreeSpace(const Company& company)
{
    const std::uint32_t nCapacity = openingCapacity(company);
    // Without a ledger the stock counts as 0, so the whole capacity is free.
    const std::uint32_t nStock = company.m_pLedger != nullptr ? company.getWarehouseStock() : 0;
    // An over-full warehouse has no room; a wrapped difference would allow unlimited orders.
    return nStock >= nCapacity ? 0 : nCapacity - nStock;
}

// The factor is applied once to the summed cost, not per goods: two goods costing 3, quantity 1,
// factor 0.5 give 6 × 0.5 = 3 here, while applyPurchase books 1 + 1 = 2 because scaledAmount
// truncates each 1.5. Every listed goods is counted, whether the copy carries it or not.
OrderTotals computeOrderTotals(const PurchaseWorkingCopy& copy, const std::vector<std::uint32_t>& goods,
                               std::uint32_t nQuantity, float fPurchaseFactor)
{
    OrderTotals totals;
    for (std::uint32_t nGoods : goods) {
        totals.nCost += copy.cost(nGoods) * nQuantity;
        totals.nCount += nQuantity;
    }
    totals.nCost = scaledAmount(totals.nCost, 1, fPurchaseFactor);
    return totals;
}

// nFreeSpace is shared with returnGoods across calls and shrinks by each amount added. Example: 10
// free, quantity 4, three goods: they get 4, 4 and 2, the third sets bWarehouseFull, and the space
// ends at 0.
OrderOutcome orderGoods(PurchaseWorkingCopy& copy, const Company& company, const std::vector<std::uint32_t>& goods,
                        std::uint32_t nQuantity, std::uint32_t& nFreeSpace)
{
    OrderOutcome outcome;
    if (nFreeSpace == 0) {
        return outcome;
    }
    for (std::uint32_t nGoods : goods) {
        if (nFreeSpace == 0) {
            break;
        }
        GoodsLine* pLine = copy.goods(nGoods);
        if (pLine == nullptr) {
            // A goods the company does not carry is skipped without using space.
            continue;
        }
        std::uint32_t nAdded = nQuantity;
        if (nQuantity > nFreeSpace) {
            outcome.bWarehouseFull = true;
            nAdded = nFreeSpace;
        }
        nFreeSpace -= nAdded;
        pLine->m_nWarehouseStock = addSaturated(pLine->m_nWarehouseStock, nAdded);
    }
    // The money check runs only when nothing was clipped, and it weighs every pending change in
    // the copy, not just this order; a full warehouse wins as the single clip.
    if (outcome.bWarehouseFull) {
        outcome.nClip = CLIP_WAREHOUSE_FULL;
    } else if (isShortOfMoney(copy, company)) {
        outcome.bShortOfMoney = true;
        outcome.nClip = CLIP_SHORT_OF_MONEY;
    }
    return outcome;
}

void returnGoods(PurchaseWorkingCopy& copy, const std::vector<std::uint32_t>& goods, std::uint32_t nQuantity,
                 std::uint32_t& nFreeSpace)
{
    for (std::uint32_t nGoods : goods) {
        GoodsLine* pLine = copy.goods(nGoods);
        if (pLine == nullptr) {
            continue;
        }
        // Example: stock 3 with quantity 5 takes 3 and frees 3 units, so the stock never goes
        // below 0.
        const std::uint32_t nTaken = std::min(nQuantity, pLine->m_nWarehouseStock);
        nFreeSpace = addSaturated(nFreeSpace, nTaken);
        pLine->m_nWarehouseStock -= nTaken;
    }
}

// Only lines the copy carries count; an unchanged stock falls into the refund branch and adds 0.
bool isShortOfMoney(const PurchaseWorkingCopy& copy, const Company& company)
{
    if (company.m_pLedger == nullptr) {
        return false;
    }
    std::uint64_t nCosts = 0;
    std::uint64_t nRefunds = 0;
    forEachLine<GoodsLine>(company.m_pLedger->m_goodsLines.m_lines, [&](const GoodsLine& line) {
        const GoodsLine* pWork = copy.goods(line.m_nGoodsId);
        if (pWork == nullptr) {
            return;
        }
        const std::uint32_t nOld = line.m_nWarehouseStock;
        const std::uint32_t nNew = pWork->m_nWarehouseStock;
        const std::uint32_t nCost = copy.cost(line.m_nGoodsId);
        if (nNew > nOld) {
            nCosts += scaledAmount(nCost, nNew - nOld, company.m_fPurchaseFactor);
        } else {
            nRefunds += scaledAmount(nCost, nOld - nNew, company.m_fReturnFactor);
        }
    });
    // The unsigned difference, read as signed, is negative when the right side is larger: cash
    // 100, refunds 0, debt 50, costs 80 give -30, so the result is true.
    const auto nBalance = static_cast<std::int64_t>((company.m_qwCash + nRefunds) - (company.m_qwDebt + nCosts));
    return nBalance < 0;
}

// Example with cost 50: 120 becomes 100 and -5 becomes 1; a cost of 0 allows only 1.
std::uint32_t clampSalePrice(std::int64_t nPrice, std::uint32_t nCost)
{
    const std::int64_t nMax = std::max<std::int64_t>(1, std::int64_t{nCost} * 2);
    return static_cast<std::uint32_t>(std::clamp<std::int64_t>(nPrice, 1, nMax));
}

// Truncates: price 199 at cost 200 gives 99; the 64-bit product keeps price × 100 from wrapping.
std::uint32_t pricePercentage(std::uint32_t nPrice, std::uint32_t nCost)
{
    // A goods without a cost has no percentage; never divide by it.
    return nCost == 0 ? 0 : static_cast<std::uint32_t>(std::uint64_t{nPrice} * 100 / nCost);
}

// Example: cost 7 at 10% gives 0.7, truncated to 0 and raised to 1; large results stop at
// 0xFFFFFFFF.
std::uint32_t priceForPercentage(std::uint32_t nCost, std::uint32_t nPercent)
{
    const std::uint64_t nPrice = std::uint64_t{nCost} * nPercent / 100;
    return nPrice == 0 ? 1 : static_cast<std::uint32_t>(std::min<std::uint64_t>(nPrice, 0xFFFFFFFFu));
}

// Each goods is clamped against its own cost, so one entered price can land differently per goods;
// goods the copy lacks are skipped.
void applySalePrice(PurchaseWorkingCopy& copy, const std::vector<std::uint32_t>& goods, std::int64_t nPrice)
{
    for (std::uint32_t nGoods : goods) {
        if (GoodsLine* pLine = copy.goods(nGoods)) {
            pLine->m_nPrice = clampSalePrice(nPrice, copy.cost(nGoods));
        }
    }
}

// Each price follows its own cost through priceForPercentage, with no upper limit of twice the
// cost as in applySalePrice.
void applyPricePercentage(PurchaseWorkingCopy& copy, const std::vector<std::uint32_t>& goods,
                          std::uint32_t nPercent)
{
    for (std::uint32_t nGoods : goods) {
        if (GoodsLine* pLine = copy.goods(nGoods)) {
            pLine->m_nPrice = priceForPercentage(copy.cost(nGoods), nPercent);
        }
    }
}

// A category anchor reads the category line itself, not its goods; an anchor the copy lacks counts
// as off.
bool anchorRestocks(const PurchaseWorkingCopy& copy, const PurchaseSelectionRow& anchor)
{
    if (anchor.bCategory) {
        const CategoryLine* p = copy.category(anchor.nId);
        return p != nullptr && p->m_bAutoRestock != 0;
    }
    const GoodsLine* p = copy.goods(anchor.nId);
    return p != nullptr && p->m_bAutoRestock != 0;
}

std::uint16_t anchorShare(const PurchaseWorkingCopy& copy, const PurchaseSelectionRow& anchor)
{
    if (anchor.bCategory) {
        const CategoryLine* p = copy.category(anchor.nId);
        return p != nullptr ? p->m_wRestockShare : 0;
    }
    const GoodsLine* p = copy.goods(anchor.nId);
    return p != nullptr ? p->m_wRestockShare : 0;
}

bool toggleAutoRestock(PurchaseWorkingCopy& copy, const std::vector<PurchaseSelectionRow>& rows,
                       const PurchaseSelectionRow& anchor)
{
    auto setGoods = [&](std::uint32_t nGoods, bool bOn) {
        if (GoodsLine* p = copy.goods(nGoods)) {
            p->m_bAutoRestock = bOn ? 1 : 0;
            if (!bOn) {
                p->m_wRestockShare = 0;
            }
        }
    };
    auto setCategory = [&](std::uint32_t nCategory, bool bOn) {
        if (CategoryLine* p = copy.category(nCategory)) {
            p->m_bAutoRestock = bOn ? 1 : 0;
            if (!bOn) {
                p->m_wRestockShare = 0;
            }
        }
    };
    // The new state is the opposite of the anchor's and is applied to every row alike, whatever
    // each line held before.
    const bool bOn = !anchorRestocks(copy, anchor);
    // Only switching on is refused; switching off always proceeds and zeroes the shares, while
    // switching on keeps whatever share a line already has.
    if (bOn && copy.sumRestockShares() >= RESTOCK_SHARE_TOTAL) {
        return false;
    }
    for (const PurchaseSelectionRow& row : rows) {
        if (row.bCategory) {
            setCategory(row.nId, bOn);
            for (std::uint32_t nGoods : row.goods) {
                setGoods(nGoods, bOn);
            }
        } else {
            // Switching off a single goods also switches off its category, so no category stays on
            // over a goods that is off; switching one on leaves the category as it is.
            if (!bOn && copy.hasGoods(row.nId)) {
                setCategory(copy.m_catalogue.getCategory(row.nId), false);
            }
            setGoods(row.nId, bOn);
        }
    }
    return bOn;
}

RatioOutcome applyRestockRatio(PurchaseWorkingCopy& copy, const std::vector<PurchaseSelectionRow>& rows,
                               std::uint32_t nRatio)
{
    RatioOutcome outcome;
    // Ratios above 1000 are held at 1000.
    const auto nShare = static_cast<std::uint16_t>(std::min<std::uint32_t>(nRatio, RESTOCK_SHARE_TOTAL));
    // One goods line: the ratio, or what is left of the 1000 when the ratio would pass it.
    auto giveShare = [&](GoodsLine& line) {
        // The sum is recounted for each line, so shares given earlier in the walk count. Example:
        // sum 900, this line at 100, ratio 300: 300 - 100 + 900 = 1100, so the line gets 100 + 100
        // = 200 and the sum is exactly 1000. When the sum is already 1000 or more, the line keeps
        // its share but the cap is still reported.
        const std::uint32_t nSum = copy.sumRestockShares();
        if (std::int64_t{nShare} - line.m_wRestockShare + nSum > RESTOCK_SHARE_TOTAL) {
            if (nSum < RESTOCK_SHARE_TOTAL) {
                line.m_wRestockShare = static_cast<std::uint16_t>(line.m_wRestockShare + RESTOCK_SHARE_TOTAL - nSum);
            }
            outcome.bCapped = true;
            outcome.nCappedShare = line.m_wRestockShare;
            return false;
        }
        line.m_wRestockShare = nShare;
        return true;
    };
    walkSelection(
        rows,
        [&](std::uint32_t nCategory, const std::vector<std::uint32_t>& goods) {
            // The category's share is set first and only when it restocks; its goods still get
            // shares by their own switches even when it does not.
            CategoryLine* pCategory = copy.category(nCategory);
            if (pCategory != nullptr && pCategory->m_bAutoRestock != 0) {
                pCategory->m_wRestockShare = nShare;
            }
            for (std::uint32_t nGoods : goods) {
                GoodsLine* pLine = copy.goods(nGoods);
                if (pLine == nullptr || pLine->m_bAutoRestock == 0) {
                    continue;
                }
                if (!giveShare(*pLine)) {
                    // The category shows the share of the goods that was capped.
                    if (pCategory != nullptr && pCategory->m_bAutoRestock != 0) {
                        pCategory->m_wRestockShare = pLine->m_wRestockShare;
                    }
                    break;
                }
            }
            // A full 1000 ends the whole walk, so later rows get nothing.
            return copy.sumRestockShares() < RESTOCK_SHARE_TOTAL;
        },
        [&](std::uint32_t nGoods) {
            GoodsLine* pLine = copy.goods(nGoods);
            if (pLine == nullptr || pLine->m_bAutoRestock == 0) {
                return true;
            }
            // A capped goods row also ends the walk.
            return giveShare(*pLine);
        });
    return outcome;
}

// Lines outside the copy, such as skipped ids, never count as changed; the || stops comparing once
// a change is found.
bool hasPurchaseChanges(const PurchaseWorkingCopy& copy, const Company& company)
{
    if (company.m_pLedger == nullptr) {
        return false;
    }
    bool bChanged = false;
    forEachLine<CategoryLine>(company.m_pLedger->m_categoryLines.m_lines, [&](const CategoryLine& line) {
        const CategoryLine* p = copy.category(line.m_nCategory);
        bChanged = bChanged || (p != nullptr && !line.equals(*p));
    });
    forEachLine<GoodsLine>(company.m_pLedger->m_goodsLines.m_lines, [&](const GoodsLine& line) {
        const GoodsLine* p = copy.goods(line.m_nGoodsId);
        bChanged = bChanged || (p != nullptr && !line.equals(*p));
    });
    return bChanged;
}

void applyPurchase(const PurchaseWorkingCopy& copy, Company& company)
{
    if (company.m_pLedger == nullptr) {
        return;
    }
    forEachLine<CategoryLine>(company.m_pLedger->m_categoryLines.m_lines, [&](CategoryLine& line) {
        if (const CategoryLine* p = copy.category(line.m_nCategory)) {
            line.assign(*p);
        }
    });
    forEachLine<GoodsLine>(company.m_pLedger->m_goodsLines.m_lines, [&](GoodsLine& line) {
        const GoodsLine* p = copy.goods(line.m_nGoodsId);
        if (p == nullptr) {
            return;
        }
        const std::uint32_t nOld = line.m_nWarehouseStock;
        const std::uint32_t nNew = p->m_nWarehouseStock;
        const std::uint32_t nCost = copy.cost(line.m_nGoodsId);
        // Example: stock 10 becoming 14 at cost 5 and factor 1 adds 20 to the debt and the
        // purchase cost; 14 becoming 10 with a return factor of 0.5 adds 10 to the cash and the
        // returns.
        if (nOld < nNew) {
            const std::uint32_t nAmount = scaledAmount(nCost, nNew - nOld, company.m_fPurchaseFactor);
            company.m_qwDebt += nAmount;
            company.addPurchaseCost(nAmount);
        } else {
            const std::uint32_t nAmount = scaledAmount(nCost, nOld - nNew, company.m_fReturnFactor);
            company.m_qwCash += nAmount;
            company.addReturnValue(nAmount);
        }
        line.assign(*p);
    });
}
