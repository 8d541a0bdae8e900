/*
 * Runs the city menu. run loads the backdrop and five spot pictures, fades in, and registers the
 * spots' normal pictures as hit regions. A refused registration sends the game back to the title.
 * Otherwise the modal loop calls frame each pass until m_bRunning clears. frame draws the animated
 * backdrop and the rising spots, sends the right button back to the title, and hands a latched
 * left press to click. Spots 0 to 2 pick a map-bank city directly. Spots 3 and 4 open the city
 * list when the bank is large enough; otherwise they count locked clicks for lockedClick.
 * s_bClickLatch is file-level, so its value survives between visits.
 */
#include "screens/front_end/city_select_screen.h"

#include <iterator>

#include "IKDirectInput.h"
#include "kernel/game_kernel.h"
#include "kernel/game_world.h"
#include "screens/front_end/city_list_screen.h"
#include "screens/front_end/front_end_ids.h"
#include "screens/front_end/menu_backdrop.h"
#include "screens/front_end/spot_panels.h"
#include "simulation/city/city_map.h"
#include "ui/control.h"
#include "ui/modal_loop.h"
#include "kernel/city_kernel_host.h"
#include "win32/time.h"

namespace {

constexpr std::int32_t kSpotCount = 5;
constexpr std::int32_t kFirstListSpot = 3;
// The lists open from this many cities on; they start at these records.
constexpr std::int32_t kFirstListFrom = 3;
// Example: with 10 cities, the first list opens showing records 3 to 9, and the second stays
// locked because 10 is under 15.
constexpr std::int32_t kSecondListFrom = 15;
constexpr std::uint32_t kAnimationStepMs = 200;

// Set when a left press was handled, cleared once no button is down; kept
// from one visit of the menu to the next.
std::uint8_t s_bClickLatch = 0;

class CitySelectScreen
{
public:
    explicit CitySelectScreen(GameKernel& kernel) : m_kernel(kernel) {}

    bool run()
    {
        m_backdrop.load(m_kernel);
        m_spots.load(m_kernel, front_end_ids::CITY_SPOTS, kSpotCount, 300);
        fadeThroughCover(m_kernel, m_backdrop.m_cover, [this] { drawStill(); }, 249, -FADE_STEP, FADE_FRAMES);
        CityKernelHost host(m_kernel);
        // Read once per visit; both click and its list checks use this count.
        m_nCityCount = CityMap::getMapBankCount(&host);
        const Picture* masks[kSpotCount];
        const std::int32_t anZero[kSpotCount] = {};
        for (std::int32_t i = 0; i < kSpotCount; ++i) {
            masks[i] = &m_spots.m_normal[i];
        }
        if (!m_regions.add(m_kernel, masks, anZero, anZero, kSpotCount)) {
            reportRegionError(m_kernel);
            // Asking again would show the same box forever: back to the title.
            m_kernel.m_nRunState = RUNSTATE_TITLE;
            return false;
        }
        // The first animation step falls 200 ms after the menu starts.
        m_nNextStep = GetTickCount() + kAnimationStepMs;
        m_kernel.m_pInput->Update();
        // A button still held from the screen before is no click.
        if (m_kernel.m_pInput->IsButtonDown(0) == 0) {
            s_bClickLatch = 1;
        }
        Panel panel;
        ModalLoopSteps steps;
        steps.afterInput = [this] { frame(); };
        steps.cursorShape = [this](std::uint8_t) { return m_nHovered >= 0 ? CURSOR_ACTIVE : CURSOR_ARROW; };
        steps.isFinished = [this] { return m_bRunning == 0; };
        runModalLoop(m_kernel, panel, steps);
        // The fade-out draws the still picture, not the last animated frame.
        fadeThroughCover(m_kernel, m_backdrop.m_cover, [this] { drawStill(); }, 0, FADE_STEP, FADE_OUT_FRAMES);
        fillScreenBlack(m_kernel);
        m_regions.remove(m_kernel);
        m_kernel.presentFrame();
        return true;
    }

private:
    void drawStill()
    {
        m_backdrop.drawStill(m_kernel);
        m_spots.drawNormal(m_kernel);
    }

    void frame()
    {
        if (m_bGreeted == 0) {
            // The greeting is queued on the first frame only, after the fade-in has finished.
            queueVoiceClips(m_kernel, front_end_ids::CITY_GREETING, std::size(front_end_ids::CITY_GREETING));
            m_bGreeted = 1;
        }
        fillScreenBlack(m_kernel);
        m_backdrop.drawBackground(m_kernel);
        m_backdrop.drawAnimationFrame(m_kernel, m_nFrame);
        const std::uint32_t nNow = GetTickCount();
        if (nNow >= m_nNextStep) {
            m_nFrame = (m_nFrame + 1) % front_end_ids::ANIMATION_FRAME_COUNT;
            m_nNextStep = nNow + kAnimationStepMs;
        }
        std::int32_t x = 0;
        std::int32_t y = 0;
        mousePosition(m_kernel, x, y);
        m_nHovered = m_regions.hitTest(m_kernel, x, y);
        m_spots.drawRising(m_kernel, m_nHovered);
        IKDirectInput& input = *m_kernel.m_pInput;
        // This returns before the left button is tested, so the right button wins when both are
        // down in one frame.
        if (input.IsButtonDown(2) != 0) {
            m_kernel.playSoundEffect4();
            m_kernel.m_nRunState = RUNSTATE_TITLE;
            m_kernel.m_bFlushVoiceQueue = 1;
            m_bRunning = 0;
            return;
        }
        // Only a press that finds the latch clear reaches click. The latch clears only on a frame
        // where button 1 is up and button 0 is down.
        if (input.IsButtonDown(1) != 0 && s_bClickLatch == 0) {
            s_bClickLatch = 1;
            click(m_regions.hitTest(m_kernel, x, y));
        } else if (input.IsButtonDown(1) == 0 && input.IsButtonDown(0) != 0) {
            s_bClickLatch = 0;
        }
    }

    void click(std::int32_t nSpot)
    {
        if (nSpot < 0) {
            return;
        }
        if (nSpot < kFirstListSpot) {
            // A city the map bank does not hold cannot be played.
            if (nSpot >= m_nCityCount) {
                // The click is refused with the error sound, and the menu stays open.
                m_kernel.playSoundEffect4();
                return;
            }
            m_kernel.m_bFlushVoiceQueue = 1;
            m_kernel.playSoundEffect2();
            // The spot number itself is the map-bank record index.
            m_kernel.m_pGameWorld->m_nCityIndex = static_cast<std::uint32_t>(nSpot);
            m_kernel.m_nRunState = RUNSTATE_CHAIN_SELECT;
            m_bRunning = 0;
            return;
        }
        m_kernel.m_bFlushVoiceQueue = 1;
        m_kernel.playSoundEffect2();
        const bool bFirst = nSpot == kFirstListSpot;
        // The first list needs more than 3 cities; the second needs at least 15.
        const bool bOpen = bFirst ? m_nCityCount > kFirstListFrom : m_nCityCount >= kSecondListFrom;
        if (!bOpen) {
            lockedClick(bFirst ? 0 : 1);
            return;
        }
        // The list returns true only on a pick. When it is closed with the right button, this menu
        // keeps running, although the list has already stored the city-menu run state.
        if (runCityListScreen(m_kernel, bFirst ? kFirstListFrom : kSecondListFrom)) {
            m_kernel.m_nRunState = RUNSTATE_CHAIN_SELECT;
            m_bRunning = 0;
        }
    }

    void lockedClick(std::int32_t nList)
    {
        // Each list has its own counter. The counters are members, so they restart at 0 on each
        // visit.
        std::int32_t& nCounter = m_anLockedClicks[nList];
        const std::int32_t* pClips = nList == 0 ? front_end_ids::LOCKED_CLIPS_FIRST : front_end_ids::LOCKED_CLIPS_SECOND;
        // The counter runs 0 to 9, so entries 0 to 9 of the chosen table are used. On the tenth
        // click the clip is set, then the scene plays and the counter goes back to 0.
        m_kernel.m_nVoiceClip = pClips[nCounter];
        if (nCounter == 9) {
            playLockedButtonAnimation(m_kernel);
            nCounter = 0;
        } else {
            ++nCounter;
        }
    }

    GameKernel& m_kernel;
    MenuBackdrop m_backdrop;
    SpotPanels m_spots;
    MenuRegions m_regions;
    std::int32_t m_nCityCount = 0;
    std::int32_t m_anLockedClicks[2] = {};
    std::int32_t m_nFrame = 0;
    std::uint32_t m_nNextStep = 0;
    std::uint8_t m_bGreeted = 0;
    std::uint8_t m_bRunning = 1;
    std::int32_t m_nHovered = -1;
};

// How long each picture of the locked scene stays, in ms.
std::uint32_t lockedSceneDuration(std::int32_t k)
{
    // Example over 22 pictures: indexes 0 to 3, 18, 19 and 21 take 1000 ms (7 s), 20 takes 3000
    // ms, and the other 14 take 500 ms (7 s). The total is 17 s.
    if (k < 4 || k == 18 || k == 19 || k == 21) {
        return 1000;
    }
    return k == 20 ? 3000 : 500;
}

} // namespace

bool runCitySelectScreen(GameKernel& kernel)
{
    // Without input, a canvas or a game world, the menu is skipped, the game returns to the title,
    // and false is returned.
    if (kernel.m_pInput == nullptr || kernel.m_pCanvas == nullptr || kernel.m_pGameWorld == nullptr) {
        kernel.m_nRunState = RUNSTATE_TITLE;
        return false;
    }
    CitySelectScreen screen(kernel);
    return screen.run();
}

bool playLockedButtonAnimation(GameKernel& kernel)
{
    Picture pictures[front_end_ids::LOCKED_SCENE_COUNT];
    for (std::int32_t k = 0; k < front_end_ids::LOCKED_SCENE_COUNT; ++k) {
        // All pictures are loaded before the first one is shown, so loading does not eat into any
        // picture's time.
        kernel.loadPicture(0, front_end_ids::LOCKED_SCENE_FIRST + k, &pictures[k]);
    }
    Picture black;
    // A black cover the size of the screen, used for the closing fade.
    black.createSolid(static_cast<std::uint32_t>(kernel.m_nScreenWidth),
                      static_cast<std::uint32_t>(kernel.m_nScreenHeight), 0);
    // A quit request stops the scene after the current picture.
    for (std::int32_t k = 0; k < front_end_ids::LOCKED_SCENE_COUNT && !kernel.isQuitRequested(); ++k) {
        fillScreenBlack(kernel);
        const std::uint32_t nEnd = timeGetTime() + lockedSceneDuration(k);
        // Input is polled but cannot cut the scene short.
        while (timeGetTime() < nEnd && !kernel.isQuitRequested()) {
            kernel.m_pInput->Update();
            fillScreenBlack(kernel);
            drawPicture(kernel, pictures[k], 0, 0);
            kernel.drawCursor(CURSOR_ARROW, 0);
            kernel.presentFrame();
        }
        // One more frame is presented between pictures.
        kernel.drawCursor(CURSOR_ARROW, 0);
        kernel.presentFrame();
    }
    fadeThroughCover(kernel, black, [&kernel] { fillScreenBlack(kernel); }, 0, FADE_STEP, FADE_OUT_FRAMES);
    kernel.presentFrame();
    return true;
}
