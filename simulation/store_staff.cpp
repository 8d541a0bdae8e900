// The staff part of the store step: each member's walk and finished jobs,
// serving at the counter, and the dispatch of new jobs.
#include <algorithm>
#include <cstdlib>

#include "simulation/company.h"
#include "simulation/game_random.h"
#include "simulation/simulation_host.h"
#include "simulation/store.h"
#include "simulation/store_fixtures.h"

namespace {
// Saturates instead of wrapping, so a member at UINT32_MAX keeps that count rather than dropping
// to 0.
void addWork(StaffMember* pMember)
{
    if (pMember->m_nWorkCount < UINT32_MAX)
        ++pMember->m_nWorkCount;
}
} // namespace

void Store::stepStaffMember(StaffMember* pMember, Customer*& pWaiting)
{
    if (!pMember->m_pMover)
        return;
    PersonMover& mover = *pMember->m_pMover;
    // The record is stepped as a copy and written back only after the job handlers, which
    // therefore see the new state.
    ScreenRecord record = pMember->m_ScreenRecord;
    const std::uint32_t nPreviousAction = record.m_nState;
    mover.step(record, getHost(), &m_pathMemo);
    pMember->m_bIdle = mover.m_bArrived && mover.m_actions.empty() ? 1 : 0;
    pMember->updateMood();
    record.m_nBubblePicture = getMoodBubblePicture(pMember->m_nMood);
    // A job finishes only when the state changes into it, so a member who stays in ACTION_REFILL
    // over several steps is credited once.
    if (record.m_nState != nPreviousAction) {
        switch (record.m_nState) {
        case ACTION_REFILL:
            // The task is kept when the refill fails, so the member still holds that shelf and
            // slot.
            if (refillSlot(pMember->m_pTaskShelf, pMember->m_pTaskSlot)) {
                pMember->m_pTaskShelf = nullptr;
                pMember->m_pTaskSlot = nullptr;
                addWork(pMember);
            }
            break;
        case ACTION_REST:
            if (pMember->m_nStamina < 100)
                ++pMember->m_nStamina;
            break;
        case ACTION_CLEAN:
            addWork(pMember);
            pMember->m_cleanTasks.clear();
            break;
        case ACTION_SERVE:
            // pWaiting is shared by reference across the members stepped in this pass; clearing it
            // keeps one customer from being served twice.
            if (pWaiting) {
                serveCustomer(pMember, pWaiting);
                pWaiting = nullptr;
            }
            break;
        default:
            break;
        }
    }
    pMember->m_ScreenRecord = record;
    // Threshold is 100 shifted by the level, the shift capped at 30: level 0 needs a count above
    // 100, level 2 above 400.
    const std::uint64_t nLevelUpAt = std::uint64_t{100} << std::min<std::uint32_t>(pMember->m_nLevel, 30);
    if (pMember->m_nWorkCount > nLevelUpAt) {
        pMember->levelUp();
        pMember->m_nWorkCount = 0;
    }
}

void Store::serveCustomer(StaffMember* pMember, Customer* pCustomer)
{
    pCustomer->m_pMover->leaveQueue();
    const std::uint32_t w = pCustomer->m_nMinutesWaited;
    // Waits up to 60 minutes add 30; 61 to 119 only reclamp; exactly 120 takes 1 off; longer waits
    // leave the speed as it is.
    if (w <= 60)
        m_nCheckoutSpeed = clampRating(static_cast<std::int64_t>(m_nCheckoutSpeed) + 30);
    else if (w < 120)
        m_nCheckoutSpeed = clampRating(m_nCheckoutSpeed);
    else if (w == 120)
        m_nCheckoutSpeed = clampRating(static_cast<std::int64_t>(m_nCheckoutSpeed) - 1);
    // With attitude 500 and mood 45, s is (5 + 45) / 10 = 5, giving 0; with mood 20, s is 2,
    // giving -8. The change jumps from -6 at s = 4 to 0 at s = 5.
    const std::int32_t s = (static_cast<std::int32_t>(m_nStaffAttitude) / 100 + pCustomer->m_nMood) / 10;
    m_nWorkingOverall = clampRating(static_cast<std::int64_t>(m_nWorkingOverall) + (s < 5 ? s - 10 : s - 5));
    // Only the first nTaken wanted entries count, at most MAX_WANTED_ITEMS; each filled entry
    // records a sale and one unit of work.
    const std::uint32_t nTaken = std::min(pCustomer->m_nPickIndex, MAX_WANTED_ITEMS);
    for (std::uint32_t i = 0; i < nTaken; ++i) {
        if (const ShelfSlot* pSlot = pCustomer->m_apWantedSlot[i]) {
            if (m_pCompany)
                m_pCompany->recordSale(pSlot->m_nGoodsId, 2);
            addWork(pMember);
        }
    }
    sellImpulseGoods(pMember);
}

void Store::sellImpulseGoods(StaffMember* pMember)
{
    // The random number is drawn before the counter check, so it is used up even when the store
    // has no counter; a sale needs it to be 0.
    const std::int32_t r = gameRandom() % 40;
    if (!m_pCounter)
        return;
    const ISimulationHost* pHost = getHost();
    ShelfSlot* pSlot = m_pCounter->pickSlot(pHost ? pHost->getGoodsCatalogue() : nullptr);
    if (!pSlot || r != 0 || pSlot->m_nQuantity < 1)
        return;
    double q = 1.0;
    if (m_pCompany) {
        const std::uint32_t nCatalogue = m_pCompany->getCataloguePrice(pSlot->m_nGoodsId);
        const std::uint32_t nPrice = m_pCompany->getPrice(pSlot->m_nGoodsId);
        // A zero catalogue price counts as a huge ratio when the price is set, and as 1.0 when
        // both are zero.
        q = nCatalogue ? static_cast<double>(nPrice) / nCatalogue : (nPrice ? 1e9 : 1.0);
    }
    // With a working overall of 200, b is 0.2: q below 1.0 adds 10, below 1.5 adds 2, below 1.7
    // takes 5, anything higher changes nothing. The unit is sold whatever q is.
    const double b = m_nWorkingOverall * 0.001;
    if (q < 1.0)
        addPriceSatisfaction(10);
    else if (q < b + 1.3)
        addPriceSatisfaction(2);
    else if (q < b + 1.5)
        addPriceSatisfaction(-5);
    --pSlot->m_nQuantity;
    if (m_pCompany)
        m_pCompany->recordSale(pSlot->m_nGoodsId, 2);
    addWork(pMember);
}

bool Store::isCashierPresent(const StaffMember* pExcept) const
{
    // The manager counts only while on duty; members of the current shift count on their cashier
    // flag alone.
    if (m_pManager && m_pManager != pExcept && m_pManager->m_bOnDuty && m_pManager->m_bCashier)
        return true;
    for (ListNode* p = m_apShiftStaff[m_nShift % SHIFT_COUNT]->getHead(); p; p = p->getNext()) {
        const StaffMember* pMember = static_cast<const StaffMember*>(p);
        if (pMember != pExcept && pMember->m_bCashier)
            return true;
    }
    return false;
}

GridCell Store::getCounterStaffCell(bool& bValid) const
{
    bValid = false;
    if (!m_pCounter || !m_pFloorPlan)
        return GridCell{};
    // The staff cell sits diagonally off the counter's cell by rotation: a counter at (5, 5) with
    // rotation 1 gives (6, 4); rotations 3 and 4 both give (4, 4). Any other rotation has no cell.
    std::int32_t x = m_pFloorPlan->m_counterCell.x;
    std::int32_t y = m_pFloorPlan->m_counterCell.y;
    switch (m_pCounter->m_nRotation) {
    case 1:
        x += 1, y -= 1;
        break;
    case 2:
        x -= 1, y += 1;
        break;
    case 3:
    case 4:
        x -= 1, y -= 1;
        break;
    default:
        return GridCell{};
    }
    if (x < 0 || y < 0 || x >= static_cast<std::int32_t>(STORE_GRID_SIZE) || y >= static_cast<std::int32_t>(STORE_GRID_SIZE))
        return GridCell{};
    bValid = true;
    return GridCell{static_cast<std::uint16_t>(x), static_cast<std::uint16_t>(y)};
}

void Store::dispatchStaffMember(StaffMember* pMember)
{
    // A member is dispatched only while holding at most one queued action, so a new job can be
    // added behind a single pending one.
    if (!pMember->m_bOnDuty || !pMember->m_pMover || pMember->m_pMover->m_actions.size() > 1)
        return;
    // A member takes the counter if already cashier or if no one else is; with no customer
    // waiting, the flag is dropped and other work follows.
    if (pMember->m_bCashier || !isCashierPresent(pMember)) {
        if (m_bCustomerWaiting) {
            bool bValid = false;
            const GridCell cell = getCounterStaffCell(bValid);
            if (bValid) {
                pMember->goToCounter(cell, m_pCounter->m_nRotation);
                pMember->m_bCashier = 1;
            }
        } else {
            pMember->m_bCashier = 0;
        }
    }
    // Non-cashiers try in order: a slot to refill, then a dirt spot, then wandering.
    if (pMember->m_bCashier)
        return;

    Shelf* pShelf = nullptr;
    ShelfSlot* pSlot = nullptr;
    if (findRefillSlot(pShelf, pSlot)) {
        pMember->refill(pShelf, pSlot, getStockPointCell());
        return;
    }
    // A member already holding a clean task wanders instead of taking a second spot.
    if (m_vDirtSpots.empty() || !pMember->m_cleanTasks.empty()) {
        pMember->wander(m_pFloorPlan ? m_pFloorPlan->m_pWalkGrid.data() : nullptr, getWidth(), getHeight());
        pMember->m_bCashier = 0;
        return;
    }
    const GridCell here = pMember->m_pMover->m_cell;
    // Takes the first spot within 3 cells on both axes, not the nearest; failing that, the last
    // spot in the list.
    auto spot = std::find_if(m_vDirtSpots.begin(), m_vDirtSpots.end(), [&](const DirtSpot& d) {
        return std::abs(d.m_nX - here.x) < 4 && std::abs(d.m_nY - here.y) < 4;
    });
    if (spot == m_vDirtSpots.end())
        spot = m_vDirtSpots.end() - 1;
    pMember->clean(GridCell{spot->m_nX, spot->m_nY});
    // The spot moves from the store's list to the member, so no other member picks it;
    // takeBackCleanTasks returns it.
    pMember->m_cleanTasks.push_back(*spot);
    m_vDirtSpots.erase(spot);
    pMember->m_bCashier = 0;
}

void Store::takeBackCleanTasks(StaffMember* pMember)
{
    // Returned spots beyond STORE_MOST_DIRT_SPOTS are dropped.
    for (const DirtSpot& spot : pMember->m_cleanTasks)
        if (m_vDirtSpots.size() < STORE_MOST_DIRT_SPOTS)
            m_vDirtSpots.push_back(spot);
    pMember->m_cleanTasks.clear();
}

bool Store::dispatchStaff()
{
    if (m_pManager && m_pManager->m_bOnDuty)
        dispatchStaffMember(m_pManager);
    for (ListNode* p = m_apShiftStaff[m_nShift % SHIFT_COUNT]->getHead(); p;) {
        // The next node is read before the call, so the walk does not rely on this node's links
        // after dispatch.
        ListNode* pNext = p->getNext();
        dispatchStaffMember(static_cast<StaffMember*>(p));
        p = pNext;
    }
    return true;
}

void Store::clearStaffTasks()
{
    auto clear = [](StaffMember* pMember) {
        pMember->m_pTaskShelf = nullptr;
        pMember->m_pTaskSlot = nullptr;
    };
    // Every shift's list is cleared, not just the current one.
    for (LinkedList* pList : m_apShiftStaff)
        for (ListNode* p = pList->getHead(); p; p = p->getNext())
            clear(static_cast<StaffMember*>(p));
    if (m_pManager)
        clear(m_pManager);
}
