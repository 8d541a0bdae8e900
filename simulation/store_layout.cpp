// Placement rules, costs and the walk grid of a store's interior.
#include "simulation/store_layout.h"

#include <algorithm>

#include "simulation/company.h"
#include "simulation/simulation_host.h"
#include "simulation/store.h"
#include "simulation/store_fixtures.h"

namespace {

// 255 equals none of the walk values, so an off-grid cell fails both the free and the access
// tests.
constexpr std::uint8_t OFF_GRID = 255;

// The bounds are those of the 20 x 20 storage, not the plan's width and height.
bool onGrid(std::int32_t x, std::int32_t y)
{
    return x >= 0 && y >= 0 && x < std::int32_t(FLOOR_GRID_SIDE) && y < std::int32_t(FLOOR_GRID_SIDE);
}

// Off the 20 x 20 grid every cell counts as occupied.
std::uint8_t walkAt(const FloorPlan& plan, std::int32_t x, std::int32_t y)
{
    return onGrid(x, y) ? plan.m_pWalkGrid[FloorPlan::cellOffset(std::uint32_t(x), std::uint32_t(y))] : OFF_GRID;
}

// Writes off the grid are dropped, so marking a footprint or access cell near an edge never writes
// outside the array.
void setWalk(FloorPlan& plan, std::int32_t x, std::int32_t y, std::uint8_t nValue)
{
    if (onGrid(x, y))
        plan.m_pWalkGrid[FloorPlan::cellOffset(std::uint32_t(x), std::uint32_t(y))] = nValue;
}

// An access cell may lie on a free cell or share another fixture's access cell, but never lie on a
// fixture or wall.
bool isFreeOrAccess(std::uint8_t nValue)
{
    return nValue == WALK_FREE || nValue == WALK_ACCESS;
}

// Null when the store has no host, and most callers then do nothing.
const FixtureTable* fixturesOf(const Store& store)
{
    const ISimulationHost* pHost = store.getHost();
    return pHost != nullptr ? pHost->getFixtureTable() : nullptr;
}

// Clamped to the grid side, so a larger stored width cannot send comparisons past the grid.
std::int32_t planWidth(const FloorPlan& plan)
{
    return std::int32_t(std::min(plan.m_nWidth, FLOOR_GRID_SIDE));
}

std::int32_t planHeight(const FloorPlan& plan)
{
    return std::int32_t(std::min(plan.m_nHeight, FLOOR_GRID_SIDE));
}

LayoutCell cellAt(std::int32_t x, std::int32_t y)
{
    return LayoutCell{static_cast<std::int16_t>(x), static_cast<std::int16_t>(y)};
}

// The two side cells along the facing axis: facing 1 and 3 along x, 2 and 4 along y.
void sideCells(LayoutCell c, std::uint32_t nFacing, LayoutCell& a, LayoutCell& b)
{
    if (nFacing == 1 || nFacing == 3) {
        a = cellAt(c.x + 1, c.y);
        b = cellAt(c.x - 1, c.y);
    } else {
        a = cellAt(c.x, c.y + 1);
        b = cellAt(c.x, c.y - 1);
    }
}

// Visits the footprint of (fixture, facing) from the anchor: rows outside,
// columns inside.
template <class Visit>
void forEachFootprintCell(const FixtureTable& table, std::uint32_t nFixture, std::uint32_t nFacing,
                          LayoutCell anchor, Visit visit)
{
    // The anchor is the footprint's corner with the highest x and y; the cells extend toward lower
    // x and y. Code 4 (2 x 2) at anchor (6,6) visits (6,6), (5,6), (6,5) and (5,5). An unknown
    // orientation gives code 255, which visits nothing.
    const std::uint32_t nCode = table.getByteValue(nFacing, nFixture);
    const std::uint32_t nWidth = getShelfFootprintWidth(nCode);
    const std::uint32_t nDepth = getShelfFootprintDepth(nCode);
    for (std::uint32_t j = 0; j < nDepth; ++j)
        for (std::uint32_t i = 0; i < nWidth; ++i)
            visit(cellAt(anchor.x - std::int32_t(i), anchor.y - std::int32_t(j)));
}

bool anchorRuleHolds(const FloorPlan& plan, LayoutCell cell, std::uint32_t nFixture)
{
    // The two outdoor fixtures stand on row or column 2, outside the walls on row and column 3.
    // Every other fixture must be anchored inside, from 4 to width - 1 and from 4 to height - 1.
    if (nFixture == FIXTURE_OUTDOOR_LEFT || nFixture == FIXTURE_OUTDOOR_RIGHT)
        return cell.x == 2 || cell.y == 2;
    return cell.x >= 4 && cell.x <= planWidth(plan) - 1 && cell.y >= 4 && cell.y <= planHeight(plan) - 1;
}

void credit(Store& store, std::uint64_t nAmount)
{
    // Without a company the credit is dropped.
    if (store.m_pCompany != nullptr)
        store.m_pCompany->m_qwCash += nAmount;
}

// Cash is compared signed: a company in the red cannot pay.
bool canPay(const Store& store, std::uint64_t nAmount)
{
    // Cash stored as 2^64 - 100 reads as -100 and fails against any positive price.
    return store.m_pCompany != nullptr &&
           static_cast<std::int64_t>(store.m_pCompany->m_qwCash) >= static_cast<std::int64_t>(nAmount);
}

// The cash pays what it can, down to zero; the rest goes to the debt. Cash
// is never below zero: the money display and the month end read it unsigned.
void chargeOnCredit(Company& company, std::uint64_t nAmount)
{
    const auto nCash = static_cast<std::int64_t>(company.m_qwCash);
    // With cash 300 and an amount of 500, 300 is paid, cash becomes 0 and the debt grows by 200. A
    // negative cash pays nothing.
    const std::uint64_t nPaid = nCash <= 0 ? 0 : std::min(std::uint64_t(nCash), nAmount);
    company.m_qwCash -= nPaid;
    company.m_qwDebt += nAmount - nPaid;
}

void clearSlots(Shelf& shelf)
{
    // All ten slot objects are reset but kept, and their numbers are left as they are.
    shelf.m_nSlotCount = 0;
    for (ShelfSlot* pSlot : shelf.m_apSlots) {
        pSlot->m_nGoodsId = 0;
        pSlot->m_nQuantity = 0;
        pSlot->m_nCapacity = 0;
        pSlot->m_bReserved = 0;
    }
}

LayoutCell accessCellFor(std::uint8_t nPlacementKind, LayoutCell anchor, std::uint32_t nFacing)
{
    // Placement kind 3 is reached on the anchor cell itself; every other kind is reached from the
    // cell in front.
    return nPlacementKind == 3 ? anchor : cellInFront(anchor, nFacing);
}

// The counter and the stock point: one each, replaced when placed again.
LayoutStatus placeSingleFixture(Store& store, const FixtureTable& table, LayoutCell cell, std::uint32_t nFacing,
                                std::uint32_t nFixture)
{
    // The plan exists here because placeFixture calls this only after a check that requires a plan
    // has passed.
    FloorPlan& plan = *store.m_pFloorPlan;
    const bool bCounter = nFixture == FIXTURE_COUNTER;
    // A reference to the store's own pointer, so assigning pSingle below installs the new fixture
    // in the store.
    Shelf*& pSingle = bCounter ? store.m_pCounter : store.m_pStockPoint;
    if (pSingle != nullptr) {
        // Its marks go with it in the rebuild; nothing reads the record once it is deleted.
        store.forgetFixture(pSingle);
        delete pSingle;
        pSingle = nullptr;
        rebuildWalkGrid(store);
        // The replaced fixture is refunded at the full price before the new one is charged.
        credit(store, LAYOUT_FIXTURE_PRICE);
    }
    // Placed whatever the cash: a store is confirmed only with its counter
    // and stock point, so a player short of cash would otherwise never leave
    // the editor. What the cash cannot pay is owed, as every unpaid cost is.
    if (store.m_pCompany == nullptr)
        return LayoutStatus::NoCash;
    chargeOnCredit(*store.m_pCompany, LAYOUT_FIXTURE_PRICE);
    auto* pShelf = new Shelf;
    pShelf->m_nRotation = static_cast<std::uint8_t>(nFacing);
    pShelf->m_nIndexInStore = 0;
    pShelf->m_wFixtureIndex = static_cast<std::uint16_t>(nFixture);
    // The counter gets capacity 300; the stock point holds no stock.
    pShelf->m_wCapacity = bCounter ? 300 : 0;
    pShelf->m_wTotalStock = 0;
    pShelf->m_nFillState = FILL_LOW;
    clearSlots(*pShelf);
    setAnchorCell(*pShelf, cell);
    if (bCounter) {
        // The counter's access cell is diagonal to it: facing 1 gives (x+1, y-1), facing 2 gives
        // (x-1, y+1), and facings 3 and 4 give (x-1, y-1).
        const LayoutCell access = nFacing == 1   ? cellAt(cell.x + 1, cell.y - 1)
                                  : nFacing == 2 ? cellAt(cell.x - 1, cell.y + 1)
                                                 : cellAt(cell.x - 1, cell.y - 1);
        setAccessCell(*pShelf, access);
        // The counter's anchor is copied into the plan, so the floor-plan record saves it.
        plan.m_counterCell = CellWord{std::uint16_t(cell.x), std::uint16_t(cell.y)};
    } else {
        setAccessCell(*pShelf, cellInFront(cell, nFacing));
        // The stock point's anchor is packed into the plan's kept word, which the floor-plan
        // record saves.
        setStockPointCell(plan, cell);
    }
    pSingle = pShelf;
    // The footprint is marked WALK_FIXED rather than an array index, so a click in
    // handleFixtureMove cannot pick up the counter or the stock point.
    markFixtureFootprint(plan, table, false, cell, nFixture, nFacing - 1, WALK_FIXED);
    return LayoutStatus::Placed;
}

bool growShelfArray(Store& store)
{
    // The array grows by ten but never past LAYOUT_MAX_FIXTURES. It returns false once that cap is
    // reached.
    const std::uint32_t nCapacity = std::min(store.m_nShelfCapacity + 10, LAYOUT_MAX_FIXTURES);
    if (nCapacity <= store.m_nShelfCapacity)
        return false;
    // The new array starts all null. Only the pointers are copied; the shelves stay where they
    // are.
    auto** ppShelves = new Shelf*[nCapacity]();
    std::copy(store.m_ppShelves, store.m_ppShelves + store.m_nShelfCapacity, ppShelves);
    delete[] store.m_ppShelves;
    store.m_ppShelves = ppShelves;
    store.m_nShelfCapacity = nCapacity;
    return true;
}

LayoutStatus placeArrayFixture(Store& store, const FixtureTable& table, LayoutCell cell, std::uint32_t nFacing,
                               std::uint32_t nFixture)
{
    // Checked before the array is grown and before any charge.
    if (store.m_nShelfCount >= LAYOUT_MAX_FIXTURES)
        return LayoutStatus::Full;
    if (store.m_nShelfCount >= store.m_nShelfCapacity && !growShelfArray(store))
        return LayoutStatus::Full;
    if (!canPay(store, LAYOUT_FIXTURE_PRICE))
        return LayoutStatus::NoCash;
    // canPay guaranteed cash of at least the price, so this subtraction cannot go below zero.
    store.m_pCompany->m_qwCash -= LAYOUT_FIXTURE_PRICE;
    auto* pShelf = new Shelf;
    pShelf->m_nRotation = static_cast<std::uint8_t>(nFacing);
    pShelf->m_wFixtureIndex = static_cast<std::uint16_t>(nFixture);
    // The capacity comes from the low 16 bits of the fixture's table value.
    pShelf->m_wCapacity = static_cast<std::uint16_t>(table.getValue(nFacing, nFixture) & 0xFFFF);
    // The fixture's position in the array is also the value markFixture writes into the walk grid.
    // Clicks use that value to pick the fixture.
    pShelf->m_nIndexInStore = static_cast<std::uint8_t>(store.m_nShelfCount);
    setAnchorCell(*pShelf, cell);
    setAccessCell(*pShelf, accessCellFor(table.getPlacementKind(nFixture), cell, nFacing));
    const bool bPlant = table.getKind(nFixture) == FIXTURE_KIND_PLANT;
    // These fixtures get no goods slots and show the fill state FILL_HALF.
    if (nFixture == FIXTURE_OUTDOOR_LEFT || nFixture == 28 || bPlant) {
        pShelf->m_nSlotCount = 0;
        pShelf->m_nFillState = FILL_HALF;
        if (bPlant) {
            // A plant is always stored with orientation 3 and reached from the cell to its left,
            // whatever facing was chosen.
            pShelf->m_nRotation = 3;
            setAccessCell(*pShelf, cellAt(cell.x - 1, cell.y));
        }
    } else {
        const ISimulationHost* pHost = store.getHost();
        // Without a catalogue, initSlots leaves the fixture without slots.
        pShelf->initSlots(&table, pHost != nullptr ? pHost->getGoodsCatalogue() : nullptr);
    }
    store.m_ppShelves[store.m_nShelfCount] = pShelf;
    // The fixture is marked before the count grows; markFixture needs only its own index.
    markFixture(store, *pShelf);
    ++store.m_nShelfCount;
    if (bPlant)
        ++store.m_nPlantCount;
    return LayoutStatus::Placed;
}

void returnShelfGoods(Store& store, const Shelf& shelf)
{
    // This reads the cached total, so slots holding goods return nothing when the total is 0; the
    // total must be current.
    if (shelf.m_wTotalStock == 0 || store.m_pCompany == nullptr)
        return;
    for (std::uint32_t i = 0; i < shelf.m_nSlotCount && i < SHELF_SLOT_COUNT; ++i) {
        const ShelfSlot& slot = *shelf.m_apSlots[i];
        if (slot.m_nQuantity != 0)
            store.m_pCompany->returnGoods(slot.m_nGoodsId, slot.m_nQuantity);
    }
}

} // namespace

void PlacementCheck::addMarker(LayoutCell cell, bool bOk)
{
    // Markers past the array's size are dropped without notice.
    if (nMarkers < aMarkers.size())
        aMarkers[nMarkers++] = CellMarker{cell, bOk};
}

std::uint8_t columnWallPiece(std::uint32_t nTool)
{
    static constexpr std::uint8_t codes[3] = {4, 0, 6};
    // An unknown tool gets the code of tool 0.
    return nTool < 3 ? codes[nTool] : codes[0];
}

std::uint8_t rowWallPiece(std::uint32_t nTool)
{
    static constexpr std::uint8_t codes[3] = {5, 3, 7};
    return nTool < 3 ? codes[nTool] : codes[0];
}

std::uint8_t getDefaultFloorType(std::uint32_t nChainType)
{
    static constexpr std::uint8_t floors[6] = {1, 3, 5, 0, 2, 4};
    // A chain type outside 0-5 gets the first entry.
    return nChainType < 6 ? floors[nChainType] : floors[0];
}

LayoutCell getAnchorCell(const Shelf& shelf)
{
    // The anchor lives in the shelf's two spare bytes, so it is saved with the shelf record; each
    // coordinate is limited to 0-255.
    return cellAt(shelf.m_abSpare[0], shelf.m_abSpare[1]);
}

LayoutCell getAccessCell(const Shelf& shelf)
{
    // The access cell lives in the shelf's x and y words.
    return cellAt(static_cast<std::int16_t>(shelf.m_wX), static_cast<std::int16_t>(shelf.m_wY));
}

void setAnchorCell(Shelf& shelf, LayoutCell cell)
{
    shelf.m_abSpare[0] = static_cast<std::uint8_t>(cell.x);
    shelf.m_abSpare[1] = static_cast<std::uint8_t>(cell.y);
}

void setAccessCell(Shelf& shelf, LayoutCell cell)
{
    shelf.m_wX = static_cast<std::uint16_t>(cell.x);
    shelf.m_wY = static_cast<std::uint16_t>(cell.y);
}

LayoutCell cellInFront(LayoutCell cell, std::uint32_t nFacing)
{
    // Facing 1 is +x, 2 is +y, 3 is -x, and any other value is -y.
    switch (nFacing) {
    case 1:
        return cellAt(cell.x + 1, cell.y);
    case 2:
        return cellAt(cell.x, cell.y + 1);
    case 3:
        return cellAt(cell.x - 1, cell.y);
    default:
        return cellAt(cell.x, cell.y - 1);
    }
}

LayoutCell getStockPointCell(const FloorPlan& plan)
{
    // The low 16 bits hold x and the high 16 bits hold y: the cell (7,5) is stored as 0x00050007.
    return cellAt(std::int16_t(plan.m_nKeptWord & 0xFFFF), std::int16_t(plan.m_nKeptWord >> 16));
}

void setStockPointCell(FloorPlan& plan, LayoutCell cell)
{
    plan.m_nKeptWord = std::uint32_t(std::uint16_t(cell.x)) | (std::uint32_t(std::uint16_t(cell.y)) << 16);
}

bool createDefaultFloorPlan(Store& store)
{
    // Refuses a store that already has a plan, leaving that plan untouched.
    if (store.m_pFloorPlan != nullptr)
        return false;
    auto* pPlan = new FloorPlan;
    pPlan->m_nWidth = LAYOUT_DEFAULT_SIZE;
    pPlan->m_nHeight = LAYOUT_DEFAULT_SIZE;
    pPlan->m_pFloorGrid.fill(getDefaultFloorType(store.getCompanyType()));
    pPlan->m_pWalkGrid.fill(WALK_FREE);
    // Rows and columns 0-3 get the outside floor. The inside keeps the chain's default floor.
    for (std::uint32_t y = 0; y < FLOOR_GRID_SIDE; ++y)
        for (std::uint32_t x = 0; x < FLOOR_GRID_SIDE; ++x)
            if (y <= 3 || x <= 3)
                pPlan->m_pFloorGrid[FloorPlan::cellOffset(x, y)] = LAYOUT_OUTSIDE_FLOOR;
    // The walls run along row 3 and column 3, from cell 3 to the default size minus one.
    for (std::uint32_t i = 3; i < LAYOUT_DEFAULT_SIZE; ++i) {
        pPlan->m_pWalkGrid[FloorPlan::cellOffset(i, 3)] = WALK_WALL;
        pPlan->m_pWalkGrid[FloorPlan::cellOffset(3, i)] = WALK_WALL;
    }
    pPlan->m_abKept[0] = 1;
    pPlan->m_abKept[1] = 2;
    // Every wall segment starts solid, so the new plan has no door.
    std::fill(std::begin(pPlan->m_abWallTables[0]), std::end(pPlan->m_abWallTables[0]), columnWallPiece(WALL_TOOL_SOLID));
    std::fill(std::begin(pPlan->m_abWallTables[1]), std::end(pPlan->m_abWallTables[1]), rowWallPiece(WALL_TOOL_SOLID));
    pPlan->m_door = CellWord{0, 0};
    store.m_pFloorPlan = pPlan;
    store.releaseLayout();
    // This grows the array only once, by at most ten entries.
    if (store.m_nShelfCapacity < STORE_SHELF_ROOM)
        growShelfArray(store);
    return true;
}

PlacementCheck checkFixturePlacement(const Store& store, LayoutCell cell, std::uint32_t nFacing,
                                     std::uint32_t nFixture)
{
    PlacementCheck check;
    const FixtureTable* pTable = fixturesOf(store);
    const FloorPlan* pPlan = store.m_pFloorPlan;
    // Any failed precondition returns the check as it was built.
    if (pTable == nullptr || pPlan == nullptr || !pTable->isFixture(nFixture) || nFacing < 1 || nFacing > 4 ||
        cell.x < 1 || cell.y < 1)
        return check;
    if (!anchorRuleHolds(*pPlan, cell, nFixture))
        return check;
    // From here on the anchor is known to be good, even if the footprint is refused.
    check.bAnchorOk = true;
    const std::int32_t w = planWidth(*pPlan);
    const std::int32_t h = planHeight(*pPlan);
    const std::uint8_t nKind = pTable->getPlacementKind(nFixture);
    bool bAllowed = true;
    // Markers of kinds 0 and 2 show the whole placement's verdict, known at the end.
    std::uint32_t nFirstVerdictMarker = 0;
    forEachFootprintCell(*pTable, nFixture, nFacing, cell, [&](LayoutCell c) {
        const bool bFree = walkAt(*pPlan, c.x, c.y) == WALK_FREE;
        // Kind 0 needs each footprint cell free and the cell in front free or an access cell. A
        // front cell past the far edge is refused explicitly. A front cell toward x or y 0 meets
        // the wall value or the off-grid value and is refused that way.
        if (nKind == 0) {
            const LayoutCell f = cellInFront(c, nFacing);
            bool bOk = bFree && isFreeOrAccess(walkAt(*pPlan, f.x, f.y));
            if (nFacing == 1 && f.x >= w)
                bOk = false;
            if (nFacing == 2 && f.y >= h)
                bOk = false;
            bAllowed = bAllowed && bOk;
            check.addMarker(c, true);
            check.addMarker(f, true);
        } else if (nKind == 1 || nKind == 3) {
            bAllowed = bAllowed && bFree;
            check.addMarker(c, bFree);
            nFirstVerdictMarker = check.nMarkers;
        } else if (nKind == 2) {
            LayoutCell a;
            LayoutCell b;
            sideCells(c, nFacing, a, b);
            bool bOk = bFree && isFreeOrAccess(walkAt(*pPlan, a.x, a.y)) && isFreeOrAccess(walkAt(*pPlan, b.x, b.y));
            if (nFacing == 1 && c.x + 1 >= w)
                bOk = false;
            if (nFacing == 2 && c.y + 1 >= h)
                bOk = false;
            bAllowed = bAllowed && bOk;
            check.addMarker(c, true);
            check.addMarker(a, true);
            check.addMarker(b, true);
        }
    });
    // For kinds 0 and 2 the loop starts at marker 0, so every marker shows the overall verdict.
    if (nKind == 0 || nKind == 2)
        for (std::uint32_t i = nFirstVerdictMarker; i < check.nMarkers; ++i)
            check.aMarkers[i].bOk = bAllowed;
    check.bAllowed = bAllowed;
    return check;
}

LayoutStatus placeFixture(Store& store, LayoutCell cell, std::uint32_t nFacing, std::uint32_t nFixture,
                          bool bCommit, PlacementCheck* pCheck)
{
    const PlacementCheck check = checkFixturePlacement(store, cell, nFacing, nFixture);
    if (pCheck != nullptr)
        *pCheck = check;
    // When bCommit is false an allowed placement still returns Refused; the caller reads the
    // verdict through pCheck.
    if (!check.bAllowed || !bCommit || store.m_pCompany == nullptr)
        return LayoutStatus::Refused;
    // The table is not null here, because the check can only be allowed when a table exists.
    const FixtureTable& table = *fixturesOf(store);
    if (nFixture == FIXTURE_COUNTER || nFixture == FIXTURE_STOCK_POINT)
        return placeSingleFixture(store, table, cell, nFacing, nFixture);
    return placeArrayFixture(store, table, cell, nFacing, nFixture);
}

void markFixtureFootprint(FloorPlan& plan, const FixtureTable& table, bool bClear, LayoutCell anchor,
                          std::uint32_t nFixture, std::uint32_t nDirection, std::uint8_t nValue)
{
    // nDirection is facing - 1. A direction above 3 marks the footprint cells only, with no access
    // cells.
    const std::uint32_t nFacing = nDirection + 1;
    const std::uint8_t nKind = table.getPlacementKind(nFixture);
    // With bClear set, both the footprint and the access cells are written free.
    const std::uint8_t nCell = bClear ? WALK_FREE : nValue;
    const std::uint8_t nAccess = bClear ? WALK_FREE : WALK_ACCESS;
    forEachFootprintCell(table, nFixture, nFacing, anchor, [&](LayoutCell c) {
        setWalk(plan, c.x, c.y, nCell);
        if (nDirection > 3)
            return;
        // Kinds 1 and 3 mark no access cells.
        if (nKind == 0) {
            const LayoutCell f = cellInFront(c, nFacing);
            setWalk(plan, f.x, f.y, nAccess);
        } else if (nKind == 2) {
            LayoutCell a;
            LayoutCell b;
            sideCells(c, nFacing, a, b);
            setWalk(plan, a.x, a.y, nAccess);
            setWalk(plan, b.x, b.y, nAccess);
        }
    });
}

void markFixture(Store& store, const Shelf& shelf)
{
    const FixtureTable* pTable = fixturesOf(store);
    if (pTable == nullptr || store.m_pFloorPlan == nullptr)
        return;
    const std::uint16_t nId = shelf.m_wFixtureIndex;
    // The counter and the stock point are marked WALK_FIXED; every other fixture is marked with
    // its array index.
    const std::uint8_t nValue = nId == FIXTURE_COUNTER || nId == FIXTURE_STOCK_POINT ? WALK_FIXED : shelf.m_nIndexInStore;
    // A rotation of 0 wraps the direction past 3 and gives facing 0. Then getByteValue returns 255
    // and nothing is marked.
    markFixtureFootprint(*store.m_pFloorPlan, *pTable, false, getAnchorCell(shelf), nId,
                         static_cast<std::uint32_t>(shelf.m_nRotation) - 1, nValue);
}

void rebuildWalkGrid(Store& store)
{
    if (store.m_pFloorPlan == nullptr)
        return;
    FloorPlan& plan = *store.m_pFloorPlan;
    // Rows and columns 0-2 and the inside from 4 are cleared. Row and column 3 keep their wall and
    // door values.
    for (std::uint32_t y = 0; y < FLOOR_GRID_SIDE; ++y)
        for (std::uint32_t x = 0; x < FLOOR_GRID_SIDE; ++x)
            if (y <= 2 || x <= 2 || (x >= 4 && y >= 4))
                plan.m_pWalkGrid[FloorPlan::cellOffset(x, y)] = WALK_FREE;
    // Array entry 0 is not re-marked; marking starts at index 1.
    for (std::uint32_t i = 1; i < store.m_nShelfCount; ++i)
        if (store.m_ppShelves[i] != nullptr)
            markFixture(store, *store.m_ppShelves[i]);
    // The counter and the stock point are marked last, so their WALK_FIXED overwrites any access
    // marks that overlap them.
    if (store.m_pCounter != nullptr)
        markFixture(store, *store.m_pCounter);
    if (store.m_pStockPoint != nullptr)
        markFixture(store, *store.m_pStockPoint);
}

bool removeFixture(Store& store, Shelf* pShelf)
{
    if (pShelf == nullptr)
        return false;
    // The counter and the stock point are not in the array, so only their own pointer is cleared.
    if (pShelf == store.m_pCounter || pShelf == store.m_pStockPoint) {
        returnShelfGoods(store, *pShelf);
        (pShelf == store.m_pCounter ? store.m_pCounter : store.m_pStockPoint) = nullptr;
    } else {
        // The search starts at index 1, so entry 0 can never be removed here. A fixture that is
        // not found changes nothing.
        std::uint32_t nAt = 1;
        while (nAt < store.m_nShelfCount && store.m_ppShelves[nAt] != pShelf)
            ++nAt;
        if (nAt >= store.m_nShelfCount)
            return false;
        returnShelfGoods(store, *pShelf);
        // Later fixtures shift down and are renumbered, so each index again matches the value the
        // walk-grid rebuild will write.
        for (std::uint32_t i = nAt; i + 1 < store.m_nShelfCount; ++i) {
            store.m_ppShelves[i] = store.m_ppShelves[i + 1];
            store.m_ppShelves[i]->m_nIndexInStore = static_cast<std::uint8_t>(i);
        }
        --store.m_nShelfCount;
        store.m_ppShelves[store.m_nShelfCount] = nullptr;
        const FixtureTable* pTable = fixturesOf(store);
        if (pTable != nullptr && pTable->getKind(pShelf->m_wFixtureIndex) == FIXTURE_KIND_PLANT && store.m_nPlantCount > 0)
            --store.m_nPlantCount;
    }
    if (store.m_pPickedFixture == pShelf)
        store.m_pPickedFixture = nullptr;
    // The store forgets the fixture before it is deleted, so no reference to it survives.
    store.forgetFixture(pShelf);
    delete pShelf;
    credit(store, LAYOUT_REMOVAL_CREDIT);
    // The grid is rebuilt last, because removal changed the indices that mark the grid.
    rebuildWalkGrid(store);
    return true;
}

MoveResult handleFixtureMove(Store& store, FixtureCarry& carry, LayoutCell cell, std::uint32_t nFacing, MoveMode mode,
                             bool bShown)
{
    MoveResult result;
    if (store.m_pFloorPlan == nullptr)
        return result;
    FloorPlan& plan = *store.m_pFloorPlan;
    // Cells on row or column 0, or at the width or height or beyond, count as outside.
    const bool bInside = cell.x > 0 && cell.y > 0 && cell.x < planWidth(plan) && cell.y < planHeight(plan);
    Shelf* pCarried = store.m_pPickedFixture;
    if (pCarried == nullptr) {
        if (mode == MoveMode::Click && bInside) {
            // A walk value below WALK_FIXED is an array index, so it names the fixture directly.
            const std::uint8_t v = walkAt(plan, cell.x, cell.y);
            // Only a fixture the array holds: a stale grid value picks nothing.
            if (v >= 1 && v < WALK_FIXED && v < store.m_nShelfCount && store.m_ppShelves[v] != nullptr) {
                store.m_pPickedFixture = store.m_ppShelves[v];
                carry.cell = getAnchorCell(*store.m_pPickedFixture);
                result.outcome = MoveOutcome::Picked;
            }
        }
        return result;
    }
    if (bInside) {
        carry.cell = cell;
        result.bPreview = true;
        // The check is computed only when bShown is set, and a click drops only on that check. The
        // carried fixture's old cells stay marked in the walk grid, so a drop that overlaps them
        // is refused.
        if (bShown)
            result.check = checkFixturePlacement(store, cell, nFacing, pCarried->m_wFixtureIndex);
        if (mode == MoveMode::Click && result.check.bAllowed) {
            const FixtureTable* pTable = fixturesOf(store);
            setAnchorCell(*pCarried, cell);
            pCarried->m_nRotation = static_cast<std::uint8_t>(nFacing);
            // People must find the fixture where it now stands.
            if (pTable != nullptr)
                setAccessCell(*pCarried, pTable->getKind(pCarried->m_wFixtureIndex) == FIXTURE_KIND_PLANT
                                             ? cellAt(cell.x - 1, cell.y)
                                             : accessCellFor(pTable->getPlacementKind(pCarried->m_wFixtureIndex),
                                                             cell, nFacing));
            // The rebuild clears the fixture's old marks and marks every fixture again, this one
            // at its new cell.
            markFixture(store, *pCarried);
            rebuildWalkGrid(store);
            store.m_pPickedFixture = nullptr;
            result.outcome = MoveOutcome::Dropped;
        }
        return result;
    }
    if (carry.bFirstCarryHint) {
        carry.bFirstCarryHint = false;
        result.bPlayHint = true;
    }
    // A click outside the plan leaves the fixture picked up.
    if (mode == MoveMode::Click) {
        result.outcome = MoveOutcome::ClickedOff;
    } else if (mode == MoveMode::Delete) {
        removeFixture(store, pCarried);
        store.m_pPickedFixture = nullptr;
        result.outcome = MoveOutcome::Deleted;
    }
    return result;
}

bool paintFloorCell(Store& store, LayoutCell cell, std::uint32_t nFloorType, bool bCommit)
{
    FloorPlan* pPlan = store.m_pFloorPlan;
    // Only the inside, from 4 to width - 1 and from 4 to height - 1, can be painted. The result is
    // true even when nothing was painted.
    if (bCommit && pPlan != nullptr && cell.x >= 4 && cell.x < planWidth(*pPlan) && cell.y >= 4 &&
        cell.y < planHeight(*pPlan))
        pPlan->m_pFloorGrid[FloorPlan::cellOffset(std::uint32_t(cell.x), std::uint32_t(cell.y))] =
            static_cast<std::uint8_t>(nFloorType);
    return true;
}

WallCheck placeWallPiece(Store& store, LayoutCell cell, std::uint32_t nTool, bool bCommit)
{
    WallCheck check;
    FloorPlan* pPlan = store.m_pFloorPlan;
    // Cells on the diagonal belong to neither wall and are rejected.
    if (pPlan == nullptr || cell.x == cell.y || nTool > WALL_TOOL_DOOR)
        return check;
    check.bHandled = true;
    FloorPlan& plan = *pPlan;
    const std::int32_t w = planWidth(plan);
    const std::int32_t h = planHeight(plan);
    // The column wall (x = 3) lies below the diagonal; the row wall (y = 3) is its mirror.
    const bool bColumn = cell.x < cell.y;
    const std::int32_t a = bColumn ? cell.y : cell.x;  // along the wall
    const std::int32_t b = bColumn ? cell.x : cell.y;  // across it
    check.bAnchorOk = bColumn ? (b >= 3 && b <= w - 1 && a >= 4 && a <= h - 1)
                              : (a >= 3 && a <= w - 1 && b >= 3 && b <= h - 1);
    if (!check.bAnchorOk)
        return check;
    // A piece fits only on the wall line itself (across = 3), on an odd position along it other
    // than 5.
    check.bValid = b == 3 && a % 2 == 1 && a != 5;
    // Every piece covers two cells: the chosen one and the one before it along the wall.
    const LayoutCell second = bColumn ? cellAt(cell.x, cell.y - 1) : cellAt(cell.x - 1, cell.y);
    check.aMarkers[0] = CellMarker{cell, check.bValid};
    check.aMarkers[1] = CellMarker{second, check.bValid};
    if (!bCommit || !check.bValid)
        return check;
    // Position 7 gives entry 0, 9 gives entry 1, and 19 gives entry 6.
    const std::uint32_t nEntry = std::uint32_t(a - 4) / 2 - 1;
    if (nEntry >= WALL_SEGMENTS)
        return check;
    std::uint8_t* pTable = plan.m_abWallTables[bColumn ? 0 : 1];
    const std::uint8_t nCode = bColumn ? columnWallPiece(nTool) : rowWallPiece(nTool);
    if (nTool == WALL_TOOL_DOOR) {
        // One door: the old frame becomes solid wall and both wall lines are walls again.
        for (std::uint32_t i = 0; i < WALL_SEGMENTS; ++i) {
            if (plan.m_abWallTables[0][i] == columnWallPiece(WALL_TOOL_DOOR))
                plan.m_abWallTables[0][i] = columnWallPiece(WALL_TOOL_SOLID);
            if (plan.m_abWallTables[1][i] == rowWallPiece(WALL_TOOL_DOOR))
                plan.m_abWallTables[1][i] = rowWallPiece(WALL_TOOL_SOLID);
        }
        for (std::int32_t i = 3; i < std::int32_t(FLOOR_GRID_SIDE); ++i) {
            setWalk(plan, i, 3, WALK_WALL);
            setWalk(plan, 3, i, WALK_WALL);
        }
        // The door cell stored is the second of the piece's two cells.
        plan.m_door = CellWord{std::uint16_t(second.x), std::uint16_t(second.y)};
        setWalk(plan, cell.x, cell.y, WALK_DOOR);
        setWalk(plan, second.x, second.y, WALK_DOOR);
    }
    pTable[nEntry] = nCode;
    check.bPlaced = true;
    return check;
}
