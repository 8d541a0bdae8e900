/*
 * Prices courses, gives their experience and level thresholds, and books one course.
 * applyTrainingCourse uses a price of 0 to reject a course number and does not check
 * isTrainingAllowed itself.
 */
#include "simulation/staff_training.h"

#include "simulation/company.h"
#include "simulation/staff_member.h"

std::uint32_t getTrainingCoursePrice(std::int32_t nCourse)
{
    return nCourse >= 1 && nCourse <= TRAINING_COURSE_COUNT ? 10000u * static_cast<std::uint32_t>(nCourse) : 0;
}

std::uint32_t getTrainingCourseExperience(std::int32_t nCourse)
{
    return nCourse >= 1 && nCourse <= TRAINING_COURSE_COUNT ? 100u * static_cast<std::uint32_t>(nCourse) : 0;
}

std::uint32_t getTrainingLevelThreshold(std::uint32_t nLevel)
{
    // Example: level 3 needs 100 << 2 = 400. Level 10 and above give 0, so a member at the top
    // level is never raised.
    return nLevel >= 1 && nLevel < STAFF_MAX_LEVEL ? 100u << (nLevel - 1) : 0;
}

bool isTrainingAllowed(const Company& company, std::uint64_t nNow)
{
    return std::uint64_t{company.m_nNextTrainingTime} <= nNow;
}

bool applyTrainingCourse(Company& company, StaffMember& member, std::int32_t nCourse, std::uint64_t nNow)
{
    const std::uint32_t nPrice = getTrainingCoursePrice(nCourse);
    if (nPrice == 0) {
        return false;
    }
    company.m_qwDebt += nPrice;
    company.addPersonnelCost(nPrice);
    member.m_nWorkCount += getTrainingCourseExperience(nCourse);
    // The next training time is kept in 32 bits, so nNow is cut to 32 bits before the day is
    // added.
    company.m_nNextTrainingTime = static_cast<std::uint32_t>(nNow) + TRAINING_INTERVAL_MINUTES;
    const std::uint32_t nThreshold = getTrainingLevelThreshold(member.m_nLevel);
    if (nThreshold != 0 && member.m_nWorkCount >= nThreshold) {
        member.levelUp();
    }
    return true;
}
