#pragma once
// A pay change for the coming months: the staff screen's raise or cut of a
// member's next salary (m_nProposedSalary). This month's pay (m_nSalary) is
// left alone; the month end makes the new salary the paid one.
#include <cstdint>

class StaffMember;

// The pay dialog's range and step.
constexpr std::int32_t SALARY_CHANGE_LIMIT = 2500;
constexpr std::int32_t SALARY_CHANGE_STEP = 100;

// The change held so that the salary stays at 0 or more (a cut larger than
// the salary cancels it exactly) and within the salary's range.
std::int32_t clampSalaryChange(std::uint32_t nSalary, std::int32_t nChange);
// Adds the held change to the next salary; returns the change made.
std::int32_t applySalaryChange(StaffMember& member, std::int32_t nChange);
