#pragma once
// Counts along the Fibonacci numbers for nValues byte values, shuffled: a
// code tree as deep as the values are many, for the long-code paths.
#include <cstdint>
#include <utility>
#include <vector>

inline std::vector<std::uint8_t> makeFibonacciSkewedBytes(int nValues)
{
    std::vector<std::uint8_t> skewed;
    std::uint32_t a = 1;
    std::uint32_t b = 1;
    for (int v = 0; v < nValues; ++v) {
        skewed.insert(skewed.end(), a, static_cast<std::uint8_t>(v * 7));
        const std::uint32_t c = a + b;
        a = b;
        b = c;
    }
    std::uint32_t nSeed = 99;
    for (std::size_t i = skewed.size() - 1; i > 0; --i) {
        nSeed = nSeed * 1664525u + 1013904223u;
        std::swap(skewed[i], skewed[(nSeed >> 8) % (i + 1)]);
    }
    return skewed;
}
