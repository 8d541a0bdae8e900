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

// What timeGetTime reads at the start of a headless run: fixed, so that
// runs repeat, and not 0, which code may take for "never".
constexpr std::uint32_t kPlatformVirtualStartMs = 1000000;

constexpr std::uint32_t kPlatformFrameStepMs = 16;
// A busy wait: after this many reads of the clock by the driving thread with
// no movement between them, each further read moves it by
// kPlatformClockBusyStepMs, so that the wait ends after as many reads on
// every machine. Far above the reads of a frame's work (the running game
// reads it about once per moving person a frame).
constexpr std::uint32_t kPlatformClockBusyReads = 100000;
constexpr std::uint32_t kPlatformClockBusyStepMs = 1;
// A driving thread that waits this long (real time) for the other threads
// to reach a wait is stuck: the run ends with this status and the threads'
// states in the log. Wide enough for sanitizer builds on a loaded machine.
constexpr std::uint32_t kPlatformLockstepWatchdogMs = 60000;
constexpr int kPlatformLockstepStuckStatus = 3;
