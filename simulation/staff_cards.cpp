/*
 * Maps a store's staff-screen cards to members and back. A card is read from the manager pointer
 * or from a position in a shift list. Looking a member up scans all ten cards. The shown-store
 * helpers check that a store is in the company's store list.
 */
#include "simulation/staff_cards.h"

#include "simulation/company.h"
#include "simulation/staff_member.h"
#include "simulation/store.h"

StaffMember* staffAtCard(const Store* pStore, std::int32_t nCard)
{
    if (pStore == nullptr || nCard < 0 || nCard >= STAFF_CARD_COUNT) {
        return nullptr;
    }
    if (nCard == 0) {
        return pStore->m_pManager;
    }
    // Example: card 5 gives shift (5 - 1) / 3 = 1 and position (5 - 1) % 3 = 1, the second member
    // of shift 1.
    const LinkedList* pList = pStore->m_apShiftStaff[static_cast<std::size_t>((nCard - 1) / STAFF_CARDS_PER_SHIFT)];
    const std::int32_t nPosition = (nCard - 1) % STAFF_CARDS_PER_SHIFT;
    // getNodeAt clamps to the tail: a short list must give an empty card.
    if (pList == nullptr || static_cast<std::uint32_t>(nPosition) >= pList->getCount()) {
        return nullptr;
    }
    return static_cast<StaffMember*>(pList->getNodeAt(nPosition));
}

std::int32_t findStaffCard(const Store* pStore, const StaffMember* pMember)
{
    if (pMember == nullptr) {
        return -1;
    }
    // Only members in the first three places of a shift, or the manager, have a card, so any other
    // member gives -1.
    for (std::int32_t nCard = 0; nCard < STAFF_CARD_COUNT; ++nCard) {
        if (staffAtCard(pStore, nCard) == pMember) {
            return nCard;
        }
    }
    return -1;
}

std::int32_t findStoreRow(const Company& company, const Store* pStore)
{
    std::int32_t nRow = 0;
    for (const ListNode* p = company.m_pStores.getHead(); p != nullptr; p = p->getNext(), ++nRow) {
        if (p == pStore) {
            return nRow;
        }
    }
    return -1;
}

// A store that is null or not in the company's list falls back to the list head, which is null for
// a company with no stores.
Store* chooseShownStore(const Company& company, Store* pStore)
{
    if (pStore != nullptr && findStoreRow(company, pStore) >= 0) {
        return pStore;
    }
    return static_cast<Store*>(company.m_pStores.getHead());
}
