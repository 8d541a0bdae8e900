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

// Marks the calling thread as blocked in a wait for another thread, so that
// sleepers need not wait for it to move time on.
class PlatformClockBlockedWait
{
public:
    PlatformClockBlockedWait();
    ~PlatformClockBlockedWait();
    PlatformClockBlockedWait(const PlatformClockBlockedWait&) = delete;
    PlatformClockBlockedWait& operator=(const PlatformClockBlockedWait&) = delete;

private:
    bool m_bCounted = false;
};

constexpr std::uint32_t kPlatformFrameStepMs = 16;
// Time follows the real clock after this long without a frame or a sleep of
// the program thread, so that a busy-wait on timeGetTime ends.
constexpr std::uint32_t kPlatformClockStallMs = 200;
