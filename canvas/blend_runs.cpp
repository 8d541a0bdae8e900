#include "blend_runs.h"

#include <cstring>

#define CANVAS_INLINE [[gnu::always_inline]] inline

namespace {

// Sixteen pixels a step: one AVX2 register, two SSE2 ones. Vectors travel by
// reference between the helpers, never by value, so that no function's
// calling convention depends on the instruction set.
constexpr std::size_t kLanes = 16;
typedef std::int16_t Lanes __attribute__((vector_size(kLanes * sizeof(std::int16_t))));
typedef std::uint16_t UnsignedLanes __attribute__((vector_size(kLanes * sizeof(std::uint16_t))));
typedef std::uint8_t ByteLanes __attribute__((vector_size(kLanes)));

CANVAS_INLINE void loadPixels(Lanes& v, const std::uint16_t* p)
{
    std::memcpy(&v, p, sizeof v);
}

CANVAS_INLINE void storePixels(std::uint16_t* p, const Lanes& v)
{
    std::memcpy(p, &v, sizeof v);
}

// Depth bytes widened to lanes: a conversion is two unpacks with SSE2, but
// four instructions with AVX2 where the interleave with zeros is one.
struct WidenByConversion
{
    CANVAS_INLINE static void load(Lanes& v, const std::uint8_t* p)
    {
        ByteLanes bytes;
        std::memcpy(&bytes, p, sizeof bytes);
        v = __builtin_convertvector(bytes, Lanes);
    }
};

struct WidenByInterleave
{
    CANVAS_INLINE static void load(Lanes& v, const std::uint8_t* p)
    {
        ByteLanes bytes;
        std::memcpy(&bytes, p, sizeof bytes);
        const ByteLanes zero = {};
        v = (Lanes)__builtin_shufflevector(bytes, zero, 0, 16, 1, 16, 2, 16, 3, 16, 4, 16, 5, 16, 6, 16, 7, 16, 8, 16,
                                           9, 16, 10, 16, 11, 16, 12, 16, 13, 16, 14, 16, 15, 16);
    }
};

// The top channel of a pixel, from a logical shift; the mask is needed only
// where a spare bit sits above it.
template <class F>
CANVAS_INLINE void topChannel(Lanes& out, const UnsignedLanes& pixel)
{
    const UnsignedLanes shifted = pixel >> F::kRedShift;
    if constexpr ((F::kRedMax << F::kRedShift) == 0xF800) {
        out = (Lanes)shifted;
    } else {
        out = (Lanes)(shifted & static_cast<std::uint16_t>(F::kRedMax));
    }
}

// floor(x / 256) << nShift, modulo 2^16, with one shift: the shift and a
// mask are cheaper than two shifts.
template <int nShift>
CANVAS_INLINE void floorShifted(UnsignedLanes& out, const Lanes& x)
{
    constexpr auto kKept = static_cast<std::uint16_t>(0xFFFFu << nShift);
    if constexpr (nShift >= 8) {
        out = ((UnsignedLanes)x << (nShift - 8)) & kKept;
    } else {
        out = (UnsignedLanes)(x >> (8 - nShift)) & kKept;
    }
}

// d + floor((s - d) * a / 256) per channel. Each channel's change is added
// to the destination pixel in place: the sum of the shifted changes is the
// new pixel, since no channel leaves its range. Changes times alpha stay
// within 16 bits (63 x 255); an arithmetic shift is the floor of a division.
template <class F>
CANVAS_INLINE void blendLanes(Lanes& out, const Lanes& s, const Lanes& d, std::int16_t nAlpha)
{
    const auto su = (UnsignedLanes)s;
    const auto du = (UnsignedLanes)d;
    Lanes sr;
    Lanes dr;
    topChannel<F>(sr, su);
    topChannel<F>(dr, du);
    UnsignedLanes r;
    floorShifted<F::kRedShift>(r, (sr - dr) * nAlpha);
    // Green is masked in place: its difference is shifted down once.
    constexpr auto kGreenBits = static_cast<std::int16_t>(F::kGreenMax << F::kGreenShift);
    const Lanes greenChange = ((s & kGreenBits) - (d & kGreenBits)) >> F::kGreenShift;
    UnsignedLanes g;
    floorShifted<F::kGreenShift>(g, greenChange * nAlpha);
    constexpr auto kBlueBits = static_cast<std::int16_t>(F::kBlueMax);
    const auto b = (UnsignedLanes)((((s & kBlueBits) - (d & kBlueBits)) * nAlpha) >> 8);
    constexpr auto kUsedBits = static_cast<std::uint16_t>(F::kRedMax << F::kRedShift | F::kGreenMax << F::kGreenShift |
                                                          F::kBlueMax);
    const UnsignedLanes blended = (du & kUsedBits) + r + g + b;
    out = (Lanes)blended;
}

// The floor of the mean per channel: the common bits plus half the differing
// ones, each channel's lowest differing bit dropped rather than carried into
// the channel below.
template <class F>
CANVAS_INLINE void halfLanes(Lanes& out, const Lanes& s, const Lanes& d)
{
    constexpr auto kUsedBits = static_cast<std::uint16_t>(F::kRedMax << F::kRedShift | F::kGreenMax << F::kGreenShift |
                                                          F::kBlueMax);
    constexpr auto kLowBits = static_cast<std::uint16_t>(1u << F::kRedShift | 1u << F::kGreenShift | 1u);
    constexpr auto kHalvable = static_cast<std::uint16_t>(kUsedBits & ~kLowBits);
    const auto su = (UnsignedLanes)s;
    const auto du = (UnsignedLanes)d;
    const UnsignedLanes mean = (su & du & kUsedBits) + (((su ^ du) & kHalvable) >> 1);
    out = (Lanes)mean;
}

// All ones in the lanes whose depth + base is farther than the plane.
template <class Widen>
CANVAS_INLINE void depthFails(Lanes& fails, const std::uint8_t* pDepth, const std::uint8_t* pPlane, std::int16_t nBase)
{
    Lanes depth;
    Lanes plane;
    Widen::load(depth, pDepth);
    Widen::load(plane, pPlane);
    fails = (depth + nBase) > plane;
}

CANVAS_INLINE void select(Lanes& out, const Lanes& keepMask, const Lanes& kept, const Lanes& other)
{
    out = (keepMask & kept) | (~keepMask & other);
}

// Where a run's steps read and write: the run's own memory for whole steps,
// a padded copy for a run shorter than one step.
struct Step
{
    std::uint16_t* pDest;
    const std::uint16_t* pSource;
    const std::uint8_t* pDepth;
    const std::uint8_t* pPlane;
};

// Runs compute(run, i, out) for the step at i over a run and stores each result into the
// destination. The last partial step is taken as the run's last whole step,
// worked out from the pixels as they were and stored after the others, so
// that every pixel gets the value of its own one blend. A run shorter than a
// step goes through padded copies.
template <class Compute>
CANVAS_INLINE void overRun(const Step& run, std::size_t nCount, Compute compute)
{
    Lanes out;
    if (nCount < kLanes) {
        std::uint16_t dest[kLanes] = {};
        std::uint16_t source[kLanes] = {};
        std::uint8_t depth[kLanes] = {};
        std::uint8_t plane[kLanes] = {};
        std::memcpy(dest, run.pDest, nCount * sizeof(std::uint16_t));
        std::memcpy(source, run.pSource, nCount * sizeof(std::uint16_t));
        if (run.pDepth != nullptr) {
            std::memcpy(depth, run.pDepth, nCount);
            std::memcpy(plane, run.pPlane, nCount);
        }
        compute(Step{dest, source, depth, plane}, 0, out);
        storePixels(dest, out);
        std::memcpy(run.pDest, dest, nCount * sizeof(std::uint16_t));
        return;
    }
    const std::size_t nWhole = nCount - nCount % kLanes;
    Lanes last;
    const bool bPartial = nWhole != nCount;
    if (bPartial) {
        compute(run, nCount - kLanes, last);
    }
    for (std::size_t i = 0; i < nWhole; i += kLanes) {
        compute(run, i, out);
        storePixels(run.pDest + i, out);
    }
    if (bPartial) {
        storePixels(run.pDest + nCount - kLanes, last);
    }
}

template <class F>
CANVAS_INLINE void blendRunBody(std::uint16_t* pDest, const std::uint16_t* pSource, std::size_t nCount,
                                std::int32_t nAlpha)
{
    const auto a = static_cast<std::int16_t>(nAlpha);
    overRun(Step{pDest, pSource, nullptr, nullptr}, nCount, [a](const Step& step, std::size_t i, Lanes& out) {
        Lanes s;
        Lanes d;
        loadPixels(s, step.pSource + i);
        loadPixels(d, step.pDest + i);
        blendLanes<F>(out, s, d, a);
    });
}

template <class F>
CANVAS_INLINE void halfRunBody(std::uint16_t* pDest, const std::uint16_t* pSource, std::size_t nCount)
{
    overRun(Step{pDest, pSource, nullptr, nullptr}, nCount, [](const Step& step, std::size_t i, Lanes& out) {
        Lanes s;
        Lanes d;
        loadPixels(s, step.pSource + i);
        loadPixels(d, step.pDest + i);
        halfLanes<F>(out, s, d);
    });
}

template <class F, class Widen>
CANVAS_INLINE void depthBlendRunBody(std::uint16_t* pDest, const std::uint16_t* pSource, const std::uint8_t* pDepth,
                                     const std::uint8_t* pPlane, std::size_t nCount, std::int32_t nBase,
                                     std::int32_t nAlpha)
{
    const auto a = static_cast<std::int16_t>(nAlpha);
    const auto base = static_cast<std::int16_t>(nBase);
    overRun(Step{pDest, pSource, pDepth, pPlane}, nCount, [a, base](const Step& step, std::size_t i, Lanes& out) {
        Lanes s;
        Lanes d;
        Lanes fails;
        Lanes blended;
        loadPixels(s, step.pSource + i);
        loadPixels(d, step.pDest + i);
        depthFails<Widen>(fails, step.pDepth + i, step.pPlane + i, base);
        blendLanes<F>(blended, s, d, a);
        select(out, fails, d, blended);
    });
}

#define CANVAS_LOOPS(Name, Target, Widen)                                                                            \
    Target void Name##Blend565(std::uint16_t* pDest, const std::uint16_t* pSource, std::size_t nCount,               \
                               std::int32_t nAlpha)                                                                  \
    {                                                                                                                \
        blendRunBody<Rgb565Format>(pDest, pSource, nCount, nAlpha);                                                  \
    }                                                                                                                \
    Target void Name##Blend555(std::uint16_t* pDest, const std::uint16_t* pSource, std::size_t nCount,               \
                               std::int32_t nAlpha)                                                                  \
    {                                                                                                                \
        blendRunBody<Rgb555Format>(pDest, pSource, nCount, nAlpha);                                                  \
    }                                                                                                                \
    Target void Name##Half565(std::uint16_t* pDest, const std::uint16_t* pSource, std::size_t nCount)                \
    {                                                                                                                \
        halfRunBody<Rgb565Format>(pDest, pSource, nCount);                                                           \
    }                                                                                                                \
    Target void Name##Half555(std::uint16_t* pDest, const std::uint16_t* pSource, std::size_t nCount)                \
    {                                                                                                                \
        halfRunBody<Rgb555Format>(pDest, pSource, nCount);                                                           \
    }                                                                                                                \
    Target void Name##DepthBlend565(std::uint16_t* pDest, const std::uint16_t* pSource, const std::uint8_t* pDepth,  \
                                    const std::uint8_t* pPlane, std::size_t nCount, std::int32_t nBase,              \
                                    std::int32_t nAlpha)                                                             \
    {                                                                                                                \
        depthBlendRunBody<Rgb565Format, Widen>(pDest, pSource, pDepth, pPlane, nCount, nBase, nAlpha);               \
    }                                                                                                                \
    Target void Name##DepthBlend555(std::uint16_t* pDest, const std::uint16_t* pSource, const std::uint8_t* pDepth,  \
                                    const std::uint8_t* pPlane, std::size_t nCount, std::int32_t nBase,              \
                                    std::int32_t nAlpha)                                                             \
    {                                                                                                                \
        depthBlendRunBody<Rgb555Format, Widen>(pDest, pSource, pDepth, pPlane, nCount, nBase, nAlpha);               \
    }                                                                                                                \
    constexpr BlendLoops k##Name##Loops{#Name,         Name##Blend565,      Name##Blend555,     Name##Half565,       \
                                        Name##Half555, Name##DepthBlend565, Name##DepthBlend555};

CANVAS_LOOPS(portable, [[gnu::noinline]], WidenByConversion)
#if defined(__x86_64__)
CANVAS_LOOPS(avx2, __attribute__((target("avx2"))), WidenByInterleave)
CANVAS_LOOPS(avx512, __attribute__((target("avx2,avx512f,avx512bw,avx512vl"))), WidenByInterleave)
#endif

bool runsAvx512()
{
#if defined(__x86_64__)
    __builtin_cpu_init();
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

const BlendLoops& chosenLoops()
{
    static const BlendLoops& loops = runnableBlendLoops().front().get();
    return loops;
}

} // namespace

std::vector<std::reference_wrapper<const BlendLoops>> runnableBlendLoops()
{
    std::vector<std::reference_wrapper<const BlendLoops>> loops;
#if defined(__x86_64__)
    if (runsAvx512()) {
        loops.emplace_back(kavx512Loops);
    }
    if (runsAvx2()) {
        loops.emplace_back(kavx2Loops);
    }
#endif
    loops.emplace_back(kportableLoops);
    return loops;
}

template <>
void blendRunWide<Rgb565Format>(std::uint16_t* pDest, const std::uint16_t* pSource, std::size_t nCount,
                                std::int32_t nAlpha)
{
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
