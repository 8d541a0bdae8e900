#pragma once
// Locks and events shared between threads. Headless, every wait on them is
// known to the virtual clock's lockstep (docs/headless.md): a thread that
// waits here counts as waiting, never as running.
#include "win32/types.h"

// A lock the owning thread may take again (each take needs its leave).
// Its fields belong to the platform layer.
struct CRITICAL_SECTION
{
    const void* pOwner;
    DWORD nDepth;
};

void InitializeCriticalSection(CRITICAL_SECTION* pSection);
void DeleteCriticalSection(CRITICAL_SECTION* pSection);
void EnterCriticalSection(CRITICAL_SECTION* pSection);
// Leaving a lock the caller does not hold is logged and ignored.
void LeaveCriticalSection(CRITICAL_SECTION* pSection);

// An unnamed event: a manual-reset one stays set until ResetEvent; an
// auto-reset one lets one waiter through and resets. Null for a name
// (named events are not written). WaitForSingleObject waits for it.
HANDLE CreateEventA(LPVOID pSecurity, BOOL bManualReset, BOOL bInitialState, LPCSTR pszName);
BOOL SetEvent(HANDLE hEvent);
BOOL ResetEvent(HANDLE hEvent);
