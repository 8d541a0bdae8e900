#pragma once
// The new-game step where a player with a chain of their own picks one of
// four advantages for it; the right button goes back to the logo editor.
#include <cstdint>

#include "pictures/picsource.h"
#include "ui/buttons.h"
#include "ui/control.h"

class GameKernel;

class StartBonusDialog : public Panel
{
public:
    StartBonusDialog();
    ~StartBonusDialog();

    // Loads the pictures and adds the controls; a picture that cannot be
    // loaded stays empty.
    std::int32_t create(GameKernel* pKernel);
    // Fade-in, loop, fade-out; the kernel's run state says where to go next.
    std::int32_t run();

    GameKernel* m_pKernel = nullptr;
    Picture m_background;
    Picture m_dialogPicture;
    Picture m_titleBarPicture;
    Picture m_buttonPictures[8];
    Picture m_blackPicture;
    ControlPlacement m_placement{};
    std::uint8_t m_bDone = 0;
};

class StartBonusButton : public Button
{
public:
    StartBonusButton(StartBonusDialog* pDialog, std::int32_t nBonus) : m_pDialog(pDialog), m_nBonus(nBonus) {}
    void onClick(Panel* pPanel, Control* pControl) override;

    StartBonusDialog* m_pDialog;
    std::int32_t m_nBonus;
};
