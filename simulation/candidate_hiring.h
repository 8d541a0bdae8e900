#pragma once
// Hiring job candidates of a company's pool into an existing store, and
// committing the dispatch screen's roster to the stores.
#include <cstdint>
#include <vector>

class Company;
class GameDate;
class HireCandidate;
class HirePool;
class StaffMember;
class StaffRoster;
class Store;

// A candidate is ready once its pool time lies before the game clock.
bool isCandidateReady(const HireCandidate& candidate, std::uint64_t nNow);
// The members of the ready candidates, in pool order.
std::vector<StaffMember*> readyCandidates(const HirePool& pool, std::uint64_t nNow);

// A candidate placed on a card of one of the store's shifts.
struct CandidatePlacement
{
    StaffMember* pMember = nullptr;
    std::uint32_t nShift = 0;
};

// Hires the placements in order: each member leaves the pool, takes the
// shift's role and work look, the date as hire date, joins the tail of the
// shift and walks into the store; its salary is kept. A placement is
// skipped when its member is not (or no longer) in the pool, its shift is
// out of range, already holds three people or is at work. Returns the
// number hired.
std::uint32_t hireCandidates(Store& store, HirePool& pool, const std::vector<CandidatePlacement>& placements,
                             std::uint32_t nCompanyType, const GameDate& date);

// The dispatch screen's OK: roles and moods from the roster's places,
// everyone walks in anew, then the stores take the roster's lists.
void commitDispatchRoster(StaffRoster& roster, Company& company);
