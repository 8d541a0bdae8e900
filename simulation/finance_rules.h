#pragma once
// The figures of the finance report: one calendar year of a company's month
// records as five monthly series or as the monthly total.
#include <cstdint>

class MonthRecord;
class MonthlyHistory;

constexpr std::int32_t FINANCE_SERIES_COUNT = 5;
// The series index that asks for the monthly total.
constexpr std::int32_t FINANCE_TOTAL = -1;

// Series 0 purchase cost, 1 returns, 2 personnel cost, 3 advertising cost,
// 4 turnover; FINANCE_TOTAL: (turnover + returns) - (the three costs), each
// sum taken in 32 bits, negative when the month lost money.
double financeMonthValue(const MonthRecord& record, std::int32_t nSeries);

struct FinanceYear
{
    // Month numbers 1-12 of the year's first and last shown month.
    std::uint8_t nFirstMonth = 1;
    std::uint8_t nLastMonth = 1;
};
// Writes the year's values into slots first - 1 .. last - 1 of values (the
// others keep what they held) and gives the year's months; false, nothing
// written, for a year past the history.
bool fillFinanceYear(const MonthlyHistory& history, std::uint32_t nYear, std::int32_t nSeries, double* pValues,
                     FinanceYear& year);
