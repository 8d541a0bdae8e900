// The headless clock: time moves by sleeps of the driving thread and by
// shown frames, never by how fast the machine is.
#include <gtest/gtest.h>

#include "part_in_child.h"
#include "platform/clock.h"
#include "platform/display.h"
#include "win32/time.h"

namespace {

void showFrame()
{
    const std::uint16_t pixels[4] = {};
    platformPresentFrame(pixels, 4, 2, 2, PlatformPixelFormat::RGB565);
}

TEST(VirtualClock, SleepsAndFramesMoveTimeExactly)
{
    // Time only moves on in a process: the first reading is a new run's.
    if (!continueInFreshRun()) {
        return;
    }
    ASSERT_TRUE(platformIsHeadless());
    const DWORD nStart = timeGetTime();
    EXPECT_EQ(nStart, kPlatformVirtualStartMs) << "every run starts alike";
    Sleep(250);
    EXPECT_EQ(timeGetTime() - nStart, 250u);
    showFrame();
    showFrame();
    EXPECT_EQ(timeGetTime() - nStart, 250u + 2 * kPlatformFrameStepMs);
    EXPECT_EQ(GetTickCount(), timeGetTime());
    Sleep(0);
    EXPECT_EQ(timeGetTime() - nStart, 250u + 2 * kPlatformFrameStepMs);
}

TEST(VirtualClock, BusyWaitOnTheClockEndsAfterAsManyReadsOnEveryMachine)
{
    // Nothing sleeps or shows a frame: past the busy-wait threshold each
    // read moves the clock one step, never by real time.
    Sleep(1);
    const DWORD nStart = timeGetTime();
    std::uint32_t nReads = 1;
    for (;;) {
        ++nReads;
        if (timeGetTime() - nStart >= 80) {
            break;
        }
    }
    // The threshold's read is the first to move it.
    EXPECT_EQ(nReads, kPlatformClockBusyReads + 80 / kPlatformClockBusyStepMs - 1);
    Sleep(1);
    EXPECT_EQ(timeGetTime() - nStart, 81u);
}

TEST(VirtualClock, AFrameThatReadsTheClockOncePerMovingPersonIsNoBusyWait)
{
    // Ten busy stores read it a thousand times and more a frame (each
    // person's step seeds the random draws from it): that is work, and
    // moves no time, or the game would take fewer steps a frame than on a
    // real machine.
    Sleep(1);
    const DWORD nStart = timeGetTime();
    for (int i = 0; i < 20000; ++i) {
        ASSERT_EQ(timeGetTime(), nStart) << "read " << i;
    }
    showFrame();
    EXPECT_EQ(timeGetTime() - nStart, kPlatformFrameStepMs);
}

TEST(VirtualClock, SystemTimeStartsAtAFixedDateAndFollowsTheClock)
{
    // The date a run starts at is a new run's.
    if (!continueInFreshRun()) {
        return;
    }
    SYSTEMTIME before{};
    GetSystemTime(&before);
    EXPECT_EQ(before.wYear, 2000);
    EXPECT_EQ(before.wMonth, 3);
    EXPECT_EQ(before.wDay, 1);
    EXPECT_EQ(before.wDayOfWeek, 3); // a Wednesday
    EXPECT_EQ(before.wHour, 9);
    EXPECT_EQ(before.wMinute, 0);
    EXPECT_EQ(before.wSecond, 0);
    Sleep(61000);
    SYSTEMTIME after{};
    GetSystemTime(&after);
    EXPECT_EQ(after.wMinute * 60 + after.wSecond, before.wMinute * 60 + before.wSecond + 61);
    EXPECT_EQ(after.wMilliseconds, before.wMilliseconds);
}

TEST(SystemTimeToFileTime, CountsHundredNanosecondsSince1601AndRefusesBadDates)
{
    struct Case { WORD wYear, wMonth, wDay, wHour, wMinute, wSecond, wMs; bool bValid; std::uint64_t nTicks; };
    const Case cases[] = {
        {1601, 1, 1, 0, 0, 0, 0, true, 0},
        {1970, 1, 1, 0, 0, 0, 0, true, 116444736000000000ull},
        {2000, 2, 29, 0, 0, 0, 0, true, 125962560000000000ull},
        {2000, 3, 1, 9, 0, 0, 5, true, 125963748000050000ull},
        {2001, 2, 29, 0, 0, 0, 0, false, 0},
        {2000, 4, 31, 0, 0, 0, 0, false, 0},
        {2000, 13, 1, 0, 0, 0, 0, false, 0},
        {2000, 1, 0, 0, 0, 0, 0, false, 0},
        {2000, 1, 1, 24, 0, 0, 0, false, 0},
        {1600, 12, 31, 0, 0, 0, 0, false, 0},
    };
    for (const Case& c : cases) {
        const SYSTEMTIME time{c.wYear, c.wMonth, 0, c.wDay, c.wHour, c.wMinute, c.wSecond, c.wMs};
        FILETIME fileTime{};
        ASSERT_EQ(SystemTimeToFileTime(&time, &fileTime) != FALSE, c.bValid) << c.wYear << "-" << c.wMonth << "-" << c.wDay;
        if (c.bValid) {
            EXPECT_EQ((std::uint64_t{fileTime.dwHighDateTime} << 32) | fileTime.dwLowDateTime, c.nTicks);
        }
    }
    EXPECT_FALSE(SystemTimeToFileTime(nullptr, nullptr));
}

} // namespace
