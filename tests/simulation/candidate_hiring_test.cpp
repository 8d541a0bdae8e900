// Hiring pool candidates into an existing store, and the dispatch commit,
// without a screen.
#include <gtest/gtest.h>

#include <vector>

#include "people_fixture.h"
#include "simulation/candidate_hiring.h"
#include "simulation/company.h"
#include "simulation/hire_pool.h"
#include "simulation/save_blocks.h"
#include "simulation/staff_member.h"
#include "simulation/staff_roster.h"
#include "simulation/store.h"
#include "simulation/store_fixtures.h"
#include "simulation/store_sites.h"

namespace {

// Walks the list from head to tail and casts each node to StaffMember, so the vector keeps the
// list's order, which the tests compare against whole.
std::vector<StaffMember*> members(const LinkedList& list)
{
    std::vector<StaffMember*> out;
    for (ListNode* p = list.getHead(); p != nullptr; p = p->getNext()) {
        out.push_back(static_cast<StaffMember*>(p));
    }
    return out;
}

// Sets the flag on every node of one shift list; the tests use it to put whole shifts off duty, or
// one shift at work, before hiring or dispatching.
void setOnDuty(const LinkedList& list, std::uint8_t bOnDuty)
{
    for (ListNode* p = list.getHead(); p != nullptr; p = p->getNext()) {
        static_cast<StaffMember*>(p)->m_bOnDuty = bOnDuty;
    }
}

// Candidates go in at times 0, 999, 1000 and 5000: at clock 1000 only the two strictly before it
// are ready, since 1000 itself is left out, and at clock 0 none is.
TEST(CandidateHiringTest, ReadyCandidatesAreThoseBeforeTheClock)
{
    HirePool pool;
    std::vector<StaffMember*> c;
    for (std::uint64_t nTime : {0u, 999u, 1000u, 5000u}) {
        c.push_back(new StaffMember);
        pool.append(c.back(), nTime);
    }
    EXPECT_EQ(readyCandidates(pool, 1000), (std::vector<StaffMember*>{c[0], c[1]}));
    EXPECT_EQ(readyCandidates(pool, 0), std::vector<StaffMember*>{});
}

TEST(CandidateHiringTest, PlacementsLeaveThePoolForTheirShifts)
{
    PeopleTestHost host;
    TestChain chain(host);
    Company& company = *chain.m_pCompany;
    Store& store = *chain.m_pStore;
    company.m_nCompanyType = 3;
    // Every shift off duty, then shift 1 at work, so the placement of c[2] into shift 1 is refused
    // for that reason alone.
    for (LinkedList* pList : store.m_apShiftStaff) {
        setOnDuty(*pList, 0);
    }
    setOnDuty(*store.m_apShiftStaff[1], 1);
    HirePool& pool = *company.m_pHirePool;
    // Cleared so the pool holds only these four: after two hires, 4 − 2 = 2 remain, c[1] first,
    // since c[0] has left.
    pool.clear();
    std::vector<StaffMember*> c;
    for (int i = 0; i < 4; ++i) {
        c.push_back(new StaffMember);
        c.back()->m_nSalary = 16020;
        pool.append(c.back(), 0);
    }
    StaffMember outsider;
    // Taken before hiring, so the checks below can show each hire appended after the two members
    // already there.
    const std::vector<StaffMember*> shift0 = members(*store.m_apShiftStaff[0]);
    const std::vector<StaffMember*> shift2 = members(*store.m_apShiftStaff[2]);
    const GameDate date(3, 4, 5, 10, 0);
    const std::vector<CandidatePlacement> placements = {
        {c[0], 0},      // hired: the morning shift's third
        {c[1], 0},      // the shift is full
        {c[2], 1},      // the shift is at work
        {c[3], 2},      // hired
        {c[0], 2},      // hired already: no longer in the pool
        {&outsider, 2}, // never in the pool
        {c[1], 3},      // no such shift
    };
    // Of the seven placements only c[0] into shift 0 and c[3] into shift 2 are hired, hence 2.
    EXPECT_EQ(hireCandidates(store, pool, placements, company.m_nCompanyType, date), 2u);
    ASSERT_EQ(pool.getCount(), 2u);
    EXPECT_EQ(pool.getHead()->m_pMember, c[1]);
    EXPECT_EQ(members(*store.m_apShiftStaff[0]), (std::vector<StaffMember*>{shift0[0], shift0[1], c[0]}));
    EXPECT_EQ(members(*store.m_apShiftStaff[1]).size(), 2u);
    EXPECT_EQ(members(*store.m_apShiftStaff[2]), (std::vector<StaffMember*>{shift2[0], shift2[1], c[3]}));
    // Each hire gets its role from the shift it joins (shift 0 gives 1, shift 2 gives 3), keeps
    // its pool salary, carries the hire date and gains a mover.
    for (const auto& [pMember, nRole] : {std::pair{c[0], 1}, std::pair{c[3], 3}}) {
        EXPECT_EQ(pMember->m_nRole, nRole);
        EXPECT_EQ(pMember->m_nWorkLook, 58u + 6u - pMember->m_nKind);
        EXPECT_EQ(pMember->m_HireDate, date);
        EXPECT_EQ(pMember->m_nSalary, 16020u);
        EXPECT_TRUE(pMember->hasMover());
    }
}

TEST(CandidateHiringTest, TheDispatchCommitMovesPeopleBetweenStores)
{
    PeopleTestHost host;
    TestChain chain(host);
    Company& company = *chain.m_pCompany;
    company.m_nCompanyType = 1;
    Store& first = *chain.m_pStore;
    Store& second = *company.addStore();
    furnishTestStore(second, host);
    staffTestStore(second);
    // Both stores' managers and every shift member are put off duty before the roster is built.
    for (Store* pStore : {&first, &second}) {
        pStore->m_pManager->m_bOnDuty = 0;
        for (LinkedList* pList : pStore->m_apShiftStaff) {
            setOnDuty(*pList, 0);
        }
    }
    StaffMember* pFirstManager = first.m_pManager;
    // Kept before the move, so the night list's new order can be checked after the commit.
    const std::vector<StaffMember*> secondNight = members(*second.m_apShiftStaff[2]);
    StaffRoster roster;
    roster.build(company);
    auto& a = *static_cast<RosterEntry*>(roster.m_entries.getHead());
    auto& b = *static_cast<RosterEntry*>(roster.m_entries.getTail());
    // The first store's manager swaps with the second store's first night worker.
    ASSERT_TRUE(StaffRoster::moveStaff(a, b, 0, 7));
    // moveStaff changes only the roster; the stores themselves change at commitDispatchRoster.
    EXPECT_EQ(first.m_pManager, pFirstManager) << "the stores wait for the commit";
    commitDispatchRoster(roster, company);
    // The night worker becomes the first store's manager with role 0 and mood 1, while the old
    // manager goes to the end of the second store's night list with role 3 and mood 2.
    EXPECT_EQ(first.m_pManager, secondNight[0]);
    EXPECT_EQ(secondNight[0]->m_nRole, 0);
    EXPECT_EQ(secondNight[0]->m_nMood, 1);
    EXPECT_EQ(secondNight[0]->m_nWorkLook, 46u + 2u - secondNight[0]->m_nKind);
    EXPECT_EQ(members(*second.m_apShiftStaff[2]), (std::vector<StaffMember*>{secondNight[1], pFirstManager}));
    EXPECT_EQ(pFirstManager->m_nRole, 3);
    EXPECT_EQ(pFirstManager->m_nMood, 2);
    EXPECT_EQ(pFirstManager->m_nWorkLook, 58u + 2u - pFirstManager->m_nKind);
}

// A member sent home by a suspension keeps a refill the empty warehouse
// could not do. Moved to another store, it must not take that refill along:
// its old store may be sold before its next shift, and the next shift, like
// a save, touches the task.
TEST(CandidateHiringTest, AMemberDispatchedAwayLeavesItsRefillInTheStoreItLeft)
{
    PeopleTestHost host;
    TestChain chain(host);
    Company& company = *chain.m_pCompany;
    Store& first = *chain.m_pStore;
    Store& second = *company.addStore();
    furnishTestStore(second, host);
    staffTestStore(second);
    // Shift 0 is current and its first member is on duty, so it can take the refill task below.
    first.setCurrentShift(0);
    StaffMember* pMember = static_cast<StaffMember*>(first.m_apShiftStaff[0]->getHead());
    pMember->m_bOnDuty = 1;
    // Emptying this slot gives findRefillSlot a slot to reserve for the member.
    first.m_ppShelves[1]->m_apSlots[0]->m_nQuantity = 0;
    Shelf* pShelf = nullptr;
    ShelfSlot* pSlot = nullptr;
    ASSERT_TRUE(first.findRefillSlot(pShelf, pSlot));
    pMember->refill(pShelf, pSlot, first.getStockPointCell());
    // The warehouse is stocked with nothing, so the refill cannot be done and suspendBusiness
    // leaves it as the member's task.
    stockTestWarehouse(company, 0);
    first.suspendBusiness();
    ASSERT_EQ(pMember->m_bOnDuty, 0u);
    ASSERT_EQ(pMember->m_pTaskSlot, pSlot) << "the failed refill stays the member's task";
    for (Store* pStore : {&first, &second}) {
        pStore->m_pManager->m_bOnDuty = 0;
        for (LinkedList* pList : pStore->m_apShiftStaff) {
            setOnDuty(*pList, 0);
        }
    }

    StaffRoster roster;
    roster.build(company);
    auto& a = *static_cast<RosterEntry*>(roster.m_entries.getHead());
    auto& b = *static_cast<RosterEntry*>(roster.m_entries.getTail());
    // To the free third card of the second store's shift 1.
    ASSERT_TRUE(StaffRoster::moveStaff(a, b, 1, 6));
    commitDispatchRoster(roster, company);
    ASSERT_EQ(members(*second.m_apShiftStaff[1]).back(), pMember);
    // The commit drops the task shelf and slot and frees the slot's reservation, so nothing in the
    // second store points into the first.
    EXPECT_EQ(pMember->m_pTaskShelf, nullptr);
    EXPECT_EQ(pMember->m_pTaskSlot, nullptr);
    EXPECT_EQ(pSlot->m_bReserved, 0u) << "the slot is free for the first store's own staff";

    CityMap map;
    // Store 0, the first one, is closed and its site sold; had the member kept its task, that task
    // would point into the sold store.
    ASSERT_TRUE(closeStoreAndSellSite(nullptr, map, company, 0, 1.0f, 0.5f));
    ASSERT_EQ(company.getStoreCount(), 1u);
    // Changing from shift 0 puts shift 1, now holding the member, on duty with JOB_START_SHIFT,
    // which touches the member's task.
    second.setCurrentShift(0);
    second.changeShift();
    EXPECT_EQ(pMember->m_bOnDuty, 1u);
    EXPECT_EQ(pMember->m_nJobCode, static_cast<std::uint32_t>(JOB_START_SHIFT));
    // A save and load of the second store touches the member's task as well, and must still
    // succeed.
    std::vector<std::uint8_t> saved;
    saveStore(second, saved);
    Store reloaded(&company);
    EXPECT_TRUE(loadStore(reloaded, saved.data(), saved.size()));
}

} // namespace
