#pragma once
// The per-pixel work of the canvas on runs of 16-bit pixels, in one of the
// two pixel formats. Every run is blended with one formula, whatever its
// length: per channel d' = d + floor((s - d) * a / 256), a in 0..256.
#include <cstddef>
#include <cstdint>
#include <cstring>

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

// nAlpha in 1..255; 0 and 256 are handled by the caller as nothing and copy.
template <class F>
inline void blendRun(std::uint16_t* __restrict pDest, const std::uint16_t* __restrict pSource, std::size_t nCount,
                     std::int32_t nAlpha)
{
    for (std::size_t i = 0; i < nCount; ++i) {
        pDest[i] = blendPixel<F>(pSource[i], pDest[i], nAlpha);
    }
}

// Copies the pixels whose depth (+ base) is not farther than the plane's.
inline void depthCopyRun(std::uint16_t* __restrict pDest, const std::uint16_t* __restrict pSource,
                         const std::uint8_t* __restrict pDepth, const std::uint8_t* __restrict pPlane,
                         std::size_t nCount, std::int32_t nBase)
{
    for (std::size_t i = 0; i < nCount; ++i) {
        const bool bPass = static_cast<std::int32_t>(pDepth[i]) + nBase <= static_cast<std::int32_t>(pPlane[i]);
        pDest[i] = bPass ? pSource[i] : pDest[i];
    }
}

template <class F>
inline void depthBlendRun(std::uint16_t* __restrict pDest, const std::uint16_t* __restrict pSource,
                          const std::uint8_t* __restrict pDepth, const std::uint8_t* __restrict pPlane,
                          std::size_t nCount, std::int32_t nBase, std::int32_t nAlpha)
{
    for (std::size_t i = 0; i < nCount; ++i) {
        const bool bPass = static_cast<std::int32_t>(pDepth[i]) + nBase <= static_cast<std::int32_t>(pPlane[i]);
        const std::uint16_t nBlended = blendPixel<F>(pSource[i], pDest[i], nAlpha);
        pDest[i] = bPass ? nBlended : pDest[i];
    }
}

// The plane keeps the nearer of its value and depth + base.
inline void depthWriteRun(std::uint8_t* __restrict pPlane, const std::uint8_t* __restrict pDepth, std::size_t nCount,
                          std::int32_t nBase)
{
    for (std::size_t i = 0; i < nCount; ++i) {
        const std::int32_t v = static_cast<std::int32_t>(pDepth[i]) + nBase;
        const std::int32_t nPlane = pPlane[i];
        pPlane[i] = static_cast<std::uint8_t>(v < nPlane ? v : nPlane);
    }
}
