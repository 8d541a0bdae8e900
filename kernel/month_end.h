#pragma once
// The rules of the month end and the end of the game, on the game world
// alone: the running game's event checker shows what they report.
#include <cstdint>

class Company;
class GameWorld;

constexpr std::uint64_t ONE_MILLION = 1000000;
constexpr std::uint32_t TEN_STORES = 10;
// The loan falls due this many months after the start of every game.
constexpr std::int32_t LOAN_MONTHS = 12;

// What a month end did that the player is told about.
struct MonthEndOutcome
{
    bool bSalaryShort = false;
    bool bLoanDue = false;
    bool bLoanReminder = false;
    bool bFirstLosingMonth = false;
    bool bGreatSuccess = false;
    bool bGameOver = false;
};

bool isOneMillionReached(const Company& player);
bool isTenStoresReached(const Company& player);
// Cash pays the debt, or the debt takes all the cash.
void settleDebt(Company& company);
// After two settlements in a row that left debt.
bool isBankrupt(std::uint64_t nLastCash, std::uint64_t nLastDebt, std::uint64_t nCash, std::uint64_t nDebt);
// The month or year of slot 0's date differs from the game date.
bool isMonthEndDue(const GameWorld& world);
// The loan check at most once per 1441 minutes: a due loan moves into the
// debt, an outstanding one is reminded once a month.
void checkLoan(GameWorld& world, MonthEndOutcome& outcome);
// The whole month end of the player's company; sets the end flags and
// slot 0. Needs a player company.
MonthEndOutcome runMonthEnd(GameWorld& world);
