// The store step on a furnished, staffed store: worked examples, faults
// mended, and invariants over long seeded runs.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "people_fixture.h"
#include "simulation/game_random.h"
#include "simulation/save_blocks.h"
#include "simulation/store_watch.h"

namespace {

// Only the first value is known to be the arrival rate (see ArrivalRatesByHourAndWeather). At f =
// 0, a rate of 2000000 adds 0.5 x 2000000 / 120 / 3600 x 5, about 11.6, to the accumulator per
// 5-minute step, which keeps the store crowded.
CustomerInfo busyStreet()
{
    CustomerInfo info;
    info.m_anValues = {2000000, 5, 5, 5, 5};
    return info;
}

// Counts the mover's queued actions of one type; used to check the stops a special visit queues.
std::uint32_t countActions(const PersonMover& mover, std::uint32_t nType)
{
    return static_cast<std::uint32_t>(std::count_if(mover.m_actions.begin(), mover.m_actions.end(),
                                                     [&](const PersonAction& a) { return a.m_nType == nType; }));
}

// Tests use this to reach a customer just added, which they expect at the list's tail.
Customer* lastCustomer(Store& store)
{
    return static_cast<Customer*>(store.m_pCustomers->getTail());
}

// Lightning countdown and arrival accumulator are globals shared by every store. They outlive a
// test, so SetUp zeroes them, along with seeding the generator.
class StoreStep : public ::testing::Test
{
protected:
    void SetUp() override
    {
        gameSeedRandom(99);
        g_nLightningCountdown = 0;
        g_fArrivalAccumulator = 0.0f;
    }
    PeopleTestHost m_host;
    TestChain m_chain{m_host};
    Store& m_store = *m_chain.m_pStore;
};

} // namespace

TEST_F(StoreStep, OverallAndCleanlinessFollowTheirFormulas)
{
    Store& s = m_store;
    // Both the overall and the working overall come out of recomputeOverall at the same value
    // here.
    s.recomputeOverall();
    // 0.2 x 500 + 0.4 x 500 + 0.1 x 50 + 0.2 x 800.
    EXPECT_EQ(s.m_nOverall, 465u);
    EXPECT_EQ(s.m_nWorkingOverall, 465u);
    s.m_bSuspended = 1;  // no customers to drop litter
    CustomerInfo info;
    s.simulateStep(5, info);
    EXPECT_EQ(s.m_nCleanliness, 1000u);
    // Each spot costs 10 points: 1000 - 37 x 10 = 630. 150 spots would give -500, which must hold
    // at 0.
    s.m_vDirtSpots.assign(37, DirtSpot{5, 5, 1});
    s.simulateStep(5, info);
    EXPECT_EQ(s.m_nCleanliness, 630u);
    s.m_vDirtSpots.assign(150, DirtSpot{5, 5, 1});
    s.simulateStep(5, info);
    EXPECT_EQ(s.m_nCleanliness, 0u);
}

TEST_F(StoreStep, LightningLastsFiveStepsOfAnyStore)
{
    // A seed whose first draw % 60 is 0.
    std::uint32_t nSeed = 0;
    // Searches for a seed with no bound, relying on one existing whose first draw is divisible by
    // 60.
    for (;; ++nSeed) {
        gameSeedRandom(nSeed);
        if (gameRandom() % 60 == 0)
            break;
    }
    Store* pOther = m_chain.m_pCompany->addStore();
    furnishTestStore(*pOther, m_host);
    m_host.m_nWeather = 2;
    m_store.m_bSuspended = 1;
    pOther->m_bSuspended = 1;
    // Reseeding makes the first store's step draw the number found above, which starts lightning
    // with a countdown of 5.
    gameSeedRandom(nSeed);
    m_store.simulateStep(5, CustomerInfo{});
    EXPECT_EQ(m_store.m_nWeatherEffect, WEATHER_EFFECT_LIGHTNING);
    EXPECT_EQ(g_nLightningCountdown, 5u);
    // The other store's five steps show lightning and run the shared countdown down to 0. One
    // store's lightning therefore lasts five steps of any store, not five of its own.
    for (int i = 0; i < 5; ++i) {
        pOther->simulateStep(5, CustomerInfo{});
        EXPECT_EQ(pOther->m_nWeatherEffect, WEATHER_EFFECT_LIGHTNING);
    }
    EXPECT_EQ(g_nLightningCountdown, 0u);
}

TEST_F(StoreStep, AnInvalidWeatherIsLoggedAndChangesNothing)
{
    m_store.m_nWeatherEffect = WEATHER_EFFECT_RAIN;
    // 9 is an invalid weather: the step still returns true, keeps the earlier effect and logs
    // exactly one error.
    m_host.m_nWeather = 9;
    EXPECT_TRUE(m_store.simulateStep(5, busyStreet()));
    EXPECT_EQ(m_store.m_nWeatherEffect, WEATHER_EFFECT_RAIN);
    ASSERT_EQ(m_host.m_errors.size(), 1u);
    EXPECT_NE(m_host.m_errors[0].find("weather"), std::string::npos);
}

TEST_F(StoreStep, SuspendedStoreRunsStaffButNoCustomers)
{
    // Thirty busy steps first, so there are customers for suspendBusiness to remove.
    for (int i = 0; i < 30; ++i)
        m_store.simulateStep(5, busyStreet());
    ASSERT_GT(m_store.m_pCustomers->getCount(), 0u);
    const std::uint32_t nPrice = m_store.m_nPriceSatisfaction;
    EXPECT_TRUE(m_store.suspendBusiness());
    EXPECT_EQ(m_store.m_pCustomers->getCount(), 0u);
    // Suspending costs 200 points of price satisfaction, floored at 0: 650 becomes 450, and 150
    // becomes 0 rather than wrapping.
    EXPECT_EQ(m_store.m_nPriceSatisfaction, nPrice >= 200 ? nPrice - 200 : 0);
    // All removed customers must go back to the shared pool, leaving it full.
    EXPECT_EQ(m_host.m_pool.countFree(), CUSTOMER_POOL_SIZE);
    for (int i = 0; i < 10; ++i)
        EXPECT_TRUE(m_store.simulateStep(5, busyStreet()));
    EXPECT_EQ(m_store.m_pCustomers->getCount(), 0u);
    EXPECT_EQ(m_store.m_nCustomersInStore, 0u);
    // After resuming, exactly two members of the current shift are on duty.
    EXPECT_TRUE(m_store.resumeBusiness());
    EXPECT_FALSE(m_store.m_bSuspended);
    std::uint32_t nOnDuty = 0;
    for (ListNode* p = m_store.getShiftStaff(m_store.m_nShift)->getHead(); p; p = p->getNext())
        nOnDuty += static_cast<StaffMember*>(p)->m_bOnDuty;
    EXPECT_EQ(nOnDuty, 2u);
}

TEST_F(StoreStep, StaffAttitudeKeepsItsValueWithNobodyOnDuty)
{
    for (LinkedList* pList : m_store.m_apShiftStaff)
        for (ListNode* p = pList->getHead(); p; p = p->getNext())
            static_cast<StaffMember*>(p)->m_bOnDuty = 0;
    m_store.m_pManager->m_bOnDuty = 0;
    // With no shift member and no manager on duty, a step must leave the attitude exactly where it
    // was set.
    m_store.m_nStaffAttitude = 321;
    m_store.simulateStep(5, busyStreet());
    EXPECT_EQ(m_store.m_nStaffAttitude, 321u);
}

TEST_F(StoreStep, EffectAIsClearedInTheStepAfterItsDuration)
{
    m_store.m_bSuspended = 1;
    // The test shows the first argument acting as a duration in steps: the effect stays on while
    // elapsed counts up to 200, and the 201st step clears it and zeroes its value.
    m_store.m_effectA.start(200, 300);
    for (int i = 0; i < 200; ++i)
        m_store.simulateStep(5, CustomerInfo{});
    EXPECT_TRUE(m_store.m_effectA.m_bOn);
    EXPECT_EQ(m_store.m_effectA.m_nElapsed, 200u);
    m_store.simulateStep(5, CustomerInfo{});
    EXPECT_FALSE(m_store.m_effectA.m_bOn);
    EXPECT_EQ(m_store.m_effectA.m_nValue, 0);
}

TEST_F(StoreStep, SpecialVisitQueuesItsLookAroundStops)
{
    // The visitor is placed on the door cell at once with speed 80. One look-around stop is queued
    // and a leave comes last. The second argument does not show in the effect's value, which reads
    // 300 here.
    m_store.startSpecialVisit(3, 180);
    Customer* pVisitor = lastCustomer(m_store);
    ASSERT_NE(pVisitor, nullptr);
    EXPECT_EQ(pVisitor->m_nKind, 71);
    EXPECT_EQ(pVisitor->m_pMover->m_nSpeed, 80);
    EXPECT_EQ(pVisitor->m_pMover->m_cell, (GridCell{8, 3}));  // put on the door at once
    EXPECT_EQ(countActions(*pVisitor->m_pMover, ACTION_LOOK_AROUND), 1u);
    EXPECT_EQ(pVisitor->m_pMover->m_actions.back().m_nType, ACTION_LEAVE);
    EXPECT_EQ(m_store.m_effectA.m_nValue, 300);

    // With 9, the number of look-around stops is not fixed, only bounded between 1 and 12.
    m_store.startSpecialVisit(9, 0);
    const std::uint32_t nStops = countActions(*lastCustomer(m_store)->m_pMover, ACTION_LOOK_AROUND);
    EXPECT_GE(nStops, 1u);
    EXPECT_LE(nStops, 12u);
}

TEST_F(StoreStep, CrowdOfTwentyFiveAndTenIsThirtySevenCustomers)
{
    // The counts checked are 37 customers in the list, of which 27 are inside.
    m_store.sendInCrowd(25, 10);
    EXPECT_EQ(m_store.m_pCustomers->getCount(), 37u);
    std::uint32_t nInside = 0;
    for (ListNode* p = m_store.m_pCustomers->getHead(); p; p = p->getNext())
        nInside += static_cast<Customer*>(p)->isInside();
    EXPECT_EQ(nInside, 27u);
    // The animation walks them out: every one leaves within its frames.
    for (int i = 0; i < 600 && m_store.m_pCustomers->getCount() > 0; ++i)
        m_store.updateWeatherEffect();
    EXPECT_EQ(m_store.m_pCustomers->getCount(), 0u);
    EXPECT_EQ(m_host.m_pool.countFree(), CUSTOMER_POOL_SIZE);
}

TEST_F(StoreStep, TakingGoodsWorkedExamples)
{
    // A customer standing at a shelf's access cell, about to take goods.
    Shelf* pShelf = m_store.m_ppShelves[1];
    ShelfSlot* pSlot = pShelf->m_apSlots[0];
    struct
    {
        std::uint16_t nPieces;
        std::uint8_t nMood;
        std::uint8_t nMoodAfter;
        bool bFound;
    } cases[] = {{2, 90, 100, true}, {1, 50, 30, false}};
    m_store.m_bSuspended = 0;
    for (const auto& c : cases) {
        pSlot->m_nQuantity = c.nPieces;
        const std::uint32_t nAvailability = m_store.m_nGoodsAvailability = 500;
        Customer* pCustomer = m_store.admitCustomer(5);
        pCustomer->m_pMover->clearAll();
        // The customer is put on the shelf's own cell with only the take action queued. One
        // 5-minute step at speed 100 is expected to carry it out.
        pCustomer->m_pMover->placeAt(GridCell{pShelf->m_wX, pShelf->m_wY}, 0);
        pCustomer->m_pMover->m_nSpeed = 100;
        pCustomer->queueTakeAction(pShelf->m_wX, pShelf->m_wY, pShelf->m_nRotation);
        pCustomer->m_apWantedShelf[0] = pShelf;
        pCustomer->m_apWantedSlot[0] = pSlot;
        pCustomer->m_nWantedCount = 1;
        pCustomer->m_nMood = c.nMood;
        m_store.m_nCapacity = 0;  // nobody else comes in
        m_store.simulateStep(5, CustomerInfo{});
        // The pick index moves past the wanted entry whether the goods was found or not.
        EXPECT_EQ(pCustomer->m_nPickIndex, 1u);
        EXPECT_EQ(pCustomer->m_nMood, c.nMoodAfter);
        EXPECT_EQ(pSlot->m_nQuantity, c.bFound ? 0 : c.nPieces);
        EXPECT_EQ(pCustomer->m_apWantedSlot[0] != nullptr, c.bFound);
        EXPECT_EQ(pCustomer->m_anOpinion[0], c.bFound ? 10 : -50);
        EXPECT_EQ(m_store.m_nGoodsAvailability, c.bFound ? nAvailability + 10 : nAvailability - 50);
        m_store.dismissCustomer(pCustomer);
    }
}

TEST_F(StoreStep, ArrivalRatesByHourAndWeather)
{
    struct
    {
        std::uint32_t nHour, nWeather, nRate;
        // The gain is 0.5 x rate / 120 / 3600 x minutes, where the rate is first scaled by (1 - f)
        // for the hour and weather. For example, 1000 x (1 - 0.4) = 600 at hour 11. When f = 1.0
        // would leave 0, the rate falls back to 100.
        float fExpected;  // the accumulator's gain in one 5-minute step
    } cases[] = {
        {8, 0, 1200, 0.5f * 1200 / 120 / 3600 * 5},  // f = 0
        {17, 0, 600, 0.5f * 600 / 120 / 3600 * 5},
        {0, 2, 5000, 0.5f * 100 / 120 / 3600 * 5},   // f = 1.0: the rate falls back to 100
        {11, 0, 1000, 0.5f * 600 / 120 / 3600 * 5},  // f = 0.4
    };
    for (const auto& c : cases) {
        m_host.m_nHour = c.nHour;
        m_host.m_nWeather = c.nWeather;
        // Zeroing the accumulator before each case makes its value after one call equal one step's
        // gain.
        g_fArrivalAccumulator = 0.0f;
        m_store.m_nStepMinutes = 5;
        CustomerInfo info;
        info.m_anValues = {c.nRate, 0, 0, 0, 0};
        *m_store.m_pCustomerInfo = info;
        // admitCustomers reads the info stored in m_pCustomerInfo above, and the minutes from
        // m_nStepMinutes.
        ASSERT_TRUE(m_store.admitCustomers());
        EXPECT_NEAR(g_fArrivalAccumulator, c.fExpected, 1e-7f) << c.nHour;
    }
}

TEST_F(StoreStep, AnyFixtureOfOnlyPlantsIsNoneAndPresetsMustExist)
{
    PeopleTestHost host;
    TestChain plants(host, true);
    // -1 matches a shelf of any kind, yet a store holding only plants yields no shelf for any kind
    // asked.
    EXPECT_EQ(plants.m_pStore->findShelfOfKind(-1), nullptr);
    EXPECT_EQ(plants.m_pStore->findShelfOfKind(5), nullptr);
    EXPECT_NE(m_store.findShelfOfKind(-1), nullptr);
    Shelf* pShelf = m_store.findShelfOfKind(5);
    ASSERT_NE(pShelf, nullptr);
    EXPECT_EQ(host.m_fixtures.getKind(pShelf->m_wFixtureIndex), 5);
    // A store of plants with customers and an overall of 0: no litter divisor of 0.
    plants.m_pStore->resumeBusiness();
    EXPECT_EQ(plants.m_pStore->m_nPlantCount, 18u);
    plants.m_pStore->m_nPlantCount = 0;
    plants.m_pStore->m_nPriceSatisfaction = 0;
    plants.m_pStore->m_nCheckoutSpeed = 0;
    plants.m_pStore->m_nStaffAttitude = 0;
    for (int i = 0; i < 300; ++i)
        plants.m_pStore->simulateStep(5, busyStreet());

    // With no presets given to this host, loading fails and logs an error naming the preset.
    EXPECT_FALSE(m_store.loadPresetLayout());
    ASSERT_FALSE(m_host.m_errors.empty());
    EXPECT_NE(m_host.m_errors.back().find("preset"), std::string::npos);
}

TEST_F(StoreStep, ARivalStoreKeepsItsPresetNumberAcrossAnimations)
{
    // Presets hold plants, so a recount on reading one would change the number.
    PeopleTestHost host;
    TestChain plants(host, true);
    std::vector<std::uint8_t> layout;
    saveStoreLayout(*plants.m_pStore, false, layout);
    m_chain.m_pCompany->m_nCompanyType = 1;
    // Eighteen empty presets, with only entry 9 + 4 holding the plant layout; with company type 1,
    // loadPresetLayout is expected to read that entry.
    m_host.m_presets.assign(18, std::vector<std::uint8_t>{});
    m_host.m_presets[9 + 4] = layout;
    m_store.m_nPlantCount = 4;
    // Two load-and-release rounds stand for two animations. Each must keep the plant count of 4
    // instead of recounting the preset's plants.
    for (int nAnimation = 0; nAnimation < 2; ++nAnimation) {
        ASSERT_TRUE(m_store.loadPresetLayout()) << nAnimation;
        EXPECT_EQ(m_store.m_nPlantCount, 4u) << nAnimation;
        m_store.releaseLayout();
    }
    // Loading the store or reopening it counts the plants again.
    m_store.loadPresetLayout();
    m_store.resumeBusiness();
    // Only resumeBusiness after a load recounts, giving the preset's 18.
    EXPECT_EQ(m_store.m_nPlantCount, 18u);
}

TEST_F(StoreStep, ReleasedLayoutLeavesNoShelfToTrip)
{
    for (int i = 0; i < 50; ++i)
        m_store.simulateStep(5, busyStreet());
    // Releasing leaves one shelf, no customers and no shelf to find. The 200 steps and the restock
    // after it must then run on that bare store.
    m_store.releaseLayout();
    EXPECT_EQ(m_store.m_nShelfCount, 1u);
    EXPECT_EQ(m_store.m_pCustomers->getCount(), 0u);
    EXPECT_EQ(m_store.findShelfOfKind(-1), nullptr);
    for (int i = 0; i < 200; ++i)
        m_store.simulateStep(5, busyStreet());
    m_store.restockShelvesFromWarehouse();
}

TEST_F(StoreStep, LongSeededRunKeepsEveryValueInRange)
{
    // A month of five-minute steps through every hour and weather, crowded.
    m_store.m_nCapacity = 200;
    m_store.m_nShoppingLimit = 200;
    std::uint32_t nMostCustomers = 0;
    std::uint32_t nServed = 0;
    // 288 five-minute steps make a day. The hour moves every 12 steps, the weather every 500 steps
    // through 5 values, the shift every 96 steps (eight hours), and the shelves are restocked
    // every 2000 steps.
    for (std::uint32_t nStep = 0; nStep < 30 * 288; ++nStep) {
        m_host.m_nHour = (nStep / 12) % 24;
        m_host.m_nWeather = (nStep / 500) % 5;
        if (nStep % 96 == 0)
            m_store.changeShift();
        // Pay sounds serve as the count of customers served: the difference over one step is that
        // step's service.
        const std::uint32_t nPaid = m_host.m_nPaySounds;
        ASSERT_TRUE(m_store.simulateStep(5, busyStreet()));
        // At most one customer is served per step.
        ASSERT_LE(m_host.m_nPaySounds - nPaid, 1u);
        nServed += m_host.m_nPaySounds - nPaid;
        for (std::uint32_t v : {m_store.m_nOverall, m_store.m_nWorkingOverall, m_store.m_nCleanliness,
                                m_store.m_nStaffAttitude, m_store.m_nPriceSatisfaction, m_store.m_nCheckoutSpeed,
                                m_store.m_nGoodsAvailability})
            ASSERT_LE(v, 1000u);
        for (ListNode* p = m_store.m_pCustomers->getHead(); p; p = p->getNext()) {
            const Customer* c = static_cast<const Customer*>(p);
            ASSERT_LE(c->m_nMood, 100);
            // Customers must stay on the 20 by 20 grid on both axes.
            ASSERT_LT(c->m_pMover->m_cell.x, 20);
            ASSERT_LT(c->m_pMover->m_cell.y, 20);
        }
        nMostCustomers = std::max(nMostCustomers, m_store.m_pCustomers->getCount());
        if (nStep % 2000 == 0)
            m_store.restockShelvesFromWarehouse();
    }
    EXPECT_GT(nMostCustomers, 30u);
    EXPECT_GT(nServed, 100u);
    EXPECT_GT(m_chain.m_pCompany->m_qwCash, 0u);
    EXPECT_TRUE(m_host.m_errors.empty());
}

TEST_F(StoreStep, SeededRunsRepeatExactly)
{
    // The host, chain, generator and both globals are rebuilt inside the lambda, so the two runs
    // share no state. The trace holds overall and customer count per step, plus the cash cut to 32
    // bits.
    auto run = [](std::uint32_t nSeed) {
        gameSeedRandom(nSeed);
        PeopleTestHost host;
        TestChain chain(host);
        g_fArrivalAccumulator = 0.0f;
        g_nLightningCountdown = 0;
        std::vector<std::uint32_t> trace;
        for (int i = 0; i < 2000; ++i) {
            host.m_nHour = (i / 12) % 24;
            chain.m_pStore->simulateStep(5, busyStreet());
            trace.push_back(chain.m_pStore->m_nOverall);
            trace.push_back(chain.m_pStore->m_pCustomers->getCount());
        }
        trace.push_back(static_cast<std::uint32_t>(chain.m_pCompany->m_qwCash));
        return trace;
    };
    EXPECT_EQ(run(7), run(7));
}

namespace {

// FNV-1a over save bytes: one number that changes with any byte.
std::uint64_t hashBytes(std::uint64_t nHash, const std::vector<std::uint8_t>& bytes)
{
    // Each byte is folded in by XOR, then multiplied by the 64-bit FNV prime, so both the order
    // and the value of every byte count.
    for (const std::uint8_t b : bytes)
        nHash = (nHash ^ b) * 0x100000001B3ull;
    return nHash;
}

} // namespace

TEST(StoreStepReplay, SeededChainEndsInItsRecordedSaveBytes)
{
    // Four crowded stores sharing one people pool, through every hour,
    // weather and shift: any change to what a step computes (the order of
    // draws, a path, a record field) changes the final save bytes.
    gameSeedRandom(2024);
    g_fArrivalAccumulator = 0.0f;
    g_nLightningCountdown = 0;
    PeopleTestHost host;
    TestChain chain(host);
    std::vector<Store*> stores{chain.m_pStore};
    for (int i = 1; i < 4; ++i) {
        Store* pStore = chain.m_pCompany->addStore();
        furnishTestStore(*pStore, host);
        staffTestStore(*pStore);
        stores.push_back(pStore);
    }
    stockTestWarehouse(*chain.m_pCompany, 1000000);
    CustomerInfo info;
    info.m_anValues = {4000000, 5, 5, 5, 5};
    // The trace starts at the 64-bit FNV-1a offset basis, as does the save hash below.
    std::uint64_t nTrace = 0xCBF29CE484222325ull;
    for (std::uint32_t nStep = 0; nStep < 6000; ++nStep) {
        host.m_nHour = (nStep / 12) % 24;
        host.m_nWeather = (nStep / 700) % 5;
        if (nStep % 96 == 0)
            for (Store* pStore : stores)
                pStore->changeShift();
        for (Store* pStore : stores) {
            ASSERT_TRUE(pStore->simulateStep(5, info));
            // Only the low byte of the overall and of the customer count is hashed after each
            // store's step.
            nTrace = hashBytes(nTrace, {static_cast<std::uint8_t>(pStore->m_nOverall),
                                        static_cast<std::uint8_t>(pStore->m_pCustomers->getCount())});
        }
        if (nStep % 1500 == 0)
            for (Store* pStore : stores)
                pStore->restockShelvesFromWarehouse();
    }
    std::uint64_t nSaved = 0xCBF29CE484222325ull;
    for (Store* pStore : stores) {
        std::vector<std::uint8_t> bytes;
        saveStore(*pStore, bytes);
        nSaved = hashBytes(nSaved, bytes);
    }
    std::vector<std::uint8_t> company;
    ASSERT_TRUE(chain.m_pCompany->save(company));
    nSaved = hashBytes(nSaved, company);
    // Pinning the generator's state also catches a change in the number of draws that leaves the
    // bytes equal.
    EXPECT_EQ(gameRandomState(), 3545434987u);
    EXPECT_EQ(nTrace, 17784684864869510880ull);
    EXPECT_EQ(nSaved, 5051530089730887099ull);
    EXPECT_TRUE(host.m_errors.empty());
}

TEST_F(StoreStep, MinutesWaitedHoldAtTheirLargestValue)
{
    m_store.m_nCapacity = 0;
    // Capacity 0 keeps anyone else from coming in. The customer is then put straight into the
    // counter queue at (12, 15).
    Customer* pCustomer = m_store.admitCustomer(20);
    pCustomer->m_pMover->clearAll();
    pCustomer->m_pMover->placeAt(GridCell{12, 15}, 0);
    pCustomer->m_pMover->pushBack(12, 15, ACTION_JOIN_QUEUE);
    pCustomer->m_pMover->pushBackFacing(12, 15, ACTION_WAIT_AT_COUNTER, 0);
    // Nobody serves: the shift is off and the manager away.
    for (LinkedList* pList : m_store.m_apShiftStaff)
        for (ListNode* p = pList->getHead(); p; p = p->getNext())
            static_cast<StaffMember*>(p)->m_bOnDuty = 0;
    m_store.m_pManager->m_bOnDuty = 0;
    // 20 steps of 60 minutes would make 1200 minutes, but the field stops at 255 instead of
    // wrapping. The customer keeps waiting and the store's waiting flag stays set at every step.
    for (int i = 0; i < 20; ++i) {
        m_store.simulateStep(60, CustomerInfo{});
        EXPECT_TRUE(m_store.m_bCustomerWaiting);
    }
    EXPECT_EQ(pCustomer->m_nMinutesWaited, 255);
    EXPECT_EQ(pCustomer->m_pMover->m_nState, ACTION_WAIT_AT_COUNTER);
}

TEST_F(StoreStep, ARefillGivenUpAtShiftEndFreesItsSlot)
{
    Shelf* pShelf = nullptr;
    ShelfSlot* pSlot = nullptr;
    // An empty slot on shelf 1 gives findRefillSlot something to find; the member's refill then
    // reserves it.
    m_store.m_ppShelves[1]->m_apSlots[0]->m_nQuantity = 0;
    ASSERT_TRUE(m_store.findRefillSlot(pShelf, pSlot));
    StaffMember* pMember = static_cast<StaffMember*>(m_store.getShiftStaff(m_store.m_nShift)->getHead());
    pMember->m_bOnDuty = 1;
    pMember->refill(pShelf, pSlot, m_store.getStockPointCell());
    ASSERT_EQ(pSlot->m_bReserved, 1u);

    m_store.changeShift();

    // The shift change must drop the reservation and the member's task pointers, so the same slot
    // is found again.
    EXPECT_EQ(pSlot->m_bReserved, 0u);
    EXPECT_EQ(pMember->m_pTaskSlot, nullptr);
    EXPECT_EQ(pMember->m_pTaskShelf, nullptr);
    Shelf* pAgain = nullptr;
    ShelfSlot* pSlotAgain = nullptr;
    EXPECT_TRUE(m_store.findRefillSlot(pAgain, pSlotAgain));
    EXPECT_EQ(pSlotAgain, pSlot) << "the slot is found for the next refill";
}

TEST_F(StoreStep, ACleaningGivenUpPutsTheDirtBack)
{
    // A member sent to a dirt spot leaves before reaching it: by a shift
    // change, the manager's end of work, or the store closing for
    // alterations. The spot goes back on the floor and the member, back on
    // duty, cleans again instead of only ever wandering.
    enum class Leave
    {
        ShiftChange,
        ManagerEnds,
        Suspended,
    };
    for (const Leave eLeave : {Leave::ShiftChange, Leave::ManagerEnds, Leave::Suspended}) {
        const int nCase = static_cast<int>(eLeave);
        // The manager case uses the manager; the others use the head of the current shift.
        StaffMember* pMember = eLeave == Leave::ManagerEnds
                                   ? m_store.m_pManager
                                   : static_cast<StaffMember*>(m_store.getShiftStaff(m_store.m_nShift)->getHead());
        m_store.m_bSuspended = 0;
        pMember->m_bOnDuty = 1;
        pMember->m_bCashier = 0;
        pMember->m_cleanTasks.clear();
        pMember->m_pMover->clearPendingActions();
        m_store.m_bCustomerWaiting = 0;
        // A single spot is the last one in the list, so dispatch takes it wherever the member
        // stands.
        m_store.m_vDirtSpots = {DirtSpot{9, 15, 1}};
        m_store.dispatchStaffMember(pMember);
        ASSERT_EQ(pMember->m_nJobCode, JOB_CLEAN) << nCase;
        ASSERT_EQ(pMember->m_cleanTasks.size(), 1u) << nCase;
        ASSERT_TRUE(m_store.m_vDirtSpots.empty()) << nCase;

        switch (eLeave) {
        case Leave::ShiftChange:
            m_store.changeShift();
            break;
        case Leave::ManagerEnds:
            m_store.managerEndsWork();
            break;
        case Leave::Suspended:
            m_store.suspendBusiness();
            break;
        }

        EXPECT_TRUE(pMember->m_cleanTasks.empty()) << nCase;
        ASSERT_EQ(m_store.m_vDirtSpots.size(), 1u) << nCase;
        EXPECT_EQ(m_store.m_vDirtSpots[0].m_nX, 9u) << nCase;
        EXPECT_EQ(m_store.m_vDirtSpots[0].m_nY, 15u) << nCase;
        // Back on duty with its pending actions cleared, since leaving may have queued a walk that
        // would make the mover busy.
        pMember->m_bOnDuty = 1;
        pMember->m_pMover->clearPendingActions();
        m_store.dispatchStaffMember(pMember);
        EXPECT_EQ(pMember->m_nJobCode, JOB_CLEAN) << nCase << ": back on duty it cleans";
        // Left with no task and off duty, so this member does not act in the later cases.
        pMember->m_cleanTasks.clear();
        pMember->m_bOnDuty = 0;
    }
}

TEST_F(StoreStep, TheWatchReportsADirtSpotTakenAndNeverReached)
{
    StaffMember* pMember = static_cast<StaffMember*>(m_store.getShiftStaff(m_store.m_nShift)->getHead());
    pMember->m_cleanTasks.push_back(DirtSpot{9, 15, 1});
    StoreWatch watch;
    std::vector<std::string> problems;
    // A clean task held for exactly WATCH_CLEAN_TASK_LIMIT minutes past the first sample is still
    // quiet. One minute more gives one report naming the spot.
    watch.sample({&m_store}, 100, problems);
    watch.sample({&m_store}, 100 + WATCH_CLEAN_TASK_LIMIT, problems);
    EXPECT_TRUE(problems.empty());
    watch.sample({&m_store}, 101 + WATCH_CLEAN_TASK_LIMIT, problems);
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find("a dirt spot taken to clean"), std::string::npos) << problems[0];
    EXPECT_NE(problems[0].find("spot (9, 15)"), std::string::npos) << problems[0];
}

TEST_F(StoreStep, TheWatchReportsADirtyFloorWhoseDirtDoesNotFallForADayWhileStaffAreOnDuty)
{
    // Hourly samples over a day and an hour: the dirt spots at each, and
    // whether the shift on duty wanders with nothing to do.
    struct Case { const char* pszWhat; std::size_t nSpots; std::size_t nGrowth; bool bFree; bool bReported; };
    const Case cases[] = {
        {"dirt that only grows", 10, 3, true, true},
        {"dirt that stays", 10, 0, true, true},
        {"nobody free to clean", 10, 3, false, false},
        {"a clean floor", 0, 0, true, false},
    };
    for (const Case& c : cases) {
        for (LinkedList* pList : m_store.m_apShiftStaff)
            for (ListNode* p = pList->getHead(); p; p = p->getNext()) {
                // Only the current shift is on duty. Wander stands for a free member and refill
                // for a busy one.
                static_cast<StaffMember*>(p)->m_bOnDuty = pList == m_store.getShiftStaff(m_store.m_nShift);
                static_cast<StaffMember*>(p)->m_nJobCode = c.bFree ? JOB_WANDER : JOB_REFILL;
            }
        m_store.m_pManager->m_bOnDuty = 0;
        StoreWatch watch;
        std::vector<std::string> problems;
        // 26 hourly samples, hours 0 to 25, span a day and an hour, enough for one report when the
        // dirt never falls.
        for (std::uint64_t nHour = 0; nHour <= 25; ++nHour) {
            m_store.m_vDirtSpots.assign(c.nSpots + c.nGrowth * nHour, DirtSpot{5, 5, 1});
            watch.sample({&m_store}, 100 + 60 * nHour, problems);
        }
        EXPECT_EQ(problems.size(), c.bReported ? 1u : 0u) << c.pszWhat;
        if (!problems.empty()) {
            EXPECT_NE(problems[0].find("a dirty floor nobody cleaned"), std::string::npos) << problems[0];
        }
    }
    // Dirt that falls now and then restarts the watch.
    StoreWatch watch;
    std::vector<std::string> problems;
    for (std::uint64_t nHour = 0; nHour <= 30; ++nHour) {
        // The dirt falls to 5 at hour 12 and restarts the watch. Hours 13 to 30 make only 18 more
        // hours, under a day, so nothing is reported.
        m_store.m_vDirtSpots.assign(nHour == 12 ? 5 : 10 + nHour, DirtSpot{5, 5, 1});
        watch.sample({&m_store}, 100 + 60 * nHour, problems);
    }
    EXPECT_TRUE(problems.empty()) << problems[0];
}

TEST_F(StoreStep, DaysOfShiftsHoldNoReservationOrPlaceForADay)
{
    // Busy days of the game's steps (12 a game minute) with its shift
    // changes and the manager's hours, watched every game hour: a refill cut
    // short by a shift end must not keep its slot, nor anyone a queue place,
    // a walk or a standstill.
    constexpr std::uint32_t kStepsPerHour = 12 * 60;
    StoreWatch watch;
    std::vector<std::string> problems;
    std::uint32_t nLowestAvailability = 1000;
    // 12 steps a minute makes 720 steps an hour, so three days are 51840 steps. Shifts change at
    // hours 0, 8 and 16, the manager works from 8 to 19, and the watch is sampled every hour at
    // nStep / 12 minutes.
    for (std::uint32_t nStep = 0; nStep < 3 * 24 * kStepsPerHour; ++nStep) {
        const std::uint32_t nHour = (nStep / kStepsPerHour) % 24;
        m_host.m_nHour = nHour;
        if (nStep % kStepsPerHour == 0) {
            if (nHour % 8 == 0)
                m_store.changeShift();
            if (nHour == 8)
                m_store.managerStartsWork();
            if (nHour == 19)
                m_store.managerEndsWork();
            watch.sample({&m_store}, nStep / 12, problems);
        }
        ASSERT_TRUE(m_store.simulateStep(5, busyStreet()));
        // Availability is tracked only after the first day, so the fill from the starting stock is
        // left out.
        if (nStep > 24 * kStepsPerHour)
            nLowestAvailability = std::min(nLowestAvailability, m_store.m_nGoodsAvailability);
    }
    for (const std::string& sProblem : problems)
        ADD_FAILURE() << sProblem;
    EXPECT_GT(nLowestAvailability, 500u);
}

TEST_F(StoreStep, LitterStopsAtAFullFloor)
{
    // Nobody cleans: the whole staff is off duty.
    for (LinkedList* pList : m_store.m_apShiftStaff)
        for (ListNode* p = pList->getHead(); p; p = p->getNext())
            static_cast<StaffMember*>(p)->m_bOnDuty = 0;
    m_store.m_pManager->m_bOnDuty = 0;
    // The second round starts two below the limit, so litter reaches it within the round. The
    // count must grow but never pass the limit, and it ends exactly at it.
    for (const std::size_t nStart : {std::size_t{0}, STORE_MOST_DIRT_SPOTS - 2}) {
        m_store.m_vDirtSpots.assign(nStart, DirtSpot{5, 5, 1});
        for (int i = 0; i < 3000; ++i)
            ASSERT_TRUE(m_store.simulateStep(5, busyStreet()));
        EXPECT_GT(m_store.m_vDirtSpots.size(), nStart) << "customers dropped litter";
        EXPECT_LE(m_store.m_vDirtSpots.size(), STORE_MOST_DIRT_SPOTS);
    }
    EXPECT_EQ(m_store.m_vDirtSpots.size(), STORE_MOST_DIRT_SPOTS);
}
