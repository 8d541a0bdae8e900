// The store's service rules one by one, each from a table of cases on the
// furnished test store: the counter's service, the price judgement and the
// choice of a staff member's next job.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "people_fixture.h"
#include "simulation/game_random.h"
#include "simulation/goods_ledger.h"
#include "simulation/staff_member.h"

namespace {

class StoreService : public ::testing::Test
{
protected:
    // Seeding before each test makes any random draws inside serveCustomer, judgePrice or
    // dispatchStaffMember come out the same on every run, so the fixed tables below can hold exact
    // numbers.
    void SetUp() override { gameSeedRandom(7); }

    // Takes a customer from the host's pool with the store's init record for 0, then appends it to
    // the store's customer list so store methods that walk that list see it. Each test hands the
    // customer back with dismissCustomer so the pool does not drain across cases.
    Customer* takeCustomer()
    {
        Customer* p = m_host.m_pool.take(m_store.makeInitRecord(0));
        m_store.m_pCustomers->append(p);
        return p;
    }

    // Sets the company's price of nGoods, giving it a ledger line when it has none.
    void setPrice(std::uint32_t nGoods, std::uint32_t nPrice)
    {
        GoodsLines& lines = m_chain.m_pCompany->m_pLedger->m_goodsLines;
        GoodsLine* pLine = lines.find(nGoods);
        if (pLine == nullptr) {
            pLine = new GoodsLine;
            pLine->m_nGoodsId = nGoods;
            lines.m_lines.append(pLine);
        }
        pLine->m_nPrice = nPrice;
    }

    // Collects the current shift's staff (by m_nShift) in list order, casting each node to
    // StaffMember. Tests take the first entry as the member under test, so the shift must not be
    // empty.
    std::vector<StaffMember*> shift()
    {
        std::vector<StaffMember*> members;
        for (ListNode* p = m_store.getShiftStaff(m_store.m_nShift)->getHead(); p; p = p->getNext())
            members.push_back(static_cast<StaffMember*>(p));
        return members;
    }

    // These members must stay in this order, because members initialise in declaration order:
    // m_chain is built from m_host, and m_store binds to the store that m_chain created.
    PeopleTestHost m_host;
    TestChain m_chain{m_host};
    Store& m_store = *m_chain.m_pStore;
};

} // namespace

TEST_F(StoreService, CheckoutSpeedFollowsTheMinutesWaitedAndServiceMovesTheOverall)
{
    // Worked service values by the rule below: (500/100 + 0)/10 = 0 gives -10; (0 + 50)/10 = 5
    // gives 0; (1000/100 + 90)/10 = 10 gives +5; (400/100 + 36)/10 = 4 gives -6; (1000/100 +
    // 100)/10 = 11 gives +6. By the table, waited minutes give a checkout change of +30 for 0 and
    // 60, 0 for 61 to 119, -1 for exactly 120 and 0 again above it.
    struct Case
    {
        std::uint8_t nWaited;
        std::uint32_t nAttitude;
        std::uint8_t nMood;
        std::int32_t nCheckoutChange;
        std::int32_t nOverallChange;
    };
    // Service s = (attitude / 100 + mood) / 10: below 5 gives s - 10, else s - 5.
    const Case cases[] = {
        {0, 500, 0, 30, -10},     {60, 0, 50, 30, 0},     {61, 1000, 90, 0, 5},
        {119, 400, 36, 0, -6},    {120, 900, 41, -1, 0},  {121, 0, 49, 0, -6},
        {200, 1000, 100, 0, 6},
    };
    // One cashier serves every case, so nothing carried on the member between serves may change
    // the expected deltas.
    StaffMember* pCashier = shift().front();
    for (const Case& c : cases) {
        // Both ratings restart at 500 in each case, so the checks read one serve's change, with
        // room to move either way.
        m_store.m_nCheckoutSpeed = 500;
        m_store.m_nWorkingOverall = 500;
        m_store.m_nStaffAttitude = c.nAttitude;
        Customer* pCustomer = takeCustomer();
        pCustomer->m_nMinutesWaited = c.nWaited;
        pCustomer->m_nMood = c.nMood;
        m_store.serveCustomer(pCashier, pCustomer);
        EXPECT_EQ(static_cast<std::int32_t>(m_store.m_nCheckoutSpeed) - 500, c.nCheckoutChange) << int{c.nWaited};
        EXPECT_EQ(static_cast<std::int32_t>(m_store.m_nWorkingOverall) - 500, c.nOverallChange) << int{c.nWaited};
        // Returns the customer to the pool before the next case takes a new one.
        m_store.dismissCustomer(pCustomer);
    }
    // Both ratings stay within 0-1000.
    m_store.m_nCheckoutSpeed = 990;
    // Speed 990 plus a gain of 10 or more must stop at 1000. Attitude 0 with mood 0 gives service
    // 0, which is -10 on an overall of 3; that must stop at 0 rather than wrap the unsigned field.
    m_store.m_nWorkingOverall = 3;
    m_store.m_nStaffAttitude = 0;
    Customer* pCustomer = takeCustomer();
    pCustomer->m_nMood = 0;
    m_store.serveCustomer(pCashier, pCustomer);
    EXPECT_EQ(m_store.m_nCheckoutSpeed, 1000u);
    EXPECT_EQ(m_store.m_nWorkingOverall, 0u);
}

TEST_F(StoreService, PriceJudgementTiers)
{
    // A goods of catalogue price 50, so prices step the ratio by 0.02.
    std::uint32_t nGoods = 0;
    // Scans ids upward from 0 with no bound, so the host catalogue must hold a goods priced 50.
    // The ratio in the case comments is price / 50; for example, 60 / 50 = 1.20.
    while (m_host.m_catalogue.getPrice(nGoods) != 50)
        ++nGoods;
    struct Case
    {
        std::uint32_t nPrice;
        std::uint32_t nWorkingOverall;  // b = 0.0005 x working overall
        std::int32_t nSatisfaction;
        std::int32_t nOpinion;
        bool bTaken;
    };
    // The rows climb through the price tiers at an overall of 0, where b = 0. With an overall of
    // 200, b = 0.1 shifts every limit up. So 1.20 lands in the tier that 1.10 gets at b = 0, and
    // 1.82 sits under 0.1 + 1.8 = 1.9, so the goods is taken with no change.
    const Case cases[] = {
        {49, 0, 17, 45, true},      // cheap: all three first rules
        {50, 0, 7, 25, true},       // at the catalogue price
        {51, 0, 7, 25, true},       // 1.02
        {52, 0, 2, 10, true},       // 1.04
        {53, 0, 1, 5, true},        // 1.06
        {55, 0, -1, -10, true},     // 1.10
        {60, 0, -2, -15, true},     // 1.20
        {60, 200, -1, -10, true},   // 1.20 below b + 1.2 with b = 0.1
        {65, 0, -4, -20, true},     // 1.30
        {70, 0, -5, -25, true},     // 1.40
        {75, 0, -8, -30, true},     // 1.50
        {80, 0, -10, -35, true},    // 1.60
        {86, 0, 0, 0, true},        // 1.72: between b + 1.7 and b + 1.8 nothing changes
        {90, 0, 0, 0, true},        // 1.80 exactly
        {91, 0, -15, -40, false},   // 1.82: too dear to take
        {91, 200, 0, 0, true},      // ... but not in a well-rated store
    };
    for (const Case& c : cases) {
        // Each case rewrites the same ledger line; the first case creates it.
        setPrice(nGoods, c.nPrice);
        m_store.m_nPriceSatisfaction = 500;
        m_store.m_nWorkingOverall = c.nWorkingOverall;
        Customer* pCustomer = takeCustomer();
        // Zeroing every opinion slot makes the sum afterwards equal this judgement's change alone,
        // whichever slot judgePrice writes.
        pCustomer->m_anOpinion.fill(0);
        // The flag starts opposite to the expected value, so the check passes only if judgePrice
        // itself writes it, both when it sets true and when it sets false.
        bool bTaken = !c.bTaken;
        m_store.judgePrice(pCustomer, nGoods, bTaken);
        EXPECT_EQ(static_cast<std::int32_t>(m_store.m_nPriceSatisfaction) - 500, c.nSatisfaction) << c.nPrice;
        std::int32_t nPriceOpinion = 0;
        for (std::int32_t n : pCustomer->m_anOpinion)
            nPriceOpinion += n;
        EXPECT_EQ(nPriceOpinion, c.nOpinion) << c.nPrice;
        EXPECT_EQ(bTaken, c.bTaken) << c.nPrice;
        m_store.dismissCustomer(pCustomer);
    }
}

TEST_F(StoreService, StaffTakeTheCounterThenRefillThenWanderOrClean)
{
    enum class Setup
    {
        Quiet,             // full shelves, no dirt, no customer waiting
        CustomerWaiting,
        OtherIsCashier,    // a customer waits, another member mans the counter
        ManagerIsCashier,  // a customer waits, the manager on duty mans the counter
        WasCashier,        // this member was cashier, nobody waits
        EmptySlot,
        DirtNearAndFar,
        DirtFarOnly,
        DirtButCleaning,   // its clean-task queue still holds a spot
        OffDuty,
        Busy,              // the mover still holds two actions
    };
    struct Case
    {
        Setup eSetup;
        std::uint32_t nJob;  // the job given; JOB_END_SHIFT stands for none
        bool bCashier;
        // The number of store dirt spots left after dispatch. A clean job moves one spot from the
        // store's list into the member's clean-task queue, so 2 of 3 remain in DirtNearAndFar.
        std::size_t nDirtLeft;
    };
    const Case cases[] = {
        {Setup::Quiet, JOB_WANDER, false, 0},
        {Setup::CustomerWaiting, JOB_COUNTER, true, 0},
        {Setup::OtherIsCashier, JOB_WANDER, false, 0},
        {Setup::ManagerIsCashier, JOB_WANDER, false, 0},
        {Setup::WasCashier, JOB_WANDER, false, 0},
        {Setup::EmptySlot, JOB_REFILL, false, 0},
        {Setup::DirtNearAndFar, JOB_CLEAN, false, 2},
        {Setup::DirtFarOnly, JOB_CLEAN, false, 1},
        {Setup::DirtButCleaning, JOB_WANDER, false, 2},
        {Setup::OffDuty, JOB_END_SHIFT, false, 0},
        {Setup::Busy, JOB_END_SHIFT, false, 0},
    };
    // The refill case expects this slot, shelf 3 slot 0, to be chosen. Every other case fills it
    // to capacity so that it draws no refill.
    Shelf& shelf = *m_store.m_ppShelves[3];
    ShelfSlot& slot = *shelf.m_apSlots[0];
    for (const Case& c : cases) {
        // The shift is re-read in each case. At least two members are needed so that
        // OtherIsCashier has a second member to put at the counter.
        const std::vector<StaffMember*> members = shift();
        ASSERT_GE(members.size(), 2u);
        StaffMember& member = *members[0];
        // Everything dispatch may have changed in the previous case is reset here: cashier flags,
        // job, clean queue, pending actions, position, the waiting flag, dirt and the slot's fill
        // and reservation.
        for (StaffMember* p : members)
            p->m_bCashier = 0;
        m_store.m_pManager->m_bCashier = 0;
        member.m_bOnDuty = 1;
        member.m_nStamina = 100;
        // Starting every case from JOB_END_SHIFT is what lets the OffDuty and Busy rows check that
        // dispatch gave no job, since their code stays unchanged.
        member.m_nJobCode = JOB_END_SHIFT;
        member.m_cleanTasks.clear();
        member.m_pMover->clearPendingActions();
        // From cell (6, 12), the spot at (9, 15) is three cells off on each axis, while (15, 15)
        // and (15, 5) are nine cells off in x. So DirtNearAndFar takes (9, 15), and DirtFarOnly
        // takes the last spot, (15, 5).
        member.m_pMover->m_cell = GridCell{6, 12};
        m_store.m_bCustomerWaiting = 0;
        m_store.m_vDirtSpots.clear();
        slot.m_nQuantity = static_cast<std::uint16_t>(slot.m_nCapacity);
        slot.m_bReserved = 0;
        switch (c.eSetup) {
        case Setup::Quiet:
            break;
        case Setup::CustomerWaiting:
            m_store.m_bCustomerWaiting = 1;
            break;
        case Setup::OtherIsCashier:
            m_store.m_bCustomerWaiting = 1;
            members[1]->m_bCashier = 1;
            break;
        case Setup::ManagerIsCashier:
            m_store.m_bCustomerWaiting = 1;
            m_store.m_pManager->m_bCashier = 1;
            break;
        case Setup::WasCashier:
            member.m_bCashier = 1;
            break;
        case Setup::EmptySlot:
            // Any quantity below capacity is enough to draw a refill; 1 leaves the slot neither
            // full nor empty.
            slot.m_nQuantity = 1;
            break;
        case Setup::DirtNearAndFar:
            m_store.m_vDirtSpots = {DirtSpot{15, 15, 0}, DirtSpot{9, 15, 1}, DirtSpot{15, 5, 2}};
            break;
        case Setup::DirtFarOnly:
            m_store.m_vDirtSpots = {DirtSpot{15, 15, 0}, DirtSpot{15, 5, 2}};
            break;
        case Setup::DirtButCleaning:
            m_store.m_vDirtSpots = {DirtSpot{7, 12, 0}, DirtSpot{15, 5, 2}};
            member.m_cleanTasks.push_back(DirtSpot{6, 13, 1});
            break;
        case Setup::OffDuty:
            member.m_bOnDuty = 0;
            m_store.m_bCustomerWaiting = 1;
            break;
        case Setup::Busy:
            // Two pending walks mark the mover as busy: dispatch must leave the job alone even
            // though a customer waits.
            member.m_pMover->pushBack(5, 5, ACTION_WALK);
            member.m_pMover->pushBack(6, 5, ACTION_WALK);
            m_store.m_bCustomerWaiting = 1;
            break;
        }
        // The copy is taken before dispatch, because dispatch removes the taken spot from
        // m_vDirtSpots.
        const std::vector<DirtSpot> dirtBefore = m_store.m_vDirtSpots;
        m_store.dispatchStaffMember(&member);
        const int nSetup = static_cast<int>(c.eSetup);
        EXPECT_EQ(member.m_nJobCode, c.nJob) << nSetup;
        EXPECT_EQ(member.m_bCashier != 0, c.bCashier) << nSetup;
        EXPECT_EQ(m_store.m_vDirtSpots.size(), c.nDirtLeft) << nSetup;
        // A refill records the shelf and slot on the member and marks the slot reserved.
        if (c.nJob == JOB_REFILL) {
            EXPECT_EQ(member.m_pTaskShelf, &shelf);
            EXPECT_EQ(member.m_pTaskSlot, &slot);
            EXPECT_EQ(slot.m_bReserved, 1);
        }
        if (c.nJob == JOB_CLEAN) {
            // The spot within three cells, else the last one, goes to the member.
            const DirtSpot& taken = c.eSetup == Setup::DirtNearAndFar ? dirtBefore[1] : dirtBefore.back();
            ASSERT_EQ(member.m_cleanTasks.size(), 1u) << nSetup;
            EXPECT_EQ(member.m_cleanTasks.front().m_nX, taken.m_nX) << nSetup;
            EXPECT_EQ(member.m_cleanTasks.front().m_nY, taken.m_nY) << nSetup;
        }
    }
}
