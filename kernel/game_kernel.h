#pragma once
// The game program's central object: every screen receives it and reaches
// everything through it. Only the fields and steps of the scene state machine
// and the settings so far; start-up, the present step and the services join
// them as they are built.
#include <cstdint>

#include "kernel/kernel_message_box.h"
#include "kernel/run_states.h"
#include "kernel/scene_entries.h"
#include "win32/types.h"

class GameWorld;
class IKDirectInput;
class IKMixer;
class NumberDisplay;
class Store;
class SystemSettings;

class GameKernel
{
public:
    GameKernel();
    // The shutdown: saves the settings, puts back the master volume found at
    // start-up and frees what the kernel owns.
    ~GameKernel();
    GameKernel(const GameKernel&) = delete;
    GameKernel& operator=(const GameKernel&) = delete;

    // The scene state machine: plays the intro, then runs the state in
    // m_nRunState until it says to quit. Returns -1.
    std::int32_t Run();

    bool playIntro();
    // Plays the start video and stores RUNSTATE_TITLE.
    bool playStartVideo();
    bool runRivalSelectState();
    bool startNewGame();
    bool runRenovationState();
    // The editor's result: whether the player confirmed the layout.
    bool runLayoutEditorState();
    bool runGameState();
    bool redrawStoreViewBackdrop();

    void setMoneyDisplayVisible(std::uint8_t bVisible) { m_bShowMoney = bVisible; }
    std::uint8_t isMoneyDisplayVisible() const { return m_bShowMoney; }
    void setVersionVisible(std::uint8_t bVisible) { m_bShowVersion = bVisible; }
    std::uint8_t isVersionVisible() const { return m_bShowVersion; }

    HWND m_hWnd = nullptr;
    std::int32_t m_nScreenHeight = 600;
    std::int32_t m_nScreenWidth = 800;
    IKDirectInput* m_pInput = nullptr;
    IKMixer* m_pMixer = nullptr;
    GameWorld* m_pGameWorld = nullptr;
    SystemSettings* m_pSettings = nullptr;
    std::int32_t m_nRunState = RUNSTATE_QUIT;
    NumberDisplay* m_pNumberDisplay = nullptr;
    std::uint8_t m_bShowMoney = 0;
    std::uint8_t m_bShowVersion = 0;
    // The master volume found at start-up, put back at shutdown.
    std::int32_t m_nSavedMixerVolume = 100;

    // The screens and steps the state machine runs (see scene_entries.h).
    SceneEntries m_sceneEntries;
    // Every message box of the kernel goes through here.
    KernelMessageBox m_messageBox = MessageBoxA;

private:
    // One pass of the machine: runs the screen of m_nRunState. False when
    // the state says to quit.
    bool runState();
    void runFirstPurchase();
    void runFirstStaffing();
    // The player company's newest store, the one a new game sets up.
    Store* getNewestPlayerStore() const;
};
