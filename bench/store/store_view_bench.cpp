// A running-game store frame at 800x600 with a full crowd (restore the
// cached static layer, dirt, people sorted and drawn, the shop front and
// its door) beside memcpy of the frame's bytes; the goal is at most four
// memcpys a frame. Two crowds: a full store (its capacity of 50 inside and
// ten passers-by) and one on every free cell. Run headless from the program's folder after the sample
// data was written there: RQ5_HEADLESS=1 build/bin/store_view_bench
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include "frame_memcpy.h"
#include "KUnknown.h"
#include "InterfaceIds.h"
#include "kernel/game_kernel.h"
#include "kernel/game_world.h"
#include "kernel/program_entry.h"
#include "platform/paths.h"
#include "simulation/company.h"
#include "simulation/customer.h"
#include "simulation/store.h"
#include "views/store/store_view_services.h"
#include "views/store/store_view_sprites.h"
#include "win32/window.h"

namespace {

// A kernel started headless on the sample data beside the program (placed in
// a folder of its own), showing a 16 x 16 store with a customer on nearly
// every free inside cell.
struct StoreScene
{
    StoreScene()
    {
        std::filesystem::current_path(platformProgramDirectory());
        registerMainWindowClass(nullptr);
        HWND hWnd = CreateWindowExA(WS_EX_APPWINDOW, "RQ5", "RQ5", WS_POPUP, 0, 0, 800, 600, nullptr, nullptr,
                                    nullptr, nullptr);
        IKUnknown* pObject = CreateInstance();
        void* pKernel = nullptr;
        if (pObject == nullptr || pObject->QueryInterface(IID_IRQ5Kernel, &pKernel) != K_OK) {
            return;
        }
        pObject->Release();
        m_pKernel = static_cast<GameKernel*>(static_cast<IRQ5Kernel*>(pKernel));
        m_pKernel->m_messageBox = [](HWND, const char*, const char*, UINT) { return 1; };
        const KernelStartRecord record{nullptr, hWnd, 800, 600, 0, 0};
        std::string sError;
        if (m_pKernel->Init(&record) != 0 || !loadStoreViewSprites(*m_pKernel, sError)) {
            return;
        }
        m_pKernel->stopSoundThreads();
        m_company.init(m_pKernel);
        m_pStore = m_company.addStore();
        m_pStore->m_nPlantCount = 6;
        if (!m_pStore->loadPresetLayout()) {
            return;
        }
        const FloorPlan& plan = *m_pStore->m_pFloorPlan;
        std::uint32_t nLook = 0;
        for (std::int32_t y = 0; y < 16; ++y) {
            for (std::int32_t x = 0; x < 16; ++x) {
                const bool bStreet = x < 4 || y < 4;
                const std::uint8_t nWalk = plan.m_pWalkGrid[FloorPlan::cellOffset(x, y)];
                if ((bStreet && (x + y) % 3 != 0) || (!bStreet && nWalk != WALK_FREE && nWalk != WALK_ACCESS)) {
                    continue;
                }
                Customer* pCustomer = m_pKernel->m_pPeoplePool->take(m_pStore->makeInitRecord(0));
                ScreenRecord& r = pCustomer->m_ScreenRecord;
                r.m_nLook = nLook++ % 45;
                r.m_nScreenX = 22 * (x - y) + 378;
                r.m_nScreenY = 11 * (x + y) + 17;
                r.m_nDepth = static_cast<std::uint32_t>(255 - x - y);
                r.m_nFrame = static_cast<std::int32_t>(nLook % 24);
                r.m_nBubblePicture = nLook % 2 == 0 ? 6 : 3;
                r.m_nCellX = static_cast<std::uint8_t>(x);
                r.m_nCellY = static_cast<std::uint8_t>(y);
                m_pStore->m_pCustomers->append(pCustomer);
                ++m_nPeople;
                (bStreet ? m_street : m_inside).push_back(pCustomer);
            }
        }
        m_pKernel->m_pGameWorld->m_nWeather = 2;
        m_bReady = setVisibleStore(*m_pKernel, m_pStore);
    }
    ~StoreScene()
    {
        if (m_pKernel != nullptr) {
            setVisibleStore(*m_pKernel, nullptr);
            if (m_pStore != nullptr) {
                m_pStore->dismissAllCustomers();
            }
            releaseStoreViewSprites(*m_pKernel);
            m_pKernel->Release();
        }
    }

    GameKernel* m_pKernel = nullptr;
    Company m_company;
    Store* m_pStore = nullptr;
    std::int64_t m_nPeople = 0;
    std::vector<Customer*> m_inside;
    std::vector<Customer*> m_street;
    bool m_bReady = false;
};

// Made once and kept, as the program keeps its kernel, until the process
// ends: taking it down after the platform's own statics is not safe.
StoreScene& scene()
{
    static StoreScene* s = new StoreScene;
    return *s;
}

void BM_StoreViewFrame(benchmark::State& state)
{
    StoreScene& s = scene();
    if (!s.m_bReady) {
        state.SkipWithError("the store scene could not be built (sample data beside the program?)");
        return;
    }
    // Only the first n inside and ten on the street stay in the store.
    const auto nInside = static_cast<std::size_t>(state.range(0));
    LinkedList& customers = *s.m_pStore->m_pCustomers;
    customers.reset();
    std::int64_t nPeople = 0;
    for (std::size_t i = 0; i < s.m_inside.size(); ++i) {
        if (i < nInside) {
            customers.append(s.m_inside[i]);
            ++nPeople;
        }
    }
    for (std::size_t i = 0; i < s.m_street.size() && i < 10; ++i) {
        customers.append(s.m_street[i]);
        ++nPeople;
    }
    for (auto _ : state) {
        drawStoreInRunningState(*s.m_pKernel);
        benchmark::ClobberMemory();
    }
    state.counters["people"] = static_cast<double>(nPeople);
    state.SetBytesProcessed(state.iterations() * 800 * 600 * 2);
}

} // namespace

BENCHMARK(measureFrameMemcpy)->Name("BM_FrameMemcpy");
BENCHMARK(BM_StoreViewFrame)->Arg(50)->Arg(1000);
