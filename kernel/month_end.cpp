// Month end: loan, wages, settlement, the first losing month, the great
// success and the bankruptcy rule.
#include "kernel/month_end.h"

#include "kernel/game_world.h"
#include "kernel/random_events.h"
#include "simulation/rival_manager.h"
#include "simulation/company.h"

// With a net of 1000 before, wages of 200 booked and a loan of 500 moved into the debt, the books
// hold when the net after is 1000 - 200 - 500 = 300; any other net is returned as the difference.
std::int64_t MonthEndMoney::getUnbooked() const
{
    const std::int64_t nNetBefore = nCashBefore - nDebtBefore;
    const std::int64_t nNetAfter = nCashAfter - nDebtAfter;
    const std::int64_t nLoanMoved = nLoanBefore - nLoanAfter;
    return nNetAfter - (nNetBefore - nWagesBooked - nLoanMoved);
}

std::int64_t getMoneyBeyondRecords(const GameWorld& world)
{
    const Company& player = *world.m_pPlayerCompany;
    std::int64_t nBooked = 0;
    for (const MonthRecord* p = player.m_pHistory != nullptr ? player.m_pHistory->getFirst() : nullptr; p != nullptr;
         p = p->getNextRecord()) {
        nBooked += std::int64_t{p->m_nTurnover} + p->m_nReturns;
        nBooked -= std::int64_t{p->m_nPurchaseCost} + p->m_nPersonnelCost + p->m_nAdvertisingCost;
    }
    if (world.m_pRandomEvents != nullptr) {
        nBooked -= static_cast<std::int64_t>(world.m_pRandomEvents->m_nDonated);
    }
    // The outstanding loan counts against the net, so a loan that adds equally to cash and loan
    // leaves the result unchanged.
    const std::int64_t nNet = static_cast<std::int64_t>(player.m_qwCash) - static_cast<std::int64_t>(player.m_qwDebt) -
                              std::int64_t{player.m_nLoan};
    return nNet - nBooked;
}

bool isOneMillionReached(const Company& player)
{
    // Only cash is compared, and only while no loan is outstanding.
    return static_cast<std::int64_t>(player.m_qwCash) >= static_cast<std::int64_t>(ONE_MILLION) &&
           player.m_nLoan == 0;
}

bool isTenStoresReached(const Company& player)
{
    return player.getStoreCount() >= TEN_STORES;
}

void settleDebt(Company& company)
{
    // Compared signed: a cash below zero (a save from a build that let the
    // layout editor take it there) is a shortfall carried into the debt.
    if (static_cast<std::int64_t>(company.m_qwCash) >= static_cast<std::int64_t>(company.m_qwDebt)) {
        // For example, cash 500 and debt 200 leave cash 300 and debt 0, while cash 200 and debt
        // 500 leave cash 0 and debt 300.
        company.m_qwCash -= company.m_qwDebt;
        company.m_qwDebt = 0;
    } else {
        company.m_qwDebt -= company.m_qwCash;
        company.m_qwCash = 0;
    }
}

bool isBankrupt(std::uint64_t nLastCash, std::uint64_t nLastDebt, std::uint64_t nCash, std::uint64_t nDebt)
{
    // For example, cash 100 and debt 300 last month, then cash 50 and debt 80 now, is bankrupt;
    // one month with cash at or above debt in between breaks the run.
    return nDebt > nCash && nLastDebt > nLastCash;
}

bool isMonthEndDue(const GameWorld& world)
{
    // runMonthEnd sets slot 0 to the clock, so this is true once for each new month or year.
    const GameDate last(world.m_nLastEventTime[0]);
    return last.m_nMonth != world.m_date.m_nMonth || last.m_nYear != world.m_date.m_nYear;
}

void checkLoan(GameWorld& world, MonthEndOutcome& outcome)
{
    // The gap is taken signed, so a last check later than the clock gives a negative gap and the
    // check waits.
    if (static_cast<std::int64_t>(world.m_nClock - world.m_nLastLoanCheck) < static_cast<std::int64_t>(PERIOD_LOAN_CHECK)) {
        return;
    }
    Company& player = *world.m_pPlayerCompany;
    if (player.m_nLoan > 0) {
        GameDate due = g_startDate;
        due.addMonths(LOAN_MONTHS);
        // The due date counts 12 months from g_startDate, not from when the loan was taken; once
        // it is reached, the whole loan moves into the debt.
        if (due.minutesBetween(world.m_date) <= 0) {
            outcome.bLoanDue = true;
            player.m_qwDebt += static_cast<std::uint64_t>(player.m_nLoan);
            player.m_nLoan = 0;
        } else if (GameDate(world.m_nLastLoanCheck).m_nMonth != world.m_date.m_nMonth) {
            outcome.bLoanReminder = true;
        }
    }
    world.m_nLastLoanCheck = world.m_nClock;
}

MonthEndOutcome runMonthEnd(GameWorld& world)
{
    MonthEndOutcome outcome;
    // The rivals settle their month first: a chain that fails closes.
    if (world.m_pRivalManager != nullptr) {
        world.m_pRivalManager->checkFinances();
    }
    Company& player = *world.m_pPlayerCompany;
    checkLoan(world, outcome);
    GameDate payday;
    world.m_date.lastDayOfPreviousMonth(payday);
    const std::uint64_t nCost = player.computePersonnelCost(payday);
    // This is judged before the wages are charged. The unsigned difference cast to signed makes
    // cash 100 and debt 300 read as -200, which is short of any positive wage bill.
    outcome.bSalaryShort = static_cast<std::int64_t>(player.m_qwCash - player.m_qwDebt) < static_cast<std::int64_t>(nCost);
    player.chargePersonnelCost(payday);
    player.updateStaffSalaryMoods();
    settleDebt(player);
    player.rollSalesCounters();
    player.startMonth(world.m_date.m_nMonth);
    // This is the previous settlement's snapshot; it is still unchanged here because it is
    // overwritten only at the end.
    const bool bWasLosing = player.m_qwLastMonthDebt > player.m_qwLastMonthCash;
    outcome.bFirstLosingMonth = !bWasLosing && player.m_qwDebt > player.m_qwCash;
    if (world.m_bGreatSuccess == 0 && world.m_rivals.getCount() == 0) {
        world.m_bGreatSuccess = 1;
        outcome.bGreatSuccess = true;
    }
    if (world.m_bGameOver == 0 &&
        isBankrupt(player.m_qwLastMonthCash, player.m_qwLastMonthDebt, player.m_qwCash, player.m_qwDebt)) {
        world.m_bGameOver = 1;
        outcome.bGameOver = true;
    }
    // This is saved after the bankruptcy test, so the next month end compares against this
    // settlement.
    player.m_qwLastMonthCash = player.m_qwCash;
    player.m_qwLastMonthDebt = player.m_qwDebt;
    world.m_nLastEventTime[0] = world.m_nClock;
    return outcome;
}
