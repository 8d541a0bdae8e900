/*
 * Holds a requested pay change so that m_nProposedSalary stays within uint32. The sum is formed in
 * 64 bits, so neither end can wrap before the range checks.
 */
#include "simulation/staff_pay.h"

#include <cstdint>
#include <limits>

#include "simulation/staff_member.h"

std::int32_t clampSalaryChange(std::uint32_t nSalary, std::int32_t nChange)
{
    const std::int64_t nResult = static_cast<std::int64_t>(nSalary) + nChange;
    if (nResult < 0) {
        // Example: salary 300 and change -500 return -300, which leaves the salary at 0.
        return -static_cast<std::int32_t>(nSalary);
    }
    constexpr std::int64_t nMax = std::numeric_limits<std::uint32_t>::max();
    if (nResult > nMax) {
        return static_cast<std::int32_t>(nMax - nSalary);
    }
    return nChange;
}

std::int32_t applySalaryChange(StaffMember& member, std::int32_t nChange)
{
    const std::int32_t nMade = clampSalaryChange(member.m_nProposedSalary, nChange);
    member.m_nProposedSalary = static_cast<std::uint32_t>(static_cast<std::int64_t>(member.m_nProposedSalary) + nMade);
    return nMade;
}
