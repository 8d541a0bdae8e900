// The month end and the end of the game on a game world: settlement,
// bankruptcy, the loan's due date, milestones, accounts against the month
// records, weather and shifts, and seeded games that end in bankruptcy or
// success.
#include <gtest/gtest.h>

#include "kernel/city_news.h"
#include "kernel/event_step.h"
#include "kernel/month_end.h"
#include "simulation/monthly_history.h"
#include "world_fixture.h"

namespace {

// Advances the world to the minute and runs the frame's events.
EventStepReport stepTo(GameWorld& world, std::uint64_t nMinute, const EventStepOptions& options = {})
{
    const CityNews news(nullptr);
    EventStepReport report;
    world.m_nClock = nMinute;
    world.m_date.fromMinutes(nMinute);
    runEventStep(world, options, news, nullptr, report);
    return report;
}

std::uint64_t minuteOf(std::uint16_t nYear, std::uint8_t nMonth, std::uint8_t nDay, std::uint8_t nHour,
                       std::uint8_t nMinute = 0)
{
    return GameDate(nYear, nMonth, nDay, nHour, nMinute).toMinutes();
}

TEST(MonthEndRules, SettlementAndTheBankruptcyRule)
{
    struct Case
    {
        std::uint64_t nCash, nDebt, nCashAfter, nDebtAfter;
    };
    // A cash below zero, which a save of an earlier build may hold, is a
    // shortfall: it goes into the debt.
    const auto below = [](std::int64_t n) { return static_cast<std::uint64_t>(n); };
    for (const Case& c : {Case{500, 800, 0, 300}, Case{800, 800, 0, 0}, Case{900, 100, 800, 0},
                          Case{below(-1300), 0, 0, 1300}, Case{below(-3800), 2000, 0, 5800}}) {
        Company company;
        company.m_qwCash = c.nCash;
        company.m_qwDebt = c.nDebt;
        settleDebt(company);
        EXPECT_EQ(company.m_qwCash, c.nCashAfter) << c.nCash << "/" << c.nDebt;
        EXPECT_EQ(company.m_qwDebt, c.nDebtAfter) << c.nCash << "/" << c.nDebt;
    }
    EXPECT_TRUE(isBankrupt(0, 10, 0, 300));
    EXPECT_FALSE(isBankrupt(0, 0, 0, 300));  // the first losing month
    EXPECT_FALSE(isBankrupt(0, 10, 0, 0));   // debt equal to cash is not losing
    EXPECT_FALSE(isBankrupt(10, 0, 0, 300));
}

TEST(MonthEndRules, Milestones)
{
    Company company;
    company.m_qwCash = 1000000;
    EXPECT_TRUE(isOneMillionReached(company));
    company.m_nLoan = 1;
    EXPECT_FALSE(isOneMillionReached(company));
    company.m_nLoan = 0;
    company.m_qwCash = 999999;
    EXPECT_FALSE(isOneMillionReached(company));
    for (int i = 0; i < 9; ++i) {
        company.addStore();
    }
    EXPECT_FALSE(isTenStoresReached(company));
    company.addStore();
    EXPECT_TRUE(isTenStoresReached(company));
}

TEST(MonthEnd, NoneRunsUntilTheMonthChanges)
{
    TestWorld test(1, 1);
    GameWorld& world = test.m_world;
    EXPECT_FALSE(stepTo(world, world.m_nClock).bMonthEnd);
    EXPECT_FALSE(stepTo(world, minuteOf(2000, 9, 30, 23, 59)).bMonthEnd);
    EXPECT_TRUE(stepTo(world, minuteOf(2000, 10, 0, 0, 1)).bMonthEnd);
    EXPECT_EQ(world.m_nLastEventTime[SLOT_MONTH_END], world.m_nClock);
    EXPECT_FALSE(stepTo(world, minuteOf(2000, 10, 0, 0, 2)).bMonthEnd);
}

TEST(MonthEnd, TwoLosingMonthsInARowEndTheGame)
{
    TestWorld test(1, 1);
    GameWorld& world = test.m_world;
    Company& player = *world.m_pPlayerCompany;
    player.m_qwCash = 500;
    player.m_qwDebt = 800;
    EventStepReport report = stepTo(world, minuteOf(2000, 10, 0, 0, 1));
    const std::uint64_t nWages = player.m_pHistory->getCurrent()->getPersonnelCost();
    (void)nWages;
    EXPECT_TRUE(report.monthEnd.bSalaryShort);
    EXPECT_TRUE(report.monthEnd.bFirstLosingMonth);
    EXPECT_FALSE(report.monthEnd.bGameOver);
    EXPECT_EQ(player.m_qwCash, 0u);
    EXPECT_GT(player.m_qwDebt, 300u);
    report = stepTo(world, minuteOf(2000, 11, 0, 0, 1));
    EXPECT_FALSE(report.monthEnd.bFirstLosingMonth);
    EXPECT_TRUE(report.monthEnd.bGameOver);
    EXPECT_EQ(world.m_bGameOver, 1);
    // After game over only the month end's own test still runs.
    const std::uint64_t nRestock = world.m_nLastEventTime[SLOT_AUTO_RESTOCK];
    stepTo(world, minuteOf(2000, 11, 0, 5));
    EXPECT_EQ(world.m_nLastEventTime[SLOT_AUTO_RESTOCK], nRestock);
}

TEST(MonthEnd, TheLoanIsRemindedThenMovedIntoTheDebt)
{
    TestWorld test(1, 1);
    GameWorld& world = test.m_world;
    Company& player = *world.m_pPlayerCompany;
    player.m_qwCash = 500000000;
    ASSERT_EQ(player.m_nLoan, 1000000);
    EXPECT_TRUE(stepTo(world, minuteOf(2000, 10, 0, 0, 1)).monthEnd.bLoanReminder);
    EventStepReport report = stepTo(world, minuteOf(2001, 9, 0, 0, 1));
    EXPECT_TRUE(report.monthEnd.bLoanReminder);
    EXPECT_FALSE(report.monthEnd.bLoanDue);
    EXPECT_EQ(player.m_nLoan, 1000000);
    const std::uint64_t nCashBefore = player.m_qwCash;
    const std::uint64_t nWages = player.computePersonnelCost(GameDate(2001, 9, 30, 0, 0));
    report = stepTo(world, minuteOf(2001, 10, 0, 0, 1));
    EXPECT_TRUE(report.monthEnd.bLoanDue);
    EXPECT_EQ(player.m_nLoan, 0);
    // The loan went into the debt, which the settlement paid from the cash.
    EXPECT_EQ(player.m_qwCash, nCashBefore - 1000000 - nWages);
    EXPECT_EQ(player.m_qwDebt, 0u);
    // What the step took of the money around the month end explains it.
    const MonthEndMoney& money = world.m_monthEndMoney;
    EXPECT_EQ(money.nCount, 3u);
    EXPECT_EQ(money.nWagesBooked, static_cast<std::int64_t>(nWages));
    EXPECT_EQ(money.nCashAfter, static_cast<std::int64_t>(player.m_qwCash));
    EXPECT_EQ(money.getUnbooked(), 0);
}

TEST(MonthEnd, AccountsFollowTheRecordsThroughAYear)
{
    TestWorld test(2, 1);
    GameWorld& world = test.m_world;
    Company& player = *world.m_pPlayerCompany;
    std::uint32_t nMonthEnds = 0;
    const std::uint64_t nFirst = world.m_nClock;
    for (std::uint64_t nMinute = nFirst; nMinute < nFirst + 365ull * 1440; nMinute += 10) {
        GameWorld& w = world;
        w.m_nClock = nMinute;
        w.m_date.fromMinutes(nMinute);
        test.stepStores(10);
        const bool bDue = isMonthEndDue(w);
        const std::uint64_t nCash = player.m_qwCash;
        const std::uint64_t nDebt = player.m_qwDebt;
        GameDate payday;
        w.m_date.lastDayOfPreviousMonth(payday);
        const std::uint64_t nWages = player.computePersonnelCost(payday);
        MonthRecord* pClosing = player.m_pHistory->getCurrent();
        const std::uint32_t nWagesBooked = pClosing->getPersonnelCost();
        const EventStepReport report = stepTo(w, nMinute);
        ASSERT_EQ(report.bMonthEnd, bDue);
        if (!bDue || report.monthEnd.bLoanDue) {
            continue;
        }
        ++nMonthEnds;
        // Wages booked on the closing month, the debt settled, a new month opened.
        EXPECT_EQ(pClosing->getPersonnelCost(), nWagesBooked + nWages);
        const std::uint64_t nOwed = nDebt + nWages;
        EXPECT_EQ(player.m_qwCash, nCash >= nOwed ? nCash - nOwed : 0u);
        EXPECT_EQ(player.m_qwDebt, nCash >= nOwed ? 0u : nOwed - nCash);
        EXPECT_NE(player.m_pHistory->getCurrent(), pClosing);
        EXPECT_EQ(player.m_pHistory->getCurrent()->m_nMonth, w.m_date.m_nMonth + 1);
        EXPECT_EQ(player.m_qwLastMonthCash, player.m_qwCash);
        EXPECT_EQ(player.m_qwLastMonthDebt, player.m_qwDebt);
    }
    EXPECT_EQ(nMonthEnds, 12u);
    std::uint64_t nTurnover = 0;
    for (MonthRecord* p = player.m_pHistory->getFirst(); p != nullptr; p = p->getNextRecord()) {
        nTurnover += p->getTurnover();
    }
    EXPECT_GT(nTurnover, 0u);
}

TEST(MonthEnd, SeededGamesEndInBankruptcyOrSuccess)
{
    // A chain without customers pays wages from nothing left. Its world goes
    // before the next is made, so that no store gives a customer back to a
    // pool already gone.
    {
        TestWorld poor(3, 1, 11);
        poor.m_world.m_pPlayerCompany->m_qwCash = 20000;
        poor.m_nArrivals = 0;
        std::uint32_t nMonths = 0;
        for (std::uint64_t n = poor.m_world.m_nClock; poor.m_world.m_bGameOver == 0 && nMonths < 12; n += 60) {
            poor.stepStores(60);
            nMonths += stepTo(poor.m_world, n).bMonthEnd ? 1 : 0;
        }
        EXPECT_EQ(poor.m_world.m_bGameOver, 1);
        EXPECT_GE(nMonths, 2u);
    }

    // The last rival gone: the next month end is a great success.
    TestWorld rich(1, 1, 12);
    rich.m_world.m_rivals.deleteAll();
    const EventStepReport report = stepTo(rich.m_world, minuteOf(2000, 10, 0, 0, 1));
    EXPECT_TRUE(report.monthEnd.bGreatSuccess);
    EXPECT_EQ(rich.m_world.m_bGreatSuccess, 1);
    EXPECT_EQ(rich.m_world.m_bGameOver, 0);
}

TEST(EventStep, TheMonthEndHalfRunsBeforeAnyRandomEventOrNews)
{
    // The running game shows the month's notices between the two halves,
    // so the first must leave every box-opening event for the second.
    TestWorld test(1, 1);
    GameWorld& world = test.m_world;
    const CityNews news(nullptr);
    world.m_nClock = minuteOf(2000, 10, 0, 0, 1);
    world.m_date.fromMinutes(world.m_nClock);
    const std::uint64_t nBefore = world.m_nLastEventTime[SLOT_RANDOM_EVENT];
    const std::uint64_t nTurn = world.m_nLastRivalTurn;
    ASSERT_TRUE(isPeriodDue(world.m_nClock, nBefore, PERIOD_RANDOM_EVENT));
    EventStepReport report;
    runMilestonesAndMonthEnd(world, report);
    EXPECT_TRUE(report.bMonthEnd);
    EXPECT_FALSE(report.bNews);
    EXPECT_EQ(world.m_nLastEventTime[SLOT_RANDOM_EVENT], nBefore);
    EXPECT_EQ(world.m_nLastRivalTurn, nTurn);
    runPeriodicEvents(world, EventStepOptions{}, news, nullptr, report);
    EXPECT_TRUE(report.bMonthEnd);
    EXPECT_TRUE(report.bNews);
    EXPECT_EQ(world.m_nLastEventTime[SLOT_RANDOM_EVENT], world.m_nClock);
    EXPECT_EQ(world.m_nLastRivalTurn, world.m_nClock);
}

TEST(EventStep, WeatherFollowsTheOptionAndTheSpecialFlags)
{
    TestWorld test(1, 0);
    GameWorld& world = test.m_world;
    EventStepOptions off;
    off.bWeather = false;
    const std::uint64_t nFirst = world.m_nClock;
    for (std::uint64_t n = nFirst; n < nFirst + 3 * 1440; n += 45) {
        stepTo(world, n, off);
        EXPECT_EQ(world.m_nWeather, world.m_date.getDayPhase() == 2 ? 1u : 0u);
    }
    world.m_pRandomEvents->m_abSpecialWeather[0] = 1;
    const std::uint64_t nStart = world.m_nClock;
    for (std::uint64_t n = nStart; n < nStart + 1440; n += 45) {
        // The flag is cleared each day by the random events; held here.
        world.m_pRandomEvents->m_abSpecialWeather[0] = 1;
        stepTo(world, n);
        EXPECT_EQ(world.m_nWeather, 3u);
    }
}

TEST(EventStep, ManagersComeAtEightAndGoAtSeven)
{
    TestWorld test(1, 0);
    GameWorld& world = test.m_world;
    Store& store = *world.m_pPlayerCompany->getStore(0);
    stepTo(world, minuteOf(2000, 9, 0, 18, 30));
    ASSERT_TRUE(store.m_pManager->m_bOnDuty);
    EXPECT_TRUE(stepTo(world, minuteOf(2000, 9, 0, 19, 0)).bHourChanged);
    EXPECT_FALSE(store.m_pManager->m_bOnDuty);
    stepTo(world, minuteOf(2000, 9, 1, 7, 0));
    EXPECT_FALSE(store.m_pManager->m_bOnDuty);
    stepTo(world, minuteOf(2000, 9, 1, 8, 0));
    EXPECT_TRUE(store.m_pManager->m_bOnDuty);
    EXPECT_EQ(store.m_nShift, world.m_date.getShift());
}

} // namespace
