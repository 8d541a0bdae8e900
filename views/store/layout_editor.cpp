/*
 * Runs the store layout editor as a modal loop over a store. runLayoutEditor builds a LayoutEditor
 * and calls open(), which loads the marker pictures, builds the tool, save and load panels and
 * records the store's opening state. Each frame, runFrame reads the mouse and then either runs the
 * save or load sub-state, or dispatches the tool panels, handles their buttons and applies the
 * chosen tool or fixture move to the cell under the cursor. drawPanels draws over the store. The
 * loop ends once confirm or restore sets m_bLeft, and close() restores the money display and
 * returns m_bResult. m_bClick holds for one frame only and is consumed inside runFrame.
 */
#include "views/store/layout_editor.h"

#include <string>
#include <utility>

#include "CanvasPicture.h"
#include "IDBAccess.h"
#include "IKDirectInput.h"
#include "kernel/game_kernel.h"
#include "platform/big5.h"
#include "platform/log.h"
#include "simulation/company.h"
#include "simulation/store.h"
#include "simulation/store_fixtures.h"
#include "ui/message_dialog.h"
#include "ui/modal_loop.h"
#include "views/store/saved_layouts.h"
#include "views/store/store_view_renderer.h"
#include "views/store/store_view_sprites.h"

namespace {

constexpr const char* FRAME_FILE = "Data\\icon\\Frame.tyf";
constexpr const char* CELL_OK_FILE = "Data\\icon\\Cell_OK.tyf";
constexpr const char* CELL_ERROR_FILE = "Data\\icon\\Cell_Error.tyf";
// Set as the current clip when the editor opens. The queue below follows it.
constexpr std::int32_t OPENING_CLIP = 210;
constexpr std::int32_t OPENING_QUEUE[] = {189, 211, 189, 212, 189, 213, 189, 214, 189, 215};
// Played the first time a carried fixture leaves the grid.
constexpr std::int32_t CARRY_HINT_QUEUE[] = {213, 189, 212};
// Offset used to draw the cursor frame at a cell.
constexpr StoreOffset FRAME_OFFSET{20, 21};
constexpr std::int32_t QUESTION_X = 150;
constexpr std::int32_t QUESTION_Y = 100;
// Returned by cursorShape: HELD while only the left button is down, NORMAL otherwise.
constexpr std::int32_t CURSOR_NORMAL = 1;
constexpr std::int32_t CURSOR_HELD = 2;

// A fixture whose kind sets up no goods slots (fixture 0, the tool the
// editor opens with) is placed without a fill state, and the view draws no
// fixture without one: it gets now the state leaving the editor gives it.
void giveFillState(Store& store, std::uint32_t nFixture)
{
    // Counters and stock points are skipped, and nothing happens with fewer than 2 shelves.
    if (nFixture == FIXTURE_COUNTER || nFixture == FIXTURE_STOCK_POINT || store.m_nShelfCount < 2)
        return;
    // The fixture just placed is taken to be the last one in m_ppShelves.
    Shelf* pPlaced = store.m_ppShelves[store.m_nShelfCount - 1];
    // Only a shelf still at fill state 0 is refreshed.
    if (pPlaced != nullptr && pPlaced->m_nFillState == 0)
        pPlaced->refreshTotal();
}

} // namespace

LayoutEditor::LayoutEditor(GameKernel& kernel, Store& store, std::int32_t nCancellable)
    : m_previews(kernel, store), m_kernel(kernel), m_store(store), m_nCancellable(nCancellable)
{
}

LayoutEditor::~LayoutEditor()
{
    // The kernel's marker pictures were created by open(). They are nulled so the kernel keeps no
    // pointer to freed memory.
    delete m_kernel.m_pCellOkPicture;
    delete m_kernel.m_pCellErrorPicture;
    m_kernel.m_pCellOkPicture = nullptr;
    m_kernel.m_pCellErrorPicture = nullptr;
}

void LayoutEditor::useDesigns(std::unique_ptr<SavedLayouts> pDesigns)
{
    // A set of designs supplied here stops open() from building one from the data bank.
    m_pDesigns = std::move(pDesigns);
}

void LayoutEditor::playClip(std::int32_t nClip)
{
    // This sets only the kernel's current clip; the voice queue is left alone.
    m_kernel.m_nVoiceClip = nClip;
}

bool LayoutEditor::open()
{
    m_kernel.m_nVoiceClip = OPENING_CLIP;
    {
        // The voice queue is shared, so it is filled only while m_voiceQueueLock is held.
        std::lock_guard lock(m_kernel.m_voiceQueueLock);
        for (std::int32_t nClip : OPENING_QUEUE)
            m_kernel.m_voiceQueue.push_back(nClip);
    }
    // Carry state and store transients from any earlier session are reset.
    m_carry = FixtureCarry{};
    m_store.clearTransientState();
    // Saved here and restored in close(). Because it is set before any failure return, close() is
    // needed even when open fails.
    m_bMoneyWasVisible = m_kernel.isMoneyDisplayVisible();
    m_kernel.setMoneyDisplayVisible(1);
    m_kernel.m_pCellOkPicture = new Picture;
    m_kernel.m_pCellErrorPicture = new Picture;
    // A missing marker stays an empty picture that draws nothing.
    const std::pair<Picture*, const char*> markers[] = {
        {m_kernel.m_pCellOkPicture, CELL_OK_FILE}, {m_kernel.m_pCellErrorPicture, CELL_ERROR_FILE}, {&m_frame, FRAME_FILE}};
    for (const auto& [pPicture, pszFile] : markers) {
        // A file that fails to load is noted as damaged. One that loads but has no spans is logged
        // and draws nothing.
        if (!pPicture->loadFile(pszFile))
            m_kernel.noteDamagedFile(pszFile);
        else if (pPicture->m_nSpanCount == 0)
            platformLogDamagedFile(pszFile, "holds no picture");
    }
    m_kernel.m_cellMarkerOffset[0] = 20;
    m_kernel.m_cellMarkerOffset[1] = 25;
    // A store without a floor plan gets a default one. If there is still none, the check below
    // fails.
    if (m_store.m_pFloorPlan == nullptr)
        createDefaultFloorPlan(m_store);
    if (m_kernel.m_pStoreViewRenderer == nullptr || m_kernel.m_pStoreViewSprites == nullptr ||
        m_store.m_pFloorPlan == nullptr) {
        m_kernel.logError("the layout editor cannot open: the store view is missing");
        return false;
    }
    // The store is drawn and cached as the static layer that every later frame restores.
    redrawStore();

    StoreViewSprites* pSprites = m_kernel.m_pStoreViewSprites;
    LayoutPreviewSource source;
    // Previews draw fixtures with their FILL_LOW sprite. Unknown fixtures or floors yield null.
    source.fixturePicture = [pSprites](std::uint32_t nFixture, std::uint32_t nFacing) -> Picture* {
        StoreSprite* pSprite = pSprites->getFixtureSprite(nFixture, nFacing, FILL_LOW);
        return pSprite != nullptr ? &pSprite->picture : nullptr;
    };
    source.floorPicture = [pSprites](std::uint32_t nFloor) -> Picture* {
        return nFloor < pSprites->m_groundCells.m_pictures.size() ? &pSprites->m_groundCells.m_pictures[nFloor]
                                                                   : nullptr;
    };
    source.nFloorCount = static_cast<std::uint32_t>(pSprites->m_groundCells.m_pictures.size());
    m_tools.build(m_kernel, m_kernel.m_pFixtureTable, std::move(source));
    m_savePanel.build(m_kernel);
    m_loadPanel.build(m_kernel);
    // Designs come from SAVED_LAYOUT_BANK. A failed GetBank leaves a null bank, and SavedLayouts
    // is still built.
    if (m_pDesigns == nullptr) {
        IDBBank* pBank = nullptr;
        if (m_kernel.m_pDataBank != nullptr &&
            KFailed(m_kernel.m_pDataBank->GetBank(SAVED_LAYOUT_BANK, &pBank, -1)))
            pBank = nullptr;
        m_pDesigns = std::make_unique<SavedLayouts>(pBank);
        if (pBank != nullptr)
            pBank->Release();
    }
    m_loadPanel.refreshList(m_pDesigns->countDesigns());

    // Kept so that restore() can put the store back the way it opened.
    m_opening = takeLayoutOpening(m_store);
    // The editor starts on the placement tool with item 0 selected and facing index 0, which means
    // facing 1 in runTool.
    m_bToolActive = true;
    m_bAfterMove = false;
    m_eSubState = LayoutEditorSubState::None;
    m_bResult = false;
    m_bLeft = false;
    m_tools.m_nSelectedValue = 0;
    m_tools.m_nFacingIndex = 0;
    return true;
}

void LayoutEditor::redrawStore()
{
    StoreViewRenderer* pRenderer = m_kernel.m_pStoreViewRenderer;
    m_kernel.fillScreen(0);
    pRenderer->drawStore(0, &m_store);
    pRenderer->cacheStaticLayer();
}

void LayoutEditor::readMouse()
{
    IKDirectInput& input = *m_kernel.m_pInput;
    const std::uint32_t nPosition = input.GetMousePosition();
    // The position is packed with x in the low 16 bits and y in the high 16, both read as signed.
    // Example: 0x00C80140 gives x=320 and y=200.
    m_nMouseX = static_cast<std::int16_t>(nPosition & 0xFFFF);
    m_nMouseY = static_cast<std::int16_t>(nPosition >> 16);
    const std::uint8_t nButtons = input.GetButtons();
    // A click is the frame the left button is let go.
    m_bClick = false;
    // The left button counts as a click only on the frame it is released, not while it is held.
    if ((nButtons & 1) != 0) {
        m_bLeftHeld = true;
    } else if (m_bLeftHeld) {
        m_bLeftHeld = false;
        m_bClick = true;
    }
    // Letting the right button go (or a move done) switches to the move tool.
    bool bRightReleased = false;
    if ((nButtons & 2) != 0) {
        m_bRightHeld = true;
    } else if (m_bRightHeld) {
        m_bRightHeld = false;
        bRightReleased = true;
    }
    // Releasing the right button, or finishing a move, switches to the move tool and discards any
    // palette click.
    if (bRightReleased || m_bAfterMove) {
        m_bToolActive = false;
        m_bAfterMove = false;
        m_tools.m_bItemClicked = 0;
    }
    // Picking a palette item returns to the placement tool and drops the carried fixture without
    // moving it.
    if (m_tools.m_bItemClicked) {
        m_bToolActive = true;
        // A carry is abandoned: the fixture stays where it was.
        m_store.m_pPickedFixture = nullptr;
    }
}

void LayoutEditor::runFrame()
{
    readMouse();
    // While saving or loading, all input goes to that panel and the tools are not run.
    if (m_eSubState != LayoutEditorSubState::None) {
        runSubState();
        return;
    }
    m_tools.dispatchToolPanel(m_nMouseX, m_nMouseY);
    if (m_tools.m_bPaletteOpen)
        m_tools.dispatchPalette(m_nMouseX, m_nMouseY);
    m_tools.dispatchDeletePanel(m_nMouseX, m_nMouseY);
    // A click on a panel never reaches the store under it.
    const auto x = static_cast<std::int16_t>(m_nMouseX);
    const auto y = static_cast<std::int16_t>(m_nMouseY);
    // The delete panel counts only when the move tool is active, which is the only time it is
    // drawn.
    const bool bOverPanel = m_tools.m_toolPanel.findControlAt(x, y) != nullptr ||
                            (m_tools.m_bPaletteOpen && m_tools.m_palettePanel.findControlAt(x, y) != nullptr) ||
                            (!m_bToolActive && m_tools.m_deletePanel.findControlAt(x, y) != nullptr);
    if (bOverPanel)
        m_bClick = false;
    bool bFrameDone = false;
    handleButtons(bFrameDone);
    if (bFrameDone)
        return;

    StoreViewRenderer* pRenderer = m_kernel.m_pStoreViewRenderer;
    // The cursor's cell is computed every frame, even when the cursor is off the floor plan.
    const StoreCell cursor = StoreViewRenderer::convertScreenToCell(static_cast<std::uint16_t>(m_nMouseX),
                                                                    static_cast<std::uint16_t>(m_nMouseY),
                                                                    STORE_PICK_GRID);
    const LayoutCell cell{cursor.x, cursor.y};
    // Restoring the cached layer erases last frame's frame and previews before new ones are drawn.
    pRenderer->restoreStaticLayer();
    const FloorPlan& plan = *m_store.m_pFloorPlan;
    // The frame is drawn only on a cell inside the floor plan. runTool still runs for cells off
    // the plan.
    if (cell.x >= 0 && cell.y >= 0 && static_cast<std::uint32_t>(cell.x) < plan.m_nWidth &&
        static_cast<std::uint32_t>(cell.y) < plan.m_nHeight)
        pRenderer->drawAtCell(cursor, FRAME_OFFSET, &m_frame, nullptr);
    runTool(cell);
    // The click is consumed so that nothing later in the frame acts on it again.
    m_bClick = false;
    // The tool panel's selection follows the carried fixture's kind.
    if (m_store.m_pPickedFixture != nullptr)
        m_tools.m_nSelectedValue = m_store.m_pPickedFixture->m_wFixtureIndex;
}

void LayoutEditor::handleButtons(bool& bFrameDone)
{
    // While a fixture is carried, save and load are ignored. confirm, restore and clear also check
    // this themselves.
    const bool bCarrying = m_store.m_pPickedFixture != nullptr;
    // OK is handled before Cancel, and either one ends the frame's work.
    if (m_tools.m_bOk) {
        confirm();
        bFrameDone = true;
        return;
    }
    if (m_tools.m_bCancel) {
        // When m_nCancellable is 0, Cancel behaves exactly like OK.
        if (m_nCancellable == 0)
            confirm();
        else
            restore();
        bFrameDone = true;
        return;
    }
    if (m_tools.m_bSave) {
        m_tools.m_bSave = 0;
        if (!bCarrying)
            m_eSubState = LayoutEditorSubState::Saving;
    }
    if (m_tools.m_bLoad) {
        m_tools.m_bLoad = 0;
        if (!bCarrying) {
            m_loadPanel.refreshList(m_pDesigns->countDesigns());
            // Designs counted but gone from the bank: the player learns why
            // the list is short, and the panel opens with what is left.
            if (const std::uint32_t nLost = m_pDesigns->countLostDesigns(); nLost > 0) {
                m_kernel.noteDamagedGroup(
                    SAVED_LAYOUT_BANK, (std::to_string(nLost) + " counted saved designs are not in the bank").c_str());
                ask(big5Text("有些裝潢配置已經損壞，無法讀取。"), false);
            }
            m_eSubState = LayoutEditorSubState::Loading;
        }
    }
    if (m_tools.m_bClear) {
        clear();
        bFrameDone = true;
    }
}

void LayoutEditor::runTool(LayoutCell cell)
{
    // The panel's facing index starts at 0, while placement facings start at 1.
    const std::uint32_t nFacing = m_tools.m_nFacingIndex + 1;
    bool bChanged = false;
    if (m_bToolActive) {
        std::uint32_t nArgument = 0;
        switch (m_tools.getSelectedTool(nArgument)) {
        case LayoutTool::Fixture: {
            // One the view cannot show is refused, and nothing is drawn.
            if (!m_previews.canShowFixture(nArgument, nFacing))
                break;
            PlacementCheck check;
            // Without a click this only checks the placement for the preview; with a click it
            // places the fixture.
            const LayoutStatus status = placeFixture(m_store, cell, nFacing, nArgument, m_bClick, &check);
            m_previews.drawFixture(cell, nFacing, nArgument, check);
            if (status == LayoutStatus::NoCash)
                playClip(VOICE_NOT_ENOUGH_CASH);
            // Only a successful placement counts as a change and gets a fill state.
            bChanged = status == LayoutStatus::Placed;
            if (bChanged)
                giveFillState(m_store, nArgument);
            break;
        }
        case LayoutTool::Wall: {
            if (!m_previews.canShowWallPiece(cell, nArgument))
                break;
            const WallCheck check = placeWallPiece(m_store, cell, nArgument, m_bClick);
            m_previews.drawWallPiece(cell, nArgument, check);
            bChanged = check.bPlaced;
            break;
        }
        case LayoutTool::Floor:
            m_previews.drawFloor(cell, nArgument);
            bChanged = paintFloorCell(m_store, cell, nArgument, m_bClick);
            break;
        case LayoutTool::None:
            break;
        }
        // A redraw is done only when a click actually changed the store, which keeps the cached
        // layer current.
        if (bChanged && m_bClick)
            redrawStore();
        return;
    }
    // The palette stays open with the move tool: a choice in it is the only
    // way back to a placement tool.
    const MoveMode mode = m_bClick                   ? MoveMode::Click
                          : m_tools.m_bDeletePressed ? MoveMode::Delete
                                                     : MoveMode::Hover;
    const Shelf* pHeld = m_store.m_pPickedFixture;
    // With nothing carried, bShown is true.
    const bool bShown = pHeld == nullptr || m_previews.canShowFixture(pHeld->m_wFixtureIndex, nFacing);
    const MoveResult result = handleFixtureMove(m_store, m_carry, cell, nFacing, mode, bShown);
    if (const Shelf* pCarried = m_store.m_pPickedFixture) {
        // A previewable carry is drawn at the carry cell. A carry left off the grid or clicked off
        // is drawn in its off-grid form.
        if (result.bPreview)
            m_previews.drawFixture(m_carry.cell, nFacing, pCarried->m_wFixtureIndex, result.check);
        else if (result.outcome == MoveOutcome::None || result.outcome == MoveOutcome::ClickedOff)
            m_previews.drawCarriedOffGrid(*pCarried, m_carry.cell);
    }
    if (result.bPlayHint) {
        std::lock_guard lock(m_kernel.m_voiceQueueLock);
        for (std::int32_t nClip : CARRY_HINT_QUEUE)
            m_kernel.m_voiceQueue.push_back(nClip);
    }
    // A completed click move makes the next readMouse clear the palette click, so the move tool
    // stays active.
    if (mode == MoveMode::Click && result.isTrue())
        m_bAfterMove = true;
    // Dropping, deleting or picking up a fixture changes the store's static layer.
    if (result.outcome == MoveOutcome::Dropped || result.outcome == MoveOutcome::Deleted ||
        result.outcome == MoveOutcome::Picked)
        redrawStore();
}

void LayoutEditor::runSubState()
{
    const std::uint8_t nButtons = m_kernel.m_pInput->GetButtons();
    std::int32_t nClip = 0;
    if (m_eSubState == LayoutEditorSubState::Saving) {
        m_savePanel.dispatch(nButtons, m_nMouseX, m_nMouseY);
        // No closes the panel without calling the handler. Yes goes to handleSavePanelClick, whose
        // MissingPart result keeps the panel and sets nClip.
        if (m_savePanel.m_bNo) {
            m_eSubState = LayoutEditorSubState::None;
        } else if (m_savePanel.m_bYes &&
                   handleSavePanelClick(m_savePanel, *m_pDesigns, m_store, nClip) == DesignPanelResult::Done) {
            m_eSubState = LayoutEditorSubState::None;
        }
    } else {
        m_loadPanel.dispatch(nButtons, m_nMouseX, m_nMouseY,
                             static_cast<std::int16_t>(m_kernel.m_pInput->GetWheelDelta()));
        // The size-change question can be cancelled, and its answer decides whether the load goes
        // on.
        const auto askSize = [this] { return ask(big5Text("您的店內大小將被改變,要繼續嗎?!"), true); };
        // The handler is called only when Open or Close was pressed, so a list click alone does
        // nothing.
        if (m_loadPanel.m_bOpen || m_loadPanel.m_bClose) {
            switch (handleLoadPanelClick(m_loadPanel, *m_pDesigns, m_store, askSize, nClip)) {
            case DesignPanelResult::Done:
                m_eSubState = LayoutEditorSubState::None;
                redrawStore();
                break;
            case DesignPanelResult::Damaged:
                // The store is unchanged and the panel stays for another choice.
                m_kernel.noteDamagedGroup(
                    SAVED_LAYOUT_BANK,
                    ("saved design " + std::to_string(m_loadPanel.m_nSelected) + " cannot be read").c_str());
                // This notice cannot be cancelled; the panel then waits for another choice.
                ask(big5Text("這個裝潢配置已經損壞，無法讀取。"), false);
                break;
            case DesignPanelResult::Stay:
                break;
            }
        }
    }
    if (nClip != 0)
        playClip(nClip);
    // The cached layer is restored each sub-state frame so the panel is drawn over a clean store.
    m_kernel.m_pStoreViewRenderer->restoreStaticLayer();
}

bool LayoutEditor::ask(const char* pszText, bool bCancelable)
{
    MessageDialog dialog(&m_kernel);
    dialog.m_nX = QUESTION_X;
    dialog.m_nY = QUESTION_Y;
    dialog.setCancelable(bCancelable ? 1 : 0);
    // Returns the dialog's answer; a dialog that cannot be cancelled gives only one choice.
    return dialog.run(pszText, 1);
}

void LayoutEditor::confirm()
{
    m_tools.m_bOk = 0;
    m_tools.m_bCancel = 0;
    // The flags are cleared first so that a refused confirm does not repeat every frame while a
    // fixture is carried.
    if (m_store.m_pPickedFixture != nullptr)
        return;
    LayoutReviewResult review = reviewLayout(m_store);
    // Fixtures at the door are removed after a notice, and the layout is then reviewed again.
    if (review.eStep == LayoutReview::FixturesAtDoor) {
        ask(big5Text("在門口的貨架將自動被移除!"), false);
        removeFixtures(m_store, review.fixtures);
        redrawStore();
        review = reviewLayout(m_store);
    }
    switch (review.eStep) {
    case LayoutReview::MissingPart:
        playClip(review.nClip);
        return;
    // Reached only if the second review still finds fixtures at the door; the editor stays open.
    case LayoutReview::FixturesAtDoor:
        return;
    case LayoutReview::Unreachable: {
        // A declined removal keeps the editor open. An accepted one removes the fixtures and then
        // checks again for a missing door, counter or stock point.
        if (!ask(big5Text("要自動移除走不到的貨架嗎!"), true))
            return;
        removeFixtures(m_store, review.fixtures);
        redrawStore();
        const std::int32_t nClip = findMissingLayoutPart(m_store);
        if (nClip != 0) {
            playClip(nClip);
            return;
        }
        break;
    }
    case LayoutReview::Confirmed:
        break;
    }
    // Leaving with true is reached only when the review passes.
    m_bResult = true;
    m_bLeft = true;
}

void LayoutEditor::restore()
{
    m_tools.m_bCancel = 0;
    if (m_store.m_pPickedFixture != nullptr)
        return;
    // The editor leaves only when the opening is restored. Otherwise it stays open with the store
    // redrawn.
    const bool bDoor = restoreLayoutOpening(m_store, m_opening);
    redrawStore();
    if (bDoor) {
        m_bResult = false;
        m_bLeft = true;
    }
}

void LayoutEditor::clear()
{
    m_tools.m_bClear = 0;
    if (m_store.m_pPickedFixture != nullptr)
        return;
    clearLayout(m_store);
    redrawStore();
}

void LayoutEditor::drawPanels()
{
    // The saving and loading panels stand over the tool panel and palette.
    if (m_eSubState == LayoutEditorSubState::None && !m_bToolActive)
        m_tools.drawDeletePanel();
    m_tools.updateAndDrawToolPanel();
    if (m_tools.m_bPaletteOpen)
        m_tools.drawPalette();
    if (m_eSubState == LayoutEditorSubState::Saving)
        m_savePanel.draw(m_kernel);
    else if (m_eSubState == LayoutEditorSubState::Loading)
        m_loadPanel.draw(m_kernel);
}

std::int32_t LayoutEditor::cursorShape() const
{
    // Only an exact value of 1, the left button alone, gives the held cursor. Left plus right
    // gives the normal one.
    return m_kernel.m_pInput->GetButtons() == 1 ? CURSOR_HELD : CURSOR_NORMAL;
}

bool LayoutEditor::close()
{
    // Leaving flushes queued voices, drops any carry, refreshes the company's goods ledger and
    // shelf totals, and restores the money display.
    m_kernel.m_bFlushVoiceQueue = 1;
    m_store.m_pPickedFixture = nullptr;
    if (m_store.m_pCompany != nullptr)
        m_store.m_pCompany->refreshGoodsLedger();
    m_store.refreshShelfTotals();
    m_kernel.setMoneyDisplayVisible(m_bMoneyWasVisible);
    return m_bResult;
}

bool runLayoutEditor(GameKernel& kernel, Store* pStore, std::int32_t nCancellable)
{
    // A null store returns false without opening or closing.
    if (pStore == nullptr)
        return false;
    LayoutEditor editor(kernel, *pStore, nCancellable);
    // A failed open still needs close(), which restores the money display that open had already
    // forced on.
    if (!editor.open()) {
        editor.close();
        return false;
    }
    // The editor's panels take their input in its own order; the loop's panel is empty.
    Panel frame;
    ModalLoopSteps steps;
    steps.afterInput = [&editor] { editor.runFrame(); };
    steps.drawOverControls = [&editor] { editor.drawPanels(); };
    steps.cursorShape = [&editor](std::uint8_t) { return editor.cursorShape(); };
    steps.isFinished = [&editor] { return editor.hasLeft(); };
    // The loop's own result is ignored. m_bResult, set by confirm or restore, decides what close()
    // returns.
    runModalLoop(kernel, frame, steps);
    return editor.close();
}
