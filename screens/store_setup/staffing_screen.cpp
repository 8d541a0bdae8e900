/*
 * Lets the player drag candidate portraits from a top row onto a bottom row of plan cards, then
 * hires the plan on OK. create makes the candidates, loads every picture and builds three panels:
 * the card board, which runModalLoop dispatches, and the info card and buttons, which afterInput
 * dispatches. A lift moves a card's portrait and tag into m_pLiftedPicture and m_nLiftedCandidate
 * and leaves the card empty. The portrait goes to the card dropped on in onDrop, or back to its
 * own card in returnLifted. After every drop or return, checkPlan enables OK only when the bottom
 * row forms a complete plan.
 */
#include "screens/store_setup/staffing_screen.h"

#include <string>

#include "ICanvas.h"
#include "kernel/game_kernel.h"
#include "kernel/game_world.h"
#include "platform/big5.h"
#include "screens/management_screens.h"
#include "screens/store_setup/store_setup_ids.h"
#include "simulation/company.h"
#include "simulation/staff_member.h"
#include "simulation/store.h"
#include "ui/modal_loop.h"

namespace {

using namespace store_setup_ids;

constexpr std::int32_t TOP_X = STAFF_TOP_ROW_X;
constexpr std::int32_t TOP_Y = STAFF_TOP_ROW_Y;
constexpr std::int32_t BOTTOM_X = STAFF_BOTTOM_ROW_X;
constexpr std::int32_t BOTTOM_Y = STAFF_BOTTOM_ROW_Y;
constexpr std::int32_t CARD_STEP = STAFF_CARD_STEP;
// Lift sources from the bottom row are stored as BOTTOM_SOURCE plus the card index, so bottom card
// 3 is 1003 and top card 3 is 3.
constexpr std::int32_t BOTTOM_SOURCE = 1000;

} // namespace

StaffingScreen::StaffingScreen(GameKernel& kernel) : m_kernel(kernel) {}

StaffingScreen::~StaffingScreen()
{
    m_cursorControls.deleteAll();
    m_board.m_controls.deleteAll();
    m_infoCard.m_controls.deleteAll();
    m_buttons.m_controls.deleteAll();
    m_candidates.deleteAll();
}

bool StaffingScreen::create(Store* pStore)
{
    m_pStore = pStore;
    // A null store fails create, so runStaffingScreen returns false without running the loop.
    if (m_pStore == nullptr) {
        return false;
    }
    makeStaffCandidates(m_candidates, STAFFING_CANDIDATES, m_kernel.m_nFaceCount);
    m_pShownCandidate = static_cast<StaffMember*>(m_candidates.getHead());

    const std::int32_t boardIds[7] = {CARD_BOARD,     STRIP_FORWARD, STRIP_FORWARD + 1, STRIP_BACK,
                                      STRIP_BACK + 1, TOP_HIGHLIGHT, BOTTOM_HIGHLIGHT};
    for (int i = 0; i < 7; ++i) {
        if (!loadScreenPicture(m_kernel, boardIds[i], m_boardPictures[i])) {
            return false;
        }
    }
    const std::int32_t buttonIds[6] = {BUTTON_PANEL, BUTTON_DRAG_BAR, BUTTON_OK, BUTTON_OK + 1, BUTTON_CANCEL,
                                       BUTTON_CANCEL + 1};
    for (int i = 0; i < 6; ++i) {
        if (!loadScreenPicture(m_kernel, buttonIds[i], m_buttonPictures[i])) {
            return false;
        }
    }
    if (!loadScreenPicture(m_kernel, INFO_CARD, m_cardPicture)) {
        return false;
    }
    // Portraits are indexed like the candidate list, and a card's tag is that index; showCandidate
    // relies on this for both the candidate and its small portrait.
    m_largePortraits.resize(m_candidates.getCount());
    m_smallPortraits.resize(m_candidates.getCount());
    std::size_t n = 0;
    for (ListNode* p = m_candidates.getHead(); p != nullptr; p = p->getNext(), ++n) {
        const auto* pMember = static_cast<StaffMember*>(p);
        if (!pMember->loadPortrait(&m_kernel, &m_largePortraits[n]) ||
            !pMember->loadSmallPortrait(&m_kernel, &m_smallPortraits[n])) {
            return false;
        }
    }

    // The card board.
    auto* pBoard = new StaffCardBoard;
    pBoard->m_onHover = [this] { onHover(); };
    pBoard->m_onPickUp = [this] { onPickUp(); };
    pBoard->m_onDrop = [this] { onDrop(); };
    buildTwoRowStaffBoard(m_board, m_kernel, m_boardPictures, m_cursorControls, pBoard, m_pTopStrip, m_pBottomStrip);
    for (std::int32_t i = 0; i < STAFFING_CARDS; ++i) {
        // Each top card starts with candidate i and its large portrait; the bottom row starts as
        // empty cards.
        m_pTopStrip->addEntry(&m_largePortraits[static_cast<std::size_t>(i)], static_cast<std::int8_t>(i), 0);
        m_pBottomStrip->addEntry(nullptr, STAFFING_EMPTY_CARD, 0);
    }
    // The highlights are decorations: their frames must not take the
    // board's presses.
    m_pTopHighlight = new Control;
    placeControl(m_board, m_pTopHighlight, -1, 0, 0, &m_boardPictures[5]);
    m_pBottomHighlight = new Control;
    placeControl(m_board, m_pBottomHighlight, -1, 0, 0, &m_boardPictures[6]);

    // The info card.
    m_infoCard.m_nX = 9;
    m_infoCard.m_nY = 243;
    placeControl(m_infoCard, new Control, 100, 0, 0, &m_cardPicture);
    // All four texts share id 107.
    m_info.build(m_infoCard, m_kernel, 106, {107, 107, 107, 107}, 108);
    // The info card opens on the first candidate.
    showCandidate(0);

    // The buttons.
    m_buttons.m_nX = m_kernel.m_nScreenWidth / 2 + 100;
    // The button panel sits right of centre, 10 pixels above the bottom: on a 640 by 480 screen
    // with a 100-pixel panel picture it is at (420, 370).
    m_buttons.m_nY = m_kernel.m_nScreenHeight - m_buttonPictures[0].m_nHeight - 10;
    m_pOkButton = new ActionButton([this] {
        m_kernel.playSoundEffect3();
        m_bConfirmed = 1;
        m_bRunning = 0;
    });
    buildStaffButtonPanel(m_buttons, m_kernel, m_buttonPictures, m_cursorControls, m_titles, big5Text("請人喎..."),
                          m_pOkButton, [this] {
                              m_bConfirmed = 0;
                              m_bRunning = 0;
                          });
    // OK starts disabled; checkPlan enables it once the plan is complete.
    m_pOkButton->disable();
    return true;
}

bool StaffingScreen::isOverCard(std::int32_t x, std::int32_t y, std::int32_t nRow, std::int32_t i) const
{
    // Card i of a row starts CARD_STEP * i right of that row's first card: top card 2 starts at x
    // 75 + 130 = 205, y 27.
    return isOverStaffCard(x, y, (nRow == 0 ? TOP_X : BOTTOM_X) + CARD_STEP * i, nRow == 0 ? TOP_Y : BOTTOM_Y);
}

PortraitEntry* StaffingScreen::entry(std::int32_t nRow, std::int32_t i) const
{
    const PortraitStrip* pStrip = nRow == 0 ? m_pTopStrip : m_pBottomStrip;
    // The strips are indexed by card position, so i must be below the strip's entry count.
    return static_cast<PortraitEntry*>(pStrip->m_entries.getNodeAt(i));
}

std::int8_t StaffingScreen::planCard(std::int32_t i) const
{
    // The plan is the bottom row's tags, one per card.
    return entry(1, i)->m_nTag;
}

bool StaffingScreen::isPlanComplete() const
{
    std::int8_t plan[STAFFING_CARDS];
    for (std::int32_t i = 0; i < STAFFING_CARDS; ++i) {
        plan[i] = planCard(i);
    }
    return isStaffingPlanComplete(plan);
}

void StaffingScreen::showCandidate(std::int8_t nIndex)
{
    // A negative or out-of-range tag, or an active lift, leaves the info card on the member it
    // shows.
    if (nIndex < 0 || m_bLifting != 0 || static_cast<std::uint32_t>(nIndex) >= m_candidates.getCount()) {
        return;
    }
    m_pShownCandidate = static_cast<StaffMember*>(m_candidates.getNodeAt(nIndex));
    m_info.show(*m_pShownCandidate, &m_smallPortraits[static_cast<std::size_t>(nIndex)]);
}

void StaffingScreen::onHover()
{
    syncMouse();
    for (std::int32_t i = 0; i < STAFFING_CARDS; ++i) {
        if (isOverCard(m_nMouseX, m_nMouseY, 0, i)) {
            // The highlight moves by card step from its picture's own origin.
            m_pTopHighlight->m_nX = CARD_STEP * i;
            showCandidate(entry(0, i)->m_nTag);
            return;
        }
        if (isOverCard(m_nMouseX, m_nMouseY, 1, i)) {
            m_pBottomHighlight->m_nX = CARD_STEP * i;
            showCandidate(entry(1, i)->m_nTag);
            return;
        }
    }
}

void StaffingScreen::onPickUp()
{
    syncMouse();
    for (std::int32_t i = 0; i < STAFFING_CARDS; ++i) {
        for (std::int32_t nRow = 0; nRow < 2; ++nRow) {
            if (!isOverCard(m_nMouseX, m_nMouseY, nRow, i)) {
                continue;
            }
            PortraitEntry* pEntry = entry(nRow, i);
            // An empty card cannot be lifted.
            if (pEntry->m_nTag == STAFFING_EMPTY_CARD) {
                return;
            }
            m_bLifting = 1;
            m_nLiftedCandidate = pEntry->m_nTag;
            m_nLiftSource = nRow == 0 ? i : BOTTOM_SOURCE + i;
            // The grip keeps the portrait's offset from the mouse: top card 2 at x 205 picked up
            // at mouse x 215 gives -10, and the portrait is drawn at the mouse minus 10.
            m_nGripX = static_cast<std::int16_t>((nRow == 0 ? TOP_X : BOTTOM_X) + CARD_STEP * i - m_nMouseX);
            m_nGripY = static_cast<std::int16_t>((nRow == 0 ? TOP_Y : BOTTOM_Y) - m_nMouseY + 2);
            m_pLiftedPicture = pEntry->m_pPicture;
            // While lifted, the source card is empty, so a swap can put the target's portrait
            // there.
            pEntry->m_pPicture = nullptr;
            pEntry->m_nTag = STAFFING_EMPTY_CARD;
            return;
        }
    }
}

void StaffingScreen::onDrop()
{
    syncMouse();
    if (m_bLifting != 0) {
        PortraitEntry* pSource = m_nLiftSource >= BOTTOM_SOURCE ? entry(1, m_nLiftSource - BOTTOM_SOURCE)
                                                                : entry(0, m_nLiftSource);
        for (std::int32_t i = 0; i < STAFFING_CARDS; ++i) {
            const bool bTop = isOverCard(m_nMouseX, m_nMouseY, 0, i);
            if (!bTop && !isOverCard(m_nMouseX, m_nMouseY, 1, i)) {
                continue;
            }
            // A drop of a top card onto the top row keeps the lift; afterInput returns the
            // portrait once the buttons are up.
            if (bTop && m_nLiftSource < BOTTOM_SOURCE) {
                break; // the top row only exchanges with the plan: the portrait goes back
            }
            PortraitEntry* pTarget = entry(bTop ? 0 : 1, i);
            // The target's portrait, if any, goes to the card the lift came from.
            pSource->m_pPicture = pTarget->m_pPicture;
            pSource->m_nTag = pTarget->m_nTag;
            pTarget->m_pPicture = m_pLiftedPicture;
            pTarget->m_nTag = m_nLiftedCandidate;
            m_bLifting = 0;
            m_nLiftSource = 0;
            m_pLiftedPicture = nullptr;
            break;
        }
    }
    // A drop off every card also keeps the lift, and the plan is checked after every release.
    checkPlan();
}

void StaffingScreen::syncMouse()
{
    // The board's handlers run within the dispatch, before the frame's own copy is taken.
    m_nMouseX = m_board.m_nMouseX;
    m_nMouseY = m_board.m_nMouseY;
}

void StaffingScreen::returnLifted()
{
    // The same decoding as in onDrop: 1000 and above is the bottom row.
    PortraitEntry* pSource = m_nLiftSource >= BOTTOM_SOURCE ? entry(1, m_nLiftSource - BOTTOM_SOURCE)
                                                            : entry(0, m_nLiftSource);
    pSource->m_pPicture = m_pLiftedPicture;
    pSource->m_nTag = m_nLiftedCandidate;
    m_bLifting = 0;
    m_nLiftSource = 0;
    m_pLiftedPicture = nullptr;
    checkPlan();
}

void StaffingScreen::checkPlan()
{
    if (isPlanComplete()) {
        m_pOkButton->enable();
    } else {
        m_pOkButton->disable();
    }
}

std::int32_t StaffingScreen::cursorShape(std::uint8_t nButtons) const
{
    // The buttons panel wins over the info card, and the info card over the board, when more than
    // one has a hot control.
    const Control* pHot = m_buttons.m_pHotControl != nullptr   ? m_buttons.m_pHotControl
                          : m_infoCard.m_pHotControl != nullptr ? m_infoCard.m_pHotControl
                                                                : m_board.m_pHotControl;
    if (pHot == nullptr) {
        return CURSOR_ARROW;
    }
    if (pHot->m_nId == 701) {
        // Only a button mask of exactly 1 gives the held shapes.
        return nButtons == 1 ? CURSOR_DRAGGING : CURSOR_DRAG;
    }
    if (const Control* p = findActiveControlById(&m_cursorControls, pHot->m_nId)) {
        if (p->m_nKind == KIND_DRAG_BAR) {
            return nButtons == 1 ? CURSOR_DRAGGING : CURSOR_DRAG;
        }
        return nButtons == 1 ? CURSOR_ACTIVE_HELD : CURSOR_ACTIVE;
    }
    // On the board, a filled card gives the drag cursor and an empty one the arrow.
    for (std::int32_t i = 0; i < STAFFING_CARDS; ++i) {
        for (std::int32_t nRow = 0; nRow < 2; ++nRow) {
            if (isOverCard(m_nMouseX, m_nMouseY, nRow, i)) {
                return entry(nRow, i)->m_nTag != STAFFING_EMPTY_CARD ? CURSOR_DRAG : CURSOR_ARROW;
            }
        }
    }
    return CURSOR_ARROW;
}

bool StaffingScreen::run()
{
    for (std::int32_t nClip : {230, 999, 231, 998, 232, 998, 233, 999, 234}) {
        m_kernel.pushVoiceClip(nClip);
    }
    m_bRunning = 1;
    ModalLoopSteps steps;
    steps.drawBackground = [this] { m_kernel.drawCapturedScreen(0, 65535); };
    steps.beforeInput = [this] {
        // Escape or a right-button release cancels, but not during a lift.
        if (m_bLifting == 0 && (m_keys.escapeReleased(m_kernel) || m_keys.rightButtonReleased(m_kernel))) {
            m_bConfirmed = 0;
            m_bRunning = 0;
        }
        // True ends the frame before the input is dispatched.
        return m_bRunning == 0;
    };
    steps.afterInput = [this] {
        const std::uint8_t nButtons = dispatchCardPanels(m_kernel, m_infoCard, m_buttons, m_nMouseX, m_nMouseY);
        // A lift held with no button down, or with bit 2 set, is returned to its own card.
        if (m_bLifting != 0 && (nButtons == 0 || (nButtons & 2) != 0)) {
            returnLifted();
        }
    };
    steps.drawOverControls = [this] {
        m_infoCard.drawControls(m_kernel.m_pCanvas, nullptr);
        m_buttons.drawControls(m_kernel.m_pCanvas, nullptr);
        m_buttons.drawHoverCaption(m_kernel.m_pCanvas, m_kernel.m_pFont);
        // The lifted portrait is drawn last, over both panels.
        if (m_bLifting != 0 && m_pLiftedPicture != nullptr) {
            drawLiftedPortrait(m_kernel, m_pLiftedPicture, m_nMouseX + m_nGripX, m_nMouseY + m_nGripY);
        }
    };
    steps.cursorShape = [this](std::uint8_t nButtons) { return cursorShape(nButtons); };
    // Only the buttons carry captions.
    steps.cursorTranslucent = [this] { return m_buttons.m_pHoverControl != nullptr; };
    steps.isFinished = [this] { return m_bRunning == 0; };
    runModalLoop(m_kernel, m_board, steps);
    // Cancel, a quit and a failed hire all return false.
    if (m_bConfirmed == 0 || m_kernel.isQuitRequested()) {
        return false;
    }
    m_kernel.m_bFlushVoiceQueue = 1;
    std::int8_t plan[STAFFING_CARDS];
    for (std::int32_t i = 0; i < STAFFING_CARDS; ++i) {
        plan[i] = planCard(i);
    }
    const Company* pCompany = m_pStore->m_pCompany;
    // Without a company the hire is given type 0.
    if (!hireStaffingPlan(*m_pStore, m_candidates, plan, pCompany != nullptr ? pCompany->m_nCompanyType : 0,
                          m_kernel.m_pGameWorld->m_date)) {
        return false;
    }
    for (std::int32_t nClip : {235, 998, 236}) {
        m_kernel.pushVoiceClip(nClip);
    }
    return true;
}

bool runStaffingScreen(GameKernel& kernel)
{
    const Company* pCompany = kernel.m_pGameWorld != nullptr ? kernel.m_pGameWorld->m_pPlayerCompany : nullptr;
    // The player's last store in the company's list is the one staffed; with no world or company
    // the store is null.
    Store* pStore = pCompany != nullptr ? static_cast<Store*>(pCompany->m_pStores.getTail()) : nullptr;
    StaffingScreen screen(kernel);
    if (!screen.create(pStore)) {
        // Never a loop on a half-built screen: as if the player backed out.
        return false;
    }
    return screen.run();
}
