#pragma once
// The per-pixel work of the canvas on runs of 16-bit pixels, in one of the
// two pixel formats. Every run is blended with one formula, whatever its
// length: per channel d' = d + floor((s - d) * a / 256), a in 0..256. The
// blending loops themselves are in blend_runs.h.
#include <cstddef>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

struct Rgb565Format
{
    static constexpr int kRedShift = 11;
    static constexpr int kGreenShift = 5;
    static constexpr std::uint32_t kRedMax = 0x1F;
    static constexpr std::uint32_t kGreenMax = 0x3F;
    static constexpr std::uint32_t kBlueMax = 0x1F;
};

struct Rgb555Format
{
    static constexpr int kRedShift = 10;
    static constexpr int kGreenShift = 5;
    static constexpr std::uint32_t kRedMax = 0x1F;
    static constexpr std::uint32_t kGreenMax = 0x1F;
    static constexpr std::uint32_t kBlueMax = 0x1F;
};

inline void copyRun(std::uint16_t* pDest, const std::uint16_t* pSource, std::size_t nCount)
{
    std::memcpy(pDest, pSource, nCount * sizeof(std::uint16_t));
}

template <class F>
inline std::uint16_t blendPixel(std::uint32_t nSource, std::uint32_t nDest, std::int32_t nAlpha)
{
    const std::int32_t sr = static_cast<std::int32_t>((nSource >> F::kRedShift) & F::kRedMax);
    const std::int32_t sg = static_cast<std::int32_t>((nSource >> F::kGreenShift) & F::kGreenMax);
    const std::int32_t sb = static_cast<std::int32_t>(nSource & F::kBlueMax);
    const std::int32_t dr = static_cast<std::int32_t>((nDest >> F::kRedShift) & F::kRedMax);
    const std::int32_t dg = static_cast<std::int32_t>((nDest >> F::kGreenShift) & F::kGreenMax);
    const std::int32_t db = static_cast<std::int32_t>(nDest & F::kBlueMax);
    // An arithmetic right shift is the floor of the division by 256.
    const std::int32_t r = dr + (((sr - dr) * nAlpha) >> 8);
    const std::int32_t g = dg + (((sg - dg) * nAlpha) >> 8);
    const std::int32_t b = db + (((sb - db) * nAlpha) >> 8);
    return static_cast<std::uint16_t>((r << F::kRedShift) | (g << F::kGreenShift) | b);
}

#if defined(__SSE2__)
// Eight depth bytes widened to 16-bit lanes.
inline __m128i loadEightBytes(const std::uint8_t* p)
{
    return _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(p)), _mm_setzero_si128());
}
#endif

inline bool depthPasses(std::uint8_t nDepth, std::uint8_t nPlane, std::int32_t nBase)
{
    return static_cast<std::int32_t>(nDepth) + nBase <= static_cast<std::int32_t>(nPlane);
}

// The plane keeps the nearer of its value and depth + base.
inline void depthWriteRun(std::uint8_t* __restrict pPlane, const std::uint8_t* __restrict pDepth, std::size_t nCount,
                          std::int32_t nBase)
{
    std::size_t i = 0;
#if defined(__SSE2__)
    const __m128i base = _mm_set1_epi16(static_cast<short>(nBase));
    for (; i + 8 <= nCount; i += 8) {
        const __m128i v = _mm_add_epi16(loadEightBytes(pDepth + i), base);
        const __m128i nearer = _mm_min_epi16(v, loadEightBytes(pPlane + i));
        _mm_storel_epi64(reinterpret_cast<__m128i*>(pPlane + i), _mm_packus_epi16(nearer, nearer));
    }
#endif
    for (; i < nCount; ++i) {
        const std::int32_t v = static_cast<std::int32_t>(pDepth[i]) + nBase;
        if (v < pPlane[i]) {
            pPlane[i] = static_cast<std::uint8_t>(v);
        }
    }
}
