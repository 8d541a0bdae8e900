// Hiring pool candidates into an existing store, and the dispatch commit,
// without a screen.
#include <gtest/gtest.h>

#include <vector>

#include "people_fixture.h"
#include "simulation/candidate_hiring.h"
#include "simulation/company.h"
#include "simulation/hire_pool.h"
#include "simulation/staff_member.h"
#include "simulation/staff_roster.h"
#include "simulation/store.h"

namespace {

std::vector<StaffMember*> members(const LinkedList& list)
{
    std::vector<StaffMember*> out;
    for (ListNode* p = list.getHead(); p != nullptr; p = p->getNext()) {
        out.push_back(static_cast<StaffMember*>(p));
    }
    return out;
}

void setOnDuty(const LinkedList& list, std::uint8_t bOnDuty)
{
    for (ListNode* p = list.getHead(); p != nullptr; p = p->getNext()) {
        static_cast<StaffMember*>(p)->m_bOnDuty = bOnDuty;
    }
}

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
    for (LinkedList* pList : store.m_apShiftStaff) {
        setOnDuty(*pList, 0);
    }
    setOnDuty(*store.m_apShiftStaff[1], 1);
    HirePool& pool = *company.m_pHirePool;
    pool.clear();
    std::vector<StaffMember*> c;
    for (int i = 0; i < 4; ++i) {
        c.push_back(new StaffMember);
        c.back()->m_nSalary = 16020;
        pool.append(c.back(), 0);
    }
    StaffMember outsider;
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
    EXPECT_EQ(hireCandidates(store, pool, placements, company.m_nCompanyType, date), 2u);
    ASSERT_EQ(pool.getCount(), 2u);
    EXPECT_EQ(pool.getHead()->m_pMember, c[1]);
    EXPECT_EQ(members(*store.m_apShiftStaff[0]), (std::vector<StaffMember*>{shift0[0], shift0[1], c[0]}));
    EXPECT_EQ(members(*store.m_apShiftStaff[1]).size(), 2u);
    EXPECT_EQ(members(*store.m_apShiftStaff[2]), (std::vector<StaffMember*>{shift2[0], shift2[1], c[3]}));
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
    for (Store* pStore : {&first, &second}) {
        pStore->m_pManager->m_bOnDuty = 0;
        for (LinkedList* pList : pStore->m_apShiftStaff) {
            setOnDuty(*pList, 0);
        }
    }
    StaffMember* pFirstManager = first.m_pManager;
    const std::vector<StaffMember*> secondNight = members(*second.m_apShiftStaff[2]);
    StaffRoster roster;
    roster.build(company);
    auto& a = *static_cast<RosterEntry*>(roster.m_entries.getHead());
    auto& b = *static_cast<RosterEntry*>(roster.m_entries.getTail());
    // The first store's manager swaps with the second store's first night worker.
    ASSERT_TRUE(StaffRoster::moveStaff(a, b, 0, 7));
    EXPECT_EQ(first.m_pManager, pFirstManager) << "the stores wait for the commit";
    commitDispatchRoster(roster, company);
    EXPECT_EQ(first.m_pManager, secondNight[0]);
    EXPECT_EQ(secondNight[0]->m_nRole, 0);
    EXPECT_EQ(secondNight[0]->m_nMood, 1);
    EXPECT_EQ(secondNight[0]->m_nWorkLook, 46u + 2u - secondNight[0]->m_nKind);
    EXPECT_EQ(members(*second.m_apShiftStaff[2]), (std::vector<StaffMember*>{secondNight[1], pFirstManager}));
    EXPECT_EQ(pFirstManager->m_nRole, 3);
    EXPECT_EQ(pFirstManager->m_nMood, 2);
    EXPECT_EQ(pFirstManager->m_nWorkLook, 58u + 2u - pFirstManager->m_nKind);
}

} // namespace
