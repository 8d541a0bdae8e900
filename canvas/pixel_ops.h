#pragma once
// The per-pixel work of the canvas on runs of 16-bit pixels, in one of the
// two pixel formats. Every run is blended with one formula, whatever its
// length: per channel d' = d + floor((s - d) * a / 256), a in 0..256.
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
// Eight pixels at once, with exactly the per-pixel formula: channel
// differences times alpha stay within 16 bits (63 x 256).
template <class F>
inline __m128i blendEight(__m128i s, __m128i d, __m128i a)
{
    const __m128i redMax = _mm_set1_epi16(static_cast<short>(F::kRedMax));
    const __m128i greenMax = _mm_set1_epi16(static_cast<short>(F::kGreenMax));
    const __m128i blueMax = _mm_set1_epi16(static_cast<short>(F::kBlueMax));
    const __m128i sr = _mm_and_si128(_mm_srli_epi16(s, F::kRedShift), redMax);
    const __m128i sg = _mm_and_si128(_mm_srli_epi16(s, F::kGreenShift), greenMax);
    const __m128i sb = _mm_and_si128(s, blueMax);
    const __m128i dr = _mm_and_si128(_mm_srli_epi16(d, F::kRedShift), redMax);
    const __m128i dg = _mm_and_si128(_mm_srli_epi16(d, F::kGreenShift), greenMax);
    const __m128i db = _mm_and_si128(d, blueMax);
    const __m128i r = _mm_add_epi16(dr, _mm_srai_epi16(_mm_mullo_epi16(_mm_sub_epi16(sr, dr), a), 8));
    const __m128i g = _mm_add_epi16(dg, _mm_srai_epi16(_mm_mullo_epi16(_mm_sub_epi16(sg, dg), a), 8));
    const __m128i b = _mm_add_epi16(db, _mm_srai_epi16(_mm_mullo_epi16(_mm_sub_epi16(sb, db), a), 8));
    return _mm_or_si128(_mm_or_si128(_mm_slli_epi16(r, F::kRedShift), _mm_slli_epi16(g, F::kGreenShift)), b);
}

inline __m128i loadEight(const std::uint16_t* p)
{
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
}

inline void storeEight(std::uint16_t* p, __m128i v)
{
    _mm_storeu_si128(reinterpret_cast<__m128i*>(p), v);
}

// Eight depth bytes widened to 16-bit lanes.
inline __m128i loadEightBytes(const std::uint8_t* p)
{
    return _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(p)), _mm_setzero_si128());
}

// All ones in the lanes whose depth + base is farther than the plane.
inline __m128i depthFails(const std::uint8_t* pDepth, const std::uint8_t* pPlane, __m128i base)
{
    return _mm_cmpgt_epi16(_mm_add_epi16(loadEightBytes(pDepth), base), loadEightBytes(pPlane));
}

inline __m128i select(__m128i keepMask, __m128i kept, __m128i other)
{
    return _mm_or_si128(_mm_and_si128(keepMask, kept), _mm_andnot_si128(keepMask, other));
}
#endif

// nAlpha in 1..255; 0 and 256 are handled by the caller as nothing and copy.
template <class F>
inline void blendRun(std::uint16_t* __restrict pDest, const std::uint16_t* __restrict pSource, std::size_t nCount,
                     std::int32_t nAlpha)
{
    std::size_t i = 0;
#if defined(__SSE2__)
    const __m128i a = _mm_set1_epi16(static_cast<short>(nAlpha));
    for (; i + 8 <= nCount; i += 8) {
        storeEight(pDest + i, blendEight<F>(loadEight(pSource + i), loadEight(pDest + i), a));
    }
#endif
    for (; i < nCount; ++i) {
        pDest[i] = blendPixel<F>(pSource[i], pDest[i], nAlpha);
    }
}

inline bool depthPasses(std::uint8_t nDepth, std::uint8_t nPlane, std::int32_t nBase)
{
    return static_cast<std::int32_t>(nDepth) + nBase <= static_cast<std::int32_t>(nPlane);
}

// Copies the pixels whose depth (+ base) is not farther than the plane's.
inline void depthCopyRun(std::uint16_t* __restrict pDest, const std::uint16_t* __restrict pSource,
                         const std::uint8_t* __restrict pDepth, const std::uint8_t* __restrict pPlane,
                         std::size_t nCount, std::int32_t nBase)
{
    std::size_t i = 0;
#if defined(__SSE2__)
    const __m128i base = _mm_set1_epi16(static_cast<short>(nBase));
    for (; i + 8 <= nCount; i += 8) {
        const __m128i fails = depthFails(pDepth + i, pPlane + i, base);
        storeEight(pDest + i, select(fails, loadEight(pDest + i), loadEight(pSource + i)));
    }
#endif
    for (; i < nCount; ++i) {
        if (depthPasses(pDepth[i], pPlane[i], nBase)) {
            pDest[i] = pSource[i];
        }
    }
}

template <class F>
inline void depthBlendRun(std::uint16_t* __restrict pDest, const std::uint16_t* __restrict pSource,
                          const std::uint8_t* __restrict pDepth, const std::uint8_t* __restrict pPlane,
                          std::size_t nCount, std::int32_t nBase, std::int32_t nAlpha)
{
    std::size_t i = 0;
#if defined(__SSE2__)
    const __m128i base = _mm_set1_epi16(static_cast<short>(nBase));
    const __m128i a = _mm_set1_epi16(static_cast<short>(nAlpha));
    for (; i + 8 <= nCount; i += 8) {
        const __m128i fails = depthFails(pDepth + i, pPlane + i, base);
        const __m128i d = loadEight(pDest + i);
        storeEight(pDest + i, select(fails, d, blendEight<F>(loadEight(pSource + i), d, a)));
    }
#endif
    for (; i < nCount; ++i) {
        if (depthPasses(pDepth[i], pPlane[i], nBase)) {
            pDest[i] = blendPixel<F>(pSource[i], pDest[i], nAlpha);
        }
    }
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
