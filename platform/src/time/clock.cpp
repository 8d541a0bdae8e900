#include <chrono>
#include <thread>

#include "platform/clock.h"
#include "platform/display.h"
#include "threads/lockstep.h"
#include "threads/thread_checkpoint.h"
#include "win32/threads.h"
#include "win32/time.h"

namespace {

using RealClock = std::chrono::steady_clock;

RealClock::time_point realStart()
{
    static const auto s_start = RealClock::now();
    return s_start;
}

// Asked on every clock read: kept here, without a call into another file.
bool isHeadless()
{
    static const bool s_bHeadless = platformIsHeadless();
    return s_bHeadless;
}

} // namespace

DWORD timeGetTime()
{
    if (!isHeadless()) {
        const auto elapsed = RealClock::now() - realStart();
        return static_cast<DWORD>(std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count());
    }
    std::uint64_t nNow = 0;
    if (!lockstepTryReadClock(nNow)) {
        auto lock = lockstepLock();
        nNow = lockstepReadClock(lock);
    }
    return static_cast<DWORD>(kPlatformVirtualStartMs + nNow);
}

DWORD GetTickCount()
{
    return timeGetTime();
}

void Sleep(DWORD nMilliseconds)
{
    if (!platformIsHeadless()) {
        if (nMilliseconds > 0) {
            std::this_thread::sleep_for(std::chrono::milliseconds(nMilliseconds));
        } else {
            std::this_thread::yield();
        }
    } else if (nMilliseconds > 0) {
        auto lock = lockstepLock();
        if (lockstepDrives()) {
            lockstepDrive(lock, nMilliseconds);
        } else {
            lockstepWait(lock, [] { return false; }, nMilliseconds, "Sleep");
        }
    }
    // A suspended thread is held here.
    platformThreadCheckpoint();
}

void platformClockSetProgramThread()
{
    lockstepSetProgramThread();
}

void platformClockSetBackgroundThread()
{
    lockstepSetBackgroundThread();
}

void platformClockFrameShown()
{
    // A frame of another thread (the loading screen's animation) moves no
    // time: only the driving thread's frames do.
    if (!platformIsHeadless() || !lockstepDrives()) {
        return;
    }
    auto lock = lockstepLock();
    lockstepDrive(lock, kPlatformFrameStepMs);
}
