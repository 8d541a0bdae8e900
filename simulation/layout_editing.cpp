// Whole-store rules of the layout editor and the renovation screen.
#include "simulation/layout_editing.h"

#include <algorithm>

#include "simulation/block_io.h"
#include "simulation/company.h"
#include "simulation/goods_ledger.h"
#include "simulation/monthly_history.h"
#include "simulation/person_mover.h"
#include "simulation/save_blocks.h"
#include "simulation/simulation_host.h"
#include "simulation/store.h"
#include "simulation/store_fixtures.h"

namespace {

std::uint8_t walkAt(const FloorPlan& plan, std::int32_t x, std::int32_t y)
{
    // Coordinates off the grid read as WALK_WALL, so callers can probe cells around an edge
    // fixture without checking bounds first; cells on the grid are looked up through
    // FloorPlan::cellOffset.
    if (x < 0 || y < 0 || x >= std::int32_t(FLOOR_GRID_SIDE) || y >= std::int32_t(FLOOR_GRID_SIDE))
        return WALK_WALL;
    return plan.m_pWalkGrid[FloorPlan::cellOffset(std::uint32_t(x), std::uint32_t(y))];
}

bool hasDoor(const FloorPlan& plan)
{
    // A door at cell (0,0) counts as no door, because a zeroed CellWord is the unset value
    // (finishRenovation clears the door to CellWord{}).
    return plan.m_door.x != 0 || plan.m_door.y != 0;
}

void addOnce(std::vector<Shelf*>& list, Shelf* p)
{
    // Null pointers and duplicates are skipped with a linear search, so each fixture appears once
    // however many of its cells are probed.
    if (p != nullptr && std::find(list.begin(), list.end(), p) == list.end())
        list.push_back(p);
}

Shelf* fixtureAtIndex(const Store& store, std::uint8_t v)
{
    // Walk-grid bytes from 1 up to below both WALK_FIXED and the shelf count name a slot of the
    // shelf array; 0, WALK_FIXED and larger, or an index past the count, give null, so slot 0 is
    // never returned.
    if (v < 1 || v >= WALK_FIXED || v >= store.m_nShelfCount)
        return nullptr;
    return store.m_ppShelves[v];
}

bool reachesDoor(const Store& store, LayoutCell from)
{
    const FloorPlan& plan = *store.m_pFloorPlan;
    // A negative coordinate marks a fixture with no access cell, and that counts as unreachable.
    if (from.x < 0 || from.y < 0)
        return false;
    // Only whether findGridPath succeeds matters; the path it fills is thrown away.
    MoverQueue<GridCell> path;
    return findGridPath(path, plan.m_pWalkGrid.data(), store.getHeight(), store.getWidth(),
                        GridCell{std::uint16_t(from.x), std::uint16_t(from.y)},
                        GridCell{plan.m_door.x, plan.m_door.y}, 0);
}

// The cashier's cell, two steps behind the counter's access cell.
LayoutCell cashierCell(const Shelf& counter)
{
    // Example: rotation 1 with access cell (5,7) gives cashier cell (3,7); rotation 0 or any value
    // above 3 takes the default branch, two cells down in y.
    const LayoutCell a = getAccessCell(counter);
    switch (counter.m_nRotation) {
    case 1:
        return LayoutCell{std::int16_t(a.x - 2), a.y};
    case 2:
        return LayoutCell{a.x, std::int16_t(a.y - 2)};
    case 3:
        return LayoutCell{std::int16_t(a.x + 2), a.y};
    default:
        return LayoutCell{a.x, std::int16_t(a.y + 2)};
    }
}

void deleteSingles(Store& store)
{
    for (Shelf** pp : {&store.m_pCounter, &store.m_pStockPoint}) {
        if (*pp != nullptr) {
            // The store forgets the fixture before it is deleted, and the slot is nulled
            // afterwards so later counts and lookups see it gone.
            store.forgetFixture(*pp);
            delete *pp;
            *pp = nullptr;
        }
    }
}

std::uint32_t countAllFixtures(const Store& store)
{
    // Slot 0 of the array holds no fixture, hence count - 1. Example: shelf count 4 with both a
    // counter and a stock point gives 3 + 1 + 1 = 5.
    const std::uint32_t nArray = store.m_nShelfCount > 0 ? store.m_nShelfCount - 1 : 0;
    return nArray + (store.m_pCounter != nullptr) + (store.m_pStockPoint != nullptr);
}

std::uint64_t areaOf(const Store& store)
{
    return std::uint64_t(store.getWidth()) * store.getHeight();
}

} // namespace

std::int32_t findMissingLayoutPart(const Store& store)
{
    const FloorPlan* pPlan = store.m_pFloorPlan;
    // The checks run in a fixed order, so only the first missing part's clip is returned. A
    // counter cell or stock point cell with x of 0 counts as unset.
    if (pPlan == nullptr || !hasDoor(*pPlan))
        return VOICE_NO_DOOR;
    if (store.m_pCounter == nullptr || pPlan->m_counterCell.x == 0)
        return VOICE_NO_COUNTER;
    if (store.m_pStockPoint == nullptr || getStockPointCell(*pPlan).x == 0)
        return VOICE_NO_STOCK_POINT;
    return 0;
}

void assignFreeStandingAccess(Store& store)
{
    const ISimulationHost* pHost = store.getHost();
    const FixtureTable* pTable = pHost != nullptr ? pHost->getFixtureTable() : nullptr;
    if (pTable == nullptr || store.m_pFloorPlan == nullptr)
        return;
    const FloorPlan& plan = *store.m_pFloorPlan;
    const std::int32_t w = std::int32_t(store.getWidth());
    const std::int32_t h = std::int32_t(store.getHeight());
    // Only fixtures of placement kind 3 are handled. The search square runs from anchor - nReach
    // to anchor + 1 on each axis, row by row, and stops at the first free or access cell.
    for (std::uint32_t i = 1; i < store.m_nShelfCount; ++i) {
        Shelf* p = store.m_ppShelves[i];
        if (p == nullptr || pTable->getPlacementKind(p->m_wFixtureIndex) != 3)
            continue;
        const LayoutCell c = getAnchorCell(*p);
        // A byte value of 4 widens the search to two cells on the low side. Example: anchor (5,5)
        // with reach 1 scans y 4..6 and x 4..6.
        const std::int32_t nReach = pTable->getByteValue(p->m_nRotation, p->m_wFixtureIndex) == 4 ? 2 : 1;
        bool bFound = false;
        for (std::int32_t y = c.y - nReach; y <= c.y + 1 && !bFound; ++y) {
            for (std::int32_t x = c.x - nReach; x <= c.x + 1 && !bFound; ++x) {
                const std::uint8_t v = walkAt(plan, x, y);
                // The bounds used here are the store's width and height, which can be narrower
                // than the walk grid; walkAt only guards the grid's own bounds.
                if (x < 0 || y < 0 || x >= w || y >= h || (v != WALK_FREE && v != WALK_ACCESS))
                    continue;
                bFound = true;
                setAccessCell(*p, LayoutCell{std::int16_t(x), std::int16_t(y)});
                // The row tests come first, so a corner cell takes the rotation of its row.
                // Example: anchor (5,5), reach 1, found cell (6,5): neither row test matches, x
                // equals c.x + 1, so the rotation becomes 1.
                if (y == c.y - nReach)
                    p->m_nRotation = 4;
                else if (y == c.y + 1)
                    p->m_nRotation = 2;
                else if (x == c.x - nReach)
                    p->m_nRotation = 3;
                else if (x == c.x + 1)
                    p->m_nRotation = 1;
            }
        }
    }
}

std::vector<Shelf*> findFixturesAtDoor(const Store& store)
{
    std::vector<Shelf*> found;
    if (store.m_pFloorPlan == nullptr)
        return found;
    const FloorPlan& plan = *store.m_pFloorPlan;
    const std::int32_t w = std::int32_t(store.getWidth());
    const std::int32_t h = std::int32_t(store.getHeight());
    const std::int32_t dx = plan.m_door.x;
    const std::int32_t dy = plan.m_door.y;
    // Four cells are probed: (w-1, 2), (2, h-1), and two beside the door. When the door's x is
    // above 3, they are (dx,2) and (dx+1,2); otherwise they are (2,dy) and (2,dy+1). Example: door
    // (8,0) gives (8,2) and (9,2).
    const std::int32_t cells[4][2] = {
        {w - 1, 2},
        {2, h - 1},
        {dx > 3 ? dx : 2, dx > 3 ? 2 : dy},
        {dx > 3 ? dx + 1 : 2, dx > 3 ? 2 : dy + 1},
    };
    for (const auto& c : cells)
        addOnce(found, fixtureAtIndex(store, walkAt(plan, c[0], c[1])));
    return found;
}

std::vector<Shelf*> findUnreachableFixtures(const Store& store)
{
    std::vector<Shelf*> found;
    if (store.m_pFloorPlan == nullptr)
        return found;
    const ISimulationHost* pHost = store.getHost();
    const FixtureTable* pTable = pHost != nullptr ? pHost->getFixtureTable() : nullptr;
    for (std::uint32_t i = 1; i < store.m_nShelfCount; ++i) {
        Shelf* p = store.m_ppShelves[i];
        // Plants are skipped. Without a fixture table, no fixture is treated as a plant.
        if (p == nullptr || (pTable != nullptr && pTable->getKind(p->m_wFixtureIndex) == FIXTURE_KIND_PLANT))
            continue;
        if (!reachesDoor(store, getAccessCell(*p)))
            found.push_back(p);
    }
    // The counter is listed once if either its access cell or the cashier's cell behind it cannot
    // reach the door.
    if (store.m_pCounter != nullptr &&
        (!reachesDoor(store, getAccessCell(*store.m_pCounter)) || !reachesDoor(store, cashierCell(*store.m_pCounter))))
        found.push_back(store.m_pCounter);
    if (store.m_pStockPoint != nullptr && !reachesDoor(store, getAccessCell(*store.m_pStockPoint)))
        found.push_back(store.m_pStockPoint);
    return found;
}

void removeFixtures(Store& store, const std::vector<Shelf*>& fixtures)
{
    for (Shelf* p : fixtures)
        removeFixture(store, p);
}

LayoutReviewResult reviewLayout(Store& store)
{
    LayoutReviewResult result;
    result.nClip = findMissingLayoutPart(store);
    if (result.nClip != 0) {
        result.eStep = LayoutReview::MissingPart;
        return result;
    }
    // Access cells are assigned only after the missing-part check passes, and before the door and
    // reachability checks, because both of those read access cells.
    assignFreeStandingAccess(store);
    result.fixtures = findFixturesAtDoor(store);
    if (!result.fixtures.empty()) {
        result.eStep = LayoutReview::FixturesAtDoor;
        return result;
    }
    result.fixtures = findUnreachableFixtures(store);
    result.eStep = result.fixtures.empty() ? LayoutReview::Confirmed : LayoutReview::Unreachable;
    return result;
}

std::uint32_t clearAllFixtures(Store& store)
{
    // The count is taken first, because deleteSingles nulls the counter and stock point that it
    // counts.
    const std::uint32_t nTaken = countAllFixtures(store);
    // The counter's and stock point's goods are not handed back; the array's are.
    deleteSingles(store);
    for (std::uint32_t i = 1; i < store.m_nShelfCount; ++i) {
        Shelf* p = store.m_ppShelves[i];
        if (p == nullptr)
            continue;
        // Goods are returned only from fixtures with stock. The slot loop stays within both the
        // fixture's slot count and SHELF_SLOT_COUNT.
        for (std::uint32_t s = 0; p->m_wTotalStock != 0 && s < p->m_nSlotCount && s < SHELF_SLOT_COUNT; ++s)
            if (store.m_pCompany != nullptr && p->m_apSlots[s]->m_nQuantity != 0)
                store.m_pCompany->returnGoods(p->m_apSlots[s]->m_nGoodsId, p->m_apSlots[s]->m_nQuantity);
    }
    // Deletion runs up to the capacity rather than the count, so every allocated slot past 0 is
    // freed and nulled; the count then drops back to 1, keeping slot 0.
    store.forgetFixture(nullptr);
    for (std::uint32_t i = 1; i < store.m_nShelfCapacity; ++i) {
        delete store.m_ppShelves[i];
        store.m_ppShelves[i] = nullptr;
    }
    store.m_nShelfCount = 1;
    store.m_nPlantCount = 0;
    store.m_pPickedFixture = nullptr;
    // Example: three array fixtures plus a counter and a stock point add 5 * LAYOUT_FIXTURE_PRICE
    // to cash.
    if (store.m_pCompany != nullptr)
        store.m_pCompany->m_qwCash += LAYOUT_FIXTURE_PRICE * nTaken;
    return nTaken;
}

void clearLayout(Store& store)
{
    clearAllFixtures(store);
    if (store.m_pFloorPlan == nullptr)
        return;
    FloorPlan& plan = *store.m_pFloorPlan;
    // The floor goes back to the company type's default. The zeroed counter and stock point cells
    // make findMissingLayoutPart report both as missing, while the door is left as it was.
    plan.resetFloor(getDefaultFloorType(store.getCompanyType()));
    plan.m_counterCell = CellWord{};
    setStockPointCell(plan, LayoutCell{});
}

LayoutOpening takeLayoutOpening(Store& store)
{
    LayoutOpening opening;
    saveStoreLayout(store, false, opening.layout);
    if (Company* pCompany = store.m_pCompany) {
        opening.qwCash = pCompany->m_qwCash;
        opening.qwDebt = pCompany->m_qwDebt;
        // The month's returns are kept because handing goods back in clearAllFixtures may change
        // them, and Cancel must undo that.
        if (MonthRecord* pMonth = pCompany->m_pHistory ? pCompany->m_pHistory->getCurrent() : nullptr)
            opening.nMonthReturns = pMonth->m_nReturns;
        if (pCompany->m_pLedger != nullptr)
            for (GoodsLine* p = pCompany->m_pLedger->m_goodsLines.getHead(); p; p = static_cast<GoodsLine*>(p->getNext()))
                opening.warehouse.emplace_back(p->m_nGoodsId, p->m_nWarehouseStock);
    }
    return opening;
}

bool restoreLayoutOpening(Store& store, const LayoutOpening& opening)
{
    // The backup holds the fixtures with their goods: nothing is refunded or
    // handed back, the money and stock simply return to where they were.
    store.forgetFixture(nullptr);
    // The picked fixture and any remembered fixture are cleared before the load replaces the
    // fixtures they point to.
    store.m_pPickedFixture = nullptr;
    // A failed load is logged, and restoring continues with whatever the store then holds.
    if (!loadStoreLayout(store, opening.layout.data(), opening.layout.size()) && store.getHost() != nullptr)
        store.getHost()->logError("the layout kept at the editor's opening cannot be restored");
    // The plant count is recomputed from the loaded fixtures, since the snapshot does not hold it.
    store.recountPlants();
    // Slot 0 is recreated when the load left no array, so loops that start at 1 and the count - 1
    // arithmetic stay valid.
    if (store.m_nShelfCount == 0) {
        store.m_ppShelves[0] = new Shelf;
        store.m_nShelfCount = 1;
    }
    if (Company* pCompany = store.m_pCompany) {
        pCompany->m_qwCash = opening.qwCash;
        pCompany->m_qwDebt = opening.qwDebt;
        if (MonthRecord* pMonth = pCompany->m_pHistory ? pCompany->m_pHistory->getCurrent() : nullptr)
            pMonth->m_nReturns = opening.nMonthReturns;
        // Only goods lines that still exist get their stock back; a goods id with no line is
        // skipped.
        for (const auto& [nGoods, nStock] : opening.warehouse)
            if (GoodsLine* pLine = pCompany->findLine(nGoods))
                pLine->m_nWarehouseStock = nStock;
    }
    return store.m_pFloorPlan != nullptr && hasDoor(*store.m_pFloorPlan);
}

bool readDesignSize(const std::uint8_t* pData, std::size_t nSize, std::uint32_t& nWidth, std::uint32_t& nHeight)
{
    // A design is read whole into a scratch store of no company: it must load.
    Store scratch(nullptr);
    if (pData == nullptr || !loadStoreLayout(scratch, pData, nSize) || scratch.m_pFloorPlan == nullptr)
        return false;
    nWidth = scratch.m_pFloorPlan->m_nWidth;
    nHeight = scratch.m_pFloorPlan->m_nHeight;
    return true;
}

DesignStatus applySavedDesign(Store& store, const std::uint8_t* pData, std::size_t nSize)
{
    std::uint32_t nWidth = 0;
    std::uint32_t nHeight = 0;
    if (store.m_pCompany == nullptr || !readDesignSize(pData, nSize, nWidth, nHeight))
        return DesignStatus::Damaged;
    // Both sides must be even and at least LAYOUT_DEFAULT_SIZE; anything else is reported as
    // damaged.
    if (nWidth < LAYOUT_DEFAULT_SIZE || nHeight < LAYOUT_DEFAULT_SIZE || nWidth % 2 != 0 || nHeight % 2 != 0)
        return DesignStatus::Damaged;
    Company& company = *store.m_pCompany;
    // The charge is checked against the cash the removal credits will leave,
    // before anything changes.
    Store scratch(nullptr);
    // The design is loaded a second time into a fresh scratch store only to count its fixtures,
    // before the real store is touched.
    loadStoreLayout(scratch, pData, nSize);
    // Example: a design whose shelf count is 6 is charged (6 + 1) * LAYOUT_FIXTURE_PRICE; a count
    // of 0 is raised to 1 first.
    const std::uint64_t nCharge = (std::uint64_t(std::max(scratch.m_nShelfCount, 1u)) + 1) * LAYOUT_FIXTURE_PRICE;
    const std::uint64_t nCredit = std::uint64_t(countAllFixtures(store)) * LAYOUT_FIXTURE_PRICE;
    // The comparison is signed on cash plus the removal credit.
    if (static_cast<std::int64_t>(company.m_qwCash + nCredit) < static_cast<std::int64_t>(nCharge))
        return DesignStatus::NoCash;
    const std::uint64_t nAreaBefore = areaOf(store);
    clearAllFixtures(store);
    store.forgetFixture(nullptr);
    loadStoreLayout(store, pData, nSize);
    if (store.m_nShelfCount == 0) {
        store.m_ppShelves[0] = new Shelf;
        store.m_nShelfCount = 1;
    }
    // Index bytes and the walk grid are derived: a design file cannot point them astray.
    for (std::uint32_t i = 1; i < store.m_nShelfCount; ++i)
        if (store.m_ppShelves[i] != nullptr)
            store.m_ppShelves[i]->m_nIndexInStore = static_cast<std::uint8_t>(i);
    rebuildWalkGrid(store);
    company.m_qwCash -= nCharge;
    const std::uint64_t nAreaAfter = areaOf(store);
    // Example: 16x16 to 18x16 adds 32 cells, so debt rises by 32 * the cell price; a smaller
    // design refunds the difference to cash.
    if (nAreaAfter > nAreaBefore)
        company.m_qwDebt += (nAreaAfter - nAreaBefore) * store.m_nCellPrice;
    else
        company.m_qwCash += (nAreaBefore - nAreaAfter) * store.m_nCellPrice;
    return DesignStatus::Applied;
}

void changeDebt(Store& store, std::int64_t nAmount)
{
    if (store.m_pCompany == nullptr)
        return;
    Company& company = *store.m_pCompany;
    if (nAmount >= 0) {
        company.m_qwDebt += std::uint64_t(nAmount);
        return;
    }
    // Example: debt 300 and an amount of -500: the debt becomes 0 and cash rises by 200.
    const std::uint64_t nLower = std::uint64_t(-nAmount);
    const std::uint64_t nFromDebt = std::min(nLower, company.m_qwDebt);
    company.m_qwDebt -= nFromDebt;
    company.m_qwCash += nLower - nFromDebt;
}

RenovationState beginRenovation(const Store& store)
{
    RenovationState state;
    state.nStartWidth = store.getWidth();
    state.nStartHeight = store.getHeight();
    state.nArea = areaOf(store);
    return state;
}

bool dragRenovationCorner(Store& store, RenovationState& state, LayoutCell cell)
{
    FloorPlan* pPlan = store.m_pFloorPlan;
    // Cells past 20 on either axis are refused. An axis changes only for an even value of at least
    // 16 that differs from the current size.
    if (pPlan == nullptr || cell.x > 20 || cell.y > 20)
        return false;
    bool bChanged = false;
    if (cell.y % 2 == 0 && cell.y >= 16 && std::uint32_t(cell.y) != pPlan->m_nHeight) {
        pPlan->m_nHeight = std::uint32_t(cell.y);
        bChanged = true;
    }
    if (cell.x % 2 == 0 && cell.x >= 16 && std::uint32_t(cell.x) != pPlan->m_nWidth) {
        pPlan->m_nWidth = std::uint32_t(cell.x);
        bChanged = true;
    }
    if (bChanged) {
        const std::uint64_t nArea = areaOf(store);
        // Each change charges only the difference from the area last charged, so dragging back
        // lowers the debt again. Example: 16x16 to 18x16 is +32 cells times the cell price.
        changeDebt(store, (std::int64_t(nArea) - std::int64_t(state.nArea)) * std::int64_t(store.m_nCellPrice));
        state.nArea = nArea;
    }
    return bChanged;
}

void finishRenovation(Store& store, const RenovationState& state)
{
    FloorPlan* pPlan = store.m_pFloorPlan;
    if (pPlan == nullptr)
        return;
    const std::uint32_t w = store.getWidth();
    const std::uint32_t h = store.getHeight();
    // Nothing is charged or cut unless the store has fixtures and at least one side shrank. The
    // charge is 1000 per cell of the absolute area change, added to debt.
    if (store.m_nShelfCount > 1 && (w < state.nStartWidth || h < state.nStartHeight)) {
        const std::int64_t nChange = std::int64_t(w) * h - std::int64_t(state.nStartWidth) * state.nStartHeight;
        changeDebt(store, (nChange < 0 ? -nChange : nChange) * 1000);
        std::vector<Shelf*> cut;
        auto collect = [&](std::uint32_t x, std::uint32_t y) {
            addOnce(cut, fixtureAtIndex(store, walkAt(*pPlan, std::int32_t(x), std::int32_t(y))));
        };
        // The cut strips are old columns w..startW across all old rows, then old rows h..startH
        // across the new width, so the corner is not probed twice.
        if (w < state.nStartWidth)
            for (std::uint32_t y = 0; y < state.nStartHeight; ++y)
                for (std::uint32_t x = w; x < state.nStartWidth; ++x)
                    collect(x, y);
        if (h < state.nStartHeight)
            for (std::uint32_t y = h; y < state.nStartHeight; ++y)
                for (std::uint32_t x = 0; x < w; ++x)
                    collect(x, y);
        removeFixtures(store, cut);
        auto outside = [&](LayoutCell c) { return c.x >= std::int32_t(w) || c.y >= std::int32_t(h); };
        // i advances only when the fixture stays, so the same slot is examined again after a
        // removal.
        for (std::uint32_t i = 1; i < store.m_nShelfCount;) {
            Shelf* p = store.m_ppShelves[i];
            if (p != nullptr && outside(getAccessCell(*p)))
                removeFixture(store, p);
            else
                ++i;
        }
        // The list captures both pointers before the loop removes either of them.
        for (Shelf* p : {store.m_pCounter, store.m_pStockPoint})
            if (p != nullptr && (outside(getAnchorCell(*p)) || outside(getAccessCell(*p))))
                removeFixture(store, p);
        if (pPlan->m_door.x >= w || pPlan->m_door.y >= h)
            pPlan->m_door = CellWord{};
    }
    // Example: 16x16 gives 12 * 12 / 8 = 18, and 20x20 gives 16 * 16 / 8 = 32.
    store.m_nShoppingLimit = (w - 4) * (h - 4) / 8;
}
