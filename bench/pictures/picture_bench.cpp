// The picture library's per-frame and load-time work: a screen-sized picture
// encoded, parsed and converted, and a caption rendered as every frame that
// shows it does.
#include <benchmark/benchmark.h>

#include <vector>

#include "IKFont.h"
#include "loader_client.h"
#include "platform/big5.h"
#include "pictures/picsource.h"
#include "pictures/screen_pixel_format.h"

namespace {

// Measures the picture library on one 800x600 16-bit screen: building a Picture from raw pixels,
// parsing the file image that buildFileImage makes from such a picture in each screen pixel mode,
// and rendering a caption through a font component made by the loader. screenPixels gives the
// first two benchmarks the same fixed input, so their byte rates can be compared.
constexpr std::uint32_t kWidth = 800;
constexpr std::uint32_t kHeight = 600;

// A screen of pixels where about one pixel in five is the key, in runs.
std::vector<std::uint16_t> screenPixels()
{
    std::vector<std::uint16_t> pixels(kWidth * kHeight);
    for (std::uint32_t i = 0; i < pixels.size(); ++i) {
        // Pixels come in runs of 37: when (i / 37) % 5 is 0 the run is 0, the key passed below.
        // For example, i 0..36 are 0 and i 37..184 are not. The OR with 1 keeps every other pixel
        // non-zero, so only those runs match the key.
        pixels[i] = (i / 37) % 5 == 0 ? 0 : static_cast<std::uint16_t>(i * 2654435761u >> 16 | 1);
    }
    return pixels;
}

void BM_CreateFromPixels(benchmark::State& state)
{
    const std::vector<std::uint16_t> pixels = screenPixels();
    for (auto _ : state) {
        Picture picture;
        // The last argument, 0, is the key, matching the zero runs of screenPixels.
        picture.createFromPixels(pixels.data(), kWidth, kHeight, 0);
        benchmark::DoNotOptimize(picture.m_pData);
    }
    // Counts the input as two bytes a pixel: 800 * 600 * 2 = 960000 bytes per iteration.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * kWidth * kHeight * 2);
}
BENCHMARK(BM_CreateFromPixels);

void BM_ParseScreenPicture(benchmark::State& state)
{
    // Arg 0 or 1 sets the screen format before the source picture is built and its file image
    // made, so both steps run in the chosen mode.
    setScreenRGB555(state.range(0) != 0);
    const std::vector<std::uint16_t> pixels = screenPixels();
    Picture source;
    source.createFromPixels(pixels.data(), kWidth, kHeight, 0);
    std::vector<std::uint8_t> image;
    source.buildFileImage(image);
    for (auto _ : state) {
        Picture picture;
        // Each iteration parses into a fresh Picture. The result is kept alive so the parse is not
        // optimised away.
        benchmark::DoNotOptimize(picture.parse(image.data(), image.size()));
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * image.size()));
    // Sets the flag back to false so benchmarks run after this one start from that state.
    setScreenRGB555(false);
}
BENCHMARK(BM_ParseScreenPicture)->Arg(0)->Arg(1);

void BM_CaptionText(benchmark::State& state)
{
    auto* pFont = static_cast<IKFont*>(makeThroughLoader(IID_IKFont, nullptr));
    if (pFont == nullptr) {
        state.SkipWithError("no font component");
        return;
    }
    // The font is set up for an 800x600 screen before any text is rendered.
    pFont->Init(800, 600);
    const char* pszCaption = big5Text("你的商店顧客都很滿意呢! 可以試著多加些售價");
    for (auto _ : state) {
        Picture picture;
        // Renders the whole caption on every iteration, as each frame that shows it does.
        picture.createText(pFont, pszCaption, 0x000000, 0x00FFFF);
        benchmark::DoNotOptimize(picture.m_pData);
    }
    pFont->Release();
}
BENCHMARK(BM_CaptionText)->Unit(benchmark::kMicrosecond);

} // namespace
