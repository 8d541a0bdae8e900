// Frames of the running game, headless on the sample data: a new game with
// ten stores furnished from the preset layouts, warmed up until every store
// is busy, then whole frames of the tick loop (nine store steps of every
// store, the view, the toolbar, the ticker, the panel, the present step) at
// the fastest speed, drawn and unseen, beside a memcpy of one 800x600 16-bit frame.
// The sound threads run, in lockstep as in the headless program. And a whole
// game year of the same game, every frame unseen, as a headless run plays it.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <utility>

#include "frame_memcpy.h"
#include "kernel/game_kernel.h"
#include "kernel/game_world.h"
#include "kernel/program_entry.h"
#include "kernel/system_settings.h"
#include "platform/input.h"
#include "program/program_scene_entries.h"
#include "sample_data_folder.h"
#include "screens/game/running_game_screen.h"
#include "simulation/company.h"
#include "simulation/store.h"
#include "win32/window.h"

namespace {

constexpr std::uint32_t kStores = 10;
constexpr int kWarmUpFrames = 1000;

struct RunningGame
{
    RunningGame()
    {
        ::setenv("RQ5_HEADLESS", "1", 1);
        m_pFolder = std::make_unique<ScratchFolder>("game_bench");
        copySampleData(m_pFolder->path());
        std::filesystem::current_path(m_pFolder->path());
        registerMainWindowClass(nullptr);
        HWND hWnd = CreateWindowExA(WS_EX_APPWINDOW, "RQ5", "RQ5", WS_POPUP, 0, 0, 800, 600, nullptr, nullptr,
                                    nullptr, nullptr);
        m_pKernel = static_cast<GameKernel*>(static_cast<IRQ5Kernel*>(CreateInstance()));
        // The program's screens and views: the store view draws the stores.
        m_pKernel->m_sceneEntries = makeProgramSceneEntries();
        // Nobody clicks here: the site picker's loop would wait for good. The
        // kernel then puts the first store on the first site it can pay for.
        m_pKernel->m_sceneEntries.runSitePicker = nullptr;
        m_pKernel->m_messageBox = [](HWND, const char* pszText, const char* pszCaption, UINT) {
            std::fprintf(stderr, "%s: %s\n", pszCaption, pszText);
            return 1;
        };
        const KernelStartRecord record{nullptr, hWnd, 800, 600, 0, 0};
        if (m_pKernel->Init(&record) < 0) {
            return;
        }
        GameWorld& world = *m_pKernel->m_pGameWorld;
        world.m_pPlayerCompany = new Company;
        m_pKernel->buildNewGame();
        Company& company = *world.m_pPlayerCompany;
        while (company.getStoreCount() < kStores) {
            company.addStore();
        }
        for (std::uint32_t i = 0; i < kStores; ++i) {
            Store* pStore = company.getStore(i);
            pStore->loadPresetLayout();
            pStore->m_wMapX = static_cast<std::uint16_t>(8 + 4 * (i % 5));
            pStore->m_wMapY = static_cast<std::uint16_t>(15 + 10 * (i / 5));
            pStore->setCurrentShift(world.m_date.getShift());
        }
        company.refreshGoodsLedger();
        // The ten-store milestone counts as shown already, and the advisor
        // is silent, so that an event box closes when its time is up (the
        // voice thread empties the queue): frames are the running game's.
        world.m_bTenStoresShown = 1;
        world.m_bOneMillionShown = 1;
        m_pKernel->m_pSettings->m_bOption[OPT_VOICE] = 0;
        m_pKernel->m_pSettings->m_bOption[OPT_EVENTS] = 0;
        m_pKernel->m_pSettings->m_nGameSpeed = 0;
        platformInputMouseTo(400, 300);
        m_pScreen = std::make_unique<RunningGameScreen>(m_pKernel);
        m_pScreen->startRun();
        m_nStartClock = world.m_nClock;
    }
    // Into the second day's busy hours: noon, when most people shop.
    void warmUp()
    {
        if (m_nNoon != 0 || m_pScreen == nullptr) {
            return;
        }
        GameWorld& world = *m_pKernel->m_pGameWorld;
        for (int i = 0; i < kWarmUpFrames || world.m_date.m_nHour != 12; ++i) {
            m_pScreen->runFrame();
        }
        m_nNoon = world.m_nClock;
    }
    ~RunningGame()
    {
        m_pScreen.reset();
        if (m_pKernel != nullptr) {
            m_pKernel->Release();
        }
    }

    std::uint64_t customersInside() const
    {
        std::uint64_t n = 0;
        const Company& company = *m_pKernel->m_pGameWorld->m_pPlayerCompany;
        for (std::uint32_t i = 0; i < company.getStoreCount(); ++i) {
            n += company.getStore(i)->m_pCustomers->getCount();
        }
        return n;
    }

    std::unique_ptr<ScratchFolder> m_pFolder;
    GameKernel* m_pKernel = nullptr;
    std::unique_ptr<RunningGameScreen> m_pScreen;
    std::uint64_t m_nStartClock = 0;
    std::uint64_t m_nNoon = 0;
};

RunningGame& game()
{
    static RunningGame s_game;
    return s_game;
}

void BM_FrameMemcpy(benchmark::State& state)
{
    measureFrameMemcpy(state);
}
BENCHMARK(BM_FrameMemcpy);

// The goal: a seeded game year of the real program headless, ten stores, in
// at most 90 s on one core. From the start date 365 game days on, past every
// month end and the year end, each frame unseen with the first store shown.
// Nobody answers a box here, and the sample data cannot keep a game going
// for a year, so: random events come without their boxes (the charity
// question is declined), the company has money enough and no loan, so that
// no month end stops on a notice (short wages, the loan) or ends the game in
// debt, and where a
// month end ends the game as a win (no rival left: this game has none) the
// year plays on.
// Before the frame benchmarks, so it plays the game from its start; they then
// go on with that game. CPU time is the whole process's: the sound threads too.
void BM_RunningGameYear(benchmark::State& state)
{
    RunningGame& g = game();
    if (g.m_pScreen == nullptr) {
        state.SkipWithError("the kernel did not start");
        return;
    }
    GameWorld& world = *g.m_pKernel->m_pGameWorld;
    if (g.m_nNoon != 0 || world.m_nClock != g.m_nStartClock) {
        state.SkipWithError("the game is no longer at its start: run the year alone");
        return;
    }
    const double fMemcpySeconds = frameMemcpySeconds();
    constexpr std::uint64_t kYearMinutes = 365ull * 24 * 60;
    constexpr std::uint64_t kYearCash = 10'000'000'000ull;
    world.m_pPlayerCompany->m_qwCash = kYearCash;
    world.m_pPlayerCompany->m_nLoan = 0;
    const std::uint32_t nMonthEndsBefore = world.m_monthEndMoney.nCount;
    g.m_pScreen->selectVisibleStore(0);
    g.m_pScreen->setEveryFrameUnseen(true);
    EventMessageBox* pEventBox = std::exchange(g.m_pKernel->m_pEventMessageBox, nullptr);
    std::uint64_t nFrames = 0;
    std::uint32_t nWins = 0;
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        while (world.m_nClock < g.m_nStartClock + kYearMinutes) {
            ++nFrames;
            if (g.m_pScreen->runFrame()) {
                continue;
            }
            if (world.m_bGreatSuccess == 0) {
                state.SkipWithError("the game ended within the year");
                break;
            }
            world.m_bGreatSuccess = 0;
            ++nWins;
        }
    }
    const double fSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    g.m_pKernel->m_pEventMessageBox = pEventBox;
    state.counters["seconds"] = fSeconds;
    state.counters["frames"] = static_cast<double>(nFrames);
    state.counters["month_ends"] = world.m_monthEndMoney.nCount - nMonthEndsBefore;
    state.counters["wins_played_on"] = nWins;
    state.counters["memcpys"] = fSeconds / fMemcpySeconds;
    state.counters["memcpys_per_frame"] = fSeconds / fMemcpySeconds / static_cast<double>(std::max<std::uint64_t>(nFrames, 1));
    state.counters["customers"] = static_cast<double>(g.customersInside());
    state.counters["date"] = world.m_date.m_nYear * 10000.0 + (world.m_date.m_nMonth + 1) * 100.0 + world.m_date.m_nDay + 1;
}
BENCHMARK(BM_RunningGameYear)->Unit(benchmark::kSecond)->Iterations(1)->MeasureProcessCPUTime();

// nShown: 0 shows the first store, -1 the city map with its traffic.
// bUnseen: frames nobody sees, as a script's waits make them.
void runFrames(benchmark::State& state, std::int32_t nShown, bool bUnseen = false)
{
    RunningGame& g = game();
    if (g.m_pScreen == nullptr) {
        state.SkipWithError("the kernel did not start");
        return;
    }
    g.warmUp();
    g.m_pScreen->selectVisibleStore(nShown);
    g.m_pScreen->setEveryFrameUnseen(bUnseen);
    GameWorld& world = *g.m_pKernel->m_pGameWorld;
    // Every run keeps to the same two hours, in one phase of the day: a
    // change of phase reloads the city's pictures.
    const std::uint64_t nNoon = g.m_nNoon;
    for (auto _ : state) {
        if (!g.m_pScreen->runFrame()) {
            state.SkipWithError("the game ended");
            return;
        }
        // Keep to the busy hours: back to noon after two hours of play.
        if (world.m_nClock > nNoon + 120) {
            state.PauseTiming();
            world.m_nClock = nNoon;
            world.m_date.fromMinutes(nNoon);
            state.ResumeTiming();
        }
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["customers"] = static_cast<double>(g.customersInside());
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_RunningGameFrameOnAStore(benchmark::State& state)
{
    runFrames(state, 0);
}
BENCHMARK(BM_RunningGameFrameOnAStore)->Unit(benchmark::kMillisecond);

void BM_RunningGameFrameOnTheCityMap(benchmark::State& state)
{
    runFrames(state, -1);
}
BENCHMARK(BM_RunningGameFrameOnTheCityMap)->Unit(benchmark::kMillisecond);

// The goal: at most two frame memcpys, on a store and on the map.
void BM_RunningGameUnseenFrameOnAStore(benchmark::State& state)
{
    runFrames(state, 0, true);
}
BENCHMARK(BM_RunningGameUnseenFrameOnAStore)->Unit(benchmark::kMicrosecond);

void BM_RunningGameUnseenFrameOnTheCityMap(benchmark::State& state)
{
    runFrames(state, -1, true);
}
BENCHMARK(BM_RunningGameUnseenFrameOnTheCityMap)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
