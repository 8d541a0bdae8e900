// The dispatch screen on the headless kernel with scripted input: portraits
// dragged between two stores' rows and between shifts, refused moves, and
// what OK, Cancel, Esc, a right click and Enter leave in the stores.
#include <array>
#include <cstdlib>
#include <string>
#include <vector>

#include "kernel/game_world.h"
#include "people_fixture.h"
#include "platform/display.h"
#include "platform/png.h"
#include "screens/management_screens.h"
#include "screens/staff/dispatch_screen.h"
#include "simulation/company.h"
#include "simulation/staff_member.h"
#include "simulation/store.h"
#include "ui_kernel.h"

namespace {

std::string upperCard(std::int32_t i)
{
    return at(61 + 65 * i + 32, 29 + 36);
}

std::string lowerCard(std::int32_t i)
{
    return at(61 + 65 * i + 32, 147 + 36);
}

// The lower row's store-list button, then store k of the list (opened at
// (695, 183), its rows 20 pixels high from y 201), then away to close it.
std::vector<std::string> chooseLowerStore(std::int32_t k)
{
    return {at(713, 200), "click", "", at(715, 211 + 20 * k), "click", "", at(400, 560), ""};
}

// The button panel (the message box's pictures, 150 high) at (500, 450).
const std::string kOk = at(500 + 135, 450 + 117);
const std::string kCancel = at(500 + 245, 450 + 117);

struct Staffing
{
    StaffMember* pManager = nullptr;
    std::array<std::vector<StaffMember*>, 3> shifts;
    bool operator==(const Staffing&) const = default;
};

Staffing staffingOf(const Store& store)
{
    Staffing staffing;
    staffing.pManager = store.m_pManager;
    for (std::size_t s = 0; s < 3; ++s) {
        for (ListNode* p = store.m_apShiftStaff[s]->getHead(); p != nullptr; p = p->getNext()) {
            staffing.shifts[s].push_back(static_cast<StaffMember*>(p));
        }
    }
    return staffing;
}

class DispatchScreenTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_pCompany = new Company;
        m_pCompany->init(&k);
        m_pCompany->m_nCompanyType = 1;
        for (Store*& pStore : m_apStores) {
            pStore = m_pCompany->addStore();
            furnishTestStore(*pStore, m_host);
            staffTestStore(*pStore);
            // Nobody at work unless a test says so.
            pStore->m_pManager->m_bOnDuty = 0;
            for (LinkedList* pList : pStore->m_apShiftStaff) {
                forEachNode<StaffMember>(*pList, [](StaffMember* p) { p->m_bOnDuty = 0; });
            }
        }
        k.m_pGameWorld->m_pPlayerCompany = m_pCompany;
        k.fillScreen(0x304030);
        k.captureScreen();
        m_before = {staffingOf(*m_apStores[0]), staffingOf(*m_apStores[1])};
    }
    void TearDown() override
    {
        k.m_pGameWorld->m_pPlayerCompany = nullptr;
        delete m_pCompany;
    }

    void addLines(const std::vector<std::vector<std::string>>& groups)
    {
        for (const auto& lines : groups) {
            m_input.add(lines);
        }
    }

    std::vector<int> tags(const DispatchScreen& screen, std::int32_t nRow) const
    {
        std::vector<int> out;
        for (std::int32_t i = 0; i < DISPATCH_CARDS; ++i) {
            out.push_back(screen.entry(nRow, i)->m_nTag);
        }
        return out;
    }

    GameKernel& k = uiKernel();
    ScriptedInput m_input{uiKernel()};
    PeopleTestHost m_host;
    Company* m_pCompany = nullptr;
    std::array<Store*, 2> m_apStores{};
    std::array<Staffing, 2> m_before;
};

// Two people a shift: cards 3, 6 and 9 of each row are empty.
const std::vector<int> kFirstStoreTags{0, 1, 2, -1, 4, 5, -1, 7, 8, -1};

TEST_F(DispatchScreenTest, MovesBetweenShiftsAndStoresReachTheStoresOnOk)
{
    DispatchScreen screen(k);
    ASSERT_TRUE(screen.create(*m_pCompany));
    EXPECT_EQ(screen.m_rows[0].pEntry, screen.m_rows[1].pEntry) << "both rows start with the first store";
    EXPECT_EQ(screen.m_rows[0].card.m_pShown, m_apStores[0]->m_pManager);
    EXPECT_EQ(screen.m_rows[1].card.m_pShown, m_apStores[0]->m_pManager);
    const Staffing a = m_before[0];
    const Staffing b = m_before[1];
    // Within the first store, from the morning shift to the evening shift;
    // then the lower row shows the second store; a swap across the stores
    // (the last of a shift may be swapped); a move onto an empty card.
    addLines({drag(upperCard(2), lowerCard(6)), chooseLowerStore(1), drag(upperCard(1), lowerCard(7)),
              drag(lowerCard(4), upperCard(9)), {kOk, "click", ""}});
    EXPECT_TRUE(screen.run());
    EXPECT_EQ(m_input.linesLeft(), 0u);

    Staffing a2 = {a.pManager, {{{b.shifts[2][0]}, {a.shifts[1][0], a.shifts[1][1], a.shifts[0][1]},
                                 {a.shifts[2][0], a.shifts[2][1], b.shifts[1][0]}}}};
    Staffing b2 = {b.pManager, {{b.shifts[0], {b.shifts[1][1]}, {b.shifts[2][1], a.shifts[0][0]}}}};
    EXPECT_EQ(staffingOf(*m_apStores[0]), a2);
    EXPECT_EQ(staffingOf(*m_apStores[1]), b2);
    EXPECT_EQ(a.shifts[0][1]->m_nRole, 2);
    EXPECT_EQ(a.shifts[0][0]->m_nRole, 3);
    EXPECT_EQ(b.shifts[2][0]->m_nRole, 1);
    EXPECT_EQ(b.shifts[1][0]->m_nWorkLook, 58u + 2u - b.shifts[1][0]->m_nKind);
}

TEST_F(DispatchScreenTest, RefusedMovesReturnThePortrait)
{
    // The night shift of the first store is at work: dimmed, and nobody is
    // taken from it or put into it.
    forEachNode<StaffMember>(*m_apStores[0]->m_apShiftStaff[2], [](StaffMember* p) { p->m_bOnDuty = 1; });
    DispatchScreen screen(k);
    ASSERT_TRUE(screen.create(*m_pCompany));
    EXPECT_EQ(screen.entry(0, 7)->m_bDim, 1);
    EXPECT_EQ(screen.entry(0, 1)->m_bDim, 0);
    addLines({drag(upperCard(1), upperCard(2)),   // within one row
              drag(upperCard(0), lowerCard(3)),   // a manager onto an empty card
              drag(upperCard(7), lowerCard(3)),   // someone at work
              drag(upperCard(1), lowerCard(9)),   // onto a shift at work
              drag(upperCard(1), lowerCard(2)),   // within one shift of one store
              drag(upperCard(4), at(400, 400)),   // onto no card
              // The right button during a drag returns the portrait; its release leaves.
              {upperCard(5), "down", at(300, 500), "rdown", "up", "rup"}});
    EXPECT_FALSE(screen.run());
    EXPECT_EQ(m_input.linesLeft(), 0u);
    EXPECT_EQ(screen.m_bLifting, 0);
    EXPECT_EQ(tags(screen, 0), kFirstStoreTags);
    EXPECT_EQ(tags(screen, 1), kFirstStoreTags);
    EXPECT_EQ(staffingOf(*m_apStores[0]), m_before[0]);
}

TEST_F(DispatchScreenTest, OnlyConfirmingWritesTheStores)
{
    struct Case
    {
        const char* pszName;
        std::vector<std::string> ending;
        bool bConfirmed;
    };
    const Case cases[] = {
        {"cancel", {kCancel, "click", ""}, false},
        {"escape", {"key ESCAPE", ""}, false},
        {"right click", {"rdown", "rup"}, false},
        {"right click with the list open", {at(713, 200), "click", "", "rdown", "rup"}, false},
        // Enter during a drag: the lifted person stays where the roster has it.
        {"enter while dragging", {upperCard(1), "down", lowerCard(7), "key RETURN", ""}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        DispatchScreen screen(k);
        ASSERT_TRUE(screen.create(*m_pCompany));
        const Staffing a = staffingOf(*m_apStores[0]);
        addLines({drag(upperCard(2), lowerCard(6)), c.ending});
        EXPECT_EQ(screen.run(), c.bConfirmed);
        EXPECT_EQ(m_input.linesLeft(), 0u);
        const Staffing moved = {a.pManager, {{{a.shifts[0][0]}, {a.shifts[1][0], a.shifts[1][1], a.shifts[0][1]},
                                              a.shifts[2]}}};
        EXPECT_EQ(staffingOf(*m_apStores[0]), c.bConfirmed ? moved : a);
        EXPECT_EQ(staffingOf(*m_apStores[1]), m_before[1]);
    }
}

// A store without a manager and a shift of four (a damaged save): card 0
// is empty, every other card shows its own person, the fourth of the shift
// is not shown until a place frees up.
TEST_F(DispatchScreenTest, OddStaffingsShowThePersonOfEachCard)
{
    Store& store = *m_apStores[0];
    delete store.m_pManager;
    store.m_pManager = nullptr;
    for (int i = 0; i < 2; ++i) {
        auto* pMember = new StaffMember;
        pMember->enterStore(&store);
        store.m_apShiftStaff[0]->append(pMember);
    }
    const Staffing a = staffingOf(store);
    ASSERT_EQ(a.shifts[0].size(), 4u);
    DispatchScreen screen(k);
    ASSERT_TRUE(screen.create(*m_pCompany));
    EXPECT_EQ(tags(screen, 0), (std::vector<int>{-1, 1, 2, 3, 4, 5, -1, 7, 8, -1}));
    EXPECT_EQ(screen.m_rows[0].largePortraits.size(), 9u) << "the manager's place and eight members";
    EXPECT_EQ(screen.m_rows[0].card.m_pShown, nullptr) << "no manager to show";
    m_input.add(drag(upperCard(2), lowerCard(6)));
    m_input.add({upperCard(3), "", "key ESCAPE"});
    EXPECT_FALSE(screen.run());
    // After the second of the shift left, the fourth moved up to the third card.
    EXPECT_EQ(screen.m_rows[0].card.m_pShown, a.shifts[0][3]);
    EXPECT_EQ(tags(screen, 0), (std::vector<int>{-1, 1, 2, 3, 4, 5, 6, 7, 8, -1}));
    EXPECT_EQ(staffingOf(store), a) << "left with Escape";
}

TEST_F(DispatchScreenTest, TheCursorSaysWhatThePlaceDoes)
{
    struct Case
    {
        const char* pszName;
        std::vector<std::string> lines;
        std::int32_t nCursor;
    };
    const Case cases[] = {
        {"a person's card", {upperCard(1), ""}, CURSOR_DRAG},
        {"an empty card", {lowerCard(3), ""}, CURSOR_ARROW},
        {"a lifted portrait", {upperCard(1), "down", lowerCard(4), ""}, CURSOR_DRAGGING},
        {"the OK button", {kOk, ""}, CURSOR_ACTIVE},
        {"the store-list button", {at(713, 90), ""}, CURSOR_ACTIVE},
        {"the open store list", {at(713, 90), "click", "", at(715, 93), ""}, CURSOR_ACTIVE},
        {"the board between the cards", {at(30, 200), ""}, CURSOR_ARROW},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        DispatchScreen screen(k);
        ASSERT_TRUE(screen.create(*m_pCompany));
        m_input.add(c.lines);
        m_input.add({"key RETURN"});
        EXPECT_TRUE(screen.run());
        EXPECT_EQ(screen.chooseCursor(0), c.nCursor);
    }
}

TEST_F(DispatchScreenTest, Screenshot)
{
    DispatchScreen screen(k);
    ASSERT_TRUE(screen.create(*m_pCompany));
    addLines({chooseLowerStore(1), {upperCard(4), "", lowerCard(2), "", ""}});
    m_input.add({"key ESCAPE"});
    EXPECT_FALSE(screen.run());
    EXPECT_EQ(screen.m_rows[1].pEntry, screen.m_roster.m_entries.getNodeAt(1));
    EXPECT_EQ(screen.m_rows[0].card.m_pShown, m_apStores[0]->m_apShiftStaff[1]->getHead());
    EXPECT_EQ(screen.m_rows[1].card.m_pShown, m_apStores[1]->m_apShiftStaff[0]->getNodeAt(1));
    if (const char* pszUpdate = std::getenv("RQ5_UPDATE_DOCS"); pszUpdate != nullptr && pszUpdate[0] == '1') {
        PlatformFrame frame;
        ASSERT_TRUE(platformGetLastFrame(frame));
        EXPECT_TRUE(platformWritePng((std::string(RQ5_SOURCE_DIR) + "/docs/screens/dispatch.png").c_str(), frame));
    }
}

TEST_F(DispatchScreenTest, NoStoreNoScreen)
{
    Company empty;
    empty.init(&k);
    EXPECT_FALSE(runDispatchScreen(k, empty));
    EXPECT_EQ(m_input.pollsDone(), 0u) << "no loop ran";
}

} // namespace
