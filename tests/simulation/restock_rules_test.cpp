// Rearranging a shelf's slots without a screen: moving goods in and out of
// rows, capacities, the even division, and what applying does to the
// shelf, the warehouse and the people who were heading for a slot.
#include <gtest/gtest.h>

#include <memory>

#include "people_fixture.h"
#include "simulation/restock_rules.h"
#include "simulation/staff_member.h"

namespace {

// A shelf of the given capacity whose slots hold (goods, stock, capacity).
struct SlotFill
{
    std::uint16_t nGoods;
    std::uint16_t nStock;
    std::uint32_t nCapacity;
};

// Slots are filled from the front of m_apSlots and the slot count is set to the list's length;
// slots past that count are not touched here, so tests that care about them check them explicitly.
void setSlots(Shelf& shelf, std::uint16_t nCapacity, std::initializer_list<SlotFill> slots)
{
    shelf.m_wCapacity = nCapacity;
    shelf.m_nSlotCount = 0;
    for (const SlotFill& s : slots) {
        ShelfSlot& slot = *shelf.m_apSlots[shelf.m_nSlotCount++];
        slot.m_nGoodsId = s.nGoods;
        slot.m_nQuantity = s.nStock;
        slot.m_nCapacity = s.nCapacity;
    }
    shelf.refreshTotal();
}

class RestockRulesTest : public ::testing::Test
{
protected:
    // Every catalogue goods gets a ledger line, created whenever findLine finds none, and its
    // warehouse stock is zeroed; that way warehouse() reads only what applying a plan sent back.
    void SetUp() override
    {
        // Every goods of the catalogue has a ledger line with an empty warehouse.
        for (std::uint32_t g = 0; g < m_host.m_catalogue.m_nCount; ++g) {
            if (m_chain.m_pCompany->findLine(g) == nullptr) {
                auto* pLine = new GoodsLine;
                pLine->m_nGoodsId = g;
                m_chain.m_pCompany->m_pLedger->m_goodsLines.m_lines.append(pLine);
            }
            m_chain.m_pCompany->findLine(g)->m_nWarehouseStock = 0;
        }
    }

    // Shelf index 1 of the test store is the shelf every test here rearranges.
    Shelf& shelf() { return *m_chain.m_pStore->m_ppShelves[1]; }
    std::uint32_t warehouse(std::uint32_t g) { return m_chain.m_pCompany->findLine(g)->m_nWarehouseStock; }
    // Plans are applied with the test company and store, so goods sent back show up in
    // warehouse(), and staff and customers in the store are reached.
    void apply(const RestockPlan& plan) { applyRestockPlan(plan, shelf(), m_chain.m_pCompany.get(), m_chain.m_pStore); }

    PeopleTestHost m_host;
    // m_chain is built from m_host, so m_host must be declared first in order to be constructed
    // first.
    TestChain m_chain{m_host};
};

TEST_F(RestockRulesTest, AutoBalanceDividesTheShelfEvenly)
{
    struct Case
    {
        std::uint16_t nShelfCapacity;
        std::int32_t nRows;
        std::uint32_t nEach;
        std::int32_t nRemaining;
    };
    // The cases trace the division: 100 over 3 rows gives 33 each with 1 left; 3000 over 2 rows
    // stops at 999 each, leaving 3000 - 1998 = 1002; 10 over 4 rows gives 2 each with 2 left; a
    // capacity of 0 gives 0.
    const Case cases[] = {{100, 3, 33, 1}, {3000, 2, 999, 1002}, {10, 4, 2, 2}, {100, 1, 100, 0}, {0, 2, 0, 0}};
    for (const Case& c : cases) {
        setSlots(shelf(), c.nShelfCapacity, {});
        RestockPlan plan = openRestockPlan(shelf());
        for (std::int32_t r = 0; r < c.nRows; ++r) {
            // Goods r goes into row 2r, so only the even rows are used, and the check below
            // expects capacity on those rows only.
            putGoodsInRow(plan, 2 * r, static_cast<std::uint32_t>(r));
        }
        ASSERT_TRUE(autoBalanceRows(plan)) << c.nShelfCapacity;
        for (std::int32_t r = 0; r < RESTOCK_ROWS; ++r) {
            const bool bUsed = r % 2 == 0 && r / 2 < c.nRows;
            EXPECT_EQ(plan.m_anCapacity[static_cast<std::size_t>(r)], bUsed ? c.nEach : 0u)
                << c.nShelfCapacity << " row " << r;
        }
        EXPECT_EQ(plan.m_nRemaining, c.nRemaining) << c.nShelfCapacity;
    }
    // Without goods on the shelf nothing changes.
    setSlots(shelf(), 100, {});
    RestockPlan empty = openRestockPlan(shelf());
    // autoBalanceRows returns false and the whole capacity of 100 stays unassigned.
    EXPECT_FALSE(autoBalanceRows(empty));
    EXPECT_EQ(empty.m_nRemaining, 100);
}

TEST_F(RestockRulesTest, CapacityStepsStayWithinTheShelf)
{
    // A shelf capacity of 10 with two rows of 4 leaves 2 to assign; two steps on row 0 use it up,
    // bringing row 0 to 6.
    setSlots(shelf(), 10, {{0, 0, 4}, {1, 0, 4}});
    RestockPlan plan = openRestockPlan(shelf());
    EXPECT_EQ(plan.m_nRemaining, 2);
    EXPECT_TRUE(increaseRowCapacity(plan, 0));
    EXPECT_TRUE(increaseRowCapacity(plan, 0));
    EXPECT_FALSE(increaseRowCapacity(plan, 1)) << "no capacity left";
    EXPECT_EQ(plan.m_anCapacity[0], 6u);
    EXPECT_EQ(plan.m_nRemaining, 0);
    // Four steps take row 1 from 4 down to 0, each one freeing a unit, so the remaining capacity
    // goes from 0 to 4.
    for (int i = 0; i < 4; ++i) {
        EXPECT_TRUE(decreaseRowCapacity(plan, 1));
    }
    EXPECT_FALSE(decreaseRowCapacity(plan, 1)) << "a row stops at 0";
    EXPECT_EQ(plan.m_anCapacity[1], 0u);
    EXPECT_EQ(plan.m_nRemaining, 4);
    // Row 5 holds no goods and row 10 lies past the rows, so neither one can grow.
    EXPECT_FALSE(increaseRowCapacity(plan, 5)) << "an empty row";
    EXPECT_FALSE(increaseRowCapacity(plan, 10)) << "no such row";

    // Slots that already ask for more than the shelf holds leave nothing to add.
    setSlots(shelf(), 10, {{0, 0, 8}, {1, 0, 8}});
    RestockPlan over = openRestockPlan(shelf());
    // 10 - 8 - 8 = -6, so the remaining capacity can go negative when slots ask for more than the
    // shelf holds.
    EXPECT_EQ(over.m_nRemaining, -6);
    EXPECT_FALSE(increaseRowCapacity(over, 0));
}

TEST_F(RestockRulesTest, MovingGoodsInAndOutBeforeConfirming)
{
    // Three slots of capacity 20 on a shelf of 100 leave 40 unassigned.
    setSlots(shelf(), 100, {{0, 7, 20}, {1, 9, 20}, {2, 5, 20}});
    RestockPlan plan = openRestockPlan(shelf());
    // With three slots in use, the opening selection is row 3, the row just past them.
    EXPECT_EQ(openingSelectedRow(shelf()), 3);
    // Goods 1 leaves and comes back into another row with its old stock;
    // goods 2 leaves for good; goods 4 is new.
    clearRow(plan, 1);
    // Clearing row 1 frees its 20 units of capacity: 100 - 40 = 60.
    EXPECT_EQ(plan.m_nRemaining, 60);
    // Goods 1 moves into row 5, the call returns that row, and the old stock of 9 comes with it.
    EXPECT_EQ(moveGoodsLeft(plan, 5, 1), 5);
    EXPECT_EQ(plan.m_anStock[5], 9);
    EXPECT_EQ(moveGoodsLeft(plan, 7, 0), 0) << "goods on the shelf only selects its row";
    clearRow(plan, 2);
    // Goods 4, which was not on the shelf, goes into row 3 with a stock of 0.
    EXPECT_EQ(moveGoodsLeft(plan, 3, 4), 3);
    EXPECT_EQ(plan.m_anStock[3], 0);
    // A single step gives goods 1 a capacity of 1, so applying keeps 1 of its 9 units and sends 8
    // back.
    increaseRowCapacity(plan, 5);
    apply(plan);

    struct Slot
    {
        std::uint16_t nGoods;
        std::uint16_t nStock;
        std::uint32_t nCapacity;
    };
    // Applying packs rows 0, 3 and 5 into slots 0, 1 and 2 in row order: goods 0 is unchanged,
    // goods 4 is empty, and goods 1 has capacity 1 with 1 unit.
    const Slot expected[] = {{0, 7, 20}, {4, 0, 0}, {1, 1, 1}};
    ASSERT_EQ(shelf().m_nSlotCount, 3u);
    for (std::size_t k = 0; k < 3; ++k) {
        EXPECT_EQ(shelf().m_apSlots[k]->m_nGoodsId, expected[k].nGoods) << k;
        EXPECT_EQ(shelf().m_apSlots[k]->m_nQuantity, expected[k].nStock) << k;
        EXPECT_EQ(shelf().m_apSlots[k]->m_nCapacity, expected[k].nCapacity) << k;
    }
    EXPECT_EQ(warehouse(2), 5u) << "the goods that left";
    EXPECT_EQ(warehouse(1), 8u) << "the units beyond its new capacity";
    EXPECT_EQ(warehouse(0), 0u);
    // 7 + 0 + 1 = 8 units remain on the shelf.
    EXPECT_EQ(shelf().m_wTotalStock, 8u);
}

TEST_F(RestockRulesTest, LoweringCapacityBelowStockReturnsTheDifference)
{
    // Fifteen steps take the capacity from 40 down to 25, below the stock of 30; applying keeps 25
    // on the shelf and returns 30 - 25 = 5 to the warehouse.
    setSlots(shelf(), 50, {{3, 30, 40}});
    RestockPlan plan = openRestockPlan(shelf());
    for (int i = 0; i < 15; ++i) {
        decreaseRowCapacity(plan, 0);
    }
    apply(plan);
    EXPECT_EQ(shelf().m_apSlots[0]->m_nQuantity, 25u);
    EXPECT_EQ(shelf().m_apSlots[0]->m_nCapacity, 25u);
    EXPECT_EQ(warehouse(3), 5u);
}

TEST_F(RestockRulesTest, DoubleClickFillsTheLastEmptyRow)
{
    setSlots(shelf(), 100, {{0, 1, 10}, {1, 1, 10}, {2, 1, 10}, {3, 1, 10}});
    RestockPlan plan = openRestockPlan(shelf());
    // With rows 0 to 3 in use and row 4 selected, goods 7 goes into row 9, the last empty row, not
    // into the selected row.
    EXPECT_EQ(placeByDoubleClick(plan, 4, 7), 9);
    EXPECT_EQ(plan.m_anGoods[9], 7);
    // Goods 2 already sits in row 2, so the click returns row 2 instead of placing the goods a
    // second time.
    EXPECT_EQ(placeByDoubleClick(plan, 9, 2), 2) << "goods on the shelf only selects its row";
    EXPECT_EQ(plan.m_anGoods[2], 2);
    // With every row in use the selected row takes the goods.
    for (std::int32_t r = 4; r < 9; ++r) {
        putGoodsInRow(plan, r, static_cast<std::uint32_t>(10 + r));
    }
    // Rows 4 to 8 are filled here and row 9 was filled above, so no row is empty, and the selected
    // row 6 takes goods 30 in place of goods 16.
    EXPECT_EQ(placeByDoubleClick(plan, 6, 30), 6);
    EXPECT_EQ(plan.m_anGoods[6], 30);
}

TEST_F(RestockRulesTest, FewerSlotsLeaveNothingPointingPastThem)
{
    // Four slots each hold 10 units at capacity 20.
    setSlots(shelf(), 100, {{0, 10, 20}, {1, 10, 20}, {2, 10, 20}, {3, 10, 20}});
    Shelf* pShelf = &shelf();
    ShelfSlot* pLast = pShelf->m_apSlots[3];
    ShelfSlot* pFirst = pShelf->m_apSlots[0];
    // A staff member on the way to refill the last slot, one to the first.
    auto staffOnShift = [&](std::uint32_t nIndex) {
        ListNode* p = m_chain.m_pStore->getShiftStaff(0)->getHead();
        for (std::uint32_t i = 0; i < nIndex && p != nullptr; ++i) {
            p = p->getNext();
        }
        return static_cast<StaffMember*>(p);
    };
    StaffMember& toLast = *staffOnShift(0);
    StaffMember& toFirst = *staffOnShift(1);
    toLast.m_pTaskShelf = pShelf;
    toLast.m_pTaskSlot = pLast;
    // The last slot is marked reserved so the test can check that the flag is cleared once the
    // slot falls off the shelf.
    pLast->m_bReserved = 1;
    toFirst.m_pTaskShelf = pShelf;
    toFirst.m_pTaskSlot = pFirst;
    PersonInitRecord init;
    init.m_nWidth = TEST_STORE_SIZE;
    init.m_nHeight = TEST_STORE_SIZE;
    // The store's list does not own its customers (they come from a pool).
    auto pOwned = std::make_unique<Customer>(init);
    Customer* pCustomer = pOwned.get();
    pCustomer->m_apWantedShelf[0] = pShelf;
    pCustomer->m_apWantedSlot[0] = pLast;
    pCustomer->m_apWantedShelf[1] = pShelf;
    pCustomer->m_apWantedSlot[1] = pFirst;
    // The customer is only appended here; the remove call below takes it off the list before
    // pOwned frees it.
    m_chain.m_pStore->m_pCustomers->append(pCustomer);

    RestockPlan plan = openRestockPlan(shelf());
    // Clearing rows 1 and 3 leaves goods 0 and 2, and applying packs goods 2 into slot 1.
    clearRow(plan, 1);
    clearRow(plan, 3);
    apply(plan);

    EXPECT_EQ(shelf().m_nSlotCount, 2u);
    EXPECT_EQ(shelf().m_apSlots[1]->m_nGoodsId, 2u);
    // Slots past the new count are emptied and unreserved; the staff task and the customer want
    // that pointed at the dropped last slot become null, while those on slot 0 are kept.
    for (std::size_t k = 2; k < SHELF_SLOT_COUNT; ++k) {
        EXPECT_EQ(shelf().m_apSlots[k]->m_nQuantity, 0u) << k;
        EXPECT_EQ(shelf().m_apSlots[k]->m_bReserved, 0u) << k;
    }
    EXPECT_EQ(toLast.m_pTaskSlot, nullptr);
    EXPECT_EQ(toLast.m_pTaskShelf, nullptr);
    EXPECT_EQ(toFirst.m_pTaskSlot, pFirst) << "a slot still in use stays the task";
    EXPECT_EQ(pCustomer->m_apWantedSlot[0], nullptr);
    EXPECT_EQ(pCustomer->m_apWantedSlot[1], pFirst);
    m_chain.m_pStore->m_pCustomers->remove(pCustomer);
    // Goods 1 and 3 send 10 units each to the warehouse, while goods 0 and 2 keep 10 each on the
    // shelf.
    EXPECT_EQ(warehouse(1) + warehouse(3), 20u);
    EXPECT_EQ(shelf().m_wTotalStock, 20u);

    // Growing again: the new slot starts from what the rows say, not from
    // whatever the slot held before.
    RestockPlan grow = openRestockPlan(shelf());
    putGoodsInRow(grow, 2, 5);
    apply(grow);
    // The slot count grows back to 3, and goods 5 sits in slot 2 with stock 0 and capacity 0,
    // since no capacity was added to its row.
    ASSERT_EQ(shelf().m_nSlotCount, 3u);
    EXPECT_EQ(shelf().m_apSlots[2]->m_nGoodsId, 5u);
    EXPECT_EQ(shelf().m_apSlots[2]->m_nQuantity, 0u);
    EXPECT_EQ(shelf().m_apSlots[2]->m_nCapacity, 0u);
}

} // namespace
