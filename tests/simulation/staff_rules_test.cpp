// The staff screens' rules without a screen: dispatch moves on the roster,
// pay changes, dismissal and the recruitment advert.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "people_fixture.h"
#include "simulation/hire_pool.h"
#include "simulation/staff_dismissal.h"
#include "simulation/staff_member.h"
#include "simulation/staff_pay.h"
#include "simulation/staff_roster.h"
#include "simulation/staff_training.h"

namespace {

// A store's staffing written as text: the manager, then each shift, a
// member's name its letter; '*' after a name marks it on duty. "-" is no
// manager. Example: "M|ab|c*|de".
struct Staffing
{
    std::vector<std::unique_ptr<StaffMember>> members;
    RosterEntry entry;

    explicit Staffing(const std::string& sPlan)
    {
        std::size_t nField = 0;
        for (std::size_t i = 0; i < sPlan.size(); ++i) {
            const char c = sPlan[i];
            if (c == '|') {
                ++nField;
                continue;
            }
            if (c == '*' || c == '-') {
                if (c == '*') {
                    members.back()->m_bOnDuty = 1;
                }
                continue;
            }
            members.push_back(std::make_unique<StaffMember>());
            StaffMember* pMember = members.back().get();
            pMember->m_szName[0] = c;
            pMember->m_szName[1] = 0;
            pMember->m_bOnDuty = 0;
            if (nField == 0) {
                entry.m_pManager = pMember;
            } else {
                entry.m_shifts[nField - 1].append(new StaffReference(pMember));
            }
        }
    }
    ~Staffing()
    {
        for (LinkedList& list : entry.m_shifts) {
            list.deleteAll();
        }
    }
};

// The entry as text again, without the on-duty marks.
std::string planOf(const RosterEntry& entry)
{
    std::string s = entry.m_pManager != nullptr ? std::string(entry.m_pManager->m_szName) : "-";
    for (const LinkedList& list : entry.m_shifts) {
        s += '|';
        for (const ListNode* p = list.getHead(); p != nullptr; p = p->getNext()) {
            s += static_cast<const StaffReference*>(p)->m_pMember->m_szName;
        }
    }
    return s;
}

} // namespace

TEST(DispatchMove, MovesAndSwapsKeepEveryShiftAndThePostFilled)
{
    struct Case
    {
        const char* pszUpper;
        const char* pszLower; // empty: both rows show the upper store
        std::int32_t nUpperCard;
        std::int32_t nLowerCard;
        bool bMoved;
        const char* pszUpperAfter;
        const char* pszLowerAfter;
    };
    const Case cases[] = {
        // Onto an empty card of another shift of the same store: joins its tail.
        {"M|abc|d|e", "", 2, 6, true, "M|ac|db|e", ""},
        // The last of a shift cannot leave it, but can be swapped.
        {"M|ab|d|e", "", 4, 3, false, "M|ab|d|e", ""},
        {"M|ab|d|e", "", 4, 1, true, "M|bd|a|e", ""},
        // Within one shift nothing moves.
        {"M|abc|d|e", "", 1, 3, false, "M|abc|d|e", ""},
        // A manager onto an empty card is refused; swapped with a shift
        // member of another store the two change places.
        {"M|ab|c|d", "N|ef|g|h", 0, 9, false, "M|ab|c|d", "N|ef|g|h"},
        {"M|ab|c|d", "N|ef|g|h", 0, 4, true, "g|ab|c|d", "N|ef|M|h"},
        {"M|ab|c|d", "N|ef|g|h", 0, 0, true, "N|ab|c|d", "M|ef|g|h"},
        // Between stores onto an empty card.
        {"M|ab|c|d", "N|ef|g|h", 2, 8, true, "M|a|c|d", "N|ef|g|hb"},
        // Someone at work, and everybody behind them, stays put.
        {"M|ab*|c|d", "N|ef|g|h", 2, 2, false, "M|ab|c|d", "N|ef|g|h"},
        {"M|a*b|c|d", "N|ef|g|h", 2, 2, false, "M|ab|c|d", "N|ef|g|h"},
        {"M*|ab|c|d", "N|ef|g|h", 0, 0, false, "M|ab|c|d", "N|ef|g|h"},
        {"M|ab|c|d", "N|ef*|g|h", 1, 3, false, "M|ab|c|d", "N|ef|g|h"},
        // Two empty cards, cards out of range.
        {"M|ab|c|d", "N|ef|g|h", 3, 3, false, "M|ab|c|d", "N|ef|g|h"},
        {"M|ab|c|d", "N|ef|g|h", 10, 1, false, "M|ab|c|d", "N|ef|g|h"},
        // A store without a manager: card 0 stays empty and each card still
        // moves the person it shows, never its neighbour.
        {"-|ab|c|d", "N|ef|g|h", 2, 6, true, "-|a|c|d", "N|ef|gb|h"},
        {"-|ab|c|d", "N|ef|g|h", 0, 4, false, "-|ab|c|d", "N|ef|g|h"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.pszUpper) + " / " + c.pszLower + " cards " + std::to_string(c.nUpperCard) + ", " +
                     std::to_string(c.nLowerCard));
        Staffing upper(c.pszUpper);
        const bool bOneStore = c.pszLower[0] == 0;
        Staffing lower(bOneStore ? "-" : c.pszLower);
        RosterEntry& lowerEntry = bOneStore ? upper.entry : lower.entry;
        EXPECT_EQ(StaffRoster::moveStaff(upper.entry, lowerEntry, c.nUpperCard, c.nLowerCard), c.bMoved);
        EXPECT_EQ(planOf(upper.entry), c.pszUpperAfter);
        if (!bOneStore) {
            EXPECT_EQ(planOf(lower.entry), c.pszLowerAfter);
        }
    }
}

TEST(DispatchMove, CardsShowTheirOwnPlaceWithoutAManager)
{
    Staffing staffing("-|ab|c|de");
    EXPECT_EQ(StaffRoster::memberAtCard(staffing.entry, 0), nullptr);
    EXPECT_STREQ(StaffRoster::memberAtCard(staffing.entry, 1)->m_szName, "a");
    EXPECT_STREQ(StaffRoster::memberAtCard(staffing.entry, 2)->m_szName, "b");
    EXPECT_EQ(StaffRoster::memberAtCard(staffing.entry, 3), nullptr);
    EXPECT_STREQ(StaffRoster::memberAtCard(staffing.entry, 4)->m_szName, "c");
    EXPECT_STREQ(StaffRoster::memberAtCard(staffing.entry, 8)->m_szName, "e");
    EXPECT_EQ(StaffRoster::memberAtCard(staffing.entry, 9), nullptr);
}

TEST(StaffPay, ChangesTheNextSalaryAndNeverBelowZero)
{
    struct Case
    {
        std::uint32_t nSalary;
        std::int32_t nChange;
        std::int32_t nMade;
        std::uint32_t nAfter;
    };
    for (const Case& c : {Case{15100, 2500, 2500, 17600}, Case{15100, -2500, -2500, 12600}, Case{1800, -2500, -1800, 0},
                          Case{150, -2500, -150, 0}, Case{0, -100, 0, 0}, Case{4294967000u, 2500, 295, 4294967295u}}) {
        SCOPED_TRACE(c.nSalary);
        StaffMember member;
        member.m_nSalary = 9999;
        member.m_nProposedSalary = c.nSalary;
        EXPECT_EQ(applySalaryChange(member, c.nChange), c.nMade);
        EXPECT_EQ(member.m_nProposedSalary, c.nAfter);
        EXPECT_EQ(member.m_nSalary, 9999u); // this month's pay stays
    }
}

TEST(StaffDismissal, LeavesItsOwnListBeforeItIsDeleted)
{
    PeopleTestHost host;
    TestChain chain(host);
    Store& store = *chain.m_pStore;
    // A third member on the evening shift; the morning shift at work.
    auto* pExtra = new StaffMember;
    store.m_apShiftStaff[1]->append(pExtra);
    for (std::uint32_t s = 0; s < SHIFT_COUNT; ++s) {
        for (ListNode* p = store.m_apShiftStaff[s]->getHead(); p != nullptr; p = p->getNext()) {
            static_cast<StaffMember*>(p)->m_bOnDuty = s == 0 ? 1 : 0;
        }
    }

    EXPECT_EQ(dismissStaffMember(store, static_cast<StaffMember*>(store.m_apShiftStaff[0]->getHead())),
              DISMISSAL_ON_DUTY);
    EXPECT_EQ(dismissStaffMember(store, store.m_pManager), DISMISSAL_NOT_IN_SHIFT);
    EXPECT_EQ(dismissStaffMember(store, nullptr), DISMISSAL_NOT_IN_SHIFT);
    // Its role says shift 0, but it is listed in shift 1: that list loses it.
    auto* pSecond = static_cast<StaffMember*>(store.m_apShiftStaff[1]->getHead()->getNext());
    pSecond->m_nRole = 1;
    EXPECT_EQ(dismissStaffMember(store, pSecond), DISMISSAL_DONE);
    EXPECT_EQ(store.m_apShiftStaff[1]->getCount(), 2u);
    EXPECT_EQ(store.m_apShiftStaff[1]->getHead()->getNext(), pExtra); // moved up into the freed card
    EXPECT_EQ(store.m_apShiftStaff[0]->getCount(), 2u);
    // Down to one: the last of a shift stays.
    auto* pNight = static_cast<StaffMember*>(store.m_apShiftStaff[2]->getHead());
    EXPECT_EQ(dismissStaffMember(store, pNight), DISMISSAL_DONE);
    EXPECT_EQ(dismissStaffMember(store, static_cast<StaffMember*>(store.m_apShiftStaff[2]->getHead())),
              DISMISSAL_LAST_OF_SHIFT);
    EXPECT_EQ(store.m_apShiftStaff[2]->getCount(), 1u);
}

TEST(RecruitmentAdvert, RunsThreeDaysAndStopsOnceNoNewFacesAreLeft)
{
    PeopleTestHost host; // 30 faces, 9 special candidates with faces 0-8
    HirePool pool;
    pool.addSpecialCandidates(&host);
    // A face outside the face count (a damaged save) takes no place.
    auto* pOdd = new StaffMember;
    pOdd->m_nFace = 200;
    pool.append(pOdd, 0);
    ASSERT_TRUE(pool.startRecruitmentAdvert(1000, &host));
    EXPECT_EQ(pool.m_qwAdvertEnd, 1000u + 4320u);
    EXPECT_TRUE(pool.isAdvertRunning(5320));
    EXPECT_FALSE(pool.isAdvertRunning(5321));
    EXPECT_EQ(pool.getCount(), 9u + 1u + 3u);
    std::uint32_t nAdverts = 1;
    while (pool.startRecruitmentAdvert(2000 * nAdverts, &host)) {
        ++nAdverts;
        ASSERT_LE(nAdverts, 7u);
    }
    EXPECT_EQ(nAdverts, 7u); // 21 free faces, three an advert
    std::vector<std::uint32_t> faces;
    for (HireCandidate* p = pool.getHead(); p != nullptr; p = static_cast<HireCandidate*>(p->getNext())) {
        if (p->m_pMember->m_nFace < 30) {
            faces.push_back(p->m_pMember->m_nFace);
        }
    }
    std::sort(faces.begin(), faces.end());
    EXPECT_EQ(faces.size(), 30u);
    EXPECT_EQ(std::adjacent_find(faces.begin(), faces.end()), faces.end()); // no look-alikes
    const std::uint64_t nEnd = pool.m_qwAdvertEnd;
    EXPECT_FALSE(pool.startRecruitmentAdvert(99999, &host));
    EXPECT_EQ(pool.m_qwAdvertEnd, nEnd);
    EXPECT_EQ(pool.getCount(), 9u + 1u + 21u);
}

TEST(StaffTraining, BooksTheCourseAndLevelsUpOnceAtTheThreshold)
{
    struct Case
    {
        std::int32_t nCourse;
        std::uint8_t nLevel;
        std::uint32_t nWorkCount;
        std::uint8_t nSkill;
        std::uint8_t nStaminaMax;
        std::uint8_t nLevelAfter;
        std::uint32_t nWorkCountAfter;
        std::uint8_t nSkillAfter;
        std::uint8_t nStaminaMaxAfter;
    };
    const Case cases[] = {
        {2, 1, 0, 40, 100, 2, 0, 45, 105},       // 200 reaches level 1's 100
        {1, 3, 250, 40, 100, 3, 350, 40, 100},   // 350 is below level 3's 400
        {3, 10, 0, 40, 100, 10, 300, 40, 100},   // level 10 never levels up
        {3, 9, 25400, 98, 252, 10, 0, 100, 255}, // held at 100 and 255
    };
    PeopleTestHost host;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nCourse * 100 + c.nLevel);
        Company company;
        company.init(&host);
        company.startMonth(0);
        company.m_qwDebt = 5000;
        StaffMember member;
        member.m_nLevel = c.nLevel;
        member.m_nWorkCount = c.nWorkCount;
        member.m_nAbility2 = c.nSkill;
        member.m_nAbility3 = c.nStaminaMax;
        ASSERT_TRUE(isTrainingAllowed(company, 7000));
        ASSERT_TRUE(applyTrainingCourse(company, member, c.nCourse, 7000));
        const std::uint32_t nPrice = 10000u * static_cast<std::uint32_t>(c.nCourse);
        EXPECT_EQ(company.m_qwDebt, 5000u + nPrice);
        EXPECT_EQ(company.m_pHistory->getCurrent()->getPersonnelCost(), nPrice);
        EXPECT_EQ(member.m_nLevel, c.nLevelAfter);
        EXPECT_EQ(member.m_nWorkCount, c.nWorkCountAfter);
        EXPECT_EQ(member.m_nAbility2, c.nSkillAfter);
        EXPECT_EQ(member.m_nAbility3, c.nStaminaMaxAfter);
        // Once a game day: refused a minute early, allowed on the minute.
        EXPECT_FALSE(isTrainingAllowed(company, 7000 + 1439));
        EXPECT_TRUE(isTrainingAllowed(company, 7000 + 1440));
    }
    Company company;
    company.init(&host);
    StaffMember member;
    member.m_nWorkCount = 7;
    for (std::int32_t nCourse : {0, 4, -1}) {
        EXPECT_FALSE(applyTrainingCourse(company, member, nCourse, 10));
    }
    EXPECT_EQ(company.m_qwDebt, 0u);
    EXPECT_EQ(member.m_nWorkCount, 7u);
    EXPECT_EQ(company.m_nNextTrainingTime, 0u);
}
