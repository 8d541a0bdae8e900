// What the platform layer adds to every frame of the game: handing an
// 800x600 frame to the display, one input poll and one message peek. Run
// with RQ5_HEADLESS=1 to include the virtual clock's and the script's step.
#include <cstdio>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "platform/display.h"
#include "platform/input.h"
#include "platform/png.h"
#include "scratch_folder.h"
#include "win32/window.h"

namespace {

void BM_PresentFrame800x600(benchmark::State& state)
{
    std::vector<std::uint16_t> pixels(800 * 600, 0x1234);
    for (auto _ : state) {
        platformPresentFrame(pixels.data(), 800 * 2, 800, 600, PlatformPixelFormat::RGB565);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * 800 * 600 * 2);
}
BENCHMARK(BM_PresentFrame800x600);

void BM_PollInputAndPeekMessage(benchmark::State& state)
{
    for (auto _ : state) {
        PlatformInputPoll poll;
        platformPollInput(poll);
        MSG msg;
        benchmark::DoNotOptimize(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
        benchmark::DoNotOptimize(poll.nButtons);
    }
}
BENCHMARK(BM_PollInputAndPeekMessage);

void BM_WritePngScreenshot(benchmark::State& state)
{
    std::vector<std::uint16_t> pixels(800 * 600);
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        pixels[i] = static_cast<std::uint16_t>(i * 2654435761u >> 16);
    }
    const ScratchFolder folder("bench_shot");
    const std::string sPath = (folder.path() / "shot.png").string();
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            platformWritePng16(sPath.c_str(), pixels.data(), 1600, 800, 600, PlatformPixelFormat::RGB565));
    }
}
BENCHMARK(BM_WritePngScreenshot)->Unit(benchmark::kMillisecond);

} // namespace
