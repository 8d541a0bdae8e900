/*
 * Runs the renovation screen inside a modal loop. open prepares the store view, the confirm box
 * and the corner marker, runFrame handles one frame of input and drawing, and close applies the
 * result. The store picture is drawn once and cached, and each frame restores that cache, then
 * draws the pulsing marker at the floor's far corner and the box. Pressing on the corner cell
 * starts a drag that feeds the cell under the cursor to dragRenovationCorner until the button is
 * released; a change redraws and recaches the store. runRenovationScreen ties these steps to
 * runModalLoop and calls close whether or not open succeeded.
 */
#include "views/store/renovation_screen.h"

#include "CanvasPicture.h"
#include "IKDirectInput.h"
#include "kernel/game_kernel.h"
#include "platform/big5.h"
#include "platform/log.h"
#include "simulation/company.h"
#include "simulation/store.h"
#include "ui/modal_loop.h"
#include "views/store/store_view_renderer.h"

namespace {

constexpr const char* MARKER_FILE = "Data\\icon\\Cell_Edit.tyf";
constexpr std::int32_t OPENING_CLIP = 200;
constexpr std::int32_t OPENING_QUEUED_CLIP = 201;
constexpr std::int32_t BOX_X = 500;
constexpr std::int32_t BOX_Y = 450;
constexpr std::int32_t CURSOR_NORMAL = 6;
constexpr std::int32_t CURSOR_HELD = 7;
constexpr std::uint32_t DRAW_FLAGS = 1;

} // namespace

RenovationScreen::RenovationScreen(GameKernel& kernel, Store& store) : m_box(&kernel), m_kernel(kernel), m_store(store)
{
}

bool RenovationScreen::open()
{
    // One clip is set to play directly and another is pushed onto the kernel's voice queue under
    // its lock; close later asks for that queue to be flushed.
    m_kernel.m_nVoiceClip = OPENING_CLIP;
    {
        std::lock_guard lock(m_kernel.m_voiceQueueLock);
        m_kernel.m_voiceQueue.push_back(OPENING_QUEUED_CLIP);
    }
    m_store.clearTransientState();
    m_box.m_nX = BOX_X;
    m_box.m_nY = BOX_Y;
    // The box cannot be canceled, so confirming is the only way out of the loop.
    m_box.setCancelable(0);
    m_box.setText(big5Text("改建完成了嗎?"));
    m_box.resetResult();
    // A missing marker draws nothing; the screen still works.
    if (!m_marker.loadFile(MARKER_FILE))
        m_kernel.noteDamagedFile(MARKER_FILE);
    else if (m_marker.m_nSpanCount == 0)
        platformLogDamagedFile(MARKER_FILE, "holds no picture");
    // The offset is kept on the kernel, so other cell markers drawn through it, such as
    // LayoutPreviews', also use 20, 25.
    m_kernel.m_cellMarkerOffset[0] = 20;
    m_kernel.m_cellMarkerOffset[1] = 25;
    // A store without a floor plan gets a default one first; open then fails only when there is
    // still none or the kernel has no renderer.
    if (m_store.m_pFloorPlan == nullptr)
        createDefaultFloorPlan(m_store);
    if (m_kernel.m_pStoreViewRenderer == nullptr || m_store.m_pFloorPlan == nullptr) {
        m_kernel.logError("the renovation screen cannot open: the store view is missing");
        return false;
    }
    // The store is drawn and then cached, so each frame's restoreStaticLayer wipes the previous
    // frame's marker and box.
    redrawStore();
    m_kernel.m_pStoreViewRenderer->cacheStaticLayer();
    // The money display's state is remembered before it is forced on, and close puts it back.
    m_bMoneyWasVisible = m_kernel.isMoneyDisplayVisible();
    m_kernel.setMoneyDisplayVisible(1);
    m_state = beginRenovation(m_store);
    return true;
}

void RenovationScreen::redrawStore()
{
    m_kernel.fillScreen(0);
    m_kernel.m_pStoreViewRenderer->drawStore(DRAW_FLAGS, &m_store);
}

void RenovationScreen::drawMarker()
{
    // The marker sits on the floor's far corner cell, at width - 1, height - 1.
    const StoreCell corner{static_cast<std::int16_t>(m_store.getWidth() - 1),
                           static_cast<std::int16_t>(m_store.getHeight() - 1)};
    // dy is 5 less than the kernel's marker offset, so with 20, 25 the marker is drawn at the
    // cell's screen point minus (20, 20), 5 pixels lower than other cell markers.
    const StoreOffset offset{m_kernel.m_cellMarkerOffset[0], static_cast<std::int16_t>(m_kernel.m_cellMarkerOffset[1] - 5)};
    const DrawEffect effect{DRAWEFFECT_ALPHA, 0, static_cast<std::uint16_t>(m_nPulse), nullptr};
    m_kernel.m_pStoreViewRenderer->drawAtCell(corner, offset, &m_marker, &effect);
}

bool RenovationScreen::runFrame()
{
    StoreViewRenderer& renderer = *m_kernel.m_pStoreViewRenderer;
    // The bound test runs before the step. From 128 by 8 the pulse reaches 256 and turns on the
    // next frame to 248; at the low end it drops to 56 before climbing. The pulse moves even on a
    // frame that returns early.
    if (m_nPulse > 255 || m_nPulse < 64)
        m_nPulseStep = -m_nPulseStep;
    m_nPulse += m_nPulseStep;
    renderer.restoreStaticLayer();
    // A confirm recorded on the previous frame ends the loop before any input is read or anything
    // is drawn.
    if (m_box.wasOkPressed())
        return true;
    IKDirectInput& input = *m_kernel.m_pInput;
    const std::uint32_t nPosition = input.GetMousePosition();
    // The mouse word carries x in its low 16 bits and y in its high 16 bits; bit 0 of the button
    // word is the held button.
    const auto x = static_cast<std::int16_t>(nPosition & 0xFFFF);
    const auto y = static_cast<std::int16_t>(nPosition >> 16);
    m_bHeld = (input.GetButtons() & 1) != 0;
    m_box.dispatchInput(m_bHeld ? 1 : 0, x, y, 0);
    const StoreCell cell =
        StoreViewRenderer::convertScreenToCell(static_cast<std::uint16_t>(x), static_cast<std::uint16_t>(y), STORE_PICK_GRID);
    // A press that lands on the corner cell starts a drag on that frame; any other frame outside a
    // drag just draws the marker.
    if (!m_bDragging) {
        if (m_bHeld && cell.x == static_cast<std::int16_t>(m_store.getWidth() - 1) &&
            cell.y == static_cast<std::int16_t>(m_store.getHeight() - 1))
            m_bDragging = true;
        else
            drawMarker();
    }
    if (m_bDragging) {
        // Every dragging frame passes the cell under the cursor. Only when dragRenovationCorner
        // reports a change is the store redrawn, the marker drawn and the result cached as the new
        // static layer.
        if (dragRenovationCorner(m_store, m_state, LayoutCell{cell.x, cell.y})) {
            redrawStore();
            drawMarker();
            renderer.cacheStaticLayer();
        }
        // Releasing the button ends the drag on the same frame and draws the marker once more.
        if (!m_bHeld) {
            m_bDragging = false;
            drawMarker();
        }
    }
    m_box.drawControls(m_kernel.m_pCanvas, nullptr);
    return m_box.wasOkPressed();
}

std::int32_t RenovationScreen::cursorShape() const
{
    // The held shape shows only when the button word is exactly 1, so holding another button at
    // the same time gives the normal shape.
    return m_kernel.m_pInput->GetButtons() == 1 ? CURSOR_HELD : CURSOR_NORMAL;
}

void RenovationScreen::close()
{
    // finishRenovation runs first, so the redraw and the goods ledger refresh both see the final
    // layout.
    finishRenovation(m_store, m_state);
    if (m_kernel.m_pStoreViewRenderer != nullptr) {
        redrawStore();
        m_kernel.m_pStoreViewRenderer->cacheStaticLayer();
    }
    if (m_store.m_pCompany != nullptr)
        m_store.m_pCompany->refreshGoodsLedger();
    m_kernel.setMoneyDisplayVisible(m_bMoneyWasVisible);
    // Asks the kernel to flush the voice queue that open pushed a clip onto.
    m_kernel.m_bFlushVoiceQueue = 1;
}

bool runRenovationScreen(GameKernel& kernel, Store* pStore)
{
    // Without a store nothing is opened or closed.
    if (pStore == nullptr)
        return false;
    RenovationScreen screen(kernel, *pStore);
    const bool bOpened = screen.open();
    if (bOpened) {
        // The screen dispatches and draws its own box; the loop's panel is empty.
        Panel frame;
        bool bDone = false;
        ModalLoopSteps steps;
        // Each frame's result is what isFinished reports at the loop's next check.
        steps.afterInput = [&] { bDone = screen.runFrame(); };
        steps.cursorShape = [&](std::uint8_t) { return screen.cursorShape(); };
        steps.isFinished = [&] { return bDone; };
        runModalLoop(kernel, frame, steps);
    }
    // close runs even when open returned false.
    screen.close();
    return bOpened;
}
