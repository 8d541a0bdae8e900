// Decoding a 1 MB entry of picture-like data with each codec library (made
// through the loader, as the front end makes them) and with zlib's inflate.
#include <benchmark/benchmark.h>
#include <zlib.h>

#include <vector>

#include "IHuffman.h"
#include "IRLE.h"
#include "IRLE4.h"
#include "IRLE8.h"
#include "loader_client.h"
#include "sample_bytes.h"

namespace {

// One entry is 1 << 20 = 1,048,576 bytes, and every decode and inflate below counts that many
// bytes a pass.
constexpr std::size_t kEntrySize = 1 << 20;

// Argument 0: a flat picture (solid boxes, one gradient band); 1: a shaded
// one (lit round shapes, ordered dithering).
const std::vector<std::uint8_t>& pictureEntry(std::int64_t nKind)
{
    // Function-local statics: each entry is built on the first call and then shared by every codec
    // and zlib run of the same argument.
    static const std::vector<std::uint8_t> s_flat = makePictureBytes(kEntrySize, 11);
    static const std::vector<std::uint8_t> s_shaded = makeShadedPictureBytes(kEntrySize, 11);
    // Any argument other than 0 gives the shaded entry.
    return nKind == 0 ? s_flat : s_shaded;
}

void decodeWithCodec(benchmark::State& state, std::uint32_t nId)
{
    auto* pCodec = static_cast<IKCodec*>(makeThroughLoader(nId, nullptr));
    if (pCodec == nullptr) {
        state.SkipWithError("codec library not available");
        return;
    }
    const auto& input = pictureEntry(state.range(0));
    std::uint8_t* pStream = nullptr;
    std::int32_t nStream = 0;
    // Encoding happens once, before the timed loop, so each iteration times only the decode.
    pCodec->Encode(input.data(), static_cast<std::int32_t>(input.size()), &pStream, &nStream);
    for (auto _ : state) {
        std::uint8_t* pOut = nullptr;
        std::int32_t nOut = 0;
        pCodec->Decode(pStream, nStream, &pOut, &nOut);
        benchmark::DoNotOptimize(pOut);
        // The output is freed through the same codec inside the loop, so its freeing counts in the
        // measured time.
        pCodec->Free(&pOut);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(input.size()));
    // Packed size over input size: a 262,144-byte stream gives 0.25.
    state.counters["ratio"] = static_cast<double>(nStream) / static_cast<double>(input.size());
    // The stream goes back to the codec that made it, before the codec is released.
    pCodec->Free(&pStream);
    pCodec->Release();
}

void BM_HuffmanDecode(benchmark::State& state)
{
    decodeWithCodec(state, IID_IHuffman);
}
void BM_Rle4Decode(benchmark::State& state)
{
    decodeWithCodec(state, IID_IRLE4);
}
void BM_Rle8Decode(benchmark::State& state)
{
    decodeWithCodec(state, IID_IRLE8);
}
void BM_PlainRleDecode(benchmark::State& state)
{
    decodeWithCodec(state, IID_IRLE);
}

void BM_ZlibInflate(benchmark::State& state)
{
    const auto& input = pictureEntry(state.range(0));
    uLongf nPacked = compressBound(static_cast<uLong>(input.size()));
    std::vector<Bytef> packed(nPacked);
    // compress2 rewrites nPacked from the worst-case bound to the packed length, which both
    // uncompress and the ratio then use.
    compress2(packed.data(), &nPacked, input.data(), static_cast<uLong>(input.size()), Z_DEFAULT_COMPRESSION);
    std::vector<Bytef> out(input.size());
    for (auto _ : state) {
        // uncompress overwrites nOut with the length it wrote, so it is reset to the buffer's full
        // size each pass.
        uLongf nOut = static_cast<uLongf>(out.size());
        uncompress(out.data(), &nOut, packed.data(), nPacked);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(input.size()));
    state.counters["ratio"] = static_cast<double>(nPacked) / static_cast<double>(input.size());
}

// Arguments 0 and 1 choose the flat and the shaded entry.
BENCHMARK(BM_HuffmanDecode)->Arg(0)->Arg(1);
BENCHMARK(BM_Rle4Decode)->Arg(0)->Arg(1);
BENCHMARK(BM_Rle8Decode)->Arg(0)->Arg(1);
BENCHMARK(BM_PlainRleDecode)->Arg(0)->Arg(1);
BENCHMARK(BM_ZlibInflate)->Arg(0)->Arg(1);

} // namespace
