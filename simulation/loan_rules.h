#pragma once
// Paying the loan off early: the amount leaves the loan and joins the debt,
// which the month end pays out of the cash.
#include <cstdint>

class Company;

// The amount held to 0 .. the loan (0 while there is no loan); returns the
// amount moved.
std::int32_t repayLoan(Company& company, std::int32_t nAmount);
