/*
 * Implements the Win32 thread calls on detached std::threads kept in the lockstep. CreateThread
 * registers the new thread as waiting until its suspend count is 0, starts it in runThread, waits
 * outside the lockstep until the thread has stored its id, then wraps the ThreadState in a
 * ThreadHandle and lets the thread run to its first wait. The handle and the running thread
 * (through t_pCurrent) share one ThreadState, so either may outlive the other, and every field is
 * touched only under lockstepLock. Suspension is only a count: a thread stops when it next passes
 * platformThreadCheckpoint, and ResumeThread's lockstepChanged lets it on.
 */
#include <sys/syscall.h>
#include <unistd.h>

#include <memory>
#include <system_error>
#include <thread>

#include "platform/failure.h"
#include "platform/handle.h"
#include "platform/log.h"
#include "threads/lockstep.h"
#include "threads/thread_checkpoint.h"
#include "win32/threads.h"

namespace {

// Shared by the thread and its handle, so either may go first. Every field
// is under the lockstep lock.
struct ThreadState
{
    // 1 with CREATE_SUSPENDED, else 0; the lockstep lets the new thread start only at 0, and a
    // running thread stops at its next checkpoint while the count is above 0.
    DWORD nSuspendCount = 0;
    bool bFinished = false;
    // Reads STILL_ACTIVE until runThread stores the routine's return value.
    DWORD nExitCode = STILL_ACTIVE;
    int nPriority = THREAD_PRIORITY_NORMAL;
    // 0 until the new thread stores its id; CreateThread waits outside the lockstep for it to
    // become non-zero.
    DWORD nThreadId = 0;
};

// Set only on threads started through runThread, so platformThreadCheckpoint returns at once on
// any other thread.
thread_local std::shared_ptr<ThreadState> t_pCurrent;

struct ThreadHandle final : KPlatformHandle
{
    std::shared_ptr<ThreadState> pState;

    DWORD waitFor(DWORD nMilliseconds) override
    {
        auto lock = lockstepLock();
        const std::shared_ptr<ThreadState>& pThread = pState;
        return lockstepWait(lock, [&pThread] { return pThread->bFinished; }, nMilliseconds, "a thread's end")
                   ? WAIT_OBJECT_0
                   : WAIT_TIMEOUT;
    }
};

ThreadState* stateOf(HANDLE hThread)
{
    auto* pHandle = dynamic_cast<ThreadHandle*>(hThread);
    return pHandle != nullptr ? pHandle->pState.get() : nullptr;
}

void runThread(const std::shared_ptr<ThreadState>& pState, LockstepThread* pLockstep, LPTHREAD_START_ROUTINE pfnStart,
               LPVOID pArgument)
{
    t_pCurrent = pState;
    {
        auto lock = lockstepLock();
        pState->nThreadId = static_cast<DWORD>(::syscall(SYS_gettid));
        lockstepEnter(lock, pLockstep);
    }
    const DWORD nExitCode = pfnStart(pArgument);
    auto lock = lockstepLock();
    pState->nExitCode = nExitCode;
    // Set in the same hold of the lock as lockstepLeave, so a waiter on the handle that looks
    // again finds the thread finished.
    pState->bFinished = true;
    lockstepLeave(lock);
    t_pCurrent.reset();
}

} // namespace

void platformThreadCheckpoint()
{
    if (t_pCurrent == nullptr) {
        return;
    }
    auto lock = lockstepLock();
    ThreadState* pState = t_pCurrent.get();
    if (pState->nSuspendCount > 0) {
        lockstepWait(lock, [pState] { return pState->nSuspendCount == 0; }, INFINITE, "ResumeThread");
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
    auto lock = lockstepLock();
    LockstepThread* pLockstep =
        lockstepAddThread(lock, [pRaw = pState.get()] { return pRaw->nSuspendCount == 0; });
    try {
        std::thread worker(runThread, pState, pLockstep, pfnStart, pArgument);
        worker.detach();
    } catch (const std::system_error& error) {
        platformLog("cannot start a thread: %s", error.what());
        lockstepDropThread(lock, pLockstep);
        return nullptr;
    }
    // The new thread cannot store its id before this: it needs the lock this thread holds.
    lockstepWaitOutside(lock, [&pState] { return pState->nThreadId != 0; });
    if (pnThreadId != nullptr) {
        *pnThreadId = pState->nThreadId;
    }
    auto* pHandle = new ThreadHandle;
    pHandle->pState = std::move(pState);
    // The new thread runs up to its first wait before its maker goes on.
    lockstepChanged(lock);
    return pHandle;
}

DWORD ResumeThread(HANDLE hThread)
{
    ThreadState* pState = stateOf(hThread);
    if (pState == nullptr) {
        // (DWORD)-1 is the Win32 failure value; a handle that is not a thread also gets it.
        return 0xFFFFFFFFu;
    }
    auto lock = lockstepLock();
    const DWORD nBefore = pState->nSuspendCount;
    if (nBefore > 0) {
        --pState->nSuspendCount;
        lockstepChanged(lock);
    }
    return nBefore;
}

DWORD SuspendThread(HANDLE hThread)
{
    ThreadState* pState = stateOf(hThread);
    if (pState == nullptr) {
        return 0xFFFFFFFFu;
    }
    auto lock = lockstepLock();
    // Only counts: the thread stops when it next reaches platformThreadCheckpoint, not at once.
    return pState->nSuspendCount++;
}

BOOL SetThreadPriority(HANDLE hThread, int nPriority)
{
    ThreadState* pState = stateOf(hThread);
    if (pState == nullptr) {
        return FALSE;
    }
    auto lock = lockstepLock();
    pState->nPriority = nPriority;
    return TRUE;
}

int GetThreadPriority(HANDLE hThread)
{
    ThreadState* pState = stateOf(hThread);
    if (pState == nullptr) {
        return 0x7FFFFFFF;
    }
    auto lock = lockstepLock();
    return pState->nPriority;
}

BOOL GetExitCodeThread(HANDLE hThread, DWORD* pnExitCode)
{
    ThreadState* pState = stateOf(hThread);
    if (pState == nullptr || pnExitCode == nullptr) {
        return FALSE;
    }
    auto lock = lockstepLock();
    *pnExitCode = pState->nExitCode;
    return TRUE;
}

DWORD GetCurrentThreadId()
{
    return static_cast<DWORD>(::syscall(SYS_gettid));
}
