/*
 * Builds and runs the rival-selection screen. The constructor loads the backdrop, animation,
 * description, toggle and OK pictures, then places one toggle per rival chain and an OK button.
 * run fades in and drives a modal loop whose steps handle hover voices, sliding descriptions, the
 * warning message and backing out with the right button, then fades out. Toggles write into
 * m_chosen; OK calls confirm, which either shows the message or adds the rivals and ends the
 * screen. The loop stops once m_nScreenRunState leaves RUNSTATE_RIVAL_SELECT, and the kernel's run
 * state, set alongside it, names the next step.
 */
#include "screens/new_game/rival_select_screen.h"

#include <algorithm>

#include "ICanvas.h"
#include "IKDirectInput.h"
#include "IKDirectSound.h"
#include "kernel/game_kernel.h"
#include "kernel/game_world.h"
#include "kernel/run_states.h"
#include "platform/big5.h"
#include "screens/management_screens.h"
#include "screens/new_game/new_game_ids.h"
#include "screens/new_game/screen_fade.h"
#include "simulation/company.h"
#include "ui/modal_loop.h"

namespace {

// The OK button's control id. The toggles take ids 0 to RIVAL_CHAIN_COUNT - 1, and the hover,
// cursor and description code treats only that range as rivals.
constexpr std::int32_t kOkId = 7;
// The backdrop moves to its next animation frame every 200 ms.
constexpr std::uint32_t kAnimationStepMs = 200;
// A description sits at y 200 when out of sight and moves 10 a frame, so a full slide from 200 to
// 0 takes 20 drawn frames.
constexpr std::int32_t kDescriptionHidden = 200;
constexpr std::int32_t kDescriptionStep = 10;

// Covers the whole screen from the origin, so no earlier picture shows through around the
// backdrop.
void fillBlack(GameKernel& kernel)
{
    const FillRectDesc fill{0, 0, 0, 0, 0, 0, kernel.m_nScreenWidth, kernel.m_nScreenHeight};
    kernel.m_pCanvas->FillRect(&fill);
}

} // namespace

RivalSelectScreen::RivalSelectScreen(GameKernel* pKernel) : m_pKernel(pKernel), m_message(pKernel)
{
    GameWorld* pWorld = pKernel->m_pGameWorld;
    // Without a world or a player company, the type falls back to CHAIN_TYPE_COUNT. The own-chain
    // checks below then compare every toggle against that value.
    m_nPlayerType = pWorld != nullptr && pWorld->m_pPlayerCompany != nullptr
                        ? pWorld->m_pPlayerCompany->m_nCompanyType
                        : CHAIN_TYPE_COUNT;
    // Only seeded here; run sets it to RUNSTATE_RIVAL_SELECT before the loop starts.
    m_nScreenRunState = pKernel->m_nRunState;

    pKernel->loadPicture(0, PIC_FRONT_END_BACKGROUND, &m_background);
    for (std::uint32_t k = 0; k < RIVAL_CHAIN_COUNT; ++k) {
        // Chain k's description picture is 1281 + k.
        pKernel->loadPicture(0, PIC_RIVAL_DESCRIPTION_FIRST + static_cast<std::int32_t>(k), &m_descriptionPictures[k]);
    }
    pKernel->loadPicture(0, PIC_RIVAL_OK, &m_okPicture);
    pKernel->loadPicture(0, PIC_RIVAL_OK_PRESSED, &m_okPressedPicture);
    for (std::int32_t i = 0; i < FRONT_END_ANIMATION_FRAMES; ++i) {
        pKernel->loadPicture(0, PIC_FRONT_END_ANIMATION_FIRST + i, &m_animationPictures[i]);
    }
    // A black picture of screen size, used as the cover for both fades.
    m_blackPicture.createSolid(static_cast<std::uint32_t>(pKernel->m_nScreenWidth),
                               static_cast<std::uint32_t>(pKernel->m_nScreenHeight), 0);

    for (std::uint32_t k = 0; k < RIVAL_CHAIN_COUNT; ++k) {
        // Chain k uses 1267 + 3k for its normal toggle and that id + 2 for the chosen one; for
        // example, k = 1 gives 1270 and 1272.
        const std::int32_t nNormal = PIC_RIVAL_TOGGLE_FIRST + 3 * static_cast<std::int32_t>(k);
        pKernel->loadPicture(0, nNormal, &m_togglePictures[k][0]);
        pKernel->loadPicture(0, nNormal + 2, &m_togglePictures[k][1]);
        auto* pToggle = new RivalToggle(this, k);
        // The player's own chain shows as chosen for good and never swaps.
        const bool bOwn = k == m_nPlayerType;
        pToggle->m_pAltPicture = bOwn ? nullptr : &m_togglePictures[k][1];
        // The control id equals the chain type, which is how the hover code turns a control back
        // into a chain.
        placeControl(*this, pToggle, static_cast<std::int32_t>(k), 0, 0, &m_togglePictures[k][bOwn ? 1 : 0]);
        m_apToggles[k] = pToggle;
    }
    auto* pOk = new RivalSelectOkButton(this);
    pOk->m_pPressedPicture = &m_okPressedPicture;
    placeControl(*this, pOk, kOkId, 0, 0, &m_okPicture);
}

RivalSelectScreen::~RivalSelectScreen()
{
    // Releases the toggles and the OK button that the constructor created with new and placed on
    // this panel.
    m_controls.deleteAll();
}

void RivalSelectScreen::run()
{
    GameKernel& kernel = *m_pKernel;
    // Captured by reference, so the fades and the drawBackground step share this animation frame.
    std::int32_t nFrame = 0;
    const auto drawBackdrop = [&] {
        fillBlack(kernel);
        kernel.m_pCanvas->Draw(0, 0, &m_background, nullptr);
        kernel.m_pCanvas->Draw(0, 0, &m_animationPictures[nFrame], nullptr);
    };
    fadeInFromBlack(kernel, m_blackPicture, [&] {
        drawBackdrop();
        drawControls(kernel.m_pCanvas, nullptr);
        drawHoverCaption(kernel.m_pCanvas, kernel.m_pFont);
    });

    // isFinished watches this value, so the loop runs until confirm or the right button changes
    // it.
    m_nScreenRunState = RUNSTATE_RIVAL_SELECT;
    std::uint32_t nNextFrameTime = kernel.getTickCount() + kAnimationStepMs;
    // With no control hovered yet, no description is drawn.
    m_nLastHotId = -1;
    kernel.m_nVoiceClip = VOICE_RIVAL_SELECT;

    ModalLoopSteps steps;
    // The press that hides the message belongs to the message: the cards
    // under it take the button as held from before.
    steps.beforeInput = [&] {
        if (m_bMessageShown != 0 && (kernel.m_pInput->GetButtons() & 1) != 0) {
            ignoreHeldButtons();
        }
        return false;
    };
    steps.afterInput = [&] {
        IKDirectInput& input = *kernel.m_pInput;
        const std::uint8_t nButtons = input.GetButtons();
        if (m_bMessageShown != 0) {
            const std::uint32_t nPosition = input.GetMousePosition();
            // The mouse position packs x in the low 16 bits and y in the high 16; for example,
            // 0x00C80140 gives x 320 and y 200.
            m_message.dispatchInput(nButtons, static_cast<std::int16_t>(nPosition & 0xFFFF),
                                    static_cast<std::int16_t>(nPosition >> 16), 0);
        }
        // Stored for the later steps: drawOverControls and cursorShape read it in the same frame.
        m_pMouseControl = findControlAt(m_nMouseX, m_nMouseY);
        // A clip when the mouse comes onto a rival; moving straight onto the
        // next one plays none.
        const std::int32_t nHotId = m_pMouseControl != nullptr ? m_pMouseControl->m_nId : -1;
        // m_bHoverVoice latches once a clip has played and clears only off the rivals. Hovering
        // the player's own chain neither plays a clip nor clears the latch.
        if (nHotId >= 0 && nHotId < static_cast<std::int32_t>(RIVAL_CHAIN_COUNT)) {
            if (static_cast<std::uint32_t>(nHotId) != m_nPlayerType && m_bHoverVoice == 0) {
                m_bHoverVoice = 1;
                kernel.m_nVoiceClip = VOICE_RIVAL_FIRST + nHotId;
                kernel.playSoundEffect1();
            }
        } else {
            m_bHoverVoice = 0;
        }
        // The right button backs out to chain selection. The state check makes the sound play and
        // the switch happen only once.
        if ((nButtons & 2) != 0 && m_nScreenRunState == RUNSTATE_RIVAL_SELECT) {
            kernel.playSoundEffect4();
            m_nScreenRunState = RUNSTATE_CHAIN_SELECT;
            kernel.m_nRunState = RUNSTATE_CHAIN_SELECT;
        }
    };
    steps.drawBackground = [&] {
        drawBackdrop();
        // Steps frames 0 to 9 and wraps, so 9 goes to 0.
        if (kernel.getTickCount() >= nNextFrameTime) {
            nFrame = (nFrame + 1) % FRONT_END_ANIMATION_FRAMES;
            nNextFrameTime = kernel.getTickCount() + kAnimationStepMs;
        }
    };
    steps.drawOverControls = [&] {
        if (m_bMessageShown != 0) {
            m_message.m_nX = 320;
            m_message.m_nY = 200;
            m_message.drawControls(kernel.m_pCanvas, nullptr);
            // A left press clears the flag, so the message is gone from the next frame.
            if ((kernel.m_pInput->GetButtons() & 1) != 0) {
                m_bMessageShown = 0;
            }
        }
        // The hovered rival's description slides up; the last one slides
        // back down once the mouse leaves.
        std::int32_t nShown = m_nLastHotId;
        // m_nLastHotId keeps the last hovered id so that description can slide back down after the
        // mouse leaves. It can also hold the OK id, which the range check below drops.
        if (m_pMouseControl != nullptr) {
            nShown = m_pMouseControl->m_nId;
            m_nLastHotId = nShown;
        }
        if (nShown < 0 || nShown >= static_cast<std::int32_t>(RIVAL_CHAIN_COUNT) ||
            static_cast<std::uint32_t>(nShown) == m_nPlayerType) {
            return;
        }
        std::int32_t& nY = m_anDescriptionY[static_cast<std::size_t>(nShown)];
        if (m_pMouseControl != nullptr) {
            // Only the shown description moves. One left half-raised when the mouse jumps to
            // another rival keeps its y and starts from there when hovered again.
            nY = std::max(nY - kDescriptionStep, 0);
        } else if (nY < kDescriptionHidden) {
            nY += kDescriptionStep;
        } else {
            return;
        }
        kernel.m_pCanvas->Draw(0, nY, &m_descriptionPictures[nShown], nullptr);
    };
    steps.cursorShape = [this](std::uint8_t) {
        if (m_pMouseControl == nullptr) {
            return CURSOR_ARROW;
        }
        // The active cursor appears over any button kind and over every toggle, including the
        // player's own.
        const bool bActive = m_pMouseControl->m_nKind == KIND_BUTTON ||
                             (m_pMouseControl->m_nId >= 0 &&
                              m_pMouseControl->m_nId < static_cast<std::int32_t>(RIVAL_CHAIN_COUNT));
        return bActive ? CURSOR_ACTIVE : CURSOR_ARROW;
    };
    steps.isFinished = [this] { return m_nScreenRunState != RUNSTATE_RIVAL_SELECT; };
    // A button still held as the loop starts is not taken as a new press.
    ignoreHeldButtons();
    runModalLoop(kernel, *this, steps);

    kernel.m_bFlushVoiceQueue = 1;
    // The fade-out redraws the backdrop from animation frame 0.
    nFrame = 0;
    fadeOutToBlack(kernel, m_blackPicture, [&] {
        drawBackdrop();
        drawControls(kernel.m_pCanvas, nullptr);
    });
    // Leaves a black screen for whatever step runs next.
    fillBlack(kernel);
}

void RivalSelectScreen::confirm()
{
    GameKernel& kernel = *m_pKernel;
    // With no rival chosen, only the message is shown; the run state stays, so the loop goes on.
    if (!isAnyRivalChosen(m_chosen)) {
        m_message.setText(big5Text("一定要選擇一個對手喔,再按一次滑鼠吧!!!!"));
        m_bMessageShown = 1;
        return;
    }
    if (kernel.m_pGameWorld != nullptr) {
        // Rivals are added only when a world exists, but the screen moves to RUNSTATE_NEW_GAME
        // either way.
        addChosenRivals(kernel.m_pGameWorld->m_rivals, m_chosen, &kernel);
    }
    if (kernel.m_pDirectSound != nullptr) {
        // Stops sound slots 1 to 5 before the new game starts.
        for (BYTE nSlot = 1; nSlot <= 5; ++nSlot) {
            kernel.m_pDirectSound->Stop(nSlot);
        }
    }
    m_nScreenRunState = RUNSTATE_NEW_GAME;
    kernel.m_nRunState = RUNSTATE_NEW_GAME;
}

void RivalToggle::onClick(Panel*, Control*)
{
    // A type that isRivalChoosable rejects is always recorded as not chosen, and no sound plays.
    if (!isRivalChoosable(m_pScreen->m_nPlayerType, m_nType)) {
        setRivalChosen(m_pScreen->m_chosen, m_pScreen->m_nPlayerType, m_nType, false);
        return;
    }
    m_pScreen->m_pKernel->playSoundEffect2();
    // The recorded choice follows the toggle's own m_bChecked state.
    setRivalChosen(m_pScreen->m_chosen, m_pScreen->m_nPlayerType, m_nType, m_bChecked != 0);
}

void RivalSelectOkButton::onClick(Panel*, Control*)
{
    m_pScreen->confirm();
}

void runRivalSelectScreen(GameKernel& kernel)
{
    // The screen lives on the stack for one run; its destructor releases the controls.
    RivalSelectScreen screen(&kernel);
    screen.run();
}
