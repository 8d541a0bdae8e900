/*
 * Runs the hire screen for one store: the top row of cards holds the company's ready candidates
 * from the hire pool, and the bottom row holds the store's manager plus up to three members per
 * shift. create gathers the candidates and calls build, which loads every picture and fills both
 * portrait strips. run then drives a modal loop whose board callbacks onHover, onPickUp and onDrop
 * let the player drag a candidate onto an empty bottom card. The drag state (m_bLifting, the
 * lifted picture, its tag and its source entry) is shared by these callbacks, returnLifted and the
 * loop's input steps. Only on confirmation are the placements recorded in m_aPlaced handed to
 * hireCandidates.
 */
#include "screens/staff/hire_screen.h"

#include "ICanvas.h"
#include "kernel/game_kernel.h"
#include "kernel/game_world.h"
#include "platform/big5.h"
#include "screens/management_screens.h"
#include "screens/staff/staff_ids.h"
#include "simulation/candidate_hiring.h"
#include "simulation/company.h"
#include "simulation/hire_pool.h"
#include "simulation/staff_member.h"
#include "simulation/store.h"
#include "ui/modal_loop.h"

namespace {

// Board origins of the two rows; card i of a row lies STAFF_CARD_STEP * i to the right of its
// row's origin.
constexpr std::int32_t TOP_X = STAFF_TOP_ROW_X;
constexpr std::int32_t TOP_Y = STAFF_TOP_ROW_Y;
constexpr std::int32_t BOTTOM_X = STAFF_BOTTOM_ROW_X;
constexpr std::int32_t BOTTOM_Y = STAFF_BOTTOM_ROW_Y;
// Tag of a strip entry that holds nobody. Top entries otherwise carry a candidate index; bottom
// entries carry their card index or a placed candidate's index.
constexpr std::int8_t EMPTY_CARD = -1;
// Card 0 is the manager's, cards 1 to 3 belong to shift 0, cards 4 to 6 to shift 1, and so on, so
// card c maps to shift (c - 1) / 3.
constexpr std::int32_t CARDS_PER_SHIFT = 3;

// The store's member list for that shift, which may be null; every caller checks for null.
const LinkedList* shiftList(const Store& store, std::int32_t nShift)
{
    return store.m_apShiftStaff[static_cast<std::size_t>(nShift)];
}

} // namespace

// In m_aStaffSlot, -1 means the card has no member's portrait pair; in m_aPlaced it means no
// candidate was dropped on the card.
HireScreen::HireScreen(GameKernel& kernel) : m_kernel(kernel)
{
    for (std::int32_t i = 0; i < HIRE_CARDS; ++i) {
        m_aStaffSlot[i] = -1;
        m_aPlaced[i] = -1;
    }
}

HireScreen::~HireScreen()
{
    m_cursorControls.deleteAll();
    m_board.m_controls.deleteAll();
    m_infoPanel.m_controls.deleteAll();
    m_buttons.m_controls.deleteAll();
}

// A null store or a missing game world stops here before anything is loaded. Without a hire pool
// the candidate list stays empty and the top row shows only empty cards. Candidates beyond
// HIRE_MAX_CANDIDATES are dropped.
bool HireScreen::create(Company& company, Store* pStore)
{
    m_pCompany = &company;
    m_pStore = pStore;
    if (m_pStore == nullptr || m_kernel.m_pGameWorld == nullptr) {
        return false;
    }
    if (company.m_pHirePool != nullptr) {
        m_candidates = readyCandidates(*company.m_pHirePool, m_kernel.m_pGameWorld->m_nClock);
    }
    if (m_candidates.size() > HIRE_MAX_CANDIDATES) {
        m_candidates.resize(HIRE_MAX_CANDIDATES);
    }
    m_pShownCandidate = m_candidates.empty() ? nullptr : m_candidates.front();
    return build();
}

// Any picture that fails to load returns false at once, leaving the screen half built;
// runHireScreen then does not run it.
bool HireScreen::build()
{
    const std::int32_t boardIds[7] = {PIC_HIRE_BOARD,       PIC_HIRE_SCROLL_FORWARD, PIC_HIRE_SCROLL_FORWARD + 1,
                                      PIC_HIRE_SCROLL_BACK, PIC_HIRE_SCROLL_BACK + 1, PIC_HIRE_TOP_HIGHLIGHT,
                                      PIC_HIRE_BOTTOM_HIGHLIGHT};
    for (int i = 0; i < 7; ++i) {
        if (!loadScreenPicture(m_kernel, boardIds[i], m_boardPictures[i])) {
            return false;
        }
    }
    const std::int32_t buttonIds[6] = {PIC_STAFF_BUTTON_PANEL, PIC_STAFF_BUTTON_DRAG_BAR,  PIC_STAFF_BUTTON_OK,
                                       PIC_STAFF_BUTTON_OK + 1, PIC_STAFF_BUTTON_CANCEL, PIC_STAFF_BUTTON_CANCEL + 1};
    for (int i = 0; i < 6; ++i) {
        if (!loadScreenPicture(m_kernel, buttonIds[i], m_buttonPictures[i])) {
            return false;
        }
    }
    if (!loadScreenPicture(m_kernel, PIC_STAFF_DETAIL_CARD, m_cardPicture)) {
        return false;
    }
    m_candidatePortraits = std::vector<Picture>(m_candidates.size());
    m_candidateSmallPortraits = std::vector<Picture>(m_candidates.size());
    for (std::size_t n = 0; n < m_candidates.size(); ++n) {
        if (!m_candidates[n]->loadPortrait(&m_kernel, &m_candidatePortraits[n]) ||
            !m_candidates[n]->loadSmallPortrait(&m_kernel, &m_candidateSmallPortraits[n])) {
            return false;
        }
    }
    // The store's people on their cards: the manager's place first, then
    // every shift member, so that the arrays hold whoever the store has.
    std::size_t nStaff = 1;
    for (std::int32_t s = 0; s < static_cast<std::int32_t>(SHIFT_COUNT); ++s) {
        nStaff += shiftList(*m_pStore, s) != nullptr ? shiftList(*m_pStore, s)->getCount() : 0;
    }
    // Slot 0 is kept for the manager even when there is none, so shift members take slots from 1.
    // For example, a store with no manager and two members in shift 0 fills cards 1 and 2 with
    // slots 1 and 2, and slot 0 stays unused.
    m_staffPortraits = std::vector<Picture>(nStaff);
    m_staffSmallPortraits = std::vector<Picture>(nStaff);
    m_apStaffOfCard[0] = m_pStore->m_pManager;
    m_aStaffSlot[0] = m_pStore->m_pManager != nullptr ? 0 : -1;
    std::int32_t nSlot = 1;
    for (std::int32_t s = 0; s < static_cast<std::int32_t>(SHIFT_COUNT); ++s) {
        const LinkedList* pList = shiftList(*m_pStore, s);
        ListNode* p = pList != nullptr ? pList->getHead() : nullptr;
        // At most three members per shift get a card; further members keep a portrait slot but
        // never appear on the board.
        for (std::int32_t k = 0; k < CARDS_PER_SHIFT && p != nullptr; ++k, p = p->getNext()) {
            const std::int32_t nCard = 1 + CARDS_PER_SHIFT * s + k;
            m_apStaffOfCard[nCard] = static_cast<const StaffMember*>(p);
            m_aStaffSlot[nCard] = nSlot++;
        }
    }
    for (std::int32_t c = 0; c < HIRE_CARDS; ++c) {
        if (const StaffMember* pMember = m_apStaffOfCard[c]) {
            const auto n = static_cast<std::size_t>(m_aStaffSlot[c]);
            if (!pMember->loadPortrait(&m_kernel, &m_staffPortraits[n]) ||
                !pMember->loadSmallPortrait(&m_kernel, &m_staffSmallPortraits[n])) {
                return false;
            }
        }
    }

    // The board.
    auto* pBoard = new StaffCardBoard;
    pBoard->m_onHover = [this] { onHover(); };
    pBoard->m_onPickUp = [this] { onPickUp(); };
    pBoard->m_onDrop = [this] { onDrop(); };
    buildTwoRowStaffBoard(m_board, m_kernel, m_boardPictures, m_cursorControls, pBoard, m_pTopStrip, m_pBottomStrip);
    // Top entries are tagged with the candidate's index. The row is padded with empty entries up
    // to HIRE_CARDS; when there are more candidates than cards, no padding is added and the strip
    // holds every candidate.
    for (std::size_t n = 0; n < m_candidates.size(); ++n) {
        m_pTopStrip->addEntry(&m_candidatePortraits[n], static_cast<std::int8_t>(n), 0);
    }
    for (std::size_t n = m_candidates.size(); n < static_cast<std::size_t>(HIRE_CARDS); ++n) {
        m_pTopStrip->addEntry(nullptr, EMPTY_CARD, 0);
    }
    // Bottom entries are tagged with their own card index and carry the member's on-duty flag.
    for (std::int32_t c = 0; c < HIRE_CARDS; ++c) {
        const StaffMember* pMember = m_apStaffOfCard[c];
        if (pMember == nullptr) {
            m_pBottomStrip->addEntry(nullptr, EMPTY_CARD, 0);
        } else {
            m_pBottomStrip->addEntry(&m_staffPortraits[static_cast<std::size_t>(m_aStaffSlot[c])],
                                     static_cast<std::int8_t>(c), pMember->m_bOnDuty);
        }
    }
    // The highlights are decorations: their frames must not take the
    // board's presses.
    m_pTopHighlight = new Control;
    placeControl(m_board, m_pTopHighlight, -1, 0, 0, &m_boardPictures[5]);
    m_pBottomHighlight = new Control;
    placeControl(m_board, m_pBottomHighlight, -1, 0, 0, &m_boardPictures[6]);

    // The info card.
    m_infoPanel.m_nX = 9;
    m_infoPanel.m_nY = 243;
    placeControl(m_infoPanel, new Control, 100, 0, 0, &m_cardPicture);
    m_info.build(m_infoPanel, m_kernel, 106, {107, 107, 107, 107}, 108);
    // Shows the first candidate, or a blank card when there is none.
    showCandidate(m_candidates.empty() ? -1 : 0);

    // The buttons.
    m_buttons.m_nX = m_kernel.m_nScreenWidth / 2 + 100;
    m_buttons.m_nY = m_kernel.m_nScreenHeight - m_buttonPictures[0].m_nHeight - 10;
    buildStaffButtonPanel(m_buttons, m_kernel, m_buttonPictures, m_cursorControls, m_titles, big5Text("請人喎..."),
                          new ActionButton([this] {
                              m_kernel.playSoundEffect3();
                              m_bConfirmed = 1;
                              m_bRunning = 0;
                          }),
                          [this] {
                              m_bConfirmed = 0;
                              m_bRunning = 0;
                          });
    return true;
}

// Indexes below HIRE_BOTTOM_CARD name candidates by index; from HIRE_BOTTOM_CARD on they name
// bottom card nIndex - HIRE_BOTTOM_CARD. While a portrait is lifted, the card is always blanked.
void HireScreen::showCandidate(std::int32_t nIndex)
{
    if (nIndex < 0 || nIndex == HIRE_BOTTOM_CARD - 1 || m_bLifting != 0) {
        m_info.blank();
        return;
    }
    if (nIndex < HIRE_BOTTOM_CARD) {
        const auto n = static_cast<std::size_t>(nIndex);
        if (n >= m_candidates.size()) {
            m_info.blank();
            return;
        }
        m_pShownCandidate = m_candidates[n];
        m_info.show(*m_candidates[n], &m_candidateSmallPortraits[n]);
        return;
    }
    // A non-empty bottom card with no store member holds a placed candidate, whose index m_aPlaced
    // keeps.
    const std::int32_t c = nIndex - HIRE_BOTTOM_CARD;
    if (c >= HIRE_CARDS || bottomEntry(c)->m_nTag == EMPTY_CARD) {
        m_info.blank();
    } else if (const StaffMember* pMember = m_apStaffOfCard[c]) {
        m_info.show(*pMember, &m_staffSmallPortraits[static_cast<std::size_t>(m_aStaffSlot[c])]);
    } else {
        const auto n = static_cast<std::size_t>(m_aPlaced[c]);
        m_info.show(*m_candidates[n], &m_candidateSmallPortraits[n]);
    }
}

bool HireScreen::isOverCard(std::int32_t x, std::int32_t y, std::int32_t nRow, std::int32_t i) const
{
    return isOverStaffCard(x, y, (nRow == 0 ? TOP_X : BOTTOM_X) + STAFF_CARD_STEP * i, nRow == 0 ? TOP_Y : BOTTOM_Y);
}

// The top strip can be scrolled, so card i is counted from the first shown entry, and the walk
// wraps to the head. With twelve entries and entry 10 shown first, card 3 is entry 1 (cards 0 to 3
// are entries 10, 11, 0, 1).
PortraitEntry* HireScreen::topEntry(std::int32_t i) const
{
    const LinkedList& entries = m_pTopStrip->m_entries;
    ListNode* p = m_pTopStrip->m_pFirstShown != nullptr ? m_pTopStrip->m_pFirstShown : entries.getHead();
    for (std::int32_t k = 0; k < i && p != nullptr; ++k) {
        p = p->getNext() != nullptr ? p->getNext() : entries.getHead();
    }
    return static_cast<PortraitEntry*>(p);
}

// The bottom row does not scroll: card i is simply the strip's i-th entry.
PortraitEntry* HireScreen::bottomEntry(std::int32_t i) const
{
    return static_cast<PortraitEntry*>(m_pBottomStrip->m_entries.getNodeAt(i));
}

bool HireScreen::canPlaceOn(std::int32_t i) const
{
    // The manager's card never takes a candidate: nobody is hired as
    // manager here, and the hire would pass it over.
    if (i <= 0 || i >= HIRE_CARDS || bottomEntry(i)->m_nTag != EMPTY_CARD) {
        return false;
    }
    // A candidate may only join a shift in which no member is on duty; card 5, for example, checks
    // shift (5 - 1) / 3 = 1. An already placed card is refused by its tag, so each card takes at
    // most one candidate.
    const LinkedList* pShift = shiftList(*m_pStore, (i - 1) / CARDS_PER_SHIFT);
    for (ListNode* p = pShift != nullptr ? pShift->getHead() : nullptr; p != nullptr; p = p->getNext()) {
        if (static_cast<const StaffMember*>(p)->m_bOnDuty != 0) {
            return false;
        }
    }
    return true;
}

// Ignored during a drag, so the info card stays blank and the highlights stay put. A top card's
// tag goes straight to showCandidate, so an empty top card (-1) blanks the info card.
void HireScreen::onHover()
{
    if (m_bLifting != 0) {
        return;
    }
    const std::int32_t x = m_board.m_nMouseX;
    const std::int32_t y = m_board.m_nMouseY;
    for (std::int32_t i = 0; i < HIRE_CARDS; ++i) {
        if (isOverCard(x, y, 0, i)) {
            m_pTopHighlight->m_nX = STAFF_CARD_STEP * i;
            showCandidate(topEntry(i)->m_nTag);
            return;
        }
        if (isOverCard(x, y, 1, i)) {
            m_pBottomHighlight->m_nX = STAFF_CARD_STEP * i;
            showCandidate(HIRE_BOTTOM_CARD + i);
            return;
        }
    }
}

// Only a top card with a candidate can be lifted. Its entry is emptied, and the picture and tag
// are kept so that onDrop can place them or returnLifted can put them back.
void HireScreen::onPickUp()
{
    m_kernel.playSoundEffect3();
    const std::int32_t x = m_board.m_nMouseX;
    const std::int32_t y = m_board.m_nMouseY;
    for (std::int32_t i = 0; i < HIRE_CARDS; ++i) {
        if (!isOverCard(x, y, 0, i)) {
            continue;
        }
        PortraitEntry* pEntry = topEntry(i);
        if (pEntry->m_nTag == EMPTY_CARD) {
            return;
        }
        m_bLifting = 1;
        m_nLiftedIndex = pEntry->m_nTag;
        m_pLiftedPicture = pEntry->m_pPicture;
        m_pLiftSource = pEntry;
        // The grip is the card's origin minus the pointer, plus two pixels down; the loop draws
        // the lifted portrait at the pointer plus this grip.
        m_nGripX = static_cast<std::int16_t>(TOP_X + STAFF_CARD_STEP * i - x);
        m_nGripY = static_cast<std::int16_t>(TOP_Y - y + 2);
        pEntry->m_pPicture = nullptr;
        pEntry->m_nTag = EMPTY_CARD;
        return;
    }
}

// A drop outside every bottom card changes nothing here; the drag then ends in the loop's
// afterInput, which returns the portrait. A refused card sends it back to its top entry at once.
void HireScreen::onDrop()
{
    if (m_bLifting == 0) {
        return;
    }
    for (std::int32_t i = 0; i < HIRE_CARDS; ++i) {
        if (!isOverCard(m_board.m_nMouseX, m_board.m_nMouseY, 1, i)) {
            continue;
        }
        if (canPlaceOn(i)) {
            PortraitEntry* pTarget = bottomEntry(i);
            pTarget->m_pPicture = m_pLiftedPicture;
            pTarget->m_nTag = m_nLiftedIndex;
            // m_aPlaced is what run turns into placements; the bottom entry's tag only drives the
            // display.
            m_aPlaced[i] = m_nLiftedIndex;
            m_bLifting = 0;
            m_pLiftedPicture = nullptr;
            m_pLiftSource = nullptr;
        } else {
            returnLifted();
        }
        showCandidate(HIRE_BOTTOM_CARD + i);
        return;
    }
}

// Puts the lifted picture and tag back on the top entry they came from, then clears the drag
// state.
void HireScreen::returnLifted()
{
    if (m_pLiftSource != nullptr) {
        m_pLiftSource->m_pPicture = m_pLiftedPicture;
        m_pLiftSource->m_nTag = m_nLiftedIndex;
    }
    m_bLifting = 0;
    m_pLiftedPicture = nullptr;
    m_pLiftSource = nullptr;
}

// The hot control is taken from the buttons first, then the info card, then the board. Controls
// with id -1, such as the highlights, count as none. A button state of exactly 1 selects the held
// shapes.
std::int32_t HireScreen::chooseCursor(std::uint8_t nButtons) const
{
    if (m_bLifting != 0) {
        return CURSOR_DRAGGING;
    }
    const Control* pHot = m_buttons.m_pHotControl != nullptr     ? m_buttons.m_pHotControl
                          : m_infoPanel.m_pHotControl != nullptr ? m_infoPanel.m_pHotControl
                                                                 : m_board.m_pHotControl;
    if (pHot == nullptr || pHot->m_nId == -1) {
        return CURSOR_ARROW;
    }
    if (const Control* p = findActiveControlById(&m_cursorControls, pHot->m_nId)) {
        if (p->m_nKind == KIND_DRAG_BAR) {
            return nButtons == 1 ? CURSOR_DRAGGING : CURSOR_DRAG;
        }
        return nButtons == 1 ? CURSOR_ACTIVE_HELD : CURSOR_ACTIVE;
    }
    // Outside any listed control, a top card holding a candidate offers the drag cursor.
    for (std::int32_t i = 0; i < HIRE_CARDS; ++i) {
        if (isOverCard(m_nMouseX, m_nMouseY, 0, i)) {
            return topEntry(i)->m_nTag != EMPTY_CARD ? CURSOR_DRAG : CURSOR_ARROW;
        }
    }
    return CURSOR_ARROW;
}

bool HireScreen::run()
{
    m_bRunning = 1;
    ModalLoopSteps steps;
    steps.drawBackground = [this] { m_kernel.drawCapturedScreen(0, 65535); };
    // Returns true when the loop is to stop. Escape and the right button are ignored while a
    // portrait is lifted.
    steps.beforeInput = [this] {
        // Enter confirms even during a drag; the dragged candidate is not hired.
        if (m_keys.enterReleased(m_kernel)) {
            m_bConfirmed = 1;
            m_bRunning = 0;
        } else if (m_bLifting == 0 && (m_keys.escapeReleased(m_kernel) || m_keys.rightButtonReleased(m_kernel))) {
            m_bConfirmed = 0;
            m_bRunning = 0;
        }
        return m_bRunning == 0;
    };
    // A drag ends when all buttons are released or bit 2 of the state is set; whatever is still
    // lifted then goes back to its top card.
    steps.afterInput = [this] {
        const std::uint8_t nButtons = dispatchCardPanels(m_kernel, m_infoPanel, m_buttons, m_nMouseX, m_nMouseY);
        if (m_bLifting != 0 && (nButtons == 0 || (nButtons & 2) != 0)) {
            returnLifted();
        }
    };
    steps.drawOverControls = [this] {
        m_infoPanel.drawControls(m_kernel.m_pCanvas, nullptr);
        m_buttons.drawControls(m_kernel.m_pCanvas, nullptr);
        m_buttons.drawHoverCaption(m_kernel.m_pCanvas, m_kernel.m_pFont);
        if (m_bLifting != 0 && m_pLiftedPicture != nullptr) {
            drawLiftedPortrait(m_kernel, m_pLiftedPicture, m_nMouseX + m_nGripX, m_nMouseY + m_nGripY);
        }
    };
    steps.cursorShape = [this](std::uint8_t nButtons) { return chooseCursor(nButtons); };
    // Only the buttons carry captions.
    steps.cursorTranslucent = [this] { return m_buttons.m_pHoverControl != nullptr; };
    steps.isFinished = [this] { return m_bRunning == 0; };
    runModalLoop(m_kernel, m_board, steps);
    // A quit request counts as not confirmed. A confirmed screen without a hire pool returns true
    // but hires nobody.
    if (m_bConfirmed == 0 || m_kernel.isQuitRequested() || m_pCompany->m_pHirePool == nullptr) {
        return m_bConfirmed != 0 && !m_kernel.isQuitRequested();
    }
    std::vector<CandidatePlacement> placements;
    // Card 0 is skipped because canPlaceOn never fills it. Card c's candidate joins shift (c - 1)
    // / 3, so card 7 gives shift 2.
    for (std::int32_t c = 1; c < HIRE_CARDS; ++c) {
        if (m_aPlaced[c] >= 0) {
            placements.push_back({m_candidates[static_cast<std::size_t>(m_aPlaced[c])],
                                  static_cast<std::uint32_t>((c - 1) / CARDS_PER_SHIFT)});
        }
    }
    hireCandidates(*m_pStore, *m_pCompany->m_pHirePool, placements, m_pCompany->m_nCompanyType,
                   m_kernel.m_pGameWorld->m_date);
    return true;
}

// False both when the screen cannot be built and when the player cancels or quits; true only after
// a confirmation.
bool runHireScreen(GameKernel& kernel, Company& company, Store* pStore)
{
    HireScreen screen(kernel);
    if (!screen.create(company, pStore)) {
        // Nothing to show (no store) or a half-built screen: as if the player backed out.
        return false;
    }
    return screen.run();
}
