/*
 * Turns the real time since the last batch into a count of store steps, drains whole clock minutes
 * from a time-unit accumulator, clamps hot-key speed changes and sorts a value into thirds of a
 * range. planTickBatch keeps the caller's adaptive factor across calls: batches that arrive late
 * lower it and quick ones raise it, so slow machines run fewer steps per batch.
 */
#include "simulation/tick_rules.h"

#include <algorithm>

namespace {
constexpr std::int32_t SLOW_SPEED = 50;
constexpr std::uint32_t FAST_BATCH_MS = 100;
constexpr std::int32_t SPEED_MAX = 100;
} // namespace

TickBatch planTickBatch(std::int32_t nGameSpeed, std::uint32_t nElapsed, std::int32_t& nFactor)
{
    TickBatch batch;
    // Compared unsigned, as the clock difference is.
    if (nElapsed <= static_cast<std::uint32_t>(nGameSpeed)) {
        return batch;
    }
    const std::int32_t n = std::max(nGameSpeed, 1);
    batch.bRun = true;
    batch.nDivisor = static_cast<std::uint32_t>(n);
    if (n > SLOW_SPEED) {
        batch.nSteps = 1;
        return batch;
    }
    // Over 100 ms since the last batch lowers the factor by one, anything else raises it by one,
    // always within 1..10.
    nFactor = nElapsed > FAST_BATCH_MS ? std::max(nFactor - 1, TICK_FACTOR_MIN)
                                       : std::min(nFactor + 1, TICK_FACTOR_MAX);
    // Example: speed 10 and factor 5 give (50 - 10) / 50 x 5 = 4 steps; speed 0 counts as 1, so at
    // most 0.98 x 10 = 9.8, cut to 9.
    const double fSteps =
        std::max(static_cast<double>(SLOW_SPEED - n) / SLOW_SPEED * static_cast<double>(nFactor), 1.0);
    batch.nSteps = static_cast<std::uint32_t>(fSteps);
    return batch;
}

std::uint64_t takeClockMinutes(std::int32_t& nAccumulator)
{
    if (nAccumulator < UNITS_PER_MINUTE) {
        return 0;
    }
    const std::int32_t nMinutes = nAccumulator / UNITS_PER_MINUTE;
    nAccumulator %= UNITS_PER_MINUTE;
    return static_cast<std::uint64_t>(nMinutes);
}

std::int32_t changeGameSpeed(std::int32_t nGameSpeed, std::int32_t nDelta)
{
    return std::clamp(nGameSpeed + nDelta, 0, SPEED_MAX);
}

std::int32_t customerBand(std::int32_t nValue, std::int32_t nMin, std::int32_t nMax)
{
    // Example: range 0..90 gives thirds of 30, so below 30 is 0, above 60 is 2, and 30 to 60 is 1.
    const std::int32_t nThird = (nMax - nMin) / 3;
    if (nValue < nMin + nThird) {
        return 0;
    }
    return nValue > nMax - nThird ? 2 : 1;
}
