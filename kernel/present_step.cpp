// The present step that ends every frame, and the intro that runs before
// the first screen.
#include "ICanvas.h"
#include "IKDirectInput.h"
#include "kernel/component_factory.h"
#include "kernel/game_kernel.h"
#include "kernel/game_world.h"
#include "kernel/number_display.h"
#include "kernel/program_entry.h"
#include "kernel/system_settings.h"
#include "platform/display.h"
#include "win32/ddraw.h"
#include "win32/window.h"

bool GameKernel::presentFrame()
{
    // 1. Money.
    if (m_bShowMoney == 1 && m_pNumberDisplay != nullptr && m_pGameWorld != nullptr &&
        m_pGameWorld->m_pPlayerCompany != nullptr) {
        m_pNumberDisplay->draw(m_pGameWorld->m_pPlayerCompany);
    }
    // 2. The voice option off empties the queue and the current clip.
    m_bVoiceEnabled = m_pSettings != nullptr ? m_pSettings->m_bOption[OPT_VOICE] : 0;
    if (m_bVoiceEnabled == 0) {
        m_nVoiceClip = 0;
        clearVoiceQueue();
    }
    // 3-4. Advisor and version text.
    drawAdvisor();
    if (m_bShowVersion == 1 && m_pCanvas != nullptr) {
        m_pCanvas->Draw(m_nScreenWidth - m_versionPicture.m_nWidth - 1,
                        m_nScreenHeight - m_versionPicture.m_nHeight - 1, &m_versionPicture, nullptr);
    }
    // 5-7. To the display; a frame nobody sees (drawn or not) only counts as
    // shown, and the surfaces keep the last seen one: the canvas gives the
    // next seen frame all that changed since.
    if (m_bFrameUnseen != 0 || platformFrameGoesUnseen()) {
        platformPresentUnseenFrame();
    } else {
        copyToDisplay();
    }
    // One window message a frame.
    processOneMessage();
    return true;
}

void GameKernel::copyToDisplay()
{
    restoreLostSurfaces();
    if (m_pCanvas != nullptr && m_pBackSurface != nullptr) {
        m_pCanvas->CopyToSurface(m_pBackSurface);
        if (m_bBlitPresent == 0) {
            m_pFrontSurface->Flip(nullptr, DDFLIP_WAIT);
        } else {
            m_pFrontSurface->Blt(nullptr, m_pBackSurface, nullptr, DDBLT_WAIT, nullptr);
        }
    }
}

void GameKernel::restoreLostSurfaces()
{
    if (m_pFrontSurface != nullptr && m_pFrontSurface->IsLost() != DD_OK) {
        if (m_pBackSurface != nullptr && m_pBackSurface->IsLost() != DD_OK) {
            m_pBackSurface->Restore();
        }
        m_pFrontSurface->Restore();
    }
}

bool GameKernel::processOneMessage()
{
    MSG msg{};
    // A quit or a close goes before the input messages still queued, so the
    // game leaves within a frame or two however busy the player's hands were.
    const bool bFound = PeekMessageA(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE) != 0 ||
                        PeekMessageA(&msg, m_hWnd, WM_CLOSE, WM_CLOSE, PM_REMOVE) != 0 ||
                        PeekMessageA(&msg, m_hWnd, 0, 0, PM_REMOVE) != 0;
    if (bFound) {
        if (msg.message == WM_QUIT) {
            // The window was closed (or Alt+F4): leave through the game's own
            // exit, so the shutdown writes the settings and releases everything.
            m_bQuitRequested = true;
            m_nRunState = RUNSTATE_EXIT;
            g_bVideoPlaying = 0;
            return true;
        }
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    return true;
}

namespace {

constexpr std::int32_t INTRO_PICTURE = 2040;
constexpr std::uint8_t SCAN_ESCAPE = 0x01;

void fillGrey(GameKernel& kernel, std::uint8_t nLevel)
{
    kernel.fillScreen(static_cast<std::uint32_t>(nLevel) * 0x010101u);
}

} // namespace

bool GameKernel::runIntro()
{
    if (!loadComponentLoader() || m_pCanvas == nullptr) {
        return false;
    }
    Picture picture;
    loadPicture(0, INTRO_PICTURE, &picture);
    // Black to white.
    for (std::int32_t v = 0; v <= 0xFD && !isQuitRequested(); v += 2) {
        fillGrey(*this, static_cast<std::uint8_t>(v));
        presentFrame();
    }
    fillGrey(*this, 0xFF);
    // The studio picture fades in and out over white; a click or Escape skips.
    bool bSkipped = false;
    std::int32_t nAlpha = 0;
    std::int32_t nStep = 3;
    do {
        m_pInput->Update();
        if (m_pInput->IsButtonClicked(1) != 0 || m_pInput->IsKeyDown(SCAN_ESCAPE) != 0) {
            bSkipped = true;
            break;
        }
        if (nAlpha > 255) {
            nStep = -3;
        }
        fillGrey(*this, 0xFF);
        const DrawEffect effect{DRAWEFFECT_ALPHA, 0, static_cast<std::uint16_t>(nAlpha), nullptr};
        m_pCanvas->Draw(0, 0, &picture, &effect);
        presentFrame();
        nAlpha += nStep;
    } while (nAlpha >= 3 && !isQuitRequested());
    if (!bSkipped && !isQuitRequested()) {
        m_sceneEntries.playVideo(*this, "Data/Video/mire_fox.ton", 320, 240, 640, 480);
    }
    return true;
}
