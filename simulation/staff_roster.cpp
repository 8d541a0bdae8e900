// The staff dispatch screen's roster.
#include "simulation/staff_roster.h"

#include <set>

#include "simulation/company.h"
#include "simulation/staff_member.h"
#include "simulation/store.h"

namespace {
// A work look is its base + 2 x company type - kind, so each company type has its own looks for
// each post. Example: a manager of kind 1 in a type-1 company gets 46 + 2 - 1 = 47.
constexpr std::uint32_t MANAGER_LOOK_BASE = 46;
constexpr std::uint32_t SHIFT_LOOK_BASE = 58;
constexpr std::uint8_t MOOD_HAPPY_STAFF = 1;
constexpr std::uint8_t MOOD_UNHAPPY_STAFF = 2;

// Walks the roster's entries and the company's stores in step.
template <typename Visit>
void forEachEntryAndStore(LinkedList& entries, Company& company, Visit visit)
{
    // Stops at the shorter of the two lists, so entries beyond the store count, or stores beyond
    // the entries, are skipped.
    ListNode* pStore = company.m_pStores.getHead();
    for (ListNode* p = entries.getHead(); p != nullptr && pStore != nullptr; p = p->getNext()) {
        visit(*static_cast<RosterEntry*>(p), *static_cast<Store*>(pStore));
        pStore = pStore->getNext();
    }
}
} // namespace

void StaffRoster::build(Company& company)
{
    // The previous entries go first, so a rebuild does not stack a second copy of the staffing.
    m_entries.deleteAll();
    for (ListNode* p = company.m_pStores.getHead(); p != nullptr; p = p->getNext()) {
        auto& store = *static_cast<Store*>(p);
        // An entry is made for every store, even one without a manager, which keeps entries and
        // stores in step for forEachEntryAndStore.
        auto* pEntry = new RosterEntry;
        pEntry->m_pManager = store.m_pManager;
        for (std::uint32_t s = 0; s < SHIFT_COUNT; ++s) {
            for (ListNode* q = store.m_apShiftStaff[s]->getHead(); q != nullptr; q = q->getNext()) {
                // The references point at the store's own members, and the store's lists are left
                // untouched.
                pEntry->m_shifts[s].append(new StaffReference(static_cast<StaffMember*>(q)));
            }
        }
        m_entries.append(pEntry);
    }
}

std::uint32_t StaffRoster::countStaff(const RosterEntry& entry)
{
    // Starts at 1 for the manager's place. Example: shifts of 2, 3 and 1 give 7.
    std::uint32_t n = 1;
    for (const LinkedList& list : entry.m_shifts) {
        n += list.getCount();
    }
    return n;
}

void StaffRoster::apply(Company& company)
{
    forEachEntryAndStore(m_entries, company, [](RosterEntry& entry, Store& store) {
        // A member who is already manager keeps its mood; only one coming from a shift role (1-3)
        // is made happy.
        if (StaffMember* pManager = entry.m_pManager) {
            if (pManager->m_nRole != 0) {
                pManager->m_nRole = 0;
                pManager->m_nMood = MOOD_HAPPY_STAFF;
            }
            pManager->placeInStore(&store);
        }
        for (std::uint32_t s = 0; s < SHIFT_COUNT; ++s) {
            for (ListNode* p = entry.m_shifts[s].getHead(); p != nullptr; p = p->getNext()) {
                StaffMember* pMember = static_cast<StaffReference*>(p)->m_pMember;
                // The role test must come before the role is overwritten on the next line, or no
                // member would ever be seen as coming from role 0.
                if (pMember->m_nRole == 0) {
                    pMember->m_nMood = MOOD_UNHAPPY_STAFF;
                }
                pMember->m_nRole = static_cast<std::uint8_t>(s + 1);
                // Each member, moved or not, starts again from the street, and any pending refill
                // is given up.
                pMember->placeInStore(&store);
            }
        }
    });
}

void StaffRoster::assignToStores(Company& company)
{
    // Every member leaves its list first: a member may move to another store.
    std::set<StaffMember*> before;
    for (ListNode* p = company.m_pStores.getHead(); p != nullptr; p = p->getNext()) {
        auto& store = *static_cast<Store*>(p);
        if (store.m_pManager != nullptr) {
            before.insert(store.m_pManager);
        }
        for (LinkedList* pList : store.m_apShiftStaff) {
            for (ListNode* q = pList->getHead(); q != nullptr; q = q->getNext()) {
                before.insert(static_cast<StaffMember*>(q));
            }
            // The list is unlinked only after it has been walked, because the walk follows each
            // member's next link.
            pList->unlinkAll();
        }
        store.m_pManager = nullptr;
    }
    std::set<StaffMember*> placed;
    const std::uint32_t nType = company.m_nCompanyType;
    forEachEntryAndStore(m_entries, company, [&](RosterEntry& entry, Store& store) {
        // The manager is set even when it is null, so a store whose entry has no manager ends up
        // with none.
        store.m_pManager = entry.m_pManager;
        if (StaffMember* pManager = entry.m_pManager) {
            // The manager goes into placed before the shift loop, so a manager also listed in a
            // shift stays manager only.
            pManager->m_nWorkLook = MANAGER_LOOK_BASE + 2 * nType - pManager->m_nKind;
            placed.insert(pManager);
        }
        for (std::uint32_t s = 0; s < SHIFT_COUNT; ++s) {
            for (ListNode* p = entry.m_shifts[s].getHead(); p != nullptr; p = p->getNext()) {
                StaffMember* pMember = static_cast<StaffReference*>(p)->m_pMember;
                // A member listed twice stays in its first place.
                if (!placed.insert(pMember).second) {
                    continue;
                }
                // Example: a shift worker of kind 0 in a type-2 company gets 58 + 4 - 0 = 62.
                pMember->m_nWorkLook = SHIFT_LOOK_BASE + 2 * nType - pMember->m_nKind;
                store.m_apShiftStaff[s]->append(pMember);
            }
        }
    });
    // Nobody is lost: a member the roster no longer places is deleted, not leaked.
    for (StaffMember* p : before) {
        // Only members that stores held before are candidates for deletion; a member placed now
        // who was in no store is kept.
        if (placed.count(p) == 0) {
            delete p;
        }
    }
}

namespace {

// Ten cards: the manager's card plus three for each of the three shifts.
constexpr std::int32_t DISPATCH_CARD_COUNT = 10;
constexpr std::int32_t CARDS_PER_SHIFT = 3;
// The manager post counts as a shift of its own.
constexpr std::int32_t MANAGER_POST = -1;

// One side of a move: the card's post and whoever holds it.
struct CardPlace
{
    bool bAllowed = false;
    std::int32_t nShift = MANAGER_POST;
    StaffReference* pReference = nullptr; // the person's shift reference
    StaffMember* pMember = nullptr;
};

// Resolves a card to its post and occupant and says whether it may take part in a move. A card out
// of range returns a default place that is not allowed.
CardPlace placeAtCard(const RosterEntry& entry, std::int32_t nCard)
{
    CardPlace place;
    if (nCard < 0 || nCard >= DISPATCH_CARD_COUNT) {
        return place;
    }
    if (nCard == 0) {
        place.pMember = entry.m_pManager;
        // An empty manager card is never allowed, so nobody can be moved onto the manager post
        // through it.
        place.bAllowed = entry.m_pManager != nullptr && entry.m_pManager->m_bOnDuty == 0;
        return place;
    }
    // Example: card 7 gives shift (7 - 1) / 3 = 2 and position (7 - 1) % 3 = 0.
    place.nShift = (nCard - 1) / CARDS_PER_SHIFT;
    const std::int32_t nPosition = (nCard - 1) % CARDS_PER_SHIFT;
    place.bAllowed = true;
    std::int32_t i = 0;
    // The loop stops after nPosition. If the shift is shorter, pReference and pMember stay null
    // and the card is an empty slot; it is still allowed unless a member ahead of it is on duty.
    for (ListNode* p = entry.m_shifts[static_cast<std::size_t>(place.nShift)].getHead(); p != nullptr && i <= nPosition;
         p = p->getNext(), ++i) {
        auto* pReference = static_cast<StaffReference*>(p);
        // Nobody at work is picked or displaced, nor anyone behind them.
        if (pReference->m_pMember->m_bOnDuty != 0) {
            place.bAllowed = false;
        }
        if (i == nPosition) {
            place.pReference = pReference;
            place.pMember = pReference->m_pMember;
        }
    }
    return place;
}

LinkedList& shiftList(RosterEntry& entry, std::int32_t nShift)
{
    return entry.m_shifts[static_cast<std::size_t>(nShift)];
}

// The person takes the post: the manager's, or the tail of a shift.
void takePost(RosterEntry& entry, std::int32_t nShift, StaffMember* pMember)
{
    if (nShift == MANAGER_POST) {
        entry.m_pManager = pMember;
    } else {
        // A new reference is appended, so the person lands at the tail of the shift, not at the
        // card's position.
        shiftList(entry, nShift).append(new StaffReference(pMember));
    }
}

void leavePost(RosterEntry& entry, const CardPlace& place)
{
    if (place.nShift == MANAGER_POST) {
        entry.m_pManager = nullptr;
    } else {
        shiftList(entry, place.nShift).remove(place.pReference);
        // Only the reference is freed; the member itself lives on.
        delete place.pReference;
    }
}

} // namespace

StaffMember* StaffRoster::memberAtCard(const RosterEntry& entry, std::int32_t nCard)
{
    return placeAtCard(entry, nCard).pMember;
}

bool StaffRoster::moveStaff(RosterEntry& upper, RosterEntry& lower, std::int32_t nUpperCard, std::int32_t nLowerCard)
{
    // Both sides are resolved before anything changes, so the references in a and b stay valid
    // until leavePost frees them.
    const CardPlace a = placeAtCard(upper, nUpperCard);
    const CardPlace b = placeAtCard(lower, nLowerCard);
    if (!a.bAllowed || !b.bAllowed) {
        return false;
    }
    if ((a.pMember == nullptr && b.pMember == nullptr) || a.pMember == b.pMember ||
        (&upper == &lower && a.nShift == b.nShift)) {
        return false;
    }
    if (a.pMember == nullptr) {
        // The lower person moves up; its shift must keep someone.
        if (b.nShift == MANAGER_POST || shiftList(lower, b.nShift).getCount() < 2) {
            return false;
        }
        StaffMember* pMember = b.pMember;
        leavePost(lower, b);
        takePost(upper, a.nShift, pMember);
        return true;
    }
    if (b.pMember == nullptr) {
        if (a.nShift == MANAGER_POST || shiftList(upper, a.nShift).getCount() < 2) {
            return false;
        }
        StaffMember* pMember = a.pMember;
        leavePost(upper, a);
        takePost(lower, b.nShift, pMember);
        return true;
    }
    // Both people leave before either takes a post, so when upper and lower are the same entry
    // each removal still finds its reference. Each person then joins the other's post, at the tail
    // for a shift.
    StaffMember* pUpperMember = a.pMember;
    StaffMember* pLowerMember = b.pMember;
    leavePost(upper, a);
    leavePost(lower, b);
    takePost(lower, b.nShift, pUpperMember);
    takePost(upper, a.nShift, pLowerMember);
    return true;
}
