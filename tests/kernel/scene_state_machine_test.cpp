/*
 * Drives GameKernel::Run, the scene state machine, through scene entries that the fixture replaces
 * with scripted lambdas. Each scripted screen records a Visit snapshot of the three overlay flags
 * (money display, version, colour key) and takes its next run state or confirm/cancel answer from
 * the m_choices queue. Tests then compare the whole visit sequence, the m_editFrame order and the
 * notices caught by the injected message box. Entries left unscripted fall back to the kernel's
 * placeholder entries, which show a notice and store the state their screen would choose.
 * Companies built as CountedCompany let a test count the deletions the kernel makes before a
 * screen runs.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <string>
#include <vector>

#include "kernel/game_kernel.h"
#include "kernel/game_world.h"
#include "kernel/number_display.h"
#include "simulation/company.h"
#include "simulation/store.h"
#include "win32/window.h"

namespace {

// Counts CountedCompany destructor runs. SetUp zeroes it, so a screen can check how many companies
// the kernel deleted before it ran.
int g_nCompaniesDestroyed = 0;

class CountedCompany : public Company
{
public:
    ~CountedCompany() override { ++g_nCompaniesDestroyed; }
};

// What a screen saw of the kernel when the machine started it.
struct Visit {
    std::string sEntry;
    int nMoney;
    int nVersion;
    int nColorKey;
    bool operator==(const Visit&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Visit& v)
{
    return os << "{" << v.sEntry << " money " << v.nMoney << " version " << v.nVersion
              << " key " << v.nColorKey << "}";
}

// A kernel whose screens play a script: each screen takes the next choice,
// the run state it stores or, for the screens that return a result, 1 or 0.
class SceneMachineTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        g_nCompaniesDestroyed = 0;
        m_kernel.m_pGameWorld = new GameWorld(&m_kernel);
        m_kernel.m_pNumberDisplay = new NumberDisplay(&m_kernel);
        SceneEntries& e = m_kernel.m_sceneEntries;
        // The kernel's own address serves as a distinct non-null window handle, so the message box
        // hook can check that each notice is owned by this kernel's window.
        m_kernel.m_hWnd = reinterpret_cast<HWND>(&m_kernel);
        // Each notice must be an MB_OK box with the checked caption. Its text goes to m_notices
        // and 1 is returned as the answer.
        m_kernel.m_messageBox = [this](HWND hOwner, const char* pszText, const char* pszCaption,
                                       UINT nType) {
            EXPECT_EQ(hOwner, m_kernel.m_hWnd);
            EXPECT_STREQ(pszCaption, "RQ5");
            EXPECT_EQ(nType, MB_OK);
            m_notices.push_back(pszText);
            return 1;
        };
        // The video's second size must be exactly twice the first in both dimensions.
        e.playVideo = [this](GameKernel&, const char* pszFile, std::int32_t w1, std::int32_t h1,
                             std::int32_t w2, std::int32_t h2) {
            EXPECT_EQ(w1 * 2, w2);
            EXPECT_EQ(h1 * 2, h2);
            visit(std::string("video ") + pszFile);
            return true;
        };
        // The comma expressions record the visit and then return true. The intro and the backdrop
        // therefore report success without taking a choice.
        e.playIntro = [this](GameKernel&) { return visit("intro"), true; };
        e.redrawStoreViewBackdrop = [this](GameKernel&) { return visit("backdrop"), true; };
    }

    // Makes the named screen entry play the script.
    void script(std::function<void(GameKernel&)>& entry, const char* pszName)
    {
        // A scripted screen records its visit first, so the snapshot shows the flags the machine
        // set before handing over, and only then stores the next choice as the run state.
        entry = [this, pszName](GameKernel& kernel) {
            visit(pszName);
            kernel.m_nRunState = next();
        };
    }

    void scriptEverything()
    {
        SceneEntries& e = m_kernel.m_sceneEntries;
        script(e.runTitleScreen, "title");
        script(e.runCitySelectScreen, "city");
        script(e.runLoadGameScreen, "load");
        script(e.runCreditsScreen, "credits");
        script(e.runChainSelectScreen, "chain");
        script(e.runLogoEditorScreen, "logo");
        script(e.runStartBonusScreen, "bonus");
        script(e.runRivalSelectScreen, "rivals");
        script(e.runGameScreen, "game");
        // Reports false only when its choice is RUNSTATE_QUIT, which lets a script end the machine
        // at the new-game step.
        e.startNewGame = [this](GameKernel& kernel) {
            visit("new game");
            kernel.m_nRunState = next();
            return kernel.m_nRunState != RUNSTATE_QUIT;
        };
        // Pushes "screen" so the order of city drawing and background changes around it can be
        // checked. It takes no choice.
        e.runRenovationScreen = [this](GameKernel&, Store*) {
            m_editFrame.push_back("screen");
            visit("renovation");
            return true;
        };
        e.drawCityMap = [this](GameKernel&) { m_editFrame.push_back("city"); };
        e.setStoreViewBackground = [this](GameKernel&, Picture* pPicture) {
            m_editFrame.push_back(pPicture != nullptr ? "background" : "no background");
        };
        // The layout editor must be opened in mode 1. Choice 1 confirms it and any other choice
        // cancels.
        e.runLayoutEditor = [this](GameKernel&, Store*, std::int32_t nMode) {
            m_editFrame.push_back("screen");
            EXPECT_EQ(nMode, 1);
            return visit("layout"), next() == 1;
        };
        // Purchase is opened with -1 goods. As with the layout, choice 1 applies and any other
        // choice cancels.
        e.runPurchaseScreen = [this](GameKernel&, std::int32_t nGoods) {
            EXPECT_EQ(nGoods, -1);
            return visit("purchase"), next() == 1;
        };
        e.runStaffingScreen = [this](GameKernel&) { return visit("staffing"), next() == 1; };
        e.startFirstStore = [this](GameKernel&) { visit("first store"); };
    }

    // Snapshots the money display, version and colour key flags at the moment an entry starts.
    void visit(const std::string& sEntry)
    {
        m_visits.push_back({sEntry, m_kernel.isMoneyDisplayVisible(), m_kernel.isVersionVisible(),
                            m_kernel.m_pNumberDisplay->isColorKey()});
    }

    // An empty script fails the test and answers RUNSTATE_QUIT, so a machine that asks for too
    // many choices stops instead of looping.
    std::int32_t next()
    {
        EXPECT_FALSE(m_choices.empty()) << "the script ran out";
        if (m_choices.empty()) {
            return RUNSTATE_QUIT;
        }
        const std::int32_t nChoice = m_choices.front();
        m_choices.pop_front();
        return nChoice;
    }

    std::vector<std::string> entriesVisited() const
    {
        std::vector<std::string> names;
        for (const Visit& v : m_visits) {
            names.push_back(v.sEntry);
        }
        return names;
    }

    GameKernel m_kernel;
    std::deque<std::int32_t> m_choices;
    std::vector<Visit> m_visits;
    // The renovation's and editor's shared frame around each screen.
    std::vector<std::string> m_editFrame;
    std::vector<std::string> m_notices;
};

TEST_F(SceneMachineTest, NewGameWalksEverySetUpStepWithItsLoopsThenLoadsAndQuits)
{
    scriptEverything();
    m_choices = {
        RUNSTATE_CITY_SELECT,   // title: new game
        RUNSTATE_CHAIN_SELECT,  // city chosen
        RUNSTATE_LOGO_EDITOR,   // own chain
        RUNSTATE_START_BONUS,   // logo saved
        RUNSTATE_RIVAL_SELECT,  // bonus
        RUNSTATE_NEW_GAME,      // rivals confirmed
        RUNSTATE_RENOVATION,    // city built
        0,                      // layout cancelled: back to the renovation
        1,                      // layout confirmed
        0,                      // purchase cancelled: back to the layout
        1,                      // layout confirmed
        1,                      // purchase applied
        0,                      // staffing cancelled: back to the purchase
        1,                      // purchase applied
        1,                      // staffing confirmed
        RUNSTATE_TITLE,         // the running game left to the title
        RUNSTATE_LOAD_GAME,     // title: load
        RUNSTATE_GAME,          // a game was loaded
        RUNSTATE_QUIT,          // the player quit the program
    };

    // Run returns -1 when the machine ends. In the visits, the money display is on from the new
    // game to the running game, the version shows only on the title, and the colour key is on from
    // the layout through the first store.
    EXPECT_EQ(m_kernel.Run(), -1);

    const std::vector<Visit> want = {
        {"intro", 0, 0, 0},
        {"video Data/Video/Start.ton", 0, 0, 0},
        {"title", 0, 1, 0},
        {"city", 0, 0, 0},
        {"chain", 0, 0, 0},
        {"logo", 0, 0, 0},
        {"bonus", 0, 0, 0},
        {"rivals", 0, 0, 0},
        {"new game", 1, 0, 0},
        {"renovation", 1, 0, 0},
        {"layout", 1, 0, 1},
        {"renovation", 1, 0, 0},
        {"layout", 1, 0, 1},
        {"backdrop", 1, 0, 1},
        {"purchase", 1, 0, 1},
        {"layout", 1, 0, 1},
        {"backdrop", 1, 0, 1},
        {"purchase", 1, 0, 1},
        {"backdrop", 1, 0, 1},
        {"staffing", 1, 0, 1},
        {"backdrop", 1, 0, 1},
        {"purchase", 1, 0, 1},
        {"backdrop", 1, 0, 1},
        {"staffing", 1, 0, 1},
        {"first store", 1, 0, 1},
        {"game", 1, 0, 0},
        {"title", 0, 1, 0},
        {"load", 0, 0, 0},
        {"game", 1, 0, 0},
    };
    EXPECT_EQ(m_visits, want);
    // Renovation, layout, renovation, layout, layout: each after the city is
    // drawn, the background taken away after it (this kernel has no canvas to
    // capture the darkened city from).
    std::vector<std::string> frames;
    // Five framed screens (two renovations and three layouts), each recorded as city, no
    // background, screen, no background.
    for (int i = 0; i < 5; ++i)
        frames.insert(frames.end(), {"city", "no background", "screen", "no background"});
    EXPECT_EQ(m_editFrame, frames);
    // Every scripted choice was used and no placeholder notice appeared.
    EXPECT_TRUE(m_choices.empty());
    EXPECT_TRUE(m_notices.empty());
    // All three overlay flags are off again after Run.
    EXPECT_EQ(m_kernel.isMoneyDisplayVisible(), 0);
    EXPECT_EQ(m_kernel.isVersionVisible(), 0);
    EXPECT_EQ(m_kernel.m_pNumberDisplay->isColorKey(), 0);
}

TEST_F(SceneMachineTest, OverlayFlagsAreRestoredAroundTheScreensThatBorrowThem)
{
    scriptEverything();
    // Starts with version and colour key on. The renovation then turns both off.
    m_kernel.setVersionVisible(1);
    m_kernel.m_pNumberDisplay->setColorKey(1);
    m_kernel.m_sceneEntries.runRenovationScreen = [this](GameKernel& kernel, Store*) {
        visit("renovation");
        kernel.m_pNumberDisplay->setColorKey(0);
        kernel.setVersionVisible(0);
        return true;
    };
    m_choices = {RUNSTATE_CITY_SELECT, RUNSTATE_CHAIN_SELECT, RUNSTATE_RIVAL_SELECT,
                 RUNSTATE_NEW_GAME,    RUNSTATE_RENOVATION,   1,
                 1,                    1,                     RUNSTATE_TITLE,
                 RUNSTATE_EXIT};
    // The chain choice jumps straight to rival selection, so logo and bonus never run. Each of
    // layout, purchase and staffing confirms at once with choice 1.
    m_kernel.Run();
    // The title keeps the version flag it found; the layout, purchase and
    // staffing steps hand back the colour key that the renovation left.
    const std::vector<Visit> want = {
        {"intro", 0, 1, 1},      {"video Data/Video/Start.ton", 0, 1, 1},
        {"title", 0, 1, 1},      {"city", 0, 1, 1},
        {"chain", 0, 1, 1},      {"rivals", 0, 1, 1},
        {"new game", 1, 1, 1},   {"renovation", 1, 1, 1},
        {"layout", 1, 0, 1},     {"backdrop", 1, 0, 1},
        {"purchase", 1, 0, 1},   {"backdrop", 1, 0, 1},
        {"staffing", 1, 0, 1},   {"first store", 1, 0, 1},
        {"game", 1, 0, 0},       {"title", 0, 1, 0},
    };
    EXPECT_EQ(m_visits, want);
    // The title after the game found the version flag off, as the renovation left it, and it ends
    // off.
    EXPECT_EQ(m_kernel.isVersionVisible(), 0);
}

TEST_F(SceneMachineTest, ChainSelectionStartsWithoutPlayerCompanyAndRivalSelectionWithoutRivals)
{
    scriptEverything();
    GameWorld& world = *m_kernel.m_pGameWorld;
    // Preloads one player company and two rivals, all counted, so the deletions before each
    // selection screen can be measured.
    world.m_pPlayerCompany = new CountedCompany;
    world.m_rivals.append(new CountedCompany);
    world.m_rivals.append(new CountedCompany);
    // A count of 1 means only the player company was deleted before chain selection; the rivals
    // still exist.
    m_kernel.m_sceneEntries.runChainSelectScreen = [&](GameKernel& kernel) {
        EXPECT_EQ(world.m_pPlayerCompany, nullptr);
        EXPECT_EQ(g_nCompaniesDestroyed, 1);
        world.m_pPlayerCompany = new CountedCompany;
        kernel.m_nRunState = RUNSTATE_RIVAL_SELECT;
    };
    // A count of 3 means the two rivals went too, before rival selection.
    m_kernel.m_sceneEntries.runRivalSelectScreen = [&](GameKernel& kernel) {
        EXPECT_EQ(world.m_rivals.getCount(), 0u);
        EXPECT_EQ(g_nCompaniesDestroyed, 3);
        world.m_rivals.append(new CountedCompany);
        kernel.m_nRunState = RUNSTATE_NEW_GAME;
    };
    // The third choice, RUNSTATE_QUIT, is taken by startNewGame, which then returns false and ends
    // the machine.
    m_choices = {RUNSTATE_CITY_SELECT, RUNSTATE_CHAIN_SELECT, RUNSTATE_QUIT};
    m_kernel.Run();
    // The replaced chain and rival entries record no visit, so they are absent from this list.
    EXPECT_EQ(entriesVisited(),
              (std::vector<std::string>{"intro", "video Data/Video/Start.ton", "title", "city",
                                        "new game"}));
    EXPECT_NE(world.m_pPlayerCompany, nullptr);
    EXPECT_EQ(world.m_rivals.getCount(), 1u);
}

TEST_F(SceneMachineTest, TitleChoicesReturnToTheTitle)
{
    scriptEverything();
    // Each title choice leads to a screen that returns to the title. RUNSTATE_START_VIDEO plays
    // the start video again before the title.
    m_choices = {RUNSTATE_START_VIDEO, RUNSTATE_CREDITS,    RUNSTATE_TITLE,
                 RUNSTATE_LOAD_GAME,   RUNSTATE_TITLE,      RUNSTATE_CITY_SELECT,
                 RUNSTATE_TITLE,       RUNSTATE_EXIT};
    EXPECT_EQ(m_kernel.Run(), -1);
    EXPECT_EQ(entriesVisited(),
              (std::vector<std::string>{"intro", "video Data/Video/Start.ton", "title",
                                        "video Data/Video/Start.ton", "title", "credits", "title",
                                        "load", "title", "city", "title"}));
}

TEST_F(SceneMachineTest, UnknownRunStateEndsTheMachine)
{
    scriptEverything();
    // 42 matches no run state. The title's choice ends the machine with no further screen.
    m_choices = {42};
    EXPECT_EQ(m_kernel.Run(), -1);
    EXPECT_EQ(entriesVisited(),
              (std::vector<std::string>{"intro", "video Data/Video/Start.ton", "title"}));
}

TEST_F(SceneMachineTest, WithNothingBuiltTheTitleSaysSoAndTheProgramEnds)
{
    // Nothing is scripted, but the intro and video hooks from SetUp still run. The placeholder
    // title shows one notice and ends the program.
    EXPECT_EQ(m_kernel.Run(), -1);
    EXPECT_EQ(m_notices, std::vector<std::string>{"The title screen is not built yet."});
    EXPECT_EQ(entriesVisited(),
              (std::vector<std::string>{"intro", "video Data/Video/Start.ton"}));
}

// A renovation and an editor that end at once (no frame, no message taken)
// hand over to each other; a close that comes meanwhile still ends the loop.
TEST_F(SceneMachineTest, StatesThatShowNoFrameStillAnswerAClose)
{
    scriptEverything();
    int nTurns = 0;
    // Every layout returns false (cancel) and the renovation returns true without taking a choice,
    // so the two alternate with no end. A quit message is posted at turn 50 and the machine must
    // stop within two more turns. Past 1000 turns, m_bQuitRequested ends the loop, so a missed
    // close fails the bounds instead of hanging.
    m_kernel.m_sceneEntries.runLayoutEditor = [&](GameKernel& kernel, Store*, std::int32_t) {
        if (++nTurns == 50) {
            PostQuitMessage(0);
        } else if (nTurns > 1000) {
            kernel.m_bQuitRequested = true; // the loop never saw the close
        }
        return false;
    };
    m_choices = {RUNSTATE_CITY_SELECT, RUNSTATE_CHAIN_SELECT, RUNSTATE_RIVAL_SELECT, RUNSTATE_NEW_GAME,
                 RUNSTATE_RENOVATION};
    EXPECT_EQ(m_kernel.Run(), -1);
    EXPECT_GE(nTurns, 50);
    EXPECT_LE(nTurns, 52);
}

// A renovation that cannot open ends the new game with one message instead
// of going on to the editor.
TEST_F(SceneMachineTest, ARenovationThatCannotOpenEndsTheGame)
{
    scriptEverything();
    // Returning false means the renovation could not open.
    m_kernel.m_sceneEntries.runRenovationScreen = [this](GameKernel&, Store*) { return visit("renovation"), false; };
    m_choices = {RUNSTATE_CITY_SELECT, RUNSTATE_CHAIN_SELECT, RUNSTATE_RIVAL_SELECT, RUNSTATE_NEW_GAME,
                 RUNSTATE_RENOVATION};
    EXPECT_EQ(m_kernel.Run(), -1);
    const std::vector<std::string> visited = entriesVisited();
    EXPECT_EQ(visited.back(), "renovation");
    EXPECT_EQ(std::count(visited.begin(), visited.end(), "renovation"), 1);
    // Exactly one notice, and the run state is left at RUNSTATE_QUIT.
    EXPECT_EQ(m_notices.size(), 1u);
    EXPECT_EQ(m_kernel.m_nRunState, RUNSTATE_QUIT);
}

TEST_F(SceneMachineTest, ScreensNotBuiltYetLetANewGameRunThroughToTheRunningGame)
{
    // Only the title and the first two front-end choices are scripted.
    SceneEntries& e = m_kernel.m_sceneEntries;
    // The scripted chain screen takes RUNSTATE_RIVAL_SELECT. Every later step is a placeholder
    // that hands on to the next. The placeholder running game returns to the title, whose scripted
    // screen takes RUNSTATE_EXIT.
    script(e.runTitleScreen, "title");
    script(e.runCitySelectScreen, "city");
    script(e.runChainSelectScreen, "chain");
    m_choices = {RUNSTATE_CITY_SELECT, RUNSTATE_CHAIN_SELECT, RUNSTATE_RIVAL_SELECT,
                 RUNSTATE_EXIT};
    EXPECT_EQ(m_kernel.Run(), -1);
    // One notice per placeholder step, in the order the machine reaches them.
    EXPECT_EQ(m_notices, (std::vector<std::string>{
                             "The rival selection is not built yet.",
                             "Building a new game is not built yet.",
                             "The renovation screen is not built yet.",
                             "The layout editor is not built yet.",
                             "The purchase screen is not built yet.",
                             "The staffing screen is not built yet.",
                             "Opening the first store is not built yet.",
                             "The running game is not built yet.",
                         }));
    EXPECT_TRUE(m_choices.empty());
}

TEST(SceneMachine, RunsFromTheIntroToTheEndWithThePlatformsMessageBoxes)
{
    // Nothing injected: the notices are real message boxes, answered headless.
    GameKernel kernel;
    // With no hooks injected the machine still ends, in RUNSTATE_EXIT, with the money display off.
    EXPECT_EQ(kernel.Run(), -1);
    EXPECT_EQ(kernel.m_nRunState, RUNSTATE_EXIT);
    EXPECT_EQ(kernel.isMoneyDisplayVisible(), 0);
}

TEST_F(SceneMachineTest, EachScreenNotBuiltYetStoresTheStateItsScreenWouldChoose)
{
    // Each placeholder entry is called directly. -7 matches no run state, so a match after the
    // call proves the entry stored its own value.
    const SceneEntries unbuilt = makeUnbuiltSceneEntries();
    struct Case {
        const std::function<void(GameKernel&)>& entry;
        std::int32_t nWant;
    };
    const Case cases[] = {
        {unbuilt.runTitleScreen, RUNSTATE_EXIT},
        {unbuilt.runCitySelectScreen, RUNSTATE_TITLE},
        {unbuilt.runLoadGameScreen, RUNSTATE_TITLE},
        {unbuilt.runCreditsScreen, RUNSTATE_TITLE},
        {unbuilt.runChainSelectScreen, RUNSTATE_CITY_SELECT},
        {unbuilt.runLogoEditorScreen, RUNSTATE_CHAIN_SELECT},
        {unbuilt.runStartBonusScreen, RUNSTATE_RIVAL_SELECT},
        {unbuilt.runRivalSelectScreen, RUNSTATE_NEW_GAME},
        {unbuilt.runGameScreen, RUNSTATE_TITLE},
    };
    for (const Case& c : cases) {
        m_kernel.m_nRunState = -7;
        c.entry(m_kernel);
        EXPECT_EQ(m_kernel.m_nRunState, c.nWant);
    }
    // Each placeholder entry shows exactly one notice.
    EXPECT_EQ(m_notices.size(), std::size(cases));
}

}  // namespace

// After the first staffing the kernel's own entry opens the new store: it
// was built suspended, and a running game must find it open for business.
TEST(SceneMachine, TheFirstStoreOpensForBusinessAfterTheFirstStaffing)
{
    GameKernel kernel;
    kernel.m_pGameWorld = new GameWorld(&kernel);
    auto* pCompany = new Company;
    pCompany->init(&kernel);
    kernel.m_pGameWorld->m_pPlayerCompany = pCompany;
    Store* pStore = pCompany->addStore();
    ASSERT_NE(pStore, nullptr);
    // The store is marked suspended by hand, and a game date is set before the call.
    pStore->m_bSuspended = 1;
    kernel.m_pGameWorld->m_date = GameDate(2000, 9, 0, 8, 0);
    // Uses the kernel's own scene entries, not scripted ones, so the real startFirstStore must
    // clear the suspension.
    makeKernelSceneEntries().startFirstStore(kernel);
    EXPECT_EQ(pStore->m_bSuspended, 0);
}
