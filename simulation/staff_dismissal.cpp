/*
 * Checks and carries out a shift member's dismissal. Each check first finds which of the store's
 * shift lists holds the member. The manager is in no shift list, so it is always refused. Only a
 * member who is off duty and not alone in its shift is unlinked and deleted.
 */
#include "simulation/staff_dismissal.h"

#include "simulation/staff_member.h"
#include "simulation/store.h"

std::int32_t findStaffShift(const Store& store, const StaffMember* pMember)
{
    if (pMember == nullptr) {
        return -1;
    }
    for (std::uint32_t s = 0; s < SHIFT_COUNT; ++s) {
        const LinkedList* pList = store.m_apShiftStaff[s];
        for (const ListNode* p = pList != nullptr ? pList->getHead() : nullptr; p != nullptr; p = p->getNext()) {
            if (p == pMember) {
                return static_cast<std::int32_t>(s);
            }
        }
    }
    return -1;
}

DismissalResult checkDismissal(const Store& store, const StaffMember* pMember)
{
    const std::int32_t nShift = findStaffShift(store, pMember);
    if (nShift < 0) {
        return DISMISSAL_NOT_IN_SHIFT;
    }
    // This is reached only when a shift list holds the member, so the pointer is not null here.
    if (pMember->m_bOnDuty != 0) {
        return DISMISSAL_ON_DUTY;
    }
    if (store.m_apShiftStaff[static_cast<std::size_t>(nShift)]->getCount() < 2) {
        return DISMISSAL_LAST_OF_SHIFT;
    }
    return DISMISSAL_DONE;
}

DismissalResult dismissStaffMember(Store& store, StaffMember* pMember)
{
    const DismissalResult eResult = checkDismissal(store, pMember);
    // The shift is looked up again because checkDismissal does not return it, and the list index
    // is needed for the removal.
    const std::int32_t nShift = findStaffShift(store, pMember);
    if (eResult != DISMISSAL_DONE || nShift < 0) {
        return eResult;
    }
    // Out of its own list first: a member deleted while listed would leave
    // the list pointing at freed memory.
    store.m_apShiftStaff[static_cast<std::size_t>(nShift)]->remove(pMember);
    delete pMember;
    return DISMISSAL_DONE;
}
