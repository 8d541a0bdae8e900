// Cars that leave buildings, follow the lanes and wait for each other.
#include "simulation/city/city_map.h"

namespace {

// A car's position is a cell x, y plus a quarter sx, sy, each 0 or 1, which gives four quarters
// per cell.
struct Quarter
{
    std::int32_t x;
    std::int32_t y;
    std::int32_t sx;
    std::int32_t sy;
};

// The quarter ahead in a direction; false for a diagonal direction. The
// result may lie off the map.
bool quarterAhead(const CityCar& car, std::uint8_t nDirection, Quarter& ahead)
{
    // A step from the near quarter flips the quarter inside the cell, and a step from the far
    // quarter crosses into the neighbour. For example, WEST from sx = 1 stays in the cell at sx =
    // 0, while from sx = 0 it goes to x - 1, sx = 1.
    ahead = {car.m_nX, car.m_nY, car.m_nSx, car.m_nSy};
    switch (nDirection) {
    case DIR_WEST:
        if (ahead.sx == 1) {
            ahead.sx = 0;
        } else {
            ahead.sx = 1;
            ahead.x -= 1;
        }
        return true;
    case DIR_SOUTH:
        if (ahead.sy == 0) {
            ahead.sy = 1;
        } else {
            ahead.sy = 0;
            ahead.y += 1;
        }
        return true;
    case DIR_EAST:
        if (ahead.sx == 0) {
            ahead.sx = 1;
        } else {
            ahead.sx = 0;
            ahead.x += 1;
        }
        return true;
    case DIR_NORTH:
        if (ahead.sy == 1) {
            ahead.sy = 0;
        } else {
            ahead.sy = 1;
            ahead.y -= 1;
        }
        return true;
    default:
        return false;
    }
}

// The diagonal picture between the picture direction and a new moving
// direction; the picture direction itself when they are no quarter turn.
std::uint8_t turnPicture(std::uint8_t nPicture, std::uint8_t nMoving)
{
    struct Turn
    {
        std::uint8_t nPicture, nMoving, nDiagonal;
    };
    // Each pair of straight directions a quarter turn apart maps to the even direction between
    // them, with 7 and 1 wrapping to 0. Picture 1 moving 3 gives 2.
    static const Turn kTurns[] = {{1, 7, 0}, {1, 3, 2}, {3, 1, 2}, {3, 5, 4},
                                  {5, 3, 4}, {5, 7, 6}, {7, 5, 6}, {7, 1, 0}};
    for (const Turn& turn : kTurns) {
        if (turn.nPicture == nPicture && turn.nMoving == nMoving) {
            return turn.nDiagonal;
        }
    }
    return nPicture;
}

std::int32_t slotOf(std::int32_t sx, std::int32_t sy)
{
    // Quarters map to slots 0-3: (0,0) is 0, (0,1) is 1, (1,0) is 2 and (1,1) is 3.
    return sx * 2 + sy;
}

bool isFreeLane(std::uint8_t nTurns)
{
    // A lane without turns, or a blocked one, counts as free for starting cars and never adds a
    // stall.
    return nTurns == 0 || nTurns == LANE_BLOCKED;
}

} // namespace

std::int32_t CityMap::getCarKindCount() const
{
    // The bank holds eight entries per kind. A bank of 20 entries gives 2 kinds, and the remainder
    // is unused.
    const std::int32_t nEntries = m_pPictures ? m_pPictures->getCarBankSize() : m_nFixedCarKinds * 8;
    return nEntries / 8;
}

void CityMap::findCarSources()
{
    m_carSources.clear();
    for (std::int32_t x = 0; x < m_nWidth; ++x) {
        for (std::int32_t y = 0; y < m_nHeight; ++y) {
            if (getZoneType(x, y) != ZONE_ROAD) {
                continue;
            }
            // A road cell yields a source only when exactly one of its four neighbours has build
            // info. The source is that building cell, not its anchor.
            const std::int32_t neighbours[4][2] = {{x - 1, y}, {x + 1, y}, {x, y - 1}, {x, y + 1}};
            std::int32_t nKnown = 0;
            std::int32_t nx = 0;
            std::int32_t ny = 0;
            for (const auto& n : neighbours) {
                if (getBuildInfoAt(n[0], n[1])) {
                    ++nKnown;
                    nx = n[0];
                    ny = n[1];
                }
            }
            if (nKnown != 1) {
                continue;
            }
            // Each building cell is listed once, even when several road cells touch only it.
            bool bRepeated = false;
            for (const CarSource& source : m_carSources) {
                bRepeated = bRepeated || (source.m_nX == nx && source.m_nY == ny);
            }
            if (!bRepeated) {
                m_carSources.push_back(
                    {getBuildingKind(nx, ny), static_cast<std::uint16_t>(nx), static_cast<std::uint16_t>(ny)});
            }
        }
    }
}

void CityMap::spawnCars(std::int32_t nLimit)
{
    // Adds at most one car per call, and only while the count is not above nLimit, so the list can
    // reach nLimit + 1.
    if (!m_pKernel || static_cast<std::int64_t>(m_cars.size()) > nLimit || m_carSources.empty()) {
        return;
    }
    const CarSource& source =
        m_carSources[static_cast<std::size_t>(m_pKernel->nextRandom()) % m_carSources.size()];
    const BuildInfo* pInfo = source.m_nKind == -1 ? nullptr : findBuildInfo(source.m_nKind);
    // A negative score means the kind makes no cars.
    if (!pInfo || pInfo->m_nScore < 0) {
        return;
    }
    struct Start
    {
        std::int32_t x, y, sx, sy;
        std::uint8_t nDirection;
    };
    const std::int32_t x = source.m_nX;
    const std::int32_t y = source.m_nY;
    // These are the four neighbours of the source cell, each with a start quarter and direction. A
    // neighbour qualifies only if it is a road whose four lanes are all free.
    const Start starts[4] = {{x - 1, y, 0, 1, DIR_NORTH},
                             {x + 1, y, 1, 0, DIR_SOUTH},
                             {x, y - 1, 0, 0, DIR_EAST},
                             {x, y + 1, 1, 1, DIR_WEST}};
    Start qualifying[4];
    std::size_t nQualifying = 0;
    for (const Start& start : starts) {
        if (getZoneType(start.x, start.y) != ZONE_ROAD) {
            continue;
        }
        const CityTerrainCell& terrain = m_layers.terrain(start.x, start.y);
        bool bFree = true;
        for (const LanePair& lane : terrain.m_lanes) {
            bFree = bFree && isFreeLane(lane.m_nTurns);
        }
        if (bFree) {
            qualifying[nQualifying++] = start;
        }
    }
    if (nQualifying == 0) {
        return;
    }
    const Start& start = qualifying[static_cast<std::size_t>(m_pKernel->nextRandom()) % nQualifying];
    // An empty or short car bank has no car kind to draw: no car.
    const std::int32_t nKinds = getCarKindCount();
    if (nKinds < 1) {
        return;
    }
    CityCar car;
    car.m_nX = static_cast<std::uint16_t>(start.x);
    car.m_nY = static_cast<std::uint16_t>(start.y);
    car.m_nSx = static_cast<std::uint16_t>(start.sx);
    car.m_nSy = static_cast<std::uint16_t>(start.sy);
    car.m_nKind = static_cast<std::uint8_t>(m_pKernel->nextRandom() % nKinds);
    car.m_nPictureDirection = start.nDirection;
    car.m_nDrawDirection = start.nDirection;
    car.m_nMoveDirection = start.nDirection;
    // A car ends when its age passes 1000, so a starting age a allows 1000 - a moves, between 501
    // and 1000.
    car.m_nAge = static_cast<std::uint16_t>(m_pKernel->nextRandom() % 500);
    m_cars.push_back(car);
}

void CityMap::removeCarFromSlot(CityCar& car)
{
    if (!isInMap(car.m_nX, car.m_nY)) {
        return;
    }
    CityCar*& pSlot = m_layers.cars(car.m_nX, car.m_nY).m_pCars[slotOf(car.m_nSx, car.m_nSy)];
    // Another car may have taken the slot; only this car's own entry goes.
    if (pSlot == &car) {
        pSlot = nullptr;
    }
}

// One step of one car; false when the car ends.
bool CityMap::moveCar(CityCar& car)
{
    // Leaving the slot first means a car that ends below never stays behind as a pointer once
    // moveCars erases it. A car that goes on registers again at the end.
    removeCarFromSlot(car);
    car.m_nAge = static_cast<std::uint16_t>(car.m_nAge + 1);
    if (car.m_nAge > 1000) {
        return false;
    }
    Quarter ahead{};
    const bool bAhead = quarterAhead(car, car.m_nMoveDirection, ahead);
    // Only an occupied target quarter on the map blocks. A diagonal or off-map target never does.
    const bool bBlocked = bAhead && isInMap(ahead.x, ahead.y) &&
                          m_layers.cars(ahead.x, ahead.y).m_pCars[slotOf(ahead.sx, ahead.sy)] != nullptr;
    if (bBlocked) {
        // Stalls count only on a lane with turns. Ten in a row end the car, and any move resets
        // the count.
        if (isInMap(car.m_nX, car.m_nY) &&
            !isFreeLane(m_layers.terrain(car.m_nX, car.m_nY).m_lanes[slotOf(car.m_nSx, car.m_nSy)].m_nTurns)) {
            car.m_nStallCount = static_cast<std::uint8_t>(car.m_nStallCount + 1);
        }
        if (car.m_nStallCount >= 10) {
            return false;
        }
    } else {
        // Progress crosses a quarter at 8. With speed 3 it goes 3, 6, then 9, which moves the car
        // and keeps 1.
        car.m_nProgress = static_cast<std::uint8_t>(car.m_nProgress + car.m_nSpeed);
        car.m_nStallCount = 0;
    }
    if (car.m_nProgress >= 8) {
        car.m_nProgress = static_cast<std::uint8_t>(car.m_nProgress - 8);
        car.m_nPictureDirection = car.m_nMoveDirection;
        car.m_nDrawDirection = car.m_nMoveDirection;
        if (!bAhead || !isInMap(ahead.x, ahead.y)) {
            return false; // left the map
        }
        car.m_nX = static_cast<std::uint16_t>(ahead.x);
        car.m_nY = static_cast<std::uint16_t>(ahead.y);
        car.m_nSx = static_cast<std::uint16_t>(ahead.sx);
        car.m_nSy = static_cast<std::uint16_t>(ahead.sy);
        const LanePair& lane = m_layers.terrain(ahead.x, ahead.y).m_lanes[slotOf(ahead.sx, ahead.sy)];
        // m_nArrivals holds two arrival directions in its nibbles, and m_nTurns holds the matching
        // turn masks. The nibble equal to the car's direction picks the mask; if neither matches,
        // the mask is 0.
        const std::uint8_t nMask = (lane.m_nArrivals >> 4) == car.m_nPictureDirection ? (lane.m_nTurns >> 4)
                                   : (lane.m_nArrivals & 0x0F) == car.m_nPictureDirection ? (lane.m_nTurns & 0x0F)
                                                                                          : 0;
        // A mask of 0 or 15 offers no choice, and bit b allows direction 1 + 2b, so mask 5 offers
        // 1 and 5. A car that turned in the last quarter carries turn count 1 and goes straight,
        // which resets the count.
        if (car.m_nTurnCount == 0 && nMask != 0 && nMask != 15) {
            std::uint8_t choices[4];
            std::int32_t nChoices = 0;
            for (std::int32_t bit = 0; bit < 4; ++bit) {
                if (nMask & (1 << bit)) {
                    choices[nChoices++] = static_cast<std::uint8_t>(1 + 2 * bit);
                }
            }
            car.m_nMoveDirection = choices[m_pKernel->nextRandom() % nChoices];
            if (car.m_nMoveDirection != car.m_nPictureDirection) {
                car.m_nTurnCount = static_cast<std::uint8_t>(car.m_nTurnCount + 1);
            }
        } else {
            car.m_nTurnCount = 0;
        }
    } else if (car.m_nMoveDirection != car.m_nPictureDirection) {
        // Between quarters, the picture shows the diagonal between the old and the new direction.
        car.m_nPictureDirection = turnPicture(car.m_nPictureDirection, car.m_nMoveDirection);
    }
    if (!isInMap(car.m_nX, car.m_nY)) {
        return false;
    }
    // std::list keeps each element at one address while others are added or erased, so this
    // pointer stays valid until the car itself is erased.
    m_layers.cars(car.m_nX, car.m_nY).m_pCars[slotOf(car.m_nSx, car.m_nSy)] = &car;
    return true;
}

void CityMap::moveCars(std::uint32_t nNow)
{
    // Moves run at most once per 50 time units. The next time counts from nNow, so a late call
    // does not catch up.
    if (nNow < m_nNextCarMove || !m_pKernel) {
        return;
    }
    m_nNextCarMove = nNow + 50;
    for (auto it = m_cars.begin(); it != m_cars.end();) {
        if (moveCar(*it)) {
            ++it;
        } else {
            // moveCar already cleared this car's slot, so erasing it leaves no pointer to it.
            it = m_cars.erase(it);
        }
    }
}
