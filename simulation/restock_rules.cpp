/*
 * Edits a RestockPlan, which is a copy of a shelf's slots laid out as rows, and then writes it
 * back to the shelf. openRestockPlan records each used slot twice: once as an editable row, and
 * once as the opening state. Later lookups of opening stock and the final give-back read that
 * opening state. The row edits (placing goods, clearing, capacity steps, balancing) touch only the
 * plan and move capacity between the rows and m_nRemaining. applyRestockPlan is the one step that
 * writes the shelf, the company's warehouse and the store.
 */
#include "simulation/restock_rules.h"

#include <algorithm>

#include "simulation/company.h"
#include "simulation/store.h"

namespace {

bool isRow(std::int32_t nRow)
{
    // Row numbers come from the screen and may be NO_ROW (-1), so every row edit checks them here
    // first.
    return nRow >= 0 && nRow < RESTOCK_ROWS;
}

std::uint32_t usedSlots(const Shelf& shelf)
{
    // Clamps the shelf's count so that a count above the slot array never indexes past it.
    return std::min(shelf.m_nSlotCount, SHELF_SLOT_COUNT);
}

// The units the goods had on the shelf at opening; 0 when it was not there.
std::uint16_t openingStockOf(const RestockPlan& plan, std::uint32_t nGoods)
{
    // Scans every opening slot in use, not just the first m_nSlotCount. If duplicates exist, the
    // first slot holding the goods wins.
    for (std::size_t j = 0; j < SHELF_SLOT_COUNT; ++j) {
        if (plan.m_abOpeningInUse[j] != 0 && plan.m_anOpeningGoods[j] == nGoods) {
            return plan.m_anOpeningStock[j];
        }
    }
    return 0;
}

} // namespace

RestockPlan openRestockPlan(const Shelf& shelf)
{
    // Rows past the shelf's used slots keep the struct's defaults: not in use, goods -1, capacity
    // 0.
    RestockPlan plan;
    plan.m_nShelfCapacity = shelf.m_wCapacity;
    std::int64_t nAssigned = 0;
    for (std::uint32_t j = 0; j < usedSlots(shelf); ++j) {
        const ShelfSlot& slot = *shelf.m_apSlots[j];
        plan.m_abOpeningInUse[j] = 1;
        plan.m_anOpeningGoods[j] = slot.m_nGoodsId;
        plan.m_anOpeningStock[j] = slot.m_nQuantity;
        plan.m_abInUse[j] = 1;
        plan.m_anGoods[j] = slot.m_nGoodsId;
        plan.m_anCapacity[j] = slot.m_nCapacity;
        plan.m_anStock[j] = slot.m_nQuantity;
        nAssigned += slot.m_nCapacity;
    }
    // The sum is taken in 64 bits and floored at INT32_MIN, so slots asking far more than the
    // shelf holds give a large negative value instead of wrapping. For example, shelf capacity 100
    // with slots of 30 and 50 leaves 20.
    plan.m_nRemaining = static_cast<std::int32_t>(std::max<std::int64_t>(plan.m_nShelfCapacity - nAssigned, INT32_MIN));
    return plan;
}

std::int32_t openingSelectedRow(const Shelf& shelf)
{
    // Slots fill rows from 0, so the slot count is the first empty row. For example, 4 slots
    // select row 4, and 10 slots select row 9.
    return static_cast<std::int32_t>(std::min(shelf.m_nSlotCount, SHELF_SLOT_COUNT - 1));
}

std::int32_t findRowHolding(const RestockPlan& plan, std::uint32_t nGoods)
{
    for (std::int32_t r = 0; r < RESTOCK_ROWS; ++r) {
        const auto i = static_cast<std::size_t>(r);
        // Goods ids are compared as int32. Rows without goods hold -1, but those rows are also not
        // in use, so they never match.
        if (plan.m_abInUse[i] != 0 && plan.m_anGoods[i] == static_cast<std::int32_t>(nGoods)) {
            return r;
        }
    }
    return NO_ROW;
}

void putGoodsInRow(RestockPlan& plan, std::int32_t nRow, std::uint32_t nGoods)
{
    if (!isRow(nRow)) {
        return;
    }
    const auto i = static_cast<std::size_t>(nRow);
    // The stock comes from the opening snapshot, not from the row being replaced. If goods 7 had
    // 12 units at opening, the row gets 12; goods new to the shelf get 0.
    plan.m_anStock[i] = openingStockOf(plan, nGoods);
    plan.m_anGoods[i] = static_cast<std::int32_t>(nGoods);
    plan.m_abInUse[i] = 1;
}

std::int32_t moveGoodsLeft(RestockPlan& plan, std::int32_t nSelected, std::uint32_t nGoods)
{
    const std::int32_t nHolding = findRowHolding(plan, nGoods);
    if (nHolding != NO_ROW) {
        return nHolding;
    }
    // An invalid selected row leaves the plan unchanged, but it is still returned.
    putGoodsInRow(plan, nSelected, nGoods);
    return nSelected;
}

void clearRow(RestockPlan& plan, std::int32_t nRow)
{
    if (!isRow(nRow)) {
        return;
    }
    const auto i = static_cast<std::size_t>(nRow);
    // Capacity returns to m_nRemaining. The row's stock value is left as is, and applyRestockPlan
    // skips rows not in use.
    plan.m_nRemaining += static_cast<std::int32_t>(plan.m_anCapacity[i]);
    plan.m_anCapacity[i] = 0;
    plan.m_anGoods[i] = -1;
    plan.m_abInUse[i] = 0;
}

std::int32_t placeByDoubleClick(RestockPlan& plan, std::int32_t nSelected, std::uint32_t nGoods)
{
    const std::int32_t nHolding = findRowHolding(plan, nGoods);
    if (nHolding != NO_ROW) {
        return nHolding;
    }
    std::int32_t nRow = nSelected;
    // The loop does not break, so nRow ends on the last empty row. With rows 3 and 7 empty, row 7
    // is used.
    for (std::int32_t r = 0; r < RESTOCK_ROWS; ++r) {
        if (plan.m_abInUse[static_cast<std::size_t>(r)] == 0) {
            nRow = r;
        }
    }
    putGoodsInRow(plan, nRow, nGoods);
    return nRow;
}

bool increaseRowCapacity(RestockPlan& plan, std::int32_t nRow)
{
    // With RESTOCK_ROW_MINIMUM at 0, growth stops once m_nRemaining is 0 or below, so a plan
    // opened over-committed cannot grow any row.
    if (!isRow(nRow) || plan.m_abInUse[static_cast<std::size_t>(nRow)] == 0 ||
        plan.m_nRemaining <= RESTOCK_ROW_MINIMUM) {
        return false;
    }
    ++plan.m_anCapacity[static_cast<std::size_t>(nRow)];
    --plan.m_nRemaining;
    return true;
}

bool decreaseRowCapacity(RestockPlan& plan, std::int32_t nRow)
{
    if (!isRow(nRow) || plan.m_abInUse[static_cast<std::size_t>(nRow)] == 0) {
        return false;
    }
    std::uint32_t& nCapacity = plan.m_anCapacity[static_cast<std::size_t>(nRow)];
    if (nCapacity > static_cast<std::uint32_t>(RESTOCK_ROW_MINIMUM)) {
        --nCapacity;
        ++plan.m_nRemaining;
        return true;
    }
    // A row already at the minimum is pinned there and reports no change, so m_nRemaining is
    // untouched.
    nCapacity = RESTOCK_ROW_MINIMUM;
    return false;
}

bool autoBalanceRows(RestockPlan& plan)
{
    // Counts flags equal to exactly 1, which is the only value the row edits store.
    const auto nRows = static_cast<std::int32_t>(std::count(plan.m_abInUse.begin(), plan.m_abInUse.end(), 1));
    if (nRows == 0) {
        return false;
    }
    // Balancing discards every earlier capacity and starts again from the whole shelf capacity.
    plan.m_nRemaining = plan.m_nShelfCapacity;
    const std::int32_t nShare = plan.m_nShelfCapacity / nRows;
    for (std::size_t i = 0; i < SHELF_SLOT_COUNT; ++i) {
        if (plan.m_abInUse[i] == 0) {
            continue;
        }
        std::int32_t nCapacity = RESTOCK_ROW_MINIMUM;
        if (nShare > RESTOCK_ROW_MAXIMUM) {
            nCapacity = RESTOCK_ROW_MAXIMUM;
            plan.m_nRemaining -= RESTOCK_ROW_MAXIMUM;
        } else if (plan.m_nRemaining > nShare) {
            nCapacity = nShare;
            plan.m_nRemaining -= nShare;
        } else if (plan.m_nRemaining > RESTOCK_ROW_MINIMUM) {
            nCapacity = plan.m_nRemaining;
            plan.m_nRemaining = RESTOCK_ROW_MINIMUM;
        }
        plan.m_anCapacity[i] = static_cast<std::uint32_t>(nCapacity);
    }
    return true;
}

void applyRestockPlan(const RestockPlan& plan, Shelf& shelf, Company* pCompany, Store* pStore)
{
    auto giveBack = [pCompany](std::uint32_t nGoods, std::uint32_t n) {
        if (pCompany != nullptr && n != 0) {
            pCompany->returnGoods(nGoods, n);
        }
    };
    for (std::size_t j = 0; j < SHELF_SLOT_COUNT; ++j) {
        // Opening goods that no row holds any more have left the shelf, so all their opening units
        // go back to the warehouse.
        if (plan.m_abOpeningInUse[j] != 0 && findRowHolding(plan, plan.m_anOpeningGoods[j]) == NO_ROW) {
            giveBack(plan.m_anOpeningGoods[j], plan.m_anOpeningStock[j]);
        }
    }
    std::uint32_t k = 0;
    // Rows in use are packed into slots 0..k-1 in row order, closing gaps left by cleared rows.
    for (std::size_t i = 0; i < SHELF_SLOT_COUNT; ++i) {
        if (plan.m_abInUse[i] == 0) {
            continue;
        }
        ShelfSlot& slot = *shelf.m_apSlots[k++];
        const auto nGoods = static_cast<std::uint32_t>(plan.m_anGoods[i]);
        const std::uint32_t nCapacity = plan.m_anCapacity[i];
        slot.m_nGoodsId = static_cast<std::uint16_t>(nGoods);
        // Stock above the row's new capacity is returned, and the slot keeps exactly the capacity.
        // For example, 15 units in a row cut to capacity 10 sends 5 back.
        if (plan.m_anStock[i] > nCapacity) {
            giveBack(nGoods, plan.m_anStock[i] - nCapacity);
            slot.m_nQuantity = static_cast<std::uint16_t>(nCapacity);
        } else {
            slot.m_nQuantity = plan.m_anStock[i];
        }
        slot.m_nCapacity = nCapacity;
    }
    shelf.m_nSlotCount = k;
    // The slots past the count hold nothing a refill or a sale could reach.
    for (std::uint32_t j = k; j < SHELF_SLOT_COUNT; ++j) {
        ShelfSlot& slot = *shelf.m_apSlots[j];
        slot.m_nGoodsId = NO_GOODS_ID;
        slot.m_nQuantity = 0;
        slot.m_nCapacity = 0;
        slot.m_bReserved = 0;
    }
    // Runs after every slot is rewritten and the count is set, so the shelf total reflects the new
    // contents.
    shelf.refreshTotal();
    if (pStore != nullptr) {
        pStore->forgetSlotsPastCount(shelf);
    }
}
