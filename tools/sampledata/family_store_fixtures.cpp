// The fixture table's values (main-bank groups 22, 24, 25, 26, 27) for the
// 39 fixture ids of RQ5.ini, and the 36 preset store layouts of sub-bank 40
// (nine per built-in chain type; floors of 12, 14 and 16 cells). Kind k of a
// fixture shows goods theme k - 1; kind 38 is a plant; 23 and 24 stand
// outside, 29 is the counter and 36 the stock point. The layouts are written
// with the simulation's own records, so they are the game's exact format.
#include <string>
#include <vector>

#include "platform/big5.h"
#include "sample_data_set.h"
#include "sample_names.h"
#include "simulation/block_io.h"
#include "simulation/goods_catalogue.h"
#include "simulation/store_fixtures.h"
#include "simulation/store_layout.h"

namespace {

constexpr std::int32_t kPresetBank = 40;
constexpr std::uint32_t kPresetsPerType = 9;
constexpr std::uint32_t kChainTypes = 4;
// The default floor of chain types 0-3.
constexpr std::uint8_t kChainFloor[kChainTypes] = {1, 3, 5, 0};
constexpr std::uint8_t kStreetFloor = 12;
// Wall piece codes of the two wall tables (column wall, row wall).
constexpr std::uint8_t kColumnSolid = 4;
constexpr std::uint8_t kColumnWindow = 0;
constexpr std::uint8_t kRowSolid = 5;
constexpr std::uint8_t kRowDoorFrame = 7;
constexpr std::uint8_t kCounterFootprint = 4; // 2 x 2

bool isSpecialFixture(std::int32_t i)
{
    return i == FIXTURE_COUNTER || i == FIXTURE_STOCK_POINT || i == FIXTURE_KIND_PLANT || i == 0;
}

std::uint8_t fixtureKind(std::int32_t i)
{
    return i == FIXTURE_COUNTER || i == FIXTURE_STOCK_POINT ? 0 : static_cast<std::uint8_t>(i);
}

std::uint32_t fixtureCapacity(std::int32_t i)
{
    if (i == FIXTURE_KIND_PLANT || i == FIXTURE_STOCK_POINT || i == 0) {
        return 0;
    }
    if (i == FIXTURE_COUNTER) {
        return 30;
    }
    return 40 + 20 * static_cast<std::uint32_t>(i % 4);
}

std::uint8_t fixturePlacement(std::int32_t i)
{
    return i == FIXTURE_KIND_PLANT || i == FIXTURE_STOCK_POINT ? 1 : 0;
}

std::uint8_t fixtureFootprint(std::int32_t i)
{
    return i == FIXTURE_COUNTER ? kCounterFootprint : 1;
}

std::vector<std::uint8_t> word32(std::uint32_t n)
{
    return {static_cast<std::uint8_t>(n), static_cast<std::uint8_t>(n >> 8), static_cast<std::uint8_t>(n >> 16),
            static_cast<std::uint8_t>(n >> 24)};
}

// The table and catalogue the game will read, as far as the slots need them.
struct FixtureData
{
    FixtureData() : table(kSampleFixtureCount), catalogue(kSampleThemeCount)
    {
        for (std::int32_t i = 0; i < kSampleFixtureCount; ++i) {
            table.m_pKinds[static_cast<std::size_t>(i)] = fixtureKind(i);
            table.m_pValues[static_cast<std::size_t>(i)] = fixtureCapacity(i);
        }
        for (std::int32_t g = 0; g < kSampleGoodsCount; ++g) {
            catalogue.addGoods(nullptr, "", 0, static_cast<std::uint8_t>(sampleGoodsTheme(g)), 1);
        }
    }
    FixtureTable table;
    GoodsCatalogue catalogue;
};

// A placed fixture of the layout, slots as a newly placed one gets them: the
// anchor (x, y) in the spare bytes, the access cell in the cell word, as the
// layout rules keep them.
Shelf* placeFixture(const FixtureData& data, std::uint16_t nFixture, std::uint16_t x, std::uint16_t y,
                     std::uint8_t nIndex, std::uint8_t nFacing, LayoutCell access)
{
    auto* p = new Shelf;
    p->m_nRotation = nFacing;
    p->m_nIndexInStore = nIndex;
    setAnchorCell(*p, LayoutCell{static_cast<std::int16_t>(x), static_cast<std::int16_t>(y)});
    setAccessCell(*p, access);
    p->m_wFixtureIndex = nFixture;
    p->m_wCapacity = static_cast<std::uint16_t>(fixtureCapacity(nFixture));
    p->initSlots(&data.table, &data.catalogue);
    p->refreshTotal();
    return p;
}

void writeShelf(BlockWriter& w, const Shelf& shelf)
{
    std::vector<std::uint8_t> record;
    shelf.saveRecord(true, record);
    w.block(record);
}

// Preset p of chain type t: walls on row and column 3, the door in the row
// wall, rows of shelves with their access cells in front, plants in the
// corners, the counter by the door and the stock point at the back.
std::vector<std::uint8_t> buildPresetLayout(const FixtureData& data, std::uint32_t nType, std::uint32_t nPreset)
{
    const std::uint32_t nSize = 12 + 2 * (nPreset / 3);
    FloorPlan plan;
    plan.m_nWidth = nSize;
    plan.m_nHeight = nSize;
    plan.m_pFloorGrid.fill(kStreetFloor);
    for (std::uint32_t y = 4; y < nSize; ++y) {
        for (std::uint32_t x = 4; x < nSize; ++x) {
            plan.m_pFloorGrid[FloorPlan::cellOffset(x, y)] = kChainFloor[nType];
        }
    }
    for (std::uint32_t i = 3; i < nSize; ++i) {
        plan.m_pWalkGrid[FloorPlan::cellOffset(i, 3)] = WALK_WALL;
        plan.m_pWalkGrid[FloorPlan::cellOffset(3, i)] = WALK_WALL;
    }
    for (std::uint32_t i = 0; i < 7; ++i) {
        plan.m_abWallTables[0][i] = 2 * i + 7 < nSize ? (i % 2 == 0 ? kColumnSolid : kColumnWindow) : 0;
        plan.m_abWallTables[1][i] = 2 * i + 7 < nSize ? kRowSolid : 0;
    }
    // The corner pieces: code 1 on the wall along y, 2 on the wall along x.
    plan.m_abKept[0] = 1;
    plan.m_abKept[1] = 2;
    const std::uint32_t nDoorSegment = nPreset % 3;
    plan.m_abWallTables[1][nDoorSegment] = kRowDoorFrame;
    const auto nDoorX = static_cast<std::uint16_t>(2 * nDoorSegment + 6);
    plan.m_door = CellWord{nDoorX, 3};
    plan.m_pWalkGrid[FloorPlan::cellOffset(nDoorX, 3)] = WALK_DOOR;
    plan.m_pWalkGrid[FloorPlan::cellOffset(nDoorX + 1u, 3)] = WALK_DOOR;

    std::vector<Shelf*> shelves{new Shelf};
    auto cell = [](std::int32_t x, std::int32_t y) {
        return LayoutCell{static_cast<std::int16_t>(x), static_cast<std::int16_t>(y)};
    };
    // Shelves face the aisle below them (facing 2); plants face 3, as placed.
    auto place = [&](std::uint16_t nFixture, std::uint16_t x, std::uint16_t y) {
        const auto nIndex = static_cast<std::uint8_t>(shelves.size());
        const bool bPlant = nFixture == FIXTURE_KIND_PLANT;
        shelves.push_back(placeFixture(data, nFixture, x, y, nIndex, bPlant ? 3 : 2,
                                       bPlant ? cell(x - 1, y) : cell(x, y + 1)));
        plan.m_pWalkGrid[FloorPlan::cellOffset(x, y)] = nIndex;
    };
    // Shelf rows at y = 7, 10, 13 (as the floor allows), aisles every fourth column.
    std::uint16_t nNextFixture = static_cast<std::uint16_t>(1 + (nType * 9 + nPreset) % 20);
    for (std::uint16_t y = 7; y + 3u <= nSize; y = static_cast<std::uint16_t>(y + 3)) {
        for (std::uint16_t x = 6; x + 2u < nSize; ++x) {
            if ((x - 6) % 4 == 3) {
                continue;
            }
            while (isSpecialFixture(nNextFixture) || nNextFixture == FIXTURE_OUTDOOR_LEFT ||
                   nNextFixture == FIXTURE_OUTDOOR_RIGHT) {
                nNextFixture = static_cast<std::uint16_t>(nNextFixture % (kSampleFixtureCount - 1) + 1);
            }
            place(nNextFixture, x, y);
            plan.m_pWalkGrid[FloorPlan::cellOffset(x, y + 1u)] = WALK_ACCESS;
            nNextFixture = static_cast<std::uint16_t>(nNextFixture % (kSampleFixtureCount - 1) + 1);
        }
    }
    const auto nLast = static_cast<std::uint16_t>(nSize - 1);
    place(FIXTURE_KIND_PLANT, 4, nLast);
    place(FIXTURE_KIND_PLANT, nLast, nLast);

    // The counter (2 x 2, anchored at its largest cell) beside the door.
    const auto nCounterX = static_cast<std::uint16_t>(nDoorX + 4);
    Shelf* pCounter = placeFixture(data, FIXTURE_COUNTER, nCounterX, 5, 0, 4, cell(nCounterX - 1, 4));
    plan.m_counterCell = CellWord{nCounterX, 5};
    for (std::uint32_t dy = 0; dy < 2; ++dy) {
        for (std::uint32_t dx = 0; dx < 2; ++dx) {
            plan.m_pWalkGrid[FloorPlan::cellOffset(nCounterX - dx, 5 - dy)] = WALK_FIXED;
        }
    }
    Shelf* pStockPoint = placeFixture(data, FIXTURE_STOCK_POINT, nLast, 4, 0, 3, cell(nLast - 1, 4));
    plan.m_pWalkGrid[FloorPlan::cellOffset(nLast, 4)] = WALK_FIXED;
    plan.m_nKeptWord = CellWord{nLast, 4}.x | (std::uint32_t{4} << 16);

    std::vector<std::uint8_t> shelfBlock;
    BlockWriter s(shelfBlock);
    s.u32(static_cast<std::uint32_t>(shelves.size()));
    for (const Shelf* p : shelves) {
        writeShelf(s, *p);
        delete p;
    }
    writeShelf(s, *pCounter);
    writeShelf(s, *pStockPoint);
    delete pCounter;
    delete pStockPoint;
    s.u32(0);
    s.u32(0);
    s.u32(0);
    std::vector<std::uint8_t> layout;
    BlockWriter w(layout);
    w.block(shelfBlock);
    std::vector<std::uint8_t> planRecord;
    plan.save(true, planRecord);
    w.block(planRecord);
    return layout;
}

} // namespace

bool buildStoreFixturesFamily(SampleDataSet& data)
{
    bool bAll = true;
    for (std::int32_t i = 0; i < kSampleFixtureCount; ++i) {
        bAll = data.addText(26, i, big5Text(sampleFixtureName(i))) && bAll;
        bAll = data.addEntry(25, i, ENTRYCODEC_NONE, word32(fixtureKind(i))) && bAll;
        bAll = data.addEntry(27, i, ENTRYCODEC_NONE, word32(fixtureCapacity(i))) && bAll;
        bAll = data.addEntry(24, i, ENTRYCODEC_NONE, {fixturePlacement(i)}) && bAll;
        for (std::int32_t k = 0; k < 12; ++k) {
            bAll = data.addEntry(22, 12 * i + k, ENTRYCODEC_NONE, {fixtureFootprint(i)}) && bAll;
        }
    }
    const FixtureData fixtures;
    for (std::uint32_t t = 0; t < kChainTypes; ++t) {
        for (std::uint32_t p = 0; p < kPresetsPerType; ++p) {
            bAll = data.addEntry(kPresetBank, static_cast<std::int32_t>(t * kPresetsPerType + p), ENTRYCODEC_NONE,
                                 buildPresetLayout(fixtures, t, p)) &&
                   bAll;
        }
    }
    return bAll;
}
