/*
 * Runs city effects triggered by typed key sequences. pollEffectKeys matches a sequence and
 * dispatches on the effect's type: a one-time unlock of special candidates, a store effect through
 * runStoreEffect, or any other effect through runAreaEffect. Both runners first call runPlacement,
 * a modal frame loop of its own that keeps the city live and marks the target under the cursor
 * until the player clicks or cancels. runAreaEffect then plays the effect's picture bank over a
 * captured copy of the screen and applies the effect to the map afterwards. runStoreEffect hands a
 * found store to the stored animation callback.
 */
#include "views/city/city_effect_runner.h"

#include <algorithm>
#include <string>
#include <utility>

#include "ICanvas.h"
#include "IKDirectInput.h"
#include "kernel/game_kernel.h"
#include "kernel/game_world.h"
#include "simulation/city_effects.h"
#include "simulation/company.h"
#include "simulation/hire_pool.h"
#include "ui/control.h"
#include "ui/dialog_ids.h"
#include "win32/threads.h"
#include "win32/time.h"

namespace {
constexpr std::int32_t CAR_LIMIT = 200;
// Alpha for the single drawCapturedScreen call between the two captures; the second capture keeps
// that result as the backdrop each frame redraws.
constexpr std::uint8_t DIM_ALPHA = 128;
constexpr std::uint16_t CAPTURE_OPAQUE_ALPHA = 65535;
// Buttons are compared with ==, so holding left and right together (3) neither places nor cancels.
constexpr std::uint8_t BUTTON_LEFT = 1;
constexpr std::uint8_t BUTTON_RIGHT = 2;

CityPoint unpackPoint(std::uint32_t nPosition)
{
    // The low 16 bits give x and the high 16 bits give y, each cast to int16, so 0x00C80064 gives
    // (100, 200) and halves over 32767 become negative.
    return CityPoint{static_cast<std::int16_t>(nPosition & 0xFFFF), static_cast<std::int16_t>(nPosition >> 16)};
}
} // namespace

// The animation callback may be empty; runStoreEffect checks it before calling.
CityEffectRunner::CityEffectRunner(GameKernel& kernel, CityMap& map, CityPictures& pictures,
                                   StoreAnimationPlayer playStoreAnimation)
    : m_kernel(kernel), m_map(map), m_pictures(pictures), m_renderer(map, pictures),
      m_playStoreAnimation(std::move(playStoreAnimation))
{
}

// A matched sequence always plays the sound. The special-candidates effect reports bRan even when
// it was already unlocked or the world has no hire pool, so it adds candidates at most once.
CityEffectOutcome CityEffectRunner::pollEffectKeys()
{
    CityEffectOutcome outcome;
    // A negative value means no sequence was completed; the default outcome is returned.
    const std::int32_t nEffect = m_map.pollTypedSequence();
    if (nEffect < 0) {
        return outcome;
    }
    m_kernel.playSoundEffect12();
    const CityEffect& effect = m_map.m_effects[static_cast<std::size_t>(nEffect)];
    GameWorld* pWorld = m_kernel.m_pGameWorld;
    if (effect.m_nType == EFFECT_SPECIAL_CANDIDATES) {
        if (pWorld != nullptr && pWorld->m_bSpecialFacesUnlocked == 0 && pWorld->m_pPlayerCompany != nullptr &&
            pWorld->m_pPlayerCompany->m_pHirePool != nullptr) {
            pWorld->m_pPlayerCompany->m_pHirePool->addSpecialCandidates(&m_kernel);
            pWorld->m_bSpecialFacesUnlocked = 1;
        }
        outcome.bRan = true;
        return outcome;
    }
    if (effect.m_nType == EFFECT_STORE) {
        outcome.bRan = runStoreEffect(nEffect, outcome.nShowStore);
        return outcome;
    }
    runAreaEffect(nEffect);
    outcome.bRan = true;
    return outcome;
}

void CityEffectRunner::markArea(const CityEffect& effect, CityPoint cursor)
{
    ICanvas* pCanvas = m_kernel.m_pCanvas;
    const CityPoint start = getEffectAreaStart(effect, cursor);
    // The area spans params[0] by params[1] cells from the start cell, so a 3×2 effect marks 6
    // cells. Cells off the map are skipped, so near an edge only the inside part is marked.
    for (std::int32_t dx = 0; dx < effect.m_nParams[0]; ++dx) {
        for (std::int32_t dy = 0; dy < effect.m_nParams[1]; ++dy) {
            const std::int32_t x = start.x + dx;
            const std::int32_t y = start.y + dy;
            if (m_map.isInMap(x, y)) {
                // The frame marks lie under the buildings.
                m_renderer.drawFootprintFrame(pCanvas, x, y, 1, 1, 0);
                m_renderer.drawBuildingMarked(pCanvas, x, y);
            }
        }
    }
}

void CityEffectRunner::markStoreCell(const CityEffect& effect, CityPoint cursor)
{
    // Marks nothing when the cursor is off the map or over a cell without build info.
    if (!m_map.isInMap(cursor.x, cursor.y) || m_map.getBuildInfoAt(cursor.x, cursor.y) == nullptr) {
        return;
    }
    const std::int32_t nKind = m_map.getBuildingKind(cursor.x, cursor.y);
    const Company* pPlayer = m_kernel.m_pGameWorld != nullptr ? m_kernel.m_pGameWorld->m_pPlayerCompany : nullptr;
    // Mode 0 targets building kinds 0 to 3; mode 1 targets the kind equal to the player's company
    // type. A target gets frame style 0 and anything else style 1.
    const bool bTarget = (effect.m_nParams[3] == 0 && nKind >= 0 && nKind <= 3) ||
                         (effect.m_nParams[3] == 1 && pPlayer != nullptr &&
                          nKind == static_cast<std::int32_t>(pPlayer->m_nCompanyType));
    m_renderer.drawFootprintFrame(m_kernel.m_pCanvas, cursor.x, cursor.y, 1, 1, bTarget ? 0 : 1);
    m_renderer.drawBuildingMarked(m_kernel.m_pCanvas, cursor.x, cursor.y);
}

// Writes clicked only when it returns true. Escape, a lone right button or a quit request return
// false.
bool CityEffectRunner::runPlacement(const CityEffect& effect, bool bStoreEffect, CityPoint& clicked)
{
    IKDirectInput& input = *m_kernel.m_pInput;
    bool bDrawn = false;
    while (!m_kernel.isQuitRequested()) {
        input.Update();
        const std::uint8_t nButtons = input.GetButtons();
        const CityPoint mouse = unpackPoint(input.GetMousePosition());
        m_kernel.fillScreen(0);
        if (input.IsKeyDown(SCAN_ESCAPE) != 0 || nButtons == BUTTON_RIGHT) {
            return false;
        }
        if (nButtons == BUTTON_LEFT) {
            // The click places what the last frame showed; one down before
            // any frame was drawn takes the cell under the cursor then. The
            // black canvas is not shown: the caller draws over it.
            if (!bDrawn) {
                m_map.trackPoint(nButtons, mouse);
            }
            clicked = m_map.getCursorCell();
            return true;
        }
        m_map.trackPoint(nButtons, mouse);
        m_map.edgeScroll();
        m_map.spawnCars(CAR_LIMIT);
        // Cars advance by the current system time, as in the normal city view.
        m_map.moveCars(timeGetTime());
        m_renderer.drawCity(m_kernel.m_pCanvas, true);
        const CityPoint cursor = m_map.getCursorCell();
        if (bStoreEffect) {
            markStoreCell(effect, cursor);
        } else {
            markArea(effect, cursor);
        }
        m_kernel.drawCursor(CURSOR_ARROW, 0);
        m_kernel.presentFrame();
        bDrawn = true;
    }
    return false;
}

void CityEffectRunner::waitUntil(std::uint32_t nDeadline)
{
    constexpr std::int32_t MESSAGE_STEP_MS = 10;
    // Time left is taken as a signed difference, so a passed deadline gives no wait and timer
    // wraparound still works. For example, 25 ms left sleeps 10, 10 and then 5, pumping one
    // message before each sleep.
    for (std::int32_t nLeft = static_cast<std::int32_t>(nDeadline - timeGetTime());
         nLeft > 0 && !m_kernel.isQuitRequested(); nLeft = static_cast<std::int32_t>(nDeadline - timeGetTime())) {
        m_kernel.processOneMessage();
        Sleep(static_cast<DWORD>(std::min(nLeft, MESSAGE_STEP_MS)));
    }
}

void CityEffectRunner::runAreaEffect(std::int32_t nEffect)
{
    // Invalid indexes, missing input or canvas, and unusable effects are ignored.
    if (nEffect < 0 || static_cast<std::size_t>(nEffect) >= m_map.m_effects.size() || m_kernel.m_pInput == nullptr ||
        m_kernel.m_pCanvas == nullptr) {
        return;
    }
    const CityEffect& effect = m_map.m_effects[static_cast<std::size_t>(nEffect)];
    if (!effect.m_bUsable) {
        return;
    }
    m_kernel.playSoundEffect40();
    CityPoint cursor = m_map.getCursorCell();
    // A money effect skips placement and uses the current cursor cell.
    if (effect.m_nType != EFFECT_MONEY && !runPlacement(effect, false, cursor)) {
        return;
    }
    // A usable effect's name is a plain file name (the table's reader saw to it).
    PicturePairArray frames;
    m_pictures.loadPictureBank(("Data\\Effect\\" + effect.m_sName).c_str(), frames);
    ICanvas* pCanvas = m_kernel.m_pCanvas;
    m_renderer.drawCity(pCanvas, true);
    m_kernel.presentFrame();
    m_kernel.captureScreen();
    m_kernel.drawCapturedScreen(1, DIM_ALPHA);
    m_kernel.captureScreen();

    Company* pPlayer = m_kernel.m_pGameWorld != nullptr ? m_kernel.m_pGameWorld->m_pPlayerCompany : nullptr;
    if (pPlayer != nullptr) {
        // Reputation drops before the animation and regardless of how it ends.
        cutReputation(*pPlayer, effect);
    }
    const bool bMoney = effect.m_nType == EFFECT_MONEY && pPlayer != nullptr;
    // params[0] is sign-extended before the add, so a cash of 1000 with params[0] of -300 gives a
    // target of 700 through unsigned wraparound.
    const std::uint64_t nTarget = bMoney ? pPlayer->m_qwCash + static_cast<std::uint64_t>(std::int64_t{effect.m_nParams[0]}) : 0;
    const std::int64_t nPerFrame = getMoneyPerFrame(effect, static_cast<std::int32_t>(frames.size()));
    // A negative frame time is clamped to 0, which shows frames without waiting.
    const auto nFrameTime = static_cast<std::uint32_t>(std::max(effect.m_nParams[2], 0));
    std::uint32_t nDeadline = timeGetTime() + nFrameTime;
    m_nFramesShown = 0;
    // Quit is checked only before each play. Within a play, waitUntil returns at once after a
    // quit, so the remaining frames are drawn unpaced.
    for (std::int32_t nPlay = 0; nPlay < effect.m_nParams[3] && !m_kernel.isQuitRequested(); ++nPlay) {
        for (const PicturePair& frame : frames) {
            m_kernel.drawCapturedScreen(0, CAPTURE_OPAQUE_ALPHA);
            if (frame.m_pPicture) {
                // Frames are centred; an 800×600 screen and a 200×100 picture put it at (300,
                // 250).
                pCanvas->Draw(m_kernel.m_nScreenWidth / 2 - static_cast<std::int32_t>(frame.m_pPicture->m_nWidth) / 2,
                              m_kernel.m_nScreenHeight / 2 - static_cast<std::int32_t>(frame.m_pPicture->m_nHeight) / 2,
                              frame.m_pPicture.get(), nullptr);
            }
            if (bMoney) {
                pPlayer->m_qwCash += static_cast<std::uint64_t>(nPerFrame);
            }
            m_kernel.presentFrame();
            ++m_nFramesShown;
            waitUntil(nDeadline);
            // Each deadline is measured from after the wait, so each frame lasts at least
            // nFrameTime plus its drawing time.
            nDeadline = timeGetTime() + nFrameTime;
        }
    }
    if (bMoney) {
        // Setting the target exactly removes any per-frame rounding and also covers a bank with no
        // frames or an interrupted animation.
        pPlayer->m_qwCash = nTarget;
    }
    // The effect is applied even when a quit cut the animation short.
    applyAreaEffect(m_map, effect, cursor);
    // Only effects that change the map rebuild car sources and the minimap.
    if (effect.m_nType != EFFECT_MONEY && m_map.m_pPictures != nullptr) {
        m_map.findCarSources();
        m_map.m_pPictures->buildMinimap(m_map);
    }
}

bool CityEffectRunner::runStoreEffect(std::int32_t nEffect, std::int32_t& nOwnStore)
{
    // nOwnStore is -1 on every early return.
    nOwnStore = -1;
    if (nEffect < 0 || static_cast<std::size_t>(nEffect) >= m_map.m_effects.size() || m_kernel.m_pInput == nullptr ||
        m_kernel.m_pCanvas == nullptr || m_kernel.m_pGameWorld == nullptr) {
        return false;
    }
    const CityEffect& effect = m_map.m_effects[static_cast<std::size_t>(nEffect)];
    CityPoint clicked = m_map.getCursorCell();
    if (!runPlacement(effect, true, clicked)) {
        return false;
    }
    GameWorld& world = *m_kernel.m_pGameWorld;
    if (world.m_pPlayerCompany != nullptr) {
        // The cut happens before applyStoreEffect, so it applies even when no store is found.
        cutReputation(*world.m_pPlayerCompany, effect);
    }
    Store* pStore = nullptr;
    const bool bFound =
        applyStoreEffect(m_map, effect, clicked, world.m_pPlayerCompany, world.m_rivals, nOwnStore, pStore);
    // The callback runs only for a found store with nOwnStore still negative, and receives the
    // effect number plus one.
    if (bFound && nOwnStore < 0 && pStore != nullptr && m_playStoreAnimation) {
        m_playStoreAnimation(static_cast<std::uint32_t>(effect.m_nNumber + 1), pStore);
    }
    return bFound;
}

void CityEffectRunner::drawTypedKeys(std::int32_t x, std::int32_t y)
{
    const std::string sText = m_map.getTypedText();
    // Draws nothing when no keys have been typed.
    if (sText.empty() || m_kernel.m_pCanvas == nullptr) {
        return;
    }
    Picture text;
    text.createText(m_kernel.m_pFont, sText.c_str(), 0x000000, 0xFFFFFF);
    m_kernel.m_pCanvas->Draw(x, y, &text, nullptr);
}
