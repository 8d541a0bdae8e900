// The staff management screen's rules without a screen: which member a card
// shows, which store is shown, and where the recruit button leads.
#include <gtest/gtest.h>

#include "people_fixture.h"
#include "simulation/company.h"
#include "simulation/hire_pool.h"
#include "simulation/monthly_history.h"
#include "simulation/staff_cards.h"
#include "simulation/staff_member.h"
#include "simulation/staff_recruiting.h"
#include "simulation/store.h"

// Cards map to places: card 0 is the manager, and cards 1-3, 4-6 and 7-9 are the first three
// places of shifts 0, 1 and 2. So card n > 0 shows shift (n - 1) / 3 at index (n - 1) % 3; for
// example, card 8 gives shift 2, index 1. A member beyond the third place has no card.
TEST(StaffCards, ShowTheManagerThenThreePlacesPerShift)
{
    PeopleTestHost host;
    TestChain chain(host); // two members in each shift
    Store& store = *chain.m_pStore;
    auto* pFourth = new StaffMember;
    // A third evening member goes in first, so pFourth ends up fourth in shift 1 and past its last
    // card.
    store.m_apShiftStaff[1]->append(new StaffMember);
    store.m_apShiftStaff[1]->append(pFourth); // beyond the evening's three cards
    // Reads the j-th node of shift s as the expected member, so the checks do not depend on how
    // the fixture named its people.
    const auto member = [&](std::uint32_t s, std::int32_t j) {
        return static_cast<StaffMember*>(store.m_apShiftStaff[s]->getNodeAt(j));
    };
    EXPECT_EQ(staffAtCard(&store, 0), store.m_pManager);
    EXPECT_EQ(staffAtCard(&store, 1), member(0, 0));
    EXPECT_EQ(staffAtCard(&store, 2), member(0, 1));
    EXPECT_EQ(staffAtCard(&store, 3), nullptr) << "a short list leaves its third card empty";
    EXPECT_EQ(staffAtCard(&store, 5), member(1, 1));
    EXPECT_EQ(staffAtCard(&store, 6), member(1, 2));
    EXPECT_EQ(staffAtCard(&store, 8), member(2, 1));
    EXPECT_EQ(staffAtCard(&store, 9), nullptr);
    for (std::int32_t nCard : {-1, 10}) {
        EXPECT_EQ(staffAtCard(&store, nCard), nullptr);
    }
    EXPECT_EQ(staffAtCard(nullptr, 0), nullptr);
    // findStaffCard is the inverse of staffAtCard on every filled card. Cards 3 and 9 are left out
    // because shifts 0 and 2 hold only two members, so those cards are empty.
    for (std::int32_t nCard : {0, 1, 2, 4, 5, 6, 7, 8}) {
        EXPECT_EQ(findStaffCard(&store, staffAtCard(&store, nCard)), nCard);
    }
    EXPECT_EQ(findStaffCard(&store, pFourth), -1);
    EXPECT_EQ(findStaffCard(&store, nullptr), -1);

    // With the manager gone, card 0 is empty but the shift cards keep their numbers rather than
    // shifting down.
    delete store.m_pManager;
    store.m_pManager = nullptr;
    EXPECT_EQ(staffAtCard(&store, 0), nullptr);
    EXPECT_EQ(staffAtCard(&store, 1), member(0, 0)) << "no manager moves no card";
}

// chooseShownStore returns the requested store only when the company owns it. Otherwise it falls
// back to the company's first store, or null when it has none. findStoreRow gives the store's
// position in the company's list, and -1 for another company's store.
TEST(StaffCards, TheShownStoreIsTheCompanysOwn)
{
    PeopleTestHost host;
    Company company;
    company.init(&host);
    Company other;
    other.init(&host);
    EXPECT_EQ(chooseShownStore(company, nullptr), nullptr) << "no store at all";
    Store* pFirst = company.addStore();
    Store* pSecond = company.addStore();
    Store* pForeign = other.addStore();
    EXPECT_EQ(chooseShownStore(company, pSecond), pSecond);
    EXPECT_EQ(chooseShownStore(company, nullptr), pFirst);
    EXPECT_EQ(chooseShownStore(company, pForeign), pFirst);
    EXPECT_EQ(findStoreRow(company, pSecond), 1);
    EXPECT_EQ(findStoreRow(company, pForeign), -1);
}

// Before the first advert the button offers one. While an advert runs nobody is ready. Once it has
// ended, a new advert is offered even at 11081, when its three candidates are ready; only while a
// second advert runs does the button go straight to hiring.
TEST(RecruitButton, LeadsByPoolAndAdvert)
{
    PeopleTestHost host;
    HirePool pool;
    // Nobody: an advert is offered, at minute 0 too.
    EXPECT_EQ(chooseRecruitStep(pool, 0), RECRUIT_OFFER_ADVERT);
    EXPECT_EQ(chooseRecruitStep(pool, 5000), RECRUIT_OFFER_ADVERT);
    ASSERT_TRUE(pool.startRecruitmentAdvert(1000, &host)); // ends 5320, ready after 11080
    struct Case
    {
        std::uint64_t nNow;
        RecruitStep eStep;
    };
    const Case cases[] = {
        {1000, RECRUIT_NOBODY_READY},       // just started
        {5320, RECRUIT_NOBODY_READY},       // its last minute
        {5321, RECRUIT_OFFER_NEW_ADVERT},   // ended, nobody ready yet
        {11081, RECRUIT_OFFER_NEW_ADVERT},  // ended, three ready
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nNow);
        EXPECT_EQ(chooseRecruitStep(pool, c.nNow), c.eStep);
    }
    // A new advert while the first one's candidates are ready: straight to hiring.
    ASSERT_TRUE(pool.startRecruitmentAdvert(11081, &host));
    EXPECT_EQ(chooseRecruitStep(pool, 11082), RECRUIT_HIRE_READY);
    // Only the first advert's three candidates count at 11082, not the three that the second
    // advert has just added.
    EXPECT_EQ(pool.countExpiringBefore(11082), 3u);
}

// A successful purchase adds three candidates and sets the advert's end. Its price goes both onto
// the debt and into the current month's personnel cost. A refused purchase books nothing in either
// place.
TEST(RecruitButton, TheAdvertIsPaidOnlyWhenItStarts)
{
    PeopleTestHost host; // 30 faces
    Company company;
    company.init(&host);
    // Opens the month whose history getCurrent() reads in the cost checks below.
    company.startMonth(0);
    company.m_qwDebt = 500;
    ASSERT_TRUE(buyRecruitmentAdvert(company, 2000, &host));
    EXPECT_EQ(company.m_pHirePool->getCount(), 3u);
    EXPECT_EQ(company.m_pHirePool->m_qwAdvertEnd, 2000u + RECRUITMENT_ADVERT_MINUTES);
    EXPECT_EQ(company.m_qwDebt, 500u + RECRUITMENT_ADVERT_PRICE);
    EXPECT_EQ(company.m_pHistory->getCurrent()->getPersonnelCost(), RECRUITMENT_ADVERT_PRICE);
    // Once every face is among the candidates the pool refuses: nothing booked.
    while (company.m_pHirePool->getCount() + 3 <= 30) {
        ASSERT_TRUE(buyRecruitmentAdvert(company, 3000, &host));
    }
    const std::uint64_t nDebt = company.m_qwDebt;
    EXPECT_FALSE(buyRecruitmentAdvert(company, 4000, &host));
    EXPECT_EQ(company.m_qwDebt, nDebt);
    // Each advert added its price to both the debt and the personnel cost, so the cost equals the
    // debt less the starting 500.
    EXPECT_EQ(company.m_pHistory->getCurrent()->getPersonnelCost(), nDebt - 500u);
}
