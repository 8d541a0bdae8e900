// Hiring from the pool into a store, and the dispatch commit.
#include "simulation/candidate_hiring.h"

#include "simulation/company.h"
#include "simulation/hire_pool.h"
#include "simulation/staff_member.h"
#include "simulation/staff_roster.h"
#include "simulation/staffing_rules.h"
#include "simulation/store.h"

namespace {

// The most members a shift may hold: three cards per shift.
constexpr std::uint32_t SHIFT_CAPACITY = 3;

// Scans the pool in order for the node holding the member, and returns nullptr if there is none.
HireCandidate* findCandidate(const HirePool& pool, const StaffMember* pMember)
{
    for (HireCandidate* p = pool.getHead(); p != nullptr; p = static_cast<HireCandidate*>(p->getNext())) {
        if (p->m_pMember == pMember) {
            return p;
        }
    }
    return nullptr;
}

// True when any member of the shift is on duty; a working shift is not hired into.
bool isShiftAtWork(const LinkedList& shift)
{
    for (ListNode* p = shift.getHead(); p != nullptr; p = p->getNext()) {
        if (static_cast<const StaffMember*>(p)->m_bOnDuty != 0) {
            return true;
        }
    }
    return false;
}

} // namespace

bool isCandidateReady(const HireCandidate& candidate, std::uint64_t nNow)
{
    // The time must lie strictly before now, so a candidate whose time equals now is not ready
    // yet.
    return candidate.m_nTime < nNow;
}

std::vector<StaffMember*> readyCandidates(const HirePool& pool, std::uint64_t nNow)
{
    std::vector<StaffMember*> members;
    for (HireCandidate* p = pool.getHead(); p != nullptr; p = static_cast<HireCandidate*>(p->getNext())) {
        // Nodes without a member are skipped.
        if (p->m_pMember != nullptr && isCandidateReady(*p, nNow)) {
            members.push_back(p->m_pMember);
        }
    }
    return members;
}

std::uint32_t hireCandidates(Store& store, HirePool& pool, const std::vector<CandidatePlacement>& placements,
                             std::uint32_t nCompanyType, const GameDate& date)
{
    std::uint32_t nHired = 0;
    for (const CandidatePlacement& placement : placements) {
        // The shift index and list are checked before the list is dereferenced.
        if (placement.nShift >= SHIFT_COUNT || store.m_apShiftStaff[placement.nShift] == nullptr) {
            continue;
        }
        LinkedList& shift = *store.m_apShiftStaff[placement.nShift];
        HireCandidate* pCandidate = findCandidate(pool, placement.pMember);
        // Capacity is read from the live list, so earlier placements fill a shift first. For
        // example, a shift holding two members takes only the first of two placements, and the
        // second is skipped.
        if (pCandidate == nullptr || placement.pMember == nullptr || shift.getCount() >= SHIFT_CAPACITY ||
            isShiftAtWork(shift)) {
            continue;
        }
        StaffMember* pMember = placement.pMember;
        // The node goes, the member lives on in the store.
        pool.removeCandidate(pCandidate, false);
        // The role is the shift number plus one: shift 0 gives role 1.
        pMember->m_nRole = static_cast<std::uint8_t>(placement.nShift + 1);
        pMember->m_nWorkLook = staffDollSet(SHIFT_DOLL_BASE, nCompanyType, pMember->m_nKind);
        pMember->m_HireDate = date;
        shift.append(pMember);
        pMember->enterStore(&store);
        ++nHired;
    }
    return nHired;
}

void commitDispatchRoster(StaffRoster& roster, Company& company)
{
    // The roster is applied to the company before the stores take its lists, the order the
    // dispatch screen's OK uses.
    roster.apply(company);
    roster.assignToStores(company);
}
