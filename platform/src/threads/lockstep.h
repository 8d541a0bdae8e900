#pragma once
// Headless runs keep the program's threads in lockstep (docs/headless.md):
// the virtual clock, the state of every thread made by CreateThread and the
// state of every sync object sit under one lock, so the layer knows at every
// moment which thread may run. With a real clock only the waits are kept.
#include <cstdint>
#include <functional>
#include <mutex>

#include "win32/types.h"

struct LockstepThread;

// The one lock over the clock, the threads and the sync objects.
std::unique_lock<std::mutex> lockstepLock();

// Blocks the caller, the lock held, until isReady() holds or nTimeoutMs
// (virtual headless, real otherwise; INFINITE for none) pass. False on the
// timeout. pszWhat names the wait in the watchdog's report.
bool lockstepWait(std::unique_lock<std::mutex>& lock, const std::function<bool()>& isReady, DWORD nTimeoutMs,
                  const char* pszWhat);

// A state some thread may wait for changed (a lock left, an event set, a
// thread resumed): the waiters look again, and a driving thread lets the
// threads it made ready run to their next wait before it goes on.
void lockstepChanged(std::unique_lock<std::mutex>& lock);

// A thread CreateThread is about to start; it counts as waiting on
// isStartable until the new thread's own lockstepEnter lets it in.
LockstepThread* lockstepAddThread(std::unique_lock<std::mutex>& lock, std::function<bool()> isStartable);
// A thread that could not be started after all.
void lockstepDropThread(std::unique_lock<std::mutex>& lock, LockstepThread* pThread);
// Waits for isReady() outside the lockstep: for a handshake that holds up
// no other thread.
void lockstepWaitOutside(std::unique_lock<std::mutex>& lock, const std::function<bool()>& isReady);
// On the new thread: waits until it may start.
void lockstepEnter(std::unique_lock<std::mutex>& lock, LockstepThread* pThread);
// On the thread, after its routine returned.
void lockstepLeave(std::unique_lock<std::mutex>& lock);

// The clock: virtual milliseconds since the start of the run.
std::uint64_t lockstepNow(std::unique_lock<std::mutex>& lock);
// Moves time on by nMilliseconds for a driving thread: every thread whose
// wake time comes meanwhile runs, at that time, up to its next wait.
void lockstepDrive(std::unique_lock<std::mutex>& lock, std::uint64_t nMilliseconds);
// The clock as a thread reads it. A driving thread that reads it over and
// over without moving it waits for time to pass: past a number of reads,
// each read moves it by a fixed step.
std::uint64_t lockstepReadClock(std::unique_lock<std::mutex>& lock);
// The same read without the lock, for the reads that move nothing: false
// (and nothing counted) when the read must take the lock.
bool lockstepTryReadClock(std::uint64_t& nNow);
// Whether the calling thread drives the clock.
bool lockstepDrives();
void lockstepSetProgramThread();
void lockstepSetBackgroundThread();
