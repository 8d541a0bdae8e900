// The load-game menu on the started kernel: empty slots say so, a question
// answered with Enter loads nothing, the right button goes back.
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "kernel/save_game.h"
#include "screens/front_end/load_game_screen.h"
#include "ui_kernel.h"

namespace fs = std::filesystem;

namespace {

// Slot k's spot lies at x 160k + 10 to + 142, y 250-370.
std::string slotSpot(int k)
{
    return "move " + std::to_string(160 * k + 76) + " 310";
}

class LoadGameTest : public ::testing::Test
{
protected:
    void run(const std::vector<std::string>& lines)
    {
        m_input.add(lines);
        runLoadGameScreen(k);
        EXPECT_EQ(m_input.linesLeft(), 0u);
    }

    GameKernel& k = uiKernel();
    ScriptedInput m_input{uiKernel()};
};

TEST_F(LoadGameTest, AnEmptySlotSaysSoAndTheRightButtonGoesBackToTheTitle)
{
    const std::string sPath = getSaveSlotPath(getProgramFolder(), 3);
    fs::remove(sPath);
    GameWorld* pWorld = k.m_pGameWorld;
    // The notice has only OK, which Enter answers.
    run({"", slotSpot(3), "click", "", "key RETURN", "", "rdown; rup"});
    EXPECT_EQ(k.m_nRunState, RUNSTATE_TITLE);
    EXPECT_EQ(k.m_pGameWorld, pWorld);
}

TEST_F(LoadGameTest, EnterInTheQuestionLoadsNothing)
{
    // The slots are this program's own (it runs placed in a folder of its own).
    const fs::path slot = getSaveSlotPath(getProgramFolder(), 4);
    fs::create_directories(slot.parent_path());
    std::ofstream(slot, std::ios::binary) << "not a saved game";
    GameWorld* pWorld = k.m_pGameWorld;
    run({"", slotSpot(4), "click", "", "key RETURN", "", "rdown; rup"});
    EXPECT_EQ(k.m_nRunState, RUNSTATE_TITLE);
    EXPECT_EQ(k.m_pGameWorld, pWorld);
}

} // namespace
