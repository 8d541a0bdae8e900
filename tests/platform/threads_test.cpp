// Threads as the game uses them, and how they share the headless clock and
// the message queue.
#include <atomic>
#include <chrono>
#include <thread>

#include <gtest/gtest.h>

#include "platform/clock.h"
#include "platform/display.h"
#include "platform/critical_section.h"
#include "win32/sync.h"
#include "win32/threads.h"
#include "win32/time.h"
#include "win32/window.h"

namespace {

struct Worker
{
    std::atomic<int> nLoops{0};
    std::atomic<bool> bStop{false};
    DWORD nSleep = 500;
    std::atomic<DWORD> nLastWake{0};
};

// The music and voice threads' shape: sleep, note the time, count, until
// the stop flag is set.
DWORD sleepLoop(LPVOID pArgument)
{
    auto* pWorker = static_cast<Worker*>(pArgument);
    while (!pWorker->bStop) {
        Sleep(pWorker->nSleep);
        pWorker->nLastWake = timeGetTime();
        ++pWorker->nLoops;
    }
    return 42;
}

// Moves time in steps of nStep until the worker made nLoops passes (or 10 s
// of real time went by: a thread may start sleeping late).
void driveUntil(const Worker& worker, int nLoops, DWORD nStep)
{
    const auto realEnd = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (worker.nLoops < nLoops && std::chrono::steady_clock::now() < realEnd) {
        Sleep(nStep);
    }
}

// Starts the worker and moves time in 1 ms steps until it made its first
// pass: from then on it is in step with the driver. Null if it never got
// going.
HANDLE startInStep(Worker& worker, LPTHREAD_START_ROUTINE pfnLoop)
{
    HANDLE hThread = CreateThread(nullptr, 0, pfnLoop, &worker, 0, nullptr);
    if (hThread != nullptr) {
        driveUntil(worker, 1, 1);
    }
    return hThread;
}

// The stop-flag-and-join ending every game thread has.
void stopAndClose(Worker& worker, HANDLE hThread)
{
    worker.bStop = true;
    EXPECT_EQ(WaitForSingleObject(hThread, INFINITE), WAIT_OBJECT_0);
    CloseHandle(hThread);
}

void showFrame()
{
    const std::uint16_t pixels[4] = {};
    platformPresentFrame(pixels, 4, 2, 2, PlatformPixelFormat::RGB565);
}

TEST(Threads, SuspendedThreadRunsOnlyWhenResumedAndEndsWithItsCode)
{
    Worker worker;
    worker.nSleep = 10;
    DWORD nId = 0;
    HANDLE hThread = CreateThread(nullptr, 0, sleepLoop, &worker, CREATE_SUSPENDED, &nId);
    ASSERT_NE(hThread, nullptr);
    EXPECT_NE(nId, 0u);
    EXPECT_NE(nId, GetCurrentThreadId());
    EXPECT_EQ(WaitForSingleObject(hThread, 30), WAIT_TIMEOUT);
    EXPECT_EQ(worker.nLoops, 0) << "a suspended thread does not start";
    EXPECT_TRUE(SetThreadPriority(hThread, THREAD_PRIORITY_BELOW_NORMAL));
    EXPECT_EQ(GetThreadPriority(hThread), THREAD_PRIORITY_BELOW_NORMAL);

    EXPECT_EQ(ResumeThread(hThread), 1u);
    EXPECT_EQ(ResumeThread(hThread), 0u);
    while (worker.nLoops < 3) {
        Sleep(10); // moves the clock the worker sleeps on
    }
    DWORD nExitCode = 0;
    EXPECT_TRUE(GetExitCodeThread(hThread, &nExitCode));
    EXPECT_EQ(nExitCode, STILL_ACTIVE);

    worker.bStop = true;
    EXPECT_EQ(WaitForSingleObject(hThread, INFINITE), WAIT_OBJECT_0);
    EXPECT_TRUE(GetExitCodeThread(hThread, &nExitCode));
    EXPECT_EQ(nExitCode, 42u);
    EXPECT_TRUE(CloseHandle(hThread));
    EXPECT_EQ(ResumeThread(nullptr), 0xFFFFFFFFu);
    EXPECT_EQ(WaitForSingleObject(nullptr, 0), WAIT_FAILED);
}

TEST(Threads, SuspendedThreadStopsAtItsNextSleep)
{
    Worker worker;
    worker.nSleep = 10;
    HANDLE hThread = CreateThread(nullptr, 0, sleepLoop, &worker, 0, nullptr);
    ASSERT_NE(hThread, nullptr);
    while (worker.nLoops < 1) {
        Sleep(10);
    }
    EXPECT_EQ(SuspendThread(hThread), 0u);
    EXPECT_EQ(SuspendThread(hThread), 1u);
    // At most the pass under way finishes.
    for (int i = 0; i < 10; ++i) {
        Sleep(10);
    }
    const int nHeld = worker.nLoops;
    for (int i = 0; i < 20; ++i) {
        Sleep(10);
    }
    EXPECT_EQ(worker.nLoops, nHeld);
    EXPECT_EQ(ResumeThread(hThread), 2u);
    EXPECT_EQ(ResumeThread(hThread), 1u);
    while (worker.nLoops < nHeld + 2) {
        Sleep(10);
    }
    stopAndClose(worker, hThread);
}

TEST(VirtualClockThreads, BackgroundSleepCannotRaceTheClockAhead)
{
    Worker worker;
    HANDLE hThread = CreateThread(nullptr, 0, sleepLoop, &worker, 0, nullptr);
    ASSERT_NE(hThread, nullptr);
    const DWORD nStart = timeGetTime();
    for (int i = 0; i < 100; ++i) {
        showFrame();
    }
    Sleep(1);
    // 1601 ms of virtual time hold at most three full 500 ms sleeps, however
    // fast the thread could spin.
    const DWORD nElapsed = timeGetTime() - nStart;
    EXPECT_LE(worker.nLoops.load(), static_cast<int>(nElapsed / 500));
    // Waiting for it lets its last sleep end without anyone moving time.
    stopAndClose(worker, hThread);
}

TEST(VirtualClockThreads, WhileTheDriverWaitsTimeMovesFromWakeToWake)
{
    Worker sleeper;
    sleeper.nSleep = 300;
    HANDLE hSleeper = CreateThread(nullptr, 0, sleepLoop, &sleeper, 0, nullptr);
    HANDLE hEvent = CreateEventA(nullptr, FALSE, FALSE, nullptr);
    ASSERT_NE(hSleeper, nullptr);
    ASSERT_NE(hEvent, nullptr);
    // Nobody sets the event: the wait ends by its own timeout, in virtual
    // time, and the sleeper woke at 300, 600 and 900 ms on the way.
    const DWORD nStart = timeGetTime();
    EXPECT_EQ(WaitForSingleObject(hEvent, 1000), WAIT_TIMEOUT);
    EXPECT_EQ(timeGetTime() - nStart, 1000u);
    EXPECT_EQ(sleeper.nLoops.load(), 3);
    // Waiting for the sleeper to end takes exactly the rest of its sleep.
    sleeper.bStop = true;
    EXPECT_EQ(WaitForSingleObject(hSleeper, INFINITE), WAIT_OBJECT_0);
    EXPECT_EQ(timeGetTime() - nStart, 1200u);
    CloseHandle(hSleeper);
    CloseHandle(hEvent);
}

// A background thread that works a little real time after each wake.
DWORD workAfterEachSleep(LPVOID pArgument)
{
    auto* pWorker = static_cast<Worker*>(pArgument);
    while (!pWorker->bStop) {
        Sleep(pWorker->nSleep);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        ++pWorker->nLoops;
    }
    return 0;
}

TEST(VirtualClockThreads, SleeperWakesOncePerStepOfTheDriverAndFinishesItsWorkFirst)
{
    Worker worker;
    worker.nSleep = 100;
    HANDLE hThread = startInStep(worker, workAfterEachSleep);
    ASSERT_NE(hThread, nullptr);
    ASSERT_GE(worker.nLoops.load(), 1);
    // Now in step: each 100 ms the driver sleeps is one pass of the worker,
    // finished before the driver goes on, however slow the machine.
    const int nBase = worker.nLoops;
    for (int i = 1; i <= 10; ++i) {
        Sleep(100);
        EXPECT_EQ(worker.nLoops.load(), nBase + i);
    }
    stopAndClose(worker, hThread);
}

// A thread that shows one frame after each wake, as the loading screen's
// animation does.
DWORD showFrameAfterEachSleep(LPVOID pArgument)
{
    auto* pWorker = static_cast<Worker*>(pArgument);
    while (!pWorker->bStop) {
        Sleep(pWorker->nSleep);
        showFrame();
        ++pWorker->nLoops;
    }
    return 0;
}

TEST(VirtualClockThreads, BusyReadsOfTheDriverWakeASleeperAtEachOfItsWakeTimes)
{
    Worker worker;
    worker.nSleep = 7;
    HANDLE hThread = startInStep(worker, sleepLoop);
    ASSERT_NE(hThread, nullptr);
    ASSERT_GE(worker.nLoops.load(), 1);
    // Past the busy-wait threshold each read moves the clock one step: by
    // every value a read gives, the sleeper woke at each of its wake times
    // up to it, none skipped and none late.
    const int nBase = worker.nLoops;
    const DWORD nFirstWake = worker.nLastWake;
    const DWORD nEnd = timeGetTime() + 100;
    for (DWORD nNow = timeGetTime(); nNow < nEnd; nNow = timeGetTime()) {
        const int nWakes = static_cast<int>((nNow - nFirstWake) / worker.nSleep);
        ASSERT_EQ(worker.nLoops.load(), nBase + nWakes) << "at " << nNow - nFirstWake << " ms";
        ASSERT_EQ(worker.nLastWake.load(), nFirstWake + worker.nSleep * nWakes);
    }
    stopAndClose(worker, hThread);
}

TEST(VirtualClockThreads, ABackgroundThreadsFramesMoveNoTime)
{
    Worker painter;
    painter.nSleep = 100;
    Worker sleeper;
    sleeper.nSleep = 110;
    HANDLE hPainter = CreateThread(nullptr, 0, showFrameAfterEachSleep, &painter, 0, nullptr);
    HANDLE hSleeper = CreateThread(nullptr, 0, sleepLoop, &sleeper, 0, nullptr);
    ASSERT_NE(hPainter, nullptr);
    ASSERT_NE(hSleeper, nullptr);
    driveUntil(painter, 1, 1);
    driveUntil(sleeper, 1, 1);
    // Each 100 ms the driver sleeps is one frame of the painter, and time
    // moves by those 100 ms alone: the frames wake nobody early.
    const DWORD nStart = timeGetTime();
    const int nSleeperBase = sleeper.nLoops;
    for (int i = 1; i <= 10; ++i) {
        Sleep(100);
    }
    EXPECT_EQ(timeGetTime() - nStart, 1000u);
    EXPECT_LE(sleeper.nLoops.load() - nSleeperBase, 10);
    stopAndClose(painter, hPainter);
    stopAndClose(sleeper, hSleeper);
}

// A thread that works far longer (real time) after each wake than a loaded
// machine takes to schedule it.
DWORD workLongAfterEachSleep(LPVOID pArgument)
{
    auto* pWorker = static_cast<Worker*>(pArgument);
    while (!pWorker->bStop) {
        Sleep(pWorker->nSleep);
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        ++pWorker->nLoops;
    }
    return 0;
}

TEST(VirtualClockThreads, AWokenThreadIsWaitedForHoweverLongTheHostTakes)
{
    Worker worker;
    worker.nSleep = 100;
    HANDLE hThread = CreateThread(nullptr, 0, workLongAfterEachSleep, &worker, 0, nullptr);
    ASSERT_NE(hThread, nullptr);
    for (int i = 1; i <= 3; ++i) {
        Sleep(100);
        EXPECT_EQ(worker.nLoops.load(), i);
    }
    stopAndClose(worker, hThread);
}

struct LockUser
{
    PlatformCriticalSection lock;
    HANDLE hGo = nullptr;
    std::atomic<int> nPassed{0};
    std::atomic<bool> bStop{false};
};

// Waits for the event, then goes through the lock once.
DWORD passLockOnEachEvent(LPVOID pArgument)
{
    auto* pUser = static_cast<LockUser*>(pArgument);
    for (;;) {
        WaitForSingleObject(pUser->hGo, INFINITE);
        if (pUser->bStop) {
            return 0;
        }
        std::lock_guard guard(pUser->lock);
        ++pUser->nPassed;
    }
}

TEST(VirtualClockThreads, AThreadBlockedOnALockTheDriverHoldsIsKnownAsWaiting)
{
    LockUser user;
    user.hGo = CreateEventA(nullptr, FALSE, FALSE, nullptr);
    ASSERT_NE(user.hGo, nullptr);
    HANDLE hThread = CreateThread(nullptr, 0, passLockOnEachEvent, &user, 0, nullptr);
    ASSERT_NE(hThread, nullptr);
    // Unheld: the thread goes through before SetEvent returns.
    EXPECT_TRUE(SetEvent(user.hGo));
    EXPECT_EQ(user.nPassed.load(), 1);
    // Held by the driver: the thread waits on it, and time still moves at
    // once however long the thread would take to come round.
    const auto realStart = std::chrono::steady_clock::now();
    user.lock.lock();
    user.lock.lock(); // a lock its holder may take again
    EXPECT_TRUE(SetEvent(user.hGo));
    for (int i = 0; i < 50; ++i) {
        Sleep(100);
    }
    EXPECT_LT(std::chrono::steady_clock::now() - realStart, std::chrono::seconds(5));
    EXPECT_EQ(user.nPassed.load(), 1);
    user.lock.unlock();
    EXPECT_EQ(user.nPassed.load(), 1) << "still held once";
    // The waiting thread takes the lock and passes before unlock returns.
    user.lock.unlock();
    EXPECT_EQ(user.nPassed.load(), 2);
    user.bStop = true;
    SetEvent(user.hGo);
    EXPECT_EQ(WaitForSingleObject(hThread, INFINITE), WAIT_OBJECT_0);
    CloseHandle(hThread);
    CloseHandle(user.hGo);
}

TEST(Events, ManualEventsStaySetAutoEventsLetOneWaitThrough)
{
    struct Case { BOOL bManual; BOOL bInitial; DWORD nFirst; DWORD nSecond; };
    const Case cases[] = {
        {TRUE, TRUE, WAIT_OBJECT_0, WAIT_OBJECT_0},
        {FALSE, TRUE, WAIT_OBJECT_0, WAIT_TIMEOUT},
        {TRUE, FALSE, WAIT_TIMEOUT, WAIT_TIMEOUT},
        {FALSE, FALSE, WAIT_TIMEOUT, WAIT_TIMEOUT},
    };
    for (const Case& c : cases) {
        HANDLE hEvent = CreateEventA(nullptr, c.bManual, c.bInitial, nullptr);
        ASSERT_NE(hEvent, nullptr);
        EXPECT_EQ(WaitForSingleObject(hEvent, 0), c.nFirst) << c.bManual << c.bInitial;
        EXPECT_EQ(WaitForSingleObject(hEvent, 10), c.nSecond) << c.bManual << c.bInitial;
        EXPECT_TRUE(SetEvent(hEvent));
        EXPECT_TRUE(ResetEvent(hEvent));
        EXPECT_EQ(WaitForSingleObject(hEvent, 0), WAIT_TIMEOUT) << "reset";
        CloseHandle(hEvent);
    }
    EXPECT_EQ(CreateEventA(nullptr, TRUE, FALSE, "named"), nullptr) << "named events are not written";
    EXPECT_FALSE(SetEvent(nullptr));
}

DWORD postSequence(LPVOID pArgument)
{
    const auto nProducer = static_cast<WPARAM>(reinterpret_cast<std::uintptr_t>(pArgument));
    HWND hWnd = FindWindowA("RQ5Threads", nullptr);
    for (WPARAM i = 0; i < 100; ++i) {
        PostMessageA(hWnd, WM_KEYDOWN, nProducer, static_cast<LPARAM>(i));
    }
    return 0;
}

LRESULT quietProc(HWND hWnd, UINT nMessage, WPARAM wParam, LPARAM lParam)
{
    return DefWindowProcA(hWnd, nMessage, wParam, lParam);
}

TEST(MessageQueueThreads, MessagesPostedFromManyThreadsAllArriveInEachThreadsOrder)
{
    WNDCLASSA windowClass{};
    windowClass.lpfnWndProc = quietProc;
    windowClass.lpszClassName = "RQ5Threads";
    RegisterClassA(&windowClass);
    HWND hWnd = CreateWindowExA(0, "RQ5Threads", "", WS_POPUP, 0, 0, 800, 600, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(hWnd, nullptr);
    // The window goes with the test, and whatever it did not take: a window
    // left standing would be the one the producers of a later run find.
    struct WindowGone
    {
        HWND hWnd;
        ~WindowGone()
        {
            DestroyWindow(hWnd);
            MSG msg{};
            while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            }
        }
    } gone{hWnd};

    constexpr int kProducers = 4;
    HANDLE threads[kProducers];
    for (int i = 0; i < kProducers; ++i) {
        threads[i] = CreateThread(nullptr, 0, postSequence, reinterpret_cast<LPVOID>(static_cast<std::uintptr_t>(i)),
                                  0, nullptr);
        ASSERT_NE(threads[i], nullptr);
    }
    LPARAM anNext[kProducers] = {};
    int nTaken = 0;
    // Taken while the producers still post (or until 10 s of real time
    // went by: messages that went elsewhere fail the test, not hang it).
    const auto realEnd = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (nTaken < kProducers * 100 && std::chrono::steady_clock::now() < realEnd) {
        MSG msg{};
        if (!PeekMessageA(&msg, hWnd, 0, 0, PM_REMOVE)) {
            std::this_thread::yield();
            continue;
        }
        ASSERT_LT(msg.wParam, static_cast<WPARAM>(kProducers));
        EXPECT_EQ(msg.lParam, anNext[msg.wParam]++);
        ++nTaken;
    }
    EXPECT_EQ(nTaken, kProducers * 100);
    for (HANDLE hThread : threads) {
        EXPECT_EQ(WaitForSingleObject(hThread, INFINITE), WAIT_OBJECT_0);
        CloseHandle(hThread);
    }
}

} // namespace
