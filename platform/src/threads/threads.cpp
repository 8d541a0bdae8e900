#include <sys/syscall.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

#include "platform/clock.h"
#include "platform/failure.h"
#include "platform/handle.h"
#include "platform/log.h"
#include "threads/thread_checkpoint.h"
#include "win32/threads.h"

namespace {

// Shared by the thread and its handle, so either may go first.
struct ThreadState
{
    std::mutex mutex;
    std::condition_variable changed;
    DWORD nSuspendCount = 0;
    bool bFinished = false;
    DWORD nExitCode = STILL_ACTIVE;
    int nPriority = THREAD_PRIORITY_NORMAL;
    DWORD nThreadId = 0;
    const void* pClockToken = nullptr;

    // Holds the calling thread while it is suspended.
    void holdWhileSuspended()
    {
        std::unique_lock lock(mutex);
        changed.wait(lock, [this] { return nSuspendCount == 0; });
    }
};

thread_local std::shared_ptr<ThreadState> t_pCurrent;

struct ThreadHandle final : KPlatformHandle
{
    std::shared_ptr<ThreadState> pState;

    DWORD waitFor(DWORD nMilliseconds) override
    {
        PlatformClockBlockedWait blocked(pState->pClockToken);
        std::unique_lock lock(pState->mutex);
        auto isFinished = [this] { return pState->bFinished; };
        if (nMilliseconds == INFINITE) {
            pState->changed.wait(lock, isFinished);
            return WAIT_OBJECT_0;
        }
        return pState->changed.wait_for(lock, std::chrono::milliseconds(nMilliseconds), isFinished) ? WAIT_OBJECT_0
                                                                                                    : WAIT_TIMEOUT;
    }
};

ThreadState* stateOf(HANDLE hThread)
{
    auto* pHandle = dynamic_cast<ThreadHandle*>(hThread);
    return pHandle != nullptr ? pHandle->pState.get() : nullptr;
}

} // namespace

void platformThreadCheckpoint()
{
    if (t_pCurrent != nullptr) {
        t_pCurrent->holdWhileSuspended();
    }
}

HANDLE CreateThread(LPVOID, std::size_t, LPTHREAD_START_ROUTINE pfnStart, LPVOID pArgument, DWORD dwFlags,
                    DWORD* pnThreadId)
{
    if (pfnStart == nullptr || platformShouldFail("CreateThread")) {
        return nullptr;
    }
    auto pState = std::make_shared<ThreadState>();
    pState->nSuspendCount = (dwFlags & CREATE_SUSPENDED) != 0 ? 1 : 0;
    try {
        std::thread worker([pState, pfnStart, pArgument] {
            platformClockSetBackgroundThread();
            t_pCurrent = pState;
            {
                std::lock_guard lock(pState->mutex);
                pState->nThreadId = static_cast<DWORD>(::syscall(SYS_gettid));
                pState->pClockToken = platformClockThreadToken();
                pState->changed.notify_all();
            }
            pState->holdWhileSuspended();
            const DWORD nExitCode = pfnStart(pArgument);
            {
                std::lock_guard lock(pState->mutex);
                pState->nExitCode = nExitCode;
                pState->bFinished = true;
            }
            pState->changed.notify_all();
            t_pCurrent.reset();
        });
        worker.detach();
    } catch (const std::system_error& error) {
        platformLog("cannot start a thread: %s", error.what());
        return nullptr;
    }
    {
        std::unique_lock lock(pState->mutex);
        pState->changed.wait(lock, [&pState] { return pState->nThreadId != 0; });
    }
    if (pnThreadId != nullptr) {
        *pnThreadId = pState->nThreadId;
    }
    auto* pHandle = new ThreadHandle;
    pHandle->pState = std::move(pState);
    return pHandle;
}

DWORD ResumeThread(HANDLE hThread)
{
    ThreadState* pState = stateOf(hThread);
    if (pState == nullptr) {
        return 0xFFFFFFFFu;
    }
    std::lock_guard lock(pState->mutex);
    const DWORD nBefore = pState->nSuspendCount;
    if (nBefore > 0) {
        --pState->nSuspendCount;
        pState->changed.notify_all();
    }
    return nBefore;
}

DWORD SuspendThread(HANDLE hThread)
{
    ThreadState* pState = stateOf(hThread);
    if (pState == nullptr) {
        return 0xFFFFFFFFu;
    }
    std::lock_guard lock(pState->mutex);
    return pState->nSuspendCount++;
}

BOOL SetThreadPriority(HANDLE hThread, int nPriority)
{
    ThreadState* pState = stateOf(hThread);
    if (pState == nullptr) {
        return FALSE;
    }
    std::lock_guard lock(pState->mutex);
    pState->nPriority = nPriority;
    return TRUE;
}

int GetThreadPriority(HANDLE hThread)
{
    ThreadState* pState = stateOf(hThread);
    if (pState == nullptr) {
        return 0x7FFFFFFF;
    }
    std::lock_guard lock(pState->mutex);
    return pState->nPriority;
}

BOOL GetExitCodeThread(HANDLE hThread, DWORD* pnExitCode)
{
    ThreadState* pState = stateOf(hThread);
    if (pState == nullptr || pnExitCode == nullptr) {
        return FALSE;
    }
    std::lock_guard lock(pState->mutex);
    *pnExitCode = pState->nExitCode;
    return TRUE;
}

DWORD GetCurrentThreadId()
{
    return static_cast<DWORD>(::syscall(SYS_gettid));
}
