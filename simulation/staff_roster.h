#pragma once
// The staff dispatch screen's working copy of a company's staffing: one
// entry per store in list order, each with the store's manager and
// references to the members of its three shifts. References never own
// their members.
#include <array>
#include <cstdint>

#include "canvas/linked_list.h"

class Company;
class StaffMember;

// A reference to a staff member in a roster list.
class StaffReference : public ListNode
{
public:
    explicit StaffReference(StaffMember* pMember) : m_pMember(pMember) {}
    StaffMember* m_pMember;
};

class RosterEntry : public ListNode
{
public:
    StaffMember* m_pManager = nullptr;
    std::array<LinkedList, 3> m_shifts;
};

class StaffRoster
{
public:
    // Empties the roster and takes the staffing of every store of the company.
    void build(Company& company);
    // 1 for the manager's place, whether filled or not, plus the shift members.
    static std::uint32_t countStaff(const RosterEntry& entry);
    // Sets each member's role (0 manager, 1-3 shift); a manager moved to a
    // shift becomes unhappy, a member made manager happy; everyone walks in anew.
    void apply(Company& company);
    // The member a dispatch card shows: card 0 the manager, cards 1-9 three
    // per shift (shift (card - 1) / 3, position (card - 1) % 3); null for an
    // empty card or a card outside 0-9. A store without a manager keeps its
    // card 0 empty, so every other card still shows its own place.
    static StaffMember* memberAtCard(const RosterEntry& entry, std::int32_t nCard);
    // The dispatch move between a card of the upper row's store and a card of
    // the lower row's (the same entry when both rows show one store): moves
    // a person onto an empty card or swaps two. Refused (false, nothing
    // changed) when it would empty a shift or the manager post, touch
    // someone at work, or stay within one shift. A moved person joins the
    // tail of the new shift.
    static bool moveStaff(RosterEntry& upper, RosterEntry& lower, std::int32_t nUpperCard, std::int32_t nLowerCard);
    // The stores take the roster's staffing: manager and shift lists, with
    // the work looks of their places. Members in no place any more are deleted.
    void assignToStores(Company& company);

    LinkedList m_entries;
};
