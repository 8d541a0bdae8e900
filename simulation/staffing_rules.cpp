// Candidates, the staffing plan and hiring it.
#include "simulation/staffing_rules.h"

#include <algorithm>
#include <vector>

#include "simulation/game_random.h"
#include "simulation/staff_member.h"
#include "simulation/store.h"

void makeStaffCandidates(LinkedList& candidates, std::int32_t nCount, std::int32_t nFaceCount)
{
    // Old candidates are deleted first, so the list ends up with exactly nCount fresh members; an
    // nCount of zero or less leaves it empty.
    candidates.deleteAll();
    // Faces are bytes: at most 256 of them can differ.
    const auto nFaces = static_cast<std::uint32_t>(std::clamp(nFaceCount, 1, 256));
    // Faces given in the current round; before each draw its size is below nFaces, so the
    // rejection loop always finds a free face.
    std::vector<std::uint8_t> used;
    for (std::int32_t i = 0; i < nCount; ++i) {
        auto* pMember = new StaffMember;
        if (used.size() == nFaces) {
            // Every face is taken: start a new round instead of drawing forever.
            used.clear();
        }
        std::uint8_t nFace = 0;
        // Draws modulo nFaces until an unused face comes up; with 4 faces and 6 candidates, the
        // first four get 0-3 in some order and the fifth starts a second round.
        do {
            nFace = static_cast<std::uint8_t>(static_cast<std::uint32_t>(gameRandom()) % nFaces);
        } while (std::find(used.begin(), used.end(), nFace) != used.end());
        used.push_back(nFace);
        pMember->m_nFace = nFace;
        candidates.append(pMember);
    }
}

// Needs the manager card filled and at least one filled card in each shift triple (1-3, 4-6, 7-9);
// only -1 is tested here, while index ranges are checked when hiring.
bool isStaffingPlanComplete(const std::int8_t* pPlan)
{
    if (pPlan[0] == STAFFING_EMPTY_CARD) {
        return false;
    }
    for (std::int32_t s = 0; s < 3; ++s) {
        const std::int8_t* pShift = pPlan + 1 + 3 * s;
        if (std::all_of(pShift, pShift + 3, [](std::int8_t n) { return n == STAFFING_EMPTY_CARD; })) {
            return false;
        }
    }
    return true;
}

// Sprite set index, for example base 58, company type 3 and kind 1 give 58 + 6 - 1 = 63.
std::uint32_t staffDollSet(std::uint32_t nBase, std::uint32_t nCompanyType, std::uint8_t nKind)
{
    return nBase + 2 * nCompanyType - nKind;
}

bool hireStaffingPlan(Store& store, const LinkedList& candidates, const std::int8_t* pPlan,
                      std::uint32_t nCompanyType, const GameDate& date)
{
    // A store that has a manager, or any shift list that is missing or non-empty, makes the whole
    // plan fail.
    if (store.m_pManager != nullptr ||
        std::any_of(store.m_apShiftStaff.begin(), store.m_apShiftStaff.end(),
                    [](const LinkedList* p) { return p == nullptr || p->getCount() != 0; })) {
        return false;
    }
    auto candidate = [&](std::int8_t nIndex) -> StaffMember* {
        if (nIndex < 0 || static_cast<std::uint32_t>(nIndex) >= candidates.getCount()) {
            return nullptr;
        }
        return static_cast<StaffMember*>(candidates.getNodeAt(nIndex));
    };
    // Every card is checked before any member is created, so a bad index returns false with nobody
    // hired.
    for (std::int32_t i = 0; i < STAFFING_CARDS; ++i) {
        if (pPlan[i] != STAFFING_EMPTY_CARD && candidate(pPlan[i]) == nullptr) {
            return false;
        }
    }
    // The copy comes first, so the role, look and hire date set after it override the candidate's
    // values; the look is computed from the copied kind.
    auto hire = [&](const StaffMember& from, std::uint8_t nRole, std::uint32_t nDollBase) {
        auto* pMember = new StaffMember;
        pMember->copyFrom(&from);
        pMember->m_nRole = nRole;
        pMember->m_nWorkLook = staffDollSet(nDollBase, nCompanyType, pMember->m_nKind);
        pMember->enterStore(&store);
        pMember->m_HireDate = date;
        return pMember;
    };
    if (StaffMember* pFrom = candidate(pPlan[0])) {
        StaffMember* pManager = hire(*pFrom, 0, MANAGER_DOLL_BASE);
        // The proposed salary is set after the bonus, so the manager keeps the raised pay in later
        // months.
        pManager->m_nSalary += STAFFING_MANAGER_BONUS;
        pManager->m_nProposedSalary = pManager->m_nSalary;
        store.m_pManager = pManager;
    }
    for (std::int32_t s = 0; s < 3; ++s) {
        // Shift s uses cards 1 + 3s to 3 + 3s; empty cards are skipped, and members join their
        // shift list in card order with role s + 1.
        for (std::int32_t c = 1 + 3 * s; c <= 3 + 3 * s; ++c) {
            StaffMember* pFrom = candidate(pPlan[c]);
            if (pFrom == nullptr) {
                continue;
            }
            StaffMember* pMember = hire(*pFrom, static_cast<std::uint8_t>(s + 1), SHIFT_DOLL_BASE);
            // The hiring salary stays the salary of the following months.
            pMember->m_nProposedSalary = pMember->m_nSalary;
            store.m_apShiftStaff[static_cast<std::size_t>(s)]->append(pMember);
        }
    }
    return true;
}
