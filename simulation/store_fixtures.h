#pragma once
// A store's interior: the floor plan (three 20 x 20 grids, door and counter
// cells), the placed fixtures (Shelf) with their goods slots, and the
// program's fixture table of what each fixture index is.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class GoodsCatalogue;

constexpr std::uint32_t SHELF_SLOT_COUNT = 10;
constexpr std::uint32_t SHELF_RECORD_SIZE = 180;
constexpr std::uint32_t FLOOR_PLAN_RECORD_SIZE = 1236;
constexpr std::uint32_t FLOOR_GRID_SIDE = 20;
constexpr std::uint32_t FLOOR_GRID_CELLS = FLOOR_GRID_SIDE * FLOOR_GRID_SIDE;
constexpr std::uint16_t NO_GOODS_ID = 65535;
constexpr std::uint16_t NO_FIXTURE_INDEX = 65535;

// Fixture kinds and the fixture ids the game places itself.
constexpr std::uint8_t FIXTURE_KIND_PLANT = 38;
constexpr std::uint16_t FIXTURE_OUTDOOR_LEFT = 23;
constexpr std::uint16_t FIXTURE_OUTDOOR_RIGHT = 24;
constexpr std::uint16_t FIXTURE_COUNTER = 29;
constexpr std::uint16_t FIXTURE_STOCK_POINT = 36;

// Walk-grid values; the path finder walks on free, access and door cells.
constexpr std::uint8_t WALK_FREE = 0;
constexpr std::uint8_t WALK_FIXED = 250;
constexpr std::uint8_t WALK_ACCESS = 252;
constexpr std::uint8_t WALK_DOOR = 253;
constexpr std::uint8_t WALK_WALL = 254;

// Fill states of a shelf, as the fixture pictures are ordered.
constexpr std::uint32_t FILL_LOW = 1;
constexpr std::uint32_t FILL_FULL = 2;
constexpr std::uint32_t FILL_HALF = 3;

struct ShelfSlot
{
    std::uint32_t m_nIndex = 0;
    std::uint16_t m_nGoodsId = 0;
    std::uint16_t m_nQuantity = 0;
    std::uint32_t m_nCapacity = 0;
    // A staff refill is on its way.
    std::uint8_t m_bReserved = 0;
};

class FixtureTable;

class Shelf
{
public:
    Shelf();
    ~Shelf();
    Shelf(const Shelf&) = delete;
    Shelf& operator=(const Shelf&) = delete;

    std::uint8_t getCategory() const { return m_nRotation; }
    std::uint16_t getFixtureIndex() const { return m_wFixtureIndex; }
    // 1 below a quarter of the capacity, 3 below three quarters, 2 otherwise.
    std::uint32_t computeFillState() const;
    // Sums the slots into the total stock and recomputes the fill state.
    void refreshTotal();
    // A newly placed fixture gets one slot per default goods of its kind's
    // theme, while its capacity allows. A kind without a theme gets none.
    void initSlots(const FixtureTable* pTable, const GoodsCatalogue* pCatalogue);
    // One slot drawn by the popularity of its goods; null without slots.
    ShelfSlot* pickSlot(const GoodsCatalogue* pCatalogue);
    // The 180-byte record; without stock every slot's quantity is written 0.
    void saveRecord(bool bWithoutStock, std::vector<std::uint8_t>& out) const;
    // False, leaving the shelf as it was, when the record is not 180 bytes or
    // names more than ten slots.
    bool loadRecord(const std::uint8_t* pData, std::size_t nSize);

    std::uint8_t m_nRotation = 0;
    std::uint8_t m_nIndexInStore = 0;
    std::uint8_t m_abSpare[2] = {0, 0};
    std::uint16_t m_wX = 0;
    std::uint16_t m_wY = 0;
    std::uint16_t m_wCapacity = 0;
    std::uint16_t m_wTotalStock = 0;
    std::uint16_t m_wFixtureIndex = NO_FIXTURE_INDEX;
    std::uint32_t m_nSlotCount = 0;
    // Always ten slot objects, numbered 0-9; slot i is in use while i < m_nSlotCount.
    std::array<ShelfSlot*, SHELF_SLOT_COUNT> m_apSlots{};
    std::uint32_t m_nFillState = 0;
};

struct CellWord
{
    std::uint16_t x = 0;
    std::uint16_t y = 0;
};

class FloorPlan
{
public:
    FloorPlan() = default;

    // Fills the inside area (x and y 4-19) of the floor grid with the type and
    // clears that area of the walk and queue grids.
    void resetFloor(std::uint8_t nType);
    // The 1236-byte record; the queue grid is zeroed first when asked.
    void save(bool bClearQueue, std::vector<std::uint8_t>& out);
    // False, leaving the plan as it was, when the record is not 1236 bytes or
    // its size is beyond 20 cells. Loading clears the queue grid.
    bool load(const std::uint8_t* pData, std::size_t nSize);
    // Back to an empty plan.
    void release();
    bool isInside(std::int32_t x, std::int32_t y) const
    {
        return x >= 0 && y >= 0 && static_cast<std::uint32_t>(x) < m_nWidth && static_cast<std::uint32_t>(y) < m_nHeight;
    }
    static std::size_t cellOffset(std::uint32_t x, std::uint32_t y) { return y * FLOOR_GRID_SIDE + x; }

    std::uint32_t m_nWidth = 0;
    std::uint32_t m_nHeight = 0;
    std::array<std::uint8_t, FLOOR_GRID_CELLS> m_pFloorGrid{};
    std::array<std::uint8_t, FLOOR_GRID_CELLS> m_pWalkGrid{};
    std::array<std::uint8_t, FLOOR_GRID_CELLS> m_pQueueGrid{};
    std::uint8_t m_abKept[2] = {0, 0};
    std::uint8_t m_abWallTables[2][7] = {};
    CellWord m_door;
    CellWord m_counterCell;
    std::uint32_t m_nKeptWord = 0;
};

// Footprint of a fixture by its size code: cells along x and along y.
std::uint32_t getShelfFootprintWidth(std::uint32_t nCode);
std::uint32_t getShelfFootprintDepth(std::uint32_t nCode);

// The program's fixture table: what each fixture index is. The store-view
// sprite loader fills it, pictures included; the simulation reads the kind
// and the values. Orientations (rotations) are 1-4.
class FixtureTable
{
public:
    explicit FixtureTable(std::uint32_t nCount = 0);

    void resize(std::uint32_t nCount);
    bool isFixture(std::uint32_t nIndex) const { return nIndex < m_nShelfCount; }
    // 0 for an index beyond the table.
    std::uint8_t getKind(std::uint32_t nIndex) const;
    // The footprint code of the orientation (fill state 1); 255 for an
    // orientation outside 1-4 or an unknown index.
    std::uint8_t getByteValue(std::uint32_t nRotation, std::uint32_t nIndex) const;
    // The fixture's 32-bit value (its capacity in the low 16 bits); 0 for an
    // orientation outside 1-4 or an unknown index.
    std::uint32_t getValue(std::uint32_t nRotation, std::uint32_t nIndex) const;
    // The placement kind byte (0 access in front, 1 none, 2 both sides, 3 free).
    std::uint8_t getPlacementKind(std::uint32_t nIndex) const;
    // Footprint code of an orientation and fill state; 0 outside.
    std::uint8_t getFootprintCode(std::uint32_t nRotation, std::uint32_t nFillState, std::uint32_t nIndex) const;

    std::uint32_t m_nShelfCount = 0;
    std::vector<std::string> m_ppNames;
    std::vector<std::uint8_t> m_pKinds;
    std::vector<std::uint8_t> m_pPlacementKinds;
    std::vector<std::uint32_t> m_pValues;
    // Twelve arrays, k = 3 x (orientation - 1) + (fill state - 1).
    std::array<std::vector<std::uint8_t>, 12> m_apFootprintCodes;
    // Draw offsets per orientation (x, y of the first span of the picture).
    std::array<std::vector<std::int16_t>, 4> m_apDrawOffsetX;
    std::array<std::vector<std::int16_t>, 4> m_apDrawOffsetY;
};
