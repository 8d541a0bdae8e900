// Moving the loan into the debt.
#include "simulation/loan_rules.h"

#include <algorithm>

#include "simulation/company.h"

std::int32_t repayLoan(Company& company, std::int32_t nAmount)
{
    // Never more than the loan: the remaining loan must not turn negative.
    const std::int32_t nMoved = std::clamp(nAmount, 0, std::max(company.m_nLoan, 0));
    company.m_nLoan -= nMoved;
    company.m_qwDebt += static_cast<std::uint64_t>(std::int64_t{nMoved});
    return nMoved;
}
