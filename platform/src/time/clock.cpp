#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/clock.h"
#include "platform/display.h"
#include "threads/thread_checkpoint.h"
#include "win32/time.h"

namespace {

using RealClock = std::chrono::steady_clock;

enum class ClockRole
{
    Unset,
    Program,
    Background,
};

thread_local ClockRole t_eRole = ClockRole::Unset;
thread_local char t_cThreadToken;
// Stands for "any thread" in the list of awaited threads.
const char g_cAnyThread = 0;
std::atomic<bool> g_bProgramThreadNamed{false};

RealClock::time_point realStart()
{
    static const auto s_start = RealClock::now();
    return s_start;
}

// Virtual time in milliseconds. It moves by the program thread's sleeps and
// by shown frames; when neither happens for kPlatformClockStallMs of real
// time, it follows the real clock so that no timed loop waits forever.
struct VirtualClock
{
    std::mutex mutex;
    std::condition_variable moved;
    std::uint64_t nNow = 0;
    RealClock::time_point lastMove = RealClock::now();
    // Threads the driving thread waits for, one entry per wait.
    std::vector<const void*> awaited;

    void advanceLocked(std::uint64_t nMilliseconds)
    {
        nNow += nMilliseconds;
        lastMove = RealClock::now();
        moved.notify_all();
    }

    void followRealTimeLocked()
    {
        const auto now = RealClock::now();
        const auto stalled = std::chrono::duration_cast<std::chrono::milliseconds>(now - lastMove).count();
        if (stalled >= static_cast<long long>(kPlatformClockStallMs)) {
            advanceLocked(static_cast<std::uint64_t>(stalled));
        }
    }
};

VirtualClock& virtualClock()
{
    static VirtualClock s_clock;
    return s_clock;
}

bool drivesClock()
{
    switch (t_eRole) {
    case ClockRole::Program:
        return true;
    case ClockRole::Background:
        return false;
    case ClockRole::Unset:
        break;
    }
    return !g_bProgramThreadNamed.load();
}

void sleepVirtual(DWORD nMilliseconds)
{
    VirtualClock& clock = virtualClock();
    std::unique_lock lock(clock.mutex);
    if (drivesClock()) {
        clock.advanceLocked(nMilliseconds);
        lock.unlock();
        std::this_thread::yield();
        return;
    }
    const std::uint64_t nWake = clock.nNow + nMilliseconds;
    const void* pSelf = platformClockThreadToken();
    while (clock.nNow < nWake) {
        const bool bAwaited =
            std::any_of(clock.awaited.begin(), clock.awaited.end(),
                        [pSelf](const void* pThread) { return pThread == pSelf || pThread == &g_cAnyThread; });
        if (bAwaited) {
            // The driving thread waits for this one to end: nobody else will
            // move the clock, so the sleeper does.
            clock.advanceLocked(nWake - clock.nNow);
            break;
        }
        clock.moved.wait_for(lock, std::chrono::milliseconds(kPlatformClockStallMs));
        clock.followRealTimeLocked();
    }
}

} // namespace

// Headless the start is a fixed date, so that runs repeat.
constexpr std::uint64_t kVirtualStartMs = 0;

DWORD timeGetTime()
{
    if (!platformIsHeadless()) {
        const auto elapsed = RealClock::now() - realStart();
        return static_cast<DWORD>(std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count());
    }
    VirtualClock& clock = virtualClock();
    std::lock_guard lock(clock.mutex);
    clock.followRealTimeLocked();
    return static_cast<DWORD>(kVirtualStartMs + clock.nNow);
}

DWORD GetTickCount()
{
    return timeGetTime();
}

void Sleep(DWORD nMilliseconds)
{
    if (platformIsHeadless() && nMilliseconds > 0) {
        sleepVirtual(nMilliseconds);
    } else if (nMilliseconds > 0) {
        std::this_thread::sleep_for(std::chrono::milliseconds(nMilliseconds));
    } else {
        std::this_thread::yield();
    }
    platformThreadCheckpoint();
}

void platformClockSetProgramThread()
{
    t_eRole = ClockRole::Program;
    g_bProgramThreadNamed.store(true);
}

void platformClockSetBackgroundThread()
{
    t_eRole = ClockRole::Background;
}

void platformClockFrameShown()
{
    if (!platformIsHeadless()) {
        return;
    }
    VirtualClock& clock = virtualClock();
    std::lock_guard lock(clock.mutex);
    clock.advanceLocked(kPlatformFrameStepMs);
}

const void* platformClockThreadToken()
{
    return &t_cThreadToken;
}

PlatformClockBlockedWait::PlatformClockBlockedWait() : PlatformClockBlockedWait(&g_cAnyThread) {}

PlatformClockBlockedWait::PlatformClockBlockedWait(const void* pThread)
{
    if (pThread == nullptr || !drivesClock()) {
        return;
    }
    m_pThread = pThread;
    VirtualClock& clock = virtualClock();
    std::lock_guard lock(clock.mutex);
    clock.awaited.push_back(pThread);
    clock.moved.notify_all();
}

PlatformClockBlockedWait::~PlatformClockBlockedWait()
{
    if (m_pThread == nullptr) {
        return;
    }
    VirtualClock& clock = virtualClock();
    std::lock_guard lock(clock.mutex);
    const auto it = std::find(clock.awaited.begin(), clock.awaited.end(), m_pThread);
    if (it != clock.awaited.end()) {
        clock.awaited.erase(it);
    }
}
