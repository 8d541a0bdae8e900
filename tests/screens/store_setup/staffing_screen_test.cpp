// The staffing screen on the headless kernel with scripted input: dragging
// candidates into the plan, the drop rules, and what confirming hires.
#include <string>
#include <vector>

#include "kernel/game_world.h"
#include "people_fixture.h"
#include "screens/management_screens.h"
#include "screens/store_setup/staffing_screen.h"
#include "simulation/company.h"
#include "simulation/staff_member.h"
#include "ui_kernel.h"

namespace {

// Centre of candidate card i in the top row: cards sit 65 px apart from x = 75, and the centre is
// 32 px in and 36 px down, so card 5 is at (432, 63).
std::string topCard(std::int32_t i)
{
    return at(75 + 65 * i + 32, 27 + 36);
}

// Centre of plan card i in the bottom row, 14 px further left than the top row and starting at y =
// 147: card 0 is at (93, 183), card 9 at (678, 183).
std::string bottomCard(std::int32_t i)
{
    return at(61 + 65 * i + 32, 147 + 36);
}

// The OK and Cancel buttons of the button panel (the message box's
// pictures) at (500, 440).
const std::string kOk = at(500 + 135, 440 + 117);
// Cancel sits 110 px right of OK on the same line, at (745, 557), the point the cursor test
// hovers.
const std::string kCancel = at(500 + 245, 440 + 117);

class StaffingScreenTest : public ::testing::Test
{
protected:
    // Each test gets a fresh company with 9000 cash and a furnished store. A fixed date lets the
    // hire date be compared, and the filled, captured screen gives the screen a known kept
    // background.
    void SetUp() override
    {
        m_pCompany = new Company;
        m_pCompany->init(&k);
        m_pCompany->m_nCompanyType = 2;
        m_pCompany->m_qwCash = 9000;
        m_pStore = m_pCompany->addStore();
        furnishTestStore(*m_pStore, m_host);
        k.m_pGameWorld->m_pPlayerCompany = m_pCompany;
        k.m_pGameWorld->m_date = GameDate(2, 3, 4, 9, 0);
        k.fillScreen(0x304030);
        k.captureScreen();
    }
    void TearDown() override
    {
        // The world's pointer is cleared before the company is deleted, so it is not left pointing
        // at freed memory.
        k.m_pGameWorld->m_pPlayerCompany = nullptr;
        delete m_pCompany;
        sendAdvisorAway(k);
    }

    // Groups are queued in the order given, so each drag's lines are read after the previous
    // group's.
    void addLines(const std::vector<std::vector<std::string>>& groups)
    {
        for (const auto& lines : groups) {
            m_input.add(lines);
        }
    }

    // Reads the tag of every card in a row (row 0 the candidates, row 1 the plan); the tests
    // expect -1 on an empty card.
    std::vector<int> tags(const StaffingScreen& screen, std::int32_t nRow) const
    {
        std::vector<int> out;
        for (std::int32_t i = 0; i < STAFFING_CARDS; ++i) {
            out.push_back(screen.entry(nRow, i)->m_nTag);
        }
        return out;
    }

    GameKernel& k = uiKernel();
    ScriptedInput m_input{uiKernel()};
    PeopleTestHost m_host;
    Company* m_pCompany = nullptr;
    Store* m_pStore = nullptr;
};

// Candidate 5 goes to the manager's card; candidates 1, 2 and 3 go to cards 1, 4 and 9. The first
// OK comes before card 9 is filled and is ignored; the second ends the screen and run returns
// true.
TEST_F(StaffingScreenTest, ConfirmedPlanHiresIntoTheStore)
{
    StaffingScreen screen(k);
    ASSERT_TRUE(screen.create(m_pStore));
    EXPECT_EQ(tags(screen, 1), std::vector<int>(10, -1)) << "the plan's cards start empty";
    EXPECT_EQ(screen.m_pOkButton->m_bDisabled, 1);
    std::vector<std::uint32_t> salaries;
    forEachNode<StaffMember>(screen.m_candidates, [&](StaffMember* p) { salaries.push_back(p->m_nSalary); });
    addLines({drag(topCard(5), bottomCard(0)), drag(topCard(1), bottomCard(1)), drag(topCard(2), bottomCard(4)),
              {kOk, "click", ""}});
    m_input.add(drag(topCard(3), bottomCard(9)));
    m_input.add({kOk, "click", ""});
    EXPECT_TRUE(screen.run());
    EXPECT_EQ(m_input.linesLeft(), 0u) << "OK did nothing until the night shift had someone";
    ASSERT_NE(m_pStore->m_pManager, nullptr);
    // The manager is paid the candidate's salary plus 2000, and the proposal matches it.
    EXPECT_EQ(m_pStore->m_pManager->m_nSalary, salaries[5] + 2000);
    EXPECT_EQ(m_pStore->m_pManager->m_nProposedSalary, salaries[5] + 2000);
    EXPECT_EQ(m_pStore->m_pManager->m_HireDate, k.m_pGameWorld->m_date);
    const std::uint32_t counts[3] = {1, 1, 1};
    // Each shift list holds one member whose role is the shift index plus one, here with a mover
    // attached.
    for (std::uint32_t s = 0; s < 3; ++s) {
        ASSERT_EQ(m_pStore->m_apShiftStaff[s]->getCount(), counts[s]);
        const auto* pMember = static_cast<StaffMember*>(m_pStore->m_apShiftStaff[s]->getHead());
        EXPECT_EQ(pMember->m_nRole, s + 1);
        EXPECT_EQ(pMember->m_nProposedSalary, pMember->m_nSalary);
        EXPECT_TRUE(pMember->hasMover());
    }
    EXPECT_EQ(m_pStore->m_apShiftStaff[2]->getCount(), 1u);
    EXPECT_EQ(static_cast<StaffMember*>(m_pStore->m_apShiftStaff[2]->getHead())->m_nSalary, salaries[3]);
    // Cash and debt are untouched, so confirming the plan charges nothing.
    EXPECT_EQ(m_pCompany->m_qwCash, 9000u);
    EXPECT_EQ(m_pCompany->m_qwDebt, 0u);
}

// Traced: candidate 4 lands on plan card 3, then that card dropped on top card 6 swaps them. Top
// card 6 shows 4, plan card 3 shows 6, and top cards 0 and 4 stay empty.
TEST_F(StaffingScreenTest, DropRules)
{
    StaffingScreen screen(k);
    ASSERT_TRUE(screen.create(m_pStore));
    addLines({drag(topCard(0), bottomCard(0)),
              // Top to top: back to its own card.
              drag(topCard(1), topCard(2)),
              // The manager dropped nowhere: back to card 0.
              drag(bottomCard(0), at(400, 400)),
              // A bottom portrait onto a filled top card: the two swap.
              drag(topCard(4), bottomCard(3)), drag(bottomCard(3), topCard(6)),
              // Onto the card it came from.
              drag(bottomCard(0), bottomCard(0)),
              // The right button during a drag returns the portrait; its release leaves.
              {bottomCard(0), "down", at(300, 500), "rdown", "up", "rup"}});
    // The right button's release ends the screen without confirming, so run returns false.
    EXPECT_FALSE(screen.run());
    EXPECT_EQ(m_input.linesLeft(), 0u);
    EXPECT_EQ(tags(screen, 0), (std::vector<int>{-1, 1, 2, 3, -1, 5, 4, 7, 8, 9}));
    EXPECT_EQ(tags(screen, 1), (std::vector<int>{0, -1, -1, 6, -1, -1, -1, -1, -1, -1}));
    EXPECT_EQ(m_pStore->m_pManager, nullptr) << "leaving hires nobody";
}

TEST_F(StaffingScreenTest, CancelHiresNobody)
{
    StaffingScreen screen(k);
    ASSERT_TRUE(screen.create(m_pStore));
    // The last group lifts candidate 4 and is still holding it when the next lines release it and
    // press Cancel.
    addLines({drag(topCard(0), bottomCard(0)), drag(topCard(1), bottomCard(1)), drag(topCard(2), bottomCard(5)),
              drag(topCard(3), bottomCard(8)), {topCard(4), "down", at(300, 240), ""}});
    m_input.add({"up", "", kCancel, "click", ""});
    EXPECT_FALSE(screen.run());
    EXPECT_EQ(m_input.linesLeft(), 0u);
    // Four plan cards were filled, yet after Cancel the first shift list stays empty.
    EXPECT_EQ(m_pStore->m_apShiftStaff[0]->getCount(), 0u);
}

TEST_F(StaffingScreenTest, EscapeIsSeenBeforeTheBoard)
{
    StaffingScreen screen(k);
    ASSERT_TRUE(screen.create(m_pStore));
    // Escape let go in the poll that presses a candidate's card: the screen
    // ends there, nothing is lifted.
    m_input.add({topCard(0), "keydown ESCAPE", "keyup ESCAPE;down", "up", "key ESCAPE"});
    EXPECT_FALSE(screen.run());
    // "up" and the final Escape are never read because the screen ended on the poll before them.
    EXPECT_EQ(m_input.linesLeft(), 2u);
    EXPECT_EQ(screen.m_bLifting, 0);
    EXPECT_EQ(tags(screen, 0)[0], 0);
}

TEST_F(StaffingScreenTest, TheCursorIsTranslucentWhileAButtonsCaptionShows)
{
    StaffingScreen screen(k);
    ASSERT_TRUE(screen.create(m_pStore));
    // On Cancel: opaque until its caption shows after 100 ms, then translucent.
    std::vector<bool> opaque;
    // Each probe records whether the cursor drawn at the hover point, offset by (-12, -2), is
    // opaque.
    m_input.m_probe = [&] { opaque.push_back(cursorShownOpaque(k, 1, 745 - 12, 557 - 2)); };
    std::vector<std::string> lines{at(745, 557), "", "probe"};
    // The twelve idle polls between the probes are enough for Cancel's caption to appear, so the
    // second probe sees a translucent cursor.
    lines.insert(lines.end(), 12, "");
    lines.insert(lines.end(), {"probe", "key ESCAPE"});
    m_input.add(lines);
    EXPECT_FALSE(screen.run());
    EXPECT_EQ(opaque, (std::vector<bool>{true, false}));
}

// With the plan complete, OK is enabled, and hovering top card 6 shows candidate 6's card before
// the frame is saved as "staffing".
TEST_F(StaffingScreenTest, Screenshot)
{
    StaffingScreen screen(k);
    ASSERT_TRUE(screen.create(m_pStore));
    addLines({drag(topCard(0), bottomCard(0)), drag(topCard(1), bottomCard(1)), drag(topCard(2), bottomCard(5)),
              drag(topCard(3), bottomCard(8)), {topCard(6), "", "", "", "key ESCAPE"}});
    EXPECT_FALSE(screen.run());
    EXPECT_EQ(screen.m_pOkButton->m_bDisabled, 0) << "the plan is complete";
    EXPECT_EQ(screen.m_pShownCandidate, screen.m_candidates.getNodeAt(6)) << "the hovered candidate's card";
    saveFrame("staffing");
}

TEST_F(StaffingScreenTest, NoStoreNoScreen)
{
    // Without a player company there is no store, so runStaffingScreen returns false before any
    // poll.
    k.m_pGameWorld->m_pPlayerCompany = nullptr;
    EXPECT_FALSE(runStaffingScreen(k));
    EXPECT_EQ(m_input.pollsDone(), 0u) << "no loop ran";
}

} // namespace
