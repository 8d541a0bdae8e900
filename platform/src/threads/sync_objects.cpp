// Critical sections and events over the lockstep lock, so that a thread
// waiting on one is known to the virtual clock as waiting.
#include "platform/handle.h"
#include "platform/log.h"
#include "threads/lockstep.h"
#include "win32/sync.h"
#include "win32/threads.h"

namespace {

// Names the calling thread as a lock's owner.
const void* callingThread()
{
    thread_local const char t_cToken = 0;
    return &t_cToken;
}

struct EventHandle final : KPlatformHandle
{
    bool bManualReset = false;
    bool bSet = false; // under the lockstep lock

    DWORD waitFor(DWORD nMilliseconds) override
    {
        auto lock = lockstepLock();
        if (!lockstepWait(lock, [this] { return bSet; }, nMilliseconds, "an event")) {
            return WAIT_TIMEOUT;
        }
        if (!bManualReset) {
            bSet = false;
        }
        return WAIT_OBJECT_0;
    }
};

EventHandle* eventOf(HANDLE hEvent)
{
    return isUsableHandle(hEvent) ? dynamic_cast<EventHandle*>(hEvent) : nullptr;
}

} // namespace

void InitializeCriticalSection(CRITICAL_SECTION* pSection)
{
    auto lock = lockstepLock();
    *pSection = CRITICAL_SECTION{nullptr, 0};
}

void DeleteCriticalSection(CRITICAL_SECTION* pSection)
{
    auto lock = lockstepLock();
    if (pSection->pOwner != nullptr) {
        platformLog("DeleteCriticalSection on a lock still held");
    }
    *pSection = CRITICAL_SECTION{nullptr, 0};
}

void EnterCriticalSection(CRITICAL_SECTION* pSection)
{
    const void* pSelf = callingThread();
    auto lock = lockstepLock();
    if (pSection->pOwner != pSelf) {
        lockstepWait(lock, [pSection] { return pSection->pOwner == nullptr; }, INFINITE, "a critical section");
        pSection->pOwner = pSelf;
    }
    ++pSection->nDepth;
}

void LeaveCriticalSection(CRITICAL_SECTION* pSection)
{
    auto lock = lockstepLock();
    if (pSection->pOwner != callingThread() || pSection->nDepth == 0) {
        platformLog("LeaveCriticalSection by a thread that does not hold the lock");
        return;
    }
    if (--pSection->nDepth == 0) {
        pSection->pOwner = nullptr;
        // A thread that waited for it takes it and runs before this one goes on.
        lockstepChanged(lock);
    }
}

HANDLE CreateEventA(LPVOID, BOOL bManualReset, BOOL bInitialState, LPCSTR pszName)
{
    if (pszName != nullptr) {
        platformLog("CreateEventA: named events are not supported (%s)", pszName);
        return nullptr;
    }
    auto* pEvent = new EventHandle;
    pEvent->bManualReset = bManualReset != FALSE;
    pEvent->bSet = bInitialState != FALSE;
    return pEvent;
}

// Only a set event can free a waiting thread, so only a set tells the lockstep.
static BOOL setEventState(HANDLE hEvent, bool bSet)
{
    EventHandle* pEvent = eventOf(hEvent);
    if (pEvent == nullptr) {
        return FALSE;
    }
    auto lock = lockstepLock();
    pEvent->bSet = bSet;
    if (bSet) {
        lockstepChanged(lock);
    }
    return TRUE;
}

BOOL SetEvent(HANDLE hEvent)
{
    return setEventState(hEvent, true);
}

BOOL ResetEvent(HANDLE hEvent)
{
    return setEventState(hEvent, false);
}
