#pragma once
// Dismissing a shift member from the staff screen: never someone at work,
// never the last of a shift, never the manager.
#include <cstdint>

class Store;
class StaffMember;

enum DismissalResult : std::int32_t
{
    DISMISSAL_DONE = 0,
    DISMISSAL_ON_DUTY = 1,      // working in the store now
    DISMISSAL_LAST_OF_SHIFT = 2, // the only member of its shift
    DISMISSAL_NOT_IN_SHIFT = 3, // the manager, or no member of the store's shifts
};

// The shift list (0-2) that holds the member, or -1.
std::int32_t findStaffShift(const Store& store, const StaffMember* pMember);
// What a dismissal would meet, without doing it.
DismissalResult checkDismissal(const Store& store, const StaffMember* pMember);
// Done: the member leaves the shift list that holds it, then is deleted.
// Otherwise nothing changes.
DismissalResult dismissStaffMember(Store& store, StaffMember* pMember);
