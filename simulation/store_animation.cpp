// Special visits and the store animation of the city effects: a preset
// layout, a crowd walking through it, weather, and the release after.
#include <algorithm>
#include <cstdio>

#include "simulation/company.h"
#include "simulation/game_random.h"
#include "simulation/save_blocks.h"
#include "simulation/simulation_host.h"
#include "simulation/store.h"
#include "simulation/store_fixtures.h"

namespace {
// Walking speed given to both the customer and its mover for special visitors and for every member
// of a crowd.
constexpr std::uint8_t VISITOR_SPEED = 80;
// Number of steps effect A runs for after each special visit.
constexpr std::uint32_t EFFECT_A_STEPS = 200;

// A random start inside the walls; a floor of eight cells or fewer has no
// room to draw one from.
std::uint32_t drawScanStart(std::uint32_t nSize)
{
    // A start falls between 4 and nSize - 5. For nSize 20, a draw modulo 12 plus 4 gives 4 to 15,
    // so a scan never starts in the first four or the last four cells.
    return nSize > 8 ? static_cast<std::uint32_t>(gameRandom()) % (nSize - 8) + 4 : 4;
}
} // namespace

// Queues ACTION_LOOK_AROUND stops on walkable cells, scanning rows from y0 and each row from x0
// on. m presets the counter, so m = 0 queues up to twelve stops, m = 10 queues two, and any m of
// 11 or more queues one. A region with fewer walkable cells yields fewer stops.
void Store::queueLookAround(PersonMover* pMover, std::uint32_t m)
{
    // Without a floor plan nothing is queued, and the mover keeps only what it already had.
    if (!m_pFloorPlan)
        return;
    const std::uint32_t nWidth = getWidth();
    const std::uint32_t nHeight = getHeight();
    const std::uint32_t y0 = drawScanStart(nHeight);
    const std::uint32_t x0 = drawScanStart(nWidth);
    std::uint32_t nCounter = m;
    for (std::uint32_t y = y0; y < nHeight; ++y) {
        for (std::uint32_t x = x0; x < nWidth; ++x) {
            if (!isWalkableValue(m_pFloorPlan->m_pWalkGrid[x + STORE_GRID_SIZE * y]))
                continue;
            pMover->pushBack(static_cast<std::uint16_t>(x), static_cast<std::uint16_t>(y), ACTION_LOOK_AROUND);
            if (nCounter > 10)
                return;
            ++nCounter;
        }
    }
}

// Gives the first walkable cell in row order from a random start, searching only cells at or right
// of x0 and at or below y0. Returns false, leaving cell untouched, when there is no floor plan or
// that region has no walkable cell.
bool Store::findScanCell(GridCell& cell)
{
    if (!m_pFloorPlan)
        return false;
    const std::uint32_t nWidth = getWidth();
    const std::uint32_t nHeight = getHeight();
    const std::uint32_t y0 = drawScanStart(nHeight);
    const std::uint32_t x0 = drawScanStart(nWidth);
    for (std::uint32_t y = y0; y < nHeight; ++y) {
        for (std::uint32_t x = x0; x < nWidth; ++x) {
            if (isWalkableValue(m_pFloorPlan->m_pWalkGrid[x + STORE_GRID_SIZE * y])) {
                cell = GridCell{static_cast<std::uint16_t>(x), static_cast<std::uint16_t>(y)};
                return true;
            }
        }
    }
    return false;
}

void Store::startSpecialVisit(std::uint32_t n, std::uint32_t m)
{
    // The bonus is 300 unless effect A's value plus the working overall would pass RATING_MAX. In
    // that case the bonus is only the room left below RATING_MAX: an overall 100 below it gives
    // 100.
    const std::int32_t nBonus =
        m_effectA.m_nValue + static_cast<std::int64_t>(m_nWorkingOverall) > static_cast<std::int64_t>(RATING_MAX)
            ? static_cast<std::int32_t>(RATING_MAX - std::min(m_nWorkingOverall, RATING_MAX))
            : 300;
    // The effect starts before the pool check, so the bonus applies even when no visitor can be
    // taken.
    m_effectA.start(EFFECT_A_STEPS, nBonus);
    if (!g_pCustomerPool)
        return;
    Customer* pVisitor =
        g_pCustomerPool->take(makeInitRecord(FIRST_SPECIAL_VISITOR_KIND + static_cast<std::int32_t>(n)));
    pVisitor->m_nSpeed = VISITOR_SPEED;
    pVisitor->m_pMover->m_nSpeed = VISITOR_SPEED;
    m_pCustomers->append(pVisitor);
    PersonMover& mover = *pVisitor->m_pMover;
    // Kinds 1 to 7 appear at the door cell itself. Any other n enters by walking to one of the two
    // cells in front of the door.
    if (n >= 1 && n <= 7) {
        mover.placeAt(getDoorCell(), mover.m_nFacing);
    } else {
        const GridCell front = getDoorFront(static_cast<std::uint32_t>(gameRandom() % 2), true);
        mover.pushBack(front.x, front.y, ACTION_WALK);
    }
    queueLookAround(&mover, m);
    queueExit(&mover, ACTION_WALK, true);
}

bool Store::loadPresetLayout()
{
    ISimulationHost* pHost = getHost();
    const std::uint32_t nType = getCompanyType();
    // Only company types 0 to 3 have presets, nine per type indexed by plant count. Type 2 with 3
    // plants reads item 21, and any other type reads item 0.
    const std::uint32_t nItem = nType <= 3 ? m_nPlantCount + 9 * nType : 0;
    std::vector<std::uint8_t> bytes;
    if (!pHost || !pHost->readPresetLayout(nItem, bytes)) {
        if (pHost) {
            char szText[64];
            std::snprintf(szText, sizeof szText, "preset store layout %u cannot be read", nItem);
            pHost->logError(szText);
        }
        return false;
    }
    // Nobody may keep a pointer into the layout being replaced.
    dismissAllCustomers();
    clearStaffTasks();
    // A damaged layout fails after customers and staff tasks are already gone.
    if (!loadStoreLayout(*this, bytes.data(), bytes.size())) {
        char szText[64];
        std::snprintf(szText, sizeof szText, "preset store layout %u is damaged", nItem);
        pHost->logError(szText);
        return false;
    }
    // Index 0 is the placeholder shelf, so restocking starts at 1. Each shelf gets a random stock
    // below its capacity, and a capacity of 0 gives 0.
    for (std::uint32_t i = 1; i < m_nShelfCount; ++i) {
        Shelf* pShelf = m_ppShelves[i];
        if (pShelf)
            pShelf->m_wTotalStock = static_cast<std::uint16_t>(gameRandom() % std::max<std::int32_t>(pShelf->m_wCapacity, 1));
    }
    // Fill states are recomputed after the random restock so they match the new totals.
    refreshShelfFillStates();
    return true;
}

void Store::sendInCrowd(std::uint32_t a, std::uint32_t b)
{
    if (!g_pCustomerPool)
        return;
    // With a = 3 and b = 4 the crowd is nine people. Indices 2 to 5 pass by, and the other five
    // (0, 1 and 6 to 8) start on a random walkable cell and head out.
    const std::uint32_t nTotal = a + b + 2;
    for (std::uint32_t i = 0; i < nTotal; ++i) {
        Customer* pCustomer = g_pCustomerPool->take(makeInitRecord(gameRandom() % CUSTOMER_KIND_COUNT));
        pCustomer->m_nSpeed = VISITOR_SPEED;
        pCustomer->m_pMover->m_nSpeed = VISITOR_SPEED;
        pCustomer->m_nMood = 0;
        m_pCustomers->append(pCustomer);
        if (i >= 2 && i <= b + 1) {
            sendPasserBy(pCustomer);
            continue;
        }
        GridCell cell;
        // If no walkable cell is found, the customer stays where the pool put it but still queues
        // its exit.
        if (findScanCell(cell))
            pCustomer->m_pMover->placeAt(cell, pCustomer->m_pMover->m_nFacing);
        queueExit(pCustomer->m_pMover, ACTION_WALK, true);
    }
}

// Moves the customers with no shop logic: no goods, queue or litter, only steps, mood bubbles and
// removal.
void Store::updateWeatherEffect()
{
    stepWeatherEffect();
    // The next node is read first because dismissCustomer unlinks the current one.
    for (ListNode* p = m_pCustomers->getHead(); p;) {
        ListNode* pNext = p->getNext();
        Customer* pCustomer = static_cast<Customer*>(p);
        // The mover steps a copy of the screen record, and the copy is written back only for
        // customers that stay.
        ScreenRecord record = pCustomer->m_ScreenRecord;
        const std::int32_t nReport = pCustomer->m_pMover->step(record, getHost(), &m_pathMemo);
        if (nReport == MOVER_GONE || nReport == MOVER_NOTHING_TO_DO) {
            dismissCustomer(pCustomer);
        } else {
            pCustomer->updateMoodBand();
            record.m_nBubblePicture = getMoodBubblePicture(pCustomer->m_nMoodBand);
            if (pCustomer->isInside())
                pCustomer->m_nBubbleStage = std::min<std::uint32_t>(pCustomer->m_nBubbleStage + 1, 3);
            record.m_nBubbleStage = pCustomer->m_nBubbleStage;
            pCustomer->m_ScreenRecord = record;
        }
        p = pNext;
    }
}

void Store::releaseLayout()
{
    // Customers are dismissed first because their wanted shelf and slot lists can point at the
    // shelves deleted below.
    dismissAllCustomers();
    clearStaffTasks();
    // Only the placeholder stays: no later loop may meet a deleted shelf.
    for (std::uint32_t i = 1; i < m_nShelfCapacity; ++i) {
        delete m_ppShelves[i];
        m_ppShelves[i] = nullptr;
    }
    // Slot 0 is created only when empty, so an existing placeholder is kept as it is.
    if (!m_ppShelves[0])
        m_ppShelves[0] = new Shelf;
    m_nShelfCount = 1;
}
