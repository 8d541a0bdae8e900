#pragma once
// The new-game step where the player picks the computer-run chains to play
// against: one toggle per built-in chain over an animated backdrop; the
// player's own chain cannot be picked and at least one rival must be.
#include <array>
#include <cstdint>

#include "pictures/picsource.h"
#include "simulation/rival_choice.h"
#include "ui/buttons.h"
#include "ui/control.h"
#include "ui/text_panel.h"

class GameKernel;
class RivalSelectScreen;

class RivalToggle : public CheckButton
{
public:
    RivalToggle(RivalSelectScreen* pScreen, std::uint32_t nType) : m_pScreen(pScreen), m_nType(nType) {}
    void onClick(Panel* pPanel, Control* pControl) override;

    RivalSelectScreen* m_pScreen;
    std::uint32_t m_nType;
};

class RivalSelectOkButton : public Button
{
public:
    explicit RivalSelectOkButton(RivalSelectScreen* pScreen) : m_pScreen(pScreen) {}
    void onClick(Panel* pPanel, Control* pControl) override;

    RivalSelectScreen* m_pScreen;
};

class RivalSelectScreen : public Panel
{
public:
    explicit RivalSelectScreen(GameKernel* pKernel);
    ~RivalSelectScreen();

    // Fade-in, loop, fade-out; the kernel's run state says where to go next.
    void run();

    // The OK button's rule: the message without a rival, else the rivals
    // made and the screen ended towards building the new game.
    void confirm();

    Picture m_background;
    Picture m_okPicture;
    Picture m_okPressedPicture;
    Picture m_descriptionPictures[RIVAL_CHAIN_COUNT];
    Picture m_animationPictures[10];
    Picture m_togglePictures[RIVAL_CHAIN_COUNT][2];
    Picture m_blackPicture;
    RivalToggle* m_apToggles[RIVAL_CHAIN_COUNT] = {};
    // The control under the mouse this frame.
    Control* m_pMouseControl = nullptr;
    std::uint32_t m_nPlayerType = 0;
    GameKernel* m_pKernel;
    RivalChoice m_chosen{};
    std::int32_t m_nScreenRunState = 0;
    std::uint8_t m_bHoverVoice = 0;
    TextPanel m_message;
    std::uint8_t m_bMessageShown = 0;
    // Where each description has slid to (200: out of sight below).
    std::array<std::int32_t, RIVAL_CHAIN_COUNT> m_anDescriptionY{200, 200, 200, 200};
    std::int32_t m_nLastHotId = -1;
};
