/*
 * Runs the staff dispatch screen. It has two rows, each showing one store's staff cards from a
 * roster built from the company, and dragging a portrait from one row to a card in the other moves
 * that person between the two stores in the roster. create() loads the pictures, builds each row's
 * board and info panels, the store list and the button panel, then fills the rows. run() drives
 * everything in one modal loop and commits the roster to the company only when the loop ended
 * confirmed. Every roster change rebuilds both rows through refreshRows().
 */
#include "screens/staff/dispatch_screen.h"

#include <algorithm>
#include <iterator>
#include <string>

#include "ICanvas.h"
#include "IKDirectInput.h"
#include "kernel/game_kernel.h"
#include "platform/big5.h"
#include "screens/management_screens.h"
#include "screens/staff/staff_ids.h"
#include "simulation/candidate_hiring.h"
#include "simulation/company.h"
#include "simulation/staff_member.h"
#include "ui/modal_loop.h"

namespace {

// Card i of a row is at CARD_X + STAFF_CARD_STEP * i. The lower row's cards sit 118 below the
// upper row's, the same offset as its board, LOWER_BOARD_Y.
constexpr std::int32_t CARD_X = 61;
constexpr std::int32_t UPPER_CARD_Y = 29;
constexpr std::int32_t LOWER_CARD_Y = 147;
constexpr std::int32_t LOWER_BOARD_Y = 118;
constexpr std::int32_t LIST_X = 695;
constexpr std::int32_t UPPER_LIST_Y = 65;
constexpr std::int32_t LOWER_LIST_Y = 183;
constexpr std::int32_t LIST_WIDTH = 26;
constexpr std::int32_t LIST_HEIGHT = 363;
constexpr std::int16_t LIST_TRACK = 310;
constexpr std::int32_t INFO_Y = 243;
// Tag of a strip entry with no person. A lifted entry also carries this tag while its portrait is
// being dragged.
constexpr std::int8_t EMPTY_CARD = -1;

// Control ids of a row: the upper row's, the lower row's.
struct RowIds
{
    std::int32_t nBoard, nListButton, nStrip, nCard, nChart, nText, nPortrait;
};
// Upper-row ids stay below 300 and lower-row ids start at 300, so the two rows never share an id.
// The text ids take four in a row from nText.
constexpr RowIds ROW_IDS[2] = {{0, 3, 2, 100, 105, 106, 110}, {300, 301, 302, 400, 405, 406, 410}};

} // namespace

// A click both selects the item and switches the row the list was opened for to that store. The
// item's value is the store index it was added with.
void DispatchStoreList::selectItem(Panel* pPanel, Control* pControl, TreeListItem* pItem, std::uint32_t nMode)
{
    m_screen.m_kernel.playSoundEffect3();
    TreeList::selectItem(pPanel, pControl, pItem, nMode);
    if (pItem != nullptr) {
        m_screen.chooseStore(m_screen.m_nListRow, pItem->m_nValue);
    }
}

DispatchScreen::DispatchScreen(GameKernel& kernel) : m_kernel(kernel)
{
    // Hidden until a row's list button opens it.
    m_listPanel.m_bVisible = 0;
}

DispatchScreen::~DispatchScreen()
{
    m_cursorControls.deleteAll();
    for (Row& row : m_rows) {
        row.board.m_controls.deleteAll();
        row.info.m_controls.deleteAll();
    }
    m_listPanel.m_controls.deleteAll();
    m_buttons.m_controls.deleteAll();
}

bool DispatchScreen::create(Company& company)
{
    m_pCompany = &company;
    // The roster is what every drag changes; the company itself changes only when run() commits
    // the roster.
    m_roster.build(company);
    auto* pHead = static_cast<RosterEntry*>(m_roster.m_entries.getHead());
    if (pHead == nullptr) {
        return false; // no store: nothing to dispatch between
    }
    const struct
    {
        std::int32_t nId;
        Picture* pPicture;
    } pictures[] = {
        {PIC_STAFF_BOARD, &m_rows[DISPATCH_UPPER].boardPicture},
        {PIC_DISPATCH_LOWER_BOARD, &m_rows[DISPATCH_LOWER].boardPicture},
        {PIC_STAFF_SELECTION_FRAME, &m_highlightPicture},
        {PIC_STAFF_STORE_LIST_BUTTON, &m_listButtonPictures[0]},
        {PIC_STAFF_STORE_LIST_BUTTON_PRESSED, &m_listButtonPictures[1]},
        {PIC_STAFF_DETAIL_CARD, &m_cardPicture},
        {PIC_STAFF_LIST_BACKGROUND, &m_listPictures[0]},
        {PIC_STAFF_LIST_SELECTION, &m_listPictures[1]},
        {PIC_STAFF_LIST_THUMB, &m_listPictures[2]},
        {PIC_STAFF_LIST_THUMB + 1, &m_listPictures[3]},
        {PIC_STAFF_LIST_DOWN, &m_listPictures[4]},
        {PIC_STAFF_LIST_DOWN + 1, &m_listPictures[5]},
        {PIC_STAFF_LIST_UP, &m_listPictures[6]},
        {PIC_STAFF_LIST_UP + 1, &m_listPictures[7]},
        {PIC_STAFF_BUTTON_PANEL, &m_buttonPictures[0]},
        {PIC_STAFF_BUTTON_DRAG_BAR, &m_buttonPictures[1]},
        {PIC_STAFF_BUTTON_OK, &m_buttonPictures[2]},
        {PIC_STAFF_BUTTON_OK + 1, &m_buttonPictures[3]},
        {PIC_STAFF_BUTTON_CANCEL, &m_buttonPictures[4]},
        {PIC_STAFF_BUTTON_CANCEL + 1, &m_buttonPictures[5]},
    };
    // Any picture that fails to load ends create() with false, and runDispatchScreen then returns
    // without running the loop.
    for (const auto& picture : pictures) {
        if (!loadScreenPicture(m_kernel, picture.nId, *picture.pPicture)) {
            return false;
        }
    }

    for (std::int32_t nRow = 0; nRow < 2; ++nRow) {
        Row& row = m_rows[nRow];
        const RowIds& ids = ROW_IDS[nRow];
        const std::int32_t nBoardY = nRow == DISPATCH_UPPER ? 0 : LOWER_BOARD_Y;
        // Both rows start on the first store in the roster.
        row.pEntry = pHead;
        row.nCardY = nRow == DISPATCH_UPPER ? UPPER_CARD_Y : LOWER_CARD_Y;
        auto* pBoard = new StaffCardBoard;
        // Each board reports hover, pick-up and drop together with its own row number, so one set
        // of handlers serves both rows.
        pBoard->m_onHover = [this, nRow] { onHover(nRow); };
        pBoard->m_onPickUp = [this, nRow] { onPickUp(nRow); };
        pBoard->m_onDrop = [this, nRow] { onDrop(nRow); };
        placeControl(row.board, pBoard, ids.nBoard, 0, 0, &row.boardPicture);
        auto* pListButton = new ActionButton([this, nRow] {
            m_kernel.playSoundEffect3();
            openStoreList(nRow);
        });
        pListButton->m_pPressedPicture = &m_listButtonPictures[1];
        placeControl(row.board, pListButton, ids.nListButton, 0, nBoardY, &m_listButtonPictures[0]);
        // Controls in m_cursorControls are the ones chooseCursor gives an active or drag cursor by
        // id.
        addControlRef(&m_cursorControls, pListButton);
        if (company.m_pLogo != nullptr) {
            placeControl(row.board, new Control, -1, 717, 75 + nBoardY, company.m_pLogo);
        }
        row.pStrip = new PortraitStrip;
        placeControl(row.board, row.pStrip, ids.nStrip, 0, 0, nullptr);
        for (std::int32_t i = 0; i < DISPATCH_CARDS; ++i) {
            // Strip portraits follow the card spacing, one pixel below the row's card top.
            row.pStrip->m_positions[i][0] = CARD_X + STAFF_CARD_STEP * i;
            row.pStrip->m_positions[i][1] = row.nCardY + 1;
        }
        // The highlight is a decoration: its frame must not take the board's presses.
        row.pHighlight = new Control;
        placeControl(row.board, row.pHighlight, -1, 0, nBoardY, &m_highlightPicture);

        // The upper info card sits at x 9 and the lower one a card width plus 18 further right,
        // both at y 243.
        row.info.m_nX = nRow == DISPATCH_UPPER ? 9 : m_cardPicture.m_nWidth + 18;
        row.info.m_nY = INFO_Y;
        placeControl(row.info, new Control, ids.nCard, 0, 0, &m_cardPicture);
        row.card.build(row.info, m_kernel, ids.nChart, {ids.nText, ids.nText + 1, ids.nText + 2, ids.nText + 3},
                       ids.nPortrait);
    }

    // The store list, shown beside the row it was opened for.
    placeControl(m_listPanel, new Control, 100, 0, 0, &m_listPictures[0]);
    m_pStoreList = new DispatchStoreList(*this);
    m_pStoreList->m_pFont = m_kernel.m_pFont;
    m_pStoreList->m_nWidth = LIST_WIDTH;
    m_pStoreList->m_nVisibleHeight = LIST_HEIGHT;
    m_pStoreList->m_model.m_pSelectionPicture = &m_listPictures[1];
    m_pStoreList->setBackgroundColor(155, 209, 233);
    placeControl(m_listPanel, m_pStoreList, 201, 10, 18, nullptr);
    addControlRef(&m_cursorControls, m_pStoreList);
    auto* pThumb = new ScrollThumb;
    pThumb->m_pPressedPicture = &m_listPictures[3];
    pThumb->m_nTrackLength = LIST_TRACK;
    placeControl(m_listPanel, pThumb, 201, 0, 0, &m_listPictures[2]);
    pThumb->m_pList = m_pStoreList;
    m_pStoreList->m_pThumb = pThumb;
    addControlRef(&m_cursorControls, pThumb);
    auto* pDown = new ScrollDownButton;
    pDown->m_pPressedPicture = &m_listPictures[5];
    pDown->m_pTarget = pThumb;
    placeControl(m_listPanel, pDown, 202, 0, 0, &m_listPictures[4]);
    addControlRef(&m_cursorControls, pDown);
    auto* pUp = new ScrollUpButton;
    pUp->m_pPressedPicture = &m_listPictures[7];
    pUp->m_pTarget = pThumb;
    placeControl(m_listPanel, pUp, 203, 0, 0, &m_listPictures[6]);
    addControlRef(&m_cursorControls, pUp);
    const std::int32_t nWidths[] = {8};
    m_pStoreList->m_model.setColumns(1, nWidths);
    std::uint32_t nIndex = 0;
    for (ListNode* p = company.m_pStores.getHead(); p != nullptr; p = p->getNext(), ++nIndex) {
        // Each store is listed by its index as two digits: 7 gives "07 " and 12 gives "12 "; past
        // 99 the tens part grows, e.g. 105 gives "105 ".
        const std::string sText = std::to_string(nIndex / 10) + std::to_string(nIndex % 10) + " ";
        m_pStoreList->m_model.addItem(nullptr, sText.c_str(), nIndex);
    }
    m_pStoreList->rebuild(0);

    // The buttons.
    m_buttons.m_nX = m_kernel.m_nScreenWidth / 2 + 100;
    m_buttons.m_nY = m_kernel.m_nScreenHeight - m_buttonPictures[0].m_nHeight;
    // OK's action confirms and stops the loop. The last callback stops it without confirming.
    buildStaffButtonPanel(m_buttons, m_kernel, m_buttonPictures, m_cursorControls, m_titles, big5Text("調度中..."),
                          new ActionButton([this] {
                              m_kernel.playSoundEffect3();
                              m_bConfirmed = 1;
                              m_bRunning = 0;
                          }),
                          [this] {
                              m_bConfirmed = 0;
                              m_bRunning = 0;
                          });
    // create() reports success only if every portrait in both rows loaded.
    return refreshRows();
}

bool DispatchScreen::refreshRows()
{
    bool bAll = true;
    for (std::int32_t nRow = 0; nRow < 2; ++nRow) {
        Row& row = m_rows[nRow];
        const RosterEntry& entry = *row.pEntry;
        // New arrays for the entry's people: the old portraits go with them.
        row.largePortraits = std::vector<Picture>(StaffRoster::countStaff(entry));
        row.smallPortraits = std::vector<Picture>(row.largePortraits.size());
        row.pStrip->m_entries.deleteAll();
        row.pStrip->m_pFirstShown = nullptr;
        // Slot 0 is kept for card 0, and members on later cards take slots from 1 in card order.
        // For example, members on cards 0, 2 and 3 get slots 0, 1 and 2, and an empty card uses no
        // slot.
        std::size_t nSlot = 1;
        for (std::int32_t nCard = 0; nCard < DISPATCH_CARDS; ++nCard) {
            const StaffMember* pMember = StaffRoster::memberAtCard(entry, nCard);
            if (pMember == nullptr) {
                row.aSlotOfCard[nCard] = -1;
                row.pStrip->addEntry(nullptr, EMPTY_CARD, 0);
                continue;
            }
            // The manager's place is slot 0 whether filled or not.
            const std::size_t n = nCard == 0 ? 0 : nSlot++;
            // Putting the load before && bAll keeps every load running after a failure while still
            // remembering the failure.
            bAll = pMember->loadPortrait(&m_kernel, &row.largePortraits[n]) && bAll;
            bAll = pMember->loadSmallPortrait(&m_kernel, &row.smallPortraits[n]) && bAll;
            row.aSlotOfCard[nCard] = static_cast<std::int32_t>(n);
            row.pStrip->addEntry(&row.largePortraits[n], static_cast<std::int8_t>(nCard), pMember->m_bOnDuty);
        }
        // Each row then shows the card it had selected, now read from the rebuilt roster.
        showMember(nRow, row.nCardIndex);
    }
    return bAll;
}

void DispatchScreen::showMember(std::int32_t nRow, std::int32_t nCard)
{
    Row& row = m_rows[nRow];
    const StaffMember* pMember = StaffRoster::memberAtCard(*row.pEntry, nCard);
    // A card position with no person shows a blank card.
    if (pMember == nullptr || row.aSlotOfCard[nCard] < 0) {
        row.card.blank();
        return;
    }
    row.card.show(*pMember, &row.smallPortraits[static_cast<std::size_t>(row.aSlotOfCard[nCard])]);
}

// Card numbers are the upper row's first, then the lower row's. On success both rows are rebuilt,
// and pointers into the old strip entries must not be used after that.
bool DispatchScreen::moveStaff(std::int32_t nUpperCard, std::int32_t nLowerCard)
{
    if (!StaffRoster::moveStaff(*m_rows[DISPATCH_UPPER].pEntry, *m_rows[DISPATCH_LOWER].pEntry, nUpperCard,
                                nLowerCard)) {
        return false;
    }
    refreshRows();
    return true;
}

bool DispatchScreen::isOverCard(std::int32_t x, std::int32_t y, std::int32_t nRow, std::int32_t i) const
{
    return isOverStaffCard(x, y, CARD_X + STAFF_CARD_STEP * i, m_rows[nRow].nCardY);
}

PortraitEntry* DispatchScreen::entry(std::int32_t nRow, std::int32_t i) const
{
    return static_cast<PortraitEntry*>(m_rows[nRow].pStrip->m_entries.getNodeAt(i));
}

void DispatchScreen::onHover(std::int32_t nRow)
{
    // m_nLiftSource holds the card index for an upper-row lift and DISPATCH_LOWER_SOURCE plus the
    // index for a lower-row lift, so comparing it with DISPATCH_LOWER_SOURCE tells which row a
    // lift came from.
    if (m_bLifting != 0 && (m_nLiftSource >= DISPATCH_LOWER_SOURCE) == (nRow == DISPATCH_LOWER)) {
        return; // the row a portrait was lifted from keeps its card shown
    }
    const Panel& board = m_rows[nRow].board;
    for (std::int32_t i = 0; i < DISPATCH_CARDS; ++i) {
        if (isOverCard(board.m_nMouseX, board.m_nMouseY, nRow, i)) {
            m_rows[nRow].nCardIndex = i;
            // The highlight was placed at x 0, so it moves by one card step per card.
            m_rows[nRow].pHighlight->m_nX = STAFF_CARD_STEP * i;
            // The member is looked up by the entry's tag, which refreshRows set to the card
            // number.
            showMember(nRow, entry(nRow, i)->m_nTag);
            return;
        }
    }
}

void DispatchScreen::onPickUp(std::int32_t nRow)
{
    m_kernel.playSoundEffect3();
    const Panel& board = m_rows[nRow].board;
    for (std::int32_t i = 0; i < DISPATCH_CARDS; ++i) {
        if (!isOverCard(board.m_nMouseX, board.m_nMouseY, nRow, i)) {
            continue;
        }
        m_rows[nRow].nCardIndex = i;
        PortraitEntry* pEntry = entry(nRow, i);
        // Pressing an empty card selects it but lifts nothing.
        if (pEntry->m_nTag == EMPTY_CARD) {
            return;
        }
        m_bLifting = 1;
        m_nLiftedTag = pEntry->m_nTag;
        m_pLiftedPicture = pEntry->m_pPicture;
        // For example, card 3 of the lower row is recorded as DISPATCH_LOWER_SOURCE + 3.
        m_nLiftSource = nRow == DISPATCH_UPPER ? i : DISPATCH_LOWER_SOURCE + i;
        // The grip is the card corner minus the mouse position, so the portrait, drawn at mouse
        // plus grip, keeps its place under the pointer.
        m_nGripX = static_cast<std::int16_t>(CARD_X + STAFF_CARD_STEP * i - board.m_nMouseX);
        m_nGripY = static_cast<std::int16_t>(m_rows[nRow].nCardY - board.m_nMouseY + 2);
        // The entry stays empty while its portrait is carried, until returnLifted() restores it or
        // a rebuild replaces the strip.
        pEntry->m_pPicture = nullptr;
        pEntry->m_nTag = EMPTY_CARD;
        return;
    }
}

void DispatchScreen::onDrop(std::int32_t nRow)
{
    if (m_bLifting == 0) {
        return;
    }
    const Panel& board = m_rows[nRow].board;
    const bool bFromLower = m_nLiftSource >= DISPATCH_LOWER_SOURCE;
    const std::int32_t nSource = bFromLower ? m_nLiftSource - DISPATCH_LOWER_SOURCE : m_nLiftSource;
    // A drop only moves someone across rows: an upper card takes from a lower source and a lower
    // card from an upper one, while a drop on the source's own row returns the portrait. Over no
    // card nothing happens here, and the loop returns the portrait once the buttons are up.
    for (std::int32_t i = 0; i < DISPATCH_CARDS; ++i) {
        bool bMoved = false;
        if (isOverCard(board.m_nMouseX, board.m_nMouseY, DISPATCH_UPPER, i)) {
            m_rows[DISPATCH_UPPER].nCardIndex = i;
            bMoved = bFromLower && moveStaff(i, nSource);
        } else if (isOverCard(board.m_nMouseX, board.m_nMouseY, DISPATCH_LOWER, i)) {
            m_rows[DISPATCH_LOWER].nCardIndex = i;
            bMoved = !bFromLower && moveStaff(nSource, i);
        } else {
            continue;
        }
        if (bMoved) {
            // The rows were rebuilt from the roster: the lifted portrait is gone with them.
            m_bLifting = 0;
            m_pLiftedPicture = nullptr;
            m_nLiftSource = 0;
        } else {
            returnLifted();
        }
        return;
    }
}

void DispatchScreen::returnLifted()
{
    const bool bFromLower = m_nLiftSource >= DISPATCH_LOWER_SOURCE;
    // Decodes m_nLiftSource back into a row and a card to find the emptied entry.
    PortraitEntry* pSource = bFromLower ? entry(DISPATCH_LOWER, m_nLiftSource - DISPATCH_LOWER_SOURCE)
                                        : entry(DISPATCH_UPPER, m_nLiftSource);
    pSource->m_pPicture = m_pLiftedPicture;
    pSource->m_nTag = m_nLiftedTag;
    m_bLifting = 0;
    m_nLiftSource = 0;
    m_pLiftedPicture = nullptr;
}

void DispatchScreen::chooseStore(std::int32_t nRow, std::uint32_t nIndex)
{
    auto* pEntry = static_cast<RosterEntry*>(m_roster.m_entries.getNodeAt(static_cast<std::int32_t>(nIndex)));
    // Nothing changes for an index past the roster or for the store the row already shows.
    if (pEntry == nullptr || nIndex >= m_roster.m_entries.getCount() || pEntry == m_rows[nRow].pEntry) {
        return;
    }
    m_rows[nRow].pEntry = pEntry;
    refreshRows();
}

void DispatchScreen::openStoreList(std::int32_t nRow)
{
    // Only one list is shown at a time; the remembered row is the one that a selection in the list
    // switches.
    if (m_bListShown != 0) {
        return;
    }
    m_nListRow = nRow;
    m_listPanel.m_nX = LIST_X;
    m_listPanel.m_nY = nRow == DISPATCH_UPPER ? UPPER_LIST_Y : LOWER_LIST_Y;
    m_listPanel.m_bVisible = 1;
    m_bListShown = 1;
}

void DispatchScreen::closeStoreList()
{
    m_listPanel.m_bVisible = 0;
    m_bListShown = 0;
}

std::int32_t DispatchScreen::chooseCursor(std::uint8_t nButtons) const
{
    // While a portrait is carried, the dragging cursor wins over everything else.
    if (m_bLifting != 0) {
        return CURSOR_DRAGGING;
    }
    const Control* pHot = nullptr;
    if (m_bListShown != 0) {
        pHot = m_listPanel.m_pHotControl;
    } else {
        // The first panel with a hot control decides, checked in this order: buttons, lower row,
        // then upper row.
        for (const Panel* pPanel : {&m_buttons, &m_rows[DISPATCH_LOWER].info, &m_rows[DISPATCH_LOWER].board,
                                    &m_rows[DISPATCH_UPPER].info, &m_rows[DISPATCH_UPPER].board}) {
            if (pPanel->m_pHotControl != nullptr) {
                pHot = pPanel->m_pHotControl;
                break;
            }
        }
    }
    // Decorations such as the logo and the highlight are placed with id -1 and show the arrow.
    if (pHot == nullptr || pHot->m_nId == -1) {
        return CURSOR_ARROW;
    }
    // Registered controls get the active cursor, or the drag cursors if they are drag bars.
    // nButtons == 1 means the left button alone.
    if (const Control* p = findActiveControlById(&m_cursorControls, pHot->m_nId)) {
        if (p->m_nKind == KIND_DRAG_BAR) {
            return nButtons == 1 ? CURSOR_DRAGGING : CURSOR_DRAG;
        }
        return nButtons == 1 ? CURSOR_ACTIVE_HELD : CURSOR_ACTIVE;
    }
    if (m_bListShown != 0) {
        return CURSOR_ARROW;
    }
    // Otherwise a card with a person shows the drag cursor and an empty card the arrow, using the
    // mouse position afterInput stored.
    for (std::int32_t i = 0; i < DISPATCH_CARDS; ++i) {
        for (std::int32_t nRow = 0; nRow < 2; ++nRow) {
            if (isOverCard(m_nMouseX, m_nMouseY, nRow, i)) {
                return entry(nRow, i)->m_nTag != EMPTY_CARD ? CURSOR_DRAG : CURSOR_ARROW;
            }
        }
    }
    return CURSOR_ARROW;
}

bool DispatchScreen::run()
{
    m_bRunning = 1;
    // All five panels get input in this order and are drawn in this order.
    Panel* const apPanels[5] = {&m_rows[DISPATCH_UPPER].board, &m_rows[DISPATCH_UPPER].info, &m_buttons,
                                &m_rows[DISPATCH_LOWER].board, &m_rows[DISPATCH_LOWER].info};
    ModalLoopSteps steps;
    steps.drawBackground = [this] { m_kernel.drawCapturedScreen(0, 65535); };
    steps.beforeInput = [this] {
        // Enter confirms even during a drag: the lifted person stays where the roster has it.
        if (m_keys.enterReleased(m_kernel)) {
            m_bConfirmed = 1;
            m_bRunning = 0;
        } else if (m_bLifting == 0 && (m_keys.escapeReleased(m_kernel) || m_keys.rightButtonReleased(m_kernel))) {
            m_bConfirmed = 0;
            m_bRunning = 0;
        }
        return m_bRunning == 0;
    };
    steps.afterInput = [this, &apPanels] {
        IKDirectInput& input = *m_kernel.m_pInput;
        const std::uint32_t nPosition = input.GetMousePosition();
        // The mouse position packs x in the low 16 bits and y in the high 16.
        m_nMouseX = static_cast<std::int16_t>(nPosition & 0xFFFF);
        m_nMouseY = static_cast<std::int16_t>(nPosition >> 16);
        const std::uint8_t nButtons = input.GetButtons();
        // While the list is shown only it gets input, and moving the mouse off it closes it.
        if (m_bListShown == 0) {
            for (Panel* pPanel : apPanels) {
                pPanel->dispatchInput(nButtons, m_nMouseX, m_nMouseY, 0);
            }
        } else if (m_listPanel.findControlAt(m_nMouseX, m_nMouseY) != nullptr) {
            m_listPanel.dispatchInput(nButtons, m_nMouseX, m_nMouseY, 0);
        } else {
            closeStoreList();
        }
        // A carried portrait goes back when all buttons are up or the right button is down. A drop
        // that moved someone has already cleared m_bLifting by then.
        if (m_bLifting != 0 && (nButtons == 0 || (nButtons & 2) != 0)) {
            returnLifted();
        }
    };
    steps.drawOverControls = [this, &apPanels] {
        ICanvas* pCanvas = m_kernel.m_pCanvas;
        for (Panel* pPanel : apPanels) {
            pPanel->drawControls(pCanvas, nullptr);
        }
        // Hover captions come from the list alone while it is shown, and from the five panels
        // otherwise.
        if (m_bListShown != 0) {
            m_listPanel.drawControls(pCanvas, nullptr);
            m_listPanel.drawHoverCaption(pCanvas, m_kernel.m_pFont);
        } else {
            for (Panel* pPanel : apPanels) {
                pPanel->drawHoverCaption(pCanvas, m_kernel.m_pFont);
            }
        }
        if (m_bLifting != 0 && m_pLiftedPicture != nullptr) {
            // The carried portrait is drawn last, so it shows over every panel.
            drawLiftedPortrait(m_kernel, m_pLiftedPicture, m_nMouseX + m_nGripX, m_nMouseY + m_nGripY);
        }
    };
    steps.cursorShape = [this](std::uint8_t nButtons) { return chooseCursor(nButtons); };
    // The cursor is translucent while the mouse hovers a control of whatever currently takes
    // input.
    steps.cursorTranslucent = [this, &apPanels] {
        if (m_bListShown != 0) {
            return m_listPanel.m_pHoverControl != nullptr;
        }
        return std::any_of(std::begin(apPanels), std::end(apPanels),
                           [](const Panel* p) { return p->m_pHoverControl != nullptr; });
    };
    steps.isFinished = [this] { return m_bRunning == 0; };
    runModalLoop(m_kernel, m_frame, steps);
    // A quit request discards the changes even after OK.
    if (m_bConfirmed == 0 || m_kernel.isQuitRequested()) {
        return false;
    }
    commitDispatchRoster(m_roster, *m_pCompany);
    return true;
}

bool runDispatchScreen(GameKernel& kernel, Company& company)
{
    DispatchScreen screen(kernel);
    if (!screen.create(company)) {
        // Never a loop on a half-built screen: as if the player backed out.
        return false;
    }
    return screen.run();
}
