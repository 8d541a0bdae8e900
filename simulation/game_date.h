#pragma once
// Game time: minutes since year 0 of a calendar without leap years, and its
// broken-down form.
#include <cstdint>

constexpr std::uint32_t MINUTES_PER_HOUR = 60;
constexpr std::uint32_t MINUTES_PER_DAY = 24 * MINUTES_PER_HOUR;
constexpr std::uint32_t DAYS_PER_YEAR = 365;
constexpr std::uint64_t MINUTES_PER_YEAR = std::uint64_t{DAYS_PER_YEAR} * MINUTES_PER_DAY;

// Days of month 0 (January) to 11; every year is the same.
std::uint8_t getMonthLength(std::uint8_t nMonth);

class GameDate
{
public:
    constexpr GameDate() = default;
    constexpr GameDate(std::uint16_t nYear, std::uint8_t nMonth, std::uint8_t nDay,
                       std::uint8_t nHour, std::uint8_t nMinute)
        : m_nYear(nYear), m_nMonth(nMonth), m_nDay(nDay), m_nHour(nHour), m_nMinute(nMinute)
    {
    }
    explicit GameDate(std::uint64_t nMinutes) { fromMinutes(nMinutes); }

    void clear() { *this = GameDate(); }
    void set(std::uint16_t nYear, std::uint8_t nMonth, std::uint8_t nDay, std::uint8_t nHour,
             std::uint8_t nMinute);

    std::uint64_t toMinutes() const;
    // Years beyond 65535 wrap, as the 16-bit year field does.
    void fromMinutes(std::uint64_t nMinutes);

    void addMonths(std::int32_t nMonths);
    void addYears(std::int32_t nYears);
    // This date's minutes less the other's.
    std::int64_t minutesBetween(const GameDate& other) const;
    void lastDayOfPreviousMonth(GameDate& out) const;

    // Which of a store's three staff lists is on duty: 0 from 7 to 14 h,
    // 1 from 15 to 22 h, 2 from 23 to 6 h.
    std::uint32_t getShift() const;
    // From 8:00 to 18:59.
    bool isManagerOnDuty() const;
    // 0 day (6 to 14 h), 1 dusk (15 to 18 h), 2 night.
    std::uint32_t getDayPhase() const;

    bool operator==(const GameDate&) const = default;

    std::uint16_t m_nYear = 0;
    std::uint8_t m_nMonth = 0;   // 0 = January
    std::uint8_t m_nDay = 0;     // 0 = the 1st
    std::uint8_t m_nHour = 0;
    std::uint8_t m_nMinute = 0;
};
static_assert(sizeof(GameDate) == 6, "GameDate is a 6-byte record of save blocks");

// The first minute of every new game: 1 October 2000, 08:00.
constexpr GameDate g_startDate(2000, 9, 0, 8, 0);
