#include <gtest/gtest.h>

#include <cstdint>

#include "kernel/game_date.h"

namespace {

// A calendar kept the slow way: a date that moves forward one whole day at a
// time through the month lengths, with no division anywhere.
class DayByDayCalendar
{
public:
    // Moves to the given day count since year 0 (never backwards).
    void advanceToDay(std::uint64_t nDay)
    {
        static const int kLengths[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
        while (m_nDayCount < nDay) {
            ++m_nDayCount;
            if (++m_nDay == kLengths[m_nMonth]) {
                m_nDay = 0;
                if (++m_nMonth == 12) {
                    m_nMonth = 0;
                    ++m_nYear;
                }
            }
        }
    }

    std::uint64_t m_nDayCount = 0;
    std::uint64_t m_nYear = 0;
    int m_nMonth = 0;
    int m_nDay = 0;
};

// Walks minute counts from nFirst by nStep up to nLast and checks both
// directions of the conversion against the day-by-day calendar.
void checkAgainstCalendar(std::uint64_t nFirst, std::uint64_t nStep, std::uint64_t nLast)
{
    DayByDayCalendar calendar;
    int nChecked = 0;
    for (std::uint64_t nMinutes = nFirst; nMinutes <= nLast; nMinutes += nStep) {
        calendar.advanceToDay(nMinutes / 1440);
        const GameDate date(nMinutes);
        ASSERT_EQ(date.m_nYear, calendar.m_nYear) << nMinutes;
        ASSERT_EQ(date.m_nMonth, calendar.m_nMonth) << nMinutes;
        ASSERT_EQ(date.m_nDay, calendar.m_nDay) << nMinutes;
        ASSERT_EQ(date.m_nHour, nMinutes % 1440 / 60) << nMinutes;
        ASSERT_EQ(date.m_nMinute, nMinutes % 60) << nMinutes;
        ASSERT_EQ(date.toMinutes(), nMinutes);
        ++nChecked;
    }
    EXPECT_GT(nChecked, 1000);
}

TEST(GameDate, MatchesADayByDayCalendarOverEveryRepresentableYear)
{
    // A large prime step lands on every month, day, hour and minute; the
    // range ends with year 65535, the last the 16-bit year holds.
    checkAgainstCalendar(0, 10'000'019, 65536ull * 525'600 - 1);
}

TEST(GameDate, MatchesADayByDayCalendarMinuteByMinuteAroundTheGame)
{
    // Years 1990 to 2100 with a small prime step: around every month end.
    checkAgainstCalendar(1990ull * 525'600, 7'919, 2100ull * 525'600);
}

TEST(GameDate, StartDateIsOctoberFirst2000AtEight)
{
    EXPECT_EQ(g_startDate.toMinutes(), 1'051'593'600u);
    EXPECT_EQ(GameDate(1'051'593'600u), g_startDate);
    EXPECT_EQ(g_startDate.toMinutes(), ((2000ull * 365 + 273) * 24 + 8) * 60);
}

TEST(GameDate, AYearOfMinutesLaterIsTheSameDayOfTheNextYear)
{
    for (const GameDate& date : {GameDate(0, 0, 0, 0, 0), GameDate(2000, 1, 27, 23, 59),
                                 GameDate(2003, 11, 30, 12, 1), g_startDate}) {
        GameDate later(date.toMinutes() + 365ull * 1440);
        EXPECT_EQ(later.m_nYear, date.m_nYear + 1);
        later.m_nYear = date.m_nYear;
        EXPECT_EQ(later, date);
    }
}

TEST(GameDate, SetClearAndMinutesBetween)
{
    GameDate date;
    date.set(2001, 2, 14, 9, 30);
    EXPECT_EQ(date, GameDate(2001, 2, 14, 9, 30));
    EXPECT_EQ(date.minutesBetween(GameDate(2001, 2, 13, 9, 0)), 1470);
    EXPECT_EQ(GameDate(2001, 2, 13, 9, 0).minutesBetween(date), -1470);
    date.clear();
    EXPECT_EQ(date, GameDate());
    EXPECT_EQ(date.toMinutes(), 0u);
}

TEST(GameDate, AddMonthsCarriesIntoTheYear)
{
    struct Case {
        std::uint16_t nYear;
        std::uint8_t nMonth;
        std::int32_t nAdd;
        std::uint16_t nWantYear;
        std::uint8_t nWantMonth;
    };
    const Case cases[] = {
        {2000, 9, 1, 2000, 10},  {2000, 11, 1, 2001, 0},  {2000, 9, 27, 2003, 0},
        {2000, 0, 0, 2000, 0},   {2000, 0, -1, 1999, 11}, {2000, 5, -18, 1998, 11},
        {2000, 3, 24, 2002, 3},
    };
    for (const Case& c : cases) {
        GameDate date(c.nYear, c.nMonth, 4, 5, 6);
        date.addMonths(c.nAdd);
        EXPECT_EQ(date, GameDate(c.nWantYear, c.nWantMonth, 4, 5, 6))
            << c.nYear << "/" << int(c.nMonth) << " + " << c.nAdd;
    }
    GameDate date(2000, 4, 1, 2, 3);
    date.addYears(3);
    EXPECT_EQ(date, GameDate(2003, 4, 1, 2, 3));
}

TEST(GameDate, LastDayOfPreviousMonth)
{
    struct Case {
        GameDate date;
        GameDate want;
    };
    const Case cases[] = {
        {GameDate(2001, 2, 0, 7, 15), GameDate(2001, 1, 27, 7, 15)},   // March 1st: Feb 28
        {GameDate(2001, 2, 30, 0, 0), GameDate(2001, 1, 27, 0, 0)},    // March 31st
        {GameDate(2001, 0, 10, 23, 59), GameDate(2000, 11, 30, 23, 59)},
        {GameDate(2001, 4, 3, 1, 2), GameDate(2001, 3, 29, 1, 2)},     // May: April 30
        {GameDate(2001, 7, 3, 1, 2), GameDate(2001, 6, 30, 1, 2)},     // August: July 31
    };
    for (const Case& c : cases) {
        GameDate out;
        c.date.lastDayOfPreviousMonth(out);
        EXPECT_EQ(out, c.want) << int(c.date.m_nMonth);
    }
}

TEST(GameDate, ShiftsManagerHoursAndDayPhasesByHour)
{
    // Hour: shift, manager on duty, day phase.
    const int want[24][3] = {
        {2, 0, 2}, {2, 0, 2}, {2, 0, 2}, {2, 0, 2}, {2, 0, 2}, {2, 0, 2},  // 0-5
        {2, 0, 0}, {0, 0, 0}, {0, 1, 0}, {0, 1, 0}, {0, 1, 0}, {0, 1, 0},  // 6-11
        {0, 1, 0}, {0, 1, 0}, {0, 1, 0}, {1, 1, 1}, {1, 1, 1}, {1, 1, 1},  // 12-17
        {1, 1, 1}, {1, 0, 2}, {1, 0, 2}, {1, 0, 2}, {1, 0, 2}, {2, 0, 2},  // 18-23
    };
    for (int nHour = 0; nHour < 24; ++nHour) {
        const GameDate date(2000, 0, 0, static_cast<std::uint8_t>(nHour), 30);
        EXPECT_EQ(date.getShift(), static_cast<std::uint32_t>(want[nHour][0])) << nHour;
        EXPECT_EQ(date.isManagerOnDuty(), want[nHour][1] == 1) << nHour;
        EXPECT_EQ(date.getDayPhase(), static_cast<std::uint32_t>(want[nHour][2])) << nHour;
    }
}

TEST(GameDate, CorruptMonthDoesNotReadOutsideTheCalendar)
{
    // A month byte from a damaged save counts as the end of the year.
    EXPECT_EQ(GameDate(1, 200, 0, 0, 0).toMinutes(), GameDate(2, 0, 0, 0, 0).toMinutes());
}

}  // namespace
