// Throughput of the canvas's draws of a full 800x600 span picture, and of the
// copy into a surface, beside memcpy of the same bytes. Run headless:
//   RQ5_HEADLESS=1 build/bin/canvas_bench
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "frame_memcpy.h"
#include "canvas_test_support.h"
#include "component_maker.h"
#include "display_test_support.h"

namespace {

constexpr int kWidth = 800;
constexpr int kHeight = 600;
constexpr std::int64_t kFrameBytes = std::int64_t{kWidth} * kHeight * 2;

// One span per row, as the picture library builds a full-screen picture.
template <class TPixel>
std::vector<TestSpan<TPixel>> fullScreenSpans(TPixel nFirst, int nWidth = kWidth, int nHeight = kHeight)
{
    std::vector<TestSpan<TPixel>> spans;
    for (int y = 0; y < nHeight; ++y) {
        std::vector<TPixel> row(static_cast<std::size_t>(nWidth));
        for (int x = 0; x < nWidth; ++x) {
            row[static_cast<std::size_t>(x)] = static_cast<TPixel>(nFirst + x + y);
        }
        spans.push_back({0, static_cast<std::uint16_t>(y), row});
    }
    return spans;
}

struct Scene
{
    Scene()
        : pCanvas(makeComponent<ICanvas>(IID_ICanvas)), colour(kWidth, kHeight, fullScreenSpans<std::uint16_t>(0x1234)),
          depth(kWidth, kHeight, fullScreenSpans<std::uint8_t>(0))
    {
        const CanvasDesc desc{CANVAS_DEPTH_PLANE, kWidth, kHeight};
        pCanvas->Create(&desc);
        const FillRectDesc grey{128, 128, 128, 0, 0, 0, kWidth, kHeight};
        pCanvas->FillRect(&grey);
    }
    ~Scene() { pCanvas->Release(); }

    ICanvas* pCanvas;
    ColourPicture colour;
    DepthPicture depth;
};

void drawWith(benchmark::State& state, std::uint32_t nMode, std::uint16_t nAlpha)
{
    Scene scene;
    // A plane at 200 lets the near pixels of the depth picture through and
    // holds the far ones back.
    const DepthDesc depth{0, 0, &scene.depth.picture};
    const DrawEffect effect{nMode, 0, nAlpha, &depth};
    const DepthDesc clear{DEPTH_CLEAR | DEPTH_CLEAR_VALUE | 200, 0, nullptr};
    const DrawEffect clearEffect{0, 0, 0, &clear};
    scene.pCanvas->Draw(0, 0, nullptr, &clearEffect);
    for (auto _ : state) {
        scene.pCanvas->Draw(0, 0, &scene.colour.picture, nMode == 0 ? nullptr : &effect);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * kFrameBytes);
}

void BM_Memcpy(benchmark::State& state)
{
    measureFrameMemcpy(state);
}

void BM_DrawOpaque(benchmark::State& state)
{
    drawWith(state, 0, 256);
}
void BM_DrawAlpha(benchmark::State& state)
{
    drawWith(state, DRAWEFFECT_ALPHA, 150);
}
void BM_DrawHalfBlend(benchmark::State& state)
{
    drawWith(state, DRAWEFFECT_HALF, 0);
}
void BM_DrawDepthTested(benchmark::State& state)
{
    drawWith(state, DRAWEFFECT_DEPTH, 256);
}
void BM_DrawDepthTestedAlpha(benchmark::State& state)
{
    drawWith(state, DRAWEFFECT_DEPTH_ALPHA, 150);
}

void BM_CopyToSurface(benchmark::State& state)
{
    Scene scene;
    IDirectDraw7* pDirectDraw = nullptr;
    DirectDrawCreateEx(nullptr, reinterpret_cast<LPVOID*>(&pDirectDraw), IID_IDirectDraw7, nullptr);
    IDirectDrawSurface7* pSurface = createSystemSurface(pDirectDraw, kWidth, kHeight);
    for (auto _ : state) {
        scene.pCanvas->CopyToSurface(pSurface);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * kFrameBytes);
    pSurface->Release();
    pDirectDraw->Release();
}

// A 3200x1600 picture (a map, say) drawn through the 800x600 canvas: the
// same visible pixels as BM_DrawOpaque, ten times the picture.
void BM_DrawLargeThroughClip(benchmark::State& state)
{
    Scene scene;
    const ColourPicture large(4 * kWidth, 1600, fullScreenSpans<std::uint16_t>(0x1234, 4 * kWidth, 1600));
    for (auto _ : state) {
        scene.pCanvas->Draw(-1200, -500, &large.picture, nullptr);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * kFrameBytes);
}

BENCHMARK(BM_Memcpy);
BENCHMARK(BM_DrawOpaque);
BENCHMARK(BM_DrawLargeThroughClip);
BENCHMARK(BM_DrawAlpha);
BENCHMARK(BM_DrawHalfBlend);
BENCHMARK(BM_DrawDepthTested);
BENCHMARK(BM_DrawDepthTestedAlpha);
BENCHMARK(BM_CopyToSurface);

} // namespace
