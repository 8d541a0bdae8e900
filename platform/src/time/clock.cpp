#include <chrono>
#include <thread>

#include "win32/time.h"

namespace {

std::chrono::steady_clock::time_point startTime()
{
    static const auto s_start = std::chrono::steady_clock::now();
    return s_start;
}

} // namespace

DWORD timeGetTime()
{
    const auto elapsed = std::chrono::steady_clock::now() - startTime();
    return static_cast<DWORD>(std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count());
}

DWORD GetTickCount()
{
    return timeGetTime();
}

void Sleep(DWORD nMilliseconds)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(nMilliseconds));
}
