/*
 * Provides the Win32 wall-clock calls. GetSystemTime breaks the current UTC time into a
 * SYSTEMTIME, taken from the system clock normally or, headless, from a fixed start plus the
 * virtual clock so that runs repeat. SystemTimeToFileTime checks each field and turns the date,
 * through daysFromCivil, into 100-nanosecond ticks since 1601.
 */
#include <chrono>
#include <ctime>

#include "platform/clock.h"
#include "platform/display.h"
#include "win32/time.h"

namespace {

// Seconds from 1 January 1601 to 1 January 1970.
constexpr std::uint64_t kFileTimeEpochSeconds = 11644473600ull;
// Headless runs start on 1 March 2000, 09:00 UTC.
constexpr std::int64_t kHeadlessStartSeconds = 951901200;

// Days since 1 January 1970 for a Gregorian date, counting years from March so the leap day falls
// last; for 2000-03-01, y stays 2000, era 5, yoe 0, doy 0, doe 0, giving 730485 - 719468 = 11017.
std::int64_t daysFromCivil(std::int64_t y, unsigned m, unsigned d)
{
    y -= m <= 2;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

} // namespace

void GetSystemTime(SYSTEMTIME* pTime)
{
    if (pTime == nullptr) {
        return;
    }
    std::int64_t nMs = 0;
    if (platformIsHeadless()) {
        // The DWORD subtraction gives virtual milliseconds since the run began: 90500 of them read
        // 09:01:30.500 on the start day.
        nMs = kHeadlessStartSeconds * 1000 + static_cast<std::int64_t>(timeGetTime() - kPlatformVirtualStartMs);
    } else {
        nMs = std::chrono::duration_cast<std::chrono::milliseconds>(
                  std::chrono::system_clock::now().time_since_epoch())
                  .count();
    }
    const std::time_t nSeconds = static_cast<std::time_t>(nMs / 1000);
    std::tm parts{};
    ::gmtime_r(&nSeconds, &parts);
    pTime->wYear = static_cast<WORD>(parts.tm_year + 1900);
    pTime->wMonth = static_cast<WORD>(parts.tm_mon + 1);
    pTime->wDayOfWeek = static_cast<WORD>(parts.tm_wday);
    pTime->wDay = static_cast<WORD>(parts.tm_mday);
    pTime->wHour = static_cast<WORD>(parts.tm_hour);
    pTime->wMinute = static_cast<WORD>(parts.tm_min);
    pTime->wSecond = static_cast<WORD>(parts.tm_sec);
    pTime->wMilliseconds = static_cast<WORD>(nMs % 1000);
}

BOOL SystemTimeToFileTime(const SYSTEMTIME* pTime, FILETIME* pFileTime)
{
    if (pTime == nullptr || pFileTime == nullptr || pTime->wYear < 1601 || pTime->wYear > 30827 ||
        pTime->wMonth < 1 || pTime->wMonth > 12 || pTime->wDay < 1 || pTime->wDay > 31 || pTime->wHour > 23 ||
        pTime->wMinute > 59 || pTime->wSecond > 59 || pTime->wMilliseconds > 999) {
        return FALSE;
    }
    const std::int64_t nDays = daysFromCivil(pTime->wYear, pTime->wMonth, pTime->wDay);
    // Day 31 of a 30-day month and 29 February of a common year are refused.
    const std::int64_t nNextMonth = pTime->wMonth < 12 ? daysFromCivil(pTime->wYear, pTime->wMonth + 1u, 1)
                                                       : daysFromCivil(pTime->wYear + 1, 1, 1);
    // For 31 April the day count equals that of 1 May, so nNextMonth <= nDays catches it.
    if (nNextMonth <= nDays) {
        return FALSE;
    }
    const std::uint64_t nSeconds = static_cast<std::uint64_t>(nDays * 86400 + pTime->wHour * 3600 +
                                                              pTime->wMinute * 60 + pTime->wSecond +
                                                              static_cast<std::int64_t>(kFileTimeEpochSeconds));
    // 100-nanosecond ticks: 1970-01-01 00:00:00.000 gives nDays 0, 11644473600 s and
    // 116444736000000000 ticks.
    const std::uint64_t nTicks = nSeconds * 10000000ull + pTime->wMilliseconds * 10000ull;
    pFileTime->dwLowDateTime = static_cast<DWORD>(nTicks & 0xFFFFFFFFu);
    pFileTime->dwHighDateTime = static_cast<DWORD>(nTicks >> 32);
    return TRUE;
}
