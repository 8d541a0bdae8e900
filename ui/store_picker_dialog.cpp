/*
 * Builds and runs the store picker. The constructor loads the dialog's pictures and places a drag
 * bar, the list, a scroll thumb and up and down buttons; it links the thumb and the list to each
 * other and points both buttons at the thumb. run refills the list with one row per store,
 * captures a darkened copy of the screen as the backdrop, and hands the panel to runModalLoop. A
 * clicked row sets m_pChosenItem, the loop's finish check reads it, and run returns that item's
 * value, which is the store's index.
 */
#include "ui/store_picker_dialog.h"

#include <cstdio>

#include "ICanvas.h"
#include "IKDirectInput.h"
#include "kernel/game_kernel.h"
#include "simulation/company.h"
#include "ui/buttons.h"
#include "ui/dialog_ids.h"
#include "ui/modal_loop.h"

namespace {

constexpr std::int32_t LIST_X = 10;
constexpr std::int32_t LIST_Y = 18;
constexpr std::int32_t LIST_WIDTH = 26;
constexpr std::int32_t LIST_HEIGHT = 363;
constexpr std::int32_t COLUMN_WIDTH = 8;
constexpr std::int16_t THUMB_TRACK = 310;
constexpr std::uint8_t BACKDROP_ALPHA = 0x80;

} // namespace

// Replaces the list's own selection handling: a click only records the item for run, and a release
// below the rows can record null.
void StorePickerList::selectItem(Panel*, Control*, TreeListItem* pItem, std::uint32_t)
{
    m_pDialog->m_pChosenItem = pItem;
}

StorePickerDialog::StorePickerDialog(GameKernel* pKernel) : m_pKernel(pKernel)
{
    // Pairs each picture id with the member that receives it, so one loop loads them all.
    const struct {
        std::int32_t nId;
        Picture* pPicture;
    } pictures[] = {{STORE_PICKER_BACKGROUND_PICTURE, &m_background}, {STORE_PICKER_THUMB_PICTURE, &m_thumb},
                    {STORE_PICKER_THUMB_PRESSED_PICTURE, &m_thumbPressed}, {STORE_PICKER_UP_PICTURE, &m_up},
                    {STORE_PICKER_UP_PRESSED_PICTURE, &m_upPressed},      {STORE_PICKER_DOWN_PICTURE, &m_down},
                    {STORE_PICKER_DOWN_PRESSED_PICTURE, &m_downPressed},  {STORE_PICKER_SELECTION_PICTURE, &m_selection}};
    for (const auto& picture : pictures) {
        pKernel->loadPicture(DIALOG_BANK_GROUP, picture.nId, picture.pPicture);
    }
    // The background goes in as a drag bar placed at the panel's origin.
    placeControl(*this, new DragBar, 0, 0, 0, &m_background);
    m_pList = new StorePickerList(this);
    m_pList->m_pFont = pKernel->m_pFont;
    m_pList->m_nWidth = LIST_WIDTH;
    m_pList->m_nVisibleHeight = LIST_HEIGHT;
    m_pList->m_model.m_pSelectionPicture = &m_selection;
    m_pList->setBackgroundColor(155, 209, 233);
    placeControl(*this, m_pList, 0, LIST_X, LIST_Y, nullptr);

    m_pThumb = new ScrollThumb;
    m_pThumb->m_pPressedPicture = &m_thumbPressed;
    m_pThumb->m_nTrackLength = THUMB_TRACK;
    placeControl(*this, m_pThumb, 0, 0, 0, &m_thumb);
    // The link goes both ways: the thumb moves the list's scroll offset, and the list's redraw
    // puts the thumb back in step.
    m_pThumb->m_pList = m_pList;
    m_pList->m_pThumb = m_pThumb;
    m_pUpButton = new ScrollUpButton;
    m_pUpButton->m_pPressedPicture = &m_upPressed;
    // Both buttons step the thumb, and stepping the thumb moves the list.
    m_pUpButton->m_pTarget = m_pThumb;
    placeControl(*this, m_pUpButton, 0, 0, 0, &m_up);
    m_pDownButton = new ScrollDownButton;
    m_pDownButton->m_pPressedPicture = &m_downPressed;
    m_pDownButton->m_pTarget = m_pThumb;
    placeControl(*this, m_pDownButton, 0, 0, 0, &m_down);
}

StorePickerDialog::~StorePickerDialog()
{
    // Deletes the controls held in m_controls when the dialog goes.
    m_controls.deleteAll();
}

std::int32_t StorePickerDialog::run(Company* pCompany, std::int32_t nSelectRow)
{
    GameKernel& k = *m_pKernel;
    // The list is rebuilt on every run, so a change in the company's store count shows the next
    // time the picker opens.
    m_pList->m_model.clear();
    const std::int32_t nWidths[] = {COLUMN_WIDTH};
    m_pList->m_model.setColumns(1, nWidths);
    const std::uint32_t nStores = pCompany != nullptr ? pCompany->getStoreCount() : 0;
    for (std::uint32_t i = 0; i < nStores; ++i) {
        char szText[16];
        // Rows read as two-digit indexes (00, 01, ...), and each item's value is the index that
        // run returns.
        std::snprintf(szText, sizeof szText, "%02u", i);
        m_pList->m_model.addItem(nullptr, szText, i);
    }
    // Selects row nSelectRow, or row 0 when it is -1, and sizes and paints the list's canvas.
    m_pList->rebuild(nSelectRow);

    Picture backdrop;
    // Captured once, before the loop, so each frame draws the same darkened screen under the
    // dialog.
    backdrop.captureDarkened(k.m_pCanvas, BACKDROP_ALPHA);
    // Cleared so that an answer from an earlier run cannot end this loop at once.
    m_pChosenItem = nullptr;
    bool bLeft = false;
    ModalLoopSteps steps;
    steps.drawBackground = [&k, &backdrop] {
        if (k.m_pCanvas != nullptr) {
            k.m_pCanvas->Draw(0, 0, &backdrop, nullptr);
        }
    };
    steps.cursorShape = [](std::uint8_t) { return CURSOR_ACTIVE; };
    steps.bWheel = true;
    steps.isFinished = [this, &k, &bLeft] {
        if (m_pChosenItem != nullptr) {
            return true;
        }
        const bool bEscape = k.m_pInput != nullptr && k.m_pInput->IsKeyDown(SCAN_ESCAPE) != 0;
        // With no hot control and no captured control, the mouse is off every control, so the
        // dialog answers none.
        bLeft = bEscape || (m_pHotControl == nullptr && m_pCapturedControl == nullptr);
        return bLeft;
    };
    const ModalLoopEnd eEnd = runModalLoop(k, *this, steps);
    // A choice plays one sound and an unanswered close plays another; a quit request or a loop
    // that never ran returns -1 in silence.
    if (eEnd == ModalLoopEnd::Finished && m_pChosenItem != nullptr) {
        k.playSoundEffect3();
        return static_cast<std::int32_t>(m_pChosenItem->m_nValue);
    }
    if (eEnd == ModalLoopEnd::Finished) {
        k.playSoundEffect4();
    }
    return -1;
}
