// The staff management screen on the headless kernel with scripted input:
// opening, card selection, recruiting, dismissal and its refusals, the store
// list, leaving; the company's records afterwards.
#include <gtest/gtest.h>

#include <cstdlib>
#include <mutex>
#include <string>
#include <vector>

#include "../../ui/ui_kernel.h"
#include "kernel/game_world.h"
#include "platform/png.h"
#include "screens/management_screens.h"
#include "screens/staff/staff_ids.h"
#include "screens/staff/staff_screen.h"
#include "simulation/company.h"
#include "simulation/hire_pool.h"
#include "simulation/staff_member.h"
#include "simulation/store.h"
#include "win32/time.h"

namespace {

// A press and a release at one place, with the cursor resting there before and after, so the
// control sees the hover before the press and again after the release.
std::vector<std::string> clickAt(const std::string& sMove)
{
    return {sMove, sMove + ";down", sMove + ";up", sMove};
}

// Cards 64 x 72 from (61, 29), 65 apart.
std::string card(std::int32_t i)
{
    // Centre of card i: the left edge 61 + 65 * i plus half of 64, and the top 29 plus half of 72.
    // Card 5 gives (418, 65).
    return at(93 + 65 * i, 65);
}

// The detail card's buttons in a row at y 543 from x 13, 47 apart.
const std::string kDispatch = at(35, 558);
// Each button's centre is 22 right of its left edge (13, 60, 107, 154), which gives 35, 82, 129
// and 176.
const std::string kTrain = at(82, 558);
const std::string kPay = at(129, 558);
// One button both recruits and dismisses; which one it does follows its look, which the tests read
// with isDismissLook.
const std::string kRecruitFire = at(176, 558);
// The button panel at (500, 450); the store-list button where its list
// opens, left of the logo; the list's rows from (705, 83), 20 pixels high.
const std::string kOk = at(635, 567);
const std::string kStoreList = at(713, 90);
std::string storeRow(std::int32_t nRow)
{
    // Row n's centre is its top, 83 + 20 * n, plus half its 20-pixel height; row 1 is at y 113.
    return at(718, 93 + 20 * nRow);
}

// A company with two stores; the first is staffed 2, 3 and 1 per shift and the second 1, 1 and 1.
// Cards run 0 for the manager, 1 to 3 for the first shift, 4 to 6 for the second and 7 to 9 for
// the third, so the first store's card 3 and card 9 are empty.
class StaffScreenTest : public ::testing::Test
{
protected:
    // The clock of 20000 is the base the advert and training times are checked against. The screen
    // gets a known colour and is captured, and the voice queue is emptied, so takeVoiceClips only
    // sees this test's clips.
    void SetUp() override
    {
        m_pCompany = new Company;
        m_pCompany->init(&k);
        m_pCompany->startMonth(0);
        m_pStore = m_pCompany->addStore();
        m_pSecond = m_pCompany->addStore();
        staff(*m_pStore, {2, 3, 1});
        staff(*m_pSecond, {1, 1, 1});
        k.m_pGameWorld->m_pPlayerCompany = m_pCompany;
        k.m_pGameWorld->m_nClock = 20000;
        k.fillScreen(0x304030);
        k.captureScreen();
        k.clearVoiceQueue();
    }
    void TearDown() override
    {
        // Cleared before the delete, so the world never points at a freed company.
        k.m_pGameWorld->m_pPlayerCompany = nullptr;
        delete m_pCompany;
        sendAdvisorAway(k);
    }

    // A manager and the given number of members per shift, nobody at work.
    void staff(Store& store, std::vector<std::uint32_t> counts)
    {
        store.m_pManager = new StaffMember;
        for (std::uint32_t s = 0; s < SHIFT_COUNT; ++s) {
            for (std::uint32_t j = 0; j < counts[s]; ++j) {
                auto* pMember = new StaffMember;
                pMember->m_nRole = static_cast<std::uint8_t>(s + 1);
                pMember->m_bOnDuty = 0;
                store.m_apShiftStaff[s]->append(pMember);
            }
        }
    }

    static StaffMember* member(const Store& store, std::uint32_t s, std::int32_t j)
    {
        // The j-th node of shift s's list, which holds StaffMember nodes.
        return static_cast<StaffMember*>(store.m_apShiftStaff[s]->getNodeAt(j));
    }

    std::vector<std::int32_t> takeVoiceClips()
    {
        // The queue is read under its lock so this never races whatever fills it. Clearing it
        // means each call returns only the clips queued since the last call.
        std::lock_guard lock(k.m_voiceQueueLock);
        std::vector<std::int32_t> clips(k.m_voiceQueue.begin(), k.m_voiceQueue.end());
        k.m_voiceQueue.clear();
        return clips;
    }

    void addLines(const std::vector<std::vector<std::string>>& groups)
    {
        for (const auto& lines : groups) {
            // The groups are queued in order and read one line per poll.
            m_input.add(lines);
        }
    }

    static std::vector<std::uint8_t> disabledFlags(const StaffScreen& screen)
    {
        // One flag per action button, in the order of m_apActionButtons, so the result can be
        // compared with kAllEnabled or kAllDisabled.
        std::vector<std::uint8_t> flags;
        for (const Button* pButton : screen.m_apActionButtons) {
            flags.push_back(pButton->m_bDisabled);
        }
        return flags;
    }

    GameKernel& k = uiKernel();
    ScriptedInput m_input{uiKernel()};
    Company* m_pCompany = nullptr;
    Store* m_pStore = nullptr;
    Store* m_pSecond = nullptr;
};

// The four action buttons, all enabled or all disabled.
const std::vector<std::uint8_t> kAllEnabled = {0, 0, 0, 0};
const std::vector<std::uint8_t> kAllDisabled = {1, 1, 1, 1};

TEST_F(StaffScreenTest, OpensOnTheShownStoreOrTheFirst)
{
    Company foreign;
    foreign.init(&k);
    Store* pForeign = foreign.addStore();
    // A fourth evening member has no card but a portrait slot.
    m_pStore->m_apShiftStaff[1]->append(new StaffMember);
    struct Case
    {
        Store* pStore;
        Store* pShown;
        std::int32_t nRow;
    };
    // From the toolbar over the city map no store is shown.
    for (const Case& c : {Case{nullptr, m_pStore, 0}, Case{m_pSecond, m_pSecond, 1}, Case{pForeign, m_pStore, 0}}) {
        StaffScreen screen;
        screen.create(&k, m_pCompany, c.pStore, nullptr);
        EXPECT_EQ(screen.m_pStore, c.pShown);
        EXPECT_EQ(screen.m_nSelectedCard, 0);
        EXPECT_EQ(screen.m_pSelectedStaff, c.pShown->m_pManager);
        EXPECT_EQ(disabledFlags(screen), kAllEnabled);
        ASSERT_NE(screen.m_pStoreList->m_model.firstSelected(), nullptr);
        EXPECT_EQ(static_cast<std::int32_t>(screen.m_pStoreList->m_model.firstSelected()->m_nValue), c.nRow);
        EXPECT_EQ(screen.m_pStrip->m_entries.getCount(), 10u);
        // Portraits are counted per member: 1 manager + 2 + 4 + 1 = 8 for the first store, and 1 +
        // 3 = 4 for the second. The strip always has 10 entries.
        EXPECT_EQ(screen.m_facePortraits.size(), c.pShown == m_pStore ? 1u + 2u + 4u + 1u : 1u + 3u);
    }
    // The toolbar's call: Enter leaves it.
    m_input.add({"", "key RETURN", ""});
    // A null store and member are what the toolbar passes; the script being used up shows the
    // screen read it all.
    runStaffScreen(k, nullptr, nullptr);
    EXPECT_EQ(m_input.linesLeft(), 0u);
}

TEST_F(StaffScreenTest, ACompanyWithoutStoresShowsEmptyCards)
{
    Company empty;
    empty.init(&k);
    // The screen reads the player company from the world, so it is pointed at the storeless one
    // for this test.
    k.m_pGameWorld->m_pPlayerCompany = &empty;
    StaffScreen screen;
    screen.create(&k, &empty, nullptr, nullptr);
    EXPECT_EQ(screen.m_pStore, nullptr);
    EXPECT_EQ(screen.m_pSelectedStaff, nullptr);
    EXPECT_EQ(disabledFlags(screen), kAllDisabled);
    // Cards, the store list (empty) and the disabled buttons do nothing; OK leaves.
    addLines({clickAt(card(4)), clickAt(kRecruitFire), clickAt(kStoreList), clickAt(storeRow(0)), {at(400, 300)},
              clickAt(kDispatch), {kOk, kOk + ";down", kOk + ";up"}});
    // run returns 1 when the screen is left by OK or Enter and 0 when it is left by Escape or the
    // right button.
    EXPECT_EQ(screen.run(), 1);
    EXPECT_EQ(m_input.linesLeft(), 0u);
    EXPECT_EQ(empty.m_pHirePool->getCount(), 0u);
    EXPECT_EQ(screen.m_pStore, nullptr);
    EXPECT_EQ(takeVoiceClips(), std::vector<std::int32_t>{}) << "no hint without a member";
    // Put back before `empty`, a local, goes out of scope.
    k.m_pGameWorld->m_pPlayerCompany = m_pCompany;
}

TEST_F(StaffScreenTest, CardsSelectTheDetailAndTheButtonsLook)
{
    StaffMember* pEvening2 = member(*m_pStore, 1, 1);
    StaffScreen screen;
    // The second evening member is on card 4 + 1 = 5, and the frame is at 65 * 5 = 325. Among the
    // portraits (manager 0, morning 1 and 2, evening from 3), it is index 4.
    screen.create(&k, m_pCompany, m_pStore, pEvening2);
    EXPECT_EQ(screen.m_nSelectedCard, 5);
    EXPECT_EQ(screen.m_pSelectionFrame->m_nX, 325);
    EXPECT_EQ(screen.m_pSelectedStaff, pEvening2);
    EXPECT_FALSE(screen.m_pRecruitFireButton->isDismissLook()) << "the recruit look until a card is clicked";
    EXPECT_EQ(screen.m_pPortraitControl->m_pPicture, &screen.m_facePortraits[4]) << "the fourth shift member shown";
    m_input.add({card(5), card(5), card(5) + ";shot staff_screen", "key ESCAPE", ""});
    EXPECT_EQ(screen.run(), 0);
    // The frame is written over the docs picture only when the variable is exactly "1"; otherwise
    // nothing is written.
    const char* pszUpdate = std::getenv("RQ5_UPDATE_DOCS");
    if (pszUpdate != nullptr && std::string(pszUpdate) == "1") {
        PlatformFrame frame;
        ASSERT_TRUE(platformGetLastFrame(frame));
        EXPECT_TRUE(platformWritePng(RQ5_SOURCE_DIR "/docs/screens/staff_screen.png", frame));
    }

    struct Step
    {
        std::int32_t nCard;
        StaffMember* pShown;
        bool bDismissLook;
        std::vector<std::uint8_t> disabled;
    };
    const Step steps[] = {
        {2, member(*m_pStore, 0, 1), true, kAllEnabled},
        {3, nullptr, true, kAllDisabled}, // the morning shift has two
        {0, m_pStore->m_pManager, false, kAllEnabled},
        {9, nullptr, true, kAllDisabled},
        {7, member(*m_pStore, 2, 0), true, kAllEnabled},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.nCard);
        addLines({clickAt(card(step.nCard)), {"key ESCAPE", ""}});
        EXPECT_EQ(screen.run(), 0);
        EXPECT_EQ(screen.m_nSelectedCard, step.nCard);
        EXPECT_EQ(screen.m_pSelectionFrame->m_nX, 65 * step.nCard);
        EXPECT_EQ(screen.m_pSelectedStaff, step.pShown);
        EXPECT_EQ(screen.m_pRecruitFireButton->isDismissLook(), step.bDismissLook);
        EXPECT_EQ(disabledFlags(screen), step.disabled);
        // Disabled buttons show the second picture of their pair.
        const std::int32_t nPair = step.bDismissLook ? 3 : 5;
        const std::int32_t nShown = nPair + (step.disabled[1] != 0 ? 1 : 0);
        EXPECT_EQ(screen.m_pRecruitFireButton->m_pPicture, &screen.m_detailPictures[nShown]);
        // The detail text has no picture exactly when the card is empty.
        EXPECT_EQ(screen.m_apDetailTextControls[0]->m_pPicture == nullptr, step.pShown == nullptr);
    }
}

TEST_F(StaffScreenTest, RecruitingStartsAPaidAdvertOnceAndTellsWhenNobodyIsReady)
{
    HirePool& pool = *m_pCompany->m_pHirePool;
    {
        StaffScreen screen;
        screen.create(&k, m_pCompany, m_pStore, nullptr);
        // Empty pool: the price box, OK. Again: the advert runs, nobody is ready.
        addLines({clickAt(kRecruitFire), {"key RETURN", ""}, clickAt(kRecruitFire), {"key RETURN", ""},
                  {"key ESCAPE", ""}});
        EXPECT_EQ(screen.run(), 0) << "the boxes' Enter never left the screen";
        EXPECT_EQ(m_input.linesLeft(), 0u);
    }
    // The first click only shows the price and books nothing; the second runs the advert. That
    // adds three candidates, ends 4320 after the clock, and books the 10000 quoted.
    EXPECT_EQ(pool.getCount(), 3u);
    EXPECT_EQ(pool.m_qwAdvertEnd, 20000u + 4320u);
    EXPECT_EQ(pool.countExpiringBefore(20001), 0u) << "none ready yet";
    EXPECT_EQ(m_pCompany->m_qwDebt, 10000u) << "the quoted price is booked";
    EXPECT_EQ(takeVoiceClips(), (std::vector<std::int32_t>{250, 998, 251})) << "the hint once per opening";

    // Three days on the advert has ended, its candidates are not ready: the
    // question counts none; Cancel opens nothing, OK starts a new advert.
    k.m_pGameWorld->m_nClock = 20000 + 4321;
    // Reset so that the check below sees only the clip set during this opening.
    k.m_nVoiceClip = 0;
    {
        StaffScreen screen;
        screen.create(&k, m_pCompany, m_pStore, nullptr);
        addLines({clickAt(kRecruitFire), {"key ESCAPE", ""}});
        // A second Escape after the cancelled question leaves the screen.
        m_input.add({"key ESCAPE", ""});
        EXPECT_EQ(screen.run(), 0);
        EXPECT_EQ(k.m_nVoiceClip.load(), 139);
        EXPECT_EQ(pool.getCount(), 3u);
        addLines({clickAt(kRecruitFire), {"key RETURN", ""}, {"key ESCAPE", ""}});
        EXPECT_EQ(screen.run(), 0);
        EXPECT_EQ(m_input.linesLeft(), 0u);
    }
    // The new advert adds three more candidates and another 10000, and ends 4320 after the moved
    // clock.
    EXPECT_EQ(pool.getCount(), 6u);
    EXPECT_EQ(pool.m_qwAdvertEnd, 20000u + 4321u + 4320u);
    EXPECT_EQ(m_pCompany->m_qwDebt, 20000u);
    EXPECT_EQ(takeVoiceClips(), std::vector<std::int32_t>{}) << "a pool with candidates gives no advert hint";
    // Back to the fixture's clock so the later openings see the same base time.
    k.m_pGameWorld->m_nClock = 20000;

    // A new opening with an empty pool hints again; Cancel starts nothing.
    pool.clear();
    // Both are cleared so the next opening sees an empty pool with no advert running, the case
    // that hints.
    pool.m_qwAdvertEnd = 0;
    {
        StaffScreen screen;
        screen.create(&k, m_pCompany, m_pStore, nullptr);
        addLines({clickAt(kRecruitFire), {"key ESCAPE", ""}, {"key ESCAPE", ""}});
        EXPECT_EQ(screen.run(), 0);
    }
    EXPECT_EQ(pool.getCount(), 0u);
    EXPECT_EQ(m_pCompany->m_qwDebt, 20000u);
    EXPECT_EQ(takeVoiceClips(), (std::vector<std::int32_t>{250, 998, 251}));
}

TEST_F(StaffScreenTest, PayAndTrainingOpenTheirDialogsAndHintOncePerOpening)
{
    // Run twice to show the hint plays again on a new screen.
    for (int nOpening = 0; nOpening < 2; ++nOpening) {
        SCOPED_TRACE(nOpening);
        k.m_nVoiceClip = 0;
        StaffScreen screen;
        screen.create(&k, m_pCompany, m_pStore, nullptr);
        // Each dialog backed out of by Escape, which leaves only the dialog.
        addLines({clickAt(kPay), {"", "key ESCAPE", ""}, clickAt(kPay), {"", "key ESCAPE", ""}, clickAt(kTrain),
                  {"", "key ESCAPE", ""}, {"key ESCAPE", ""}});
        EXPECT_EQ(screen.run(), 0);
        EXPECT_EQ(m_input.linesLeft(), 0u);
        // Pay opened twice still hints only once within this opening.
        EXPECT_EQ(takeVoiceClips(), (std::vector<std::int32_t>{270, 998, 271}));
        EXPECT_EQ(k.m_nVoiceClip.load(), 260) << "the training hint starts at once";
    }
    // Escape in the dialogs left the salary proposal, the debt and the training time untouched.
    EXPECT_EQ(m_pStore->m_pManager->m_nProposedSalary, m_pStore->m_pManager->m_nSalary);
    EXPECT_EQ(m_pCompany->m_qwDebt, 0u);
    EXPECT_EQ(m_pCompany->m_nNextTrainingTime, 0u);
}

TEST_F(StaffScreenTest, DismissalStampsAndMovesTheNextMemberUp)
{
    StaffMember* pThird = member(*m_pStore, 1, 2);
    StaffScreen screen;
    screen.create(&k, m_pCompany, m_pStore, nullptr);
    // The stamp is timed with the same clock the screen uses.
    const std::uint32_t nStart = timeGetTime();
    // Card 5 is the second of three evening members; Enter confirms the dismissal and Escape
    // leaves.
    addLines({clickAt(card(5)), clickAt(kRecruitFire), {"key RETURN", ""}, {"key ESCAPE", ""}});
    EXPECT_EQ(screen.run(), 0);
    EXPECT_EQ(m_input.linesLeft(), 0u);
    ASSERT_EQ(m_pStore->m_apShiftStaff[1]->getCount(), 2u);
    // The third evening member moved up into index 1, so card 5 stays selected and now shows it.
    EXPECT_EQ(member(*m_pStore, 1, 1), pThird);
    EXPECT_EQ(screen.m_nSelectedCard, 5);
    EXPECT_EQ(screen.m_pSelectedStaff, pThird) << "card 5 shows the former card-6 member";
    // Strip entry 6, the evening shift's third place, is now marked empty with -1.
    EXPECT_EQ(static_cast<const PortraitEntry*>(screen.m_pStrip->m_entries.getNodeAt(6))->m_nTag, -1);
    EXPECT_GE(timeGetTime() - nStart, 1000u) << "a second of stamp";
    EXPECT_EQ(screen.m_pStampControl->m_bVisible, 0);
}

TEST_F(StaffScreenTest, RefusalsChangeNothing)
{
    struct Case
    {
        const char* pszName;
        std::int32_t nCard;
        std::string sButton;
    };
    const Case cases[] = {
        {"on duty", 4, kRecruitFire},
        {"last of the night shift", 7, kRecruitFire},
        {"trained today already", 4, kTrain},
    };
    // Later than the clock of 20000, so training counts as already done today.
    m_pCompany->m_nNextTrainingTime = 20001;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        // Set on every pass so the on-duty case holds whatever a run did; card 4 is this member.
        member(*m_pStore, 1, 0)->m_bOnDuty = 1;
        StaffScreen screen;
        screen.create(&k, m_pCompany, m_pStore, nullptr);
        // The box takes OK only: Escape does not close it, Enter does.
        addLines({clickAt(card(c.nCard)), clickAt(c.sButton), {"key ESCAPE", "", "key RETURN", ""},
                  {"key ESCAPE", ""}});
        EXPECT_EQ(screen.run(), 0);
        EXPECT_EQ(m_input.linesLeft(), 0u);
        // Three evening members and one night member remain in each case, and no debt was booked.
        EXPECT_EQ(m_pStore->m_apShiftStaff[1]->getCount(), 3u);
        EXPECT_EQ(m_pStore->m_apShiftStaff[2]->getCount(), 1u);
        EXPECT_EQ(m_pCompany->m_qwDebt, 0u);
    }
}

TEST_F(StaffScreenTest, TheStoreListShowsAnotherStoreAndClosesFirst)
{
    StaffScreen screen;
    screen.create(&k, m_pCompany, m_pStore, member(*m_pStore, 0, 1));
    // Card 2 is the first shift's second member.
    ASSERT_EQ(screen.m_nSelectedCard, 2);
    // Row 1: the second store, whose morning shift has one member, so card
    // 2 is empty. A right click closes only the list.
    addLines({clickAt(kStoreList), clickAt(storeRow(1)), {"rdown", "rup", ""}});
    // The first right click only closes the list; this second one leaves the screen.
    m_input.add({"rdown", "rup"});
    EXPECT_EQ(screen.run(), 0);
    EXPECT_EQ(m_input.linesLeft(), 0u) << "the first right click did not leave";
    EXPECT_EQ(screen.m_pStore, m_pSecond);
    EXPECT_EQ(screen.m_nSelectedCard, 2);
    // The second store's first shift has only card 1, so the kept card 2 is empty and every button
    // is disabled.
    EXPECT_EQ(disabledFlags(screen), kAllDisabled);
    EXPECT_EQ(screen.m_bStoreListOpen, 0);
    // Back to row 0; the list closes when the mouse leaves it.
    addLines({clickAt(kStoreList), clickAt(storeRow(0)), {at(300, 300), ""}});
    m_input.add({"rdown", "rup", ""});
    EXPECT_EQ(screen.run(), 0);
    EXPECT_EQ(screen.m_pStore, m_pStore);
    // Going back to the first store shows that store's second first-shift member on the same card
    // 2.
    EXPECT_EQ(screen.m_pSelectedStaff, member(*m_pStore, 0, 1));
    EXPECT_EQ(disabledFlags(screen), kAllEnabled);
}

TEST_F(StaffScreenTest, LeavesByOkEnterEscapeAndRightClick)
{
    struct Case
    {
        std::vector<std::string> lines;
        std::int32_t nDone;
    };
    const std::vector<Case> cases = {
        {{kOk, kOk + ";down", kOk + ";up"}, 1},
        {{"", "key RETURN"}, 1},
        {{"", "key ESCAPE"}, 0},
        {{"", "rdown", "rup"}, 0},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(i);
        StaffScreen screen;
        screen.create(&k, m_pCompany, m_pStore, nullptr);
        m_input.add(cases[i].lines);
        // OK and Enter give 1; Escape and the right button give 0.
        EXPECT_EQ(screen.run(), cases[i].nDone);
        EXPECT_EQ(m_input.linesLeft(), 0u);
    }
}

} // namespace
