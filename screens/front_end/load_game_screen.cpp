/*
 * The load-game menu as a modal screen over the shared front-end backdrop. create loads each
 * slot's normal, hover and panel pictures and registers the normal pictures as hit regions. run
 * then fades in, makes the slot texts from the save list and runs the modal loop, whose per-frame
 * step animates the backdrop, slides the panels and handles clicks. Afterwards it fades out and
 * removes the regions. Per-slot offsets and sound latches, the cursor shape and the running flag
 * live in the object between frames. create must run before run, since the fades, hit tests and
 * drawing use what it loaded.
 */
#include "screens/front_end/load_game_screen.h"

#include <vector>

#include "IKDirectInput.h"
#include "kernel/game_kernel.h"
#include "kernel/save_game.h"
#include "platform/big5.h"
#include "screens/front_end/front_end_ids.h"
#include "screens/front_end/menu_backdrop.h"
#include "ui/control.h"
#include "ui/message_dialog.h"
#include "ui/modal_loop.h"
#include "win32/time.h"

namespace {

constexpr std::int32_t kSlotCount = 5;
// How far a panel rises, in pixels. Offsets move 10 per frame, so a full rise or fall takes 15
// frames.
constexpr std::int32_t kPanelTravel = 150;
// The backdrop animation advances once more than this many milliseconds have passed since its last
// step.
constexpr std::uint32_t kAnimationStepMs = 500;

class LoadGameScreen
{
public:
    explicit LoadGameScreen(GameKernel& kernel) : m_kernel(kernel) {}

    void create()
    {
        m_backdrop.load(m_kernel);
        for (std::int32_t k = 0; k < kSlotCount; ++k) {
            // Slot k's pictures sit at consecutive ids: for slot 2 they are normal 1333, hover
            // 1334 and panel 1326.
            m_kernel.loadPicture(0, front_end_ids::LOAD_SLOT_FIRST_NORMAL + 2 * k, &m_normal[k]);
            m_kernel.loadPicture(0, front_end_ids::LOAD_SLOT_FIRST_NORMAL + 2 * k + 1, &m_hover[k]);
            m_kernel.loadPicture(0, front_end_ids::LOAD_SLOT_FIRST_PANEL + k, &m_panel[k]);
        }
        const Picture* masks[kSlotCount];
        const std::int32_t anZero[kSlotCount] = {};
        for (std::int32_t k = 0; k < kSlotCount; ++k) {
            // Each slot's normal picture doubles as its hit mask.
            masks[k] = &m_normal[k];
        }
        // A refused region only leaves its slot unhittable.
        m_regions.add(m_kernel, masks, anZero, anZero, kSlotCount);
    }

    void run()
    {
        // Fades in over the still menu: the backdrop and normal pictures only, before any slot
        // text or hover state exists.
        fadeThroughCover(m_kernel, m_backdrop.m_cover, [this] { drawStill(); }, 249, -FADE_STEP, FADE_FRAMES);
        // The save list is read once per visit, after the fade-in.
        makeSlotTexts();
        // Starting the timer now makes the first animation step wait a full interval.
        m_nLastStep = timeGetTime();
        // Refreshes the button states so the held-button test below reads the current state.
        m_kernel.m_pInput->Update();
        // A click still held from the title is no click on a slot.
        m_bIgnoreHeld = m_kernel.m_pInput->IsButtonDown(0) == 0 ? 1 : 0;
        // An empty panel: all drawing and hit testing happen in frame(), and the loop only
        // supplies input, cursor and frame steps.
        Panel panel;
        ModalLoopSteps steps;
        steps.afterInput = [this] { frame(); };
        steps.cursorShape = [this](std::uint8_t) { return m_nCursor; };
        // The loop ends once a successful load or button 2 clears m_bRunning.
        steps.isFinished = [this] { return m_bRunning == 0; };
        runModalLoop(m_kernel, panel, steps);
        // Captures the last frame so the fade-out can draw it under the cover.
        m_kernel.captureScreen();
        fadeThroughCover(
            m_kernel, m_backdrop.m_cover, [this] { m_kernel.drawCapturedScreen(0, 65535); }, 0, FADE_STEP,
            FADE_OUT_FRAMES);
        // The regions registered in create are released only after the fade-out.
        m_regions.remove(m_kernel);
    }

private:
    // The fade-in's scene: the backdrop still plus every slot's normal picture at the origin.
    void drawStill()
    {
        m_backdrop.drawStill(m_kernel);
        for (const Picture& picture : m_normal) {
            drawPicture(m_kernel, picture, 0, 0);
        }
    }

    void makeSlotTexts()
    {
        listSaveSlots(m_slots);
        // Only the first five listed slots get texts. A used slot gets a date line and a time
        // line, an empty one a single line. Slots past the list keep empty pictures.
        for (std::size_t k = 0; k < m_slots.size() && k < kSlotCount; ++k) {
            const SaveSlotInfo& slot = m_slots[k];
            if (slot.bExists != 0) {
                m_firstLine[k].createText(m_kernel.m_pFont, slot.sDateText.c_str(), 0, 0);
                m_secondLine[k].createText(m_kernel.m_pFont, slot.sTimeText.c_str(), 0, 0);
            } else {
                m_firstLine[k].createText(m_kernel.m_pFont, big5Text("這是空的"), 0, 0);
            }
        }
    }

    bool slotUsed(std::int32_t k) const
    {
        // Indices beyond the list read as empty, so a short list behaves like unused slots.
        return static_cast<std::size_t>(k) < m_slots.size() && m_slots[static_cast<std::size_t>(k)].bExists != 0;
    }

    void drawTexts(std::int32_t k, std::int32_t s)
    {
        // Text is centred on 76 + 160k, which gives 76 for slot 0 and 716 for slot 4. It rises
        // with the panel: at s = 150 a used slot's lines sit at 480 and 500, an empty slot's line
        // at 490.
        const std::int32_t cx = 76 + 160 * k;
        if (slotUsed(k)) {
            drawPicture(m_kernel, m_firstLine[k], cx - m_firstLine[k].m_nWidth / 2, 630 - s);
            drawPicture(m_kernel, m_secondLine[k], cx - m_secondLine[k].m_nWidth / 2, 650 - s);
        } else {
            drawPicture(m_kernel, m_firstLine[k], cx - m_firstLine[k].m_nWidth / 2, 640 - s);
        }
    }

    void frame()
    {
        m_backdrop.drawBackground(m_kernel);
        m_backdrop.drawAnimationFrame(m_kernel, m_nFrame);
        // The unsigned difference stays correct across the wraparound of the millisecond counter.
        if (timeGetTime() - m_nLastStep > kAnimationStepMs) {
            m_nFrame = (m_nFrame + 1) % front_end_ids::ANIMATION_FRAME_COUNT;
            m_nLastStep = timeGetTime();
        }
        std::int32_t x = 0;
        std::int32_t y = 0;
        mousePosition(m_kernel, x, y);
        const std::int32_t nHovered = m_regions.hitTest(m_kernel, x, y);
        // The cursor is reset each frame; drawSlots sets it to active while a slot is hovered.
        m_nCursor = CURSOR_ARROW;
        drawSlots(nHovered);
        IKDirectInput& input = *m_kernel.m_pInput;
        // Once button 0 has been seen down, the ignore flag is cleared for good. Button 1 clicks
        // are acted on only after that.
        if (m_bIgnoreHeld != 0 && input.IsButtonDown(0) != 0) {
            m_bIgnoreHeld = 0;
        }
        if (input.IsButtonDown(1) != 0 && m_bIgnoreHeld == 0) {
            // Any index outside the listed slots, including a miss, is dropped by click.
            click(m_regions.hitTest(m_kernel, x, y));
        }
        if (input.IsButtonDown(2) != 0) {
            // Button 2 goes back to the title (run state 11), ends the loop and plays its sound.
            m_kernel.m_nRunState = RUNSTATE_TITLE;
            m_bRunning = 0;
            m_kernel.playSoundEffect4();
        }
    }

    // One panel rises at a time: a newly hovered slot's panel waits until
    // the others are fully down.
    void drawSlots(std::int32_t nHovered)
    {
        // Example: moving from slot 1 (s = 150) to slot 2, slot 1 falls 150 to 0 over 15 frames
        // while slot 2 waits at 0, then slot 2 rises. Each panel is drawn at y = 150 - s, so s = 0
        // is fully down and s = 150 is fully up.
        for (std::int32_t k = 0; k < kSlotCount; ++k) {
            std::int32_t& s = m_anOffset[k];
            if (k == nHovered) {
                // The latch plays the hover sound once per entry. It is cleared only when the slot
                // being left was the last one hovered.
                if (m_abLatch[k] == 0) {
                    m_kernel.playSoundEffect1();
                    m_abLatch[k] = 1;
                }
                drawPicture(m_kernel, m_hover[k], 0, 0);
                drawPicture(m_kernel, m_panel[k], 0, kPanelTravel - s);
                drawTexts(k, s);
                bool bOthersDown = true;
                for (std::int32_t j = 0; j < kSlotCount; ++j) {
                    bOthersDown = bOthersDown && (j == k || m_anOffset[j] <= 0);
                }
                // Steps of 10 land exactly on 150, so the check caps the rise there.
                if (bOthersDown && s < kPanelTravel) {
                    s += 10;
                }
                m_nLastHovered = k;
                m_nCursor = CURSOR_ACTIVE;
            } else {
                drawPicture(m_kernel, m_normal[k], 0, 0);
                if (s > 0) {
                    s -= 10;
                }
                drawPicture(m_kernel, m_panel[k], 0, kPanelTravel - s);
                drawTexts(k, s);
                if (m_nLastHovered == k && m_abLatch[k] != 0) {
                    m_abLatch[k] = 0;
                }
            }
        }
    }

    // A press sound and the held cursor come first, then a dialog. An empty slot gets a notice
    // only; a used slot asks for confirmation, then loads.
    void click(std::int32_t nSlot)
    {
        // Rejects hit-test misses and slots past the save list.
        if (nSlot < 0 || static_cast<std::size_t>(nSlot) >= m_slots.size()) {
            return;
        }
        m_kernel.playSoundEffect2();
        m_nCursor = CURSOR_ACTIVE_HELD;
        MessageDialog dialog(&m_kernel);
        if (!slotUsed(nSlot)) {
            dialog.setCancelable(0);
            dialog.centerOnScreen();
            dialog.run(big5Text("這是空的哦"), 1);
            return;
        }
        dialog.setCancelable(1);
        dialog.centerOnScreen();
        dialog.run(big5Text("你確定嗎?"), 1);
        // Only the OK button loads: Enter closes the question without it.
        if (dialog.wasOkPressed() && m_kernel.loadGame(m_slots[static_cast<std::size_t>(nSlot)])) {
            // Run state 90: the loaded game starts.
            m_kernel.m_nRunState = RUNSTATE_GAME;
            m_bRunning = 0;
        }
    }

    GameKernel& m_kernel;
    MenuBackdrop m_backdrop;
    Picture m_normal[kSlotCount];
    Picture m_hover[kSlotCount];
    Picture m_panel[kSlotCount];
    Picture m_firstLine[kSlotCount];
    Picture m_secondLine[kSlotCount];
    MenuRegions m_regions;
    std::vector<SaveSlotInfo> m_slots;
    std::int32_t m_anOffset[kSlotCount] = {};
    std::uint8_t m_abLatch[kSlotCount] = {};
    std::int32_t m_nLastHovered = -1;
    std::int32_t m_nCursor = CURSOR_ARROW;
    std::int32_t m_nFrame = 0;
    std::uint32_t m_nLastStep = 0;
    std::uint8_t m_bRunning = 1;
    std::uint8_t m_bIgnoreHeld = 0;
};

} // namespace

bool runLoadGameScreen(GameKernel& kernel)
{
    // Without input or a canvas nothing can be shown, so it goes straight back to the title.
    if (kernel.m_pInput == nullptr || kernel.m_pCanvas == nullptr) {
        kernel.m_nRunState = RUNSTATE_TITLE;
        return true;
    }
    LoadGameScreen screen(kernel);
    screen.create();
    screen.run();
    return true;
}
