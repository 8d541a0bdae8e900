// The display stand-in's Blt beside plain loops doing the same work in the
// same process: a colour fill beside std::fill_n, a 320x240 to 800x600
// stretch beside a nearest-neighbour loop and a colour-keyed copy beside a
// typed loop with the key test. Compare each pair's bytes_per_second.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include <benchmark/benchmark.h>

#include "frame_memcpy.h"
#include "display_test_support.h"

namespace {

constexpr int kWidth = 800;
constexpr int kHeight = 600;
constexpr int kVideoWidth = 320;
constexpr int kVideoHeight = 240;
// 800 * 600 * 2 = 960000 bytes. The first factor is widened to 64 bits so the products with
// iteration counts cannot overflow int.
constexpr std::int64_t kFrameBytes = std::int64_t{kWidth} * kHeight * 2;
constexpr std::uint16_t kKey = 0xF81F;

// A sprite-like picture: runs of the key colour between runs of colours.
std::uint16_t patternPixel(int x, int y)
{
    // A pixel is the key when (x / 7 + y / 3) % 3 is 0. For example, x 0..6 with y 0..2 gives 0,
    // so the key. x 7..13 with the same y gives 1, so a colour from x * 37 + y * 11.
    return ((x / 7 + y / 3) % 3 == 0) ? kKey : static_cast<std::uint16_t>(x * 37 + y * 11);
}

// Built anew in each Blt benchmark, before its timed loop. The destructor releases the surfaces
// before the DirectDraw object that made them.
struct Surfaces
{
    Surfaces()
    {
        DirectDrawCreateEx(nullptr, reinterpret_cast<LPVOID*>(&pDirectDraw), IID_IDirectDraw7, nullptr);
        pFrame = createSystemSurface(pDirectDraw, kWidth, kHeight);
        pSprite = createSystemSurface(pDirectDraw, kWidth, kHeight);
        pVideo = createSystemSurface(pDirectDraw, kVideoWidth, kVideoHeight);
        // The frame surface is not painted, since every Blt benchmark writes the whole of it.
        paint(pSprite, kWidth, kHeight);
        paint(pVideo, kVideoWidth, kVideoHeight);
        DDCOLORKEY key{kKey, kKey};
        // Low and high are both kKey, so only that one value is skipped when a Blt passes
        // DDBLT_KEYSRC.
        pSprite->SetColorKey(DDCKEY_SRCBLT, &key);
    }
    ~Surfaces()
    {
        pVideo->Release();
        pSprite->Release();
        pFrame->Release();
        pDirectDraw->Release();
    }

    static void paint(IDirectDrawSurface7* pSurface, int nWidth, int nHeight)
    {
        DDSURFACEDESC2 desc{};
        desc.dwSize = sizeof(desc);
        pSurface->Lock(nullptr, &desc, DDLOCK_WAIT, nullptr);
        for (int y = 0; y < nHeight; ++y) {
            // Each row starts at y * lPitch, not y * width, because the surface's pitch can be
            // wider than nWidth * 2 bytes.
            auto* pRow = reinterpret_cast<std::uint16_t*>(static_cast<std::uint8_t*>(desc.lpSurface) + y * desc.lPitch);
            for (int x = 0; x < nWidth; ++x) {
                pRow[x] = patternPixel(x, y);
            }
        }
        pSurface->Unlock(nullptr);
    }

    IDirectDraw7* pDirectDraw = nullptr;
    IDirectDrawSurface7* pFrame = nullptr;
    IDirectDrawSurface7* pSprite = nullptr;
    IDirectDrawSurface7* pVideo = nullptr;
};

std::vector<std::uint16_t> patternOf(int nWidth, int nHeight)
{
    std::vector<std::uint16_t> pixels(static_cast<std::size_t>(nWidth) * nHeight);
    for (int y = 0; y < nHeight; ++y) {
        for (int x = 0; x < nWidth; ++x) {
            pixels[static_cast<std::size_t>(y) * nWidth + x] = patternPixel(x, y);
        }
    }
    return pixels;
}

void BM_FillN(benchmark::State& state)
{
    std::vector<std::uint16_t> frame(kWidth * kHeight);
    std::uint16_t nColour = 0;
    for (auto _ : state) {
        std::fill_n(frame.data(), frame.size(), nColour++);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * kFrameBytes);
}

void BM_BltFill(benchmark::State& state)
{
    Surfaces surfaces;
    DDBLTFX fx{};
    fx.dwSize = sizeof(fx);
    for (auto _ : state) {
        // Changes the fill colour each iteration, as nColour++ does in BM_FillN, so each pair
        // writes a new value every pass.
        ++fx.dwFillColor;
        surfaces.pFrame->Blt(nullptr, nullptr, nullptr, DDBLT_COLORFILL | DDBLT_WAIT, &fx);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * kFrameBytes);
}

// Nearest neighbour with the source column of each destination column
// worked out once: the plain typed loop.
void BM_StretchLoop(benchmark::State& state)
{
    const std::vector<std::uint16_t> video = patternOf(kVideoWidth, kVideoHeight);
    std::vector<std::uint16_t> frame(kWidth * kHeight);
    std::vector<int> columns(kWidth);
    for (int x = 0; x < kWidth; ++x) {
        // Maps each destination column to a source column once, outside the timing. For example, x
        // = 2 gives 2 * 320 / 800 = 0, x = 3 gives 1 and x = 799 gives 319.
        columns[x] = x * kVideoWidth / kWidth;
    }
    for (auto _ : state) {
        for (int y = 0; y < kHeight; ++y) {
            // The source row is worked out the same way: y = 599 gives 599 * 240 / 600 = 239.
            const std::uint16_t* pSource = video.data() + (y * kVideoHeight / kHeight) * kVideoWidth;
            std::uint16_t* pDest = frame.data() + y * kWidth;
            for (int x = 0; x < kWidth; ++x) {
                pDest[x] = pSource[columns[x]];
            }
        }
        benchmark::ClobberMemory();
    }
    // Counts the 960000 destination bytes written, not the 320 * 240 * 2 bytes read.
    state.SetBytesProcessed(state.iterations() * kFrameBytes);
}

void BM_BltStretch(benchmark::State& state)
{
    Surfaces surfaces;
    for (auto _ : state) {
        // With no rectangles, the whole 320x240 video surface goes to the whole 800x600 frame,
        // which is the stretch that BM_StretchLoop does by hand.
        surfaces.pFrame->Blt(nullptr, surfaces.pVideo, nullptr, DDBLT_WAIT, nullptr);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * kFrameBytes);
}

void BM_ColourKeyLoop(benchmark::State& state)
{
    const std::vector<std::uint16_t> sprite = patternOf(kWidth, kHeight);
    std::vector<std::uint16_t> frame(kWidth * kHeight);
    for (auto _ : state) {
        for (std::size_t i = 0; i < frame.size(); ++i) {
            // Where the sprite holds the key, the frame keeps the value it already had.
            if (sprite[i] != kKey) {
                frame[i] = sprite[i];
            }
        }
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * kFrameBytes);
}

void BM_BltColourKey(benchmark::State& state)
{
    Surfaces surfaces;
    for (auto _ : state) {
        // DDBLT_KEYSRC uses the key set on the sprite in the Surfaces constructor.
        surfaces.pFrame->Blt(nullptr, surfaces.pSprite, nullptr, DDBLT_KEYSRC | DDBLT_WAIT, nullptr);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * kFrameBytes);
}

void BM_Memcpy(benchmark::State& state)
{
    measureFrameMemcpy(state);
}

void BM_BltCopy(benchmark::State& state)
{
    Surfaces surfaces;
    for (auto _ : state) {
        // The same sprite copied without the key flag, so its difference from BM_BltColourKey is
        // the cost of the key test.
        surfaces.pFrame->Blt(nullptr, surfaces.pSprite, nullptr, DDBLT_WAIT, nullptr);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * kFrameBytes);
}

BENCHMARK(BM_FillN);
BENCHMARK(BM_BltFill);
BENCHMARK(BM_StretchLoop);
BENCHMARK(BM_BltStretch);
BENCHMARK(BM_ColourKeyLoop);
BENCHMARK(BM_BltColourKey);
BENCHMARK(BM_Memcpy);
BENCHMARK(BM_BltCopy);

} // namespace
