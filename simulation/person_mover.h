#pragma once
// How a customer or a staff member walks the store grid: a queue of actions
// (walk to a cell and do something there), the path cells to the next one,
// and a small state machine advanced once per store step. The path finder is
// shared with the layout editor, which tests reachability with it.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <vector>

#include "simulation/mover_queue.h"
#include "simulation/store_fixtures.h"

class ISimulationHost;
class PathMemo;

// The store grid is 20 cells wide in memory (index x + 20 y).
constexpr std::uint32_t STORE_GRID_SIZE = FLOOR_GRID_SIDE;

// People walk on free, access and door cells.
// Compares without branches: the path finder asks it for every cell tried.
inline bool isWalkableValue(std::uint8_t nValue)
{
    static_assert(WALK_DOOR == WALK_ACCESS + 1, "access and door values are neighbours");
    return (nValue == WALK_FREE) | (static_cast<std::uint8_t>(nValue - WALK_ACCESS) <= 1);
}

// Facing codes: 0 towards -y, 1 towards +x, 2 towards -x, 3 towards +y.
// FACING_KEEP on an action keeps the facing of the walk.
constexpr std::uint8_t FACING_KEEP = 4;
constexpr std::int32_t FACING_DX[4] = {0, 1, -1, 0};
constexpr std::int32_t FACING_DY[4] = {-1, 0, 0, 1};
// The facing of a step to a neighbour, by (dx + 1) + 3 (dy + 1).
constexpr std::uint8_t FACING_OF_STEP[9] = {0, 0, 0, 2, 0, 1, 0, 3, 0};

enum PersonActionType : std::uint32_t
{
    ACTION_LOOK_AROUND = 5,
    ACTION_WALK = 6,
    ACTION_TAKE_GOODS = 7,
    ACTION_WAIT_AT_COUNTER = 8,
    ACTION_JOIN_QUEUE = 9,
    ACTION_PAY = 10,
    ACTION_LEAVE = 11,
    ACTION_ARRIVE = 12,
    ACTION_STAND = 13,
    ACTION_REFILL = 14,
    ACTION_REST = 15,
    ACTION_FETCH = 16,
    ACTION_CLEAN = 17,
    ACTION_SERVE = 18,
    ACTION_PUT_ON_WORK_LOOK = 19,
    ACTION_PUT_BACK_LOOK = 20,
    ACTION_APPEAR = 21,
    ACTION_VANISH = 22,
};

// Mover states below the action codes; from 5 on the state is the type of
// the action being carried out.
enum PersonMoverState : std::uint32_t
{
    MOVER_IDLE = 0,
    MOVER_WALKING = 1,
    MOVER_ARRIVED = 2,
    MOVER_STEPPING = 3,
    MOVER_PAUSING = 4,
};

// What PersonMover::advance and PersonMover::step report.
enum PersonMoverReport : std::int32_t
{
    MOVER_BUSY = 0,
    MOVER_GONE = 1,
    MOVER_NOTHING_TO_DO = 2,
    MOVER_DIAGONAL_STEP = 4,
};

// Path mode that picks the move preferences anew before every move.
constexpr std::uint8_t PATH_MODE_RECOMPUTING = 8;
// The alternative look a mover starts with; looks 45-69 (staff) walk in the
// recomputing path mode.
constexpr std::uint32_t FIRST_STAFF_LOOK = 45;
constexpr std::uint32_t LAST_STAFF_LOOK = 69;

struct GridCell
{
    std::uint16_t x = 0;
    std::uint16_t y = 0;

    bool operator==(const GridCell&) const = default;
    // The 32-bit cell word of the save blocks: x in the low half.
    std::uint32_t toWord() const { return std::uint32_t{x} | (std::uint32_t{y} << 16); }
    static GridCell fromWord(std::uint32_t nWord)
    {
        return GridCell{static_cast<std::uint16_t>(nWord & 0xFFFFu), static_cast<std::uint16_t>(nWord >> 16)};
    }
};

struct PersonAction
{
    std::uint16_t m_nX = 0;
    std::uint16_t m_nY = 0;
    std::uint32_t m_nType = 0;  // PersonActionType
    std::uint8_t m_nFacing = FACING_KEEP;
};

// What the store view draws of one person (nine words).
struct ScreenRecord
{
    std::uint32_t m_nLook = 0;       // customer kind or staff look
    std::int32_t m_nScreenX = 0;
    std::int32_t m_nScreenY = 0;
    std::uint32_t m_nDepth = 0;      // the byte -1 - y - x
    std::int32_t m_nFrame = -1;      // sprite frame, -1 when not drawn
    std::uint32_t m_nState = 0;      // mover state (the action being done)
    std::uint32_t m_nBubblePicture = 0;
    std::uint32_t m_nBubbleStage = 0;
    std::uint8_t m_nCellX = 0;
    std::uint8_t m_nCellY = 0;
    std::uint16_t m_nUnused = 0;
};
// A staff member whose mover state is this is off the floor, not drawn.
constexpr std::uint32_t STAFF_HIDDEN_STATE = 16;
static_assert(sizeof(ScreenRecord) == 36, "a screen record is nine 32-bit words in the save blocks");

// Where a person starts: the customer pool's init record.
struct PersonInitRecord
{
    std::uint16_t m_nX = 0;
    std::uint16_t m_nY = 0;
    std::uint8_t m_nFacing = 0;
    std::uint8_t m_nSpeed = 0;
    std::int32_t m_nKind = 0;
    std::uint8_t* m_pWalkGrid = nullptr;
    std::uint8_t* m_pQueueGrid = nullptr;
    std::uint8_t m_nHeight = 0;
    std::uint8_t m_nWidth = 0;
};

// Appends the cells of a path from start to target (both included) to the
// queue; false (queue untouched) when the target is not walkable or cannot
// be reached, or a cell or size lies outside the 20 x 20 grid.
bool findGridPath(MoverQueue<GridCell>& path, const std::uint8_t* pWalkGrid, std::uint32_t nHeight,
                  std::uint32_t nWidth, GridCell start, GridCell target, std::uint8_t nMode);

// A random cell of the two street strips where people appear and leave:
// (r, height - 1) facing 2 for r = rand() % 6 up to 2, else
// (width - 1, r - 3) facing 0.
void pickStreetEdgeCell(std::uint32_t nWidth, std::uint32_t nHeight, GridCell& cell, std::uint8_t& nFacing);

class alignas(64) PersonMover
{
public:
    explicit PersonMover(const PersonInitRecord& init);
    void reset(const PersonInitRecord& init);
    // Binds the mover to another floor plan's grids (staff moved or loaded).
    void rebind(std::uint8_t* pWalkGrid, std::uint8_t* pQueueGrid, std::uint8_t nHeight, std::uint8_t nWidth);

    // Queuing anything ends a standing action 13 held by the arrival flag.
    void pushBack(std::uint16_t nX, std::uint16_t nY, std::uint32_t nType);
    void pushBackFacing(std::uint16_t nX, std::uint16_t nY, std::uint32_t nType, std::uint8_t nFacing);
    void pushFront(std::uint16_t nX, std::uint16_t nY, std::uint32_t nType);
    // Drops the pending actions; the one being carried out goes on.
    void clearPendingActions() { m_actions.clear(); }
    // Drops every action and the path, and stands still on the current cell.
    void clearAll();
    // Puts the person on a cell at once, standing.
    void placeAt(GridCell cell, std::uint8_t nFacing);

    // The served customer pays and goes on.
    void leaveQueue();
    // One step of the state machine; the host's clock reseeds the
    // generator as people pick their paths (null: no reseeding). Ways are
    // found through the memo of the floor when there is one.
    std::int32_t advance(ISimulationHost* pHost, PathMemo* pMemo = nullptr);
    // advance, then the screen record for MOVER_BUSY; any other report
    // leaves the record as it was.
    std::int32_t step(ScreenRecord& record, ISimulationHost* pHost, PathMemo* pMemo = nullptr)
    {
        // Most people in most steps only walk on towards their next cell:
        // that costs a few instructions here, inlined into the store step,
        // and everything else goes through the state machine.
        if (!staysBetweenCells()) {
            if (!walkIntoNextCell())
                return stepThroughStates(record, pHost, pMemo);
            fillWalkingRecord(record, pHost);
            return MOVER_BUSY;
        }
        const std::int32_t nReached = m_nProgress + m_nSpeed >= 100;
        m_nProgress += m_nSpeed - 100 * nReached;
        m_nSubStep += nReached;
        fillWalkingRecord(record, pHost);
        return MOVER_BUSY;
    }

    // Without a branch: people cross the line all the time.
    bool isInside() const { return (m_cell.x >= 4) & (m_cell.y >= 4); }
    std::uint32_t getCurrentAction() const { return m_current.m_nType; }

    // What every store step reads comes first, so that with the path's
    // head it shares one cache line; the rest follows.
    std::uint8_t m_nSpeed = 0;
    std::uint8_t m_nFacing = 0;
    std::uint8_t m_nPathMode = 0;
    std::uint8_t m_nGridHeight = 0;
    std::uint8_t m_nGridWidth = 0;
    std::uint8_t m_bInQueue = 0;
    std::uint8_t m_bArrived = 0;
    std::uint8_t m_bVisible = 1;
    std::uint8_t m_bHoldsQueueSlot = 0;
    std::uint32_t m_nState = MOVER_IDLE;
    std::int32_t m_nSubStep = -1;
    std::int32_t m_nProgress = 0;
    GridCell m_cell;
    GridCell m_next;
    std::uint32_t m_nLook = 0;
    std::uint8_t* m_pQueueGrid = nullptr;
    std::uint8_t* m_pWalkGrid = nullptr;
    MoverQueue<GridCell> m_path;
    MoverQueue<PersonAction> m_actions;
    PersonAction m_current;
    std::uint32_t m_nSavedLook = 0;
    std::uint32_t m_nAltLook = FIRST_STAFF_LOOK;

private:
    // Stepping, not queuing, and not entering the next cell this step
    // (which the third sub-step past 100 progress does).
    bool staysBetweenCells() const
    {
        const std::int32_t nReached = m_nProgress + m_nSpeed >= 100;
        return (m_nState == MOVER_STEPPING) & !m_bInQueue & (m_nSubStep + nReached <= 1);
    }
    // The next most common step: a walker off the queue enters the next
    // cell of its way and turns to the one after, a neighbour. Does what
    // the state machine's passes would (enter, take the path cell, step
    // on) and returns true; false, having changed nothing, for any other
    // step.
    bool walkIntoNextCell()
    {
        const std::int32_t nProgress = m_nProgress + m_nSpeed;
        if ((m_nState != MOVER_STEPPING) | (m_bInQueue != 0) | (m_bHoldsQueueSlot != 0) | (m_nSubStep != 1) |
            (nProgress < 100) | (nProgress >= 200))
            return false;
        // The way may still hold the cell being entered.
        const std::size_t nSize = m_path.size();
        const std::size_t nSkip = nSize != 0 && m_path.front().toWord() == m_next.toWord();
        if (nSize <= nSkip)
            return false;
        const GridCell next = m_path[nSkip];
        const std::int32_t nDx = next.x - m_next.x;
        const std::int32_t nDy = next.y - m_next.y;
        if ((nDx < -1) | (nDx > 1) | (nDy < -1) | (nDy > 1) | ((nDx != 0) == (nDy != 0)))
            return false;
        if (nSkip)
            m_path.pop_front();
        m_path.pop_front();
        m_nProgress = nProgress - 100;
        m_cell = m_next;
        m_next = next;
        m_nFacing = FACING_OF_STEP[(nDx + 1) + 3 * (nDy + 1)];
        m_nSubStep = -1;
        return true;
    }
    std::int32_t stepThroughStates(ScreenRecord& record, ISimulationHost* pHost, PathMemo* pMemo);
    bool beginNextAction(ISimulationHost* pHost, PathMemo* pMemo);
    bool takeNextPathCell(std::int32_t& nReport);
    // Out of line: a path step to a cell that is no neighbour is rare.
    [[gnu::noinline]] [[gnu::cold]] void breakWalk();
    void stepIntoNextCell(ISimulationHost* pHost);
    void enterNextCell();
    // Handles the current action on reaching its cell; true when it is done.
    bool carryOutAction(bool& bGone);
    std::uint8_t* queueCounter(GridCell cell) const
    {
        if (!m_pQueueGrid || cell.x >= STORE_GRID_SIZE || cell.y >= STORE_GRID_SIZE)
            return nullptr;
        return &m_pQueueGrid[cell.x + STORE_GRID_SIZE * cell.y];
    }
    void releaseQueueSlot();
    // Someone holds the queue slot of the next cell.
    bool isQueueAhead() const;
    void fillScreenRecord(ScreenRecord& record, ISimulationHost* pHost) const;
    // The record of a walker and of the states drawn like one: the sprite
    // moves a third of a cell per sub-step.
    void fillWalkingRecord(ScreenRecord& record, ISimulationHost* pHost) const
    {
        static constexpr std::int32_t WALK_FRAME[4] = {9, 0, 6, 3};
        const std::int32_t f = m_nFacing & 3;
        const std::int32_t s = m_nSubStep > 0 ? m_nSubStep : 0;
        // The facing steps are -1, 0 or 1 and s is not negative: one
        // division serves both axes.
        const std::int32_t q = static_cast<std::int32_t>((11u * static_cast<std::uint32_t>(s)) / 3u);
        const std::int32_t px = FACING_DX[f] * q + 3 + 11 * m_cell.x;
        const std::int32_t py = FACING_DY[f] * q + 3 + 11 * m_cell.y;
        fillRecord(record, (px - py) * 2 + 378, px + py + 11, WALK_FRAME[f] + s, pHost);
    }
    // Every field read before the first is written: the record's words
    // could alias the mover's, and the compiler would read them again.
    void fillRecord(ScreenRecord& record, std::int32_t nScreenX, std::int32_t nScreenY, std::int32_t nFrame,
                    ISimulationHost* pHost) const
    {
        const std::int32_t x = m_cell.x;
        const std::int32_t y = m_cell.y;
        const std::uint32_t nLook = m_nLook;
        const std::uint32_t nState = m_nState;
        const std::int32_t nShownFrame = m_bVisible ? nFrame : -1;
        record.m_nLook = nLook;
        record.m_nScreenX = nScreenX;
        record.m_nScreenY = nScreenY;
        record.m_nDepth = static_cast<std::uint8_t>(-1 - y - x);
        record.m_nFrame = nShownFrame;
        record.m_nState = nState;
        record.m_nCellX = static_cast<std::uint8_t>(x);
        record.m_nCellY = static_cast<std::uint8_t>(y);
        if (((x > 19) | (y > 19)) && pHost)
            logCellOffGrid(pHost);
    }
    [[gnu::cold]] [[gnu::noinline]] void logCellOffGrid(ISimulationHost* pHost) const;
};
