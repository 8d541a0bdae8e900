// The store record, its simulation step, shifts, refills and business
// suspension.
#include "simulation/store.h"

#include <algorithm>
#include <cstdio>

#include "simulation/company.h"
#include "simulation/game_random.h"
#include "simulation/simulation_host.h"
#include "simulation/store_fixtures.h"

CustomerPool* g_pCustomerPool = nullptr;
// Set to 5 when lightning starts and counted down by every store's weather step, so all stores
// share the same flash.
std::uint32_t g_nLightningCountdown = 0;
float g_fArrivalAccumulator = 0.0f;

// Takes a signed 64-bit value so callers can subtract without unsigned wrap-around; -50 gives 0
// and 1200 gives 1000.
std::uint32_t clampRating(std::int64_t nValue)
{
    return static_cast<std::uint32_t>(std::clamp<std::int64_t>(nValue, 0, RATING_MAX));
}

namespace {

template <typename Visit>
void forEachStaff(const LinkedList* pList, Visit visit)
{
    for (ListNode* p = pList ? pList->getHead() : nullptr; p;) {
        // The next node is read before the visit, so the visit may unlink or delete the current
        // member; a null list visits nothing.
        ListNode* pNext = p->getNext();
        visit(static_cast<StaffMember*>(p));
        p = pNext;
    }
}

} // namespace

Store::Store(Company* pCompany)
    : m_pCompany(pCompany), m_pCustomerInfo(new CustomerInfo), m_pCustomers(new LinkedList)
{
    for (LinkedList*& pList : m_apShiftStaff)
        pList = new LinkedList;
    // Every cell starts at 0xFF, the same value suspendBusiness restores.
    m_abOccupancy.fill(0xFF);
    m_nShelfCapacity = STORE_SHELF_ROOM;
    // The array is zero-initialised and holds 75 entries; entry 0 is a placeholder shelf, so with
    // a count of 1 the fixture loops start at index 1 and see no fixtures.
    m_ppShelves = new Shelf*[m_nShelfCapacity]();
    m_ppShelves[0] = new Shelf;
    m_nShelfCount = 1;
    // The shared pool is replaced only when a host offers one; otherwise the previous value stays.
    if (ISimulationHost* pHost = getHost(); pHost && pHost->getPeoplePool())
        g_pCustomerPool = pHost->getPeoplePool();
}

Store::~Store()
{
    // Customers belong to the pool, so they are handed back before the list that links them is
    // deleted.
    dismissAllCustomers();
    delete m_pCustomers;
    delete m_pFloorPlan;
    delete m_pManager;
    for (LinkedList* pList : m_apShiftStaff)
        delete pList;  // deletes its members
    delete m_pCustomerInfo;
    // The shelves are deleted before the pointer array that holds them.
    deleteShelves();
    delete[] m_ppShelves;
    delete m_pCounter;
    delete m_pStockPoint;
}

void Store::deleteShelves()
{
    // Walks the whole capacity, not just the count, and nulls each entry so a second call deletes
    // nothing.
    for (std::uint32_t i = 0; i < m_nShelfCapacity; ++i) {
        delete m_ppShelves[i];
        m_ppShelves[i] = nullptr;
    }
}

ISimulationHost* Store::getHost() const
{
    return m_pCompany ? m_pCompany->m_pKernel : nullptr;
}

std::uint32_t Store::getWidth() const
{
    // Capped at the 20-cell grid; 0 without a floor plan.
    return m_pFloorPlan ? std::min(m_pFloorPlan->m_nWidth, STORE_GRID_SIZE) : 0;
}

std::uint32_t Store::getHeight() const
{
    return m_pFloorPlan ? std::min(m_pFloorPlan->m_nHeight, STORE_GRID_SIZE) : 0;
}

GridCell Store::getDoorCell() const
{
    return m_pFloorPlan ? GridCell{m_pFloorPlan->m_door.x, m_pFloorPlan->m_door.y} : GridCell{};
}

GridCell Store::getStockPointCell() const
{
    // Without a stock point, staff go to the door cell instead.
    return m_pStockPoint ? GridCell{m_pStockPoint->m_wX, m_pStockPoint->m_wY} : getDoorCell();
}

GridCell Store::getDoorFront(std::uint32_t r, bool bByDoorColumn) const
{
    const GridCell door = getDoorCell();
    // With bByDoorColumn, a door in column 3 gives cells along column 2; otherwise a door outside
    // row 3 does. For example, door (3,7) with r 1 gives (2,8).
    const bool bAlongColumn = bByDoorColumn ? door.x == 3 : door.y != 3;
    if (bAlongColumn)
        return GridCell{2, static_cast<std::uint16_t>(door.y + r)};
    return GridCell{static_cast<std::uint16_t>(door.x + r), 2};
}

PersonInitRecord Store::makeInitRecord(std::int32_t nKind) const
{
    PersonInitRecord init;
    init.m_nKind = nKind;
    // Without a floor plan the grid pointers stay at their defaults and the size is 0 by 0.
    if (m_pFloorPlan) {
        init.m_pWalkGrid = m_pFloorPlan->m_pWalkGrid.data();
        init.m_pQueueGrid = m_pFloorPlan->m_pQueueGrid.data();
    }
    init.m_nHeight = static_cast<std::uint8_t>(getHeight());
    init.m_nWidth = static_cast<std::uint8_t>(getWidth());
    return init;
}

void Store::recomputeOverall()
{
    // The weights add up to 0.9, so all four ratings at 500 give 100 + 200 + 50 + 100 = 450.
    const float fOverall = 0.2f * static_cast<float>(m_nCheckoutSpeed) +
                           0.4f * static_cast<float>(m_nPriceSatisfaction) +
                           0.1f * static_cast<float>(m_nStaffAttitude) + 0.2f * static_cast<float>(m_nCleanliness);
    m_nOverall = clampRating(static_cast<std::int64_t>(fOverall));
    // Any adjustment made to the working overall since the last call is discarded here.
    m_nWorkingOverall = m_nOverall;
}

void Store::stepWeatherEffect()
{
    ISimulationHost* pHost = getHost();
    const std::uint32_t nWeather = pHost ? pHost->getWeatherState() : 0;
    // States 0 and 1 clear the effect; any state above 4 only logs an error and keeps the previous
    // effect.
    switch (nWeather) {
    case 0:
    case 1:
        m_nWeatherEffect = WEATHER_EFFECT_NONE;
        m_nWeatherPhase = 0;
        break;
    case 2: {
        // The draw happens even while the countdown runs, so each state-2 step uses the same
        // number of random draws.
        const std::int32_t r = gameRandom() % 60;
        if (g_nLightningCountdown != 0) {
            m_nWeatherEffect = WEATHER_EFFECT_LIGHTNING;
            --g_nLightningCountdown;
        } else if (r == 0) {
            m_nWeatherEffect = WEATHER_EFFECT_LIGHTNING;
            g_nLightningCountdown = 5;
        } else {
            m_nWeatherEffect = WEATHER_EFFECT_RAIN;
            m_nWeatherPhase = static_cast<std::uint32_t>(gameRandom() % 2);
        }
        break;
    }
    case 3:
        m_nWeatherEffect = WEATHER_EFFECT_4;
        m_nWeatherPhase = static_cast<std::uint32_t>(gameRandom() % 2);
        break;
    case 4:
        m_nWeatherEffect = WEATHER_EFFECT_2;
        m_nWeatherPhase = static_cast<std::uint32_t>(gameRandom() % 2);
        break;
    default:
        if (pHost) {
            char szText[64];
            std::snprintf(szText, sizeof szText, "store step: invalid weather state %u", nWeather);
            pHost->logError(szText);
        }
        break;
    }
}

bool Store::simulateStep(std::uint32_t nMinutes, const CustomerInfo& info)
{
    // This runs before cleanliness is updated, so the overall uses the previous step's
    // cleanliness.
    recomputeOverall();
    // Each dirt spot costs 10 points: 30 spots give 700, and 100 or more give 0.
    m_nCleanliness = clampRating(1000 - 10 * static_cast<std::int64_t>(m_vDirtSpots.size()));
    m_effectA.advance();
    m_effectB.advance();
    m_bCustomerWaiting = 0;
    m_nStepMinutes = nMinutes;
    if (m_pCustomerInfo)
        *m_pCustomerInfo = info;
    stepWeatherEffect();

    // A failed admission ends the step before customers and staff move; a suspended store skips
    // both customer parts.
    if (!m_bSuspended && !admitCustomers())
        return false;
    Customer* pWaiting = nullptr;
    if (!m_bSuspended)
        stepCustomers(pWaiting);

    std::uint32_t nSum = 0;
    std::uint32_t nCount = 0;
    auto stepAndCount = [&](StaffMember* pMember) {
        stepStaffMember(pMember, pWaiting);
        if (pMember->m_bOnDuty) {
            // Only members on duty count: motivation 60 and ability 30 give 120/3 + 30/3 = 50, and
            // an average of 50 becomes an attitude of 500.
            nSum += (2u * pMember->m_nMotivation) / 3 + pMember->m_nAbility1 / 3u;
            ++nCount;
        }
    };
    for (LinkedList* pList : m_apShiftStaff)
        forEachStaff(pList, stepAndCount);
    if (m_pManager)
        stepAndCount(m_pManager);
    // With nobody on duty the attitude keeps its old value.
    if (nCount != 0)
        m_nStaffAttitude = std::min<std::uint32_t>((nSum / nCount) * 10, RATING_MAX);

    // The overall is computed again only when dispatching reports a change.
    if (dispatchStaff())
        recomputeOverall();
    return true;
}

bool Store::setCurrentShift(std::uint32_t nShift)
{
    // Only sets the index; unlike changeShift it moves no staff.
    if (nShift > 2)
        return false;
    m_nShift = nShift;
    return true;
}

LinkedList* Store::getShiftStaff(std::uint32_t nShift)
{
    return nShift < SHIFT_COUNT ? m_apShiftStaff[nShift] : nullptr;
}

void Store::changeShift()
{
    const GridCell stock = getStockPointCell();
    const GridCell door = getDoorCell();
    forEachStaff(m_apShiftStaff[m_nShift % SHIFT_COUNT], [&](StaffMember* pMember) {
        if (!pMember->m_bOnDuty)
            return;
        // Clean tasks go back to the floor list before the member leaves, so the dirt is not lost
        // with them.
        takeBackCleanTasks(pMember);
        pMember->endShift(stock, door, getWidth(), getHeight());
        pMember->m_bOnDuty = 0;
        pMember->m_bCashier = 0;
    });
    // The next shift is found from the wrapped index, so one call moves 0 to 1, 1 to 2 and 2 to 0.
    m_nShift = (m_nShift + 1) % SHIFT_COUNT;
    forEachStaff(m_apShiftStaff[m_nShift], [&](StaffMember* pMember) {
        if (pMember->m_bOnDuty)
            return;
        // A member without a mover is placed in the store first; each one starting work gets full
        // stamina from m_nAbility3.
        if (!pMember->hasMover())
            pMember->enterStore(this);
        pMember->m_nStamina = pMember->m_nAbility3;
        pMember->startShift(stock, door);
        pMember->m_bOnDuty = 1;
    });
}

void Store::managerStartsWork()
{
    // Does nothing while suspended, without a manager, or when the manager is already on duty, so
    // repeated calls are harmless.
    if (m_bSuspended || !m_pManager || m_pManager->m_bOnDuty)
        return;
    if (!m_pManager->hasMover())
        m_pManager->enterStore(this);
    m_pManager->m_nStamina = m_pManager->m_nAbility3;
    m_pManager->startShift(getStockPointCell(), getDoorCell());
    m_pManager->m_bOnDuty = 1;
    m_bManagerStartPending = 0;
}

void Store::managerEndsWork()
{
    if (!m_pManager || !m_pManager->m_bOnDuty)
        return;
    // The same order as changeShift: give back clean tasks, walk out, then clear the duty and
    // cashier flags.
    takeBackCleanTasks(m_pManager);
    m_pManager->endShift(getStockPointCell(), getDoorCell(), getWidth(), getHeight());
    m_pManager->m_bOnDuty = 0;
    m_pManager->m_bCashier = 0;
    m_bManagerEndPending = 0;
}

std::uint32_t Store::countStaff() const
{
    std::uint32_t n = 1;
    for (const LinkedList* pList : m_apShiftStaff)
        n += pList->getCount();
    return n;
}

std::uint32_t Store::computePersonnelCost(const GameDate& date) const
{
    std::uint32_t nCost = 0;
    for (const LinkedList* pList : m_apShiftStaff)
        forEachStaff(pList, [&](StaffMember* pMember) { nCost += pMember->getMonthlyPay(date); });
    if (m_pManager)
        nCost += m_pManager->getMonthlyPay(date);
    return nCost;
}

void Store::refreshShelfTotals()
{
    // Index 0 is the placeholder, so only entries 1 to count - 1 are refreshed; the counter is
    // refreshed separately.
    for (std::uint32_t i = 1; i < m_nShelfCount; ++i)
        if (m_ppShelves[i])
            m_ppShelves[i]->refreshTotal();
    if (m_pCounter)
        m_pCounter->refreshTotal();
}

bool Store::refreshShelfFillStates()
{
    bool bChanged = false;
    for (std::uint32_t i = 1; i < m_nShelfCount; ++i) {
        Shelf* pShelf = m_ppShelves[i];
        // The counter has no fill state, so it is skipped even when it sits in the array.
        if (!pShelf || pShelf == m_pCounter)
            continue;
        const std::uint32_t nState = pShelf->computeFillState();
        if (nState != pShelf->m_nFillState) {
            pShelf->m_nFillState = nState;
            bChanged = true;
        }
    }
    return bChanged;
}

namespace {
// The first slot of the shelf below the quantity that is not reserved and
// whose goods the warehouse still holds.
ShelfSlot* findSlotToRefill(Shelf* pShelf, std::uint16_t nBelow, const Company* pCompany)
{
    // Capped at the slot array's size, even if m_nSlotCount is larger.
    const std::uint32_t nSlots = std::min(pShelf->m_nSlotCount, SHELF_SLOT_COUNT);
    for (std::uint32_t s = 0; s < nSlots; ++s) {
        ShelfSlot* pSlot = pShelf->m_apSlots[s];
        if (pSlot && pSlot->m_nQuantity < nBelow && !pSlot->m_bReserved &&
            pCompany->hasWarehouseStock(pSlot->m_nGoodsId))
            return pSlot;
    }
    return nullptr;
}
} // namespace

bool Store::findRefillSlot(Shelf*& pShelf, ShelfSlot*& pSlot)
{
    pShelf = nullptr;
    pSlot = nullptr;
    if (!m_pCompany)
        return false;
    // Shelves are refilled when a slot is below 2, and the counter only when one is empty and no
    // shelf needs goods; the first match in index order wins.
    for (std::uint32_t i = 1; i < m_nShelfCount && !pSlot; ++i) {
        if (m_ppShelves[i] && (pSlot = findSlotToRefill(m_ppShelves[i], 2, m_pCompany)))
            pShelf = m_ppShelves[i];
    }
    if (!pSlot && m_pCounter && (pSlot = findSlotToRefill(m_pCounter, 1, m_pCompany)))
        pShelf = m_pCounter;
    if (!pSlot)
        return false;
    // The reservation makes the next search skip this slot until refillSlot clears it.
    pSlot->m_bReserved = 1;
    return true;
}

bool Store::refillSlot(Shelf* pShelf, ShelfSlot* pSlot)
{
    if (!pShelf || !pSlot || !m_pCompany)
        return false;
    // Asks only for the free room, 0 when the slot is full or over; capacity 10 and quantity 1 ask
    // for 9.
    const std::uint32_t nRoom = pSlot->m_nCapacity > pSlot->m_nQuantity ? pSlot->m_nCapacity - pSlot->m_nQuantity : 0;
    const std::uint32_t n = m_pCompany->takeFromWarehouse(pSlot->m_nGoodsId, nRoom);
    if (n == 0)
        return false;
    // Both counts stop at 0xFFFF instead of wrapping.
    pSlot->m_nQuantity = static_cast<std::uint16_t>(std::min<std::uint32_t>(pSlot->m_nQuantity + n, 0xFFFF));
    pShelf->m_wTotalStock = static_cast<std::uint16_t>(std::min<std::uint32_t>(pShelf->m_wTotalStock + n, 0xFFFF));
    // A refill that got nothing returns earlier and leaves the slot reserved.
    pSlot->m_bReserved = 0;
    return true;
}

void Store::restockShelvesFromWarehouse()
{
    Shelf* pShelf = nullptr;
    ShelfSlot* pSlot = nullptr;
    // Each pass reserves a slot that later searches skip, so the loop ends once no unreserved slot
    // with warehouse stock is left.
    while (findRefillSlot(pShelf, pSlot))
        refillSlot(pShelf, pSlot);
    refreshShelfTotals();
}

void Store::addPriceSatisfaction(std::int32_t nDelta)
{
    // A delta of -700 from 500 stops at 0.
    m_nPriceSatisfaction = clampRating(static_cast<std::int64_t>(m_nPriceSatisfaction) + nDelta);
}

bool Store::suspendBusiness()
{
    m_bSuspended = 1;
    // Customers inside pay for what they have taken.
    for (ListNode* p = m_pCustomers->getHead(); p; p = p->getNext()) {
        const Customer* pCustomer = static_cast<const Customer*>(p);
        if (!pCustomer->isInside() || !m_pCompany)
            continue;
        // Every wanted item up to the pick index counts as taken, capped at the array size.
        const std::uint32_t nTaken = std::min(pCustomer->m_nPickIndex, MAX_WANTED_ITEMS);
        for (std::uint32_t i = 0; i < nTaken; ++i)
            if (const ShelfSlot* pSlot = pCustomer->m_apWantedSlot[i])
                m_pCompany->recordSale(pSlot->m_nGoodsId, 2);
    }
    dismissAllCustomers();
    // Suspension costs 200 price satisfaction and 100 checkout speed, both held at 0 or more.
    m_nPriceSatisfaction = clampRating(static_cast<std::int64_t>(m_nPriceSatisfaction) - 200);
    m_nCheckoutSpeed = clampRating(static_cast<std::int64_t>(m_nCheckoutSpeed) - 100);
    m_nCustomersInStore = 0;
    m_nCustomersInside = 0;
    auto sendOut = [&](StaffMember* pMember) {
        if (!pMember->m_bOnDuty)
            return;
        // A refill that a member was carrying is completed into its slot; if it fails, the task
        // pointers stay set.
        if (pMember->m_pTaskShelf && refillSlot(pMember->m_pTaskShelf, pMember->m_pTaskSlot)) {
            pMember->m_pTaskShelf = nullptr;
            pMember->m_pTaskSlot = nullptr;
        }
        // Dirt goes back to the floor list before the member leaves duty.
        takeBackCleanTasks(pMember);
        pMember->m_bOnDuty = 0;
        pMember->resetToStreet(this);
    };
    for (LinkedList* pList : m_apShiftStaff)
        forEachStaff(pList, sendOut);
    if (m_pManager)
        sendOut(m_pManager);
    // With all customers gone, the queue grid and occupancy are reset to their starting values.
    if (m_pFloorPlan)
        m_pFloorPlan->m_pQueueGrid.fill(0);
    m_abOccupancy.fill(0xFF);
    m_bSuspendedMarker = 1;
    return true;
}

bool Store::resumeBusiness()
{
    m_bSuspended = 0;
    // Every member is put back in the store, including off-shift ones; the current shift then also
    // starts work.
    for (LinkedList* pList : m_apShiftStaff)
        forEachStaff(pList, [&](StaffMember* pMember) { pMember->placeInStore(this); });
    if (m_pManager)
        m_pManager->placeInStore(this);
    const GridCell stock = getStockPointCell();
    const GridCell door = getDoorCell();
    forEachStaff(m_apShiftStaff[m_nShift % SHIFT_COUNT], [&](StaffMember* pMember) {
        pMember->placeInStore(this);
        // Members of the current shift are walked in from the street, and those not yet on duty
        // start their shift.
        pMember->resetToStreet(this);
        if (!pMember->m_bOnDuty) {
            pMember->startShift(stock, door);
            pMember->m_bOnDuty = 1;
        }
    });
    m_bSuspendedMarker = 0;
    // The layout may have changed while suspended, so plants are counted again.
    recountPlants();
    return true;
}

void Store::recountPlants()
{
    m_nPlantCount = 0;
    // Without a host or fixture table the count stays 0.
    const FixtureTable* pTable = getHost() ? getHost()->getFixtureTable() : nullptr;
    for (std::uint32_t i = 1; i < m_nShelfCount; ++i)
        if (m_ppShelves[i] && pTable && pTable->getKind(m_ppShelves[i]->m_wFixtureIndex) == FIXTURE_KIND_PLANT)
            ++m_nPlantCount;
}

void Store::clearTransientState()
{
    m_vDirtSpots.clear();
    auto clearTasks = [](StaffMember* pMember) {
        pMember->m_cleanTasks.clear();
        // Pending mover actions are cleared too, so no member keeps walking toward removed dirt.
        if (pMember->m_pMover)
            pMember->m_pMover->clearPendingActions();
    };
    for (LinkedList* pList : m_apShiftStaff)
        forEachStaff(pList, clearTasks);
    if (m_pManager)
        clearTasks(m_pManager);
}

void Store::forgetFixture(const Shelf* pShelf)
{
    auto forget = [pShelf](StaffMember* pMember) {
        // A null shelf matches every member, which clears all refill tasks.
        if (pShelf == nullptr || pMember->m_pTaskShelf == pShelf) {
            pMember->m_pTaskShelf = nullptr;
            pMember->m_pTaskSlot = nullptr;
        }
    };
    for (LinkedList* pList : m_apShiftStaff)
        forEachStaff(pList, forget);
    if (m_pManager)
        forget(m_pManager);
    // The same rule applies to every wanted entry of every customer in the store.
    for (ListNode* p = m_pCustomers->getHead(); p; p = p->getNext()) {
        auto* pCustomer = static_cast<Customer*>(p);
        for (std::uint32_t i = 0; i < MAX_WANTED_ITEMS; ++i) {
            if (pShelf == nullptr || pCustomer->m_apWantedShelf[i] == pShelf) {
                pCustomer->m_apWantedShelf[i] = nullptr;
                pCustomer->m_apWantedSlot[i] = nullptr;
            }
        }
    }
}

void Store::forgetSlotsPastCount(const Shelf& shelf)
{
    // Finds the slot's position in the full array; a slot at or past m_nSlotCount is stale, and a
    // slot not in the array is kept.
    auto isStale = [&shelf](const ShelfSlot* pSlot) {
        for (std::uint32_t i = 0; i < SHELF_SLOT_COUNT; ++i) {
            if (shelf.m_apSlots[i] == pSlot) {
                return i >= shelf.m_nSlotCount;
            }
        }
        return false;
    };
    auto forget = [&](StaffMember* pMember) {
        if (pMember->m_pTaskShelf == &shelf && isStale(pMember->m_pTaskSlot)) {
            pMember->m_pTaskShelf = nullptr;
            pMember->m_pTaskSlot = nullptr;
        }
    };
    for (LinkedList* pList : m_apShiftStaff)
        forEachStaff(pList, forget);
    if (m_pManager)
        forget(m_pManager);
    for (ListNode* p = m_pCustomers->getHead(); p; p = p->getNext()) {
        auto* pCustomer = static_cast<Customer*>(p);
        for (std::uint32_t i = 0; i < MAX_WANTED_ITEMS; ++i) {
            if (pCustomer->m_apWantedShelf[i] == &shelf && isStale(pCustomer->m_apWantedSlot[i])) {
                pCustomer->m_apWantedShelf[i] = nullptr;
                pCustomer->m_apWantedSlot[i] = nullptr;
            }
        }
    }
}

namespace {
void paintStreet(FloorPlan* pPlan, std::uint8_t nType)
{
    if (!pPlan)
        return;
    // Paints the street strips, meaning the first four columns and the first four rows, with the
    // given ground type.
    for (std::uint32_t y = 0; y < STORE_GRID_SIZE; ++y)
        for (std::uint32_t x = 0; x < STORE_GRID_SIZE; ++x)
            if (x <= 3 || y <= 3)
                pPlan->m_pFloorGrid[x + STORE_GRID_SIZE * y] = nType;
}
} // namespace

void Store::setStreetGroundForDayPhase(std::uint32_t nPhase)
{
    static constexpr std::uint8_t GROUND[3] = {12, 11, 13};
    // Phases 0-2 each pick a ground type; other values leave the floor unchanged.
    if (nPhase < 3)
        paintStreet(m_pFloorPlan, GROUND[nPhase]);
}

void Store::setStreetGroundForWeather(std::uint32_t nState)
{
    static constexpr std::uint8_t GROUND[5] = {12, 13, 11, 13, 11};
    // Weather states 0-4 pick a ground type; other values leave the floor unchanged.
    if (nState < 5)
        paintStreet(m_pFloorPlan, GROUND[nState]);
}

std::uint32_t Store::getCompanyType() const
{
    // 0 for a store without a company.
    return m_pCompany ? m_pCompany->m_nCompanyType : 0;
}
