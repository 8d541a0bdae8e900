// The running game on a new game built by the kernel: time advances with
// the frames, the player's stores step, the shown store switches by keys and
// buttons, the toolbar opens a screen and the game goes on, and the quit
// question ends the game.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <utility>

#include "game_test_support.h"
#include "kernel/event_announcer.h"
#include "kernel/event_step.h"
#include "kernel/game_world.h"
#include "kernel/save_game.h"
#include "kernel/system_settings.h"
#include "platform/big5.h"
#include "platform/input.h"
#include "platform/png.h"
#include "screens/game/event_checker.h"
#include "screens/game/indicators.h"
#include "screens/game/running_game_screen.h"
#include "screens/game/ticker.h"
#include "screens/game/toolbar_panel.h"
#include "simulation/city/city_map.h"
#include "simulation/city/site_rules.h"
#include "simulation/company.h"
#include "simulation/store.h"

namespace {

std::uint64_t totalVisits(const Company& company)
{
    std::uint64_t n = 0;
    for (std::uint32_t i = 0; i < company.getStoreCount(); ++i) {
        n += company.getStore(i)->m_nCustomersInStore + company.getStore(i)->m_nCustomersInside;
    }
    return n;
}

using RunningGame = RunningGameFixture;

TEST_F(RunningGame, TimeAdvancesWithTheFramesAndTheStoresStep)
{
    startGame(3);
    m_kernel.m_pSettings->m_nGameSpeed = 0;
    const std::uint64_t nStart = world().m_nClock;
    // A running game starts on store 00 though the new game shows the map.
    EXPECT_EQ(world().m_nVisibleStoreIndex, 0);

    // Speed 0 and 16 ms frames: nine steps a frame once the factor is 10,
    // so 45 units (three quarters of a minute) a frame.
    ASSERT_TRUE(runStill(400));
    EXPECT_EQ(m_pScreen->getAdaptiveFactor(), 10);
    const std::uint64_t nMinutes = world().m_nClock - nStart;
    EXPECT_GE(nMinutes, 290u);
    EXPECT_LE(nMinutes, 300u);
    EXPECT_EQ(world().m_date.toMinutes(), world().m_nClock);
    EXPECT_GT(totalVisits(*world().m_pPlayerCompany), 0u);
    // Every store has its surroundings; the indicator follows the shown store.
    EXPECT_EQ(m_pScreen->getCustomerInfos().size(), 3u);
    EXPECT_EQ(m_pScreen->getCustomerIndicator()->m_nValue,
              static_cast<std::int32_t>(world().m_pPlayerCompany->getStore(0)->m_nWorkingOverall));

    // A slower speed: one step a frame above 50.
    m_kernel.m_pSettings->m_nGameSpeed = 60;
    const std::uint64_t nBefore = world().m_nClock;
    ASSERT_TRUE(runStill(240));
    // 240 frames of 16 ms at speed 60: a batch every 4th frame, one step each.
    EXPECT_NEAR(static_cast<double>(world().m_nClock - nBefore), 240.0 / 4 / 12, 1.0);
    EXPECT_TRUE(m_messages.empty()) << m_messages.front();
}

TEST_F(RunningGame, KeysAndButtonsSwitchTheShownStore)
{
    startGame(3);
    // A first frame with the mouse on the bottom panel: the game goes on.
    ASSERT_TRUE(runFrames({"move 100 516"}));
    struct KeyCase
    {
        const char* pszLine;
        std::int32_t nShown;
    };
    const KeyCase cases[] = {
        {"key 2", 2},      {"key PRIOR", 1}, {"key NEXT", 2},   {"key NEXT", 2}, {"key 0", 0},
        {"key PRIOR", 0},  {"key 5", -1},    {"key PRIOR", -1}, {"key 1", 1},    {"key ESCAPE", -1},
        {"key 1", 1},
    };
    for (const KeyCase& c : cases) {
        ASSERT_TRUE(runFrames({c.pszLine, ""}));
        EXPECT_EQ(world().m_nVisibleStoreIndex, c.nShown) << c.pszLine;
    }
    // Store 01 of three: both step buttons; the next button shows 02, where
    // only the previous button is left.
    EXPECT_TRUE(m_pScreen->isPreviousButtonShown());
    EXPECT_TRUE(m_pScreen->isNextButtonShown());
    ASSERT_TRUE(runFrames({"move 100 516", "move 100 516;down", "move 100 516;up", ""}));
    EXPECT_EQ(world().m_nVisibleStoreIndex, 2);
    EXPECT_TRUE(m_pScreen->isPreviousButtonShown());
    EXPECT_FALSE(m_pScreen->isNextButtonShown());
    ASSERT_TRUE(runFrames({"move 40 516", "move 40 516;down", "move 40 516;up", ""}));
    EXPECT_EQ(world().m_nVisibleStoreIndex, 1);
    // A click beside the store goes back to the map once let go.
    ASSERT_TRUE(runFrames({"move 790 40", "move 790 40;down", "", "move 790 40;up", ""}));
    EXPECT_EQ(world().m_nVisibleStoreIndex, -1);
    EXPECT_FALSE(m_pScreen->isPreviousButtonShown());
    EXPECT_FALSE(m_pScreen->isNextButtonShown());
}

TEST_F(RunningGame, SpeedKeysChangeTheSpeedAndSaveIt)
{
    startGame(1);
    m_kernel.m_pSettings->m_nGameSpeed = 3;
    ASSERT_TRUE(runFrames({"key ADD", ""}));
    EXPECT_EQ(m_kernel.m_pSettings->m_nGameSpeed, 0);
    SystemSettings saved(&m_kernel);
    ASSERT_TRUE(saved.load());
    EXPECT_EQ(saved.m_nGameSpeed, 0);
    m_kernel.m_pSettings->m_nGameSpeed = 98;
    ASSERT_TRUE(runFrames({"key SUBTRACT", ""}));
    EXPECT_EQ(m_kernel.m_pSettings->m_nGameSpeed, 100);
    ASSERT_TRUE(saved.load());
    EXPECT_EQ(saved.m_nGameSpeed, 100);
}

TEST_F(RunningGame, TheToolbarSlidesOutOpensAScreenAndTheGameGoesOn)
{
    startGame(2);
    m_kernel.m_pSettings->m_nGameSpeed = 0;
    ToolbarPanel& toolbar = *m_pScreen->getToolbar();
    ToolbarButton& finance = *toolbar.getButton(ToolbarAction::Finance);
    // Folded: every button lies under the toggle.
    EXPECT_EQ(finance.m_nX, 0);
    EXPECT_EQ(finance.m_nY, 0);
    ASSERT_TRUE(runFrames({"move 50 20", "move 50 20;down", "move 50 20;up"}));
    EXPECT_TRUE(toolbar.isSliding());
    // The lowest row overshoots and comes back: in its cell after 2.2 s.
    ASSERT_TRUE(runStill(120, "move 400 300"));
    EXPECT_TRUE(toolbar.isSliding());
    ASSERT_TRUE(runStill(30, "move 400 300"));
    EXPECT_FALSE(toolbar.isSliding());
    const std::int32_t w = finance.m_pictures[0].m_nWidth;
    const std::int32_t h = finance.m_pictures[0].m_nHeight;
    EXPECT_EQ(finance.m_nX, w + 10);
    EXPECT_EQ(finance.m_nY, 2 * h);
    EXPECT_EQ(toolbar.getButton(ToolbarAction::Quit)->m_nY, 7 * h);
    EXPECT_EQ(finance.m_nAlpha, 255);

    const std::uint64_t nClock = world().m_nClock;
    const std::string sAt = "move " + std::to_string(finance.m_nX + w / 2) + " " + std::to_string(finance.m_nY + h / 2);
    // The finance report opens; the right button closes it.
    ASSERT_TRUE(runFrames({sAt, sAt + ";down", sAt + ";up", "move 400 300", "", "rdown", "rup", "", "move 400 300"}));
    EXPECT_TRUE(m_messages.empty());
    ASSERT_TRUE(runStill(30));
    EXPECT_GT(world().m_nClock, nClock);

    // A click on the toggle during a slide folds the buttons at once.
    ASSERT_TRUE(runFrames({"move 50 20;down", "move 50 20;up"}));
    ASSERT_TRUE(runFrames({"move 50 20;down", "move 50 20;up"}));
    EXPECT_TRUE(toolbar.isSliding());
    ASSERT_TRUE(runFrames({"move 50 20;down", "move 50 20;up", "move 400 300"}));
    EXPECT_FALSE(toolbar.isSliding());
    EXPECT_EQ(finance.m_bVisible, 0);
    EXPECT_EQ(finance.m_nX, 0);
    EXPECT_FALSE(toolbar.wasReturnToTitle());
    EXPECT_FALSE(toolbar.wasQuit());
    EXPECT_FALSE(toolbar.wereStoresChanged());
    EXPECT_FALSE(toolbar.wasGameLoaded());
}

// A press an event box kept for the game (it came before the box showed
// itself) is the input of the game's next frame: beside the store, which
// goes back to the city map once let go. One kept before the game ran is no
// click in it.
TEST_F(RunningGame, APressAnEventBoxKeptIsTheNextFramesInputUnlessKeptBeforeTheGame)
{
    const KeptPress besideTheStore{1, (40u << 16) | 790u};
    m_kernel.keepPressForGame(besideTheStore);
    startGame(1);
    ASSERT_TRUE(runStill(3));
    EXPECT_EQ(world().m_nVisibleStoreIndex, 0);
    m_kernel.keepPressForGame(besideTheStore);
    ASSERT_TRUE(runStill(2));
    EXPECT_EQ(world().m_nVisibleStoreIndex, -1);
}

TEST_F(RunningGame, TheToolbarsStaffButtonOpensTheStaffScreenOverTheCityMap)
{
    startGame(1);
    m_kernel.m_pSettings->m_nGameSpeed = 0;
    ASSERT_TRUE(runFrames({"key ESCAPE", ""}));
    ASSERT_EQ(world().getVisibleStore(), nullptr) << "the city map is shown";
    ToolbarPanel& toolbar = *m_pScreen->getToolbar();
    slideOut();
    const ToolbarButton& staff = *toolbar.getButton(ToolbarAction::Staff);
    const std::string sAt = "move " + std::to_string(staff.m_nX + 20) + " " + std::to_string(staff.m_nY + 20);
    // The staff screen (not a stand-in's box) opens; a card click, the store
    // list, and its OK (which flushes the advisor's queue), then the game goes on.
    m_kernel.m_bFlushVoiceQueue = 0;
    ASSERT_TRUE(runFrames({sAt, sAt + ";down", sAt + ";up", "move 93 65", "move 93 65;down", "move 93 65;up",
                           "move 739 40;down", "move 739 40;up", "move 718 113", "move 718 113;down",
                           "move 718 113;up", "move 400 300", "move 635 567", "move 635 567;down",
                           "move 635 567;up", "move 400 300"}));
    EXPECT_TRUE(m_messages.empty());
    EXPECT_EQ(m_kernel.m_bFlushVoiceQueue.load(), 1);
    const std::uint64_t nClock = world().m_nClock;
    ASSERT_TRUE(runStill(30));
    EXPECT_GT(world().m_nClock, nClock);
    EXPECT_EQ(world().m_pPlayerCompany->getStoreCount(), 1u);
}

TEST_F(RunningGame, TheQuitQuestionEndsTheGame)
{
    startGame(1);
    ToolbarPanel& toolbar = *m_pScreen->getToolbar();
    slideOut();
    ToolbarButton& quit = *toolbar.getButton(ToolbarAction::Quit);
    const std::string sAt = "move " + std::to_string(quit.m_nX + 20) + " " + std::to_string(quit.m_nY + 20);
    // The question's box answers OK to Enter.
    EXPECT_FALSE(runFrames({sAt, sAt + ";down", sAt + ";up", "", "", "key RETURN", "", "", ""}));
    EXPECT_TRUE(toolbar.wasQuit());
    m_pScreen->finishRun();
    EXPECT_EQ(m_kernel.m_nRunState, RUNSTATE_QUIT);
    EXPECT_EQ(world().m_pPlayerCompany, nullptr);
}

// Escape answers no to a question on its press (a toolbar question, the
// store picker's "no store"), and a player holds it a little longer; the
// store view behind must not take that same Escape as its way back to the
// city map.
TEST_F(RunningGame, EscapeOnAQuestionOverTheStoreKeepsItShown)
{
    startGame(2);
    ToolbarPanel& toolbar = *m_pScreen->getToolbar();
    slideOut();
    const auto buttonAt = [&toolbar](ToolbarAction eAction) {
        const ToolbarButton& button = *toolbar.getButton(eAction);
        return at(button.m_nX + 20, button.m_nY + 20);
    };
    struct Case
    {
        const char* pszWhat;
        std::string sAt;
    };
    const Case cases[] = {
        {"the quit question", buttonAt(ToolbarAction::Quit)},
        {"the title question", buttonAt(ToolbarAction::ReturnToTitle)},
        {"the store picker", at(183, 440)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszWhat);
        ASSERT_TRUE(runFrames({"key 0", ""}));
        ASSERT_EQ(world().m_nVisibleStoreIndex, 0);
        ASSERT_TRUE(
            runFrames({c.sAt, c.sAt + ";down", c.sAt + ";up", "", "keydown ESCAPE", "", "", "keyup ESCAPE", ""}));
        EXPECT_FALSE(toolbar.wasQuit());
        EXPECT_FALSE(toolbar.wasReturnToTitle());
        EXPECT_EQ(world().m_nVisibleStoreIndex, 0);
    }
    // Pressed anew, Escape leaves the store view as ever.
    ASSERT_TRUE(runFrames({"key ESCAPE", ""}));
    EXPECT_EQ(world().m_nVisibleStoreIndex, -1);
}

// A game of one store whose cash reaches a million: the milestone's advisor
// and video, then the go-on question, answered with sKey once it is up.
class GoOnQuestion : public RunningGameFixture
{
protected:
    // True when the game went on.
    bool answerWith(const char* pszKey)
    {
        startGame(1);
        m_kernel.m_pSettings->m_bOption[OPT_VOICE] = 0;
        world().m_pPlayerCompany->m_qwCash = 2'000'000;
        world().m_pPlayerCompany->m_nLoan = 0;
        // A key already down when the box opens answers nothing: pressed on
        // the box's second look at the keys.
        m_pInput->m_probe = [this, pszKey] {
            if (m_kernel.m_bQuestionAsked != 0 && ++m_nAskedPolls == 2) {
                platformInputKey(platformScanCodeFromName(pszKey), true);
                platformInputKey(platformScanCodeFromName(pszKey), false);
            }
        };
        const bool bGoesOn = runStill(400, "probe");
        m_pInput->m_probe = nullptr;
        return bGoesOn;
    }
    int m_nAskedPolls = 0;
};

TEST_F(GoOnQuestion, EnterGoesOn)
{
    EXPECT_TRUE(answerWith("RETURN"));
    EXPECT_GE(m_nAskedPolls, 2);
    EXPECT_EQ(world().m_bOneMillionShown, 1);
    // Answered: no question waits, and Escape leaves the store view as before.
    EXPECT_EQ(m_kernel.m_bQuestionAsked, 0);
    EXPECT_TRUE(runFrames({"key ESCAPE", "", ""}));
    EXPECT_EQ(world().m_nVisibleStoreIndex, -1);
}

TEST_F(GoOnQuestion, EscapeEndsTheGame)
{
    EXPECT_FALSE(answerWith("ESCAPE"));
    EXPECT_GE(m_nAskedPolls, 2);
    EXPECT_EQ(m_kernel.m_bQuestionAsked, 0);
    m_pScreen->finishRun();
    EXPECT_EQ(m_kernel.m_nRunState, RUNSTATE_TITLE);
}

// The frame of 2000-12-01 00:01 in a game of one store and one rival: the
// month end is due, and so is the hourly random event, which shows the
// festival notice of the day. What the month end and the milestones show
// comes first, and the random event meets the month already settled.
class EventOrder : public RunningGameFixture
{
protected:
    // Stands in for the event box: notes each event and whether the month
    // end had run when it came.
    class Recorder : public IEventAnnouncer
    {
    public:
        explicit Recorder(EventOrder& test) : m_test(test) {}
        bool showEvent(std::int32_t nEvent, std::uint32_t, std::int32_t, const char*, std::uint8_t*) override
        {
            const GameWorld& w = m_test.world();
            m_test.m_log.push_back("event " + std::to_string(nEvent));
            m_test.m_bMonthEndBeforeEvent = w.m_nLastEventTime[SLOT_MONTH_END] == w.m_nClock;
            return true;
        }
        std::vector<std::int32_t> getCategoryIds(std::uint32_t) override { return {}; }

    private:
        EventOrder& m_test;
    };

    void runMonthEndFrame(std::uint64_t nCash, std::int32_t nLoan)
    {
        startGame(1, {1});
        std::uint8_t& bVoice = m_kernel.m_pSettings->m_bOption[OPT_VOICE];
        const std::uint8_t bVoiceBefore = std::exchange(bVoice, 0);
        Company& company = *world().m_pPlayerCompany;
        company.m_qwCash = nCash;
        company.m_qwDebt = 0;
        company.m_nLoan = nLoan;
        world().m_nClock = GameDate(2000, 11, 0, 0, 1).toMinutes();
        world().m_date.fromMinutes(world().m_nClock);
        EventChecker& checker = *m_pScreen->getEventChecker();
        delete checker.m_pAnnouncer;
        checker.m_pAnnouncer = new Recorder(*this);
        // Every notice and scene darkens the view first.
        auto darken = m_kernel.m_sceneEntries.redrawStoreViewBackdrop;
        m_kernel.m_sceneEntries.redrawStoreViewBackdrop = [this, darken](GameKernel& kernel) {
            m_log.emplace_back("darkened");
            return darken(kernel);
        };
        m_pInput->add({"", "", "key RETURN", ""});
        checker.checkAndDoEvent();
        m_kernel.m_sceneEntries.redrawStoreViewBackdrop = darken;
        bVoice = bVoiceBefore;
    }

    std::vector<std::string> m_log;
    bool m_bMonthEndBeforeEvent = false;
};

TEST_F(EventOrder, TheLoanReminderComesBeforeTheRandomEvent)
{
    runMonthEndFrame(500'000, 100'000);
    ASSERT_EQ(m_log.size(), 2u);
    EXPECT_EQ(m_log.front(), "darkened");
    EXPECT_EQ(m_log.back(), "event 29");
    EXPECT_TRUE(m_bMonthEndBeforeEvent);
}

TEST_F(EventOrder, TheMilestoneComesBeforeTheRandomEvent)
{
    runMonthEndFrame(2'000'000, 0);
    EXPECT_EQ(world().m_bOneMillionShown, 1);
    ASSERT_EQ(m_log.size(), 2u);
    EXPECT_EQ(m_log.front(), "darkened");
    EXPECT_EQ(m_log.back(), "event 29");
    EXPECT_TRUE(m_bMonthEndBeforeEvent);
}

// The mean brightness (0-255) of the newest frame over the middle of the
// store view, clear of the toolbar and the bottom panel.
int storeViewBrightness()
{
    long nSum = 0;
    int nCount = 0;
    for (std::int32_t y = 150; y < 450; y += 4) {
        for (std::int32_t x = 250; x < 650; x += 4) {
            const std::uint16_t n = framePixel(x, y);
            nSum += (299 * ((n >> 11) << 3) + 587 * (((n >> 5) & 0x3F) << 2) + 114 * ((n & 0x1F) << 3)) / 1000;
            ++nCount;
        }
    }
    return static_cast<int>(nSum / nCount);
}

TEST_F(RunningGame, TheCloseStoreButtonKeepsTheLastStore)
{
    startGame(1);
    ToolbarPanel& toolbar = *m_pScreen->getToolbar();
    slideOut();
    ASSERT_NE(world().getVisibleStore(), nullptr);
    const int nBefore = storeViewBrightness();
    ASSERT_GT(nBefore, 20);
    ToolbarButton& close = *toolbar.getButton(ToolbarAction::CloseStore);
    const std::string sAt = "move " + std::to_string(close.m_nX + 20) + " " + std::to_string(close.m_nY + 20);
    ASSERT_TRUE(runFrames({sAt, sAt + ";down", sAt + ";up", "", "key RETURN", "", ""}));
    EXPECT_EQ(world().m_pPlayerCompany->getStoreCount(), 1u);
    EXPECT_FALSE(toolbar.wereStoresChanged());
    // The store is drawn as bright as before, not over the dialog's darkened view.
    EXPECT_GT(storeViewBrightness(), nBefore * 9 / 10);
}

TEST_F(RunningGame, TheCloseStorePickerIsMovedInsideTheScreen)
{
    // On the map no store is shown: a picker at the close button, which on
    // the sample toolbar would end below the screen, so it stands higher.
    startGame(3);
    ASSERT_TRUE(runFrames({"key ESCAPE", "move 400 300", ""}));
    ASSERT_EQ(world().getVisibleStore(), nullptr);
    ToolbarPanel& toolbar = *m_pScreen->getToolbar();
    slideOut();
    ToolbarButton& close = *toolbar.getButton(ToolbarAction::CloseStore);
    constexpr std::int32_t PICKER_HEIGHT = 400;
    ASSERT_GT(close.m_nY + PICKER_HEIGHT, 600);
    const std::int32_t nPickerY = 600 - PICKER_HEIGHT;
    Company& company = *world().m_pPlayerCompany;
    const Store* pSecond = company.getStore(1);
    const std::string sAt = "move " + std::to_string(close.m_nX + 20) + " " + std::to_string(close.m_nY + 20);
    const std::string sSecondRow =
        "move " + std::to_string(close.m_nX + 20) + " " + std::to_string(nPickerY + 18 + 20 + 10);
    ASSERT_TRUE(runFrames({sAt, sAt + ";down", sAt + ";up", sSecondRow, sSecondRow, "click", "", "", "key RETURN",
                           "", ""}));
    ASSERT_EQ(company.getStoreCount(), 2u);
    EXPECT_NE(company.getStore(0), pSecond);
    EXPECT_NE(company.getStore(1), pSecond);
}

TEST_F(RunningGame, ClosingTheShownLastStoreSellsItsSiteAndShowsTheOneBefore)
{
    startGame(3);
    ToolbarPanel& toolbar = *m_pScreen->getToolbar();
    Company& company = *world().m_pPlayerCompany;
    const Store* pLast = company.getStore(2);
    const std::int32_t x = pLast->m_wMapX;
    const std::int32_t y = pLast->m_wMapY;
    ASSERT_EQ(world().m_pCityMap->getBuildingKind(x, y), 0);
    ASSERT_TRUE(runFrames({"key 2", ""}));
    slideOut();
    const std::uint64_t nCash = company.m_qwCash;
    ToolbarButton& close = *toolbar.getButton(ToolbarAction::CloseStore);
    const std::string sAt = "move " + std::to_string(close.m_nX + 20) + " " + std::to_string(close.m_nY + 20);
    ASSERT_TRUE(runFrames({sAt, sAt + ";down", sAt + ";up", "", "key RETURN", "", ""}));
    EXPECT_EQ(company.getStoreCount(), 2u);
    EXPECT_EQ(world().m_nVisibleStoreIndex, 1);
    EXPECT_NE(world().m_pCityMap->getBuildingKind(x, y), 0);
    // Sold at the site cost factor 0.8 of its price.
    EXPECT_GT(company.m_qwCash, nCash);
    EXPECT_TRUE(m_messages.empty());
}

// Lines of a click at (x, y) followed by nWait still polls.
void addClick(std::vector<std::string>& lines, std::int32_t x, std::int32_t y, std::size_t nWait)
{
    const std::string sAt = "move " + std::to_string(x) + " " + std::to_string(y);
    lines.insert(lines.end(), {sAt, sAt, sAt + ";down", sAt + ";up"});
    lines.insert(lines.end(), nWait, "");
}

// A drag from (x0, y0) to (x1, y1), as the staffing plan takes a candidate.
void addDrag(std::vector<std::string>& lines, std::int32_t x0, std::int32_t y0, std::int32_t x1, std::int32_t y1)
{
    const std::string sFrom = "move " + std::to_string(x0) + " " + std::to_string(y0);
    const std::string sTo = "move " + std::to_string(x1) + " " + std::to_string(y1);
    lines.insert(lines.end(), {sFrom, sFrom + ";down", "move " + std::to_string(x1) + " " + std::to_string(y1 - 33),
                               sTo, sTo + ";up", "", ""});
}

TEST_F(RunningGame, ASiteBoughtOnTheMapOpensOneStoreAndIsPaidFor)
{
    // Voice off: the speaking advisor would cover the set-up screens' left side.
    std::uint8_t& bVoice = m_kernel.m_pSettings->m_bOption[OPT_VOICE];
    const std::unique_ptr<std::uint8_t, void (*)(std::uint8_t*)> voiceBack(&bVoice, [](std::uint8_t* p) { *p = 1; });
    bVoice = 0;
    startGame(1);
    // The layout editor's own tests draw layouts; here the new store takes
    // the preset one, as its load list offers no design on a fresh machine.
    m_kernel.m_sceneEntries.runLayoutEditor = [](GameKernel&, Store* pStore, std::int32_t) {
        return pStore->loadPresetLayout();
    };
    ASSERT_TRUE(runFrames({"key ESCAPE", "move 400 300", ""}));
    ASSERT_EQ(world().getVisibleStore(), nullptr) << "the city map is shown";
    Company& company = *world().m_pPlayerCompany;
    CityMap& map = *world().m_pCityMap;
    // A buildable site under the cursor, clear of the panels.
    std::int32_t sx = -1, sy = -1;
    for (std::int32_t y = 200; y < 420 && sx < 0; y += 8) {
        for (std::int32_t x = 200; x < 620 && sx < 0; x += 8) {
            const CityPoint cell = map.screenToCell(x, y);
            if (map.isInMap(cell.x, cell.y) && isSiteBuildable(map, cell.x, cell.y)) {
                sx = x;
                sy = y;
            }
        }
    }
    ASSERT_GE(sx, 0) << "no buildable site in view";
    const CityPoint cell = map.screenToCell(sx, sy);
    const std::int64_t nPrice = getSitePrice(map, cell.x, cell.y, world().getLandPriceFactor(), 0);
    // Enough cash for any site in view.
    company.m_qwCash = 100000000;
    const std::uint64_t nCash = company.m_qwCash;

    // The site dialog's OK, the renovation's OK, the preset layout, the purchase
    // left as it is (and so confirmed), four candidates hired.
    std::vector<std::string> lines;
    addClick(lines, sx, sy, 30);
    addClick(lines, 335, 487, 30);
    addClick(lines, 635, 567, 60);
    addClick(lines, 44, 575, 20);
    addClick(lines, 344, 341, 60);
    const std::int32_t staff[][2] = {{107, 93}, {172, 158}, {237, 353}, {302, 548}};
    for (const auto& s : staff) {
        addDrag(lines, s[0], 63, s[1], 183);
    }
    addClick(lines, 635, 557, 10);
    ASSERT_TRUE(runFrames(lines));

    ASSERT_EQ(company.getStoreCount(), 2u);
    const Store& built = *company.getStore(1);
    EXPECT_EQ(built.m_wMapX, cell.x);
    EXPECT_EQ(built.m_wMapY, cell.y);
    EXPECT_GT(built.m_nCellPrice, 0u);
    EXPECT_EQ(map.getBuildingKind(cell.x, cell.y), 0) << "a store's building";
    // Paid for: down by the site's price and whatever the set-up spent.
    EXPECT_LE(company.m_qwCash + static_cast<std::uint64_t>(nPrice), nCash);
    EXPECT_TRUE(m_messages.empty()) << m_messages.front();
}

TEST_F(RunningGame, TheDayTurnsAtMidnightAndTheHourlyReportReachesTheTicker)
{
    startGame(1);
    m_kernel.m_pSettings->m_nGameSpeed = 0;
    // From 22:30 of the third day, three quarters of a minute a frame.
    world().advanceClock(2 * 24 * 60 + 14 * 60 + 30);
    ASSERT_EQ(world().m_date.m_nDay, 2);
    // The report of the shown store joins the ticker's free texts at each
    // full hour, before the day turns and after.
    bool abReported[2] = {false, false};
    std::uint32_t nHour = world().m_date.m_nHour;
    for (int i = 0; i < 140; ++i) {
        ASSERT_TRUE(runStill(1));
        if (world().m_date.m_nHour == nHour) {
            continue;
        }
        nHour = world().m_date.m_nHour;
        EXPECT_EQ(world().m_date.m_nMinute, 0);
        for (const std::string& sText : m_pScreen->getTicker()->getCustomMessages()) {
            if (sText.find(big5Text("*總體滿意度: ")) == 0) {
                abReported[nHour == 0 ? 1 : 0] = true;
            }
        }
    }
    EXPECT_EQ(world().m_date.m_nDay, 3);
    EXPECT_EQ(world().m_date.m_nHour, 0);
    EXPECT_TRUE(abReported[0]);
    EXPECT_TRUE(abReported[1]);
}

TEST_F(RunningGame, ASavedGameLoadsBackThroughTheToolbar)
{
    startGame(2);
    m_kernel.m_pSettings->m_nGameSpeed = 0;
    ASSERT_TRUE(runStill(20));
    slideOut();
    ToolbarPanel& toolbar = *m_pScreen->getToolbar();
    // The slot list opens at the button; the last slot's row is clicked and
    // Enter confirms the question that opens at the mouse.
    auto chooseLastSlot = [&](ToolbarAction eAction) {
        const ToolbarButton& button = *toolbar.getButton(eAction);
        const std::string sAt = "move " + std::to_string(button.m_nX + 20) + " " + std::to_string(button.m_nY + 20);
        const std::string sRow = "move 60 " + std::to_string(button.m_nY + 17 + 4 * 21 + 10);
        return runFrames({sAt, sAt + ";down", sAt + ";up", sRow, sRow + ";down", sRow + ";up", "", "", "key RETURN"});
    };
    ASSERT_TRUE(chooseLastSlot(ToolbarAction::Save));
    const std::uint64_t nSavedClock = world().m_nClock;
    std::vector<SaveSlotInfo> slots;
    listSaveSlots(slots);
    ASSERT_EQ(slots.size(), 5u);
    ASSERT_TRUE(slots[4].bExists);

    ASSERT_TRUE(runStill(40));
    ASSERT_GT(world().m_nClock, nSavedClock);
    ASSERT_TRUE(chooseLastSlot(ToolbarAction::Load));
    EXPECT_EQ(world().m_nClock, nSavedClock);
    EXPECT_EQ(world().m_pPlayerCompany->getStoreCount(), 2u);
    // The game goes on over the loaded world and its city.
    ASSERT_TRUE(runStill(20));
    EXPECT_GT(world().m_nClock, nSavedClock);
    EXPECT_TRUE(m_messages.empty()) << (m_messages.empty() ? "" : m_messages[0]);
    std::filesystem::remove(slots[4].sPath);
}

// Writes the newest frame as docs/screens/<name>.png when RQ5_UPDATE_DOCS=1,
// and checks that the picture is there.
void checkDocsShot(const std::string& sName)
{
    const std::string sDocs = std::string(RQ5_SOURCE_DIR) + "/docs/screens/" + sName + ".png";
    const char* pszUpdate = std::getenv("RQ5_UPDATE_DOCS");
    if (pszUpdate != nullptr && std::string(pszUpdate) == "1") {
        PlatformFrame frame;
        ASSERT_TRUE(platformGetLastFrame(frame));
        ASSERT_TRUE(platformWritePng(sDocs.c_str(), frame));
    }
    PlatformRgbImage kept;
    ASSERT_TRUE(platformReadPng(sDocs.c_str(), kept)) << "make it with RQ5_UPDATE_DOCS=1";
    EXPECT_EQ(kept.nWidth, 800);
    EXPECT_EQ(kept.nHeight, 600);
}

// Frames of the running game on the city map and on a store, kept in
// docs/screens/; RQ5_UPDATE_DOCS=1 writes them anew.
TEST_F(RunningGame, ScreenshotsOfTheCityMapAndAStore)
{
    startGame(1);
    m_kernel.m_pSettings->m_nGameSpeed = 0;
    ASSERT_TRUE(runFrames({"key ESCAPE", ""}));
    slideOut();
    ASSERT_TRUE(runStill(4, "move 190 515"));
    checkDocsShot("running_game");
    // The first store with its customers.
    ASSERT_TRUE(runFrames({"key 0", "move 400 300"}));
    ASSERT_TRUE(runStill(60, "move 400 300"));
    checkDocsShot("running_game_store");
}

} // namespace
