#pragma once
// The timed events of one frame of the running game on the game world alone,
// in their fixed order: milestones, the month end, then (unless the game is
// over) the companies' upkeep, weather, city news, a random event, city
// effects, the day phase, the hour change and the rivals' turn. Every period
// is in game minutes; a missed period is not made up. The event checker
// runs it and shows what it reports.
#include <cstdint>
#include <string>

#include "kernel/month_end.h"

class CityNews;
class GameWorld;
class IEventAnnouncer;

constexpr double WEATHER_PERIOD = 1440 * 0.62;
constexpr std::uint64_t PERIOD_RANDOM_EVENT = 60;
constexpr std::uint64_t PERIOD_CITY_EFFECTS = 31;
constexpr std::uint64_t PERIOD_RIVAL_TURN = 13;

// Slots of GameWorld::m_nLastEventTime.
enum EventSlot : std::uint32_t
{
    SLOT_MONTH_END = 0,
    SLOT_HIRE_EXPIRY = 1,
    SLOT_ADVERTISING_EXPIRY = 2,
    SLOT_AUTO_RESTOCK = 3,
    SLOT_UNUSED = 4,
    SLOT_WEATHER = 5,
    SLOT_CITY_NEWS = 6,
    SLOT_RANDOM_EVENT = 7,
    SLOT_CITY_EFFECTS = 8,
};

struct EventStepOptions
{
    bool bWeather = true;
    bool bDayNight = true;
};

struct EventStepReport
{
    bool bOneMillion = false;
    bool bTenStores = false;
    bool bMonthEnd = false;
    MonthEndOutcome monthEnd;
    bool bNews = false;
    std::int32_t nNewsKind = 0;
    std::string sNewsText;
    std::int32_t nRandomEvent = -1;
    // Set when the hour change ran.
    bool bHourChanged = false;
};

// True when at least nPeriod minutes passed since nLast (signed 64-bit).
bool isPeriodDue(std::uint64_t nClock, std::uint64_t nLast, std::uint64_t nPeriod);
// The weather step: the option, the special weathers, the roll, day and
// night; the player's streets follow a change.
void updateWeather(GameWorld& world, bool bWeatherOption);
void runEventStep(GameWorld& world, const EventStepOptions& options, const CityNews& news,
                  IEventAnnouncer* pAnnouncer, EventStepReport& report);
// The step in its two halves, for a caller that shows the milestones and
// the month end before any random event or rival news may open a box: the
// first adds to the report, the second runs only while the game goes on.
void runMilestonesAndMonthEnd(GameWorld& world, EventStepReport& report);
void runPeriodicEvents(GameWorld& world, const EventStepOptions& options, const CityNews& news,
                       IEventAnnouncer* pAnnouncer, EventStepReport& report);
