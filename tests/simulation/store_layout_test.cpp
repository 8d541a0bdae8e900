// The placement rules, costs and walk grid of a store's interior, and the
// whole-store rules of the editor and renovation, without a screen.
#include <gtest/gtest.h>

#include "people_fixture.h"
#include "simulation/goods_ledger.h"
#include "simulation/layout_editing.h"
#include "simulation/monthly_history.h"
#include "simulation/save_blocks.h"
#include "simulation/store_layout.h"

namespace {

// Fixture ids of the test table.
constexpr std::uint16_t SHELF_1X1 = 1;    // access in front
constexpr std::uint16_t SHELF_2X2 = 2;    // access in front, 2 x 2
constexpr std::uint16_t FIXTURE_NO_ACCESS = 3;
constexpr std::uint16_t SHELF_SIDES = 4;  // access on both sides
constexpr std::uint16_t FREE_STANDING = 5;

// Writes fixture nId's placement kind and its capacity value. It also writes the footprint code
// into tables 0, 3, 6 and 9 of m_apFootprintCodes, so all four of those tables agree. Here code 1
// is used for one-cell fixtures and code 4 for SHELF_2X2.
void setFixture(FixtureTable& t, std::uint16_t nId, std::uint8_t nPlacement, std::uint8_t nCode, std::uint32_t nCapacity)
{
    t.m_pPlacementKinds[nId] = nPlacement;
    t.m_pValues[nId] = nCapacity;
    for (std::uint32_t f = 0; f < 4; ++f)
        t.m_apFootprintCodes[3 * f][nId] = nCode;
}

// Narrows plain ints to the int16 coordinates of LayoutCell.
LayoutCell at(int x, int y)
{
    return LayoutCell{std::int16_t(x), std::int16_t(y)};
}

// Returns the walk-grid byte at a cell. It holds either a fixture's index in the store or one of
// the WALK_ marks.
std::uint8_t walk(const Store& s, int x, int y)
{
    return s.m_pFloorPlan->m_pWalkGrid[FloorPlan::cellOffset(std::uint32_t(x), std::uint32_t(y))];
}

// Each test gets a fresh company with one store on its default 16 x 16 plan and a million in cash.
// Placements therefore never run short unless a test lowers the cash.
class StoreLayoutTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        FixtureTable& t = m_host.m_fixtures;
        // Every shelf id first gets kind 0, code 1 and capacity 40. The named ids below then
        // override it, and the outdoor and plant fixtures get kind 1 with capacity 0.
        for (std::uint16_t i = 1; i < t.m_nShelfCount; ++i)
            setFixture(t, i, 0, 1, 40);
        setFixture(t, SHELF_2X2, 0, 4, 80);
        setFixture(t, FIXTURE_NO_ACCESS, 1, 1, 40);
        setFixture(t, SHELF_SIDES, 2, 1, 40);
        setFixture(t, FREE_STANDING, 3, 1, 40);
        setFixture(t, FIXTURE_OUTDOOR_LEFT, 1, 1, 0);
        setFixture(t, TEST_PLANT_FIXTURE, 1, 1, 0);
        m_company.init(&m_host);
        m_company.m_qwCash = 1000000;
        m_pStore = m_company.addStore();
        // Must succeed here. A second call on the same store returns false, as the first test
        // checks.
        ASSERT_TRUE(createDefaultFloorPlan(*m_pStore));
    }

    // Places with commit and expects Placed. The counter and stock point are held in their own
    // store fields, so they are returned from there. Any other fixture is returned from the slot
    // the shelf count pointed at before the call, or as null if the count did not grow.
    Shelf* place(std::uint16_t nId, int x, int y, std::uint32_t nFacing = 2)
    {
        const std::uint32_t nBefore = m_pStore->m_nShelfCount;
        EXPECT_EQ(placeFixture(*m_pStore, at(x, y), nFacing, nId, true), LayoutStatus::Placed) << nId << " at " << x << "," << y;
        if (nId == FIXTURE_COUNTER)
            return m_pStore->m_pCounter;
        if (nId == FIXTURE_STOCK_POINT)
            return m_pStore->m_pStockPoint;
        return m_pStore->m_nShelfCount > nBefore ? m_pStore->m_ppShelves[nBefore] : nullptr;
    }

    // A door on the row wall at (8, 3)-(9, 3), a counter and a stock point.
    void furnishBasics()
    {
        // A door at (9, 3) takes cells (8, 3) and (9, 3). The door is recorded at x - 1, as the
        // later door checks show.
        ASSERT_TRUE(placeWallPiece(*m_pStore, at(9, 3), WALL_TOOL_DOOR, true).bPlaced);
        place(FIXTURE_COUNTER, 12, 12, 2);
        place(FIXTURE_STOCK_POINT, 14, 5, 2);
    }

    PeopleTestHost m_host;
    Company m_company;
    Store* m_pStore = nullptr;
};

// The default plan is 16 x 16 with no door, which shows as (0, 0). Column 2 is outdoor floor, the
// walls run along x = 3 and y = 3, and interior cells get chain 0's default floor. Cells at x = 16
// lie outside the plan and read as free.
TEST_F(StoreLayoutTest, DefaultPlanHasWallsTheChainFloorAndNoDoor)
{
    const FloorPlan& plan = *m_pStore->m_pFloorPlan;
    EXPECT_EQ(plan.m_nWidth, 16u);
    EXPECT_EQ(plan.m_nHeight, 16u);
    EXPECT_EQ(plan.m_door.x, 0);
    EXPECT_EQ(plan.m_door.y, 0);
    EXPECT_EQ(plan.m_pFloorGrid[FloorPlan::cellOffset(2, 10)], LAYOUT_OUTSIDE_FLOOR);
    EXPECT_EQ(plan.m_pFloorGrid[FloorPlan::cellOffset(10, 10)], getDefaultFloorType(0));
    EXPECT_EQ(walk(*m_pStore, 3, 15), WALK_WALL);
    EXPECT_EQ(walk(*m_pStore, 15, 3), WALK_WALL);
    EXPECT_EQ(walk(*m_pStore, 16, 3), WALK_FREE);
    EXPECT_EQ(plan.m_abWallTables[0][3], 4);
    EXPECT_EQ(plan.m_abWallTables[1][3], 5);
    // Index 0 is taken before anything is placed, so the first placed fixture gets index 1. That
    // is the value later read at walk(8, 8).
    EXPECT_EQ(m_pStore->m_nShelfCount, 1u);
    EXPECT_GE(m_pStore->m_nShelfCapacity, STORE_SHELF_ROOM);
    // A plan is created only once per store.
    EXPECT_FALSE(createDefaultFloorPlan(*m_pStore));
    const std::uint8_t floors[6] = {1, 3, 5, 0, 2, 4};
    for (std::uint32_t t = 0; t < 6; ++t)
        EXPECT_EQ(getDefaultFloorType(t), floors[t]);
}

TEST_F(StoreLayoutTest, PlacementChecksFollowTheAnchorAndFootprintRules)
{
    // Facing 1 puts the access cell at x + 1, facing 2 at y + 1, facing 3 at x - 1 and facing 4 at
    // y - 1, as the cases below bear out.
    place(SHELF_1X1, 8, 8, 2);  // footprint (8, 8), access (8, 9)
    struct Case
    {
        std::uint16_t nId;
        int x, y;
        std::uint32_t nFacing;
        bool bAnchorOk, bAllowed;
    } cases[] = {
        {FIXTURE_OUTDOOR_LEFT, 2, 10, 1, true, true},   // outdoor line
        {FIXTURE_OUTDOOR_LEFT, 5, 10, 1, false, false},
        {SHELF_1X1, 3, 10, 1, false, false},            // the wall line
        {SHELF_1X1, 0, 10, 1, false, false},
        {SHELF_1X1, 16, 10, 1, false, false},           // beyond W - 1
        {SHELF_1X1, 15, 10, 1, true, false},            // its front cell is beyond W - 1
        {SHELF_1X1, 15, 10, 3, true, true},
        {SHELF_1X1, 8, 8, 1, true, false},              // occupied
        {SHELF_1X1, 8, 10, 4, true, true},              // front is another's access cell
        {SHELF_1X1, 8, 9, 1, true, false},              // on another's access cell
        {SHELF_1X1, 7, 8, 1, true, false},              // front is a footprint
        {FIXTURE_NO_ACCESS, 8, 9, 1, true, false},
        {FIXTURE_NO_ACCESS, 8, 10, 1, true, true},
        {SHELF_SIDES, 8, 10, 2, true, true},            // one side is an access cell
        {SHELF_SIDES, 9, 8, 1, true, false},            // side (8, 8) is a footprint
        {SHELF_SIDES, 10, 8, 1, true, true},
        {SHELF_2X2, 6, 6, 1, true, true},
        {SHELF_2X2, 4, 6, 1, true, false},              // footprint reaches the wall
        {SHELF_1X1, 8, 8, 0, false, false},             // no such facing
        {40, 8, 12, 1, false, false},                   // no such fixture
    };
    // bAnchorOk only judges whether the cell, facing and id can anchor a fixture at all, while
    // bAllowed is the whole verdict. For example, (15, 10) facing 1 anchors but is refused,
    // because its front cell x = 16 lies off the plan. The same cell facing 3 passes.
    for (const Case& c : cases) {
        const PlacementCheck check = checkFixturePlacement(*m_pStore, at(c.x, c.y), c.nFacing, c.nId);
        EXPECT_EQ(check.bAnchorOk, c.bAnchorOk) << c.nId << " at " << c.x << "," << c.y << " facing " << c.nFacing;
        EXPECT_EQ(check.bAllowed, c.bAllowed) << c.nId << " at " << c.x << "," << c.y << " facing " << c.nFacing;
        // When no anchor is valid, no markers are produced at all.
        if (!c.bAnchorOk) {
            EXPECT_EQ(check.nMarkers, 0u);
        }
    }
}

// In the kind 0 case, the 2 x 2 footprint anchored at (8, 9) covers (7..8, 8..9), which includes
// the existing shelf's cell, so all eight markers carry the one false verdict. In the kind 1 case,
// the single marker is false because (8, 9) is that shelf's access cell.
TEST_F(StoreLayoutTest, MarkersShowTheVerdictByPlacementKind)
{
    place(SHELF_1X1, 8, 8, 2);
    // Kind 0: every marker tells the whole verdict.
    PlacementCheck check = checkFixturePlacement(*m_pStore, at(8, 9), 1, SHELF_2X2);
    ASSERT_EQ(check.nMarkers, 8u);
    for (std::uint32_t i = 0; i < check.nMarkers; ++i)
        EXPECT_FALSE(check.aMarkers[i].bOk);
    // Kinds 1 and 3: each footprint cell for itself.
    check = checkFixturePlacement(*m_pStore, at(8, 9), 1, FIXTURE_NO_ACCESS);
    ASSERT_EQ(check.nMarkers, 1u);
    EXPECT_EQ(check.aMarkers[0].cell, at(8, 9));
    EXPECT_FALSE(check.aMarkers[0].bOk);
    // Kind 2: the cell and both sides.
    check = checkFixturePlacement(*m_pStore, at(10, 10), 2, SHELF_SIDES);
    ASSERT_EQ(check.nMarkers, 3u);
    // For kind 2 facing 2, marker 1 is the cell at y + 1 and marker 2 the cell at y - 1; marker 0
    // is the anchor itself.
    EXPECT_EQ(check.aMarkers[1].cell, at(10, 11));
    EXPECT_EQ(check.aMarkers[2].cell, at(10, 9));
    EXPECT_TRUE(check.aMarkers[0].bOk);
}

TEST_F(StoreLayoutTest, TwoByTwoShelfFacingForwardOverwritesItsOwnCellsWithAccessMarks)
{
    // Kept as the rules have it: the front cells of the far column lie inside
    // the footprint and are written after it.
    Shelf* p = place(SHELF_2X2, 6, 6, 1);
    ASSERT_NE(p, nullptr);
    // The footprint runs from the anchor back one cell in x and in y. Column 5 keeps the index,
    // column 6 is overwritten with access marks, and column 7 is the real front. The access cell
    // is reported as the front cell of the anchor's row.
    EXPECT_EQ(walk(*m_pStore, 5, 5), p->m_nIndexInStore);
    EXPECT_EQ(walk(*m_pStore, 5, 6), p->m_nIndexInStore);
    EXPECT_EQ(walk(*m_pStore, 6, 5), WALK_ACCESS);
    EXPECT_EQ(walk(*m_pStore, 6, 6), WALK_ACCESS);
    EXPECT_EQ(walk(*m_pStore, 7, 5), WALK_ACCESS);
    EXPECT_EQ(walk(*m_pStore, 7, 6), WALK_ACCESS);
    EXPECT_EQ(getAccessCell(*p), at(7, 6));
    EXPECT_EQ(getAnchorCell(*p), at(6, 6));
}

// Placing a shelf costs 2500 and deleting it credits 1000.
TEST_F(StoreLayoutTest, PlacingChargesAndDeletingCreditsAndHandsGoodsBack)
{
    const std::uint64_t nCash = m_company.m_qwCash;
    Shelf* p = place(SHELF_1X1, 8, 8, 2);
    EXPECT_EQ(m_company.m_qwCash, nCash - 2500);
    EXPECT_EQ(p->m_wCapacity, 40);
    EXPECT_GT(p->m_nSlotCount, 0u);
    EXPECT_EQ(walk(*m_pStore, 8, 8), 1);
    EXPECT_EQ(walk(*m_pStore, 8, 9), WALK_ACCESS);
    // A plant has no slots and faces 3 with its access cell to the left.
    Shelf* pPlant = place(TEST_PLANT_FIXTURE, 12, 12, 1);
    EXPECT_EQ(pPlant->m_nSlotCount, 0u);
    EXPECT_EQ(pPlant->m_nFillState, FILL_HALF);
    EXPECT_EQ(pPlant->m_nRotation, 3);
    EXPECT_EQ(getAccessCell(*pPlant), at(11, 12));
    // Goods on the shelf go back to the warehouse.
    m_company.refreshGoodsLedger();
    ShelfSlot& slot = *p->m_apSlots[0];
    slot.m_nQuantity = 7;
    // Recomputes the shelf's total after the slot's quantity was set directly.
    p->refreshTotal();
    const std::uint32_t nStock = m_company.findLine(slot.m_nGoodsId)->m_nWarehouseStock;
    const std::uint16_t nGoods = slot.m_nGoodsId;
    const std::uint64_t nBefore = m_company.m_qwCash;
    ASSERT_TRUE(removeFixture(*m_pStore, p));
    EXPECT_EQ(m_company.m_qwCash, nBefore + 1000);
    EXPECT_EQ(m_company.findLine(nGoods)->m_nWarehouseStock, nStock + 7);
    // Deletion compacts the array. The count drops from 3 to 2, the plant moves from index 2 to 1,
    // and its cell on the walk grid is renumbered to match.
    EXPECT_EQ(m_pStore->m_nShelfCount, 2u);
    EXPECT_EQ(pPlant->m_nIndexInStore, 1);
    EXPECT_EQ(walk(*m_pStore, 8, 8), WALK_FREE);
    EXPECT_EQ(walk(*m_pStore, 12, 12), 1);
    // A fixture that is no longer in the store is refused.
    EXPECT_FALSE(removeFixture(*m_pStore, p));  // no longer the store's
}

// The counter marks its own cell WALK_FIXED, and facing 2 gives it access at (x - 1, y + 1). A
// second counter credits the old one's 2500 and charges 2500 for the new one, so the cash is
// unchanged, and the old cell is freed.
TEST_F(StoreLayoutTest, SecondCounterReplacesTheFirstWhateverTheCash)
{
    place(FIXTURE_COUNTER, 12, 12, 2);
    EXPECT_EQ(getAccessCell(*m_pStore->m_pCounter), at(11, 13));
    EXPECT_EQ(walk(*m_pStore, 12, 12), WALK_FIXED);
    const std::uint64_t nCash = m_company.m_qwCash;
    place(FIXTURE_COUNTER, 8, 8, 1);
    EXPECT_EQ(m_company.m_qwCash, nCash);  // 2500 credited, 2500 charged
    EXPECT_EQ(walk(*m_pStore, 12, 12), WALK_FREE);
    EXPECT_EQ(m_pStore->m_pFloorPlan->m_counterCell.x, 8);
    // In the red the counter and the stock point are still placed: the cash
    // pays what it can, the rest is owed. Replaced, each moves.
    m_company.m_qwCash = 0;
    m_company.m_qwDebt = 2000;
    // With cash 0 and debt 2000, replacing the counter still nets out to zero, so neither figure
    // moves.
    EXPECT_EQ(placeFixture(*m_pStore, at(12, 12), 1, FIXTURE_COUNTER, true), LayoutStatus::Placed);
    ASSERT_NE(m_pStore->m_pCounter, nullptr);
    EXPECT_EQ(getAnchorCell(*m_pStore->m_pCounter), at(12, 12));
    EXPECT_EQ(walk(*m_pStore, 8, 8), WALK_FREE);
    EXPECT_EQ(m_company.m_qwCash, 0u);
    EXPECT_EQ(m_company.m_qwDebt, 2000u);
    m_company.m_qwCash = 1000;
    // The first stock point costs 2500. The 1000 of cash covers part of it and the other 1500 is
    // added to the debt, giving 3500.
    EXPECT_EQ(placeFixture(*m_pStore, at(14, 5), 2, FIXTURE_STOCK_POINT, true), LayoutStatus::Placed);
    EXPECT_EQ(m_company.m_qwCash, 0u);
    EXPECT_EQ(m_company.m_qwDebt, 3500u);
    EXPECT_EQ(placeFixture(*m_pStore, at(6, 5), 2, FIXTURE_STOCK_POINT, true), LayoutStatus::Placed);
    EXPECT_EQ(getStockPointCell(*m_pStore->m_pFloorPlan), at(6, 5));
    EXPECT_EQ(walk(*m_pStore, 14, 5), WALK_FREE);
    EXPECT_EQ(m_company.m_qwCash, 0u);
    EXPECT_EQ(m_company.m_qwDebt, 3500u);
    // Short of cash nothing else is placed; without commit nothing at all.
    m_company.m_qwCash = 2499;
    // Ordinary fixtures are refused when cash is below the 2500 price, and the cash is left alone.
    // Without commit the placement is Refused. The shelf count stays at its starting 1, because
    // the counter and stock point are not counted in it.
    EXPECT_EQ(placeFixture(*m_pStore, at(10, 10), 1, SHELF_1X1, true), LayoutStatus::NoCash);
    EXPECT_EQ(m_company.m_qwCash, 2499u);
    m_company.m_qwCash = 5000;
    EXPECT_EQ(placeFixture(*m_pStore, at(10, 10), 1, SHELF_1X1, false), LayoutStatus::Refused);
    EXPECT_EQ(m_pStore->m_nShelfCount, 1u);
}

// Fills the array with bare shelves until the count reaches LAYOUT_MAX_FIXTURES, counting the
// reserved index 0. Once the last one is deleted, a new fixture takes index 249, so no index ever
// reaches the special walk values.
TEST_F(StoreLayoutTest, FixtureIndexesStayBelowTheSpecialWalkValues)
{
    // Grown in steps of ten up to 250 entries; the 250th fixture is refused.
    for (std::uint32_t i = 1; i < LAYOUT_MAX_FIXTURES; ++i) {
        // These bare shelves only carry an index and are not on the walk grid, so (8, 8) stays
        // free for the real placements.
        auto* p = new Shelf;
        p->m_nIndexInStore = static_cast<std::uint8_t>(i);
        if (m_pStore->m_nShelfCount >= m_pStore->m_nShelfCapacity) {
            // Grows the array by ten entries, with the new ones set to null, before it overflows.
            auto** pp = new Shelf*[m_pStore->m_nShelfCapacity + 10]();
            std::copy(m_pStore->m_ppShelves, m_pStore->m_ppShelves + m_pStore->m_nShelfCapacity, pp);
            delete[] m_pStore->m_ppShelves;
            m_pStore->m_ppShelves = pp;
            m_pStore->m_nShelfCapacity += 10;
        }
        m_pStore->m_ppShelves[m_pStore->m_nShelfCount++] = p;
    }
    EXPECT_EQ(placeFixture(*m_pStore, at(8, 8), 2, SHELF_1X1, true), LayoutStatus::Full);
    EXPECT_EQ(m_pStore->m_nShelfCount, LAYOUT_MAX_FIXTURES);
    removeFixture(*m_pStore, m_pStore->m_ppShelves[249]);
    EXPECT_EQ(placeFixture(*m_pStore, at(8, 8), 2, SHELF_1X1, true), LayoutStatus::Placed);
    EXPECT_EQ(walk(*m_pStore, 8, 8), 249);
}

TEST_F(StoreLayoutTest, WallPiecesGoOnOddSegmentsAndOneDoorAtATime)
{
    struct Case
    {
        int x, y;
        std::uint32_t nTool;
        bool bValid;
        int nTable, nEntry, nCode;
    } cases[] = {
        {3, 7, WALL_TOOL_WINDOW, true, 0, 0, 0},
        {3, 5, WALL_TOOL_WINDOW, false, 0, 1, 4},
        {3, 8, WALL_TOOL_WINDOW, false, 0, 1, 4},
        {4, 9, WALL_TOOL_WINDOW, false, 0, 1, 4},
        {9, 3, WALL_TOOL_WINDOW, true, 1, 1, 3},
        {15, 3, WALL_TOOL_SOLID, true, 1, 4, 5},
    };
    // Each case checks the verdict, that only a valid piece is placed, and the wall-table entry
    // read afterwards. Every cell here is a valid anchor, even when the piece is refused.
    for (const Case& c : cases) {
        const WallCheck check = placeWallPiece(*m_pStore, at(c.x, c.y), c.nTool, true);
        EXPECT_TRUE(check.bAnchorOk) << c.x << "," << c.y;
        EXPECT_EQ(check.bValid, c.bValid) << c.x << "," << c.y;
        EXPECT_EQ(check.bPlaced, c.bValid);
        EXPECT_EQ(check.aMarkers[0].bOk, c.bValid);
        EXPECT_EQ(m_pStore->m_pFloorPlan->m_abWallTables[c.nTable][c.nEntry], c.nCode) << c.x << "," << c.y;
    }
    // An interior cell is not handled by the wall tool at all, and a cell beyond the plan's height
    // is no anchor.
    EXPECT_FALSE(placeWallPiece(*m_pStore, at(5, 5), WALL_TOOL_SOLID, true).bHandled);
    EXPECT_FALSE(placeWallPiece(*m_pStore, at(3, 16), WALL_TOOL_SOLID, true).bAnchorOk);

    // The door takes two cells. Clicking (3, 11) records the door at (3, 10) and marks both cells
    // WALK_DOOR.
    ASSERT_TRUE(placeWallPiece(*m_pStore, at(3, 11), WALL_TOOL_DOOR, true).bPlaced);
    const FloorPlan& plan = *m_pStore->m_pFloorPlan;
    EXPECT_EQ(plan.m_door.x, 3);
    EXPECT_EQ(plan.m_door.y, 10);
    EXPECT_EQ(plan.m_abWallTables[0][2], 6);
    EXPECT_EQ(walk(*m_pStore, 3, 10), WALK_DOOR);
    EXPECT_EQ(walk(*m_pStore, 3, 11), WALK_DOOR);
    // Placing a second door moves the door: the old cells go back to WALK_WALL and their
    // wall-table entry is reset, so only one door ever exists.
    ASSERT_TRUE(placeWallPiece(*m_pStore, at(11, 3), WALL_TOOL_DOOR, true).bPlaced);
    EXPECT_EQ(plan.m_abWallTables[0][2], 4);
    EXPECT_EQ(plan.m_abWallTables[1][2], 7);
    EXPECT_EQ(walk(*m_pStore, 3, 10), WALK_WALL);
    EXPECT_EQ(walk(*m_pStore, 10, 3), WALK_DOOR);
    EXPECT_EQ(plan.m_door.x, 10);
    EXPECT_EQ(plan.m_door.y, 3);
}

TEST_F(StoreLayoutTest, FloorTypesOnlyOnInteriorCells)
{
    // The call succeeds on the wall column, but that cell keeps LAYOUT_OUTSIDE_FLOOR. On an
    // interior cell, nothing is written until commit is true.
    EXPECT_TRUE(paintFloorCell(*m_pStore, at(3, 10), 7, true));
    EXPECT_EQ(m_pStore->m_pFloorPlan->m_pFloorGrid[FloorPlan::cellOffset(3, 10)], LAYOUT_OUTSIDE_FLOOR);
    EXPECT_TRUE(paintFloorCell(*m_pStore, at(6, 10), 7, false));
    EXPECT_NE(m_pStore->m_pFloorPlan->m_pFloorGrid[FloorPlan::cellOffset(6, 10)], 7);
    paintFloorCell(*m_pStore, at(6, 10), 7, true);
    EXPECT_EQ(m_pStore->m_pFloorPlan->m_pFloorGrid[FloorPlan::cellOffset(6, 10)], 7);
}

// A click picks up a fixture only when it lands on the fixture's cell. While carried, the fixture
// can be dropped on another valid cell with a new facing, which moves its walk-grid marks and its
// access cell, or it can be deleted.
TEST_F(StoreLayoutTest, CarriedFixtureDropsOnlyOffItsOldCells)
{
    Shelf* p = place(SHELF_1X1, 8, 8, 2);
    FixtureCarry carry;
    // A click on free floor picks nothing; on the fixture it picks it.
    EXPECT_FALSE(handleFixtureMove(*m_pStore, carry, at(10, 10), 2, MoveMode::Click).isTrue());
    EXPECT_EQ(handleFixtureMove(*m_pStore, carry, at(8, 8), 2, MoveMode::Click).outcome, MoveOutcome::Picked);
    EXPECT_EQ(m_pStore->m_pPickedFixture, p);
    // Back onto its own cell: refused, nothing moves.
    EXPECT_FALSE(handleFixtureMove(*m_pStore, carry, at(8, 8), 2, MoveMode::Click).isTrue());
    EXPECT_EQ(getAnchorCell(*p), at(8, 8));
    // Off the grid: the hint once, a click does nothing more.
    MoveResult off = handleFixtureMove(*m_pStore, carry, at(25, 2), 2, MoveMode::Hover);
    EXPECT_TRUE(off.bPlayHint);
    off = handleFixtureMove(*m_pStore, carry, at(25, 2), 2, MoveMode::Click);
    EXPECT_FALSE(off.bPlayHint);
    EXPECT_EQ(off.outcome, MoveOutcome::ClickedOff);
    // Next to its old cell: dropped with the new facing; the old marks are gone
    // and people find it at its new access cell.
    EXPECT_EQ(handleFixtureMove(*m_pStore, carry, at(10, 8), 1, MoveMode::Click).outcome, MoveOutcome::Dropped);
    EXPECT_EQ(m_pStore->m_pPickedFixture, nullptr);
    EXPECT_EQ(getAnchorCell(*p), at(10, 8));
    EXPECT_EQ(getAccessCell(*p), at(11, 8));
    EXPECT_EQ(walk(*m_pStore, 8, 8), WALK_FREE);
    EXPECT_EQ(walk(*m_pStore, 8, 9), WALK_FREE);
    EXPECT_EQ(walk(*m_pStore, 10, 8), 1);
    // Delete while carried: 1000 credited.
    handleFixtureMove(*m_pStore, carry, at(10, 8), 1, MoveMode::Click);
    const std::uint64_t nCash = m_company.m_qwCash;
    EXPECT_EQ(handleFixtureMove(*m_pStore, carry, at(30, 30), 1, MoveMode::Delete).outcome, MoveOutcome::Deleted);
    EXPECT_EQ(m_company.m_qwCash, nCash + 1000);
    EXPECT_EQ(m_pStore->m_nShelfCount, 1u);
    // A stale grid value beyond the array picks nothing.
    m_pStore->m_pFloorPlan->m_pWalkGrid[FloorPlan::cellOffset(9, 9)] = 40;
    EXPECT_FALSE(handleFixtureMove(*m_pStore, carry, at(9, 9), 1, MoveMode::Click).isTrue());
}

TEST_F(StoreLayoutTest, ConfirmationFindsMissingPartsBlockersAndUnreachableFixtures)
{
    // Missing parts are reported in a fixed order: door first, then counter, then stock point,
    // then 0 once all are present.
    EXPECT_EQ(findMissingLayoutPart(*m_pStore), VOICE_NO_DOOR);
    placeWallPiece(*m_pStore, at(9, 3), WALL_TOOL_DOOR, true);
    EXPECT_EQ(findMissingLayoutPart(*m_pStore), VOICE_NO_COUNTER);
    place(FIXTURE_COUNTER, 12, 12, 2);
    EXPECT_EQ(findMissingLayoutPart(*m_pStore), VOICE_NO_STOCK_POINT);
    place(FIXTURE_STOCK_POINT, 14, 5, 2);
    EXPECT_EQ(findMissingLayoutPart(*m_pStore), 0);
    EXPECT_TRUE(findUnreachableFixtures(*m_pStore).empty());

    // A shelf walled in by plants (which need no way to them) is unreachable.
    Shelf* pInner = place(SHELF_1X1, 6, 13, 3);  // access (5, 13)
    // Seven plants close every side of access cell (5, 13) that the shelf itself does not. Plants
    // need no access, so only the shelf is listed.
    for (auto [x, y] : {std::pair{4, 12}, {5, 12}, {6, 12}, {4, 14}, {5, 14}, {6, 14}, {4, 13}})
        place(TEST_PLANT_FIXTURE, x, y, 1);
    const std::vector<Shelf*> unreachable = findUnreachableFixtures(*m_pStore);
    ASSERT_EQ(unreachable.size(), 1u);
    EXPECT_EQ(unreachable[0], pInner);
    const std::uint64_t nCash = m_company.m_qwCash;
    // Removing the listed fixtures credits 1000 each, like a single deletion.
    removeFixtures(*m_pStore, unreachable);
    EXPECT_EQ(m_company.m_qwCash, nCash + 1000);
    EXPECT_TRUE(findUnreachableFixtures(*m_pStore).empty());

    // An outdoor fixture in front of the door is found once.
    Shelf* pOutdoor = place(FIXTURE_OUTDOOR_LEFT, 9, 2, 1);
    const std::vector<Shelf*> atDoor = findFixturesAtDoor(*m_pStore);
    ASSERT_EQ(atDoor.size(), 1u);
    EXPECT_EQ(atDoor[0], pOutdoor);
}

TEST_F(StoreLayoutTest, ReviewStopsAtEachCheckThatNeedsThePlayer)
{
    // The review stops at the first check that needs the player. A missing part comes with its
    // voice clip.
    EXPECT_EQ(reviewLayout(*m_pStore).eStep, LayoutReview::MissingPart);
    EXPECT_EQ(reviewLayout(*m_pStore).nClip, VOICE_NO_DOOR);
    furnishBasics();
    EXPECT_EQ(reviewLayout(*m_pStore).eStep, LayoutReview::Confirmed);
    // A wide outdoor fixture on both cells in front of the door: listed once,
    // removed after the notice.
    setFixture(m_host.m_fixtures, FIXTURE_OUTDOOR_RIGHT, 1, 5, 0);
    place(FIXTURE_OUTDOOR_RIGHT, 10, 2, 1);
    LayoutReviewResult review = reviewLayout(*m_pStore);
    ASSERT_EQ(review.eStep, LayoutReview::FixturesAtDoor);
    ASSERT_EQ(review.fixtures.size(), 1u);
    const std::uint64_t nCash = m_company.m_qwCash;
    removeFixtures(*m_pStore, review.fixtures);
    EXPECT_EQ(m_company.m_qwCash, nCash + 1000);
    // A counter walled in by plants: unreachable; removing it brings clip 217 back.
    for (auto [x, y] : {std::pair{11, 11}, {12, 11}, {13, 11}, {13, 12}, {13, 13}, {11, 12}, {12, 13}, {10, 14},
                        {11, 14}, {12, 14}, {10, 12}, {10, 13}, {11, 15}, {12, 15}, {13, 14}})
        placeFixture(*m_pStore, at(x, y), 1, TEST_PLANT_FIXTURE, true);
    review = reviewLayout(*m_pStore);
    ASSERT_EQ(review.eStep, LayoutReview::Unreachable);
    ASSERT_EQ(review.fixtures.size(), 1u);
    EXPECT_EQ(review.fixtures[0], m_pStore->m_pCounter);
    removeFixtures(*m_pStore, review.fixtures);
    EXPECT_EQ(m_pStore->m_pCounter, nullptr);
    // With the counter removed, the review falls back to the missing-part step for the counter.
    EXPECT_EQ(reviewLayout(*m_pStore).nClip, VOICE_NO_COUNTER);
}

TEST_F(StoreLayoutTest, FreeStandingFixturesFaceTheirFirstWalkableNeighbour)
{
    Shelf* p = place(FREE_STANDING, 8, 8, 1);
    // A free-standing fixture first takes its own cell as its access cell.
    EXPECT_EQ(getAccessCell(*p), at(8, 8));
    place(FIXTURE_NO_ACCESS, 7, 7, 1);
    place(FIXTURE_NO_ACCESS, 8, 7, 1);
    place(FIXTURE_NO_ACCESS, 9, 7, 1);
    // The neighbours are scanned row by row from the top-left. With all of row 7 blocked, the
    // first walkable neighbour is (7, 8), so the rotation becomes 3.
    assignFreeStandingAccess(*m_pStore);
    // Top row blocked: the first free cell is (7, 8), the window's left column.
    EXPECT_EQ(getAccessCell(*p), at(7, 8));
    EXPECT_EQ(p->m_nRotation, 3);
}

TEST_F(StoreLayoutTest, CancelPutsMoneyStockAndLayoutBackExactly)
{
    furnishBasics();
    Shelf* p = place(SHELF_1X1, 8, 8, 2);
    m_company.refreshGoodsLedger();
    for (GoodsLine* pLine = m_company.m_pLedger->m_goodsLines.getHead(); pLine; pLine = static_cast<GoodsLine*>(pLine->getNext()))
        pLine->m_nWarehouseStock = 50;
    p->m_apSlots[0]->m_nQuantity = 9;
    p->refreshTotal();
    // Opens the month whose returns figure is checked after the cancel.
    m_company.startMonth(0);
    std::vector<std::uint8_t> before;
    saveStoreLayout(*m_pStore, false, before);
    const std::uint64_t nCash = m_company.m_qwCash;
    const std::uint64_t nDebt = m_company.m_qwDebt;
    const std::uint16_t nGoods = p->m_apSlots[0]->m_nGoodsId;

    // The snapshot is taken before any edit. Restoring it must undo the layout, cash, debt,
    // warehouse stock and the month's returns, whatever was done in between.
    const LayoutOpening opening = takeLayoutOpening(*m_pStore);
    // Edits of every kind: a new shelf, a deletion with goods back, Clear.
    place(SHELF_1X1, 10, 10, 2);
    removeFixture(*m_pStore, p);
    // Deleting the shelf handed its 9 goods back to the warehouse stock of 50, making 59. The
    // cancel must take them back out.
    EXPECT_EQ(m_company.findLine(nGoods)->m_nWarehouseStock, 59u);
    clearLayout(*m_pStore);
    // Debt added outside the layout calls is undone by the restore as well.
    m_company.m_qwDebt += 777;
    EXPECT_TRUE(restoreLayoutOpening(*m_pStore, opening));

    std::vector<std::uint8_t> after;
    saveStoreLayout(*m_pStore, false, after);
    EXPECT_EQ(after, before);
    EXPECT_EQ(m_company.m_qwCash, nCash);
    EXPECT_EQ(m_company.m_qwDebt, nDebt);
    EXPECT_EQ(m_company.findLine(nGoods)->m_nWarehouseStock, 50u);
    EXPECT_EQ(m_company.m_pHistory->getCurrent()->m_nReturns, 0u);
    // The restored shelf is back at index 1 with its 9 goods on its first slot.
    EXPECT_EQ(m_pStore->m_ppShelves[1]->m_apSlots[0]->m_nQuantity, 9);
}

TEST_F(StoreLayoutTest, CancelOnANewStoreWithoutADoorStaysInTheEditor)
{
    const LayoutOpening opening = takeLayoutOpening(*m_pStore);
    place(SHELF_1X1, 8, 8, 2);
    // Without a door the restore reports false, which keeps the editor open. The layout and cash
    // are nonetheless back at the opening state: the shelf count is back to 1 and the cash to
    // 1,000,000.
    EXPECT_FALSE(restoreLayoutOpening(*m_pStore, opening));
    EXPECT_EQ(m_pStore->m_nShelfCount, 1u);
    EXPECT_EQ(m_company.m_qwCash, 1000000u);
}

TEST_F(StoreLayoutTest, ClearCreditsEveryFixtureAndKeepsWallsAndDoor)
{
    furnishBasics();
    place(SHELF_1X1, 8, 8, 2);
    paintFloorCell(*m_pStore, at(6, 6), 9, true);
    const std::uint64_t nCash = m_company.m_qwCash;
    clearLayout(*m_pStore);
    // Clearing credits the full 2500 for each of the three fixtures, unlike the 1000 of a
    // deletion. It also resets painted floor to the default, and keeps the walls and the door, so
    // only the counter is missing afterwards.
    EXPECT_EQ(m_company.m_qwCash, nCash + 3 * 2500);
    EXPECT_EQ(m_pStore->m_nShelfCount, 1u);
    EXPECT_EQ(m_pStore->m_pCounter, nullptr);
    EXPECT_EQ(m_pStore->m_pStockPoint, nullptr);
    EXPECT_EQ(m_pStore->m_pFloorPlan->m_pFloorGrid[FloorPlan::cellOffset(6, 6)], getDefaultFloorType(0));
    EXPECT_EQ(walk(*m_pStore, 8, 8), WALK_FREE);
    EXPECT_EQ(walk(*m_pStore, 9, 3), WALK_DOOR);
    EXPECT_EQ(findMissingLayoutPart(*m_pStore), VOICE_NO_COUNTER);
}

class SavedDesignTest : public StoreLayoutTest
{
protected:
    // A design of the given size with n shelves, a counter and a stock point.
    std::vector<std::uint8_t> makeDesign(std::uint32_t nSize, int nShelves)
    {
        // The store under test is swapped out so that place and furnishBasics build the design in
        // a fresh store. It is put back before returning. The size is set directly on the plan.
        Store* pEdited = m_pStore;
        m_pStore = m_company.addStore();
        createDefaultFloorPlan(*m_pStore);
        m_pStore->m_pFloorPlan->m_nWidth = nSize;
        m_pStore->m_pFloorPlan->m_nHeight = nSize;
        furnishBasics();
        for (int i = 0; i < nShelves; ++i)
            place(SHELF_1X1, 6 + 2 * i, 8, 2);
        std::vector<std::uint8_t> bytes;
        saveStoreLayout(*m_pStore, true, bytes);
        m_pStore = pEdited;
        return bytes;
    }
};

TEST_F(SavedDesignTest, LoadingCreditsWhatGoesAndChargesWhatComes)
{
    const std::vector<std::uint8_t> design = makeDesign(16, 5);
    furnishBasics();
    for (int i = 0; i < 3; ++i)
        place(SHELF_1X1, 6 + 2 * i, 12, 2);
    const std::uint64_t nCash = m_company.m_qwCash;
    ASSERT_EQ(applySavedDesign(*m_pStore, design.data(), design.size()), DesignStatus::Applied);
    // The three shelves, counter and stock point that go are credited at 2500 each, 12,500 in
    // total. The design's five shelves, counter and stock point are charged at 2500 each, 17,500.
    // The net change is 5000 less cash.
    EXPECT_EQ(m_company.m_qwCash, nCash + 3 * 2500 + 5000 - (5 + 1 + 1) * 2500);
    // The count is the reserved entry plus the design's five shelves. The old shelves' cells are
    // freed.
    EXPECT_EQ(m_pStore->m_nShelfCount, 6u);
    EXPECT_NE(m_pStore->m_pCounter, nullptr);
    EXPECT_EQ(walk(*m_pStore, 6, 8), 1);
    EXPECT_EQ(walk(*m_pStore, 6, 12), WALK_FREE);
}

TEST_F(SavedDesignTest, SizeChangeIsPaidAtTheCellPriceAndShortCashIsRefused)
{
    const std::vector<std::uint8_t> design = makeDesign(16, 1);
    std::uint32_t w = 0;
    std::uint32_t h = 0;
    ASSERT_TRUE(readDesignSize(design.data(), design.size(), w, h));
    EXPECT_EQ(w, 16u);
    m_pStore->m_pFloorPlan->m_nWidth = 18;
    m_pStore->m_pFloorPlan->m_nHeight = 18;
    std::uint64_t nCash = m_company.m_qwCash;
    ASSERT_EQ(applySavedDesign(*m_pStore, design.data(), design.size()), DesignStatus::Applied);
    // The design's three fixtures cost 7500. Going from 18 x 18 to 16 x 16 drops 68 cells, which
    // come back at 100 each, 6800.
    EXPECT_EQ(m_company.m_qwCash, nCash - 3 * 2500 + (324 - 256) * 100);
    EXPECT_EQ(m_pStore->getWidth(), 16u);

    // Short of cash for the charge: refused before anything changes. The
    // store's three fixtures would credit 7500; the design charges 12500.
    const std::vector<std::uint8_t> bigger = makeDesign(16, 3);
    std::vector<std::uint8_t> before;
    saveStoreLayout(*m_pStore, false, before);
    m_company.m_qwCash = 4999;
    nCash = m_company.m_qwCash;
    // The check happens before anything changes. Cash of 4999 is short of the 5000 net charge, so
    // the status is NoCash and the saved layout bytes are identical afterwards. With exactly 5000
    // the design applies and the cash ends at 0.
    EXPECT_EQ(applySavedDesign(*m_pStore, bigger.data(), bigger.size()), DesignStatus::NoCash);
    EXPECT_EQ(m_company.m_qwCash, nCash);
    std::vector<std::uint8_t> after;
    saveStoreLayout(*m_pStore, false, after);
    EXPECT_EQ(after, before);
    m_company.m_qwCash = 5000;
    EXPECT_EQ(applySavedDesign(*m_pStore, bigger.data(), bigger.size()), DesignStatus::Applied);
    EXPECT_EQ(m_company.m_qwCash, 0u);

    // A damaged design is refused, every cut of it.
    for (std::size_t n = 0; n < design.size(); n += 37)
        EXPECT_EQ(applySavedDesign(*m_pStore, design.data(), n), DesignStatus::Damaged);
}

TEST_F(StoreLayoutTest, RenovationFollowsTheCornerInEvenStepsAndChargesTheArea)
{
    RenovationState state = beginRenovation(*m_pStore);
    struct Drag
    {
        int x, y;
        bool bChanged;
    } drags[] = {
        {17, 17, false}, {22, 18, false}, {18, 20, true}, {18, 20, false}, {14, 20, false}, {21, 21, false},
    };
    // Only the drag to (18, 20) changes the size. Repeating the same corner changes nothing, and
    // neither do the other drags.
    for (const Drag& d : drags)
        EXPECT_EQ(dragRenovationCorner(*m_pStore, state, at(d.x, d.y)), d.bChanged) << d.x << "," << d.y;
    EXPECT_EQ(m_pStore->getWidth(), 18u);
    EXPECT_EQ(m_pStore->getHeight(), 20u);
    // The 18 x 20 plan adds 104 cells beyond 256. At 100 a cell that is 10,400, which goes onto
    // the debt.
    EXPECT_EQ(m_company.m_qwDebt, (360u - 256u) * 100u);
    finishRenovation(*m_pStore, state);
    EXPECT_EQ(m_pStore->m_nShoppingLimit, 28u);
}

TEST_F(StoreLayoutTest, ShrinkingRemovesWhatIsCutOffAndNeverWrapsTheDebt)
{
    m_pStore->m_pFloorPlan->m_nWidth = 18;
    m_pStore->m_pFloorPlan->m_nHeight = 18;
    // The door clicked at (17, 3) is recorded at x = 16, which is the column that the shrink cuts
    // off.
    placeWallPiece(*m_pStore, at(17, 3), WALL_TOOL_DOOR, true);
    EXPECT_EQ(m_pStore->m_pFloorPlan->m_door.x, 16);
    Shelf* pKept = place(SHELF_1X1, 8, 8, 2);
    place(SHELF_1X1, 16, 8, 2);             // in the cut-off column
    place(SHELF_1X1, 12, 14, 1);
    place(SHELF_1X1, 15, 10, 1);            // access cell (16, 10) is cut off
    place(FIXTURE_COUNTER, 10, 16, 2);      // the counter stands in the cut-off row
    m_company.m_qwDebt = 1000;
    RenovationState state = beginRenovation(*m_pStore);
    const std::uint64_t nCash = m_company.m_qwCash;
    // Shrinking to 16 x 16 refunds 68 cells at 100, which is 6800. The first 1000 pays off the
    // debt and the remaining 5800 is added as cash.
    ASSERT_TRUE(dragRenovationCorner(*m_pStore, state, at(16, 16)));
    // 6800 lower: 1000 of debt, the rest refunded as cash.
    EXPECT_EQ(m_company.m_qwDebt, 0u);
    EXPECT_EQ(m_company.m_qwCash, nCash + 5800);
    finishRenovation(*m_pStore, state);
    // After finishing, the debt reads 68 × 1000.
    EXPECT_EQ(m_company.m_qwDebt, 68u * 1000u);
    // What remains is the reserved entry plus the shelves at (8, 8) and (12, 14). The shelf in the
    // cut-off column, the one whose access cell is cut off, and the counter in the cut-off row are
    // all gone. The door is reset to none.
    EXPECT_EQ(m_pStore->m_nShelfCount, 3u);
    EXPECT_EQ(m_pStore->m_ppShelves[1], pKept);
    EXPECT_EQ(m_pStore->m_pCounter, nullptr);
    EXPECT_EQ(m_pStore->m_pFloorPlan->m_door.x, 0);
    EXPECT_EQ(m_pStore->m_nShoppingLimit, 18u);
}

TEST_F(StoreLayoutTest, ShrinkingAnEmptyStoreCostsOnlyTheDrag)
{
    m_pStore->m_pFloorPlan->m_nWidth = 18;
    m_company.m_qwDebt = 100000;
    RenovationState state = beginRenovation(*m_pStore);
    dragRenovationCorner(*m_pStore, state, at(16, 16));
    finishRenovation(*m_pStore, state);
    // Only the 32 cells lost in width come off the debt, at 100 each. Finishing an empty store
    // books nothing more.
    EXPECT_EQ(m_company.m_qwDebt, 100000u - 32u * 100u);
}

} // namespace
