/*
 * Builds and runs the five-choice popup. create loads the frame and selection pictures, then
 * places the frame, a one-column list and hidden scroll controls, and fills the list with one row
 * per choice whose item value is its index. run drives a modal loop in which the list talks to the
 * popup through two flags: m_bListReady is set once a row is selected and its value has been
 * copied into m_nResult, and m_bChosen is set when a row is clicked or Enter is pressed. Leaving
 * the popup ends the loop with -1.
 */
#include "ui/choice_popup.h"

#include <cstdio>

#include "IKDirectInput.h"
#include "kernel/game_kernel.h"
#include "ui/dialog_ids.h"
#include "ui/modal_loop.h"
#include "win32/time.h"

namespace {

constexpr std::int32_t LIST_X = 13;
constexpr std::int32_t LIST_Y = 17;
constexpr std::int32_t LIST_WIDTH = 261;
constexpr std::int32_t LIST_HEIGHT = 105;
constexpr std::int32_t COLUMN_WIDTH = 30;
constexpr std::int16_t THUMB_TRACK = 76;
constexpr std::uint32_t KEY_REPEAT_MS = 100;
constexpr std::uint16_t OPAQUE = 65535;

// DirectInput keyboard state sets the high bit of a scan code's byte while that key is down.
bool keyDown(const std::uint8_t* pKeys, std::uint8_t nScanCode)
{
    return (pKeys[nScanCode] & 0x80) != 0;
}

} // namespace

void ChoiceList::selectItem(Panel* pPanel, Control* pControl, TreeListItem* pItem, std::uint32_t nMode)
{
    TreeList::selectItem(pPanel, pControl, pItem, nMode);
    // Setting the flag after the base selection lets run's finish test end the loop on this click.
    m_pPopup->m_bChosen = 1;
}

void ChoiceList::moveSelection(Panel* pPanel, bool bDown)
{
    // The step starts from the selected row at the edge in the direction of travel.
    const TreeListItem* pEnd = bDown ? m_model.lastSelected() : m_model.firstSelected();
    const std::int32_t nRow = m_model.rowOfItem(pEnd);
    if (nRow < 0) {
        return;
    }
    // Down steps only while the row after next is at or before the row that getVisibleRow(-1)
    // returns, and up only while the row above is at or after getVisibleRow(0). For example, row 5
    // with 7 as the last visible row moves to row 6; row 6 instead scrolls the thumb one step and
    // stays on row 6.
    const bool bInView = bDown ? nRow + 2 <= getVisibleRow(-1) : nRow - 1 >= getVisibleRow(0);
    std::int32_t nTarget = nRow;
    if (bInView) {
        nTarget = bDown ? nRow + 1 : nRow - 1;
    } else if (m_pThumb != nullptr) {
        m_pThumb->stepVertical(bDown ? 0 : -1);
    }
    // The plain selection: moving does not choose.
    TreeList::selectItem(pPanel, this, m_model.itemAtRow(nTarget), SELECT_PLAIN);
}

void ChoiceList::onKeys(Panel* pPanel, Control*, const std::uint8_t* pKeyState)
{
    // Keys are ignored until run's loop has seen a selected row, so Enter cannot choose before
    // m_nResult holds a row value.
    if (m_pPopup->m_bListReady == 0 || pKeyState == nullptr) {
        return;
    }
    if (keyDown(pKeyState, SCAN_UP)) {
        moveSelection(pPanel, false);
        // onKeys runs on every frame the key stays down, so this sleep limits a held arrow key to
        // about one row per 100 ms.
        Sleep(KEY_REPEAT_MS);
    } else if (keyDown(pKeyState, SCAN_DOWN)) {
        moveSelection(pPanel, true);
        Sleep(KEY_REPEAT_MS);
    } else if (keyDown(pKeyState, SCAN_RETURN)) {
        m_pPopup->m_bChosen = 1;
    }
}

ChoicePopup::~ChoicePopup()
{
    // The panel's list owns every control placed in create, so this deletes the list and the
    // scroll controls too.
    m_controls.deleteAll();
}

bool ChoicePopup::create(GameKernel* pKernel, const char* const pszChoices[CHOICE_COUNT])
{
    m_pKernel = pKernel;
    pKernel->loadPicture(DIALOG_BANK_GROUP, CHOICE_FRAME_PICTURE, &m_framePicture);
    pKernel->loadPicture(DIALOG_BANK_GROUP, CHOICE_SELECTION_PICTURE, &m_selectionPicture);
    // With no input device the key state stays null, and dispatchInput then never passes keys to
    // the list.
    m_pKeyState = pKernel->m_pInput != nullptr ? pKernel->m_pInput->GetKeyboardState() : nullptr;

    // The frame is added first, so findControlAt finds the list and scroll controls added after it
    // on top of it.
    placeControl(*this, new Control, 0, 0, 0, &m_framePicture);
    m_pList = new ChoiceList(this);
    m_pList->m_pFont = pKernel->m_pFont;
    m_pList->m_nWidth = LIST_WIDTH;
    m_pList->m_nVisibleHeight = LIST_HEIGHT;
    const std::int32_t nWidths[] = {COLUMN_WIDTH};
    m_pList->m_model.setColumns(1, nWidths);
    m_pList->m_model.m_pSelectionPicture = &m_selectionPicture;
    m_pList->setBackgroundColor(155, 209, 233);
    placeControl(*this, m_pList, 1, LIST_X, LIST_Y, nullptr);

    // The thumb and both buttons start hidden. The thumb and the list point at each other, so a
    // keyboard step past the view can scroll the thumb.
    auto* pThumb = new ScrollThumb;
    pThumb->m_nTrackLength = THUMB_TRACK;
    pThumb->m_bVisible = 0;
    placeControl(*this, pThumb, 2, 0, 0, nullptr);
    pThumb->m_pList = m_pList;
    m_pList->m_pThumb = pThumb;
    auto* pDown = new ScrollDownButton;
    pDown->m_pTarget = pThumb;
    pDown->m_bVisible = 0;
    placeControl(*this, pDown, 3, 0, 0, nullptr);
    auto* pUp = new ScrollUpButton;
    pUp->m_pTarget = pThumb;
    pUp->m_bVisible = 0;
    placeControl(*this, pUp, 4, 0, 0, nullptr);

    for (std::int32_t i = 0; i < CHOICE_COUNT; ++i) {
        char szText[TREE_CELL_MAX];
        // Copying through a TREE_CELL_MAX buffer truncates a long choice and turns a null choice
        // into an empty row.
        std::snprintf(szText, sizeof szText, "%s", pszChoices[i] != nullptr ? pszChoices[i] : "");
        m_pList->m_model.addItem(nullptr, szText, static_cast<std::uint32_t>(i));
    }
    m_pList->rebuild(-1);
    return true;
}

std::int32_t ChoicePopup::run()
{
    GameKernel& k = *m_pKernel;
    if (k.m_pInput == nullptr || k.m_pCanvas == nullptr) {
        return -1;
    }
    // Cleared so a choice from an earlier run cannot end this loop at once.
    m_bChosen = 0;
    ModalLoopSteps steps;
    // This is the only place m_nResult takes a row value: on each frame, after input, it copies
    // the first selected row's value.
    steps.afterInput = [this] {
        if (const TreeListItem* pFirst = m_pList->m_model.firstSelected(); pFirst != nullptr) {
            m_nResult = static_cast<std::int32_t>(pFirst->m_nValue);
            m_bListReady = 1;
        }
    };
    steps.drawBackground = [&k] { k.drawCapturedScreen(1, OPAQUE); };
    steps.cursorShape = [](std::uint8_t) { return CURSOR_ACTIVE_HELD; };
    // Moving off the popup closes it without a choice.
    steps.isFinished = [this] { return m_pHotControl == nullptr || m_bChosen != 0; };
    const ModalLoopEnd eEnd = runModalLoop(k, *this, steps);
    // Any end other than Finished gives -1, and so does a finish caused by the mouse leaving. A
    // click or Enter with the mouse still over the popup keeps the row.
    if (eEnd != ModalLoopEnd::Finished || m_pHotControl == nullptr) {
        m_nResult = -1;
    }
    // On a quit request the result is returned without drawing a final frame.
    if (eEnd == ModalLoopEnd::QuitRequested) {
        return m_nResult;
    }
    // The final frame shows the popup with the plain active cursor instead of the held cursor the
    // loop used.
    drawControls(k.m_pCanvas, nullptr);
    k.drawCursor(CURSOR_ACTIVE, 0);
    k.presentFrame();
    return m_nResult;
}
