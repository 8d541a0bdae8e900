// The hire-candidates screen on the headless kernel with scripted input:
// ready candidates dragged onto the store's cards, the drop rules, the
// scrolling top row, and what confirming leaves in the pool and the store.
#include <cstdlib>
#include <string>
#include <vector>

#include "kernel/game_world.h"
#include "people_fixture.h"
#include "platform/display.h"
#include "platform/png.h"
#include "screens/management_screens.h"
#include "screens/staff/hire_screen.h"
#include "simulation/company.h"
#include "simulation/hire_pool.h"
#include "simulation/staff_member.h"
#include "simulation/store.h"
#include "ui_kernel.h"

namespace {

// Point on top-row card i: the cards start at x 75, 65 pixels apart, and the point lies 32 right
// of and 36 below a card's corner, so card 1 is (172, 63).
std::string topCard(std::int32_t i)
{
    return at(75 + 65 * i + 32, 27 + 36);
}

// Same for the store's row, which starts further left at x 61 and lower at y 147; cards 0 to 9 are
// the manager, then three cards each for the morning, evening and night shifts.
std::string bottomCard(std::int32_t i)
{
    return at(61 + 65 * i + 32, 147 + 36);
}

// The button panel sits at (500, 440), so OK is at (635, 557) and Cancel at (745, 557).
const std::string kOk = at(500 + 135, 440 + 117);
const std::string kCancel = at(500 + 245, 440 + 117);
// Both scroll buttons are at the top row's height, y 63.
const std::string kScrollForward = at(779, 63);
const std::string kScrollBack = at(21, 63);

// Copies a list's members in list order, so shifts can be compared with EXPECT_EQ.
std::vector<StaffMember*> members(const LinkedList& list)
{
    std::vector<StaffMember*> out;
    forEachNode<StaffMember>(list, [&](StaffMember* p) { out.push_back(p); });
    return out;
}

class HireScreenTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_pCompany = new Company;
        m_pCompany->init(&k);
        // Company type 2 sets the work look that PlacedCandidatesJoinTheirShiftsOnOk expects.
        m_pCompany->m_nCompanyType = 2;
        m_pStore = m_pCompany->addStore();
        furnishTestStore(*m_pStore, m_host);
        staffTestStore(*m_pStore);
        m_pStore->m_pManager->m_bOnDuty = 0;
        // Only the evening shift (s == 1) gets m_bOnDuty set; m_shiftsBefore keeps each shift's
        // members in order for later comparisons.
        for (std::size_t s = 0; s < 3; ++s) {
            // The evening shift is at work.
            forEachNode<StaffMember>(*m_pStore->m_apShiftStaff[s], [s](StaffMember* p) { p->m_bOnDuty = s == 1; });
            m_shiftsBefore.push_back(members(*m_pStore->m_apShiftStaff[s]));
        }
        k.m_pGameWorld->m_pPlayerCompany = m_pCompany;
        // The clock of 1000 decides which candidates are ready; the date is what a hired person's
        // m_HireDate must match.
        k.m_pGameWorld->m_nClock = 1000;
        k.m_pGameWorld->m_date = GameDate(2, 3, 4, 9, 0);
        k.fillScreen(0x304030);
        k.captureScreen();
    }
    void TearDown() override
    {
        k.m_pGameWorld->m_pPlayerCompany = nullptr;
        delete m_pCompany;
    }

    // Candidates with these pool times; those before the clock (1000) are ready.
    std::vector<StaffMember*> addCandidates(const std::vector<std::uint64_t>& times)
    {
        std::vector<StaffMember*> out;
        for (std::uint64_t nTime : times) {
            auto* pMember = new StaffMember;
            // Each salary is distinct, 15100 plus the candidate's index, so the second candidate's
            // 15101 shows that hiring keeps the salary.
            pMember->m_nSalary = 15100 + static_cast<std::uint32_t>(out.size());
            m_pCompany->m_pHirePool->append(pMember, nTime);
            out.push_back(pMember);
        }
        return out;
    }

    std::vector<StaffMember*> pool() const
    {
        std::vector<StaffMember*> out;
        // Walks the hire pool from its head and returns each candidate's member in pool order.
        for (HireCandidate* p = m_pCompany->m_pHirePool->getHead(); p != nullptr;
             p = static_cast<HireCandidate*>(p->getNext())) {
            out.push_back(p->m_pMember);
        }
        return out;
    }

    void addLines(const std::vector<std::vector<std::string>>& groups)
    {
        for (const auto& lines : groups) {
            m_input.add(lines);
        }
    }

    GameKernel& k = uiKernel();
    ScriptedInput m_input{uiKernel()};
    PeopleTestHost m_host;
    Company* m_pCompany = nullptr;
    Store* m_pStore = nullptr;
    std::vector<std::vector<StaffMember*>> m_shiftsBefore;
};

TEST_F(HireScreenTest, PlacedCandidatesJoinTheirShiftsOnOk)
{
    // Time 5000 is after the clock, so c[2] is left out of the top row, and the row holds c[0],
    // c[1] and c[3].
    const std::vector<StaffMember*> c = addCandidates({0, 10, 5000, 20});
    HireScreen screen(k);
    ASSERT_TRUE(screen.create(*m_pCompany, m_pStore));
    EXPECT_EQ(screen.m_candidates, (std::vector<StaffMember*>{c[0], c[1], c[3]})) << "only the ready ones";
    EXPECT_EQ(screen.m_info.m_pShown, c[0]);
    // Each shift has two people, so cards 3, 6 and 9 are empty. Card 6 belongs to the evening
    // shift, which is at work, and c[1] keeps its top card 1 through the refused drops until it is
    // placed on the night shift's card 9.
    addLines({drag(topCard(0), bottomCard(3)),  // an empty card of the morning shift
              drag(topCard(1), bottomCard(6)),  // an empty card of the shift at work: back
              drag(topCard(1), bottomCard(1)),  // a filled card: back
              drag(topCard(1), bottomCard(0)),  // the manager's card: back
              drag(topCard(2), topCard(5)),     // within the top row: back on release
              drag(topCard(1), bottomCard(9)),  // the night shift
              {kOk, "click", ""}});
    EXPECT_TRUE(screen.run());
    EXPECT_EQ(m_input.linesLeft(), 0u);
    EXPECT_EQ(pool(), (std::vector<StaffMember*>{c[2], c[3]}));
    const std::vector<StaffMember*> shift0 = {m_shiftsBefore[0][0], m_shiftsBefore[0][1], c[0]};
    const std::vector<StaffMember*> shift2 = {m_shiftsBefore[2][0], m_shiftsBefore[2][1], c[1]};
    EXPECT_EQ(members(*m_pStore->m_apShiftStaff[0]), shift0);
    EXPECT_EQ(members(*m_pStore->m_apShiftStaff[1]), m_shiftsBefore[1]);
    EXPECT_EQ(members(*m_pStore->m_apShiftStaff[2]), shift2);
    // The role follows the shift: 1 for the morning and 3 for the night. With company type 2 the
    // look is 62 minus the person's kind.
    EXPECT_EQ(c[0]->m_nRole, 1);
    EXPECT_EQ(c[1]->m_nRole, 3);
    EXPECT_EQ(c[0]->m_nWorkLook, 58u + 4u - c[0]->m_nKind);
    EXPECT_EQ(c[1]->m_HireDate, k.m_pGameWorld->m_date);
    EXPECT_EQ(c[1]->m_nSalary, 15101u) << "the salary is kept";
    EXPECT_TRUE(c[0]->hasMover());
    EXPECT_EQ(m_pCompany->m_qwCash, 0u) << "nothing is paid at hiring";
}

TEST_F(HireScreenTest, OnlyConfirmingHires)
{
    struct Case
    {
        const char* pszName;
        std::vector<std::string> ending;
        std::size_t nHired;
    };
    // Each case places c[0] on the morning shift's empty card and then ends. Only Enter makes
    // run() return true, and nHired counts the one placement it keeps.
    const Case cases[] = {
        {"cancel", {kCancel, "click", ""}, 0},
        {"escape", {"key ESCAPE", ""}, 0},
        {"right click", {"rdown", "rup"}, 0},
        // Esc is not looked at while dragging; the right button returns the
        // candidate at once and its release leaves.
        {"escape and right button while dragging", {topCard(1), "down", "key ESCAPE", "rdown", "up", "rup"}, 0},
        {"enter while dragging", {topCard(1), "down", bottomCard(9), "key RETURN", ""}, 1},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.pszName);
        // The pool is cleared so that every case starts from the same two candidates.
        m_pCompany->m_pHirePool->clear();
        const std::vector<StaffMember*> c = addCandidates({0, 10});
        HireScreen screen(k);
        ASSERT_TRUE(screen.create(*m_pCompany, m_pStore));
        addLines({drag(topCard(0), bottomCard(3)), test.ending});
        EXPECT_EQ(screen.run(), test.nHired != 0);
        EXPECT_EQ(m_input.linesLeft(), 0u);
        EXPECT_EQ(pool().size(), 2u - test.nHired);
        EXPECT_EQ(m_pStore->m_apShiftStaff[0]->getCount(), 2u + test.nHired);
        // In the Enter case c[1] is still held over card 9 when the screen ends, so the night
        // shift keeps its two people.
        EXPECT_EQ(m_pStore->m_apShiftStaff[2]->getCount(), 2u) << "the dragged candidate is not hired";
        // Put the store back for the next case.
        if (test.nHired != 0) {
            m_pStore->m_apShiftStaff[0]->remove(c[0]);
            delete c[0];
        }
    }
}

TEST_F(HireScreenTest, EscapeIsSeenBeforeTheBoard)
{
    addCandidates({0, 10});
    HireScreen screen(k);
    ASSERT_TRUE(screen.create(*m_pCompany, m_pStore));
    // Escape let go in the poll that presses a candidate's card: the screen
    // ends there, nothing is lifted.
    m_input.add({topCard(0), "keydown ESCAPE", "keyup ESCAPE;down", "up", "key ESCAPE"});
    EXPECT_FALSE(screen.run());
    EXPECT_EQ(m_input.linesLeft(), 2u);
    EXPECT_EQ(screen.m_bLifting, 0);
}

TEST_F(HireScreenTest, TheCursorIsTranslucentWhileAButtonsCaptionShows)
{
    addCandidates({0});
    HireScreen screen(k);
    ASSERT_TRUE(screen.create(*m_pCompany, m_pStore));
    // On Cancel: opaque until its caption shows after 100 ms, then translucent.
    std::vector<bool> opaque;
    // The probe checks the cursor just left of and above the Cancel point, (733, 555).
    m_input.m_probe = [&] { opaque.push_back(cursorShownOpaque(k, 1, 745 - 12, 557 - 2)); };
    std::vector<std::string> lines{kCancel, "", "probe"};
    // Twelve idle polls separate the two probes, long enough for Cancel's caption to appear.
    lines.insert(lines.end(), 12, "");
    lines.insert(lines.end(), {"probe", "key ESCAPE"});
    m_input.add(lines);
    EXPECT_FALSE(screen.run());
    EXPECT_EQ(opaque, (std::vector<bool>{true, false}));
}

TEST_F(HireScreenTest, ElevenCandidatesScrollAndWrap)
{
    const std::vector<StaffMember*> c = addCandidates(std::vector<std::uint64_t>(11, 0));
    HireScreen screen(k);
    ASSERT_TRUE(screen.create(*m_pCompany, m_pStore));
    // The idle poll between the forward click and the two back clicks gives the screen a frame
    // without input.
    addLines({{kScrollForward, "click", ""}});
    m_input.add({""});
    addLines({{kScrollBack, "click", ""}, {"click", ""}, drag(topCard(0), bottomCard(3)), {kOk, "click", ""}});
    EXPECT_TRUE(screen.run());
    // After the clicks, card 1 shows the head candidate (tag 0). The drag from card 0 hires c[10],
    // so card 0 showed the last candidate, and it is appended to the morning shift.
    EXPECT_EQ(screen.topEntry(1)->m_nTag, 0) << "two steps back from the head shows the last one first";
    EXPECT_EQ(members(*m_pStore->m_apShiftStaff[0]).back(), c[10]);
    EXPECT_EQ(pool().size(), 10u);
}

// A store without a manager (a damaged save): its card stays empty and
// takes no candidate, since the hire fills shifts only.
TEST_F(HireScreenTest, TheManagersCardTakesNoCandidate)
{
    delete m_pStore->m_pManager;
    m_pStore->m_pManager = nullptr;
    addCandidates({0});
    HireScreen screen(k);
    ASSERT_TRUE(screen.create(*m_pCompany, m_pStore));
    // The drop on card 0 is refused but OK is still clicked: run() returns true while nothing is
    // hired and the pool keeps its one candidate.
    addLines({drag(topCard(0), bottomCard(0)), {kOk, "click", ""}});
    EXPECT_TRUE(screen.run());
    EXPECT_EQ(screen.bottomEntry(0)->m_nTag, -1);
    EXPECT_EQ(screen.topEntry(0)->m_nTag, 0) << "back on its card";
    EXPECT_EQ(pool().size(), 1u);
    EXPECT_EQ(m_pStore->m_pManager, nullptr);
}

TEST_F(HireScreenTest, TheInfoCardShowsTheHoveredCardsPerson)
{
    const std::vector<StaffMember*> c = addCandidates({0, 10});
    struct Case
    {
        std::string sCard;
        const StaffMember* pShown;
    };
    // Bottom card 5 is the evening shift's second person. Top card 4 is empty because only two
    // candidates are ready.
    const Case cases[] = {
        {topCard(1), c[1]},
        {bottomCard(0), m_pStore->m_pManager},
        {bottomCard(5), m_shiftsBefore[1][1]},
        {bottomCard(6), nullptr}, // an empty card
        {topCard(4), nullptr},    // no candidate
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.sCard);
        HireScreen screen(k);
        ASSERT_TRUE(screen.create(*m_pCompany, m_pStore));
        m_input.add({test.sCard, "", "key ESCAPE"});
        EXPECT_FALSE(screen.run());
        EXPECT_EQ(screen.m_info.m_pShown, test.pShown);
        // The skill chart and the first text control are shown only when someone is shown, so
        // empty cards hide them.
        EXPECT_EQ(screen.m_info.m_pSkillChart->m_bVisible, test.pShown != nullptr ? 1 : 0);
        EXPECT_EQ(screen.m_info.m_apTextControls[0]->m_bVisible, test.pShown != nullptr ? 1 : 0);
    }
}

TEST_F(HireScreenTest, Screenshot)
{
    addCandidates({0, 10, 20, 30});
    HireScreen screen(k);
    ASSERT_TRUE(screen.create(*m_pCompany, m_pStore));
    // After c[0] is placed, the pointer rests over top card 2 for two polls before Escape, so the
    // info card shows the third candidate in the saved frame.
    addLines({drag(topCard(0), bottomCard(3)), {topCard(2), "", ""}});
    m_input.add({"key ESCAPE"});
    EXPECT_FALSE(screen.run());
    EXPECT_EQ(screen.m_info.m_pShown, screen.m_candidates[2]);
    // The frame is written to the docs only when RQ5_UPDATE_DOCS begins with '1'; otherwise the
    // test checks just the state.
    if (const char* pszUpdate = std::getenv("RQ5_UPDATE_DOCS"); pszUpdate != nullptr && pszUpdate[0] == '1') {
        PlatformFrame frame;
        ASSERT_TRUE(platformGetLastFrame(frame));
        EXPECT_TRUE(
            platformWritePng((std::string(RQ5_SOURCE_DIR) + "/docs/screens/hire_candidates.png").c_str(), frame));
    }
}

TEST_F(HireScreenTest, WithoutAStoreNothingIsBuilt)
{
    addCandidates({0});
    Company empty;
    empty.init(&k);
    // This company also has a candidate, so the refusal comes from the missing store, not from an
    // empty pool.
    empty.m_pHirePool->append(new StaffMember, 0);
    EXPECT_FALSE(runHireScreen(k, empty, nullptr));
    EXPECT_FALSE(runHireScreen(k, *m_pCompany, nullptr));
    EXPECT_EQ(m_input.pollsDone(), 0u) << "no loop ran";
    // The fixture's one candidate is still in the pool: nothing was taken when the screen was
    // refused.
    EXPECT_EQ(pool().size(), 1u);
}

} // namespace
