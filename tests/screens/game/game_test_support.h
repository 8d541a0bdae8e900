#pragma once
// A new game built through the kernel's own path on the shared test kernel,
// its stores furnished from the preset layouts, and the running-game screen
// driven frame by frame with scripted input.
#include <memory>
#include <string>
#include <vector>

#include "ui_kernel.h"

class EventMessageBox;
class RunningGameScreen;

class RunningGameFixture : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // A new game of chain type 0 with nStores stores; each store gets a
    // preset layout, so customers come and shop. Rivals of the chain types
    // given open their first stores with it.
    void startGame(std::int32_t nStores, const std::vector<std::uint32_t>& rivalTypes = {});
    // Runs one frame per script line while the game goes on; false when
    // the game ended on the way.
    bool runFrames(const std::vector<std::string>& lines);
    bool runStill(std::size_t nFrames, const std::string& sLine = "move 400 300");
    // Clicks the toolbar's toggle and runs frames until every button has
    // come to its cell.
    void slideOut();
    GameWorld& world() { return *m_kernel.m_pGameWorld; }

    GameKernel& m_kernel = uiKernel();
    std::unique_ptr<ScriptedInput> m_pInput;
    std::unique_ptr<RunningGameScreen> m_pScreen;
    // The message boxes the stand-ins showed, by text.
    std::vector<std::string> m_messages;
    bool m_bEnded = false;

private:
    KernelMessageBox m_savedMessageBox;
    // The event box, kept aside while a test runs: random events would hold
    // the frame loop for their ten seconds.
    EventMessageBox* m_pSavedEventBox = nullptr;
    std::int32_t m_nSavedSpeed = 50;
};
