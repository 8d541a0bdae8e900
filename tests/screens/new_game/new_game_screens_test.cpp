// The start bonus and the rival selection as a player meets them: a kernel
// started headless on the sample data, scripted clicks, and the run state,
// the player company and the rival list afterwards.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../../ui/ui_kernel.h"
#include "kernel/game_world.h"
#include "kernel/run_states.h"
#include "screens/management_screens.h"
#include "simulation/company.h"
#include "ui/control.h"

namespace {

// A fresh player company of the chain type, as the chain selection leaves it.
Company& makePlayer(GameKernel& kernel, std::uint32_t nType)
{
    GameWorld& world = *kernel.m_pGameWorld;
    delete world.m_pPlayerCompany;
    world.m_pPlayerCompany = new Company;
    world.m_pPlayerCompany->init(&kernel);
    world.m_pPlayerCompany->m_nCompanyType = nType;
    world.m_rivals.deleteAll();
    return *world.m_pPlayerCompany;
}

std::vector<std::string> clickAt(std::int32_t x, std::int32_t y)
{
    const std::string sMove = "move " + std::to_string(x) + " " + std::to_string(y);
    return {sMove, sMove + ";down", sMove + ";up", sMove};
}

std::vector<std::uint32_t> rivalTypes(const GameKernel& kernel)
{
    std::vector<std::uint32_t> types;
    forEachNode<Company>(kernel.m_pGameWorld->m_rivals, [&](Company* p) { types.push_back(p->m_nCompanyType); });
    return types;
}

// The centre of chain type k's card and of the OK button in the sample art.
std::int32_t cardX(std::int32_t k)
{
    return 130 + 180 * k;
}
constexpr std::int32_t kCardY = 225;

} // namespace

TEST(StartBonusScreen, EachButtonSetsItsFactorAndGoesOnToTheRivals)
{
    GameKernel& kernel = uiKernel();
    struct Case
    {
        float Company::*pFactor;
        float fValue;
    };
    const Case cases[4] = {{&Company::m_fPurchaseFactor, 0.8f},
                           {&Company::m_fStorageFactor, 1.2f},
                           {&Company::m_fAdvertisingFactor, 0.8f},
                           {&Company::m_fReturnFactor, 0.8f}};
    for (std::int32_t k = 0; k < 4; ++k) {
        SCOPED_TRACE(k);
        Company& player = makePlayer(kernel, 4);
        kernel.m_nRunState = RUNSTATE_START_BONUS;
        ScriptedInput input(kernel);
        // The dialog at (294, 254); its buttons 50 pixels apart from x 6.
        const std::int32_t x = 294 + 30 + 50 * k;
        std::vector<std::string> script = {"move " + std::to_string(x) + " 320"};
        if (k == 0) {
            script.push_back("move " + std::to_string(x) + " 320;shot start_bonus");
        }
        for (const std::string& sLine : clickAt(x, 320)) {
            script.push_back(sLine);
        }
        input.add(script);
        runStartBonusScreen(kernel);
        EXPECT_EQ(kernel.m_nRunState, RUNSTATE_RIVAL_SELECT);
        EXPECT_EQ(kernel.m_nVoiceClip.load(), 170);
        Company fresh;
        for (std::int32_t j = 0; j < 4; ++j) {
            EXPECT_EQ(player.*cases[j].pFactor, j == k ? cases[j].fValue : fresh.*cases[j].pFactor) << j;
        }
    }
}

TEST(StartBonusScreen, CaptionsShowBelowTheButtons)
{
    GameKernel& kernel = uiKernel();
    for (std::int32_t k = 0; k < 4; ++k) {
        SCOPED_TRACE(k);
        makePlayer(kernel, 4);
        kernel.m_nRunState = RUNSTATE_START_BONUS;
        Picture button;
        ASSERT_TRUE(kernel.loadPicture(0, 1776 + 2 * k, &button));
        std::int32_t nBottom = 0;
        button.forEachSpan([&](std::int32_t, std::int32_t y, std::int32_t, const std::uint8_t*) {
            nBottom = std::max(nBottom, 254 + y + 1);
        });
        ScriptedInput input(kernel);
        const std::string sOver = "move " + std::to_string(294 + 30 + 50 * k) + " 300";
        // The caption shows 100 ms after the mouse came to rest.
        std::vector<std::string> script(12, sOver);
        script.insert(script.end(), {"probe", "rdown", "rup"});
        input.add(script);
        std::int32_t x = 0, y = 0;
        bool bShown = false;
        input.m_probe = [&] { bShown = captionCorner(x, y); };
        runStartBonusScreen(kernel);
        ASSERT_TRUE(bShown);
        EXPECT_GE(y, nBottom);
    }
}

// Each button's label reads as two lines, what changes in black over the
// change in red, with a blank row between them, in both looks.
TEST(StartBonusScreen, ButtonLabelLinesKeepApart)
{
    GameKernel& kernel = uiKernel();
    ASSERT_EQ(screenRgb(255, 0, 0), 0xF800) << "pixels below are read as RGB565";
    for (std::int32_t nId = 1776; nId <= 1783; ++nId) {
        SCOPED_TRACE(nId);
        Picture button;
        ASSERT_TRUE(kernel.loadPicture(0, nId, &button));
        std::int32_t nLastBlackRow = -1;
        std::int32_t nFirstRedRow = 1 << 30;
        button.forEachSpan([&](std::int32_t, std::int32_t y, std::int32_t n, const std::uint8_t* pBytes) {
            for (std::int32_t i = 0; i < n; ++i) {
                const auto p = static_cast<std::uint16_t>(pBytes[2 * i] | pBytes[2 * i + 1] << 8);
                const std::int32_t r = (p >> 11) << 3;
                const std::int32_t g = ((p >> 5) & 63) << 2;
                const std::int32_t b = (p & 31) << 3;
                if (r < 40 && g < 40 && b < 40) {
                    nLastBlackRow = std::max(nLastBlackRow, y);
                } else if (r > 140 && g < 80 && b < 80) {
                    nFirstRedRow = std::min(nFirstRedRow, y);
                }
            }
        });
        ASSERT_GE(nLastBlackRow, 0) << "no black label";
        ASSERT_LT(nFirstRedRow, 1 << 30) << "no red label";
        EXPECT_LT(nLastBlackRow + 1, nFirstRedRow);
    }
}

TEST(StartBonusScreen, RightButtonGoesBackWithTheFactorsUntouched)
{
    GameKernel& kernel = uiKernel();
    Company& player = makePlayer(kernel, 4);
    kernel.m_nRunState = RUNSTATE_START_BONUS;
    ScriptedInput input(kernel);
    input.add({"move 330 320", "move 330 320;rdown", "rup"});
    runStartBonusScreen(kernel);
    EXPECT_EQ(kernel.m_nRunState, RUNSTATE_LOGO_EDITOR);
    EXPECT_EQ(player.m_fPurchaseFactor, 1.0f);
    EXPECT_EQ(player.m_fStorageFactor, 1.0f);
    EXPECT_EQ(player.m_fAdvertisingFactor, 1.0f);
    EXPECT_EQ(player.m_fReturnFactor, 0.6f);
}

TEST(RivalSelectScreen, ChosenRivalsBecomeCompaniesInTypeOrder)
{
    GameKernel& kernel = uiKernel();
    makePlayer(kernel, 2);
    kernel.m_nRunState = RUNSTATE_RIVAL_SELECT;
    ScriptedInput input(kernel);
    std::vector<std::string> script;
    const auto add = [&](const std::vector<std::string>& lines) { script.insert(script.end(), lines.begin(), lines.end()); };
    // The player's own type cannot be chosen; OK with nothing chosen shows
    // the message, which the next left press hides.
    add(clickAt(cardX(2), kCardY));
    add(clickAt(400, 372));
    add({"move 400 372;shot rival_select_message", "move 10 10", "move 10 10;down", "up"});
    add(clickAt(cardX(3), kCardY));
    add(clickAt(cardX(0), kCardY));
    add(clickAt(cardX(1), kCardY));
    add(clickAt(cardX(1), kCardY)); // chosen and unchosen again
    // Its description slides up while the card is hovered.
    add(std::vector<std::string>(22, "move " + std::to_string(cardX(3)) + " 200"));
    add({"move " + std::to_string(cardX(3)) + " 200;shot rival_select"});
    add(clickAt(400, 372));
    input.add(script);
    kernel.m_nRunState = RUNSTATE_RIVAL_SELECT;
    runRivalSelectScreen(kernel);
    EXPECT_EQ(kernel.m_nRunState, RUNSTATE_NEW_GAME);
    EXPECT_EQ(rivalTypes(kernel), (std::vector<std::uint32_t>{0, 3}));
    forEachNode<Company>(kernel.m_pGameWorld->m_rivals, [](Company* p) {
        EXPECT_NE(p->m_pHirePool, nullptr); // initialised
        EXPECT_EQ(p->m_fPurchaseFactor, 1.0f);
    });
}

TEST(RivalSelectScreen, AChainOfItsOwnMayChooseAllFour)
{
    GameKernel& kernel = uiKernel();
    makePlayer(kernel, 4);
    kernel.m_nRunState = RUNSTATE_RIVAL_SELECT;
    ScriptedInput input(kernel);
    std::vector<std::string> script;
    for (std::int32_t k = 3; k >= 0; --k) {
        const std::vector<std::string> lines = clickAt(cardX(k), kCardY);
        script.insert(script.end(), lines.begin(), lines.end());
    }
    const std::vector<std::string> ok = clickAt(400, 372);
    script.insert(script.end(), ok.begin(), ok.end());
    input.add(script);
    runRivalSelectScreen(kernel);
    EXPECT_EQ(kernel.m_nRunState, RUNSTATE_NEW_GAME);
    EXPECT_EQ(rivalTypes(kernel), (std::vector<std::uint32_t>{0, 1, 2, 3}));
}

TEST(RivalSelectScreen, HoverClipsAndTheRightButtonGoingBack)
{
    GameKernel& kernel = uiKernel();
    makePlayer(kernel, 1);
    kernel.m_nRunState = RUNSTATE_RIVAL_SELECT;
    kernel.m_nVoiceClip = 0;
    ScriptedInput input(kernel);
    const auto at = [](std::int32_t x) { return "move " + std::to_string(x) + " " + std::to_string(kCardY); };
    // Rival 0's clip; the gap between cards clears the hover, so rival 2
    // plays its own; moving from card 2 straight onto card 3 plays none.
    input.add({at(cardX(0)), at(cardX(0) + 90), at(cardX(2)), at(cardX(3)), at(cardX(3)) + ";rdown", "rup"});
    runRivalSelectScreen(kernel);
    EXPECT_EQ(kernel.m_nRunState, RUNSTATE_CHAIN_SELECT);
    EXPECT_EQ(kernel.m_nVoiceClip.load(), 183);
    EXPECT_TRUE(rivalTypes(kernel).empty());
}
