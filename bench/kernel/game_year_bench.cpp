// A seeded game year without drawing: ten player stores and four rival
// chains stepped every five game minutes, with the frame's timed events
// (month ends, weather, news, random events, shifts). Goal: under 20 s on
// one core. The reference is a memcpy of 1 MiB in the same run.
#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <vector>

#include "kernel/city_news.h"
#include "kernel/event_step.h"
#include "world_fixture.h"

namespace {

constexpr std::uint32_t STEP_MINUTES = 5;
constexpr std::uint32_t STEPS_PER_YEAR = 365 * 24 * 60 / STEP_MINUTES;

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

void BM_GameYearTenStoresFourRivals(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        auto pTest = std::make_unique<TestWorld>(10, 4, 2025);
        pTest->m_world.m_pPlayerCompany->m_qwCash = 100000000;
        const CityNews news(nullptr);
        EventStepReport report;
        std::uint32_t nMonthEnds = 0;
        state.ResumeTiming();
        for (std::uint32_t i = 0; i < STEPS_PER_YEAR; ++i) {
            pTest->m_world.advanceClock(STEP_MINUTES);
            pTest->stepStores(STEP_MINUTES);
            runEventStep(pTest->m_world, EventStepOptions{}, news, nullptr, report);
            nMonthEnds += report.bMonthEnd ? 1 : 0;
        }
        state.PauseTiming();
        state.counters["month_ends"] = nMonthEnds;
        state.counters["game_over"] = pTest->m_world.m_bGameOver;
        pTest.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_GameYearTenStoresFourRivals)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
