/*
 * Shows the slots of one shelf as a three-column list and waits in a modal loop until the OK
 * button sets m_bDone. create loads the pictures, places the frame, title bar, three push buttons,
 * the slot list and its scroll controls, then fills the list. Each button only raises a flag on
 * the panel; handleInput, run after the frame's dispatch, acts on the purchase and restock flags
 * by opening the nested screen. Every control writes the shared m_nCursor, and the loop's cursor
 * step turns it into the held or released shape by the mouse button.
 */
#include "screens/store_setup/shelf_panel_screen.h"

#include <memory>
#include <string>

#include "ICanvas.h"
#include "IKDirectInput.h"
#include "kernel/game_kernel.h"
#include "platform/big5.h"
#include "screens/management_screens.h"
#include "screens/screen_controls.h"
#include "screens/store_setup/goods_names.h"
#include "screens/store_setup/list_keys.h"
#include "screens/store_setup/store_setup_ids.h"
#include "simulation/goods_catalogue.h"
#include "simulation/store_fixtures.h"
#include "ui/modal_loop.h"

namespace {

using namespace store_setup_ids;

// The panel's screen position; the list's position is relative to the panel.
constexpr std::int32_t PANEL_X = 232;
constexpr std::int32_t PANEL_Y = 152;
constexpr std::int32_t LIST_X = 18;
constexpr std::int32_t LIST_Y = 52;
constexpr std::int32_t LIST_WIDTH = 205;
constexpr std::int32_t LIST_HEIGHT = 105;
constexpr std::int16_t THUMB_TRACK = 76;
constexpr std::uint32_t CAPTION_DELAY_MS = 100;
// Index in m_pictures of the restock button's normal picture; its pressed picture follows at the
// next index.
constexpr std::size_t RESTOCK_PAIR = 14;

// Every control of this file is placed on a ShelfEditorScreen, so the panel handed to a handler is
// cast back without a check.
ShelfEditorScreen& panelOf(Panel* pPanel)
{
    return *static_cast<ShelfEditorScreen*>(pPanel);
}

// Dragging the title bar moves the panel and keeps the dragging cursor while the mouse is down on
// it or moving.
class ShelfTitleBar : public DragBar
{
public:
    void onMouseDown(Panel* pPanel, Control* pControl) override
    {
        DragBar::onMouseDown(pPanel, pControl);
        panelOf(pPanel).m_nCursor = CURSOR_DRAGGING;
    }
    void onMouseMove(Panel* pPanel, Control* pCaptured) override
    {
        DragBar::onMouseMove(pPanel, pCaptured);
        panelOf(pPanel).m_nCursor = CURSOR_DRAGGING;
    }
};

// A push button of the panel: the hand over it, a sound and its request on a click.
class ShelfPanelButton : public Button
{
public:
    // The flag is a member pointer into the panel, so one class serves all three buttons.
    explicit ShelfPanelButton(std::uint8_t ShelfEditorScreen::*pFlag) : m_pFlag(pFlag) {}
    void onMouseMove(Panel* pPanel, Control*) override { panelOf(pPanel).m_nCursor = CURSOR_ACTIVE_HELD; }
    void onClick(Panel* pPanel, Control*) override
    {
        ShelfEditorScreen& panel = panelOf(pPanel);
        panel.*m_pFlag = 1;
        panel.m_nCursor = CURSOR_ACTIVE;
        // The restock button alone clicks without playing the sound effect.
        if (m_pFlag != &ShelfEditorScreen::m_bRestockRequested) {
            panel.m_kernel.playSoundEffect3();
        }
    }
    std::uint8_t ShelfEditorScreen::*m_pFlag;
};

class ShelfThumb : public ScrollThumb
{
public:
    void onMouseMove(Panel* pPanel, Control* pCaptured) override
    {
        ScrollThumb::onMouseMove(pPanel, pCaptured);
        panelOf(pPanel).m_nCursor = CURSOR_ACTIVE_HELD;
    }
    void onClick(Panel* pPanel, Control* pControl) override
    {
        ScrollThumb::onClick(pPanel, pControl);
        panelOf(pPanel).m_nCursor = CURSOR_ACTIVE;
    }
};

class ShelfScrollDown : public ScrollDownButton
{
public:
    void onMouseMove(Panel* pPanel, Control*) override { panelOf(pPanel).m_nCursor = CURSOR_ACTIVE_HELD; }
    void onClick(Panel* pPanel, Control* pControl) override
    {
        ScrollDownButton::onClick(pPanel, pControl);
        panelOf(pPanel).m_nCursor = CURSOR_ACTIVE;
    }
};

class ShelfScrollUp : public ScrollUpButton
{
public:
    void onMouseMove(Panel* pPanel, Control*) override { panelOf(pPanel).m_nCursor = CURSOR_ACTIVE_HELD; }
    void onClick(Panel* pPanel, Control* pControl) override
    {
        ScrollUpButton::onClick(pPanel, pControl);
        panelOf(pPanel).m_nCursor = CURSOR_ACTIVE;
    }
};

} // namespace

void ShelfSlotList::onMouseDown(Panel* pPanel, Control* pControl)
{
    TreeList::onMouseDown(pPanel, pControl);
    panelOf(pPanel).m_nCursor = CURSOR_ACTIVE;
}

void ShelfSlotList::onMouseMove(Panel* pPanel, Control*)
{
    panelOf(pPanel).m_nCursor = CURSOR_ACTIVE_HELD;
}

void ShelfSlotList::onKeys(Panel* pPanel, Control*, const std::uint8_t* pKeyState)
{
    stepListByKeys(*this, pPanel, pKeyState, 1);
}

ShelfEditorScreen::ShelfEditorScreen(GameKernel& kernel) : m_kernel(kernel) {}

ShelfEditorScreen::~ShelfEditorScreen()
{
    m_controls.deleteAll();
}

bool ShelfEditorScreen::create(Shelf& shelf)
{
    m_pShelf = &shelf;
    // Ids SHELF_THUMB to SHELF_FRAME land at index nId - SHELF_THUMB, so a control's pressed
    // picture is the element after its normal one; the header sizes the array at 16, and the
    // restock pair takes indices 14 and 15.
    for (std::int32_t nId = SHELF_THUMB; nId <= SHELF_FRAME; ++nId) {
        m_kernel.loadPicture(0, nId, &m_pictures[static_cast<std::size_t>(nId - SHELF_THUMB)]);
    }
    m_kernel.loadPicture(RESTOCK_GROUP, SHELF_RESTOCK, &m_pictures[RESTOCK_PAIR]);
    m_kernel.loadPicture(RESTOCK_GROUP, SHELF_RESTOCK + 1, &m_pictures[RESTOCK_PAIR + 1]);
    auto pic = [this](std::int32_t nId) -> Picture& { return m_pictures[static_cast<std::size_t>(nId - SHELF_THUMB)]; };
    m_nX = PANEL_X;
    m_nY = PANEL_Y;
    // Without an input device there is no key state to hand the list.
    m_pKeyState = m_kernel.m_pInput != nullptr ? m_kernel.m_pInput->GetKeyboardState() : nullptr;

    // The frame is placed with id -1, like the staffing screen's highlights, so it takes no
    // presses.
    placeControl(*this, new Control, -1, 0, 0, &pic(SHELF_FRAME));
    placeControl(*this, new ShelfTitleBar, 1, 0, 0, &pic(SHELF_TITLE_BAR));
    struct Push
    {
        std::int32_t nId;
        std::uint8_t ShelfEditorScreen::*pFlag;
        Picture* pNormal;
        const char* pszCaption;
    };
    const Push pushes[] = {
        {2, &ShelfEditorScreen::m_bPurchaseRequested, &pic(SHELF_PURCHASE), "進退貨"},
        {3, &ShelfEditorScreen::m_bDone, &pic(SHELF_OK), "確定"},
        {8, &ShelfEditorScreen::m_bRestockRequested, &m_pictures[RESTOCK_PAIR], "貨架編輯器"},
    };
    for (const Push& p : pushes) {
        auto* pButton = new ShelfPanelButton(p.pFlag);
        // The pressed picture is the next array element, the one loaded right after the normal
        // one.
        pButton->m_pPressedPicture = p.pNormal + 1;
        // The caption is shown after CAPTION_DELAY_MS of hover; draw also shows it at once.
        setCaptionAtFirstSpan(*pButton, big5Text(p.pszCaption), CAPTION_DELAY_MS, *p.pNormal);
        placeControl(*this, pButton, p.nId, 0, 0, p.pNormal);
    }

    m_pList = new ShelfSlotList;
    m_pList->m_nWidth = LIST_WIDTH;
    m_pList->m_nVisibleHeight = LIST_HEIGHT;
    m_pList->m_pFont = m_kernel.m_pFont;
    // Flat rows only: every row is added with a null parent in fillList.
    m_pList->m_model.m_bTreeMode = 1;
    m_pList->m_model.m_pSelectionPicture = &pic(SHELF_SELECTION);
    m_pList->setBackgroundColor(155, 209, 233);
    placeControl(*this, m_pList, 4, LIST_X, LIST_Y, nullptr);
    auto* pThumb = new ShelfThumb;
    pThumb->m_pPressedPicture = &pic(SHELF_THUMB + 1);
    pThumb->m_nTrackLength = THUMB_TRACK;
    placeControl(*this, pThumb, 7, 0, 0, &pic(SHELF_THUMB));
    // The thumb and list point at each other so scrolling one moves the other.
    pThumb->m_pList = m_pList;
    m_pList->m_pThumb = pThumb;
    auto* pDown = new ShelfScrollDown;
    pDown->m_pPressedPicture = &pic(SHELF_SCROLL_DOWN + 1);
    // The up and down buttons scroll through the thumb, not the list directly.
    pDown->m_pTarget = pThumb;
    placeControl(*this, pDown, 5, 0, 0, &pic(SHELF_SCROLL_DOWN));
    auto* pUp = new ShelfScrollUp;
    pUp->m_pPressedPicture = &pic(SHELF_SCROLL_UP + 1);
    pUp->m_pTarget = pThumb;
    placeControl(*this, pUp, 6, 0, 0, &pic(SHELF_SCROLL_UP));
    fillList();
    return true;
}

void ShelfEditorScreen::fillList()
{
    // The list is made anew: no row of the old one is kept anywhere.
    m_pList->m_model.clear();
    // The clicked and current items point into the cleared model, so they are dropped too.
    m_pList->m_pClickedItem = nullptr;
    m_pList->m_pCurrentItem = nullptr;
    const std::int32_t widths[3] = {13, 5, 5};
    m_pList->m_model.setColumns(3, widths);
    const GoodsCatalogue* pCatalogue = m_kernel.m_pGoodsCatalogue;
    // The loop stops at whichever is smaller, the shelf's slot count or SHELF_SLOT_COUNT, so a
    // larger count never reads past the slot array.
    for (std::uint32_t k = 0; k < m_pShelf->m_nSlotCount && k < SHELF_SLOT_COUNT; ++k) {
        const ShelfSlot& slot = *m_pShelf->m_apSlots[k];
        const std::string sName =
            pCatalogue != nullptr ? cutGoodsName(pCatalogue->getName(slot.m_nGoodsId), TREE_CELL_MAX - 1) : "";
        TreeListItem* pRow = m_pList->m_model.addItem(nullptr, sName.c_str(), slot.m_nGoodsId);
        // When addItem gives no row, that slot keeps only the name and has no quantity or capacity
        // cells.
        if (pRow != nullptr) {
            pRow->setCellText(std::to_string(slot.m_nQuantity).c_str(), 1);
            pRow->setCellText(std::to_string(slot.m_nCapacity).c_str(), 2);
        }
    }
    // A refill returns the list to its top: thumb at 0, then the rebuild from row 0.
    if (m_pList->m_pThumb != nullptr) {
        m_pList->m_pThumb->m_nPosition = 0;
    }
    m_pList->rebuild(0);
}

std::int32_t ShelfEditorScreen::anchorGoods() const
{
    const TreeListItem* pAnchor = m_pList->m_model.m_pAnchor;
    // The anchor row's value, which fillList passes as the slot's goods id; without an anchor the
    // purchase screen gets 0.
    return pAnchor != nullptr ? static_cast<std::int32_t>(pAnchor->m_nValue) : 0;
}

void ShelfEditorScreen::handleInput()
{
    if (m_bPurchaseRequested != 0) {
        // Each flag is cleared before its screen runs, so one click opens one screen.
        m_bPurchaseRequested = 0;
        runPurchaseScreen(m_kernel, anchorGoods());
        // After the nested screen returns, buttons still held are not taken as a new press on this
        // panel.
        ignoreHeldButtons();
    }
    if (m_bRestockRequested != 0) {
        m_bRestockRequested = 0;
        m_nCursor = CURSOR_ACTIVE;
        runRestockScreen(m_kernel, *m_pShelf);
        // The restock screen works on the shelf itself, so the rows are rebuilt to show its new
        // quantities.
        fillList();
        ignoreHeldButtons();
    }
}

void ShelfEditorScreen::draw()
{
    // With nothing under the mouse the cursor falls back to the arrow.
    if (m_pHotControl == nullptr) {
        m_nCursor = CURSOR_ARROW;
    } else if (m_pHotControl->m_pszCaption != nullptr) {
        // The caption at once, without the hover delay.
        m_pHotControl->drawCaption(m_kernel.m_pCanvas, m_kernel.m_pFont, -1, -1);
    }
}

void ShelfEditorScreen::run()
{
    ModalLoopSteps steps;
    // The darkened store view the opener cached.
    steps.drawBackground = [this] { restoreStoreBackdrop(m_kernel); };
    steps.afterInput = [this] { handleInput(); };
    steps.drawOverControls = [this] { draw(); };
    // Only the active and drag families are toggled by mouse button 1; the arrow is returned as it
    // is.
    steps.cursorShape = [this](std::uint8_t) {
        const bool bClicked = m_kernel.m_pInput != nullptr && m_kernel.m_pInput->IsButtonDown(1) != 0;
        if (m_nCursor == CURSOR_ACTIVE || m_nCursor == CURSOR_ACTIVE_HELD) {
            m_nCursor = bClicked ? CURSOR_ACTIVE_HELD : CURSOR_ACTIVE;
        } else if (m_nCursor == CURSOR_DRAG || m_nCursor == CURSOR_DRAGGING) {
            m_nCursor = bClicked ? CURSOR_DRAGGING : CURSOR_DRAG;
        }
        return m_nCursor;
    };
    steps.isFinished = [this] { return m_bDone != 0; };
    runModalLoop(m_kernel, *this, steps);
}

void runShelfPanel(GameKernel& kernel, Store*, Shelf* pShelf)
{
    // Without a shelf nothing is created or run.
    if (pShelf == nullptr) {
        return;
    }
    auto pPanel = std::make_unique<ShelfEditorScreen>(kernel);
    pPanel->create(*pShelf);
    pPanel->run();
}
