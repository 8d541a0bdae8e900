#pragma once
// Threads as the game uses them: made (optionally suspended), resumed,
// waited for and closed. Suspension is cooperative: a suspended thread stops
// at its next Sleep, so it never holds a lock or an allocation meanwhile.
#include "win32/types.h"

using LPTHREAD_START_ROUTINE = DWORD (*)(LPVOID pArgument);

constexpr DWORD CREATE_SUSPENDED = 0x00000004;
constexpr DWORD INFINITE = 0xFFFFFFFFu;
constexpr DWORD WAIT_OBJECT_0 = 0;
constexpr DWORD WAIT_TIMEOUT = 0x102;
constexpr DWORD WAIT_FAILED = 0xFFFFFFFFu;
constexpr DWORD STILL_ACTIVE = 259;

constexpr int THREAD_PRIORITY_LOWEST = -2;
constexpr int THREAD_PRIORITY_BELOW_NORMAL = -1;
constexpr int THREAD_PRIORITY_NORMAL = 0;
constexpr int THREAD_PRIORITY_ABOVE_NORMAL = 1;
constexpr int THREAD_PRIORITY_HIGHEST = 2;

// Null when the thread cannot be made. The security and stack size
// arguments are ignored.
HANDLE CreateThread(LPVOID pSecurity, std::size_t nStackSize, LPTHREAD_START_ROUTINE pfnStart, LPVOID pArgument,
                    DWORD dwFlags, DWORD* pnThreadId);
// Both return the suspend count before the call; 0xFFFFFFFF on a bad handle.
DWORD ResumeThread(HANDLE hThread);
DWORD SuspendThread(HANDLE hThread);
// The priority is kept (GetThreadPriority) but not given to the system
// scheduler, which needs privileges to raise it.
BOOL SetThreadPriority(HANDLE hThread, int nPriority);
int GetThreadPriority(HANDLE hThread);
BOOL GetExitCodeThread(HANDLE hThread, DWORD* pnExitCode);
DWORD GetCurrentThreadId();

// Waits until the object (a thread's end, an event) is signalled
// (WAIT_OBJECT_0) or nMilliseconds have passed (WAIT_TIMEOUT): real time in a
// window, virtual time headless (docs/headless.md).
DWORD WaitForSingleObject(HANDLE hObject, DWORD nMilliseconds);
// Closes any handle the platform layer handed out. Closing the handle of a
// running thread leaves the thread running.
BOOL CloseHandle(HANDLE hObject);
