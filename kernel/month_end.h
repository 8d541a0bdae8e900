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

// What the month ends did to the player's money, taken around them by the
// event step (not saved): the books must explain every unit that moved.
struct MonthEndMoney
{
    // Month ends run since the world was made or loaded.
    std::uint32_t nCount = 0;
    std::int64_t nCashBefore = 0;
    std::int64_t nDebtBefore = 0;
    std::int64_t nLoanBefore = 0;
    // What the last month end added to the closing month's wages.
    std::int64_t nWagesBooked = 0;
    std::int64_t nCashAfter = 0;
    std::int64_t nDebtAfter = 0;
    std::int64_t nLoanAfter = 0;

    // The net worth the last month end moved beyond its wages and the loan
    // that fell due: 0 when the books hold.
    std::int64_t getUnbooked() const;
};

// The player's net money (cash less debt and loan) less what its month
// records booked, donations counted as booked: it changes only when money
// moves past the books.
std::int64_t getMoneyBeyondRecords(const GameWorld& world);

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
