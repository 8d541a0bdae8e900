#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <set>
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
// by shown frames. Two safety nets keep any loop from waiting forever: a
// busy wait on timeGetTime, and a process where nothing has moved time for
// kPlatformClockQuietMs, make it follow the real clock.
struct VirtualClock
{
    std::mutex mutex;
    std::condition_variable moved;
    std::condition_variable woke;
    std::uint64_t nNow = 0;
    RealClock::time_point lastMove = RealClock::now();
    std::uint32_t nReadsSinceMove = 0;
    // Threads the driving thread waits for, one entry per wait.
    std::vector<const void*> awaited;
    // Wake times of the threads sleeping now.
    std::multiset<std::uint64_t> sleepers;
    // The wake times of the threads that woke from a Sleep and have not
    // slept again or ended.
    std::multiset<std::uint64_t> awake;

    void advanceLocked(std::uint64_t nMilliseconds)
    {
        nNow += nMilliseconds;
        lastMove = RealClock::now();
        nReadsSinceMove = 0;
        // Only when a sleeper's time came: a frame wakes no thread for nothing.
        if (!sleepers.empty() && *sleepers.begin() <= nNow) {
            moved.notify_all();
        }
    }

    void followRealTimeAfterLocked(std::uint32_t nStallMs)
    {
        const auto now = RealClock::now();
        const auto stalled = std::chrono::duration_cast<std::chrono::milliseconds>(now - lastMove).count();
        if (stalled >= static_cast<long long>(nStallMs)) {
            advanceLocked(static_cast<std::uint64_t>(stalled));
        }
    }

    // Moves time on for the driving thread and lets the threads whose wake
    // time came run up to their next Sleep before it goes on: their work
    // between two sleeps then takes no virtual time, however busy the
    // machine is. A thread that blocks elsewhere holds the driver up for
    // kPlatformClockWakeWaitMs once, not at every later step.
    void driveLocked(std::unique_lock<std::mutex>& lock, std::uint64_t nMilliseconds)
    {
        const std::uint64_t nBefore = nNow;
        advanceLocked(nMilliseconds);
        woke.wait_for(lock, std::chrono::milliseconds(kPlatformClockWakeWaitMs), [this, nBefore] {
            const bool bNoneDue = sleepers.empty() || *sleepers.begin() > nNow;
            const bool bNoneRunning = awake.empty() || *awake.rbegin() <= nBefore;
            return bNoneDue && bNoneRunning;
        });
    }
};

// Never destroyed: threads that outlive main (detached ones at exit) may
// still sleep on it.
VirtualClock& virtualClock()
{
    static VirtualClock* s_pClock = new VirtualClock;
    return *s_pClock;
}

// Whether this background thread is between a Sleep and its next one, and
// the time it woke at. At the thread's end it stops counting as awake.
struct AwakeMark
{
    bool bAwake = false;
    std::multiset<std::uint64_t>::iterator itEntry;

    void wokeAt(std::uint64_t nWake)
    {
        VirtualClock& clock = virtualClock();
        std::lock_guard lock(clock.mutex);
        clearLocked(clock);
        itEntry = clock.awake.insert(nWake);
        bAwake = true;
    }

    void clearLocked(VirtualClock& clock)
    {
        if (bAwake) {
            clock.awake.erase(itEntry);
            bAwake = false;
            clock.woke.notify_all();
        }
    }

    ~AwakeMark()
    {
        if (bAwake) {
            VirtualClock& clock = virtualClock();
            std::lock_guard lock(clock.mutex);
            clearLocked(clock);
        }
    }
};

thread_local AwakeMark t_awake;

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

// Returns the wake time of a background sleeper (0 for the driver).
std::uint64_t sleepVirtual(DWORD nMilliseconds)
{
    VirtualClock& clock = virtualClock();
    std::unique_lock lock(clock.mutex);
    if (drivesClock()) {
        clock.driveLocked(lock, nMilliseconds);
        return 0;
    }
    t_awake.clearLocked(clock);
    const std::uint64_t nWake = clock.nNow + nMilliseconds;
    const auto itSleeper = clock.sleepers.insert(nWake);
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
        clock.moved.wait_for(lock, std::chrono::milliseconds(kPlatformClockQuietMs));
        clock.followRealTimeAfterLocked(kPlatformClockQuietMs);
    }
    clock.sleepers.erase(itSleeper);
    return nWake;
}

} // namespace

DWORD timeGetTime()
{
    if (!platformIsHeadless()) {
        const auto elapsed = RealClock::now() - realStart();
        return static_cast<DWORD>(std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count());
    }
    VirtualClock& clock = virtualClock();
    std::lock_guard lock(clock.mutex);
    // Many reads with no movement between them: a busy wait.
    if (++clock.nReadsSinceMove >= kPlatformClockBusyReads) {
        clock.followRealTimeAfterLocked(kPlatformClockStallMs);
    }
    return static_cast<DWORD>(kPlatformVirtualStartMs + clock.nNow);
}

DWORD GetTickCount()
{
    return timeGetTime();
}

void Sleep(DWORD nMilliseconds)
{
    std::uint64_t nWokeAt = 0;
    if (platformIsHeadless() && nMilliseconds > 0) {
        nWokeAt = sleepVirtual(nMilliseconds);
    } else if (nMilliseconds > 0) {
        std::this_thread::sleep_for(std::chrono::milliseconds(nMilliseconds));
    } else {
        std::this_thread::yield();
    }
    // A suspended thread is held here; it counts as awake only once it runs.
    platformThreadCheckpoint();
    if (nWokeAt != 0) {
        t_awake.wokeAt(nWokeAt);
    }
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
    // A background thread's frame (the loading screen's animation) moves no
    // time: it comes at a moment set by the host's speed, and the sleepers it
    // woke would race the program thread.
    if (!drivesClock()) {
        return;
    }
    VirtualClock& clock = virtualClock();
    std::unique_lock lock(clock.mutex);
    clock.driveLocked(lock, kPlatformFrameStepMs);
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
