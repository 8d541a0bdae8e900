#pragma once
// The save blocks of stores, their layouts, staff, customers and movers, as
// the save game and the saved layouts hold them, byte for byte. Every reader
// checks every length, count and index against its block and refuses a
// damaged one, leaving what it was to fill as it was.
#include <cstddef>
#include <cstdint>
#include <vector>

class Customer;
class PersonMover;
class StaffMember;
class Store;

constexpr std::uint32_t STAFF_RECORD_SIZE = 97;
constexpr std::uint32_t CUSTOMER_RECORD_SIZE = 108;
constexpr std::uint32_t MOVER_RECORD_SIZE = 61;
// A saved reference to a slot whose goods were found missing: the shelf is
// kept, the slot is not.
constexpr std::uint32_t MISSING_SLOT_NUMBER = 0xFFFFFFFFu;
// Fixture indexes stay below the walk grid's special values.
constexpr std::uint32_t MAX_STORE_SHELVES = 250;

void saveMoverRecord(const PersonMover& mover, std::vector<std::uint8_t>& out);
// Fills the mover; its grids are bound by the caller.
bool loadMoverRecord(PersonMover& mover, const std::uint8_t* pData, std::size_t nSize);

// 97 bytes, then the mover and the task when the member has a mover.
void saveStaffRecord(const StaffMember& member, std::vector<std::uint8_t>& out);
// Fills a member; with a store, the mover is bound to its floor plan and the
// task resolved against its shelves. Without a store (a hire candidate) a
// record with a mover is refused.
bool loadStaffRecord(StaffMember& member, Store* pStore, const std::uint8_t* pData, std::size_t nSize);

void saveCustomerRecord(const Customer& customer, std::vector<std::uint8_t>& out);
bool loadCustomerRecord(Customer& customer, Store& store, const std::uint8_t* pData, std::size_t nSize);

// The layout block: shelves, counter, stock point, layout words and floor
// plan. Without stock every slot is written empty and the queue grid cleared.
void saveStoreLayout(Store& store, bool bWithoutStock, std::vector<std::uint8_t>& out);
// Replaces the store's layout; refused (the store unchanged) on a damaged
// block. The store's people are not touched: callers rebind them.
bool loadStoreLayout(Store& store, const std::uint8_t* pData, std::size_t nSize);

// The whole store block (Store::save / Store::load).
void saveStore(Store& store, std::vector<std::uint8_t>& out);
bool loadStore(Store& store, const std::uint8_t* pData, std::size_t nSize);
