#pragma once
// The canvas's per-pixel loops over runs of 16-bit pixels, built for wide
// vectors where the processor has them and picked on first use.
// Each gives exactly what blendPixel and depthPasses (pixel_ops.h) give pixel
// by pixel, for any run length: the last, partial vector of a run goes
// through the same vector code.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "pixel_ops.h"

// nAlpha in 1..255.
template <class F>
void blendRunWide(std::uint16_t* pDest, const std::uint16_t* pSource, std::size_t nCount, std::int32_t nAlpha);

// The blend with alpha 128: per channel the floor of the mean.
template <class F>
void halfRunWide(std::uint16_t* pDest, const std::uint16_t* pSource, std::size_t nCount);

// Blends (alpha 1..255) the pixels whose depth + base is not farther than
// the plane's.
template <class F>
void depthBlendRunWide(std::uint16_t* pDest, const std::uint16_t* pSource, const std::uint8_t* pDepth,
                       const std::uint8_t* pPlane, std::size_t nCount, std::int32_t nBase, std::int32_t nAlpha);

// Copies the pixels whose depth + base is not farther than the plane's.
void depthCopyRunWide(std::uint16_t* pDest, const std::uint16_t* pSource, const std::uint8_t* pDepth,
                      const std::uint8_t* pPlane, std::size_t nCount, std::int32_t nBase);

// One build of the loops, for one instruction set.
struct BlendLoops
{
    const char* pszName;
    void (*pBlend565)(std::uint16_t*, const std::uint16_t*, std::size_t, std::int32_t);
    void (*pBlend555)(std::uint16_t*, const std::uint16_t*, std::size_t, std::int32_t);
    void (*pHalf565)(std::uint16_t*, const std::uint16_t*, std::size_t);
    void (*pHalf555)(std::uint16_t*, const std::uint16_t*, std::size_t);
    void (*pDepthBlend565)(std::uint16_t*, const std::uint16_t*, const std::uint8_t*, const std::uint8_t*, std::size_t,
                           std::int32_t, std::int32_t);
    void (*pDepthBlend555)(std::uint16_t*, const std::uint16_t*, const std::uint8_t*, const std::uint8_t*, std::size_t,
                           std::int32_t, std::int32_t);
    void (*pDepthCopy)(std::uint16_t*, const std::uint16_t*, const std::uint8_t*, const std::uint8_t*, std::size_t,
                       std::int32_t);
};

// Every build this processor runs, widest first; the first is the one the
// functions above use. The choice is made in code rather than by the loader,
// so that sanitizer builds and every compiler run the same loops.
std::vector<std::reference_wrapper<const BlendLoops>> runnableBlendLoops();
