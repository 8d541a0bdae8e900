#pragma once
// The reference every frame benchmark is read against: one memcpy of an
// 800x600 16-bit frame, measured in the same process.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <vector>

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
