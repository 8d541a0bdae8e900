#pragma once
// The reference every frame benchmark is read against: one memcpy of an
// 800x600 16-bit frame, measured in the same process.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <vector>

// The same reference measured inline, for a benchmark of one long iteration:
// seconds per copy, the fastest of a few rounds.
inline double frameMemcpySeconds()
{
    constexpr std::size_t kBytes = 800 * 600 * 2;
    constexpr int kCopies = 500;
    const std::vector<std::uint8_t> source(kBytes, 0x5A);
    std::vector<std::uint8_t> dest(kBytes);
    double fBest = 1e9;
    for (int nRound = 0; nRound < 5; ++nRound) {
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < kCopies; ++i) {
            std::memcpy(dest.data(), source.data(), kBytes);
            benchmark::DoNotOptimize(dest.data());
            benchmark::ClobberMemory();
        }
        const double fSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        fBest = std::min(fBest, fSeconds / kCopies);
    }
    return fBest;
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
