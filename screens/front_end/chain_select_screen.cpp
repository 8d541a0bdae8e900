/*
 * Runs the chain menu of a new game. create loads the backdrop and the normal, hover and panel
 * pictures of six spots, replaces the game world's player company with a new one, and registers
 * the normal pictures as hit regions. run fades in, then lets the modal loop call frame on each
 * pass until choose or the right button clears m_bRunning, then fades out and removes the regions.
 * frame draws the animated backdrop, the five ordinary spots with their sliding panels, and the
 * sixth spot once m_sequence has reported the key sequence. A click hands the hit spot to choose,
 * which applies the chain type and sets the next run state.
 */
#include "screens/front_end/chain_select_screen.h"

#include "IKDirectInput.h"
#include "kernel/game_kernel.h"
#include "kernel/game_world.h"
#include "screens/front_end/front_end_ids.h"
#include "screens/front_end/menu_backdrop.h"
#include "simulation/chain_choice.h"
#include "simulation/company.h"
#include "ui/control.h"
#include "ui/key_sequence.h"
#include "ui/modal_loop.h"
#include "win32/time.h"

namespace {

constexpr std::int32_t kSpotCount = 6;
// Spots 0 to 4 are the ordinary chains. Index 5 is drawn and clickable only after m_bUnlocked is
// set, and the per-spot offset and latch arrays have only kHiddenSpot entries.
constexpr std::int32_t kHiddenSpot = 5;
// Maps a spot index to the chain type given to applyChainChoice. Spot 2 carries CHAIN_OWN, which
// choose sends to the logo editor instead of the rival menu.
constexpr std::uint32_t kChainTypes[kSpotCount] = {0, 2, CHAIN_OWN, 1, 3, CHAIN_HIDDEN};
// Only the hidden spot is shifted, by 648 in x. The other spots are drawn and registered at the
// origin.
constexpr std::int32_t kSpotX[kSpotCount] = {0, 0, 0, 0, 0, 648};
constexpr std::int32_t kSpotY[kSpotCount] = {};
// A panel is drawn at y = 150 - offset and its offset moves in steps of 10. An offset of 0 leaves
// it 150 pixels low, and a full rise from 0 to 150 takes 15 frames.
constexpr std::int32_t kPanelTravel = 150;
// The hidden spot is drawn at y = -offset. It starts 165 pixels up and moves down 10 per frame
// while the offset is above 0.
constexpr std::int32_t kHiddenDropFrom = 165;
// frame advances the backdrop animation once more than this many ms have passed since m_nLastStep.
constexpr std::uint32_t kAnimationStepMs = 500;

// Key-table indexes of the hidden sequence: "HIDDEN CHAIN".
std::uint32_t key(char c)
{
    // Maps 'A' to 'Z' onto entries 0 to 25 of g_aSequenceKeyCodes and a space onto entry 26. Only
    // capitals and spaces have a defined entry here.
    return c == ' ' ? g_aSequenceKeyCodes[26] : g_aSequenceKeyCodes[c - 'A'];
}

class ChainSelectScreen
{
public:
    explicit ChainSelectScreen(GameKernel& kernel) : m_kernel(kernel)
    {
        const char szSequence[] = "HIDDEN CHAIN";
        // 12 is the length of the string without its terminating null, so each visible character
        // becomes one key code for m_sequence.
        for (std::int32_t i = 0; i < 12; ++i) {
            m_anSequence[i] = key(szSequence[i]);
        }
    }

    void create()
    {
        m_backdrop.load(m_kernel);
        for (std::int32_t i = 0; i < kSpotCount; ++i) {
            m_kernel.loadPicture(0, front_end_ids::CHAIN_SPOTS[i].nNormal, &m_normal[i]);
            m_kernel.loadPicture(0, front_end_ids::CHAIN_SPOTS[i].nHover, &m_hover[i]);
            m_kernel.loadPicture(0, front_end_ids::CHAIN_SPOTS[i].nPanel, &m_panel[i]);
        }
        GameWorld& world = *m_kernel.m_pGameWorld;
        // The previous player company is deleted and a fresh, initialised one takes its place on
        // each visit, so a chain picked here starts from a new company.
        delete world.m_pPlayerCompany;
        world.m_pPlayerCompany = new Company;
        world.m_pPlayerCompany->init(&m_kernel);
        // The normal pictures double as hit masks, so hitTest yields a spot index, and choose
        // treats a negative result as nothing hit.
        const Picture* masks[kSpotCount];
        for (std::int32_t i = 0; i < kSpotCount; ++i) {
            masks[i] = &m_normal[i];
        }
        // A refused region only leaves its spot unhittable.
        m_regions.add(m_kernel, masks, kSpotX, kSpotY, kSpotCount);
    }

    void run()
    {
        // The fade-in draws only the still picture and the five ordinary spots. The hidden spot
        // cannot show yet, because m_bUnlocked starts at 0.
        fadeThroughCover(m_kernel, m_backdrop.m_cover, [this] { drawStill(); }, 249, -FADE_STEP, FADE_FRAMES);
        m_sequence.init(&m_kernel, m_anSequence, 12);
        m_kernel.m_nVoiceClip = front_end_ids::CHAIN_GREETING_CLIP;
        // Starts the animation clock that frame compares against.
        m_nLastStep = timeGetTime();
        m_kernel.m_pInput->Update();
        // A button still held from the screen before is no click.
        m_bIgnoreHeld = m_kernel.m_pInput->IsButtonDown(0) == 0 ? 1 : 0;
        // The panel has no controls. All drawing and input handling happen in frame through
        // afterInput.
        Panel panel;
        ModalLoopSteps steps;
        steps.afterInput = [this] { frame(); };
        // frame resets m_nCursor to the arrow each pass; drawSpots, drawHiddenSpot and choose
        // raise it.
        steps.cursorShape = [this](std::uint8_t) { return m_nCursor; };
        steps.isFinished = [this] { return m_bRunning == 0; };
        runModalLoop(m_kernel, panel, steps);
        // The last frame is captured so the fade-out can draw it under the cover.
        m_kernel.captureScreen();
        fadeThroughCover(
            m_kernel, m_backdrop.m_cover, [this] { m_kernel.drawCapturedScreen(0, 65535); }, 0, FADE_STEP,
            FADE_OUT_FRAMES);
        m_regions.remove(m_kernel);
        // The flag is raised after the regions are gone so that queued hover clips do not outlive
        // the menu.
        m_kernel.m_bFlushVoiceQueue = 1;
    }

private:
    void drawStill()
    {
        m_backdrop.drawStill(m_kernel);
        for (std::int32_t i = 0; i < kHiddenSpot; ++i) {
            drawPicture(m_kernel, m_normal[i], 0, 0);
        }
    }

    void frame()
    {
        m_backdrop.drawBackground(m_kernel);
        m_backdrop.drawAnimationFrame(m_kernel, m_nFrame);
        // Unsigned subtraction keeps the elapsed time right even when timeGetTime wraps past 32
        // bits.
        if (timeGetTime() - m_nLastStep > kAnimationStepMs) {
            m_nFrame = (m_nFrame + 1) % front_end_ids::ANIMATION_FRAME_COUNT;
            m_nLastStep = timeGetTime();
        }
        std::int32_t x = 0;
        std::int32_t y = 0;
        mousePosition(m_kernel, x, y);
        const std::int32_t nHovered = m_regions.hitTest(m_kernel, x, y);
        // Reset before drawing, so the cursor shows as active only in a frame where a spot is
        // actually hovered.
        m_nCursor = CURSOR_ARROW;
        drawSpots(nHovered);
        drawHiddenSpot(nHovered);
        IKDirectInput& input = *m_kernel.m_pInput;
        // Button 1 clicks stay ignored until button 0 is reported down once.
        if (m_bIgnoreHeld != 0 && input.IsButtonDown(0) != 0) {
            m_bIgnoreHeld = 0;
        }
        if (input.IsButtonDown(1) != 0 && m_bIgnoreHeld == 0) {
            // The spot is tested again at the same x and y. Once choose accepts a spot it clears
            // m_bRunning, so a held button cannot choose twice.
            choose(m_regions.hitTest(m_kernel, x, y));
        }
        // Tested after the left button, so it wins in the same frame.
        if (input.IsButtonDown(2) != 0) {
            m_kernel.playSoundEffect4();
            // The right button sends the game back to the city menu. Because this test runs after
            // choose, its run state overwrites any state choose set in the same frame.
            m_kernel.m_nRunState = RUNSTATE_CITY_SELECT;
            m_bRunning = 0;
        }
        // Each time the sequence completes, the hidden spot's drop restarts from 165.
        if (m_sequence.poll()) {
            m_bUnlocked = 1;
            m_kernel.playSoundEffect12();
            m_nHiddenOffset = kHiddenDropFrom;
        }
    }

    // A panel starts to rise only when every other one is fully down.
    void drawSpots(std::int32_t nHovered)
    {
        for (std::int32_t i = 0; i < kHiddenSpot; ++i) {
            std::int32_t& s = m_anOffset[i];
            if (i == nHovered) {
                drawPicture(m_kernel, m_hover[i], 0, 0);
                drawPicture(m_kernel, m_panel[i], 0, kPanelTravel - s);
                bool bOthersDown = true;
                // Example: the mouse moves from spot 1 to spot 3 while panel 1 is still at 30.
                // Panel 3 waits three frames while panel 1 drops 30, 20, 10, 0, and only then
                // starts to rise.
                for (std::int32_t j = 0; j < kHiddenSpot; ++j) {
                    bOthersDown = bOthersDown && (j == i || m_anOffset[j] <= 0);
                }
                if (bOthersDown && s < kPanelTravel) {
                    s += 10;
                }
                m_nLastHovered = i;
                // The latch makes the hover clip and sound play once per entry rather than every
                // frame.
                if (m_abLatch[i] == 0) {
                    m_abLatch[i] = 1;
                    m_kernel.m_nVoiceClip = front_end_ids::CHAIN_HOVER_CLIPS[i];
                    m_kernel.playSoundEffect1();
                }
                m_nCursor = CURSOR_ACTIVE;
            } else {
                drawPicture(m_kernel, m_normal[i], 0, 0);
                if (s > 0) {
                    s -= 10;
                }
                drawPicture(m_kernel, m_panel[i], 0, kPanelTravel - s);
                // A latch is cleared, and the voice queue flushed, only for the spot recorded as
                // the most recently hovered.
                if (m_nLastHovered == i && m_abLatch[i] != 0) {
                    m_abLatch[i] = 0;
                    m_kernel.m_bFlushVoiceQueue = 1;
                }
            }
        }
    }

    void drawHiddenSpot(std::int32_t nHovered)
    {
        if (m_bUnlocked == 0) {
            return;
        }
        const std::int32_t x = kSpotX[kHiddenSpot];
        // The panel is drawn first, and the hover or normal picture goes over it at the same
        // position.
        drawPicture(m_kernel, m_panel[kHiddenSpot], x, -m_nHiddenOffset);
        if (nHovered == kHiddenSpot) {
            drawPicture(m_kernel, m_hover[kHiddenSpot], x, -m_nHiddenOffset);
            m_nCursor = CURSOR_ACTIVE;
        } else {
            drawPicture(m_kernel, m_normal[kHiddenSpot], x, -m_nHiddenOffset);
        }
        if (m_nHiddenOffset > 0) {
            m_nHiddenOffset -= 10;
        }
    }

    void choose(std::int32_t nSpot)
    {
        // A negative index (nothing hit) or the hidden spot before it is unlocked is ignored, and
        // the menu keeps running.
        if (nSpot < 0 || (nSpot == kHiddenSpot && m_bUnlocked == 0)) {
            return;
        }
        m_kernel.playSoundEffect2();
        m_nCursor = CURSOR_ACTIVE_HELD;
        applyChainChoice(*m_kernel.m_pGameWorld->m_pPlayerCompany, kChainTypes[nSpot]);
        // Choosing the player's own chain leads to the logo editor; any other chain leads to the
        // rival menu.
        m_kernel.m_nRunState = kChainTypes[nSpot] == CHAIN_OWN ? RUNSTATE_LOGO_EDITOR : RUNSTATE_RIVAL_SELECT;
        m_bRunning = 0;
    }

    GameKernel& m_kernel;
    MenuBackdrop m_backdrop;
    Picture m_normal[kSpotCount];
    Picture m_hover[kSpotCount];
    Picture m_panel[kSpotCount];
    MenuRegions m_regions;
    KeySequence m_sequence;
    std::uint32_t m_anSequence[12] = {};
    std::int32_t m_anOffset[kHiddenSpot] = {};
    std::uint8_t m_abLatch[kHiddenSpot] = {};
    std::int32_t m_nLastHovered = -1;
    std::int32_t m_nHiddenOffset = kHiddenDropFrom;
    std::uint8_t m_bUnlocked = 0;
    std::uint8_t m_bRunning = 1;
    std::uint8_t m_bIgnoreHeld = 0;
    std::int32_t m_nCursor = CURSOR_ARROW;
    std::int32_t m_nFrame = 0;
    std::uint32_t m_nLastStep = 0;
};

} // namespace

bool runChainSelectScreen(GameKernel& kernel)
{
    // Without input, a canvas or a game world, the menu is skipped and the game goes back to the
    // city menu. The function returns true on either path.
    if (kernel.m_pInput == nullptr || kernel.m_pCanvas == nullptr || kernel.m_pGameWorld == nullptr) {
        kernel.m_nRunState = RUNSTATE_CITY_SELECT;
        return true;
    }
    ChainSelectScreen screen(kernel);
    screen.create();
    screen.run();
    return true;
}
