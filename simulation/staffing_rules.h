#pragma once
// The rules of the staffing screen of a new store: ten job candidates with
// different faces, the plan of ten cards (card 0 the manager, cards 1-3,
// 4-6 and 7-9 the three shifts) and hiring what the plan holds.
#include <cstdint>

#include "canvas/linked_list.h"

class GameDate;
class StaffMember;
class Store;

constexpr std::int32_t STAFFING_CARDS = 10;
constexpr std::int32_t STAFFING_CANDIDATES = 10;
constexpr std::int8_t STAFFING_EMPTY_CARD = -1;
// A manager earns this much more than the candidate asked for.
constexpr std::uint32_t STAFFING_MANAGER_BONUS = 2000;
// Sprite sets of the staff in the store view: 46 + 2 x chain type - kind for
// a manager, 58 + ... for shift staff.
constexpr std::uint32_t MANAGER_DOLL_BASE = 46;
constexpr std::uint32_t SHIFT_DOLL_BASE = 58;

// Empties the list (deleting its members) and appends count new level-1
// members whose faces differ pairwise, each below the face count. With
// fewer faces than candidates the faces repeat once all are used.
void makeStaffCandidates(LinkedList& candidates, std::int32_t nCount, std::int32_t nFaceCount);

// plan[i]: the candidate index on card i, or -1.
bool isStaffingPlanComplete(const std::int8_t* pPlan);

std::uint32_t staffDollSet(std::uint32_t nBase, std::uint32_t nCompanyType, std::uint8_t nKind);

// Hires the plan into a store without staff: a new member per filled card
// takes over its candidate, walks into the store and is filed as manager
// (salary + 2000) or at the tail of its shift; hire dates are the date.
// Shift members keep the candidate's salary for the following months too.
// False, and nothing hired, when the store already has staff or a card
// names a candidate that does not exist.
bool hireStaffingPlan(Store& store, const LinkedList& candidates, const std::int8_t* pPlan,
                      std::uint32_t nCompanyType, const GameDate& date);
