/*
 * Shows the start-bonus dialog over the front-end backdrop. create loads the pictures and adds the
 * dialog face, the drag bar and four bonus buttons. run fades in, loops until m_bDone is set,
 * captures the screen and fades that capture out. A bonus click applies the bonus to the player's
 * company and sends the kernel to rival selection, while the right button sends it back to the
 * logo editor. runStartBonusScreen creates, runs and deletes one dialog.
 */
#include "screens/new_game/start_bonus_screen.h"

#include "ICanvas.h"
#include "IKDirectInput.h"
#include "kernel/game_kernel.h"
#include "kernel/game_world.h"
#include "kernel/run_states.h"
#include "platform/big5.h"
#include "platform/log.h"
#include "screens/management_screens.h"
#include "screens/new_game/new_game_ids.h"
#include "screens/new_game/screen_fade.h"
#include "simulation/company.h"
#include "simulation/start_bonus.h"
#include "ui/modal_loop.h"

namespace {

constexpr std::int32_t kDialogX = 294;
constexpr std::int32_t kDialogY = 254;
// The bonus buttons take ids 2 to 5, after the dialog face (0) and the drag bar (1).
constexpr std::int32_t kFirstButtonId = 2;

struct BonusButtonPlace
{
    const char* pszCaption;
    std::int16_t nCaptionX;
};

// In id order (2-5), which is also the bonus order.
constexpr BonusButtonPlace kBonusButtons[START_BONUS_COUNT] = {
    {"進貨成本 -20%", 20},
    {"倉儲空間 +20%", 67},
    {"宣傳成本 -20%", 112},
    {"退貨損失 -20%", 162},
};

} // namespace

StartBonusDialog::StartBonusDialog()
{
    m_bDone = 0;
}

StartBonusDialog::~StartBonusDialog()
{
    m_controls.deleteAll();
}

std::int32_t StartBonusDialog::create(GameKernel* pKernel)
{
    m_pKernel = pKernel;
    pKernel->loadPicture(0, PIC_FRONT_END_BACKGROUND, &m_background);
    pKernel->loadPicture(0, PIC_START_BONUS_DIALOG, &m_dialogPicture);
    pKernel->loadPicture(0, PIC_START_BONUS_TITLE_BAR, &m_titleBarPicture);
    // Button k's normal picture is 1776 + 2k and its pressed picture 1777 + 2k; for example, k = 3
    // gives 1782 and 1783.
    for (std::int32_t i = 0; i < 8; ++i) {
        pKernel->loadPicture(0, PIC_START_BONUS_BUTTON_FIRST + i, &m_buttonPictures[i]);
    }
    m_blackPicture.createSolid(static_cast<std::uint32_t>(pKernel->m_nScreenWidth),
                               static_cast<std::uint32_t>(pKernel->m_nScreenHeight), 0);
    m_nX = kDialogX;
    m_nY = kDialogY;

    // m_placement is refilled for each control before it is handed to addControl.
    m_placement = {new Control, 0, 0, 0, &m_dialogPicture};
    addControl(&m_placement);
    m_placement = {new DragBar, 1, 0, 0, &m_titleBarPicture};
    addControl(&m_placement);
    for (std::int32_t k = 0; k < START_BONUS_COUNT; ++k) {
        // The button's index k is the bonus number later passed to applyStartBonus.
        auto* pButton = new StartBonusButton(this, k);
        pButton->m_pPressedPicture = &m_buttonPictures[2 * k + 1];
        pButton->setCaption(big5Text(kBonusButtons[k].pszCaption), 100, kBonusButtons[k].nCaptionX, 74);
        m_placement = {pButton, kFirstButtonId + k, 0, 0, &m_buttonPictures[2 * k]};
        addControl(&m_placement);
    }
    // Always returns 1, even when a picture failed to load.
    return 1;
}

std::int32_t StartBonusDialog::run()
{
    GameKernel& kernel = *m_pKernel;
    const auto drawScreen = [&] {
        kernel.m_pCanvas->Draw(0, 0, &m_background, nullptr);
        drawControls(kernel.m_pCanvas, nullptr);
    };
    fadeInFromBlack(kernel, m_blackPicture, drawScreen);
    kernel.m_nVoiceClip = VOICE_START_BONUS;

    ModalLoopSteps steps;
    steps.afterInput = [&] {
        // Right button: back to the logo editor, the factors untouched.
        if (m_bDone == 0 && kernel.m_pInput->IsButtonDown(2) != 0) {
            kernel.playSoundEffect4();
            kernel.m_nRunState = RUNSTATE_LOGO_EDITOR;
            m_bDone = 1;
        }
    };
    steps.drawBackground = [&] { kernel.m_pCanvas->Draw(0, 0, &m_background, nullptr); };
    steps.cursorShape = [this](std::uint8_t nButtons) {
        if (m_pHotControl == nullptr) {
            return CURSOR_ARROW;
        }
        // The drag bar (id 1) gets the drag cursor and any other hot control the active cursor.
        // With a button held, the next shape up is used.
        const std::int32_t nShape = m_pHotControl->m_nId == 1 ? CURSOR_DRAG : CURSOR_ACTIVE;
        return nButtons != 0 ? nShape + 1 : nShape;
    };
    steps.isFinished = [this] { return m_bDone != 0; };
    ignoreHeldButtons();
    runModalLoop(kernel, *this, steps);

    // The fade-out redraws this capture, not the live controls.
    kernel.captureScreen();
    fadeOutToBlack(kernel, m_blackPicture, [&] { kernel.drawCapturedScreen(0, 65535); });
    kernel.m_bFlushVoiceQueue = 1;
    return 1;
}

void StartBonusButton::onClick(Panel*, Control*)
{
    GameKernel& kernel = *m_pDialog->m_pKernel;
    // Without a world or company the bonus is only logged, but the dialog still ends and moves on
    // to rival selection.
    if (kernel.m_pGameWorld != nullptr && kernel.m_pGameWorld->m_pPlayerCompany != nullptr) {
        applyStartBonus(*kernel.m_pGameWorld->m_pPlayerCompany, m_nBonus);
    } else {
        platformLog("start bonus: no player company to give it to\n");
    }
    m_pDialog->m_bDone = 1;
    kernel.playSoundEffect3();
    kernel.m_nRunState = RUNSTATE_RIVAL_SELECT;
}

void runStartBonusScreen(GameKernel& kernel)
{
    // create's result is not checked; run goes ahead with whatever loaded.
    auto* pDialog = new StartBonusDialog;
    pDialog->create(&kernel);
    pDialog->run();
    delete pDialog;
}
