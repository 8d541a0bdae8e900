/*
 * Runs the title menu. It loads the backdrop and five spots, fades in from the cover, registers
 * the spots' regions, and then lets the modal loop call frame until a left click on a spot sets
 * m_nChoice. frame redraws the scene, advances the animation on a 200 ms clock, hit-tests the
 * mouse for hover and detects clicks by their press edge. choose stores the run state, and close
 * darkens the screen while the last voice clip plays, then removes the regions.
 */
#include "screens/front_end/title_screen.h"

#include <iterator>

#include "IKDirectInput.h"
#include "kernel/game_kernel.h"
#include "screens/front_end/front_end_ids.h"
#include "screens/front_end/menu_backdrop.h"
#include "screens/front_end/spot_panels.h"
#include "ui/control.h"
#include "ui/modal_loop.h"
#include "win32/time.h"

namespace {

constexpr std::int32_t kSpotCount = 5;
// This array is indexed by spot, so the spot order of TITLE_SPOTS must match this order of run
// states.
constexpr std::int32_t kChoiceStates[kSpotCount] = {RUNSTATE_CITY_SELECT, RUNSTATE_LOAD_GAME, RUNSTATE_START_VIDEO,
                                                     RUNSTATE_CREDITS, RUNSTATE_EXIT};
constexpr std::uint32_t kAnimationStepMs = 200;
// The closing fade waits for the clip that is talking, but never longer.
constexpr std::uint32_t kLongestFadeMs = 10000;

class TitleScreen
{
public:
    explicit TitleScreen(GameKernel& kernel) : m_kernel(kernel) {}

    bool run()
    {
        load();
        // The cover starts at 249 and falls by 6 over 42 frames to 3, uncovering the still frame.
        fadeThroughCover(m_kernel, m_backdrop.m_cover, [this] { drawStill(); }, 249, -FADE_STEP, FADE_FRAMES);
        const Picture* masks[kSpotCount];
        // Every spot picture is screen-sized, so all regions sit at the origin.
        const std::int32_t anZero[kSpotCount] = {};
        for (std::int32_t i = 0; i < kSpotCount; ++i) {
            masks[i] = &m_spots.m_normal[i];
        }
        if (!m_regions.add(m_kernel, masks, anZero, anZero, kSpotCount)) {
            reportRegionError(m_kernel);
            // Without its hot spots the menu cannot be used: asking again would
            // show the same box forever, so the program ends.
            m_kernel.m_nRunState = RUNSTATE_EXIT;
            return false;
        }
        m_nNextStep = GetTickCount() + kAnimationStepMs;
        m_kernel.m_pInput->Update();
        // A button still held from the screen before is no click.
        m_bPrevLeft = m_kernel.m_pInput->IsButtonDown(1);
        Panel panel;
        ModalLoopSteps steps;
        steps.afterInput = [this] { frame(); };
        // The arrow becomes the active cursor while any spot is under the mouse.
        steps.cursorShape = [this](std::uint8_t) { return m_nHovered >= 0 ? CURSOR_ACTIVE : CURSOR_ARROW; };
        steps.isFinished = [this] { return m_nChoice >= 0; };
        runModalLoop(m_kernel, panel, steps);
        close();
        return true;
    }

private:
    void load()
    {
        m_backdrop.load(m_kernel);
        m_spots.load(m_kernel, front_end_ids::TITLE_SPOTS, kSpotCount, 300);
    }

    void drawStill()
    {
        m_backdrop.drawStill(m_kernel);
        m_spots.drawNormal(m_kernel);
    }

    void frame()
    {
        // The greeting is queued on the first frame only.
        if (m_bGreeted == 0) {
            queueVoiceClips(m_kernel, front_end_ids::TITLE_GREETING, std::size(front_end_ids::TITLE_GREETING));
            m_bGreeted = 1;
        }
        fillScreenBlack(m_kernel);
        m_backdrop.drawBackground(m_kernel);
        // The animation layer is drawn opaque: the fade-in showed its first
        // frame opaque too.
        m_backdrop.drawAnimationFrame(m_kernel, m_nFrame);
        const std::uint32_t nNow = GetTickCount();
        // The animation moves at most one frame per call, 200 ms after its last step, and wraps
        // after the last frame.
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
        // The right button only plays a sound. A left press counts only on the frame it goes down,
        // because m_bPrevLeft holds the previous frame's state.
        if (input.IsButtonDown(2) != 0) {
            m_kernel.playSoundEffect4();
        } else if (input.IsButtonDown(1) != 0 && m_bPrevLeft == 0) {
            // A click outside every spot gives -1, which choose ignores.
            choose(m_regions.hitTest(m_kernel, x, y));
        }
        m_bPrevLeft = input.IsButtonDown(1);
    }

    void choose(std::int32_t nSpot)
    {
        if (nSpot < 0) {
            return;
        }
        m_kernel.playSoundEffect2();
        if (kChoiceStates[nSpot] == RUNSTATE_EXIT) {
            // The farewell starts at once, over whatever was queued.
            m_kernel.m_nVoiceClip = front_end_ids::TITLE_FAREWELL_CLIP;
        } else {
            // For every other choice, the voice thread is asked to empty its queue instead of
            // being given a new clip.
            m_kernel.m_bFlushVoiceQueue = 1;
        }
        m_kernel.m_nRunState = kChoiceStates[nSpot];
        // A non-negative choice ends the modal loop through isFinished.
        m_nChoice = nSpot;
    }

    void close()
    {
        m_kernel.clearVoiceQueue();
        // Black while the clip that is talking ends; a clip that never ends
        // (or a quit request) does not hold the game here.
        const std::uint32_t nEnd = GetTickCount() + kLongestFadeMs;
        // nAlpha climbs by 6 a frame and is clamped to 256 when drawn. From the 43rd frame on the
        // screen is fully black, and it stays so until the clip stops, a quit is requested or 10
        // seconds pass.
        for (std::int32_t nAlpha = 0; m_kernel.m_bVoicePlaying != 0 && !m_kernel.isQuitRequested() &&
                                      GetTickCount() < nEnd;
             nAlpha += FADE_STEP) {
            drawStill();
            drawPictureAlpha(m_kernel, m_backdrop.m_cover, 0, 0, nAlpha);
            m_kernel.presentFrame();
        }
        // The regions are removed before leaving, so none of this menu's spots stay in the UI
        // buffer.
        fillScreenBlack(m_kernel);
        m_regions.remove(m_kernel);
        m_kernel.presentFrame();
    }

    GameKernel& m_kernel;
    MenuBackdrop m_backdrop;
    SpotPanels m_spots;
    MenuRegions m_regions;
    std::int32_t m_nFrame = 0;
    std::uint32_t m_nNextStep = 0;
    std::uint8_t m_bPrevLeft = 0;
    std::uint8_t m_bGreeted = 0;
    std::int32_t m_nHovered = -1;
    std::int32_t m_nChoice = -1;
};

} // namespace

bool runTitleScreen(GameKernel& kernel)
{
    // TitleScreen dereferences the input without checking it, so the menu is not entered without
    // input and canvas.
    if (kernel.m_pInput == nullptr || kernel.m_pCanvas == nullptr) {
        kernel.m_nRunState = RUNSTATE_EXIT;
        return false;
    }
    TitleScreen screen(kernel);
    return screen.run();
}
