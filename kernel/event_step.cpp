// One frame's timed events on the game world.
#include "kernel/event_step.h"

#include "kernel/city_news.h"
#include "kernel/game_kernel.h"
#include "kernel/game_world.h"
#include "simulation/rival_manager.h"
#include "kernel/random_events.h"
#include "simulation/city/city_map.h"
#include "simulation/company.h"
#include "simulation/game_random.h"
#include "simulation/store.h"

namespace {
// Values of GameWorld::m_nWeather, which the player's stores also receive for their street ground.
constexpr std::uint32_t WEATHER_CLEAR = 0;
constexpr std::uint32_t WEATHER_NIGHT = 1;
constexpr std::uint32_t WEATHER_RAIN = 2;
constexpr std::uint32_t WEATHER_SPECIAL_1 = 3;
constexpr std::uint32_t WEATHER_SPECIAL_2 = 4;
// Time-of-day picture sets of the city for day phases 0-2.
constexpr std::int32_t CITY_SET_OF_PHASE[3] = {1, 0, 2};

// The store list holds only Store nodes, so each node is cast straight to Store.
template <typename Visit>
void forEachStore(const Company& company, Visit visit)
{
    for (ListNode* p = company.m_pStores.getHead(); p != nullptr; p = p->getNext()) {
        visit(*static_cast<Store*>(p));
    }
}

// The player company comes first, then every rival; the player must exist, as runPeriodicEvents
// checks.
template <typename Visit>
void forEachCompany(GameWorld& world, Visit visit)
{
    visit(*world.m_pPlayerCompany);
    for (ListNode* p = world.m_rivals.getHead(); p != nullptr; p = p->getNext()) {
        visit(*static_cast<Company*>(p));
    }
}

// The slot takes the current clock, not the scheduled time, so lateness is never made up. With
// period 60, last 0 and clock 150 the event runs once and the next is due at 210.
bool takeIfDue(GameWorld& world, std::uint32_t nSlot, std::uint64_t nPeriod)
{
    if (!isPeriodDue(world.m_nClock, world.m_nLastEventTime[nSlot], nPeriod)) {
        return false;
    }
    world.m_nLastEventTime[nSlot] = world.m_nClock;
    return true;
}

bool isDaylight(const GameWorld& world)
{
    // Day phase 2 counts as night; phases 0 and 1 count as daylight.
    return world.m_date.getDayPhase() != 2;
}

void runUpkeep(GameWorld& world)
{
    // Three independent timers; each one runs its job for every company, or for the player alone,
    // when it falls due.
    if (takeIfDue(world, SLOT_HIRE_EXPIRY, PERIOD_HIRE_EXPIRY)) {
        forEachCompany(world, [&](Company& company) { company.expireHireCandidates(world.m_nClock); });
    }
    if (takeIfDue(world, SLOT_ADVERTISING_EXPIRY, PERIOD_ONE_DAY)) {
        forEachCompany(world, [&](Company& company) { company.expireAdvertising(world.m_nClock); });
    }
    if (takeIfDue(world, SLOT_AUTO_RESTOCK, PERIOD_AUTO_RESTOCK)) {
        world.m_pPlayerCompany->autoRestock();
    }
}

void runRandomEvent(GameWorld& world, IEventAnnouncer* pAnnouncer, EventStepReport& report)
{
    // The slot's timer restarts even when there are no random events or no store, so such a period
    // simply passes.
    if (!takeIfDue(world, SLOT_RANDOM_EVENT, PERIOD_RANDOM_EVENT) || world.m_pRandomEvents == nullptr) {
        return;
    }
    Store* pStore = world.getVisibleStore();
    const Company& player = *world.m_pPlayerCompany;
    if (pStore == nullptr && player.getStoreCount() > 0) {
        // The roll is cast to unsigned before the modulo, so the index stays below the store
        // count.
        pStore = player.getStore(static_cast<std::uint32_t>(gameRandom()) % player.getStoreCount());
    }
    if (pStore != nullptr) {
        // The announcer is set before every trigger, so the event uses the box this frame was
        // given; report.nRandomEvent stays -1 when no store exists.
        world.m_pRandomEvents->m_pAnnouncer = pAnnouncer;
        report.nRandomEvent = world.m_pRandomEvents->trigger(pStore);
    }
}

void runCityEffects(GameWorld& world)
{
    if (!takeIfDue(world, SLOT_CITY_EFFECTS, PERIOD_CITY_EFFECTS)) {
        return;
    }
    // A coin flip picks growth or its opposite, then up to four sites are started; a count of 0
    // starts none.
    const bool bGrow = gameRandom() % 2 == 0;
    const std::int32_t nCount = gameRandom() % 5;
    for (std::int32_t i = 0; i < nCount && world.m_pCityMap != nullptr; ++i) {
        world.m_pCityMap->startEffectAtRandomSite(bGrow);
    }
    // Growth may have changed what stands around the rivals' stores.
    if (world.m_pRivalManager != nullptr) {
        // The rivals' surroundings are refreshed on every due period, even when no effect started.
        world.m_pRivalManager->updateStoreSurroundings();
    }
}

void updateDayPhase(GameWorld& world, bool bDayNight)
{
    const std::uint32_t nPhase = world.m_date.getDayPhase();
    // Work is done only when the phase changed since the last frame.
    if (nPhase == world.m_nDayPhase) {
        return;
    }
    if (bDayNight) {
        forEachStore(*world.m_pPlayerCompany, [&](Store& store) { store.setStreetGroundForDayPhase(nPhase); });
        // A map with zero width has not been built, so it gets no time-of-day set.
        if (world.m_pCityMap != nullptr && world.m_pCityMap->m_nWidth > 0) {
            world.m_pCityMap->applyTimeOfDay(CITY_SET_OF_PHASE[nPhase]);
        }
    }
    // The phase is recorded even with the day-night option off, so turning the option on later
    // shows the change only at the next phase change.
    world.m_nDayPhase = nPhase;
}

bool changeHour(GameWorld& world)
{
    // An hour change is detected against the hour of m_startDate, which is copied from the current
    // date below.
    if (world.m_date.m_nHour == world.m_startDate.m_nHour) {
        return false;
    }
    const std::uint32_t nShift = world.m_date.getShift();
    const bool bManager = world.m_date.isManagerOnDuty();
    // Every store first changes shift where its shift differs, and only then does the manager
    // start or end work, in a second pass.
    forEachStore(*world.m_pPlayerCompany, [&](Store& store) {
        if (store.m_nShift != nShift) {
            store.changeShift();
        }
    });
    forEachStore(*world.m_pPlayerCompany, [&](Store& store) {
        bManager ? store.managerStartsWork() : store.managerEndsWork();
    });
    world.m_startDate = world.m_date;
    return true;
}

std::int64_t bookedWages(const MonthRecord* pRecord)
{
    return pRecord != nullptr ? std::int64_t{pRecord->getPersonnelCost()} : 0;
}

// The month end with the player's money taken before and after it.
void runMonthEndWatched(GameWorld& world, MonthEndOutcome& outcome)
{
    const Company& player = *world.m_pPlayerCompany;
    MonthEndMoney& money = world.m_monthEndMoney;
    // The closing month record is taken before runMonthEnd, and the same record is read again
    // after it. If it booked 1200 in wages before and 3000 after, nWagesBooked is 1800.
    const MonthRecord* pClosing = player.m_pHistory != nullptr ? player.m_pHistory->getCurrent() : nullptr;
    const std::int64_t nWagesBefore = bookedWages(pClosing);
    money.nCashBefore = static_cast<std::int64_t>(player.m_qwCash);
    money.nDebtBefore = static_cast<std::int64_t>(player.m_qwDebt);
    money.nLoanBefore = player.m_nLoan;
    outcome = runMonthEnd(world);
    money.nWagesBooked = bookedWages(pClosing) - nWagesBefore;
    money.nCashAfter = static_cast<std::int64_t>(player.m_qwCash);
    money.nDebtAfter = static_cast<std::int64_t>(player.m_qwDebt);
    money.nLoanAfter = player.m_nLoan;
    // nCount counts the watched month ends of this world; the kernel counter goes on across games.
    ++money.nCount;
    if (world.m_pKernel != nullptr) {
        ++world.m_pKernel->m_nMonthEndsRun;
    }
}

} // namespace

bool isPeriodDue(std::uint64_t nClock, std::uint64_t nLast, std::uint64_t nPeriod)
{
    // The unsigned difference is read as signed, so a clock behind nLast, e.g. clock 100 and last
    // 130, gives -30 and is not due.
    return static_cast<std::int64_t>(nClock - nLast) >= static_cast<std::int64_t>(nPeriod);
}

void updateWeather(GameWorld& world, bool bWeatherOption)
{
    const std::uint32_t nBefore = world.m_nWeather;
    const bool bDaylight = isDaylight(world);
    const RandomEvents* pEvents = world.m_pRandomEvents;
    // Without the weather option, only day or night is set.
    if (!bWeatherOption) {
        world.m_nWeather = bDaylight ? WEATHER_CLEAR : WEATHER_NIGHT;
    } else {
        // Special weather 2 takes precedence over special weather 1, and either one blocks the
        // rain roll.
        if (pEvents != nullptr && pEvents->m_abSpecialWeather[1] != 0) {
            world.m_nWeather = WEATHER_SPECIAL_2;
        } else if (pEvents != nullptr && pEvents->m_abSpecialWeather[0] != 0) {
            world.m_nWeather = WEATHER_SPECIAL_1;
        } else if (static_cast<double>(static_cast<std::int64_t>(world.m_nClock - world.m_nLastEventTime[SLOT_WEATHER])) >=
                   WEATHER_PERIOD) {
            const float fChance = world.getRainChance(world.m_date.m_nMonth);
            const std::int32_t r = gameRandom() % 100;
            // With a rain chance of 0.3 the test is 30 > r, so rolls 0-29 give rain: 30 in 100.
            world.m_nWeather = fChance * 100 > static_cast<float>(r) ? WEATHER_RAIN
                               : bDaylight                           ? WEATHER_CLEAR
                                                                     : WEATHER_NIGHT;
            // Only the roll restarts the weather timer; special weathers leave it as it was.
            world.m_nLastEventTime[SLOT_WEATHER] = world.m_nClock;
        }
        // Clear and night follow the daylight; rain and the special weathers are left as they are.
        if (world.m_nWeather == WEATHER_NIGHT && bDaylight) {
            world.m_nWeather = WEATHER_CLEAR;
        } else if (world.m_nWeather == WEATHER_CLEAR && !bDaylight) {
            world.m_nWeather = WEATHER_NIGHT;
        }
    }
    // The player's streets are redrawn only when the weather value changed in this step.
    if (world.m_nWeather != nBefore) {
        forEachStore(*world.m_pPlayerCompany, [&](Store& store) { store.setStreetGroundForWeather(world.m_nWeather); });
    }
}

void runEventStep(GameWorld& world, const EventStepOptions& options, const CityNews& news,
                  IEventAnnouncer* pAnnouncer, EventStepReport& report)
{
    // The report is reset, so fields not set in this step keep their defaults, e.g. nRandomEvent
    // -1.
    report = EventStepReport{};
    runMilestonesAndMonthEnd(world, report);
    runPeriodicEvents(world, options, news, pAnnouncer, report);
}

void runMilestonesAndMonthEnd(GameWorld& world, EventStepReport& report)
{
    if (world.m_pPlayerCompany == nullptr) {
        return;
    }
    Company& player = *world.m_pPlayerCompany;
    // Each milestone flag is set once per world, so each milestone is reported only once.
    if (world.m_bOneMillionShown == 0 && isOneMillionReached(player)) {
        world.m_bOneMillionShown = 1;
        report.bOneMillion = true;
    }
    if (world.m_bTenStoresShown == 0 && isTenStoresReached(player)) {
        world.m_bTenStoresShown = 1;
        report.bTenStores = true;
    }
    if (isMonthEndDue(world)) {
        report.bMonthEnd = true;
        runMonthEndWatched(world, report.monthEnd);
    }
}

void runPeriodicEvents(GameWorld& world, const EventStepOptions& options, const CityNews& news,
                       IEventAnnouncer* pAnnouncer, EventStepReport& report)
{
    // A finished game still gets milestones and the month end through the first half, but none of
    // the periodic events.
    if (world.m_pPlayerCompany == nullptr || world.m_bGameOver != 0) {
        return;
    }
    runUpkeep(world);
    updateWeather(world, options.bWeather);
    if (takeIfDue(world, SLOT_CITY_NEWS, PERIOD_CITY_NEWS)) {
        report.bNews = true;
        // The news is composed for the store now shown, or for the whole chain when none is shown.
        report.nNewsKind = news.compose(world.getVisibleStore(), report.sNewsText, world);
    }
    runRandomEvent(world, pAnnouncer, report);
    runCityEffects(world);
    updateDayPhase(world, options.bDayNight);
    report.bHourChanged = changeHour(world);
    // The rivals' turn keeps its own time field instead of a slot, with the same rule: the clock
    // is taken when due and missed turns are not made up.
    if (isPeriodDue(world.m_nClock, world.m_nLastRivalTurn, PERIOD_RIVAL_TURN)) {
        world.m_nLastRivalTurn = world.m_nClock;
        if (world.m_pRivalManager != nullptr) {
            world.m_pRivalManager->runAI();
        }
    }
}
