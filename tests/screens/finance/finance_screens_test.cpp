// The finance report with its repay-debt dialog and the advertising dialog,
// run on the headless kernel with scripted input: what they change in the
// player company and the game world.
#include <string>
#include <vector>

#include "kernel/game_world.h"
#include "management_layout.h"
#include "screens/finance/advertising_screen.h"
#include "screens/finance/finance_screen.h"
#include "screens/finance/repay_debt_screen.h"
#include "screens/management_screens.h"
#include "simulation/company.h"
#include "ui_kernel.h"

namespace {

namespace ml = management_layout;

// A player company with fourteen months of accounts from March on and a loan.
class FinanceScreensTest : public ::testing::Test
{
protected:
    // Builds the same company for every test. The shared kernel's world fields that the screens
    // read or bump (clock, visit count, media unlock, voice clip) are reset so each test starts
    // from known values.
    void SetUp() override
    {
        m_pCompany = new Company;
        m_pCompany->init(&k);
        m_pCompany->addStore();
        m_pCompany->m_nLoan = 50000;
        m_pCompany->m_qwCash = 80000;
        m_pCompany->m_qwDebt = 1000;
        for (std::uint32_t i = 0; i < 14; ++i) {
            // The month index runs (2 + i) % 12. So i = 0 gives 2, i = 9 gives 11, and i = 10..13
            // wrap to 0..3. Ten records fall in the first year and four in the second, which is
            // why the report finds two years.
            MonthRecord* p = m_pCompany->m_pHistory->startMonth((2 + i) % 12);
            // Purchase cost grows by 1000 a month. The record for i = 10, index 0 of the second
            // year, costs 11000, which the total checked later relies on.
            p->m_nPurchaseCost = 1000 * (i + 1);
            p->m_nTurnover = 6000;
            p->m_nPersonnelCost = 500;
        }
        k.m_pGameWorld->m_pPlayerCompany = m_pCompany;
        // The advertising test expects this exact clock value as the purchase time of a medium.
        k.m_pGameWorld->m_nClock = 123456;
        // Zero visits makes the next advertising opening the first one, with its own greeting clip
        // (280).
        k.m_pGameWorld->m_nAdvertisingVisits = 0;
        k.m_pGameWorld->m_bAllMediaUnlocked = 0;
        // Cleared so a later check sees only the clip the screen under test chose.
        k.m_nVoiceClip = 0;
        k.fillScreen(0x405060);
        k.captureScreen();
    }
    // The kernel is shared by every test, so its pointer to the player company is cleared before
    // the company is deleted; otherwise it would be left pointing at freed memory.
    void TearDown() override
    {
        k.m_pGameWorld->m_pPlayerCompany = nullptr;
        delete m_pCompany;
        // The advertising's warning brings the advisor in.
        sendAdvisorAway(k);
    }

    // The report on a loan of 50,000 and a debt of 1,000: its repay button,
    // the dialog's input, then the report's OK.
    void runRepay(FinanceScreen& screen, const std::vector<std::vector<std::string>>& dialogInput);

    // The fixture and its scripted input both work on this one shared kernel from uiKernel().
    GameKernel& k = uiKernel();
    // Every line added here is consumed by the kernel's input polls, one line per poll.
    ScriptedInput m_input{uiKernel()};
    Company* m_pCompany = nullptr;
};

// Makes the input line that puts the cursor at the centre of a layout box. The offset shifts boxes
// given relative to a dialog's origin, such as the repay dialog at (232, 152).
std::string click(const ml::Box& box, std::int32_t ox = 0, std::int32_t oy = 0)
{
    return at(ox + box.cx(), oy + box.cy());
}

// The caller passes the dialog's lines as groups, which are queued in order between the repay
// click and the report's closing OK.
void FinanceScreensTest::runRepay(FinanceScreen& screen, const std::vector<std::vector<std::string>>& dialogInput)
{
    // A case that repays changes the loan and debt, so each run restores them before create reads
    // the company.
    m_pCompany->m_nLoan = 50000;
    m_pCompany->m_qwDebt = 1000;
    ASSERT_TRUE(screen.create(m_pCompany));
    m_input.add({click(ml::kFinanceRepay), "click", ""});
    for (const std::vector<std::string>& lines : dialogInput) {
        m_input.add(lines);
    }
    // The report is still open after the dialog: its OK closes it.
    m_input.add({"", "", click(ml::kFinanceOk), "click", ""});
    screen.run();
}

TEST_F(FinanceScreensTest, ReportYearsSeriesAndTotal)
{
    FinanceScreen screen(k);
    ASSERT_TRUE(screen.create(m_pCompany));
    EXPECT_EQ(screen.m_nYearIndex, 0);
    EXPECT_EQ(screen.m_nYearCount, 2);
    EXPECT_EQ(screen.m_pChart->m_nFirstMonth, 3) << "the oldest year, from its first month";
    EXPECT_EQ(screen.m_apSeriesToggle[0]->m_bChecked, 1);
    // The first click on previous does nothing at year 0. Next moves to year 1, and the second
    // bare "click" lands on next again and stays there.
    m_input.add({click(ml::kFinancePrevYear), "click", "", click(ml::kFinanceNextYear), "click", "", "click", "",
                 // The only checked series stays checked; a second one shows.
                 click(ml::financeToggle(0)), "click", "", click(ml::financeToggle(4)), "click", "",
                 click(ml::kFinanceTotal), "click", ""});
    // Stop here to look, then close with OK.
    m_input.add({click(ml::kFinanceOk), "click", ""});
    screen.run();
    // All lines consumed means the report did not close before the final OK.
    EXPECT_EQ(m_input.linesLeft(), 0u) << "closed by OK on the last line";
    EXPECT_EQ(screen.m_nYearIndex, 1) << "the last year; next stops there";
    // The second year holds month indices 0 to 3, so the chart's last month is 4 on the same scale
    // that makes the first month 3.
    EXPECT_EQ(screen.m_pChart->m_nLastMonth, 4);
    EXPECT_EQ(screen.m_apSeriesToggle[0]->m_bChecked, 1);
    EXPECT_EQ(screen.m_apSeriesToggle[4]->m_bChecked, 1);
    EXPECT_EQ(screen.m_bTotalMode, 1);
    // Total mode replaces the separate series with one summed series.
    ASSERT_EQ(screen.m_pChart->m_series.getCount(), 1u);
    const auto* pTotal = static_cast<ChartSeries*>(screen.m_pChart->m_series.getHead());
    // Turnover 6000, minus purchase 11000 (i = 10), minus personnel 500, gives -5500 for January.
    EXPECT_EQ(pTotal->m_values[0], 6000.0 - 11000 - 500) << "January of the second year lost money";
    // The per-series labels hide while the total is shown.
    EXPECT_EQ(screen.m_apSeriesLabel[0]->m_bVisible, 0);
}

TEST_F(FinanceScreensTest, TooltipPopsInOverAPoint)
{
    FinanceScreen screen(k);
    ASSERT_TRUE(screen.create(m_pCompany));
    // At least four hit records are needed because the test uses the one at index 3.
    ASSERT_GT(screen.m_pChart->m_hits.getCount(), 3u);
    const auto* pHit = static_cast<ChartHit*>(screen.m_pChart->m_hits.getNodeAt(3));
    // The pop-in takes five polls of its own.
    m_input.add({at(pHit->m_nX + 4, pHit->m_nY + 4), "", "", "", "", "", "", ""});
    m_input.add({"key ESCAPE"});
    screen.run();
    EXPECT_EQ(screen.m_pShownHit, pHit);
    EXPECT_GT(screen.m_tooltip.m_nWidth, 0);
    // The tooltip stands on the point: yellow just above it.
    EXPECT_EQ(framePixel(pHit->m_nX + 4, pHit->m_nY - 2), screenRgb(255, 255, 0));
    saveFrame("finance_report");
}

TEST_F(FinanceScreensTest, EscapeIsSeenBeforeTheButtons)
{
    // Escape let go in the poll that releases the repay button: the report
    // ends there, the repay dialog never opens.
    FinanceScreen screen(k);
    ASSERT_TRUE(screen.create(m_pCompany));
    m_input.add({click(ml::kFinanceRepay), "keydown ESCAPE;down", "keyup ESCAPE;up", "", "key ESCAPE", "",
                 "key ESCAPE"});
    screen.run();
    // Of seven lines only three are used (move, press, release), so the report ended on the
    // release poll, before either later Escape.
    EXPECT_EQ(m_input.linesLeft(), 4u);
}

TEST_F(FinanceScreensTest, ChangingTheYearForgetsTheShownPoint)
{
    FinanceScreen screen(k);
    ASSERT_TRUE(screen.create(m_pCompany));
    const auto* pHit = static_cast<ChartHit*>(screen.m_pChart->m_hits.getNodeAt(3));
    m_input.add({at(pHit->m_nX + 4, pHit->m_nY + 4), "", "", "", "", "", "", "", "key ESCAPE"});
    screen.run();
    ASSERT_EQ(screen.m_pShownHit, pHit);
    // The year buttons rebuild the hit records the shown point was one of.
    for (const std::int32_t nStep : {1, -1}) {
        screen.changeYear(nStep);
        EXPECT_EQ(screen.m_pShownHit, nullptr) << nStep;
    }
}

TEST_F(FinanceScreensTest, RepayingTheLoan)
{
    struct Case
    {
        const char* pszWhat;
        std::vector<std::string> dialogLines;
        std::int32_t nLoanAfter;
        std::uint64_t nDebtAfter;
    };
    // The repay dialog's origin; its layout boxes are relative to it.
    const std::int32_t ox = 232;
    const std::int32_t oy = 152;
    const ml::Box thumb = ml::kRepayThumb;
    const std::string grab = at(ox + thumb.cx(), oy + thumb.cy());
    // 140 pixels to the right of the thumb, taken here to be past the end of the track so the
    // whole loan is chosen.
    const std::string slideToEnd = at(ox + thumb.cx() + 140, oy + thumb.cy());
    const Case cases[] = {
        {"Enter at once repays nothing", {"", "key RETURN"}, 50000, 1000},
        {"the whole loan, confirmed in the question",
         {grab, "down", slideToEnd, "up", click(ml::kRepayOk, ox, oy), "click", "", "", "key RETURN"},
         0, 51000},
        {"no to the question keeps the dialog; Escape there leaves only the question, the next one the dialog",
         {grab, "down", slideToEnd, "up", click(ml::kRepayOk, ox, oy), "click", "", "", "keydown ESCAPE", "",
          "keyup ESCAPE", "", "keydown ESCAPE", "", "keyup ESCAPE"},
         50000, 1000},
        {"Cancel", {click(ml::kRepayCancel, ox, oy), "click", ""}, 50000, 1000},
    };
    for (const Case& c : cases) {
        FinanceScreen screen(k);
        // Wrapped so the case's lines form the single group queued between the repay click and the
        // report's OK.
        runRepay(screen, {c.dialogLines});
        EXPECT_EQ(m_input.linesLeft(), 0u) << c.pszWhat;
        EXPECT_EQ(m_pCompany->m_nLoan, c.nLoanAfter) << c.pszWhat;
        EXPECT_EQ(m_pCompany->m_qwDebt, c.nDebtAfter) << c.pszWhat;
        // Repaying moves the amount from loan to debt: 50000 + 1000 = 51000, while cash stays at
        // 80000.
        EXPECT_EQ(m_pCompany->m_qwCash, 80000u) << c.pszWhat;
        // The report's repay button turns disabled exactly when the loan has reached zero.
        EXPECT_EQ(screen.m_pRepayButton->m_bDisabled, c.nLoanAfter <= 0 ? 1 : 0) << c.pszWhat;
    }
}

TEST_F(FinanceScreensTest, RepayClickLetGoWithEnterOrEscapeActsFirst)
{
    struct Case
    {
        const char* pszWhat;
        ml::Box button;
        const char* pszKey;
        std::vector<std::string> afterwards;
        std::int32_t nLoanAfter;
        std::uint64_t nDebtAfter;
    };
    const std::int32_t ox = 232;
    const std::int32_t oy = 152;
    const ml::Box thumb = ml::kRepayThumb;
    const Case cases[] = {
        {"OK with Escape asks first; yes repays", ml::kRepayOk, "ESCAPE", {"", "key RETURN"}, 0, 51000},
        {"Cancel with Enter cancels; nothing repaid", ml::kRepayCancel, "RETURN", {}, 50000, 1000},
    };
    for (const Case& c : cases) {
        const std::string sKey = c.pszKey;
        FinanceScreen screen(k);
        const std::string grab = at(ox + thumb.cx(), oy + thumb.cy());
        const std::string slideToEnd = at(ox + thumb.cx() + 140, oy + thumb.cy());
        // First the thumb is slid to the end, then the button and key are pressed and let go
        // together. Whatever answer the case needs follows.
        runRepay(screen, {{grab, "down", slideToEnd, "up"},
                          // The button and the key are let go on the same poll.
                          {click(c.button, ox, oy), "down;keydown " + sKey, "up;keyup " + sKey},
                          c.afterwards});
        EXPECT_EQ(m_input.linesLeft(), 0u) << c.pszWhat;
        EXPECT_EQ(m_pCompany->m_nLoan, c.nLoanAfter) << c.pszWhat;
        EXPECT_EQ(m_pCompany->m_qwDebt, c.nDebtAfter) << c.pszWhat;
    }
}

TEST_F(FinanceScreensTest, RepayQuestionStandsOverTheBackdropAlone)
{
    // OK asks over what the frame has drawn so far: the backdrop, without
    // the dialog or the last frame's cursor.
    RepayDebtDialog dialog(k);
    dialog.create();
    bool bProbed = false;
    std::uint16_t nPlain = 0;
    std::uint16_t nOverDialog = 0;
    // Runs when the input reaches the line "probe", after the question has been opened by OK.
    m_input.m_probe = [&] {
        bProbed = true;
        nPlain = framePixel(40, 40);
        // The dialog's top, above the question's box.
        nOverDialog = framePixel(300, 170);
    };
    // OK opens the question, and the probe samples the frame while it shows. The first Escape
    // leaves the question and the second leaves the dialog.
    m_input.add({click(ml::kRepayOk, 232, 152), "click", "", "", "probe", "key ESCAPE", "", "key ESCAPE", ""});
    dialog.run();
    ASSERT_TRUE(bProbed);
    // A pixel over where the dialog's top would be equals a plain backdrop pixel, so the question
    // is drawn without the dialog under it.
    EXPECT_EQ(nOverDialog, nPlain);
    EXPECT_EQ(m_pCompany->m_nLoan, 50000) << "no to the question, then Escape";
}

TEST_F(FinanceScreensTest, RepayDialogScreenshot)
{
    FinanceScreen screen(k);
    ASSERT_TRUE(screen.create(m_pCompany));
    // Draws the report as the backdrop the dialog's screenshot sits over.
    screen.drawControls(k.m_pCanvas, nullptr);
    RepayDebtDialog dialog(k);
    dialog.create();
    const std::string grab = at(232 + ml::kRepayThumb.cx(), 152 + ml::kRepayThumb.cy());
    m_input.add({grab, "down", at(232 + ml::kRepayThumb.cx() + 52, 152 + ml::kRepayThumb.cy()), "up", ""});
    m_input.add({"key ESCAPE"});
    dialog.run();
    // 20000 is two fifths of the 50000 loan, chosen by sliding the thumb 52 pixels.
    EXPECT_EQ(dialog.m_nAmount, 20000) << "two fifths of the track";
    // The amount text's right edge stays at x = 150 whatever the text's width.
    EXPECT_EQ(dialog.m_amountText.pControl->m_nX + dialog.m_amountText.picture.m_nWidth, 150) << "right-aligned";
    EXPECT_EQ(m_pCompany->m_nLoan, 50000) << "Escape changes nothing";
    saveFrame("repay_debt_dialog");
}

TEST_F(FinanceScreensTest, ReportWithoutLoanCannotRepay)
{
    // The loan is set to zero before create, so the report starts with repay disabled.
    m_pCompany->m_nLoan = 0;
    FinanceScreen screen(k);
    ASSERT_TRUE(screen.create(m_pCompany));
    EXPECT_EQ(screen.m_pRepayButton->m_bDisabled, 1);
    // The click on the disabled button opens nothing, and the right button then closes the report
    // itself.
    m_input.add({click(ml::kFinanceRepay), "click", "", "", "rdown", "rup"});
    screen.run();
    EXPECT_EQ(m_input.linesLeft(), 0u) << "the right button closed the report, no dialog opened";
    EXPECT_EQ(screen.cursorShape(0), CURSOR_ARROW);
}

// ---- advertising

TEST_F(FinanceScreensTest, AdvertisingBuysTheTickedMedia)
{
    // The advertising dialog's origin; the toggle and OK boxes are relative to it.
    const std::int32_t ox = 240;
    const std::int32_t oy = 137;
    // With this factor the first medium costs 4800, booked to debt and to the current month's
    // advertising cost.
    m_pCompany->m_fAdvertisingFactor = 0.8f;
    {
        AdvertisingDialog dialog(k);
        ASSERT_TRUE(dialog.create());
        EXPECT_EQ(dialog.m_apToggles[0]->m_bVisible, 1);
        EXPECT_EQ(dialog.m_apToggles[1]->m_bVisible, 0) << "one store, one medium";
        EXPECT_EQ(dialog.m_names[9].pControl->m_bVisible, 1) << "names are always listed";
        m_input.add({click(ml::advertisingToggle(0), ox, oy), "click", "", click(ml::kAdvertisingOk, ox, oy),
                     "click", ""});
        dialog.run();
        saveFrame("advertising_dialog");
    }
    EXPECT_EQ(m_input.linesLeft(), 0u);
    EXPECT_EQ(m_pCompany->m_dwAdvertisingBits, 1u);
    // The starting debt of 1000 plus the 4800 bought.
    EXPECT_EQ(m_pCompany->m_qwDebt, 1000u + 4800u);
    EXPECT_EQ(m_pCompany->m_aqwAdvertisingTime[0], 123456u);
    EXPECT_EQ(m_pCompany->m_pHistory->getCurrent()->getAdvertisingCost(), 4800u);
    EXPECT_EQ(k.m_pGameWorld->m_nAdvertisingVisits, 1u);
    // Zero earlier visits made this the first opening.
    EXPECT_EQ(k.m_nVoiceClip, 280) << "the first opening's greeting";

    // Two running: a third springs back; the right button leaves it all.
    k.m_pGameWorld->m_bAllMediaUnlocked = 1;
    // Bits 1 and 2 mean media 1 and 2 are already running.
    m_pCompany->m_dwAdvertisingBits = 0x6;
    {
        AdvertisingDialog dialog(k);
        ASSERT_TRUE(dialog.create());
        EXPECT_EQ(dialog.m_apToggles[1]->m_bChecked, 1);
        EXPECT_EQ(dialog.m_apToggles[2]->m_bChecked, 1);
        m_input.add({click(ml::advertisingToggle(7), ox, oy), "click", "", "", "rdown", "rup", ""});
        dialog.run();
        EXPECT_EQ(dialog.m_apToggles[7]->m_bChecked, 0);
        // Ticking medium 7 next to the two running ones springs back, leaving the ticks at 0x6.
        EXPECT_EQ(dialog.m_ticks.nBits, 0x6u);
    }
    // Leaving with the right button buys nothing, so bits and debt keep their values.
    EXPECT_EQ(m_pCompany->m_dwAdvertisingBits, 0x6u);
    EXPECT_EQ(m_pCompany->m_qwDebt, 5800u);
    EXPECT_EQ(k.m_pGameWorld->m_nAdvertisingVisits, 2u);
    // The second opening takes a different clip from the first.
    EXPECT_EQ(k.m_nVoiceClip, 281);
}

// With one store only the first medium's toggle shows; every other medium
// still has its box, greyed, so the one that can be ticked is not a lone
// white box.
TEST_F(FinanceScreensTest, AdvertisingShowsEveryMediumsBoxTheOfferedOneLive)
{
    const std::int32_t ox = 240;
    const std::int32_t oy = 137;
    {
        AdvertisingDialog dialog(k);
        ASSERT_TRUE(dialog.create());
        // Parks the cursor away from every box before the right button closes the dialog.
        m_input.add({at(700, 560), "", "rdown", "rup"});
        dialog.run();
    }
    // Plain face of the dialog, left of the icons.
    const std::uint16_t nFace = framePixel(ox + 10, oy + 100);
    const auto inside = [&](std::int32_t i) {
        const ml::Box box = ml::advertisingToggle(i);
        return framePixel(ox + box.cx(), oy + box.cy());
    };
    for (std::int32_t i = 0; i < 10; ++i) {
        SCOPED_TRACE(i);
        const ml::Box box = ml::advertisingToggle(i);
        EXPECT_NE(framePixel(ox + box.x, oy + box.cy()), nFace) << "the box's left edge";
        EXPECT_NE(framePixel(ox + box.x + box.w - 1, oy + box.cy()), nFace) << "the box's right edge";
        EXPECT_NE(inside(i), nFace);
        if (i > 0) {
            // Every medium from 1 to 9 is not offered and must match medium 1.
            EXPECT_EQ(inside(i), inside(1)) << "media not offered look alike";
        }
    }
    EXPECT_NE(inside(0), inside(1)) << "the offered medium's box stands out";
}

TEST_F(FinanceScreensTest, AdvertisingOffersEveryMediumAfterTheHiddenSequence)
{
    k.m_pGameWorld->m_bAllMediaUnlocked = 0;
    {
        AdvertisingDialog dialog(k);
        ASSERT_TRUE(dialog.create());
        EXPECT_EQ(dialog.m_apToggles[9]->m_bVisible, 0);
        // Control stays held while "ALL MEDIA" is typed, each key pressed and released on its own
        // poll.
        m_input.add({"keydown LCONTROL"});
        for (const char* pszKey : {"A", "L", "L", "SPACE", "M", "E", "D", "I", "A"}) {
            m_input.add({std::string("key ") + pszKey, ""});
        }
        // Control is let go, and the right button then closes the dialog.
        m_input.add({"keyup LCONTROL", "rdown"});
        dialog.run();
        EXPECT_EQ(dialog.m_apToggles[9]->m_bVisible, 1);
    }
    EXPECT_EQ(m_input.linesLeft(), 0u);
    EXPECT_EQ(k.m_pGameWorld->m_bAllMediaUnlocked, 1);
    // The unlock lives in the shared world, so it is cleared for later tests.
    k.m_pGameWorld->m_bAllMediaUnlocked = 0;
}

TEST_F(FinanceScreensTest, AdvertisingWarnsWhenTheDebtPassesTheCash)
{
    m_pCompany->m_qwCash = 3000;
    // Six earlier visits make this a later opening, so no greeting is expected.
    k.m_pGameWorld->m_nAdvertisingVisits = 6;
    m_input.add({click(ml::advertisingToggle(0), 240, 137), "click", "", click(ml::kAdvertisingOk, 240, 137),
                 "click", ""});
    runAdvertisingDialog(k);
    EXPECT_EQ(m_input.linesLeft(), 0u);
    // 1000 + 6000 = 7000, which passes the 3000 of cash and brings the warning clip 216.
    EXPECT_EQ(m_pCompany->m_qwDebt, 7000u);
    EXPECT_EQ(k.m_nVoiceClip, 216);
    // The visit count stays at 6 on this opening, unlike the first two openings in the earlier
    // test.
    EXPECT_EQ(k.m_pGameWorld->m_nAdvertisingVisits, 6u) << "later openings change nothing";
}

} // namespace
