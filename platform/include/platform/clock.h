#pragma once
// The headless virtual clock's roles (docs/headless.md). With a real clock
// these change nothing.
#include <cstdint>

// The program's own thread drives the clock: its Sleep moves time on. Other
// threads (made by CreateThread, or marked here) wait in Sleep until the
// clock reaches their wake time. Before any thread is named the program
// thread, every thread not made by CreateThread drives (tests, tools).
void platformClockSetProgramThread();
void platformClockSetBackgroundThread();

// A frame was shown: the virtual clock moves by one frame step.
void platformClockFrameShown();

// While the driving thread waits for a thread to end, that thread's sleeps
// move the clock themselves (nobody else would). pThread is the token that
// platformClockThreadToken gave on the awaited thread; without one, every
// sleeping thread may move the clock until the wait ends.
class PlatformClockBlockedWait
{
public:
    PlatformClockBlockedWait();
    explicit PlatformClockBlockedWait(const void* pThread);
    ~PlatformClockBlockedWait();
    PlatformClockBlockedWait(const PlatformClockBlockedWait&) = delete;
    PlatformClockBlockedWait& operator=(const PlatformClockBlockedWait&) = delete;

private:
    const void* m_pThread = nullptr;
};

// A token that names the calling thread to PlatformClockBlockedWait.
const void* platformClockThreadToken();

// What timeGetTime reads at the start of a headless run: fixed, so that
// runs repeat, and not 0, which code may take for "never".
constexpr std::uint32_t kPlatformVirtualStartMs = 1000000;

constexpr std::uint32_t kPlatformFrameStepMs = 16;
// A busy wait: this many reads of the clock with no movement between them,
// over at least kPlatformClockStallMs of real time. Time then follows the
// real clock, so that the wait ends.
constexpr std::uint32_t kPlatformClockBusyReads = 1000;
constexpr std::uint32_t kPlatformClockStallMs = 200;
// A safety net: when nothing moved time for this long, sleeping threads let
// it follow the real clock.
constexpr std::uint32_t kPlatformClockQuietMs = 2000;
// How long the driving thread, having moved time, gives the threads whose
// wake time came to run up to their next Sleep. Long enough for a thread to
// be scheduled on a loaded machine (parallel tests, sanitizers): a shorter
// wait let a late voice step fall a frame behind and changed the frames.
constexpr std::uint32_t kPlatformClockWakeWaitMs = 250;
