/*
 * Compiles one loop source up to three times, each under its own target options and in its own
 * namespace with its own kLoops table, and on first use picks the widest build the running
 * processor supports. The public template specializations at the end all forward through
 * chosenLoops() to the matching function pointer, so callers never learn which build runs.
 * runnableBlendLoops lists the builds the processor can run, widest first, always ending with the
 * portable one. chosenLoops keeps the front of that list for the rest of the process.
 */
#include "blend_runs.h"

#include <cstring>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

#define CANVAS_INLINE [[gnu::always_inline]] inline

// Each build of the loops is the same source under another target, told by
// CANVAS_LOOPS_AVX2 whether it may use AVX2's instructions, CANVAS_LOOPS_AVX512
// whether AVX-512's masked loads and stores. Compilers other
// than GCC build the portable loops alone.
namespace {

namespace portable_loops {
// Each build's macros are undefined after its include, so the next build can define them again
// with other values.
#define CANVAS_LOOPS_NAME "portable"
#define CANVAS_LOOPS_AVX2 0
#define CANVAS_LOOPS_AVX512 0
#include "blend_loops.inc"
#undef CANVAS_LOOPS_AVX512
#undef CANVAS_LOOPS_AVX2
#undef CANVAS_LOOPS_NAME
} // namespace portable_loops

#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__)
// Set only for GCC on x86-64, not Clang. Without it the wide namespaces and CPU checks are never
// compiled, and runnableBlendLoops returns the portable build alone.
#define CANVAS_WIDE_LOOPS 1
#pragma GCC push_options
#pragma GCC target("avx2")
namespace avx2_loops {
#define CANVAS_LOOPS_NAME "avx2"
#define CANVAS_LOOPS_AVX2 1
#define CANVAS_LOOPS_AVX512 0
#include "blend_loops.inc"
#undef CANVAS_LOOPS_AVX512
#undef CANVAS_LOOPS_AVX2
#undef CANVAS_LOOPS_NAME
} // namespace avx2_loops
#pragma GCC pop_options

#pragma GCC push_options
#pragma GCC target("avx2,avx512f,avx512bw,avx512vl")
namespace avx512_loops {
#define CANVAS_LOOPS_NAME "avx512"
#define CANVAS_LOOPS_AVX2 1
#define CANVAS_LOOPS_AVX512 1
#include "blend_loops.inc"
#undef CANVAS_LOOPS_AVX512
#undef CANVAS_LOOPS_AVX2
#undef CANVAS_LOOPS_NAME
} // namespace avx512_loops
#pragma GCC pop_options
#endif

#if defined(CANVAS_WIDE_LOOPS)
bool runsAvx512()
{
#if defined(__x86_64__)
    // __builtin_cpu_init is called first so the check also works when this runs before the
    // runtime's own CPU detection, for example from a static initializer.
    __builtin_cpu_init();
    // Both avx512bw and avx512vl must be present before the AVX-512 build counts as runnable.
    return __builtin_cpu_supports("avx512bw") && __builtin_cpu_supports("avx512vl");
#else
    return false;
#endif
}

bool runsAvx2()
{
#if defined(__x86_64__)
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2");
#else
    return false;
#endif
}
#endif

const BlendLoops& chosenLoops()
{
    // Initialised once, on the first call. The vector returned by runnableBlendLoops is a
    // temporary, but its entries refer to the namespace-level kLoops objects, so the reference
    // stays valid after the vector is gone.
    static const BlendLoops& loops = runnableBlendLoops().front().get();
    return loops;
}

} // namespace

std::vector<std::reference_wrapper<const BlendLoops>> runnableBlendLoops()
{
    std::vector<std::reference_wrapper<const BlendLoops>> loops;
#if defined(CANVAS_WIDE_LOOPS)
    // An AVX-512 machine also gets the AVX2 entry after it, so every runnable build can be listed
    // and compared.
    if (runsAvx512()) {
        loops.emplace_back(avx512_loops::kLoops);
    }
    if (runsAvx2()) {
        loops.emplace_back(avx2_loops::kLoops);
    }
#endif
    // Appended unconditionally, so the list is never empty and front() in chosenLoops always has
    // an entry.
    loops.emplace_back(portable_loops::kLoops);
    return loops;
}

template <>
void blendRunWide<Rgb565Format>(std::uint16_t* pDest, const std::uint16_t* pSource, std::size_t nCount,
                                std::int32_t nAlpha)
{
    // Every specialization below works the same way: one indirect call through the chosen table,
    // with the arguments passed through unchanged.
    chosenLoops().pBlend565(pDest, pSource, nCount, nAlpha);
}

template <>
void blendRunWide<Rgb555Format>(std::uint16_t* pDest, const std::uint16_t* pSource, std::size_t nCount,
                                std::int32_t nAlpha)
{
    chosenLoops().pBlend555(pDest, pSource, nCount, nAlpha);
}

template <>
void halfRunWide<Rgb565Format>(std::uint16_t* pDest, const std::uint16_t* pSource, std::size_t nCount)
{
    chosenLoops().pHalf565(pDest, pSource, nCount);
}

template <>
void halfRunWide<Rgb555Format>(std::uint16_t* pDest, const std::uint16_t* pSource, std::size_t nCount)
{
    chosenLoops().pHalf555(pDest, pSource, nCount);
}

template <>
void depthBlendRunWide<Rgb565Format>(std::uint16_t* pDest, const std::uint16_t* pSource, const std::uint8_t* pDepth,
                                     const std::uint8_t* pPlane, std::size_t nCount, std::int32_t nBase,
                                     std::int32_t nAlpha)
{
    chosenLoops().pDepthBlend565(pDest, pSource, pDepth, pPlane, nCount, nBase, nAlpha);
}

template <>
void depthBlendRunWide<Rgb555Format>(std::uint16_t* pDest, const std::uint16_t* pSource, const std::uint8_t* pDepth,
                                     const std::uint8_t* pPlane, std::size_t nCount, std::int32_t nBase,
                                     std::int32_t nAlpha)
{
    chosenLoops().pDepthBlend555(pDest, pSource, pDepth, pPlane, nCount, nBase, nAlpha);
}

void depthCopyRunWide(std::uint16_t* pDest, const std::uint16_t* pSource, const std::uint8_t* pDepth,
                      const std::uint8_t* pPlane, std::size_t nCount, std::int32_t nBase)
{
    chosenLoops().pDepthCopy(pDest, pSource, pDepth, pPlane, nCount, nBase);
}
