// A full city frame at 800x600 (ground, buildings, shadows, 200 cars) beside
// memcpy of the frame's bytes; the goal is at most eight memcpys a frame.
// BM_CityFrame keeps the view and the cars; BM_CityFrameMovingCars moves the
// cars between frames (the frame alone timed, by the wall clock);
// BM_CityFrameScrolling moves the view every frame along a row, back and
// forth: the kept still layer holds the ground shown before, so only the
// first pass draws the strips a move uncovers. BM_CityFrameScrollingRound
// goes round a square instead; each turn forgets the ground shown before,
// so every move draws its strip. BM_CityTimeOfDayChange switches the time
// of day round and round, with the frame after each change.
// Run headless: RQ5_HEADLESS=1 build/bin/city_bench
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <new>
#include <vector>

#include "frame_memcpy.h"
#include "ICanvas.h"
#include "InterfaceIds.h"
#include "component_maker.h"
#include "disk_city_host.h"
#include "platform/paths.h"
#include "scratch_folder.h"
#include "views/city/city_renderer.h"

// Every byte this program allocates, for the allocation volume of a change.
// The replacements pair malloc with free, which the compiler cannot see once
// it inlines them into each other.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
std::atomic<std::uint64_t> g_nAllocatedBytes{0};

void* operator new(std::size_t nSize)
{
    g_nAllocatedBytes.fetch_add(nSize, std::memory_order_relaxed);
    if (void* p = std::malloc(nSize > 0 ? nSize : 1)) {
        return p;
    }
    throw std::bad_alloc();
}

void operator delete(void* p) noexcept
{
    std::free(p);
}

void operator delete(void* p, std::size_t) noexcept
{
    std::free(p);
}

namespace {

namespace fs = std::filesystem;

constexpr int kWidth = 800;
constexpr int kHeight = 600;
constexpr std::int64_t kFrameBytes = std::int64_t{kWidth} * kHeight * 2;

// The sample city in a folder of its own, loaded with its pictures, with
// 200 cars on its roads and the view in its middle.
struct CityScene
{
    CityScene() : pictures(&host), pCanvas(makeComponent<ICanvas>(IID_ICanvas))
    {
        folder = scratch.path();
        const std::string sCommand =
            "'" + platformProgramDirectory() + "/rq5-sampledata' '" + folder.string() + "' >/dev/null 2>&1";
        bReady = std::system(sCommand.c_str()) == 0 && pCanvas != nullptr;
        previous = fs::current_path();
        fs::current_path(folder);
        const std::uint8_t layers[3] = {1, 1, TIMEOFDAY_MORNING};
        bReady = bReady && map.load(&host, &pictures, 50, 50, 0, layers, 550, 100, nullptr);
        for (std::uint32_t nNow = 50; bReady && map.getCarCount() < 200 && nNow < 200000; nNow += 50) {
            map.spawnCars(199);
            map.moveCars(nNow);
        }
        const CanvasDesc desc{0, kWidth, kHeight};
        if (pCanvas) {
            pCanvas->Create(&desc);
        }
    }
    ~CityScene()
    {
        deleteCityTempFiles(host);
        if (pCanvas) {
            pCanvas->Release();
        }
        fs::current_path(previous);
    }

    DiskCityHost host;
    CityPictures pictures;
    CityMap map;
    ICanvas* pCanvas;
    ScratchFolder scratch{"city_bench"};
    fs::path folder;
    fs::path previous;
    bool bReady = false;
};

void BM_MemcpyFrame(benchmark::State& state)
{
    measureFrameMemcpy(state);
}

void BM_CityFrame(benchmark::State& state)
{
    CityScene scene;
    if (!scene.bReady) {
        state.SkipWithError("the sample city could not be loaded");
        return;
    }
    CityRenderer renderer(scene.map, scene.pictures);
    state.counters["cars"] = static_cast<double>(scene.map.getCarCount());
    for (auto _ : state) {
        renderer.drawCity(scene.pCanvas, true);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * kFrameBytes);
}

void BM_CityFrameMovingCars(benchmark::State& state)
{
    CityScene scene;
    if (!scene.bReady) {
        state.SkipWithError("the sample city could not be loaded");
        return;
    }
    CityRenderer renderer(scene.map, scene.pictures);
    std::uint32_t nNow = 200000;
    for (auto _ : state) {
        scene.map.spawnCars(199);
        scene.map.moveCars(nNow += 50);
        const auto start = std::chrono::steady_clock::now();
        renderer.drawCity(scene.pCanvas, true);
        benchmark::ClobberMemory();
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    state.SetBytesProcessed(state.iterations() * kFrameBytes);
}

// A frame a run, the view moved by the step stepAt(n) gives for frame n.
template <class StepAt>
void drawScrolling(benchmark::State& state, StepAt stepAt)
{
    CityScene scene;
    if (!scene.bReady) {
        state.SkipWithError("the sample city could not be loaded");
        return;
    }
    CityRenderer renderer(scene.map, scene.pictures);
    std::int32_t nFrame = 0;
    for (auto _ : state) {
        const CityPoint step = stepAt(nFrame++);
        scene.map.m_view.x = static_cast<std::int16_t>(scene.map.m_view.x + step.x);
        scene.map.m_view.y = static_cast<std::int16_t>(scene.map.m_view.y + step.y);
        renderer.drawCity(scene.pCanvas, true);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * kFrameBytes);
}

void BM_CityFrameScrolling(benchmark::State& state)
{
    // Sixteen steps one way, then sixteen back.
    drawScrolling(state, [](std::int32_t nFrame) {
        return CityPoint{static_cast<std::int16_t>((nFrame / 16) % 2 == 0 ? 32 : -32), 0};
    });
}

void BM_CityFrameScrollingRound(benchmark::State& state)
{
    // Four steps right, down, left and up, over ground that covers the view.
    drawScrolling(state, [](std::int32_t nFrame) {
        constexpr CityPoint kSteps[4] = {{32, 0}, {0, 32}, {-32, 0}, {0, -32}};
        return kSteps[(nFrame / 4) % 4];
    });
}

} // namespace

BENCHMARK(BM_MemcpyFrame);
BENCHMARK(BM_CityFrame);
BENCHMARK(BM_CityFrameMovingCars)->UseManualTime();
BENCHMARK(BM_CityFrameScrolling);
BENCHMARK(BM_CityFrameScrollingRound);

namespace {

// Where the frame's time goes: argument bit 0 shadows, bit 1 cars.
void BM_CityFrameLayers(benchmark::State& state)
{
    CityScene scene;
    scene.map.m_bLayer[0] = static_cast<std::uint8_t>(state.range(0) & 1);
    scene.map.m_bLayer[1] = static_cast<std::uint8_t>((state.range(0) >> 1) & 1);
    CityRenderer renderer(scene.map, scene.pictures);
    for (auto _ : state) {
        renderer.drawCity(scene.pCanvas, true);
        benchmark::ClobberMemory();
    }
}
// The ground picture alone: one clipped draw of a 3200x1600 picture.
void BM_Ground(benchmark::State& state)
{
    CityScene scene;
    state.counters["spans"] = scene.pictures.m_ground.m_pPicture->m_nSpanCount;
    for (auto _ : state) {
        scene.pCanvas->Draw(-scene.map.m_view.x, -scene.map.m_view.y, scene.pictures.m_ground.m_pPicture.get(), nullptr);
        benchmark::ClobberMemory();
    }
}

// A change of the time of day, as the running game makes three a game day:
// evening, night and morning in turn, each read from the set's two cache
// files, with the first frame drawn after it. memcpys_per_change holds that
// against one memcpy of the bytes a change reads (a set's two caches, on
// average), measured here; the goal is at most ten.
void BM_CityTimeOfDayChange(benchmark::State& state)
{
    CityScene scene;
    if (!scene.bReady) {
        state.SkipWithError("the sample city could not be loaded");
        return;
    }
    constexpr std::int32_t kSets[3] = {TIMEOFDAY_EVENING, TIMEOFDAY_NIGHT, TIMEOFDAY_MORNING};
    std::uintmax_t nReadBytes = 0;
    for (const std::int32_t nSet : kSets) {
        nReadBytes += fs::file_size(GROUND_CACHE_NAMES[nSet]) + fs::file_size(BUILDING_CACHE_NAMES[nSet]);
    }
    nReadBytes /= 3;
    CityRenderer renderer(scene.map, scene.pictures);
    renderer.drawCity(scene.pCanvas, true);
    std::size_t nChange = 0;
    scene.host.m_nReads = 0;
    const std::uint64_t nAllocatedBefore = g_nAllocatedBytes.load();
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        scene.map.applyTimeOfDay(kSets[nChange++ % 3]);
        renderer.drawCity(scene.pCanvas, true);
        benchmark::ClobberMemory();
    }
    const double fSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const double fChanges = static_cast<double>(state.iterations());
    const double fAllocated = static_cast<double>(g_nAllocatedBytes.load() - nAllocatedBefore);
    state.counters["reads"] = static_cast<double>(scene.host.m_nReads);
    state.counters["read_MB"] = static_cast<double>(nReadBytes) / 1e6;
    state.counters["ms_per_change"] = fSeconds / fChanges * 1e3;
    state.counters["allocated_MB_per_change"] = fAllocated / fChanges / 1e6;
    state.counters["memcpys_per_change"] = fSeconds / fChanges / memcpySeconds(static_cast<std::size_t>(nReadBytes));
}

} // namespace

BENCHMARK(BM_CityFrameLayers)->Arg(0)->Arg(1)->Arg(2)->Arg(3);
BENCHMARK(BM_Ground);
BENCHMARK(BM_CityTimeOfDayChange);
