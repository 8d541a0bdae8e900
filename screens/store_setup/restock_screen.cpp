/*
 * Edits one shelf's goods rows in a modal screen. create copies the shelf into a RestockPlan,
 * loads the pictures and places the action buttons, the goods list with its scroll controls, and
 * each row's bar, capacity cell and step buttons on the screen itself. The control handlers only
 * set flags, the selected row and the target row on the RestockScreen. After each dispatch,
 * handleInput carries out the moves those flags ask for, and drawFrame repeats a held step,
 * refreshes changed labels and draws names and capacities over the controls. The shelf stays
 * unchanged until run ends with "確定".
 */
#include "screens/store_setup/restock_screen.h"

#include <memory>
#include <string>

#include "ICanvas.h"
#include "IKDirectInput.h"
#include "kernel/game_kernel.h"
#include "platform/big5.h"
#include "screens/home_page.h"
#include "screens/management_screens.h"
#include "screens/screen_controls.h"
#include "screens/store_setup/goods_names.h"
#include "screens/store_setup/list_keys.h"
#include "screens/store_setup/store_setup_ids.h"
#include "simulation/company.h"
#include "simulation/goods_catalogue.h"
#include "simulation/store.h"
#include "simulation/store_fixtures.h"
#include "ui/modal_loop.h"

namespace {

using namespace store_setup_ids;

constexpr std::uint32_t TEXT_COLOUR = 0xCE7963;
constexpr std::uint32_t HIGHLIGHT_COLOUR = 0x52BEFF;
constexpr std::uint32_t BAR_COLOUR = 0xEFDFB5;
constexpr std::uint32_t SELECTED_BAR_COLOUR = 0x10244A;
// Row bar and row name share the origin (ROW_X, ROW_Y + ROW_STEP * r), so row 2 is drawn at y 204;
// capacity cells follow the same step from CELL_Y.
constexpr std::int32_t ROW_X = 38;
constexpr std::int32_t ROW_Y = 124;
constexpr std::int32_t ROW_STEP = 40;
constexpr std::int32_t ROW_WIDTH = 272;
constexpr std::int32_t ROW_HEIGHT = 20;
constexpr std::int32_t CELL_X = 329;
constexpr std::int32_t CELL_Y = 123;
constexpr std::int32_t CELL_WIDTH = 35;
constexpr std::int32_t LIST_X = 462;
constexpr std::int32_t LIST_Y = 83;
constexpr std::int32_t LIST_WIDTH = 272;
constexpr std::int32_t LIST_HEIGHT = 423;
constexpr std::int16_t THUMB_TRACK = 370;
constexpr std::int32_t LIST_COLUMN_WIDTH = 22;
constexpr std::uint32_t CAPTION_DELAY_MS = 100;

// Every control is placed on the RestockScreen itself, so the panel handed to its handlers is cast
// back to the screen.
RestockScreen& screenOf(Panel* pPanel)
{
    return *static_cast<RestockScreen*>(pPanel);
}

// The two labels are joined with the numbers and no separator, so remaining 12 and capacity 40
// give "剩餘容量：12 / 貨架容量40".
std::string capacityText(std::int32_t nRemaining, std::int32_t nShelfCapacity)
{
    return std::string(big5Text("剩餘容量：")) + std::to_string(nRemaining) + big5Text(" / 貨架容量") +
           std::to_string(nShelfCapacity);
}

} // namespace

// ---- controls

void RestockGoodsList::onMouseDown(Panel* pPanel, Control* pControl)
{
    // The base press runs before the double-click bookkeeping. The first press opens the window
    // and zeroes its frame counter; handleInput closes it again. A later press while it is open
    // marks a double click, and because the window is not closed here, a third press inside it
    // counts too.
    TreeList::onMouseDown(pPanel, pControl);
    RestockScreen& screen = screenOf(pPanel);
    if (screen.m_bDoubleClickWindow == 0) {
        screen.m_bDoubleClickWindow = 1;
        screen.m_nDoubleClickCounter = 0;
    } else {
        screen.m_bDoubleClick = 1;
    }
}

void RestockGoodsList::onKeys(Panel* pPanel, Control*, const std::uint8_t* pKeyState)
{
    stepListByKeys(*this, pPanel, pKeyState, 2);
}

void RestockScrollThumb::onMouseMove(Panel* pPanel, Control* pCaptured)
{
    ScrollThumb::onMouseMove(pPanel, pCaptured);
    // Dragging shows the held cursor, and the click that ends the drag puts back the plain active
    // one; both arrow buttons below do the same.
    screenOf(pPanel).m_nCursor = CURSOR_ACTIVE_HELD;
}

void RestockScrollThumb::onClick(Panel* pPanel, Control* pControl)
{
    ScrollThumb::onClick(pPanel, pControl);
    screenOf(pPanel).m_nCursor = CURSOR_ACTIVE;
}

void RestockScrollDownButton::onMouseMove(Panel* pPanel, Control* pCaptured)
{
    ScrollDownButton::onMouseMove(pPanel, pCaptured);
    screenOf(pPanel).m_nCursor = CURSOR_ACTIVE_HELD;
}

void RestockScrollDownButton::onClick(Panel* pPanel, Control* pControl)
{
    ScrollDownButton::onClick(pPanel, pControl);
    screenOf(pPanel).m_nCursor = CURSOR_ACTIVE;
}

void RestockScrollUpButton::onMouseMove(Panel* pPanel, Control* pCaptured)
{
    ScrollUpButton::onMouseMove(pPanel, pCaptured);
    screenOf(pPanel).m_nCursor = CURSOR_ACTIVE_HELD;
}

void RestockScrollUpButton::onClick(Panel* pPanel, Control* pControl)
{
    ScrollUpButton::onClick(pPanel, pControl);
    screenOf(pPanel).m_nCursor = CURSOR_ACTIVE;
}

void RestockRowButton::onMouseMove(Panel* pPanel, Control*)
{
    screenOf(pPanel).m_nCursor = CURSOR_ACTIVE_HELD;
}

void RestockRowButton::onClick(Panel* pPanel, Control*)
{
    RestockScreen& screen = screenOf(pPanel);
    screen.m_nCursor = CURSOR_ACTIVE;
    // Only the selected row index is recorded here. The check state comes from the button and its
    // radio links made in create.
    screen.m_nSelectedRow = m_nRow;
}

void RestockCapacityCell::onMouseMove(Panel* pPanel, Control*)
{
    RestockScreen& screen = screenOf(pPanel);
    screen.m_nCursor = CURSOR_ACTIVE_HELD;
    // Hovering a cell retargets stepTargetRow and the label refresh in drawFrame to this row, even
    // without a press.
    screen.m_nTargetRow = m_nRow;
}

void RestockStepButton::onMouseDown(Panel* pPanel, Control* pControl)
{
    Button::onMouseDown(pPanel, pControl);
    RestockScreen& screen = screenOf(pPanel);
    // The press starts the repeat that drawFrame drives. The counter is zeroed so the repeat waits
    // RESTOCK_REPEAT_DELAY frames again, and the target row is set so both the repeat and the
    // click act on this button's row.
    screen.m_bPressed = 1;
    (m_nStep > 0 ? screen.m_bIncreaseHeld : screen.m_bDecreaseHeld) = 1;
    screen.m_nRepeatCounter = 0;
    screen.m_nTargetRow = m_nRow;
}

void RestockStepButton::onMouseUp(Panel* pPanel, Control* pControl)
{
    // All held flags are cleared, whichever button was pressed, so drawFrame stops stepping on the
    // next frame.
    Button::onMouseUp(pPanel, pControl);
    RestockScreen& screen = screenOf(pPanel);
    screen.m_bPressed = 0;
    screen.m_bIncreaseHeld = 0;
    screen.m_bDecreaseHeld = 0;
    screen.m_bRepeating = 0;
}

void RestockStepButton::onMouseMove(Panel* pPanel, Control*)
{
    screenOf(pPanel).m_nCursor = CURSOR_ACTIVE_HELD;
}

void RestockStepButton::onClick(Panel* pPanel, Control*)
{
    RestockScreen& screen = screenOf(pPanel);
    screen.m_nCursor = CURSOR_ACTIVE;
    // A click adds a single step. Further steps come only from the held repeat in drawFrame.
    screen.stepTargetRow(m_nStep);
}

void RestockButton::onMouseMove(Panel* pPanel, Control*)
{
    screenOf(pPanel).m_nCursor = CURSOR_ACTIVE_HELD;
}

void RestockAutoBalanceButton::onClick(Panel* pPanel, Control*)
{
    screenOf(pPanel).autoBalance();
}

void RestockCancelButton::onClick(Panel* pPanel, Control*)
{
    RestockScreen& screen = screenOf(pPanel);
    screen.m_kernel.playSoundEffect3();
    screen.m_nCursor = CURSOR_ACTIVE;
    // m_bCancel is one of the two flags isFinished checks in run, so the loop ends at its next
    // check and the plan is dropped.
    screen.m_bCancel = 1;
}

void RestockMoveLeftButton::onClick(Panel* pPanel, Control*)
{
    RestockScreen& screen = screenOf(pPanel);
    screen.m_nCursor = CURSOR_ACTIVE;
    screen.m_bMoveLeft = 1;
}

void RestockMoveRightButton::onClick(Panel* pPanel, Control*)
{
    RestockScreen& screen = screenOf(pPanel);
    screen.m_nCursor = CURSOR_ACTIVE;
    screen.m_bMoveRight = 1;
}

void RestockOkButton::onClick(Panel* pPanel, Control*)
{
    RestockScreen& screen = screenOf(pPanel);
    screen.m_kernel.playSoundEffect3();
    screen.m_nCursor = CURSOR_ACTIVE;
    screen.m_bOk = 1;
}

void RestockHomePageButton::onClick(Panel* pPanel, Control*)
{
    RestockScreen& screen = screenOf(pPanel);
    screen.m_bHomePage = 1;
    screen.m_nCursor = CURSOR_ACTIVE;
    screen.m_kernel.playSoundEffect3();
    openHomePage();
}

// ---- the screen

RestockScreen::RestockScreen(GameKernel& kernel) : m_kernel(kernel) {}

RestockScreen::~RestockScreen()
{
    m_controls.deleteAll();
}

Picture& RestockScreen::picture(std::int32_t nId)
{
    // Ids are offsets from RESTOCK_FIRST, so RESTOCK_FIRST maps to slot 0. An id outside
    // RESTOCK_FIRST..RESTOCK_LAST has no slot and is not checked.
    return m_pictures[static_cast<std::size_t>(nId - RESTOCK_FIRST)];
}

bool RestockScreen::create(Shelf& shelf)
{
    m_pShelf = &shelf;
    for (std::int32_t nId = RESTOCK_FIRST; nId <= RESTOCK_LAST; ++nId) {
        // A picture that cannot be read stays empty.
        m_kernel.loadPicture(RESTOCK_GROUP, nId, &picture(nId));
    }
    // Stays null when the kernel has no input device.
    m_pKeyState = m_kernel.m_pInput != nullptr ? m_kernel.m_pInput->GetKeyboardState() : nullptr;
    // All edits go to this plan. The shelf itself is written only by applyToShelf.
    m_plan = openRestockPlan(shelf);

    const FixtureTable* pFixtures = m_kernel.m_pFixtureTable;
    const std::uint16_t nFixture = shelf.getFixtureIndex();
    // The shelf name is empty when there is no fixture table or the fixture index is past its
    // names. Otherwise it is cut to RESTOCK_ROW_TEXT_BYTES.
    const std::string sShelfName = pFixtures != nullptr && nFixture < pFixtures->m_ppNames.size()
                                       ? cutGoodsName(pFixtures->m_ppNames[nFixture], RESTOCK_ROW_TEXT_BYTES)
                                       : std::string();
    m_shelfName.createText(m_kernel.m_pFont, sShelfName.c_str(), TEXT_COLOUR, BAR_COLOUR);
    m_capacityText.createText(m_kernel.m_pFont, capacityText(m_plan.m_nRemaining, m_plan.m_nShelfCapacity).c_str(),
                              TEXT_COLOUR, BAR_COLOUR);
    m_rowBar.createSolid(ROW_WIDTH, ROW_HEIGHT, BAR_COLOUR);
    m_selectedRowBar.createSolid(ROW_WIDTH, ROW_HEIGHT, SELECTED_BAR_COLOUR);
    m_cellPicture.createSolid(CELL_WIDTH, ROW_HEIGHT, BAR_COLOUR);
    // Every capacity label starts as "0". Rows in use get their real value at the end of create.
    for (Picture& label : m_capacityLabels) {
        label.createText(m_kernel.m_pFont, "0", TEXT_COLOUR, TEXT_COLOUR);
    }

    placeControl(*this, new Control, -1, 0, 0, &picture(RESTOCK_BACKGROUND));
    struct Action
    {
        RestockButton* pButton;
        std::int32_t nPicture;
        const char* pszCaption;
    };
    const Action actions[] = {
        {new RestockAutoBalanceButton, RESTOCK_AUTO_BALANCE, "自動平衡"},
        {new RestockCancelButton, RESTOCK_CANCEL, "取消"},
        {new RestockMoveLeftButton, RESTOCK_MOVE_LEFT, "向左移"},
        {new RestockMoveRightButton, RESTOCK_MOVE_RIGHT, "向右移"},
        {new RestockOkButton, RESTOCK_OK, "確定"},
        {new RestockHomePageButton, RESTOCK_HOME_PAGE, "網路補貨"},
    };
    // The six action buttons take ids 0 to 5 in array order, after the list and scroll controls'
    // ids 6 to 9. Each picture id is the normal picture, and id + 1 is its pressed form.
    std::int32_t nId = 0;
    for (const Action& a : actions) {
        a.pButton->m_pPressedPicture = &picture(a.nPicture + 1);
        setCaptionAtFirstSpan(*a.pButton, big5Text(a.pszCaption), CAPTION_DELAY_MS, picture(a.nPicture));
        placeControl(*this, a.pButton, nId++, 0, 0, &picture(a.nPicture));
    }

    m_pList = new RestockGoodsList;
    m_pList->m_nWidth = LIST_WIDTH;
    m_pList->m_nVisibleHeight = LIST_HEIGHT;
    m_pList->m_pFont = m_kernel.m_pFont;
    m_pList->m_model.m_bTreeMode = 0;
    m_pList->m_model.m_pSelectionPicture = &picture(RESTOCK_LIST_SELECTION);
    m_pList->setBackgroundColor(181, 223, 239);
    const std::int32_t widths[1] = {LIST_COLUMN_WIDTH};
    m_pList->m_model.setColumns(1, widths);
    placeControl(*this, m_pList, 6, LIST_X, LIST_Y, nullptr);
    auto* pThumb = new RestockScrollThumb;
    pThumb->m_pPressedPicture = &picture(RESTOCK_THUMB + 1);
    pThumb->m_nTrackLength = THUMB_TRACK;
    placeControl(*this, pThumb, 7, 0, 0, &picture(RESTOCK_THUMB));
    // The thumb and list are given pointers to each other only after the thumb has been placed.
    pThumb->m_pList = m_pList;
    m_pList->m_pThumb = pThumb;
    auto* pDown = new RestockScrollDownButton;
    pDown->m_pPressedPicture = &picture(RESTOCK_SCROLL_DOWN + 1);
    pDown->m_pTarget = pThumb;
    placeControl(*this, pDown, 8, 0, 0, &picture(RESTOCK_SCROLL_DOWN));
    auto* pUp = new RestockScrollUpButton;
    pUp->m_pPressedPicture = &picture(RESTOCK_SCROLL_UP + 1);
    pUp->m_pTarget = pThumb;
    placeControl(*this, pUp, 9, 0, 0, &picture(RESTOCK_SCROLL_UP));

    // All row buttons share id 10. m_rowBar is the normal bar and m_selectedRowBar the alternate
    // picture of a checked row.
    for (std::int32_t r = 0; r < RESTOCK_ROWS; ++r) {
        auto* pRow = new RestockRowButton(r);
        pRow->m_pAltPicture = &m_selectedRowBar;
        placeControl(*this, pRow, 10, ROW_X, ROW_Y + ROW_STEP * r, &m_rowBar);
        m_apRowButtons[static_cast<std::size_t>(r)] = pRow;
    }
    placeControl(*this, new Control, -1, 37, 83, &m_shelfName);
    m_pCapacityLabel = new Control;
    placeControl(*this, m_pCapacityLabel, 12, 37, 523, &m_capacityText);
    for (std::int32_t r = 0; r < RESTOCK_ROWS; ++r) {
        // Row r's cell, increase and decrease buttons line up with its bar; row 1's cell sits at y
        // 163. Each step button takes its row's picture and that id + 1 for the pressed form.
        placeControl(*this, new RestockCapacityCell(r), 11, CELL_X, CELL_Y + ROW_STEP * r, &m_cellPicture);
        auto* pIncrease = new RestockIncreaseButton(r);
        pIncrease->m_pPressedPicture = &picture(restockIncreasePicture(r) + 1);
        placeControl(*this, pIncrease, 12, 0, 0, &picture(restockIncreasePicture(r)));
        auto* pDecrease = new RestockDecreaseButton(r);
        pDecrease->m_pPressedPicture = &picture(restockDecreasePicture(r) + 1);
        placeControl(*this, pDecrease, 13, 0, 0, &picture(restockDecreasePicture(r)));
    }

    // The goods this kind of fixture carries, in the catalogue's order.
    const GoodsCatalogue* pCatalogue = m_kernel.m_pGoodsCatalogue;
    // Kind 0, which is also used when there is no fixture table, leaves the list empty. Otherwise
    // kind k reads catalogue theme k - 1, so kind 1 reads theme 0.
    const std::uint32_t nKind = pFixtures != nullptr ? pFixtures->getKind(nFixture) : 0;
    if (pCatalogue != nullptr && nKind != 0) {
        for (std::uint32_t nGoods : pCatalogue->getThemeGoods(nKind - 1)) {
            const std::string sName = cutGoodsName(pCatalogue->getName(nGoods), TREE_CELL_MAX - 1);
            m_pList->m_model.addItem(nullptr, sName.c_str(), nGoods);
        }
    }
    m_pList->rebuild(0);
    // With nothing selected, m_nChosenGoods stays -1, and handleInput then ignores move-left and
    // double clicks.
    if (const TreeListItem* pFirst = m_pList->m_model.firstSelected()) {
        m_nChosenGoods = static_cast<std::int32_t>(pFirst->m_nValue);
    }

    m_nSelectedRow = openingSelectedRow(shelf);
    m_apRowButtons[static_cast<std::size_t>(m_nSelectedRow)]->setChecked(1);
    // Every row button is linked with every other one, itself included.
    for (RestockRowButton* pA : m_apRowButtons) {
        for (RestockRowButton* pB : m_apRowButtons) {
            pA->linkRadio(pB);
        }
    }
    // Rows not in use keep an empty name and the "0" label.
    for (std::int32_t r = 0; r < RESTOCK_ROWS; ++r) {
        if (m_plan.m_abInUse[static_cast<std::size_t>(r)] != 0) {
            showRowName(r);
            showRowCapacity(r);
        }
    }
    return true;
}

void RestockScreen::showRowName(std::int32_t nRow)
{
    const auto i = static_cast<std::size_t>(nRow);
    // The row is cleared both when it is empty and when there is no goods catalogue to name it
    // from.
    if (m_plan.m_abInUse[i] == 0 || m_kernel.m_pGoodsCatalogue == nullptr) {
        // An empty row shows its bar alone.
        m_rowNames[i].clear();
        m_rowHighlights[i].clear();
        return;
    }
    const std::string sText =
        fillRowName(m_kernel.m_pGoodsCatalogue->getName(static_cast<std::uint32_t>(m_plan.m_anGoods[i])));
    m_rowNames[i].createText(m_kernel.m_pFont, sText.c_str(), TEXT_COLOUR, TEXT_COLOUR);
    m_rowHighlights[i].createText(m_kernel.m_pFont, sText.c_str(), HIGHLIGHT_COLOUR, HIGHLIGHT_COLOUR);
}

void RestockScreen::showRowCapacity(std::int32_t nRow)
{
    const auto i = static_cast<std::size_t>(nRow);
    m_capacityLabels[i].createText(m_kernel.m_pFont, std::to_string(m_plan.m_anCapacity[i]).c_str(), TEXT_COLOUR,
                                   TEXT_COLOUR);
}

void RestockScreen::showCapacityText()
{
    m_capacityText.createText(m_kernel.m_pFont, capacityText(m_plan.m_nRemaining, m_plan.m_nShelfCapacity).c_str(),
                              TEXT_COLOUR, BAR_COLOUR);
}

void RestockScreen::selectRow(std::int32_t nRow)
{
    // Reselecting the current row and any index outside 0..RESTOCK_ROWS-1 leave the checks as they
    // are.
    if (nRow == m_nSelectedRow || nRow < 0 || nRow >= RESTOCK_ROWS) {
        return;
    }
    m_apRowButtons[static_cast<std::size_t>(m_nSelectedRow)]->setChecked(0);
    m_apRowButtons[static_cast<std::size_t>(nRow)]->setChecked(1);
    m_nSelectedRow = nRow;
}

bool RestockScreen::stepTargetRow(std::int32_t nStep)
{
    // The step acts on m_nTargetRow, not the selected row. m_bChanged is set even when the step
    // changed nothing, so drawFrame still refreshes the labels.
    const bool bStepped =
        nStep > 0 ? increaseRowCapacity(m_plan, m_nTargetRow) : decreaseRowCapacity(m_plan, m_nTargetRow);
    m_bChanged = 1;
    return bStepped;
}

void RestockScreen::handleInput()
{
    // The list selection is read again every frame, so a change made by key or mouse is used by
    // the moves below.
    if (const TreeListItem* pFirst = m_pList->m_model.firstSelected()) {
        m_nChosenGoods = static_cast<std::int32_t>(pFirst->m_nValue);
    }
    const bool bChosen = m_nChosenGoods >= 0;
    // Move-left needs chosen goods. The plan returns the row the goods went to, and that row
    // becomes the selected one and gets its name redrawn.
    if (m_bMoveLeft != 0) {
        m_bMoveLeft = 0;
        if (bChosen) {
            const std::int32_t nRow = moveGoodsLeft(m_plan, m_nSelectedRow, static_cast<std::uint32_t>(m_nChosenGoods));
            selectRow(nRow);
            showRowName(nRow);
        }
    }
    // Move-right clears the selected row whether or not goods are chosen. The cleared row becomes
    // the target so drawFrame refreshes its capacity label and the footer.
    if (m_bMoveRight != 0) {
        m_bMoveRight = 0;
        clearRow(m_plan, m_nSelectedRow);
        showRowName(m_nSelectedRow);
        m_nTargetRow = m_nSelectedRow;
        m_bChanged = 1;
    }
    // The counter was zeroed by the opening press. With RESTOCK_DOUBLE_CLICK_FRAMES at 8, the
    // window closes on the ninth frame after it.
    if (m_bDoubleClickWindow != 0 && ++m_nDoubleClickCounter > RESTOCK_DOUBLE_CLICK_FRAMES) {
        m_bDoubleClickWindow = 0;
    }
    if (m_bDoubleClick != 0 && bChosen) {
        const std::int32_t nRow =
            placeByDoubleClick(m_plan, m_nSelectedRow, static_cast<std::uint32_t>(m_nChosenGoods));
        selectRow(nRow);
        showRowName(nRow);
    }
    // The flag is cleared even when no goods are chosen, so an ignored double click does not fire
    // later.
    m_bDoubleClick = 0;
}

void RestockScreen::drawFrame()
{
    // As long as the button is pressed, the repeat is on. From the ninth frame after the press
    // (delay 8), each frame steps once: up if increase is held, else down.
    if (m_bPressed != 0) {
        m_bRepeating = 1;
    }
    if (m_bRepeating != 0 && ++m_nRepeatCounter > RESTOCK_REPEAT_DELAY) {
        stepTargetRow(m_bIncreaseHeld != 0 ? 1 : -1);
    }
    // Labels are rebuilt only in frames that changed something, and in the same frame as a repeat
    // step. The target row is range-checked before use.
    if (m_bChanged != 0) {
        if (m_nTargetRow >= 0 && m_nTargetRow < RESTOCK_ROWS) {
            showRowCapacity(m_nTargetRow);
        }
        showCapacityText();
        m_bChanged = 0;
    }
    ICanvas* pCanvas = m_kernel.m_pCanvas;
    for (std::int32_t r = 0; r < RESTOCK_ROWS; ++r) {
        const auto i = static_cast<std::size_t>(r);
        // The selected row is drawn with the highlight picture, every other row with its plain
        // name.
        Picture& name = r == m_nSelectedRow ? m_rowHighlights[i] : m_rowNames[i];
        pCanvas->Draw(ROW_X, ROW_Y + ROW_STEP * r, &name, nullptr);
        pCanvas->Draw(CELL_X, CELL_Y + ROW_STEP * r, &m_capacityLabels[i], nullptr);
    }
    if (m_pHotControl != nullptr) {
        // The caption of the control under the mouse at once, without the hover delay.
        if (m_pHotControl->m_pszCaption != nullptr) {
            m_pHotControl->drawCaption(pCanvas, m_kernel.m_pFont, -1, -1);
        }
    } else {
        // With no control under the mouse, the arrow cursor is shown.
        m_nCursor = CURSOR_ARROW;
    }
}

// Each cursor pair swaps with the button state; CURSOR_ACTIVE with the button down becomes
// CURSOR_ACTIVE_HELD. Other shapes pass through unchanged.
std::int32_t RestockScreen::finishFrame(bool bClicked)
{
    if (m_nCursor == CURSOR_ACTIVE || m_nCursor == CURSOR_ACTIVE_HELD) {
        m_nCursor = bClicked ? CURSOR_ACTIVE_HELD : CURSOR_ACTIVE;
    } else if (m_nCursor == CURSOR_DRAG || m_nCursor == CURSOR_DRAGGING) {
        m_nCursor = bClicked ? CURSOR_DRAGGING : CURSOR_DRAG;
    }
    return m_nCursor;
}

void RestockScreen::autoBalance()
{
    m_bAutoBalanced = 1;
    m_nCursor = CURSOR_ACTIVE;
    m_kernel.playSoundEffect3();
    // When the plan cannot be balanced, only the flag, the cursor and the sound take effect.
    if (!autoBalanceRows(m_plan)) {
        return;
    }
    // Only rows in use get their labels rebuilt, then the footer.
    for (std::int32_t r = 0; r < RESTOCK_ROWS; ++r) {
        if (m_plan.m_abInUse[static_cast<std::size_t>(r)] != 0) {
            showRowCapacity(r);
        }
    }
    showCapacityText();
}

void RestockScreen::applyToShelf()
{
    // With no visible store, the plan is applied with neither company nor store.
    Store* pStore = m_kernel.m_pVisibleStore;
    applyRestockPlan(m_plan, *m_pShelf, pStore != nullptr ? pStore->m_pCompany : nullptr, pStore);
}

void RestockScreen::run()
{
    ModalLoopSteps steps;
    // The darkened store view the opener cached.
    steps.drawBackground = [this] { restoreStoreBackdrop(m_kernel); };
    steps.afterInput = [this] { handleInput(); };
    steps.drawOverControls = [this] { drawFrame(); };
    // The shape argument is ignored; the held form follows mouse button 1.
    steps.cursorShape = [this](std::uint8_t) {
        return finishFrame(m_kernel.m_pInput != nullptr && m_kernel.m_pInput->IsButtonDown(1) != 0);
    };
    steps.isFinished = [this] { return m_bCancel != 0 || m_bOk != 0; };
    runModalLoop(m_kernel, *this, steps);
    // Only "確定" changes the shelf; leaving for the game's end keeps it.
    if (m_bOk != 0 && m_bCancel == 0) {
        applyToShelf();
    }
}

void runRestockScreen(GameKernel& kernel, Shelf& shelf)
{
    auto pScreen = std::make_unique<RestockScreen>(kernel);
    pScreen->create(shelf);
    pScreen->run();
    // The goods ledger is refreshed after the screen closes, whether it ended with "確定" or "取消".
    Store* pStore = kernel.m_pVisibleStore;
    if (pStore != nullptr && pStore->m_pCompany != nullptr) {
        pStore->m_pCompany->refreshGoodsLedger();
    }
}
