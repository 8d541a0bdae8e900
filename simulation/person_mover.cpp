// The person mover's state machine and the depth-first path finder.
#include "simulation/person_mover.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "simulation/game_random.h"
#include "simulation/path_memo.h"
#include "simulation/simulation_host.h"

namespace {

// Four moves per preference mode, as (dx, dy).
constexpr std::int32_t MODE_MOVES[8][4][2] = {
    {{0, -1}, {1, 0}, {-1, 0}, {0, 1}},
    {{1, 0}, {0, -1}, {0, 1}, {-1, 0}},
    {{0, -1}, {-1, 0}, {1, 0}, {0, 1}},
    {{-1, 0}, {0, -1}, {0, 1}, {1, 0}},
    {{0, 1}, {1, 0}, {-1, 0}, {0, -1}},
    {{1, 0}, {0, 1}, {0, -1}, {-1, 0}},
    {{0, 1}, {-1, 0}, {1, 0}, {0, -1}},
    {{-1, 0}, {0, 1}, {0, -1}, {1, 0}},
};

// The visited marks keep a border of one cell around the 20 x 20 grid, so
// that a move off the grid (or off a smaller floor) meets a mark and the
// search needs no bounds checks.
constexpr std::int32_t VISITED_SIZE = STORE_GRID_SIZE + 2;

// Even quadrant modes by the direction towards the target.
std::uint8_t quadrantTowards(std::int32_t nDx, std::int32_t nDy)
{
    // The even modes 0, 2, 4 and 6 try the vertical move towards the target first and the
    // horizontal one second; adding 1 gives the odd mode, which tries them the other way round.
    // For dx = 3, dy = -2 this returns 0: up first, then right.
    if (nDx >= 0)
        return nDy >= 0 ? 4 : 0;
    return nDy >= 0 ? 6 : 2;
}

// True for cells with x or y at most 2, the strips that the walls set in findGridPath keep apart
// from the cells with both at least 3.
bool isStreetSide(GridCell c)
{
    return c.x <= 2 || c.y <= 2;
}

class PathSearch
{
public:
    // The marks start cleared, then the fills mark the border row above the floor, every row from
    // the floor's height down, and in each floor row the column left of x = 0 and the columns from
    // the width on; on a floor of height 5 and width 4 only x 0-3, y 0-4 stay unmarked.
    PathSearch(const std::uint8_t* pWalkGrid, std::int32_t nHeight, std::int32_t nWidth) : m_pWalkGrid(pWalkGrid)
    {
        std::fill(std::begin(m_abVisited), std::end(m_abVisited), std::uint8_t{0});
        // Everything outside the floor counts as visited: never entered.
        std::fill(m_abVisited, m_abVisited + VISITED_SIZE, std::uint8_t{1});
        std::fill(m_abVisited + VISITED_SIZE * (nHeight + 1), std::end(m_abVisited), std::uint8_t{1});
        for (std::int32_t y = 0; y < nHeight; ++y) {
            std::uint8_t* pRow = m_abVisited + VISITED_SIZE * (y + 1);
            pRow[0] = 1;
            std::fill(pRow + nWidth + 1, pRow + VISITED_SIZE, std::uint8_t{1});
        }
    }

    void markVisited(std::int32_t x, std::int32_t y) { m_abVisited[markIndex(x, y)] = 1; }

    // x and y lie at most one cell off the floor.
    bool isValid(std::int32_t x, std::int32_t y) const
    {
        // The && stops at a marked cell, so the walk grid is read only for unmarked cells, which
        // all lie on the floor; a neighbour at x = -1 or y = -1 never indexes before the grid.
        return !m_abVisited[markIndex(x, y)] && isWalkableValue(m_pWalkGrid[x + STORE_GRID_SIZE * y]);
    }

private:
    // Shifted by one on both axes so that -1 lands in the border: (-1, -1) is index 0 and (19, 19)
    // is 20 + 22 × 20 = 460.
    static std::int32_t markIndex(std::int32_t x, std::int32_t y) { return (x + 1) + VISITED_SIZE * (y + 1); }

    const std::uint8_t* m_pWalkGrid;
    std::uint8_t m_abVisited[VISITED_SIZE * VISITED_SIZE];
};

} // namespace

bool findGridPath(MoverQueue<GridCell>& path, const std::uint8_t* pWalkGrid, std::uint32_t nHeight,
                  std::uint32_t nWidth, GridCell start, GridCell target, std::uint8_t nMode)
{
    // A zero height or width fails here too, since no start cell can then lie below it.
    if (!pWalkGrid || nHeight > STORE_GRID_SIZE || nWidth > STORE_GRID_SIZE || start.x >= nWidth ||
        start.y >= nHeight || target.x >= nWidth || target.y >= nHeight)
        return false;
    if (!isWalkableValue(pWalkGrid[target.x + STORE_GRID_SIZE * target.y]))
        return false;

    PathSearch search(pWalkGrid, static_cast<std::int32_t>(nHeight), static_cast<std::int32_t>(nWidth));
    const bool bRecomputing = nMode >= PATH_MODE_RECOMPUTING;
    // The bit is drawn once per search, so a recomputing walker keeps vertical-first or
    // horizontal-first for the whole path while the quadrant follows the target.
    const std::uint8_t nRandomBit = bRecomputing ? static_cast<std::uint8_t>(gameRandom() % 2) : 0;

    // Keep indoor paths indoors and street paths on the street.
    if (start.x >= 3 && start.y >= 3 && target.x >= 3 && target.y >= 3) {
        // Walls off column 2 and row 2 along the whole grid, so a walk between two inside cells
        // never steps into a cell with x or y below 3.
        for (std::int32_t i = 0; i < static_cast<std::int32_t>(STORE_GRID_SIZE); ++i) {
            search.markVisited(2, i);
            search.markVisited(i, 2);
        }
    } else if (isStreetSide(start) && isStreetSide(target)) {
        // Marks column 3 and row 3 from cell 3 on, (3, 3) included, so a walk between two street
        // cells never steps inside; with one end on each side no wall is set.
        for (std::int32_t i = 3; i < static_cast<std::int32_t>(STORE_GRID_SIZE); ++i) {
            search.markVisited(3, i);
            search.markVisited(i, 3);
        }
    }

    // Every move enters a cell not entered before, so the walk holds at most
    // one cell per grid cell, and the target.
    // Plain words: no per-call clearing of the array.
    struct WalkCell
    {
        std::uint16_t x;
        std::uint16_t y;
    };
    // The trail of cells the walk has left, start first; a dead end backs up to its last entry.
    WalkCell aCells[STORE_GRID_SIZE * STORE_GRID_SIZE + 1];
    std::size_t nCells = 0;
    std::int32_t x = start.x;
    std::int32_t y = start.y;
    std::uint8_t nFixedMode = static_cast<std::uint8_t>(nMode & 7);
    // The remembered move: the straight-run branches set it to 1 or 3, and a dead end without
    // moves 0 and 1 sets it to the highest open move.
    std::int32_t k = 0;
    while (x != target.x || y != target.y) {
        // The recomputing mode picks the quadrant anew from the current cell before every move, so
        // the walk bends towards the target as it goes.
        const std::uint8_t nCurMode =
            bRecomputing ? static_cast<std::uint8_t>(quadrantTowards(target.x - x, target.y - y) + nRandomBit)
                         : nFixedMode;
        const auto& moves = MODE_MOVES[nCurMode];
        auto valid = [&](std::int32_t m) { return search.isValid(x + moves[m][0], y + moves[m][1]); };
        auto take = [&](std::int32_t m) {
            aCells[nCells++] = WalkCell{static_cast<std::uint16_t>(x), static_cast<std::uint16_t>(y)};
            x += moves[m][0];
            y += moves[m][1];
            search.markVisited(x, y);
        };
        const bool bEven = (nCurMode % 2) == 0;
        // In an even mode move 1 is horizontal, in an odd mode vertical; once the walker is on the
        // target's row (even) or column (odd) and k is still 0, it takes that move and remembers
        // it.
        if (!bRecomputing && k == 0 && valid(1) && ((y == target.y && bEven) || (x == target.x && !bEven))) {
            take(1);
            k = 1;
        } else if (!bRecomputing && k == 1 && valid(3) &&
                   ((x == target.x && bEven) || (y == target.y && !bEven))) {
            // Move 3 reverses move 0, on the other axis from move 1; with k at 1 it is taken as
            // soon as the walker also lines up on the other coordinate.
            take(3);
            k = 3;
        } else if (valid(0)) {
            take(0);
        } else if (valid(1)) {
            take(1);
        } else if (valid(k)) {
            take(k);
        } else {
            // With moves 0, 1 and k blocked, the highest open move becomes k without moving; the
            // next pass, at the same cell, takes it through valid(k). With only move 2 open, k
            // becomes 2.
            std::int32_t nHighest = -1;
            for (std::int32_t m = 3; m >= 0 && nHighest < 0; --m)
                if (valid(m))
                    nHighest = m;
            if (nHighest >= 0) {
                k = nHighest;
            } else {
                if (nCells == 0)
                    return false;
                // No move is open: go back to the last trail cell. The cell left stays marked and
                // is never entered again; an empty trail means the start has no open move left.
                --nCells;
                x = aCells[nCells].x;
                y = aCells[nCells].y;
            }
        }
    }
    // The target closes the path, so it holds both start and target; beginNextAction relies on
    // that when it drops the start.
    aCells[nCells++] = WalkCell{target.x, target.y};
    path.appendGenerated(nCells, [&](std::size_t i) { return GridCell{aCells[i].x, aCells[i].y}; });
    return true;
}

void pickStreetEdgeCell(std::uint32_t nWidth, std::uint32_t nHeight, GridCell& cell, std::uint8_t& nFacing)
{
    // For r of 0-2 the cell is column r of the last row, for 3-5 row r - 3 of the last column; r =
    // 4 gives (width - 1, 1). A zero size gives row or column 0.
    const std::int32_t r = gameRandom() % 6;
    if (r <= 2) {
        cell = GridCell{static_cast<std::uint16_t>(r), static_cast<std::uint16_t>(nHeight > 0 ? nHeight - 1 : 0)};
        nFacing = 2;
    } else {
        cell = GridCell{static_cast<std::uint16_t>(nWidth > 0 ? nWidth - 1 : 0), static_cast<std::uint16_t>(r - 3)};
        nFacing = 0;
    }
}

PersonMover::PersonMover(const PersonInitRecord& init)
{
    reset(init);
}

void PersonMover::reset(const PersonInitRecord& init)
{
    m_pWalkGrid = init.m_pWalkGrid;
    m_pQueueGrid = init.m_pQueueGrid;
    // Sizes are clamped to the 20 x 20 grid, so the searches never run past the walk grid's rows.
    m_nGridHeight = std::min<std::uint8_t>(init.m_nHeight, STORE_GRID_SIZE);
    m_nGridWidth = std::min<std::uint8_t>(init.m_nWidth, STORE_GRID_SIZE);
    m_cell = GridCell{init.m_nX, init.m_nY};
    m_next = m_cell;
    m_nFacing = init.m_nFacing & 3;
    m_nPathMode = 0;
    m_nSpeed = init.m_nSpeed;
    m_nLook = static_cast<std::uint32_t>(init.m_nKind);
    m_nSavedLook = 0;
    m_nAltLook = FIRST_STAFF_LOOK;
    m_nState = MOVER_IDLE;
    m_bInQueue = 0;
    m_bArrived = 0;
    m_bVisible = 1;
    m_bHoldsQueueSlot = 0;
    // -1 means no sub-step taken yet: three 100-progress units (-1 to 0, 1, 2) bring a stepping
    // mover into its next cell.
    m_nSubStep = -1;
    m_nProgress = 0;
    m_current = PersonAction{};
    m_actions.clear();
    m_path.clear();
}

void PersonMover::rebind(std::uint8_t* pWalkGrid, std::uint8_t* pQueueGrid, std::uint8_t nHeight,
                         std::uint8_t nWidth)
{
    m_pWalkGrid = pWalkGrid;
    m_pQueueGrid = pQueueGrid;
    m_nGridHeight = std::min<std::uint8_t>(nHeight, STORE_GRID_SIZE);
    m_nGridWidth = std::min<std::uint8_t>(nWidth, STORE_GRID_SIZE);
    // The flag is cleared without a decrement, since releaseQueueSlot would now lower a counter on
    // the new queue grid.
    m_bHoldsQueueSlot = 0;
}

void PersonMover::pushBack(std::uint16_t nX, std::uint16_t nY, std::uint32_t nType)
{
    pushBackFacing(nX, nY, nType, FACING_KEEP);
}

void PersonMover::pushBackFacing(std::uint16_t nX, std::uint16_t nY, std::uint32_t nType, std::uint8_t nFacing)
{
    m_actions.push_back(PersonAction{nX, nY, nType, nFacing});
    m_bArrived = 0;
}

void PersonMover::pushFront(std::uint16_t nX, std::uint16_t nY, std::uint32_t nType)
{
    m_actions.push_front(PersonAction{nX, nY, nType, FACING_KEEP});
    m_bArrived = 0;
}

void PersonMover::clearAll()
{
    m_actions.clear();
    m_path.clear();
    m_current = PersonAction{};
    m_next = m_cell;
    m_nState = MOVER_IDLE;
    m_nSubStep = -1;
    m_nProgress = 0;
}

void PersonMover::placeAt(GridCell cell, std::uint8_t nFacing)
{
    // Released first: releaseQueueSlot lowers the counter under m_cell, which must still be the
    // old cell.
    releaseQueueSlot();
    m_cell = cell;
    m_next = cell;
    m_nFacing = nFacing & 3;
    m_path.clear();
    m_nState = MOVER_IDLE;
    m_nSubStep = -1;
}

void PersonMover::leaveQueue()
{
    // The state jumps straight to the pay action, whose sub-steps count from -1; paying's end
    // gives the slot back.
    m_bInQueue = 0;
    m_nState = ACTION_PAY;
    m_nSubStep = -1;
}

void PersonMover::releaseQueueSlot()
{
    if (!m_bHoldsQueueSlot)
        return;
    if (std::uint8_t* pCounter = queueCounter(m_cell); pCounter && *pCounter > 0)
        --*pCounter;
    m_bHoldsQueueSlot = 0;
}

bool PersonMover::beginNextAction(ISimulationHost* pHost, PathMemo* pMemo)
{
    // Called only with pending actions; the action leaves the queue here, so if no path is found
    // it is dropped, not retried.
    m_current = m_actions.front();
    m_actions.pop_front();
    const GridCell target{m_current.m_nX, m_current.m_nY};
    if (m_nLook >= FIRST_STAFF_LOOK && m_nLook <= LAST_STAFF_LOOK) {
        m_nPathMode = PATH_MODE_RECOMPUTING;
    } else {
        if (pHost)
            gameSeedRandom(pHost->getTickCount() + m_cell.x + m_cell.y + m_nFacing);
        // From (5, 5) to (2, 9), dx = -3 and dy = 4 give quadrant 6, so the mode is 6 or 7.
        m_nPathMode = static_cast<std::uint8_t>(quadrantTowards(target.x - m_cell.x, target.y - m_cell.y) +
                                                gameRandom() % 2);
    }
    // Already there: no search, and the next pass carries out the action.
    if (target == m_cell) {
        m_nState = MOVER_ARRIVED;
        return true;
    }
    m_path.clear();
    const bool bFound =
        pMemo ? pMemo->findPath(m_path, m_pWalkGrid, m_nGridHeight, m_nGridWidth, m_cell, target, m_nPathMode)
              : findGridPath(m_path, m_pWalkGrid, m_nGridHeight, m_nGridWidth, m_cell, target, m_nPathMode);
    if (!bFound) {
        m_nSubStep = -1;
        m_nState = MOVER_IDLE;
        return false;
    }
    // The path starts with the current cell; dropping it leaves the first cell to step into at the
    // head.
    m_path.pop_front();
    m_nState = MOVER_WALKING;
    return true;
}

void PersonMover::breakWalk()
{
    // Not a neighbour: stay here and find the way again next step.
    m_path.clear();
    // The action goes back to the front, so the next idle pass starts it again from where the
    // person stands, with a fresh search.
    m_actions.push_front(m_current);
    m_nState = MOVER_IDLE;
    m_nSubStep = -1;
}

// False when the walk is over (arrived) or broken (nReport 4).
bool PersonMover::takeNextPathCell(std::int32_t& nReport)
{
    nReport = MOVER_BUSY;
    // A head equal to the person's own cell is skipped rather than taken as a zero-length step,
    // which the neighbour test below would reject.
    if (!m_path.empty() && m_path.front().toWord() == m_cell.toWord())
        m_path.pop_front();
    if (m_path.empty()) {
        m_nState = MOVER_ARRIVED;
        return false;
    }
    const GridCell next = m_path.front();
    m_path.pop_front();
    const std::int32_t nDx = next.x - m_cell.x;
    const std::int32_t nDy = next.y - m_cell.y;
    if (std::abs(nDx) + std::abs(nDy) != 1) {
        nReport = MOVER_DIAGONAL_STEP;
        breakWalk();
        return false;
    }
    // By table, not branches: paths turn at random.
    m_nFacing = FACING_OF_STEP[(nDx + 1) + 3 * (nDy + 1)];
    m_next = next;
    m_nState = MOVER_STEPPING;
    m_nSubStep = -1;
    return true;
}

void PersonMover::enterNextCell()
{
    // Given back before m_cell moves, because releaseQueueSlot lowers the counter of the cell
    // being left.
    releaseQueueSlot();
    m_cell = m_next;
    if (!m_bInQueue)
        return;
    // A queued person takes a slot on its wait action's own cell or next to any cell whose counter
    // is set, so the queue grows back cell by cell from the counter.
    bool bTakeSlot = m_current.m_nType == ACTION_WAIT_AT_COUNTER && m_current.m_nX == m_cell.x &&
                     m_current.m_nY == m_cell.y;
    for (std::int32_t f = 0; f < 4 && !bTakeSlot; ++f) {
        const std::int32_t nx = m_cell.x + FACING_DX[f];
        const std::int32_t ny = m_cell.y + FACING_DY[f];
        // Neighbours at -1 are skipped here; those past 19 get null from queueCounter.
        if (nx < 0 || ny < 0)
            continue;
        const std::uint8_t* pCounter =
            queueCounter(GridCell{static_cast<std::uint16_t>(nx), static_cast<std::uint16_t>(ny)});
        bTakeSlot = pCounter && *pCounter != 0;
    }
    std::uint8_t* pCounter = queueCounter(m_cell);
    if (bTakeSlot && pCounter) {
        // The counter stops at 255 instead of wrapping to 0, which would hide the queue.
        if (*pCounter < 255)
            ++*pCounter;
        m_bHoldsQueueSlot = 1;
    }
}

bool PersonMover::isQueueAhead() const
{
    const std::uint8_t* pAhead = queueCounter(m_next);
    return m_next.toWord() != m_cell.toWord() && pAhead && *pAhead != 0;
}

// Inlined: most people are between two cells in most store steps.
[[gnu::always_inline]] inline void PersonMover::stepIntoNextCell(ISimulationHost* pHost)
{
    // Progress past 100 is taken away without a sub-step, so a queued person gets no closer while
    // the next cell's slot is held.
    if (m_bInQueue && isQueueAhead()) {
        // Someone queues ahead: hold this step's progress, now and then pause.
        if (m_nProgress >= 100)
            m_nProgress -= 100;
        if (pHost)
            gameSeedRandom(pHost->getTickCount() + m_cell.x + m_cell.y + m_nFacing);
        // One call in ten starts a pause, which advance counts down over sub-steps.
        if (gameRandom() % 10 == 0) {
            m_nState = MOVER_PAUSING;
            m_nSubStep = -1;
        }
        return;
    }
    // Each 100 of progress is one sub-step, and the third enters the cell: at speed 25 a cell
    // takes 12 store steps.
    if (m_nProgress < 100)
        return;
    m_nProgress -= 100;
    if (++m_nSubStep > 1) {
        enterNextCell();
        m_nSubStep = -1;
        m_nState = MOVER_WALKING;
    }
}

namespace {
// Sub-steps of the timed actions; 0 for actions done at once.
std::int32_t timedSubSteps(std::uint32_t nType)
{
    switch (nType) {
    case ACTION_LOOK_AROUND:
        return 5;
    case ACTION_TAKE_GOODS:
    case ACTION_PAY:
    case ACTION_REFILL:
    case ACTION_REST:
    case ACTION_FETCH:
    case ACTION_CLEAN:
    case ACTION_SERVE:
        return 6;
    default:
        return 0;
    }
}
} // namespace

bool PersonMover::carryOutAction(bool& bGone)
{
    bGone = false;
    // In an action state m_nState holds the action type, set from m_current on arrival.
    const std::uint32_t nType = m_nState;
    if (const std::int32_t nSubSteps = timedSubSteps(nType); nSubSteps > 0) {
        if (m_nProgress >= 100) {
            m_nProgress -= 100;
            ++m_nSubStep;
        }
        // From -1, looking around ends after 6 sub-steps (600 progress), the other timed actions
        // after 7.
        if (m_nSubStep < nSubSteps)
            return false;
        if (nType == ACTION_PAY)
            releaseQueueSlot();
        return true;
    }
    switch (nType) {
    case ACTION_WAIT_AT_COUNTER:
        // In the queue the action never ends and progress is thrown away; leaveQueue ends it by
        // switching to pay.
        m_nSubStep = 0;
        m_nProgress = 0;
        return !m_bInQueue;
    case ACTION_JOIN_QUEUE:
        m_bInQueue = 1;
        return true;
    case ACTION_LEAVE:
        // Not done, so advance stops and reports the person gone instead of going idle.
        bGone = true;
        return false;
    case ACTION_ARRIVE:
        m_bArrived = 1;
        return true;
    case ACTION_STAND:
        // The stand holds only after an arrival action; the next push clears the flag and the
        // following call ends it.
        if (!m_bArrived)
            return true;
        m_actions.clear();
        m_nSubStep = 0;
        m_nProgress = 0;
        return false;
    case ACTION_PUT_ON_WORK_LOOK:
        // The own look is kept for the next put-back action.
        m_nSavedLook = m_nLook;
        m_nLook = m_nAltLook;
        return true;
    case ACTION_PUT_BACK_LOOK:
        m_nLook = m_nSavedLook;
        return true;
    case ACTION_APPEAR:
        m_bVisible = 1;
        return true;
    case ACTION_VANISH:
        m_bVisible = 0;
        return true;
    default:
        return true;
    }
}

std::int32_t PersonMover::advance(ISimulationHost* pHost, PathMemo* pMemo)
{
    // The states spend progress in units of 100.
    m_nProgress += m_nSpeed;
    // Most people are between two cells: their first pass is taken here,
    // before the guard is counted, so their step never reads the queues.
    // A step between cells changes neither queue, so the guard below is
    // the one the queues gave on entry.
    std::size_t nFirst = 0;
    if (m_nState == MOVER_STEPPING) {
        stepIntoNextCell(pHost);
        if (m_nState == MOVER_STEPPING || m_nState == MOVER_PAUSING)
            return MOVER_BUSY;
        nFirst = 1;
    }
    // Every pass either finishes an action, takes a path cell or returns, so
    // the bound is never reached by a sound queue; it guards damaged ones.
    const std::size_t nGuard = 8 + 2 * (m_actions.size() + m_path.size());
    // For 3 pending actions and 10 path cells the guard allows 8 + 2 × 13 = 34 passes.
    if (nFirst == 1) {
        // A walker has just entered a cell: its next two passes take the
        // next path cell and step towards it, without the state switch.
        std::int32_t nReport = MOVER_BUSY;
        if (!takeNextPathCell(nReport)) {
            if (nReport == MOVER_DIAGONAL_STEP)
                return MOVER_DIAGONAL_STEP;
            nFirst = 2;
        } else {
            // Progress left after entering can already reach 100, so the new step may take a
            // sub-step at once.
            stepIntoNextCell(pHost);
            if (m_nState == MOVER_STEPPING || m_nState == MOVER_PAUSING)
                return MOVER_BUSY;
            nFirst = 3;
        }
    }
    for (std::size_t i = nFirst; i < nGuard; ++i) {
        switch (m_nState) {
        case MOVER_IDLE:
            if (m_actions.empty()) {
                // An idle person banks no progress, so its next action gets no head start.
                m_nProgress = 0;
                return MOVER_NOTHING_TO_DO;
            }
            // A failed search leaves the mover idle, and the next pass tries the following action.
            beginNextAction(pHost, pMemo);
            break;
        case MOVER_WALKING: {
            std::int32_t nReport = MOVER_BUSY;
            if (!takeNextPathCell(nReport) && nReport == MOVER_DIAGONAL_STEP)
                return MOVER_DIAGONAL_STEP;
            break;
        }
        case MOVER_STEPPING:
            stepIntoNextCell(pHost);
            if (m_nState == MOVER_STEPPING || m_nState == MOVER_PAUSING)
                return MOVER_BUSY;
            break;
        // From -1, seven sub-steps end the pause; each call counts at most one and returns.
        case MOVER_PAUSING:
            if (m_nProgress >= 100) {
                m_nProgress -= 100;
                ++m_nSubStep;
            }
            if (m_nSubStep >= 6) {
                m_nState = MOVER_STEPPING;
                m_nSubStep = -1;
            }
            return MOVER_BUSY;
        case MOVER_ARRIVED:
            m_nState = m_current.m_nType;
            m_nSubStep = -1;
            // FACING_KEEP and above leave the walk's facing.
            if (m_current.m_nFacing < FACING_KEEP)
                m_nFacing = m_current.m_nFacing;
            [[fallthrough]];
        default: {
            bool bGone = false;
            // A finished action goes idle, and the loop starts the next pending one in the same
            // call.
            if (carryOutAction(bGone)) {
                m_nState = MOVER_IDLE;
                m_nSubStep = -1;
                break;
            }
            return bGone ? MOVER_GONE : MOVER_BUSY;
        }
        }
    }
    return MOVER_BUSY;
}

std::int32_t PersonMover::stepThroughStates(ScreenRecord& record, ISimulationHost* pHost, PathMemo* pMemo)
{
    const std::int32_t nReport = advance(pHost, pMemo);
    if (nReport == MOVER_BUSY)
        fillScreenRecord(record, pHost);
    return nReport;
}

void PersonMover::logCellOffGrid(ISimulationHost* pHost) const
{
    char szText[40];
    std::snprintf(szText, sizeof szText, "x:%d y:%d", m_cell.x, m_cell.y);
    pHost->logError(szText);
}

void PersonMover::fillScreenRecord(ScreenRecord& record, ISimulationHost* pHost) const
{
    static constexpr std::int32_t WALK_FRAME[4] = {9, 0, 6, 3};
    static constexpr std::int32_t BUSY_FRAME[4] = {18, 12, 16, 14};
    static constexpr std::int32_t HANDS_FRAME[4] = {23, 20, 22, 21};
    const std::int32_t f = m_nFacing & 3;
    // A sub-step of -1 is drawn as 0.
    const std::int32_t s = std::max(m_nSubStep, 0);
    std::int32_t nFrame = 0;
    switch (m_nState) {
    case MOVER_PAUSING:
    case ACTION_LOOK_AROUND:
    case ACTION_FETCH:
    case ACTION_CLEAN:
        // Busy frames alternate with the sub-step's parity: facing 1 at sub-step 3 shows 12 + 1 =
        // 13.
        nFrame = BUSY_FRAME[f] + s % 2;
        break;
    case ACTION_TAKE_GOODS:
    case ACTION_PAY:
    case ACTION_REFILL:
    case ACTION_SERVE:
        nFrame = HANDS_FRAME[f];
        break;
    case ACTION_REST:
        nFrame = WALK_FRAME[f];
        break;
    default:
        // Walking, waiting and standing, and the states shown like them.
        fillWalkingRecord(record, pHost);
        return;
    }
    const std::int32_t x = m_cell.x;
    const std::int32_t y = m_cell.y;
    // The same spot as fillWalkingRecord at sub-step 0, so an action is drawn where the walk left
    // the sprite; cell (5, 2) gives (444, 94).
    fillRecord(record, (11 * x - 11 * y) * 2 + 378, 11 * x + 11 * y + 17, nFrame, pHost);
}
