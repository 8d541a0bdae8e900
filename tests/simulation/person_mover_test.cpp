// The path finder and the person mover on small hand-made grids.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <deque>
#include <vector>

#include "people_fixture.h"
#include "simulation/game_random.h"
#include "simulation/path_memo.h"
#include "simulation/person_mover.h"

namespace {

struct Grid
{
    std::array<std::uint8_t, STORE_GRID_SIZE * STORE_GRID_SIZE> walk{};
    std::array<std::uint8_t, STORE_GRID_SIZE * STORE_GRID_SIZE> queue{};
    void set(std::uint32_t x, std::uint32_t y, std::uint8_t v) { walk[x + STORE_GRID_SIZE * y] = v; }
    // A person of the given speed on this 20 x 20 grid; the other fields as a
    // fresh record has them unless given.
    PersonInitRecord person(std::uint8_t nSpeed)
    {
        PersonInitRecord init;
        init.m_nSpeed = nSpeed;
        init.m_pWalkGrid = walk.data();
        init.m_pQueueGrid = queue.data();
        init.m_nWidth = 20;
        init.m_nHeight = 20;
        return init;
    }
};

// Every step of the path moves to a 4-neighbour walkable cell.
void expectConnectedPath(const MoverQueue<GridCell>& path, const Grid& grid, GridCell start, GridCell target)
{
    ASSERT_FALSE(path.empty());
    EXPECT_EQ(path.front(), start);
    EXPECT_EQ(path.back(), target);
    for (std::size_t i = 1; i < path.size(); ++i) {
        const int d = std::abs(path[i].x - path[i - 1].x) + std::abs(path[i].y - path[i - 1].y);
        EXPECT_EQ(d, 1) << "step " << i;
        EXPECT_TRUE(isWalkableValue(grid.walk[path[i].x + STORE_GRID_SIZE * path[i].y]));
    }
}

} // namespace

TEST(MoverQueue, MatchesADequeWhileGrowingPastItsInlineItemsAndBack)
{
    // Pushes at both ends, pops and appends drawn from a fixed sequence, on a
    // queue whose few inline items overflow to the heap and come back.
    MoverQueue<GridCell, 4> queue;
    std::deque<GridCell> expected;
    std::uint32_t nState = 12345;
    for (std::uint16_t i = 0; i < 3000; ++i) {
        nState = nState * 1103515245u + 12345u;
        const std::uint32_t nOp = (nState >> 16) % 7;
        const GridCell cell{i, static_cast<std::uint16_t>(nOp)};
        if (nOp <= 1) {
            queue.push_back(cell);
            expected.push_back(cell);
        } else if (nOp == 2) {
            queue.push_front(cell);
            expected.push_front(cell);
        } else if (nOp == 3 && !expected.empty()) {
            queue.pop_front();
            expected.pop_front();
        } else if (nOp == 4) {
            const std::vector<GridCell> run(i % 9, cell);
            queue.append(run.begin(), run.end());
            expected.insert(expected.end(), run.begin(), run.end());
        } else if (nOp == 5 && i % 50 == 0) {
            queue.clear();
            expected.clear();
        } else if (nOp == 6) {
            const MoverQueue<GridCell, 4> copy = queue;
            queue = expected;
            ASSERT_TRUE(std::equal(copy.begin(), copy.end(), queue.begin(), queue.end()));
        }
        ASSERT_EQ(queue.size(), expected.size());
        ASSERT_TRUE(std::equal(queue.begin(), queue.end(), expected.begin(), expected.end())) << "step " << i;
        if (!expected.empty()) {
            ASSERT_EQ(queue.front(), expected.front());
            ASSERT_EQ(queue.back(), expected.back());
        }
    }
}

TEST(FindGridPath, CasesOnAnOpenFloorWithAWall)
{
    Grid grid;
    // A wall across the inside with one gap at x = 15.
    for (std::uint32_t x = 4; x < 16; ++x)
        grid.set(x, 10, x == 15 ? WALK_ACCESS : WALK_WALL);
    grid.set(6, 6, WALK_FIXED);
    struct Case
    {
        GridCell start, target;
        std::uint8_t nMode;
        bool bFound;
    } cases[] = {
        {{5, 5}, {5, 5}, 0, true},      // start = target: a single cell
        {{5, 5}, {6, 6}, 4, false},     // a shelf cell is no target
        {{5, 5}, {8, 14}, 4, true},     // through the gap
        {{5, 5}, {8, 14}, 8, true},     // recomputing mode
        {{8, 14}, {5, 5}, 3, true},
        {{0, 0}, {2, 17}, 1, true},     // along the street
        {{5, 5}, {19, 19}, 0, true},
        {{5, 5}, {20, 5}, 0, false},    // off the grid
        {{25, 5}, {5, 5}, 0, false},
    };
    for (const Case& c : cases) {
        MoverQueue<GridCell> path;
        const bool bFound = findGridPath(path, grid.walk.data(), 20, 20, c.start, c.target, c.nMode);
        EXPECT_EQ(bFound, c.bFound) << c.target.x << "," << c.target.y;
        if (bFound)
            expectConnectedPath(path, grid, c.start, c.target);
        else
            EXPECT_TRUE(path.empty());
    }
    MoverQueue<GridCell> single;
    ASSERT_TRUE(findGridPath(single, grid.walk.data(), 20, 20, GridCell{5, 5}, GridCell{5, 5}, 0));
    EXPECT_EQ(single.size(), 1u);
}

TEST(FindGridPath, EnclosedTargetFailsAfterBacktracking)
{
    Grid grid;
    for (std::uint32_t i = 8; i <= 12; ++i) {
        grid.set(i, 8, WALK_WALL);
        grid.set(i, 12, WALK_WALL);
        grid.set(8, i, WALK_WALL);
        grid.set(12, i, WALK_WALL);
    }
    for (std::uint8_t nMode = 0; nMode <= 8; ++nMode) {
        MoverQueue<GridCell> path;
        EXPECT_FALSE(findGridPath(path, grid.walk.data(), 20, 20, GridCell{4, 4}, GridCell{10, 10}, nMode));
        EXPECT_TRUE(path.empty());
    }
}

TEST(FindGridPath, StaysOnAFloorSmallerThanTheGrid)
{
    // A 12 x 9 floor on a free 20 x 20 grid, cut by a wall at x = 5 over
    // its whole height: the way round below it lies off the floor.
    Grid grid;
    for (std::uint32_t y = 0; y < 9; ++y)
        grid.set(5, y, WALK_WALL);
    for (std::uint8_t nMode = 0; nMode <= 8; ++nMode) {
        MoverQueue<GridCell> path;
        EXPECT_FALSE(findGridPath(path, grid.walk.data(), 9, 12, GridCell{2, 2}, GridCell{9, 2}, nMode));
        EXPECT_TRUE(path.empty());
        ASSERT_TRUE(findGridPath(path, grid.walk.data(), 9, 12, GridCell{6, 0}, GridCell{11, 8}, nMode));
        expectConnectedPath(path, grid, GridCell{6, 0}, GridCell{11, 8});
        for (const GridCell& cell : path)
            EXPECT_TRUE(cell.x < 12 && cell.y < 9) << cell.x << "," << cell.y;
    }
}

TEST(PathMemo, AnswersAsTheFinderDoesOnTheFloorItIsGiven)
{
    // A floor with scattered fixtures; every way asked twice (the second
    // answer comes from the memo), then again after the floor changed: a
    // fixture on a kept way, the floor made narrower, the fixture gone.
    Grid grid;
    std::uint32_t nState = 99;
    auto draw = [&](std::uint32_t n) {
        nState = nState * 1103515245u + 12345u;
        return (nState >> 16) % n;
    };
    for (std::uint32_t i = 0; i < 60; ++i)
        grid.set(draw(20), draw(20), WALK_FIXED);
    struct Ask
    {
        GridCell start, target;
        std::uint8_t nMode;
    };
    std::vector<Ask> asks;
    for (std::uint32_t i = 0; i < 200; ++i)
        asks.push_back(Ask{GridCell{static_cast<std::uint16_t>(draw(20)), static_cast<std::uint16_t>(draw(20))},
                           GridCell{static_cast<std::uint16_t>(draw(20)), static_cast<std::uint16_t>(draw(20))},
                           static_cast<std::uint8_t>(draw(8))});
    PathMemo memo;
    std::uint32_t nWidth = 20;
    auto expectSameAnswers = [&](const char* szFloor) {
        for (const Ask& ask : asks) {
            for (int nTime = 0; nTime < 2; ++nTime) {
                MoverQueue<GridCell> expected, answer;
                // Whatever the queue held stays in front of the way.
                answer.push_back(GridCell{7, 7});
                expected.push_back(GridCell{7, 7});
                const bool bExpected =
                    findGridPath(expected, grid.walk.data(), 20, nWidth, ask.start, ask.target, ask.nMode);
                const bool bAnswer =
                    memo.findPath(answer, grid.walk.data(), 20, nWidth, ask.start, ask.target, ask.nMode);
                ASSERT_EQ(bAnswer, bExpected) << szFloor;
                ASSERT_TRUE(std::equal(answer.begin(), answer.end(), expected.begin(), expected.end()))
                    << szFloor << " from " << ask.start.x << "," << ask.start.y << " to " << ask.target.x << ","
                    << ask.target.y << " mode " << int(ask.nMode) << " time " << nTime;
            }
        }
        EXPECT_GT(memo.countWays(), 0u) << szFloor;
        EXPECT_LE(memo.countWays(), asks.size()) << szFloor;
    };
    expectSameAnswers("first floor");

    // A fixture in the middle of a way the memo holds.
    MoverQueue<GridCell> way;
    const Ask* pLong = nullptr;
    for (const Ask& ask : asks) {
        way.clear();
        if (findGridPath(way, grid.walk.data(), 20, 20, ask.start, ask.target, ask.nMode) && way.size() > 8) {
            pLong = &ask;
            break;
        }
    }
    ASSERT_NE(pLong, nullptr);
    const GridCell blocked = way[way.size() / 2];
    grid.set(blocked.x, blocked.y, WALK_FIXED);
    expectSameAnswers("fixture on a way");
    MoverQueue<GridCell> after;
    ASSERT_TRUE(memo.findPath(after, grid.walk.data(), 20, 20, pLong->start, pLong->target, pLong->nMode) ||
                after.empty());
    EXPECT_TRUE(std::find(after.begin(), after.end(), blocked) == after.end());

    nWidth = 12;
    expectSameAnswers("narrower floor");
    nWidth = 20;
    grid.set(blocked.x, blocked.y, WALK_FREE);
    expectSameAnswers("fixture gone");
}

TEST(PersonMover, SpeedFiftyTakesTwoStepsPerSubStepAndHundredOne)
{
    Grid grid;
    for (std::uint8_t nSpeed : {50, 100}) {
        PersonInitRecord init = grid.person(nSpeed);
        init.m_nX = 5;
        init.m_nY = 5;
        init.m_nKind = 50;  // a staff look: paths chosen towards the target
        PersonMover mover(init);
        mover.pushBack(9, 5, ACTION_WALK);
        // Steps until the first cell is entered: three sub-steps of 100.
        int nSteps = 0;
        while (mover.m_cell == GridCell{5, 5} && nSteps < 100) {
            mover.advance(nullptr);
            ++nSteps;
        }
        EXPECT_EQ(nSteps, nSpeed == 100 ? 3 : 6) << int(nSpeed);
    }
}

TEST(PersonMover, StandingHoldsUntilAJobIsQueued)
{
    Grid grid;
    PeopleTestHost host;
    PersonInitRecord init = grid.person(100);
    init.m_nX = 6;
    init.m_nY = 6;
    init.m_nKind = 50;
    PersonMover mover(init);
    mover.pushBack(6, 6, ACTION_ARRIVE);
    mover.pushBack(6, 6, ACTION_STAND);
    ScreenRecord record;
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(mover.step(record, &host), MOVER_BUSY);
    EXPECT_EQ(mover.m_nState, ACTION_STAND);
    EXPECT_TRUE(mover.m_bArrived);
    // Standing: the screen record shows the person on its cell, facing kept.
    EXPECT_EQ(record.m_nState, ACTION_STAND);
    EXPECT_EQ(record.m_nScreenX, ((3 + 66) - (3 + 66)) * 2 + 378);
    EXPECT_EQ(record.m_nScreenY, (3 + 66) + (3 + 66) + 11);
    EXPECT_EQ(record.m_nDepth, static_cast<std::uint8_t>(-1 - 6 - 6));

    mover.pushBack(10, 6, ACTION_WALK);
    EXPECT_FALSE(mover.m_bArrived);
    for (int i = 0; i < 40 && !(mover.m_cell == GridCell{10, 6}); ++i)
        mover.step(record, &host);
    EXPECT_EQ(mover.m_cell, (GridCell{10, 6}));
    EXPECT_EQ(mover.step(record, &host), MOVER_NOTHING_TO_DO);
}

TEST(PersonMover, TimedActionsLeaveAndUnreachableActionsAreDropped)
{
    Grid grid;
    grid.set(12, 12, WALK_WALL);
    PersonInitRecord init = grid.person(100);
    init.m_nX = 4;
    init.m_nY = 4;
    PersonMover mover(init);
    mover.pushBack(12, 12, ACTION_WALK);      // a wall: dropped
    mover.pushBack(4, 4, ACTION_LOOK_AROUND); // five sub-steps here
    mover.pushBack(4, 5, ACTION_LEAVE);
    ScreenRecord record;
    int nBusy = 0;
    std::int32_t nReport = MOVER_BUSY;
    while ((nReport = mover.step(record, nullptr)) == MOVER_BUSY && nBusy < 100)
        ++nBusy;
    EXPECT_EQ(nReport, MOVER_GONE);
    // Five look-around sub-steps, then three to step into the next cell.
    EXPECT_EQ(nBusy, 8);
    EXPECT_EQ(mover.m_cell, (GridCell{4, 5}));
}

TEST(PersonMover, ACellOffTheGridIsLoggedNotFatal)
{
    Grid grid;
    PeopleTestHost host;
    PersonInitRecord init = grid.person(100);
    PersonMover mover(init);
    mover.placeAt(GridCell{21, 3}, 0);
    mover.pushBack(21, 3, ACTION_LOOK_AROUND);
    ScreenRecord record;
    EXPECT_EQ(mover.step(record, &host), MOVER_BUSY);
    ASSERT_EQ(host.m_errors.size(), 1u);
    EXPECT_EQ(host.m_errors[0], "x:21 y:3");
}

TEST(PersonMover, QueueSlotsFollowThePersonAndAreGivenBackOnPaying)
{
    Grid grid;
    PersonInitRecord init = grid.person(100);
    init.m_nX = 5;
    init.m_nY = 8;
    init.m_nKind = 50;
    PersonMover mover(init);
    mover.pushBack(5, 8, ACTION_JOIN_QUEUE);
    mover.pushBackFacing(8, 8, ACTION_WAIT_AT_COUNTER, 0);
    for (int i = 0; i < 30; ++i)
        mover.advance(nullptr);
    EXPECT_EQ(mover.m_nState, ACTION_WAIT_AT_COUNTER);
    EXPECT_EQ(mover.m_nFacing, 0);
    EXPECT_EQ(grid.queue[8 + 20 * 8], 1);
    mover.leaveQueue();
    for (int i = 0; i < 10; ++i)
        mover.advance(nullptr);
    EXPECT_EQ(grid.queue[8 + 20 * 8], 0);
    EXPECT_FALSE(mover.m_bInQueue);
}
