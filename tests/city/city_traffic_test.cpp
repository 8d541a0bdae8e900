#include <gtest/gtest.h>

#include "city_test_support.h"

namespace {

// A 8x8 city with a road along row y = 3 that runs east on its lower lane
// (quarters sy = 1) and off the map at x = 7, and a house at (0, 2) above
// its west end as the only car source.
struct RoadFixture
{
    TestCity city;
    MemoryCityHost host;
    CityMap map;

    explicit RoadFixture(std::uint8_t nLaneByte = 0)
    {
        for (std::int32_t x = 0; x < 8; ++x) {
            city.road(x, 3);
            for (auto& lane : city.m_cells[city.at(x, 3)].m_lanes) {
                lane.m_nTurns = nLaneByte;
            }
        }
        city.part(0, 2, 10, 0);
        map.m_nFixedCarKinds = 2;
        EXPECT_TRUE(city.load(host, map));
    }
};

} // namespace

TEST(CityTraffic, CarsLeaveTheirSourceFollowTheRoadAndLeaveTheMap)
{
    RoadFixture f;
    ASSERT_EQ(f.map.m_carSources.size(), 1u);
    EXPECT_EQ(f.map.m_carSources[0].m_nKind, 10);
    f.map.spawnCars(200);
    ASSERT_EQ(f.map.getCarCount(), 1u);
    const CityCar& car = f.map.m_cars.front();
    // From (x, y + 1) of the source: quarter (1, 1) moving towards x - 1.
    EXPECT_EQ(car.m_nX, 0);
    EXPECT_EQ(car.m_nY, 3);
    EXPECT_EQ(car.m_nMoveDirection, DIR_WEST);
    EXPECT_LT(car.m_nKind, 2);
    EXPECT_LT(car.m_nAge, 500);

    // Westwards: quarter (0, 1) after 4 steps, then off the map at x = -1.
    std::uint32_t nNow = 0;
    for (int i = 0; i < 4; ++i) {
        f.map.moveCars(nNow += 50);
    }
    ASSERT_EQ(f.map.getCarCount(), 1u);
    EXPECT_EQ(f.map.m_cars.front().m_nSx, 0);
    EXPECT_EQ(f.map.m_layers.cars(0, 3).m_pCars[1], &f.map.m_cars.front());
    f.map.moveCars(nNow + 10); // too early: nothing moves
    EXPECT_EQ(f.map.m_cars.front().m_nProgress, 0);
    for (int i = 0; i < 4; ++i) {
        f.map.moveCars(nNow += 50);
    }
    EXPECT_EQ(f.map.getCarCount(), 0u);
    EXPECT_EQ(f.map.m_layers.cars(0, 3).m_pCars[1], nullptr);
}

TEST(CityTraffic, TheLimitAllowsOneCarBeyondIt)
{
    RoadFixture f;
    for (int i = 0; i < 201; ++i) {
        f.map.m_cars.push_back(CityCar{});
    }
    f.map.spawnCars(200);
    EXPECT_EQ(f.map.getCarCount(), 201u);
    f.map.m_cars.pop_back();
    f.map.spawnCars(200);
    EXPECT_EQ(f.map.getCarCount(), 201u);
}

TEST(CityTraffic, NoCarKindsMeansNoCars)
{
    RoadFixture f;
    f.map.m_nFixedCarKinds = 0; // an empty or short car bank
    for (int i = 0; i < 20; ++i) {
        f.map.spawnCars(200);
    }
    EXPECT_EQ(f.map.getCarCount(), 0u);
}

TEST(CityTraffic, BlockedCarsStallOnOrdinaryLanesAndWaitOnFreeOnes)
{
    for (std::uint8_t nLane : {std::uint8_t{0x44}, std::uint8_t{0}, LANE_BLOCKED}) {
        RoadFixture f(nLane);
        // A car at (3, 3) facing a parked car at (4, 3): the second never
        // moves as the first is in its way too.
        CityCar first;
        first.m_nX = 3;
        first.m_nY = 3;
        first.m_nSx = 1;
        first.m_nSy = 1;
        first.m_nMoveDirection = first.m_nPictureDirection = DIR_EAST;
        CityCar second = first;
        second.m_nX = 4;
        second.m_nSx = 0;
        second.m_nMoveDirection = second.m_nPictureDirection = DIR_WEST;
        f.map.m_cars.push_back(first);
        f.map.m_cars.push_back(second);
        f.map.m_layers.cars(3, 3).m_pCars[3] = &f.map.m_cars.front();
        f.map.m_layers.cars(4, 3).m_pCars[1] = &f.map.m_cars.back();
        std::uint32_t nNow = 0;
        for (int i = 0; i < 9; ++i) {
            f.map.moveCars(nNow += 50);
        }
        EXPECT_EQ(f.map.getCarCount(), 2u) << int(nLane);
        f.map.moveCars(nNow += 50);
        // On an ordinary lane the first car gives up at its tenth stall and
        // the second, whose way is then free, goes on.
        EXPECT_EQ(f.map.getCarCount(), nLane == 0x44 ? 1u : 2u) << int(nLane);
        if (nLane != 0x44) {
            EXPECT_EQ(f.map.m_cars.front().m_nStallCount, 0);
        }
    }
}

TEST(CityTraffic, JunctionChoicesFollowTheTurnMask)
{
    RoadFixture f;
    // A junction quarter ahead of an eastbound car: arrivals from 5, turns
    // to 3 or 5 (mask 2 | 4).
    CityTerrainCell& terrain = f.map.m_layers.terrain(2, 3);
    terrain.m_lanes[1] = {0x60, 0x50};
    CityCar car;
    car.m_nX = 1;
    car.m_nY = 3;
    car.m_nSx = 1;
    car.m_nSy = 1;
    car.m_nMoveDirection = car.m_nPictureDirection = DIR_EAST;
    std::int32_t nTurned = 0;
    std::int32_t nStraight = 0;
    for (std::uint32_t nSeed = 1; nSeed <= 40; ++nSeed) {
        f.map.m_cars.clear();
        f.map.m_layers.allocate(8, 8);
        f.map.m_layers.terrain(2, 3).m_lanes[1] = {0x60, 0x50};
        f.map.m_cars.push_back(car);
        f.host.m_nSeed = nSeed;
        f.map.m_nNextCarMove = 0;
        for (std::uint32_t nNow = 50; nNow <= 200; nNow += 50) {
            f.map.moveCars(nNow);
        }
        const CityCar& moved = f.map.m_cars.front();
        ASSERT_EQ(moved.m_nX, 2);
        ASSERT_EQ(moved.m_nSx, 0);
        ASSERT_TRUE(moved.m_nMoveDirection == DIR_SOUTH || moved.m_nMoveDirection == DIR_EAST);
        nTurned += moved.m_nMoveDirection == DIR_SOUTH;
        nStraight += moved.m_nMoveDirection == DIR_EAST;
        EXPECT_EQ(moved.m_nTurnCount, moved.m_nMoveDirection == DIR_SOUTH ? 1 : 0);
    }
    EXPECT_GT(nTurned, 0);
    EXPECT_GT(nStraight, 0);
}

TEST(CityTraffic, ACarOnlyClearsItsOwnSlot)
{
    RoadFixture f;
    // A parked car holds quarter (5, 3) (0, 1); a new car that started on
    // the same quarter (not yet in a slot) drives off west.
    CityCar parked;
    parked.m_nX = 5;
    parked.m_nY = 3;
    parked.m_nSy = 1;
    parked.m_nSpeed = 0;
    parked.m_nMoveDirection = parked.m_nPictureDirection = DIR_EAST;
    CityCar leaving = parked;
    leaving.m_nSpeed = 2;
    leaving.m_nProgress = 6;
    leaving.m_nMoveDirection = leaving.m_nPictureDirection = DIR_WEST;
    f.map.m_cars.push_back(parked);
    f.map.m_cars.push_back(leaving);
    f.map.moveCars(50);
    EXPECT_EQ(f.map.m_layers.cars(5, 3).m_pCars[1], &f.map.m_cars.front());
    EXPECT_EQ(f.map.m_layers.cars(4, 3).m_pCars[3], &f.map.m_cars.back());
}

TEST(CityTraffic, SeededTrafficIsRepeatable)
{
    auto run = [](std::uint32_t nSeed) {
        RoadFixture f;
        f.host.m_nSeed = nSeed;
        std::vector<std::uint32_t> trace;
        for (std::uint32_t nNow = 50; nNow <= 3000; nNow += 50) {
            f.map.spawnCars(200);
            f.map.moveCars(nNow);
            for (const CityCar& car : f.map.m_cars) {
                trace.push_back(car.m_nX * 1000u + car.m_nSx * 100u + car.m_nProgress * 10u + car.m_nKind);
            }
        }
        return trace;
    };
    EXPECT_EQ(run(7), run(7));
    EXPECT_FALSE(run(7).empty());
}
