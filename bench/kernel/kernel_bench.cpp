// The kernel on the headless display and the sample data: start-up through
// the intro and both videos to the title, and one present step, beside a
// memcpy of one 800x600 16-bit frame in the same process.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "frame_memcpy.h"
#include "simulation/company.h"
#include "kernel/game_kernel.h"
#include "kernel/game_world.h"
#include "kernel/program_entry.h"
#include "sample_data_folder.h"
#include "win32/ddraw.h"
#include "win32/window.h"

namespace {

// Headless before the platform first looks, in a folder with the sample data.
struct HeadlessSampleData
{
    HeadlessSampleData()
    {
        ::setenv("RQ5_HEADLESS", "1", 1);
        m_pFolder = new ScratchFolder("kernel_bench");
        copySampleData(m_pFolder->path());
        std::filesystem::current_path(m_pFolder->path());
        registerMainWindowClass(nullptr);
        m_hWnd = CreateWindowExA(WS_EX_APPWINDOW, "RQ5", "RQ5", WS_POPUP, 0, 0, 800, 600, nullptr, nullptr, nullptr,
                                 nullptr);
    }
    ScratchFolder* m_pFolder; // kept to the end of the process
    HWND m_hWnd;
};

HeadlessSampleData& environment()
{
    static HeadlessSampleData s_environment;
    return s_environment;
}

GameKernel* startKernel()
{
    auto* pKernel = static_cast<GameKernel*>(static_cast<IRQ5Kernel*>(CreateInstance()));
    pKernel->m_messageBox = [](HWND, const char* pszText, const char* pszCaption, UINT) {
        std::fprintf(stderr, "%s: %s\n", pszCaption, pszText);
        return 1;
    };
    const KernelStartRecord record{nullptr, environment().m_hWnd, 800, 600, 0, 0};
    if (pKernel->Init(&record) < 0) {
        pKernel->Release();
        return nullptr;
    }
    return pKernel;
}

// Init, the intro (white-out and studio picture, about 300 frames; the
// sample data has no videos) and the title's first frame; then shutdown.
void BM_StartupToFirstTitleFrame(benchmark::State& state)
{
    environment();
    for (auto _ : state) {
        GameKernel* pKernel = startKernel();
        if (pKernel == nullptr) {
            state.SkipWithError("start-up failed");
            return;
        }
        pKernel->playIntro();
        pKernel->fillScreen(0);
        pKernel->setVersionVisible(1);
        pKernel->presentFrame();
        state.PauseTiming();
        pKernel->Release();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_StartupToFirstTitleFrame)->Unit(benchmark::kMillisecond)->Iterations(5);

// What the game does from its start to the title: Init, then the scene
// machine through the white-out, the studio picture and video, the start
// video and the title's first frame (the title stand-in then ends the run).
void BM_StartToTitle(benchmark::State& state)
{
    environment();
    for (auto _ : state) {
        GameKernel* pKernel = startKernel();
        if (pKernel == nullptr) {
            state.SkipWithError("start-up failed");
            return;
        }
        pKernel->Run();
        state.PauseTiming();
        pKernel->Release();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_StartToTitle)->Unit(benchmark::kMillisecond)->Iterations(5);

// Init alone, to the point where the first screen may draw.
void BM_StartupInit(benchmark::State& state)
{
    environment();
    for (auto _ : state) {
        GameKernel* pKernel = startKernel();
        state.PauseTiming();
        if (pKernel != nullptr) {
            pKernel->Release();
        }
        state.ResumeTiming();
    }
}
BENCHMARK(BM_StartupInit)->Unit(benchmark::kMillisecond)->Iterations(5);

// One present step with the money and version overlays on: overlays, copy to
// the back buffer, flip, one message.
void BM_PresentFrame(benchmark::State& state)
{
    environment();
    GameKernel* pKernel = startKernel();
    if (pKernel == nullptr) {
        state.SkipWithError("start-up failed");
        return;
    }
    auto* pCompany = new Company();
    pCompany->m_qwCash = 1234567;
    pCompany->m_qwDebt = 890;
    pCompany->m_nLoan = 5000;
    pKernel->m_pGameWorld->m_pPlayerCompany = pCompany;
    pKernel->setMoneyDisplayVisible(1);
    pKernel->setVersionVisible(1);
    for (auto _ : state) {
        pKernel->presentFrame();
    }
    pKernel->Release();
}
BENCHMARK(BM_PresentFrame)->Unit(benchmark::kMicrosecond);

// The platform's part of a shown frame alone: the flip, handing the frame to
// the display, the virtual clock's and the script's step.
void BM_FlipAndShowFrame(benchmark::State& state)
{
    environment();
    GameKernel* pKernel = startKernel();
    if (pKernel == nullptr) {
        state.SkipWithError("start-up failed");
        return;
    }
    for (auto _ : state) {
        if (pKernel->m_bBlitPresent == 0) {
            pKernel->m_pFrontSurface->Flip(nullptr, DDFLIP_WAIT);
        } else {
            pKernel->m_pFrontSurface->Blt(nullptr, pKernel->m_pBackSurface, nullptr, DDBLT_WAIT, nullptr);
        }
    }
    pKernel->Release();
}
BENCHMARK(BM_FlipAndShowFrame)->Unit(benchmark::kMicrosecond);

// The reference: one memcpy of an 800x600 16-bit frame.
void BM_MemcpyFrame(benchmark::State& state)
{
    measureFrameMemcpy(state);
}
BENCHMARK(BM_MemcpyFrame)->Unit(benchmark::kMicrosecond);

} // namespace
