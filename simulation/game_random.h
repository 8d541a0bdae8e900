#pragma once
// The program's one pseudo-random generator: state x 214013 + 2531011, each
// result bits 16-30 of the new state (0-32767). The kernel seeds it at
// start-up; every draw of the game goes through it, none through the C
// library, so a seeded headless run repeats exactly.
#include <cstdint>

constexpr std::int32_t GAME_RAND_MAX = 32767;

void gameSeedRandom(std::uint32_t nSeed);
// 0-32767.
std::int32_t gameRandom();
// gameRandom when bDraw, else the state stays and the result means nothing.
// Without a branch: loops that draw for some items and not others, in no
// pattern the processor could learn, would otherwise mispredict.
std::int32_t gameRandomIf(bool bDraw);
// The state, so a test or a save can put it back.
std::uint32_t gameRandomState();
