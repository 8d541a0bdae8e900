// The title, city and chain menus run in process on the started kernel:
// scripted clicks on their hot spots (hit regions of the UI buffer) and
// what they leave in the run state, the city index and the player company.
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "kernel/game_world.h"
#include "screens/front_end/chain_select_screen.h"
#include "screens/front_end/city_select_screen.h"
#include "screens/front_end/title_screen.h"
#include "simulation/chain_choice.h"
#include "simulation/company.h"
#include "ui_kernel.h"

namespace {

std::string readWhole(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void writeWhole(const std::filesystem::path& path, const std::string& sBytes)
{
    std::ofstream(path, std::ios::binary) << sBytes;
}

class FrontEndMenuTest : public ::testing::Test
{
protected:
    void SetUp() override { k.m_nRunState = RUNSTATE_QUIT; }

    // Runs a menu over the script; every line must have been polled (a menu
    // that ended early would leave some).
    template <class Fn>
    void run(Fn fnScreen, const std::vector<std::string>& lines)
    {
        m_input.add(lines);
        fnScreen(k);
        EXPECT_EQ(m_input.linesLeft(), 0u) << "the menu ended before the script";
    }

    GameKernel& k = uiKernel();
    ScriptedInput m_input{uiKernel()};
};

// Title spots lie at x 560-760, y 150 + 75k, 56 high.
std::string titleSpot(int k)
{
    return "move 650 " + std::to_string(175 + 75 * k);
}

TEST_F(FrontEndMenuTest, TitleSpotsChooseTheirStatesOnAPressThatBeginsOnThem)
{
    const std::int32_t states[] = {RUNSTATE_CITY_SELECT, RUNSTATE_LOAD_GAME, RUNSTATE_START_VIDEO, RUNSTATE_CREDITS,
                                   RUNSTATE_EXIT};
    for (int nSpot = 0; nSpot < 5; ++nSpot) {
        // A right click between does nothing.
        run(runTitleScreen, {titleSpot(nSpot), "", "rdown", "rup", "click"});
        EXPECT_EQ(k.m_nRunState, states[nSpot]) << nSpot;
    }
    EXPECT_EQ(k.m_nVoiceClip.load(), 140) << "quitting starts the farewell clip";
}

TEST_F(FrontEndMenuTest, ATitleClickStillHeldFromBeforeOrDraggedOntoASpotChoosesNothing)
{
    // Held on spot 1 when the menu opens, then dragged onto spot 2 and let go:
    // only the new click on spot 2 counts.
    run(runTitleScreen, {titleSpot(0) + "; down", "", titleSpot(1), "up", "", "click"});
    EXPECT_EQ(k.m_nRunState, RUNSTATE_LOAD_GAME);
}

// A clip that never ends (the voice thread does not run here) holds the
// closing fade for a bounded time only.
TEST_F(FrontEndMenuTest, TheTitleClosesEvenWhileAClipKeepsPlaying)
{
    k.m_bVoicePlaying = 1;
    run(runTitleScreen, {titleSpot(3), "click"});
    k.m_bVoicePlaying = 0;
    EXPECT_EQ(k.m_nRunState, RUNSTATE_CREDITS);
}

// City spots lie at x 540-760, y 140 + 70k, 56 high.
std::string citySpot(int k)
{
    return "move 650 " + std::to_string(165 + 70 * k);
}

TEST_F(FrontEndMenuTest, ACitySpotSetsTheCityAndGoesOnToTheChains)
{
    k.m_pGameWorld->m_nCityIndex = 9;
    run(runCitySelectScreen, {"", citySpot(1), "click"});
    EXPECT_EQ(k.m_nRunState, RUNSTATE_CHAIN_SELECT);
    EXPECT_EQ(k.m_pGameWorld->m_nCityIndex, 1u);
}

TEST_F(FrontEndMenuTest, TheRightButtonGoesBackToTheTitleWithTheCityUntouched)
{
    k.m_pGameWorld->m_nCityIndex = 9;
    run(runCitySelectScreen, {"", citySpot(0), "rdown; rup"});
    EXPECT_EQ(k.m_nRunState, RUNSTATE_TITLE);
    EXPECT_EQ(k.m_pGameWorld->m_nCityIndex, 9u);
}

// The sample map bank holds 16 cities: the first list shows records 3-15,
// the second record 15 alone, in rows of 20 pixels from y 219 (the dialog
// at (350, 200)).
TEST_F(FrontEndMenuTest, TheCityListsPickALaterCity)
{
    run(runCitySelectScreen, {"", citySpot(3), "click", "", "move 400 309", "click", ""});
    EXPECT_EQ(k.m_nRunState, RUNSTATE_CHAIN_SELECT);
    EXPECT_EQ(k.m_pGameWorld->m_nCityIndex, 7u);

    // Closed with the right button, the first list leaves the menu open; in
    // the second, a click under its one row picks nothing.
    run(runCitySelectScreen, {"", citySpot(3), "click", "", "rdown", "rup", "", citySpot(4), "click", "",
                              "move 400 269", "click", "", "move 400 229", "click", ""});
    EXPECT_EQ(k.m_nRunState, RUNSTATE_CHAIN_SELECT);
    EXPECT_EQ(k.m_pGameWorld->m_nCityIndex, 15u);
}

// The map bank cut to two cities: the third city spot and both lists are
// locked, and each list answers with its own clips. (The tenth click's scene
// of 17 seconds is left out: too slow for a unit test.)
TEST_F(FrontEndMenuTest, WithTwoCitiesTheThirdCityIsRefusedAndBothListsAreLocked)
{
    const std::filesystem::path bank = "Data/Building/MapBank.stv";
    const std::string sKept = readWhole(bank);
    std::string sCut = sKept;
    sCut[0] = 2;
    writeWhole(bank, sCut);

    std::vector<std::string> lines{"", citySpot(2), "click", "", citySpot(4)};
    for (int i = 0; i < 5; ++i) {
        lines.insert(lines.end(), {"click", ""});
    }
    lines.emplace_back("rdown; rup");
    run(runCitySelectScreen, lines);
    EXPECT_EQ(k.m_nRunState, RUNSTATE_TITLE) << "the third city was not taken";
    EXPECT_EQ(k.m_nVoiceClip.load(), 118) << "the fifth click on the second list";

    lines = {"", citySpot(3)};
    for (int i = 0; i < 9; ++i) {
        lines.insert(lines.end(), {"click", ""});
    }
    lines.emplace_back("rdown; rup");
    run(runCitySelectScreen, lines);
    EXPECT_EQ(k.m_nVoiceClip.load(), 121) << "the ninth click on the first list";
    EXPECT_EQ(k.m_nRunState, RUNSTATE_TITLE);
    writeWhole(bank, sKept);
}

// Chain spots lie at x 30 + 122i, y 200-310; the hidden one at (654-782, 40-144).
std::string chainSpot(int i)
{
    return "move " + std::to_string(86 + 122 * i) + " 250";
}

TEST_F(FrontEndMenuTest, ChainSpotsMakeANewCompanyOfTheirType)
{
    run(runChainSelectScreen, {"", chainSpot(2), "click"});
    EXPECT_EQ(k.m_nRunState, RUNSTATE_LOGO_EDITOR);
    ASSERT_NE(k.m_pGameWorld->m_pPlayerCompany, nullptr);
    EXPECT_EQ(k.m_pGameWorld->m_pPlayerCompany->m_nCompanyType, CHAIN_OWN);

    run(runChainSelectScreen, {"", chainSpot(1), "click"});
    EXPECT_EQ(k.m_nRunState, RUNSTATE_RIVAL_SELECT);
    EXPECT_EQ(k.m_pGameWorld->m_pPlayerCompany->m_nCompanyType, 2u);
    EXPECT_FLOAT_EQ(k.m_pGameWorld->m_pPlayerCompany->m_fStorageFactor, 1.2f);

    run(runChainSelectScreen, {"", chainSpot(4), "rdown; rup"});
    EXPECT_EQ(k.m_nRunState, RUNSTATE_CITY_SELECT);
}

TEST_F(FrontEndMenuTest, TheHiddenChainAnswersOnlyAfterItsSequence)
{
    std::vector<std::string> lines{"", "move 718 90", "click", "", "keydown LCONTROL"};
    for (const char* pszKey : {"H", "I", "D", "D", "E", "N", "SPACE", "C", "H", "A", "I", "N"}) {
        lines.push_back(std::string("key ") + pszKey);
        lines.emplace_back("");
    }
    lines.emplace_back("keyup LCONTROL");
    lines.emplace_back("move 718 90");
    lines.emplace_back("click");
    run(runChainSelectScreen, lines);
    EXPECT_EQ(k.m_nRunState, RUNSTATE_RIVAL_SELECT);
    const Company& company = *k.m_pGameWorld->m_pPlayerCompany;
    EXPECT_EQ(company.m_nCompanyType, CHAIN_HIDDEN);
    EXPECT_FLOAT_EQ(company.m_fPurchaseFactor, 0.8f);
    EXPECT_FLOAT_EQ(company.m_fReturnFactor, 0.8f);
}

} // namespace
