#pragma once
// Which member a staff card of a store shows: card 0 the manager, cards 1-9
// three per shift in list order (shift (card - 1) / 3, position
// (card - 1) % 3). Members beyond the third of a shift have no card.
#include <cstdint>

class Company;
class StaffMember;
class Store;

constexpr std::int32_t STAFF_CARD_COUNT = 10;
constexpr std::int32_t STAFF_CARDS_PER_SHIFT = 3;

// Null for an empty card, a card outside 0-9 or no store.
StaffMember* staffAtCard(const Store* pStore, std::int32_t nCard);
// The card that shows the member; -1 when none does.
std::int32_t findStaffCard(const Store* pStore, const StaffMember* pMember);
// The store a staff screen shows: the given one when the company owns it,
// else the company's first; null when the company has no store.
Store* chooseShownStore(const Company& company, Store* pStore);
// The store's position in the company's list; -1 when it is not there.
std::int32_t findStoreRow(const Company& company, const Store* pStore);
