#include "threads/lockstep.h"

#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <list>
#include <optional>
#include <string>

#include "platform/clock.h"
#include "platform/display.h"
#include "platform/log.h"
#include "win32/threads.h"

struct LockstepThread
{
    std::uint32_t nNumber = 0;
    DWORD nSystemId = 0;
    bool bWaiting = true;
    std::function<bool()> isReady;
    std::optional<std::uint64_t> nDeadline;
    const char* pszWhat = "its start";
    // Signalled only when this thread is the one to run next.
    std::condition_variable turn;
};

namespace {

using RealClock = std::chrono::steady_clock;

enum class ClockRole
{
    Unset,
    Program,
    Background,
};

// Read on every clock read: the library is linked, never loaded later, so
// its thread's variables sit where a read needs no call.
[[gnu::tls_model("initial-exec")]] thread_local ClockRole t_eRole = ClockRole::Unset;
[[gnu::tls_model("initial-exec")]] thread_local LockstepThread* t_pSelf = nullptr;
std::atomic<bool> g_bProgramThreadNamed{false};

// The threads made by CreateThread, in the order they were made. At most
// one of them runs at a time headless, and only while every driving thread
// waits inside this file: that is the lockstep.
struct Lockstep
{
    std::mutex mutex;
    // Threads outside the lockstep, and every wait with a real clock.
    std::condition_variable changed;
    // Driving threads waiting for the others to reach a wait.
    std::condition_variable settled;
    std::uint64_t nNow = 0;
    // nNow for reads without the lock: written only with it, next to nNow.
    std::atomic<std::uint64_t> nPublishedNow{0};
    // Reads of the clock by driving threads since it last moved.
    std::atomic<std::uint32_t> nReadsSinceMove{0};
    // Busy steps a driving thread may take without the lock, as nothing
    // falls due meanwhile: the high half how many more, the low half how
    // many it took. The next lock adds those to the clock.
    std::atomic<std::uint64_t> nFreeSteps{0};
    // Threads outside the lockstep waiting with a timeout.
    std::uint32_t nTimedOutsideWaiters = 0;
    std::uint32_t nNextNumber = 1;
    std::list<LockstepThread> threads;
    // Ended threads that a hand-off in progress may still notify.
    std::list<LockstepThread> ended;
    std::uint32_t nHandOffs = 0;
    // Driving threads waiting on settled.
    std::uint32_t nSettledWaiters = 0;
    LockstepThread* pRunning = nullptr;

    static bool isDue(const LockstepThread& thread, std::uint64_t nNow)
    {
        return thread.isReady() || (thread.nDeadline && *thread.nDeadline <= nNow);
    }

    // The waiting thread that runs next: the first made among those whose
    // wait is over.
    LockstepThread* nextToRunLocked()
    {
        for (LockstepThread& thread : threads) {
            if (thread.bWaiting && isDue(thread, nNow)) {
                return &thread;
            }
        }
        return nullptr;
    }

    bool isSettledLocked() { return pRunning == nullptr && nextToRunLocked() == nullptr; }

    std::optional<std::uint64_t> earliestDeadlineLocked() const
    {
        std::optional<std::uint64_t> nEarliest;
        for (const LockstepThread& thread : threads) {
            if (thread.bWaiting && thread.nDeadline && (!nEarliest || *thread.nDeadline < *nEarliest)) {
                nEarliest = thread.nDeadline;
            }
        }
        return nEarliest;
    }

    // Wakes only the thread that may run now, or the driving threads once
    // none may: a hand-off never stirs the threads that stay waiting.
    void wakeLocked()
    {
        changed.notify_all();
        if (pRunning != nullptr || !platformIsHeadless()) {
            return;
        }
        if (LockstepThread* pNext = nextToRunLocked()) {
            pNext->turn.notify_one();
        } else {
            settled.notify_all();
        }
    }

    // A driving thread moved the clock or changed a state, and settles
    // next, handing the turn on itself (settleLocked): here only the waits
    // outside the lockstep and the other driving threads hear of it.
    void tellOthersLocked()
    {
        changed.notify_all();
        // Most moves are a busy read's step, with no other driving thread.
        if (nSettledWaiters != 0 && platformIsHeadless() && pRunning == nullptr && nextToRunLocked() == nullptr) {
            settled.notify_all();
        }
    }

    void moveToLocked(std::uint64_t nTime)
    {
        if (nTime != nNow) {
            nNow = nTime;
            nPublishedNow.store(nTime, std::memory_order_relaxed);
            tellOthersLocked();
        }
    }

    // Gives the turn to thread, the lock let go meanwhile: notified under
    // the lock, the woken thread would take the processor only to block on
    // the lock at once (twice the switches on one core). The thread stays
    // in the list until the notify is done, even if it ends meanwhile.
    void handOffLocked(std::unique_lock<std::mutex>& lock, LockstepThread& thread)
    {
        ++nHandOffs;
        lock.unlock();
        thread.turn.notify_one();
        lock.lock();
        if (--nHandOffs == 0) {
            ended.clear();
        }
    }

    // A thread's record goes when it ends, or once no hand-off may still
    // notify it.
    void removeThreadLocked(const LockstepThread* pThread)
    {
        for (auto it = threads.begin(); it != threads.end(); ++it) {
            if (&*it == pThread) {
                if (nHandOffs == 0) {
                    threads.erase(it);
                } else {
                    ended.splice(ended.end(), threads, it);
                }
                return;
            }
        }
    }

    std::string describeLocked() const
    {
        std::string sText = "virtual time " + std::to_string(nNow) + " ms;";
        for (const LockstepThread& thread : threads) {
            sText += " thread " + std::to_string(thread.nNumber) + " (" + std::to_string(thread.nSystemId) + ") ";
            if (!thread.bWaiting) {
                sText += "runs;";
                continue;
            }
            sText += std::string("waits for ") + thread.pszWhat;
            if (thread.nDeadline) {
                sText += " until " + std::to_string(*thread.nDeadline);
            }
            sText += ";";
        }
        return sText;
    }

    // Real time only ends a run that is stuck: a driving thread that has
    // waited this long for the others never gets on.
    void checkWatchdogLocked(RealClock::time_point since, const char* pszWhat) const
    {
        if (RealClock::now() - since > std::chrono::milliseconds(kPlatformLockstepWatchdogMs)) {
            platformLog("lockstep watchdog: the driving thread waited %u s for %s; %s",
                        kPlatformLockstepWatchdogMs / 1000, pszWhat, describeLocked().c_str());
            std::_Exit(kPlatformLockstepStuckStatus);
        }
    }

    void waitWatchedLocked(std::unique_lock<std::mutex>& lock, RealClock::time_point since, const char* pszWhat)
    {
        ++nSettledWaiters;
        settled.wait_for(lock, std::chrono::seconds(1));
        --nSettledWaiters;
        checkWatchdogLocked(since, pszWhat);
    }

    // Lets every thread that may run now run, one after another, up to its
    // next wait.
    void settleLocked(std::unique_lock<std::mutex>& lock)
    {
        if (isSettledLocked()) {
            return;
        }
        const auto since = RealClock::now();
        bool bHandedOff = false;
        while (!isSettledLocked()) {
            if (!bHandedOff && pRunning == nullptr) {
                handOffLocked(lock, *nextToRunLocked());
                bHandedOff = true;
                continue;
            }
            waitWatchedLocked(lock, since, "the other threads to reach a wait");
            bHandedOff = false;
        }
    }

    void driveLocked(std::unique_lock<std::mutex>& lock, std::uint64_t nMilliseconds)
    {
        const std::uint64_t nTarget = nNow + nMilliseconds;
        for (;;) {
            settleLocked(lock);
            const std::optional<std::uint64_t> nWake = earliestDeadlineLocked();
            if (!nWake || *nWake > nTarget) {
                break;
            }
            moveToLocked(*nWake);
        }
        moveToLocked(nTarget);
    }

    // A thread made by CreateThread waits for its turn.
    bool waitInTurnLocked(std::unique_lock<std::mutex>& lock, LockstepThread& self,
                          const std::function<bool()>& isReady, std::optional<std::uint64_t> nDeadline,
                          const char* pszWhat)
    {
        for (;;) {
            self.bWaiting = true;
            self.isReady = isReady;
            self.nDeadline = nDeadline;
            self.pszWhat = pszWhat;
            if (pRunning == &self) {
                pRunning = nullptr;
            }
            changed.notify_all();
            if (LockstepThread* pNext = nextToRunLocked()) {
                pNext->turn.notify_one();
            } else {
                // Let go of the lock first, so that the driving thread does
                // not wake only to block on it.
                lock.unlock();
                settled.notify_all();
                lock.lock();
            }
            self.turn.wait(lock, [this, &self] { return pRunning == nullptr && nextToRunLocked() == &self; });
            pRunning = &self;
            self.bWaiting = false;
            self.isReady = nullptr;
            if (isReady()) {
                return true;
            }
            if (nDeadline && *nDeadline <= nNow) {
                return false;
            }
            // Another thread took what this one was woken for.
        }
    }

    // A driving thread waits: while nothing else can run, time moves on to
    // the next wake time (its own timeout included).
    bool waitDrivingLocked(std::unique_lock<std::mutex>& lock, const std::function<bool()>& isReady,
                           std::optional<std::uint64_t> nDeadline, const char* pszWhat)
    {
        const auto since = RealClock::now();
        for (;;) {
            settleLocked(lock);
            if (isReady()) {
                return true;
            }
            if (nDeadline && *nDeadline <= nNow) {
                return false;
            }
            std::optional<std::uint64_t> nWake = earliestDeadlineLocked();
            if (nDeadline && (!nWake || *nDeadline < *nWake)) {
                nWake = nDeadline;
            }
            if (nWake) {
                moveToLocked(*nWake);
                checkWatchdogLocked(since, pszWhat);
                continue;
            }
            // Only a thread outside the lockstep can end this wait.
            waitWatchedLocked(lock, since, pszWhat);
        }
    }

    // Any other thread (not made by CreateThread, not driving) waits
    // outside the lockstep; time moves only by the others.
    bool waitOutsideLocked(std::unique_lock<std::mutex>& lock, const std::function<bool()>& isReady,
                           std::optional<std::uint64_t> nDeadline)
    {
        nTimedOutsideWaiters += nDeadline ? 1 : 0;
        changed.wait(lock, [&] { return isReady() || (nDeadline && *nDeadline <= nNow); });
        nTimedOutsideWaiters -= nDeadline ? 1 : 0;
        return isReady();
    }

    // After a busy step: the steps that stay short of the next wake time,
    // when nobody else needs to hear of a move.
    void grantFreeStepsLocked()
    {
        if (!isSettledLocked() || nSettledWaiters != 0 || nTimedOutsideWaiters != 0) {
            return;
        }
        std::uint64_t nSteps = 0x7FFFFFFF;
        if (const std::optional<std::uint64_t> nWake = earliestDeadlineLocked()) {
            nSteps = std::min<std::uint64_t>(nSteps, (*nWake - nNow - 1) / kPlatformClockBusyStepMs);
        }
        nFreeSteps.store(nSteps << 32, std::memory_order_release);
    }

    // Every lock taken ends the free steps and adds those taken.
    void foldFreeStepsLocked()
    {
        if (nFreeSteps.load(std::memory_order_relaxed) == 0) {
            return;
        }
        const std::uint64_t nTaken = nFreeSteps.exchange(0, std::memory_order_acq_rel) & 0xFFFFFFFF;
        nNow += nTaken * kPlatformClockBusyStepMs;
        nPublishedNow.store(nNow, std::memory_order_relaxed);
    }

    // A busy step without the lock, if one is free: false if not.
    bool takeFreeStep(std::uint64_t& nTime)
    {
        std::uint64_t nWord = nFreeSteps.load(std::memory_order_acquire);
        while ((nWord >> 32) != 0) {
            const std::uint64_t nNext = nWord - (std::uint64_t{1} << 32) + 1;
            if (nFreeSteps.compare_exchange_weak(nWord, nNext, std::memory_order_acq_rel,
                                                 std::memory_order_acquire)) {
                nTime = nPublishedNow.load(std::memory_order_relaxed) + (nNext & 0xFFFFFFFF) * kPlatformClockBusyStepMs;
                return true;
            }
        }
        return false;
    }
};

// Never destroyed: threads that outlive main (detached ones at exit) may
// still wait on it. Inlined: every clock read asks for it.
[[gnu::always_inline]] inline Lockstep& lockstep()
{
    static Lockstep* s_pLockstep = new Lockstep;
    return *s_pLockstep;
}

} // namespace

std::unique_lock<std::mutex> lockstepLock()
{
    Lockstep& state = lockstep();
    std::unique_lock lock(state.mutex);
    state.foldFreeStepsLocked();
    return lock;
}

namespace {

// Inlined into the clock reads.
[[gnu::always_inline]] inline bool drives()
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

} // namespace

bool lockstepDrives()
{
    return drives();
}

void lockstepSetProgramThread()
{
    t_eRole = ClockRole::Program;
    g_bProgramThreadNamed.store(true);
}

void lockstepSetBackgroundThread()
{
    t_eRole = ClockRole::Background;
}

bool lockstepWait(std::unique_lock<std::mutex>& lock, const std::function<bool()>& isReady, DWORD nTimeoutMs,
                  const char* pszWhat)
{
    Lockstep& state = lockstep();
    if (!platformIsHeadless()) {
        if (nTimeoutMs == INFINITE) {
            state.changed.wait(lock, isReady);
            return true;
        }
        return state.changed.wait_for(lock, std::chrono::milliseconds(nTimeoutMs), isReady);
    }
    std::optional<std::uint64_t> nDeadline;
    if (nTimeoutMs != INFINITE) {
        nDeadline = state.nNow + nTimeoutMs;
    }
    if (t_pSelf != nullptr) {
        return state.waitInTurnLocked(lock, *t_pSelf, isReady, nDeadline, pszWhat);
    }
    if (lockstepDrives()) {
        state.nReadsSinceMove.store(0, std::memory_order_relaxed);
        return state.waitDrivingLocked(lock, isReady, nDeadline, pszWhat);
    }
    return state.waitOutsideLocked(lock, isReady, nDeadline);
}

void lockstepChanged(std::unique_lock<std::mutex>& lock)
{
    Lockstep& state = lockstep();
    if (platformIsHeadless() && t_pSelf == nullptr && lockstepDrives()) {
        state.tellOthersLocked();
        state.settleLocked(lock);
        return;
    }
    state.wakeLocked();
}

LockstepThread* lockstepAddThread(std::unique_lock<std::mutex>&, std::function<bool()> isStartable)
{
    Lockstep& state = lockstep();
    LockstepThread& thread = state.threads.emplace_back();
    thread.nNumber = state.nNextNumber++;
    thread.isReady = std::move(isStartable);
    return &thread;
}

void lockstepDropThread(std::unique_lock<std::mutex>&, LockstepThread* pThread)
{
    lockstep().removeThreadLocked(pThread);
}

void lockstepWaitOutside(std::unique_lock<std::mutex>& lock, const std::function<bool()>& isReady)
{
    lockstep().changed.wait(lock, isReady);
}

void lockstepEnter(std::unique_lock<std::mutex>& lock, LockstepThread* pThread)
{
    lockstepSetBackgroundThread();
    t_pSelf = pThread;
    pThread->nSystemId = static_cast<DWORD>(::syscall(SYS_gettid));
    Lockstep& state = lockstep();
    state.wakeLocked();
    if (!platformIsHeadless()) {
        state.changed.wait(lock, pThread->isReady);
        pThread->bWaiting = false;
        return;
    }
    const std::function<bool()> isStartable = pThread->isReady;
    state.waitInTurnLocked(lock, *pThread, isStartable, std::nullopt, "its start");
}

void lockstepLeave(std::unique_lock<std::mutex>&)
{
    Lockstep& state = lockstep();
    LockstepThread* pSelf = t_pSelf;
    t_pSelf = nullptr;
    if (pSelf == nullptr) {
        return;
    }
    if (state.pRunning == pSelf) {
        state.pRunning = nullptr;
    }
    state.removeThreadLocked(pSelf);
    state.wakeLocked();
}

std::uint64_t lockstepNow(std::unique_lock<std::mutex>&)
{
    return lockstep().nNow;
}

void lockstepDrive(std::unique_lock<std::mutex>& lock, std::uint64_t nMilliseconds)
{
    lockstep().nReadsSinceMove.store(0, std::memory_order_relaxed);
    lockstep().driveLocked(lock, nMilliseconds);
}

std::uint64_t lockstepReadClock(std::unique_lock<std::mutex>& lock)
{
    Lockstep& state = lockstep();
    // A driving thread that reads the clock over and over without moving
    // it waits for time to pass: each further read moves it one step.
    if (t_pSelf == nullptr && drives() &&
        state.nReadsSinceMove.fetch_add(1, std::memory_order_relaxed) + 1 >= kPlatformClockBusyReads) {
        state.driveLocked(lock, kPlatformClockBusyStepMs);
        state.grantFreeStepsLocked();
    }
    return state.nNow;
}

bool lockstepTryReadClock(std::uint64_t& nNow)
{
    Lockstep& state = lockstep();
    // A thread of the lockstep runs only while no driving thread moves the
    // clock; a driving thread's read moves it only past the busy reads.
    if (t_pSelf == nullptr) {
        if (!drives()) {
            return false;
        }
        // One driving thread in a program; where tests have several, their
        // reads interleave by chance anyway, and a lost count only makes a
        // busy wait take a read more.
        const std::uint32_t nReads = state.nReadsSinceMove.load(std::memory_order_relaxed);
        if (nReads + 1 >= kPlatformClockBusyReads) {
            // A busy read's step that wakes nobody takes no lock.
            if (!state.takeFreeStep(nNow)) {
                return false;
            }
            state.nReadsSinceMove.store(nReads + 1, std::memory_order_relaxed);
            return true;
        }
        state.nReadsSinceMove.store(nReads + 1, std::memory_order_relaxed);
    }
    nNow = state.nPublishedNow.load(std::memory_order_relaxed);
    return true;
}
