// The program's generator. Main thread only (the simulation, the city and
// the screens draw from it); no lock.
#include "simulation/game_random.h"

namespace {
std::uint32_t g_nRandomState = 1;
} // namespace

void gameSeedRandom(std::uint32_t nSeed)
{
    g_nRandomState = nSeed;
}

std::int32_t gameRandom()
{
    g_nRandomState = g_nRandomState * 214013u + 2531011u;
    return static_cast<std::int32_t>((g_nRandomState >> 16) & 0x7FFFu);
}

std::int32_t gameRandomIf(bool bDraw)
{
    const std::uint32_t nNext = g_nRandomState * 214013u + 2531011u;
    g_nRandomState = bDraw ? nNext : g_nRandomState;
    return static_cast<std::int32_t>((nNext >> 16) & 0x7FFFu);
}

std::uint32_t gameRandomState()
{
    return g_nRandomState;
}
