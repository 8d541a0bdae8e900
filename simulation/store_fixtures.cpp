// Placed fixtures, the floor plan and the fixture table.
#include "simulation/store_fixtures.h"

#include <algorithm>

#include "simulation/block_io.h"
#include "simulation/game_random.h"
#include "simulation/goods_catalogue.h"

// Each of the ten slot objects is allocated once here and numbered by its position. The array
// keeps them for the shelf's whole life, and later code overwrites their contents instead of
// reallocating them.
Shelf::Shelf()
{
    for (std::uint32_t i = 0; i < SHELF_SLOT_COUNT; ++i) {
        m_apSlots[i] = new ShelfSlot;
        m_apSlots[i]->m_nIndex = i;
    }
}

// Deletes all ten slot objects, used or not. Copying is deleted, so no second shelf can hold the
// same pointers.
Shelf::~Shelf()
{
    for (ShelfSlot* pSlot : m_apSlots) {
        delete pSlot;
    }
}

std::uint32_t Shelf::computeFillState() const
{
    // For capacity 100 the quarter is 25: stock 24 gives FILL_LOW, 50 gives FILL_HALF and 75 gives
    // FILL_FULL. A capacity under 4 makes the quarter 0, so any stock gives FILL_FULL.
    const std::uint32_t nQuarter = m_wCapacity / 4u;
    if (m_wTotalStock < nQuarter) {
        return FILL_LOW;
    }
    return m_wTotalStock < 3u * nQuarter ? FILL_HALF : FILL_FULL;
}

void Shelf::refreshTotal()
{
    std::uint32_t nTotal = 0;
    // Only slots in use are summed. The second bound keeps a slot count above ten from reading
    // past the array.
    for (std::uint32_t i = 0; i < m_nSlotCount && i < SHELF_SLOT_COUNT; ++i) {
        nTotal += m_apSlots[i]->m_nQuantity;
    }
    // The sum is clamped to 16 bits: ten slots of 10000 each sum to 100000 and store 65535.
    m_wTotalStock = static_cast<std::uint16_t>(std::min<std::uint32_t>(nTotal, 0xFFFF));
    m_nFillState = computeFillState();
}

void Shelf::initSlots(const FixtureTable* pTable, const GoodsCatalogue* pCatalogue)
{
    // The total starts at 0 even when one of the early returns below leaves the shelf without
    // slots.
    m_wTotalStock = 0;
    if (pTable == nullptr || pCatalogue == nullptr) {
        return;
    }
    // Kind k shows theme k - 1; kind 0 and kinds past the themes show none.
    const std::uint32_t nKind = pTable->getKind(m_wFixtureIndex);
    if (nKind == 0) {
        return;
    }
    const std::vector<std::uint32_t>& goods = pCatalogue->getThemeGoods(nKind - 1);
    const auto n = static_cast<std::uint32_t>(goods.size());
    if (n == 0) {
        return;
    }
    // The capacity is split evenly with the remainder dropped: capacity 100 and 3 goods give 33
    // per slot.
    const std::uint32_t nSlotCapacity = m_wCapacity / n;
    // The total stays 0 here, so only a fixture of capacity above 10 gets slots.
    for (std::uint32_t i = 0; i < n && i < SHELF_SLOT_COUNT && m_wTotalStock + 10u < m_wCapacity; ++i) {
        // Slots are appended after those already counted, so this expects a shelf whose slot count
        // is still 0.
        ShelfSlot& slot = *m_apSlots[m_nSlotCount];
        slot.m_nGoodsId = static_cast<std::uint16_t>(goods[i]);
        slot.m_nQuantity = 0;
        slot.m_nCapacity = nSlotCapacity;
        ++m_nSlotCount;
    }
    // The total is still 0 here, so this gives FILL_LOW, or FILL_FULL for a capacity under 4.
    m_nFillState = computeFillState();
}

ShelfSlot* Shelf::pickSlot(const GoodsCatalogue* pCatalogue)
{
    const std::uint32_t nCount = std::min(m_nSlotCount, SHELF_SLOT_COUNT);
    if (nCount == 0) {
        return nullptr;
    }
    // A single slot is returned without any random draw.
    if (nCount == 1) {
        return m_apSlots[0];
    }
    auto weightOf = [&](std::uint32_t i) {
        // Without a catalogue every weight is 0.
        return pCatalogue != nullptr ? pCatalogue->getWeight(m_apSlots[i]->m_nGoodsId) : 0;
    };
    if (nCount == 2) {
        // Values 0-3 of r choose the slot with the heavier goods, and 4-5 choose the other.
        const std::int32_t r = gameRandom() % 6;
        // On equal weights the second slot counts as the greater.
        const std::uint32_t nGreater = weightOf(0) > weightOf(1) ? 0 : 1;
        return r < 4 ? m_apSlots[nGreater] : m_apSlots[1 - nGreater];
    }
    // The three draws are made with replacement, so one slot can be drawn more than once.
    std::uint32_t draws[3];
    for (std::uint32_t& d : draws) {
        d = static_cast<std::uint32_t>(gameRandom()) % nCount;
    }
    // nBest indexes the draws, not the slots. A tie keeps the earlier draw.
    std::uint32_t nBest = 0;
    for (std::uint32_t k = 1; k < 3; ++k) {
        if (weightOf(draws[k]) > weightOf(draws[nBest])) {
            nBest = k;
        }
    }
    // r of 5-9 takes the heaviest drawn slot and r of 2 takes none. Any other r takes the first
    // draw naming a different slot. Example: draws {2, 2, 3} with slot 3 heavier give nBest 2; r 7
    // returns slot 3 and r 1 returns slot 2.
    const std::int32_t r = gameRandom() % 10;
    if (r >= 5) {
        return m_apSlots[draws[nBest]];
    }
    if (r == 2) {
        return nullptr;
    }
    for (const std::uint32_t d : draws) {
        if (d != draws[nBest]) {
            return m_apSlots[d];
        }
    }
    // Reached only when all three draws named the same slot.
    return m_apSlots[draws[nBest]];
}

void Shelf::saveRecord(bool bWithoutStock, std::vector<std::uint8_t>& out) const
{
    // The record is 16 header bytes, ten 12-byte slots, a 4-byte fill state and 40 zero bytes, 180
    // in all. The total stock and the reserved flags are not written.
    BlockWriter w(out);
    w.u8(m_nRotation);
    w.u8(m_nIndexInStore);
    w.bytes(m_abSpare, 2);
    w.u16(m_wX);
    w.u16(m_wY);
    w.u16(m_wCapacity);
    w.u16(m_wFixtureIndex);
    w.u32(m_nSlotCount);
    // All ten slots are written. Each unused slot keeps its number but is written with NO_GOODS_ID
    // and zeros.
    for (std::uint32_t i = 0; i < SHELF_SLOT_COUNT; ++i) {
        const ShelfSlot& slot = *m_apSlots[i];
        w.u32(slot.m_nIndex);
        if (i < m_nSlotCount) {
            w.u16(slot.m_nGoodsId);
            w.u16(bWithoutStock ? 0 : slot.m_nQuantity);
            w.u32(slot.m_nCapacity);
        } else {
            w.u16(NO_GOODS_ID);
            w.u16(0);
            w.u32(0);
        }
    }
    w.u32(m_nFillState);
    w.zeros(40);
}

bool Shelf::loadRecord(const std::uint8_t* pData, std::size_t nSize)
{
    // Only the first 140 bytes are read; the 40 trailing bytes are ignored.
    if (nSize != SHELF_RECORD_SIZE) {
        return false;
    }
    // Every field is read into locals and assigned only after the reader reports success, so a
    // failed load leaves the shelf unchanged.
    BlockReader r(pData, nSize);
    const std::uint8_t nRotation = r.u8();
    const std::uint8_t nIndex = r.u8();
    std::uint8_t abSpare[2] = {};
    r.bytes(abSpare, 2);
    const std::uint16_t wX = r.u16();
    const std::uint16_t wY = r.u16();
    const std::uint16_t wCapacity = r.u16();
    const std::uint16_t wFixture = r.u16();
    const std::uint32_t nSlotCount = r.u32();
    if (nSlotCount > SHELF_SLOT_COUNT) {
        return false;
    }
    ShelfSlot slots[SHELF_SLOT_COUNT];
    for (ShelfSlot& slot : slots) {
        slot.m_nIndex = r.u32();
        slot.m_nGoodsId = r.u16();
        slot.m_nQuantity = r.u16();
        slot.m_nCapacity = r.u32();
    }
    const std::uint32_t nFillState = r.u32();
    if (!r.ok()) {
        return false;
    }
    // The total stock is not in the record and keeps its old value until refreshTotal sums the
    // loaded slots.
    m_nRotation = nRotation;
    m_nIndexInStore = nIndex;
    std::copy(std::begin(abSpare), std::end(abSpare), m_abSpare);
    m_wX = wX;
    m_wY = wY;
    m_wCapacity = wCapacity;
    m_wFixtureIndex = wFixture;
    m_nSlotCount = nSlotCount;
    for (std::uint32_t i = 0; i < SHELF_SLOT_COUNT; ++i) {
        // Slot objects keep their own numbers 0-9: the saved number is only
        // how references name them.
        *m_apSlots[i] = slots[i];
        m_apSlots[i]->m_nIndex = i;
        // Reserved flags are not saved, so after a load no slot counts as having a refill on its
        // way.
        m_apSlots[i]->m_bReserved = 0;
    }
    m_nFillState = nFillState;
    return true;
}

// Both loops start at 4 and run to the grid side whatever the plan's width. Rows and columns 0-3
// keep their values.
void FloorPlan::resetFloor(std::uint8_t nType)
{
    for (std::uint32_t y = 4; y < FLOOR_GRID_SIDE; ++y) {
        for (std::uint32_t x = 4; x < FLOOR_GRID_SIDE; ++x) {
            m_pFloorGrid[cellOffset(x, y)] = nType;
            m_pWalkGrid[cellOffset(x, y)] = 0;
            m_pQueueGrid[cellOffset(x, y)] = 0;
        }
    }
}

void FloorPlan::save(bool bClearQueue, std::vector<std::uint8_t>& out)
{
    // Clearing the queue grid changes the live plan, not just the record.
    if (bClearQueue) {
        m_pQueueGrid.fill(0);
    }
    BlockWriter w(out);
    // The record holds width and height, three 400-byte grids, 2 + 7 + 7 bytes, four 16-bit
    // coordinates and a 32-bit word: 1236 bytes in all.
    w.u32(m_nWidth);
    w.u32(m_nHeight);
    w.bytes(m_pFloorGrid.data(), FLOOR_GRID_CELLS);
    w.bytes(m_pWalkGrid.data(), FLOOR_GRID_CELLS);
    w.bytes(m_pQueueGrid.data(), FLOOR_GRID_CELLS);
    w.bytes(m_abKept, 2);
    w.bytes(m_abWallTables[0], 7);
    w.bytes(m_abWallTables[1], 7);
    w.u16(m_door.x);
    w.u16(m_door.y);
    w.u16(m_counterCell.x);
    w.u16(m_counterCell.y);
    w.u32(m_nKeptWord);
}

bool FloorPlan::load(const std::uint8_t* pData, std::size_t nSize)
{
    if (nSize != FLOOR_PLAN_RECORD_SIZE) {
        return false;
    }
    BlockReader r(pData, nSize);
    const std::uint32_t nWidth = r.u32();
    const std::uint32_t nHeight = r.u32();
    // Both size checks come before any member is written.
    if (nWidth > FLOOR_GRID_SIDE || nHeight > FLOOR_GRID_SIDE) {
        return false;
    }
    m_nWidth = nWidth;
    m_nHeight = nHeight;
    r.bytes(m_pFloorGrid.data(), FLOOR_GRID_CELLS);
    r.bytes(m_pWalkGrid.data(), FLOOR_GRID_CELLS);
    // The saved queue grid is skipped and the live one is zeroed in its place.
    r.take(FLOOR_GRID_CELLS);
    m_pQueueGrid.fill(0);
    r.bytes(m_abKept, 2);
    r.bytes(m_abWallTables[0], 7);
    r.bytes(m_abWallTables[1], 7);
    m_door.x = r.u16();
    m_door.y = r.u16();
    m_counterCell.x = r.u16();
    m_counterCell.y = r.u16();
    m_nKeptWord = r.u32();
    return r.ok();
}

// Assigning a default-built plan zeroes the size, grids, wall tables, door, counter cell and kept
// word in one step.
void FloorPlan::release()
{
    *this = FloorPlan();
}

std::uint32_t getShelfFootprintWidth(std::uint32_t nCode)
{
    // Code 0, and any code from 7 up, gives width 0, so a footprint visit covers no cell. Code 5
    // gives 3 cells along x.
    static constexpr std::uint8_t widths[7] = {0, 1, 1, 1, 2, 3, 2};
    return nCode < 7 ? widths[nCode] : 0;
}

std::uint32_t getShelfFootprintDepth(std::uint32_t nCode)
{
    // Code 5 gives depth 1, so a code-5 fixture covers 3 x 1 cells.
    static constexpr std::uint8_t depths[7] = {0, 1, 2, 3, 2, 1, 1};
    return nCode < 7 ? depths[nCode] : 0;
}

FixtureTable::FixtureTable(std::uint32_t nCount)
{
    resize(nCount);
}

// All per-index vectors are resized together, so the single bound in isFixture keeps every
// accessor in range.
void FixtureTable::resize(std::uint32_t nCount)
{
    m_nShelfCount = nCount;
    m_ppNames.resize(nCount);
    m_pKinds.resize(nCount);
    m_pPlacementKinds.resize(nCount);
    m_pValues.resize(nCount);
    for (auto& codes : m_apFootprintCodes) {
        codes.resize(nCount);
    }
    for (std::uint32_t o = 0; o < 4; ++o) {
        m_apDrawOffsetX[o].resize(nCount);
        m_apDrawOffsetY[o].resize(nCount);
    }
}

std::uint8_t FixtureTable::getKind(std::uint32_t nIndex) const
{
    return isFixture(nIndex) ? m_pKinds[nIndex] : 0;
}

std::uint8_t FixtureTable::getByteValue(std::uint32_t nRotation, std::uint32_t nIndex) const
{
    if (nRotation < 1 || nRotation > 4 || !isFixture(nIndex)) {
        return 255;
    }
    // Orientation 2 reads array 3, which holds the fill-state-1 codes of that orientation.
    return m_apFootprintCodes[3 * (nRotation - 1)][nIndex];
}

std::uint32_t FixtureTable::getValue(std::uint32_t nRotation, std::uint32_t nIndex) const
{
    if (nRotation < 1 || nRotation > 4 || !isFixture(nIndex)) {
        return 0;
    }
    // The orientation is only range-checked; every valid orientation returns the same value.
    return m_pValues[nIndex];
}

std::uint8_t FixtureTable::getPlacementKind(std::uint32_t nIndex) const
{
    return isFixture(nIndex) ? m_pPlacementKinds[nIndex] : 0;
}

std::uint8_t FixtureTable::getFootprintCode(std::uint32_t nRotation, std::uint32_t nFillState,
                                            std::uint32_t nIndex) const
{
    if (nRotation < 1 || nRotation > 4 || nFillState < 1 || nFillState > 3 || !isFixture(nIndex)) {
        return 0;
    }
    // Orientation 2 with fill state 3 reads array 3 x 1 + 2 = 5.
    return m_apFootprintCodes[3 * (nRotation - 1) + (nFillState - 1)][nIndex];
}
