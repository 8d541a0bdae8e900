#pragma once
// The running game's timing rules: how real time between frames becomes
// store steps and how store steps become clock minutes. Free of the screen
// so that tests can drive them with any times.
#include <cstdint>

// Time units a store step adds; 60 units make one clock minute.
constexpr std::int32_t STEP_TIME_UNITS = 5;
constexpr std::int32_t UNITS_PER_MINUTE = 60;
// The adaptive factor starts here and never leaves 1..10.
constexpr std::int32_t TICK_FACTOR_MAX = 10;
constexpr std::int32_t TICK_FACTOR_MIN = 1;

struct TickBatch
{
    // False while too little time passed for a batch; nothing else is set.
    bool bRun = false;
    std::uint32_t nSteps = 0;
    // The speed the ticker's step is divided by (the game speed, at least 1).
    std::uint32_t nDivisor = 1;
};

// One look of the tick loop at the time since the last batch. nGameSpeed is
// the settings' 0-100 (lower is faster); nFactor is the loop's adaptive
// factor, adapted here when the batch runs at speeds up to 50.
TickBatch planTickBatch(std::int32_t nGameSpeed, std::uint32_t nElapsed, std::int32_t& nFactor);

// Whole clock minutes held in the accumulator: they leave it, the rest
// stays. 0 while it holds less than one minute.
std::uint64_t takeClockMinutes(std::int32_t& nAccumulator);

// The hot-key change of the game speed: a step of 5 held to 0-100.
std::int32_t changeGameSpeed(std::int32_t nGameSpeed, std::int32_t nDelta);

// 0 low, 1 middle, 2 high: where a value lies in thirds of [nMin, nMax].
std::int32_t customerBand(std::int32_t nValue, std::int32_t nMin, std::int32_t nMax);
