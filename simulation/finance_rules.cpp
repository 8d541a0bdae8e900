// One year of month records as chart values.
#include "simulation/finance_rules.h"

#include "simulation/monthly_history.h"

double financeMonthValue(const MonthRecord& record, std::int32_t nSeries)
{
    switch (nSeries) {
    case 0:
        return record.getPurchaseCost();
    case 1:
        return record.getReturnValue();
    case 2:
        return record.getPersonnelCost();
    case 3:
        return record.getAdvertisingCost();
    case 4:
        return record.getTurnover();
    default:
        break;
    }
    // Both sums stay 32-bit; only the difference is taken in 64 bits, so a losing month comes out
    // negative: in 100, out 250 gives -150.
    const std::uint32_t nIn = record.getTurnover() + record.getReturnValue();
    const std::uint32_t nOut = record.getPurchaseCost() + record.getPersonnelCost() + record.getAdvertisingCost();
    return static_cast<double>(std::int64_t{nIn} - std::int64_t{nOut});
}

bool fillFinanceYear(const MonthlyHistory& history, std::uint32_t nYear, std::int32_t nSeries, double* pValues,
                     FinanceYear& year)
{
    // Checked before anything is written, so a year past the history leaves both year and values
    // untouched.
    if (nYear >= history.countYears()) {
        return false;
    }
    year.nFirstMonth = static_cast<std::uint8_t>(history.getFirstMonthOfYear(nYear));
    year.nLastMonth = static_cast<std::uint8_t>(history.getLastMonthOfYear(nYear));
    const MonthRecord* pRecord = history.getYearRecord(nYear);
    // Month numbers are 1-based, slots 0-based: a year shown from October (10) to December (12)
    // fills slots 9, 10 and 11 from consecutive records; the loop also stops at slot 12 or when no
    // next record follows.
    for (std::uint32_t m = year.nFirstMonth - 1u; m < year.nLastMonth && m < 12 && pRecord != nullptr; ++m) {
        pValues[m] = financeMonthValue(*pRecord, nSeries);
        pRecord = pRecord->getNextRecord();
    }
    return true;
}
