/*
 * Converts game dates between their broken-down fields and a count of minutes since year 0 on a
 * 365-day calendar, and steps them by months or years. toMinutes and fromMinutes share the two
 * month tables of the anonymous namespace; the shift, manager and day-phase queries read only the
 * hour.
 */
#include "simulation/game_date.h"

namespace {

constexpr std::uint8_t kMonthLengths[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

// Days of the year before each month; index 12 is the whole year, so that a
// month byte out of range (a corrupt save) still reads inside the table.
constexpr std::uint16_t kDaysBeforeMonth[13] = {0,   31,  59,  90,  120, 151, 181,
                                                212, 243, 273, 304, 334, 365};

}  // namespace

std::uint8_t getMonthLength(std::uint8_t nMonth)
{
    // The modulo keeps any month byte inside the table: month 13 reads February's 28.
    return kMonthLengths[nMonth % 12];
}

void GameDate::set(std::uint16_t nYear, std::uint8_t nMonth, std::uint8_t nDay,
                   std::uint8_t nHour, std::uint8_t nMinute)
{
    *this = GameDate(nYear, nMonth, nDay, nHour, nMinute);
}

std::uint64_t GameDate::toMinutes() const
{
    // 1 October 2000, 08:00: 2000 * 365 + 273 + 0 = 730273 days, then (730273 * 24 + 8) * 60 =
    // 1051593600 minutes.
    const std::uint64_t nDays = std::uint64_t{m_nYear} * DAYS_PER_YEAR +
                                kDaysBeforeMonth[m_nMonth < 12 ? m_nMonth : 12] + m_nDay;
    return (nDays * 24 + m_nHour) * MINUTES_PER_HOUR + m_nMinute;
}

void GameDate::fromMinutes(std::uint64_t nMinutes)
{
    m_nMinute = static_cast<std::uint8_t>(nMinutes % MINUTES_PER_HOUR);
    const std::uint64_t nHours = nMinutes / MINUTES_PER_HOUR;
    m_nHour = static_cast<std::uint8_t>(nHours % 24);
    const std::uint64_t nDays = nHours / 24;
    m_nYear = static_cast<std::uint16_t>(nDays / DAYS_PER_YEAR);
    std::uint32_t nDayOfYear = static_cast<std::uint32_t>(nDays % DAYS_PER_YEAR);
    std::uint8_t nMonth = 0;
    // The day of the year is below 365 and the twelve lengths add up to 365, so the loop stops at
    // month 11 at the latest.
    while (nDayOfYear >= kMonthLengths[nMonth]) {
        nDayOfYear -= kMonthLengths[nMonth];
        ++nMonth;
    }
    m_nMonth = nMonth;
    m_nDay = static_cast<std::uint8_t>(nDayOfYear);
}

void GameDate::addMonths(std::int32_t nMonths)
{
    // Floor division, so that going back across January borrows from the year.
    const std::int64_t nTotal = std::int64_t{m_nMonth} + nMonths;
    std::int64_t nYears = nTotal / 12;
    // Division truncates toward zero: month 0 minus 1 gives total -1, years 0, month -1, which the
    // correction turns into month 11 of the previous year.
    std::int64_t nMonth = nTotal % 12;
    if (nMonth < 0) {
        nMonth += 12;
        --nYears;
    }
    m_nMonth = static_cast<std::uint8_t>(nMonth);
    m_nYear = static_cast<std::uint16_t>(m_nYear + nYears);
}

void GameDate::addYears(std::int32_t nYears)
{
    m_nYear = static_cast<std::uint16_t>(m_nYear + nYears);
}

std::int64_t GameDate::minutesBetween(const GameDate& other) const
{
    // Both counts are unsigned; the wrapped difference cast back to signed is negative when this
    // date is the earlier one.
    return static_cast<std::int64_t>(toMinutes() - other.toMinutes());
}

void GameDate::lastDayOfPreviousMonth(GameDate& out) const
{
    out = *this;
    out.addMonths(-1);
    // Hour and minute stay; the day becomes the last of the previous month, so any day of March
    // gives day 27, the 28th of February.
    out.m_nDay = static_cast<std::uint8_t>(getMonthLength(out.m_nMonth) - 1);
}

std::uint32_t GameDate::getShift() const
{
    if (m_nHour >= 7 && m_nHour <= 14) {
        return 0;
    }
    if (m_nHour >= 15 && m_nHour <= 22) {
        return 1;
    }
    return 2;
}

bool GameDate::isManagerOnDuty() const
{
    return m_nHour >= 8 && m_nHour <= 18;
}

std::uint32_t GameDate::getDayPhase() const
{
    if (m_nHour >= 6 && m_nHour <= 14) {
        return 0;
    }
    if (m_nHour >= 15 && m_nHour <= 18) {
        return 1;
    }
    return 2;
}
