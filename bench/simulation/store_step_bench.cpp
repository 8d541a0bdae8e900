// Store simulation steps of full stores: every customer place used and the
// full staff at work. The reference is a memcpy of 1 MiB in the same run.
#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <vector>

#include "people_fixture.h"
#include "simulation/game_random.h"

namespace {

// Times Store::simulateStep on ten furnished, staffed stores of one TestChain, against a 1 MiB
// memcpy. TenStores seeds the game's random generator and resets two globals before it builds the
// stores, then runs 300 warm-up steps. step() moves a clock of twelve steps an hour, changes
// shifts every 96 steps and restocks every 500. hashState, gameRandomState and the customer count,
// recorded after a game year, are figures a faster step must reproduce.
constexpr std::uint32_t STORES = 10;
// 24 * 12 = 288 steps a day, so a year in BM_TenFullStoresGameYear is 365 * 288 = 105120 steps.
constexpr std::uint32_t STEPS_PER_DAY = 24 * 12;

CustomerInfo busyStreet()
{
    CustomerInfo info;
    info.m_anValues = {4000000, 5, 5, 5, 5};
    return info;
}

// Ten full stores of one chain, warmed up until their crowds are full.
struct TenStores
{
    TenStores()
    {
        // The generator and these globals are process-wide. Resetting them here lets every
        // TenStores, including each iteration's in the year benchmark, start from the same state
        // whatever ran before.
        gameSeedRandom(2024);
        g_fArrivalAccumulator = 0.0f;
        g_nLightningCountdown = 0;
        m_pChain = std::make_unique<TestChain>(m_host);
        // The chain's own store comes first. The other nine are added to the same company, then
        // furnished and staffed.
        m_stores.push_back(m_pChain->m_pStore);
        for (std::uint32_t i = 1; i < STORES; ++i) {
            Store* pStore = m_pChain->m_pCompany->addStore();
            furnishTestStore(*pStore, m_host);
            staffTestStore(*pStore);
            m_stores.push_back(pStore);
        }
        // The warehouse is stocked before any step runs, so restocking has goods from the first
        // step.
        stockTestWarehouse(*m_pChain->m_pCompany, 1000000000);
        // Warm-up runs steps 0..299. Shifts change at 0, 96, 192 and 288, and shelves restock at
        // 0. Afterwards m_nStep is 300.
        for (std::uint32_t i = 0; i < 300; ++i)
            step();
    }

    void step()
    {
        // Hour of the step: step 300 gives (300 / 12) % 24 = 1.
        m_host.m_nHour = (m_nStep / 12) % 24;
        // Every 96 steps, which is eight hours on this clock.
        if (m_nStep % 96 == 0)
            for (Store* pStore : m_stores)
                pStore->changeShift();
        for (Store* pStore : m_stores)
            pStore->simulateStep(5, m_info);
        if (m_nStep % 500 == 0)
            for (Store* pStore : m_stores)
                pStore->restockShelvesFromWarehouse();
        ++m_nStep;
    }

    // A hash of what the stores computed: ratings, dirt, and every person's
    // screen record and cell. A faster step must leave it as it was.
    std::uint32_t hashState() const
    {
        std::uint32_t h = 2166136261u;
        // Each word is XORed into h and h is then multiplied, so the order of the words changes
        // the result.
        auto mix = [&](std::uint32_t n) { h = (h ^ n) * 16777619u; };
        auto mixPerson = [&](const ScreenRecord& r, const PersonMover* pMover) {
            for (std::uint32_t n : {r.m_nLook, static_cast<std::uint32_t>(r.m_nScreenX),
                                    static_cast<std::uint32_t>(r.m_nScreenY), r.m_nDepth,
                                    static_cast<std::uint32_t>(r.m_nFrame), r.m_nState, r.m_nBubblePicture,
                                    r.m_nBubbleStage, std::uint32_t{r.m_nCellX}, std::uint32_t{r.m_nCellY}})
                mix(n);
            // A person with no mover adds only the fields of its screen record.
            if (pMover)
                for (std::uint32_t n : {pMover->m_cell.toWord(), pMover->m_next.toWord(), pMover->m_nState,
                                        static_cast<std::uint32_t>(pMover->m_nSubStep),
                                        static_cast<std::uint32_t>(pMover->m_nProgress),
                                        static_cast<std::uint32_t>(pMover->m_path.size()),
                                        static_cast<std::uint32_t>(pMover->m_actions.size())})
                    mix(n);
        };
        for (const Store* pStore : m_stores) {
            for (std::uint32_t n : {pStore->m_nOverall, pStore->m_nCleanliness, pStore->m_nStaffAttitude,
                                    pStore->m_nPriceSatisfaction, pStore->m_nCheckoutSpeed,
                                    pStore->m_nGoodsAvailability, pStore->m_nWorkingOverall,
                                    static_cast<std::uint32_t>(pStore->m_vDirtSpots.size())})
                mix(n);
            // Walks each store's customer list. The nodes are cast to Customer.
            for (const ListNode* p = pStore->m_pCustomers->getHead(); p; p = p->getNext()) {
                const auto* pCustomer = static_cast<const Customer*>(p);
                mixPerson(pCustomer->m_ScreenRecord, pCustomer->m_pMover);
                mix(pCustomer->m_nMood);
            }
            // Mixes the staff of every shift list, not only the shift at work.
            for (const LinkedList* pList : pStore->m_apShiftStaff)
                for (const ListNode* p = pList->getHead(); p; p = p->getNext()) {
                    const auto* pMember = static_cast<const StaffMember*>(p);
                    mixPerson(pMember->m_ScreenRecord, pMember->m_pMover);
                }
        }
        return h;
    }

    std::uint32_t countCustomers() const
    {
        std::uint32_t n = 0;
        for (const Store* pStore : m_stores)
            n += pStore->m_pCustomers->getCount();
        return n;
    }

    PeopleTestHost m_host;
    std::unique_ptr<TestChain> m_pChain;
    std::vector<Store*> m_stores;
    CustomerInfo m_info = busyStreet();
    std::uint32_t m_nStep = 0;
};

void BM_Reference_Memcpy1MiB(benchmark::State& state)
{
    std::vector<char> a(1 << 20, 1), b(1 << 20);
    for (auto _ : state) {
        std::memcpy(b.data(), a.data(), a.size());
        benchmark::DoNotOptimize(b.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(a.size()));
}
BENCHMARK(BM_Reference_Memcpy1MiB);

// The running game's largest batch: nine steps of ten full stores.
void BM_TenFullStoresNineSteps(benchmark::State& state)
{
    // Built once, outside the loop. Each iteration goes on from the stores' state where the last
    // one stopped.
    TenStores stores;
    for (auto _ : state)
        for (int i = 0; i < 9; ++i)
            stores.step();
    // Read after the last iteration, so it shows the crowd at the end of the run.
    state.counters["customers"] = stores.countCustomers();
    // Each iteration makes 9 * 10 store steps. kIsRate divides their total by the run's time.
    state.counters["store_steps_per_s"] =
        benchmark::Counter(static_cast<double>(state.iterations() * 9 * STORES), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_TenFullStoresNineSteps)->Unit(benchmark::kMicrosecond);

// A seeded game year of ten full stores' steps, without drawing.
void BM_TenFullStoresGameYear(benchmark::State& state)
{
    for (auto _ : state) {
        // Construction, including the 300 warm-up steps, is kept out of the timing.
        state.PauseTiming();
        auto pStores = std::make_unique<TenStores>();
        state.ResumeTiming();
        for (std::uint32_t i = 0; i < 365 * STEPS_PER_DAY; ++i)
            pStores->step();
        state.PauseTiming();
        state.counters["customers"] = pStores->countCustomers();
        // The generator's state at the end: a change of speed must not
        // change what the year computes.
        state.counters["random_state"] = gameRandomState();
        // Taken after the full year, so a change that alters any store's result changes this
        // counter.
        state.counters["state_hash"] = pStores->hashState();
        pStores.reset();
        state.ResumeTiming();
    }
}
// One iteration: a single seeded year gives one set of end-state counters to compare.
BENCHMARK(BM_TenFullStoresGameYear)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
