#pragma once
// The reference every frame benchmark is read against: one memcpy of an
// 800x600 16-bit frame, measured in the same process.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <vector>

// One memcpy of nBytes measured inline, for a benchmark of one long
// iteration or one held against other bytes: seconds per copy, the fastest
// of a few rounds of about 480 MB each.
inline double memcpySeconds(std::size_t nBytes)
{
    const std::size_t nRound = std::size_t{480} * 1000 * 1000;
    const int nCopies = static_cast<int>(std::max<std::size_t>(4, nRound / std::max<std::size_t>(nBytes, 1)));
    const std::vector<std::uint8_t> source(nBytes, 0x5A);
    std::vector<std::uint8_t> dest(nBytes);
    double fBest = 1e9;
    for (int nRound = 0; nRound < 5; ++nRound) {
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < nCopies; ++i) {
            std::memcpy(dest.data(), source.data(), nBytes);
            benchmark::DoNotOptimize(dest.data());
            benchmark::ClobberMemory();
        }
        const double fSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        fBest = std::min(fBest, fSeconds / nCopies);
    }
    return fBest;
}

// The frame's reference measured inline: seconds per copy of an 800x600 frame.
inline double frameMemcpySeconds()
{
    return memcpySeconds(800 * 600 * 2);
}

inline void measureFrameMemcpy(benchmark::State& state)
{
    constexpr std::size_t kBytes = 800 * 600 * 2;
    const std::vector<std::uint8_t> source(kBytes, 0x5A);
    std::vector<std::uint8_t> dest(kBytes);
    for (auto _ : state) {
        std::memcpy(dest.data(), source.data(), kBytes);
        benchmark::DoNotOptimize(dest.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(kBytes));
}
