#pragma once
// The rows of a shelf being rearranged: which goods each of its ten slots
// will hold and with what capacity, against the slots as they were when the
// rearranging began. Nothing touches the shelf until the plan is applied;
// applying sends what leaves the shelf, and what no longer fits its slot,
// back into the company's warehouse.
#include <array>
#include <cstdint>

#include "simulation/store_fixtures.h"

class Company;
class Store;

constexpr std::int32_t RESTOCK_ROWS = static_cast<std::int32_t>(SHELF_SLOT_COUNT);
constexpr std::int32_t RESTOCK_ROW_MAXIMUM = 999;
constexpr std::int32_t RESTOCK_ROW_MINIMUM = 0;
constexpr std::int32_t NO_ROW = -1;

struct RestockPlan
{
    std::array<std::uint8_t, SHELF_SLOT_COUNT> m_abInUse{};
    // -1 for a row without goods.
    std::array<std::int32_t, SHELF_SLOT_COUNT> m_anGoods{-1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
    std::array<std::uint32_t, SHELF_SLOT_COUNT> m_anCapacity{};
    std::array<std::uint16_t, SHELF_SLOT_COUNT> m_anStock{};
    // The shelf's slots when the plan was opened.
    std::array<std::uint8_t, SHELF_SLOT_COUNT> m_abOpeningInUse{};
    std::array<std::uint32_t, SHELF_SLOT_COUNT> m_anOpeningGoods{};
    std::array<std::uint16_t, SHELF_SLOT_COUNT> m_anOpeningStock{};
    std::int32_t m_nShelfCapacity = 0;
    // Shelf capacity minus the rows' capacities; below 0 when the slots
    // already asked for more than the shelf holds.
    std::int32_t m_nRemaining = 0;
};

// The plan of a shelf as it stands: one row in use per slot, in slot order.
RestockPlan openRestockPlan(const Shelf& shelf);
// The row the screen starts on: the first empty one, the last row when all
// are in use.
std::int32_t openingSelectedRow(const Shelf& shelf);
// The row in use that holds the goods, or NO_ROW.
std::int32_t findRowHolding(const RestockPlan& plan, std::uint32_t nGoods);
// Puts the goods into the row (replacing what it held, keeping its
// capacity) with the units the goods had on the shelf at opening, or none.
void putGoodsInRow(RestockPlan& plan, std::int32_t nRow, std::uint32_t nGoods);
// The row selected after moving the goods from the list towards the rows:
// the row already holding it, else the selected row, which now holds it.
std::int32_t moveGoodsLeft(RestockPlan& plan, std::int32_t nSelected, std::uint32_t nGoods);
// Empties the row; its capacity goes back to the remaining capacity. The
// units are returned only when the plan is applied.
void clearRow(RestockPlan& plan, std::int32_t nRow);
// The row selected after a double click on the goods: the row holding it,
// else the last empty row (the selected row when none is empty), which
// then holds it.
std::int32_t placeByDoubleClick(RestockPlan& plan, std::int32_t nSelected, std::uint32_t nGoods);
// One unit more or less capacity for a row in use; false when nothing
// changed. A row grows only while capacity remains.
bool increaseRowCapacity(RestockPlan& plan, std::int32_t nRow);
bool decreaseRowCapacity(RestockPlan& plan, std::int32_t nRow);
// Divides the shelf's capacity evenly among the rows in use (at most 999
// each); the remainder of the division stays unassigned. False without
// rows in use.
bool autoBalanceRows(RestockPlan& plan);
// Rewrites the shelf's slots from the rows in use, in row order, and
// returns to the company's warehouse the opening units of every goods that
// left the shelf and every unit beyond its slot's new capacity. Slots past
// the new count are emptied and the store's staff and customers forget
// them. A null company or store skips its part.
void applyRestockPlan(const RestockPlan& plan, Shelf& shelf, Company* pCompany, Store* pStore);
