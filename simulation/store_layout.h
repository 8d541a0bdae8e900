#pragma once
// The grid rules of a store's interior: where fixtures, wall pieces and floor
// types may go, what placing, moving and deleting them costs, and the walk
// grid that follows every change. No drawing here: a check returns the cell
// markers a view shows, and the views draw the previews.
//
// Placed fixtures keep their anchor cell (the footprint's far corner) in the
// shelf's two spare bytes and their access cell (where people stand to use
// it) in the shelf's cell word. The floor plan keeps the interior style bytes
// in its two kept bytes and the stock point's anchor in its kept word.
#include <array>
#include <cstdint>

class FixtureTable;
class FloorPlan;
class Shelf;
class Store;

struct LayoutCell
{
    std::int16_t x = 0;
    std::int16_t y = 0;
    bool operator==(const LayoutCell&) const = default;
};

constexpr std::uint64_t LAYOUT_FIXTURE_PRICE = 2500;
constexpr std::uint64_t LAYOUT_REMOVAL_CREDIT = 1000;
constexpr std::uint32_t LAYOUT_DEFAULT_SIZE = 16;
constexpr std::uint8_t LAYOUT_OUTSIDE_FLOOR = 12;
// Fixture indexes stay below the walk grid's special values.
constexpr std::uint32_t LAYOUT_MAX_FIXTURES = 250;
// Voice clips of the layout rules and the editor.
constexpr std::int32_t VOICE_NOT_ENOUGH_CASH = 227;
constexpr std::int32_t VOICE_NO_DOOR = 219;
constexpr std::int32_t VOICE_NO_COUNTER = 217;
constexpr std::int32_t VOICE_NO_STOCK_POINT = 218;

// Wall tools and their piece codes (the picture index in the interior style).
enum WallTool : std::uint32_t
{
    WALL_TOOL_SOLID = 0,
    WALL_TOOL_WINDOW = 1,
    WALL_TOOL_DOOR = 2,
};
constexpr std::uint32_t WALL_SEGMENTS = 7;
std::uint8_t columnWallPiece(std::uint32_t nTool);
std::uint8_t rowWallPiece(std::uint32_t nTool);

// The default floor type of a chain type 0-5 (type 0 beyond).
std::uint8_t getDefaultFloorType(std::uint32_t nChainType);

struct CellMarker
{
    LayoutCell cell;
    bool bOk = false;
};

// What a placement check found: whether the anchor rule held (a failed anchor
// rule shows only the faded fixture, no markers) and the markers to draw.
struct PlacementCheck
{
    bool bAnchorOk = false;
    bool bAllowed = false;
    std::uint32_t nMarkers = 0;
    std::array<CellMarker, 16> aMarkers{};

    void addMarker(LayoutCell cell, bool bOk);
};

enum class LayoutStatus
{
    Refused,    // the rules refuse the cell (or nothing was committed)
    Placed,
    NoCash,     // clip 227
    Full,       // no fixture index left below the walk grid's special values
};

// The anchor and access cells of a placed fixture.
LayoutCell getAnchorCell(const Shelf& shelf);
LayoutCell getAccessCell(const Shelf& shelf);
void setAnchorCell(Shelf& shelf, LayoutCell cell);
void setAccessCell(Shelf& shelf, LayoutCell cell);
// The cell next to (x, y) on the facing's side: 1 +x, 2 +y, 3 -x, 4 -y.
LayoutCell cellInFront(LayoutCell cell, std::uint32_t nFacing);
// The stock point's anchor, kept in the floor plan.
LayoutCell getStockPointCell(const FloorPlan& plan);
void setStockPointCell(FloorPlan& plan, LayoutCell cell);

// A 16 x 16 plan with walls, the chain's floor and no door; room for 75
// fixtures. False when the store already has a plan.
bool createDefaultFloorPlan(Store& store);

PlacementCheck checkFixturePlacement(const Store& store, LayoutCell cell, std::uint32_t nFacing,
                                     std::uint32_t nFixture);
// Places on commit after the check, charging 2500: other fixtures need the
// cash; the counter and the stock point are placed whatever the cash, what
// the cash cannot pay added to the debt. A new counter or stock point
// replaces the old one (2500 credited for it first).
// pCheck receives the check for drawing.
LayoutStatus placeFixture(Store& store, LayoutCell cell, std::uint32_t nFacing, std::uint32_t nFixture,
                          bool bCommit, PlacementCheck* pCheck = nullptr);

// Writes the value into the footprint cells and 252 into the access cells
// (0 into both when clearing). Cells off the grid are skipped.
void markFixtureFootprint(FloorPlan& plan, const FixtureTable& table, bool bClear, LayoutCell anchor,
                          std::uint32_t nFixture, std::uint32_t nDirection, std::uint8_t nValue);
void markFixture(Store& store, const Shelf& shelf);
// Remakes the walk grid from the wall lines and the fixture records.
void rebuildWalkGrid(Store& store);

// Deletes a fixture of the array, the counter or the stock point: its goods
// go back to the company, 1000 is credited, the walk grid is rebuilt. False
// for a fixture the store does not hold.
bool removeFixture(Store& store, Shelf* pShelf);

// The move tool: a fixture picked with a click is carried until dropped on a
// cell the rules allow, or deleted.
enum class MoveMode
{
    Hover = 0,
    Click = 4,
    Delete = 5,
};
struct FixtureCarry
{
    LayoutCell cell;
    // Set each time the editor opens: the first carry off the grid plays a hint.
    bool bFirstCarryHint = true;
};
enum class MoveOutcome
{
    None,
    Picked,
    Dropped,
    Deleted,
    // A click while the carried fixture is off the grid.
    ClickedOff,
};
struct MoveResult
{
    MoveOutcome outcome = MoveOutcome::None;
    // Whether the preview check ran (the cursor is on the grid with a carry).
    bool bPreview = false;
    PlacementCheck check;
    // The hint clips are due (first carry off the grid).
    bool bPlayHint = false;
    bool isTrue() const { return outcome != MoveOutcome::None; }
};
// bShown: whether the view can show the carried fixture in the facing; one
// it cannot show is refused there, as a placement of it would be.
MoveResult handleFixtureMove(Store& store, FixtureCarry& carry, LayoutCell cell, std::uint32_t nFacing,
                             MoveMode mode, bool bShown = true);

// Floor types go on interior cells; free.
bool paintFloorCell(Store& store, LayoutCell cell, std::uint32_t nFloorType, bool bCommit);

struct WallCheck
{
    bool bHandled = false;  // false on the diagonal x = y
    bool bAnchorOk = false;
    bool bValid = false;
    std::array<CellMarker, 2> aMarkers{};
    bool bPlaced = false;
};
WallCheck placeWallPiece(Store& store, LayoutCell cell, std::uint32_t nTool, bool bCommit);
