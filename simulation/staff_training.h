#pragma once
// Training a staff member: one of three courses bought for experience,
// booked as debt and personnel cost, at most once a game day per company.
#include <cstdint>

class Company;
class StaffMember;

constexpr std::int32_t TRAINING_COURSE_COUNT = 3;
// A company trains again a game day after its last course.
constexpr std::uint32_t TRAINING_INTERVAL_MINUTES = 1440;

// Course 1-3: 10,000 x course; 0 for another number.
std::uint32_t getTrainingCoursePrice(std::int32_t nCourse);
// Course 1-3: 100 x course experience; 0 for another number.
std::uint32_t getTrainingCourseExperience(std::int32_t nCourse);
// The experience a member of level 1-9 needs to level up by training:
// 100 x 2^(level - 1); 0 for other levels (no level-up).
std::uint32_t getTrainingLevelThreshold(std::uint32_t nLevel);
// Whether the company may train at game minute nNow.
bool isTrainingAllowed(const Company& company, std::uint64_t nNow);
// Books the course (debt and the month's personnel cost), gives the
// experience, sets the next training time and levels the member up once
// when the experience reaches its level's threshold. False for a course
// outside 1-3, which changes nothing.
bool applyTrainingCourse(Company& company, StaffMember& member, std::int32_t nCourse, std::uint64_t nNow);
