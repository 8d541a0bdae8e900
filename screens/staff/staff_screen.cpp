/*
 * Shows one store's staff as a row of cards, with the manager on card 0 and the shift members
 * after it. Below it sit a detail card for the selected member with its action buttons, a pop-up
 * store list and an OK panel. create picks the store and the card, builds the four panels in turn
 * and calls refresh, which loads the portraits into the strip and fills the detail card through
 * showStaffDetail. run drives runModalLoop, and handleFrameInput routes the mouse to the store
 * list alone while the list is open. Each action button draws the panels, opens its own dialog or
 * screen, then calls afterDialog to put back the backdrop and quiet the keys and buttons.
 */
#include "screens/staff/staff_screen.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <limits>
#include <memory>
#include <string>

#include "ICanvas.h"
#include "IKDirectInput.h"
#include "kernel/game_kernel.h"
#include "kernel/game_world.h"
#include "kernel/text_format.h"
#include "platform/big5.h"
#include "screens/management_screens.h"
#include "screens/staff/pay_change_screen.h"
#include "screens/staff/staff_ids.h"
#include "screens/staff/training_screen.h"
#include "simulation/company.h"
#include "simulation/staff_cards.h"
#include "simulation/staff_member.h"
#include "simulation/staff_training.h"
#include "simulation/store.h"
#include "ui/message_dialog.h"
#include "ui/modal_loop.h"
#include "win32/time.h"

namespace {

// Card c spans x 61 + 65c to 61 + 65c + 63 and y 29 to 100. Card 2 covers x 191 to 254, and x 125
// falls in the one-pixel gap between cards 0 and 1.
constexpr std::int32_t CARD_X = 61;
constexpr std::int32_t CARD_Y = 29;
constexpr std::int32_t CARD_STEP = 65;
constexpr std::int32_t CARD_WIDTH = 64;
constexpr std::int32_t CARD_HEIGHT = 72;
constexpr std::int32_t LOGO_X = 717;
constexpr std::int32_t LOGO_Y = 75;
constexpr std::int32_t DETAIL_X = 9;
constexpr std::int32_t DETAIL_Y = 243;
constexpr std::int32_t LIST_PANEL_X = 695;
constexpr std::int32_t LIST_PANEL_Y = 65;
constexpr std::int32_t LIST_X = 10;
constexpr std::int32_t LIST_Y = 18;
constexpr std::int32_t LIST_WIDTH = 26;
constexpr std::int32_t LIST_HEIGHT = 363;
constexpr std::int32_t LIST_COLUMN_WIDTH = 8;
constexpr std::int16_t LIST_THUMB_TRACK = 310;
constexpr std::uint32_t WHITE = 0xFFFFFF;
constexpr std::uint32_t TITLE_COLOUR = 0xCE7963;
constexpr std::uint32_t CAPTION_DELAY = 100;
// The dismissal stamp stays on screen for this many milliseconds.
constexpr std::uint32_t STAMP_MILLISECONDS = 1000;
constexpr std::uint16_t OPAQUE = 65535;

// Slots of the detail pictures: the card, then the button pairs as the
// detail card loads them, then the stamp.
enum DetailPicture : std::int32_t
{
    // Each pressed picture sits in its normal slot + 1, so pairs take slots 1-2, 3-4, 5-6, 7-8 and
    // 9-10. This matches the order of kIds in buildDetailPanel, and setDismissLook relies on it.
    DETAIL_CARD = 0,
    DETAIL_DISPATCH = 1,
    DETAIL_DISMISS = 3,
    DETAIL_RECRUIT = 5,
    DETAIL_RAISE_PAY = 7,
    DETAIL_TRAIN = 9,
    DETAIL_STAMP = 11,
};

// Stops at the first picture that fails; the ones before it stay loaded and the ones after it are
// not tried.
bool loadAll(GameKernel& kernel, const std::int32_t* pIds, Picture* pPictures, std::int32_t nCount)
{
    for (std::int32_t i = 0; i < nCount; ++i) {
        if (!loadScreenPicture(kernel, pIds[i], pPictures[i])) {
            return false;
        }
    }
    return true;
}

// Every action button also joins the cursor list, so it gets the hand cursor in chooseCursor.
ActionButton* addActionButton(Panel& panel, LinkedList& cursorControls, std::int32_t nId, Picture* pNormal,
                              Picture* pPressed, std::function<void()> action)
{
    auto* pButton = new ActionButton(std::move(action));
    pButton->m_pPressedPicture = pPressed;
    placeControl(panel, pButton, nId, 0, 0, pNormal);
    addControlRef(&cursorControls, pButton);
    return pButton;
}

std::string salaryText(std::uint32_t nSalary)
{
    char szText[FORMATTED_NUMBER_SIZE];
    // A salary above the int32 maximum is shown as 2,147,483,647, the largest value
    // formatNumberWithCommas accepts.
    formatNumberWithCommas(static_cast<std::int32_t>(
                               std::min<std::uint32_t>(nSalary, std::numeric_limits<std::int32_t>::max())),
                           szText);
    return szText;
}

} // namespace

// ---- controls

void StaffScreenBoard::onClick(Panel* pPanel, Control*)
{
    // The sound plays on any click of the board, including a click between cards where
    // selectCardAt finds nothing.
    m_pScreen->m_pKernel->playSoundEffect3();
    m_pScreen->selectCardAt(pPanel->m_nMouseX, pPanel->m_nMouseY);
}

void RecruitFireButton::onClick(Panel*, Control*)
{
    // The sound plays before the disabled check, so a disabled button still clicks.
    m_pScreen->m_pKernel->playSoundEffect3();
    if (m_bDisabled != 0) {
        return;
    }
    // The look that selectCard set decides the action: dismissal for shift cards, recruiting for
    // card 0.
    if (isDismissLook()) {
        m_pScreen->dismissSelected();
    } else {
        m_pScreen->recruit();
    }
}

void RecruitFireButton::setDismissLook(bool bDismiss)
{
    Picture* pPictures = m_pScreen->m_detailPictures;
    // Taking the pressed picture as normal + 1 relies on the slot order of DetailPicture.
    Picture* pNormal = &pPictures[bDismiss ? DETAIL_DISMISS : DETAIL_RECRUIT];
    Picture* pPressed = pNormal + 1;
    // A pressed or disabled button shows the second picture of its pair.
    m_pPicture = m_bPressed != 0 ? pPressed : pNormal;
    // While the button is pressed the two pointers are swapped, so switching pairs mid-press keeps
    // the pressed look.
    m_pPressedPicture = m_bPressed != 0 ? pNormal : pPressed;
    m_bDismissLook = bDismiss ? 1 : 0;
    setCaptionText(bDismiss ? big5Text("解僱") : big5Text("招聘"));
}

void StoreListView::selectItem(Panel* pPanel, Control* pControl, TreeListItem* pItem, std::uint32_t nMode)
{
    m_pScreen->m_pKernel->playSoundEffect3();
    TreeList::selectItem(pPanel, pControl, pItem, nMode);
    if (pItem != nullptr) {
        // The item's value is the store's index in the company list, as buildStoreListPanel adds
        // it.
        m_pScreen->chooseStoreRow(static_cast<std::int32_t>(pItem->m_nValue));
    }
}

// ---- the screen

StaffScreen::StaffScreen() = default;

StaffScreen::~StaffScreen()
{
    // The strip's entries point into the portrait arrays: the controls go first.
    m_mainPanel.m_controls.deleteAll();
    m_detailPanel.m_controls.deleteAll();
    m_listPanel.m_controls.deleteAll();
    m_buttonPanel.m_controls.deleteAll();
    m_cursorControls.deleteAll();
}

void StaffScreen::create(GameKernel* pKernel, Company* pCompany, Store* pStore, StaffMember* pMember)
{
    m_pKernel = pKernel;
    m_pCompany = pCompany;
    // Without a company there is no store, and every card shows empty.
    m_pStore = pCompany != nullptr ? chooseShownStore(*pCompany, pStore) : nullptr;
    const std::int32_t nCard = findStaffCard(m_pStore, pMember);
    // A member not found on any card, or no member given, selects card 0.
    m_nSelectedCard = nCard >= 0 ? nCard : 0;
    m_pSelectedStaff = staffAtCard(m_pStore, m_nSelectedCard);

    if (pKernel->m_pCanvas != nullptr) {
        // The screen behind, drawn opaque, becomes the backdrop that afterDialog puts back after
        // each dialog.
        pKernel->drawCapturedScreen(0, OPAQUE);
        m_backdrop.captureCanvas(pKernel->m_pCanvas);
    }

    // Each build runs only when the one before it succeeded, and the button panel needs all three.
    // refresh runs either way and does nothing without the strip.
    if (buildMainPanel() && buildDetailPanel() && buildStoreListPanel()) {
        buildButtonPanel();
    }
    if (m_pSelectionFrame != nullptr) {
        // The frame's x is relative to card 0, so card 3 puts it at 65 * 3 = 195.
        m_pSelectionFrame->m_nX = CARD_STEP * m_nSelectedCard;
    }
    refresh();
}

bool StaffScreen::buildMainPanel()
{
    GameKernel& kernel = *m_pKernel;
    constexpr std::int32_t kIds[4] = {PIC_STAFF_BOARD, PIC_STAFF_STORE_LIST_BUTTON,
                                      PIC_STAFF_STORE_LIST_BUTTON_PRESSED, PIC_STAFF_SELECTION_FRAME};
    if (!loadAll(kernel, kIds, m_mainPictures, 4)) {
        return false;
    }
    placeControl(m_mainPanel, new StaffScreenBoard(this), 0, 0, 0, &m_mainPictures[0]);
    // The store-list button opens the list; handleFrameInput keeps the list open while the mouse
    // is still over this button.
    m_pStoreListButton = addActionButton(m_mainPanel, m_cursorControls, 3, &m_mainPictures[1], &m_mainPictures[2], [this] {
        m_pKernel->playSoundEffect3();
        openStoreList();
    });
    if (m_pCompany != nullptr && m_pCompany->m_pLogo != nullptr) {
        // The logo, when the company has one, takes id -1 like the selection frame.
        placeControl(m_mainPanel, new Control, -1, LOGO_X, LOGO_Y, m_pCompany->m_pLogo);
    }
    m_pStrip = new PortraitStrip;
    for (std::int32_t i = 0; i < PORTRAIT_SLOTS; ++i) {
        // Strip slot i sits at x 61 + 65i, one pixel below the card top, so each portrait lines up
        // with the box that isOverCard tests.
        m_pStrip->m_positions[i][0] = CARD_X + CARD_STEP * i;
        m_pStrip->m_positions[i][1] = CARD_Y + 1;
    }
    placeControl(m_mainPanel, m_pStrip, 2, 0, 0, nullptr);
    // The frame is a decoration: its edges must not take a click meant
    // for the card below.
    m_pSelectionFrame = new Control;
    placeControl(m_mainPanel, m_pSelectionFrame, -1, 0, 0, &m_mainPictures[3]);
    return true;
}

bool StaffScreen::buildDetailPanel()
{
    GameKernel& kernel = *m_pKernel;
    constexpr std::int32_t kIds[12] = {PIC_STAFF_DETAIL_CARD, PIC_STAFF_DISPATCH,   PIC_STAFF_DISPATCH + 1,
                                       PIC_STAFF_DISMISS,     PIC_STAFF_DISMISS + 1, PIC_STAFF_RECRUIT,
                                       PIC_STAFF_RECRUIT + 1, PIC_STAFF_RAISE_PAY,   PIC_STAFF_RAISE_PAY + 1,
                                       PIC_STAFF_TRAIN,       PIC_STAFF_TRAIN + 1,   PIC_STAFF_DISMISSAL_STAMP};
    if (!loadAll(kernel, kIds, m_detailPictures, 12)) {
        return false;
    }
    m_detailPanel.m_nX = DETAIL_X;
    m_detailPanel.m_nY = DETAIL_Y;
    Picture* p = m_detailPictures;
    placeControl(m_detailPanel, new Control, 100, 0, 0, &p[DETAIL_CARD]);
    m_apActionButtons[0] = addActionButton(m_detailPanel, m_cursorControls, 101, &p[DETAIL_DISPATCH],
                                           &p[DETAIL_DISPATCH + 1], [this] { onDispatch(); });
    m_apActionButtons[0]->setCaption(big5Text("調度"), CAPTION_DELAY, 9, 334);
    m_pRecruitFireButton = new RecruitFireButton(this);
    m_pRecruitFireButton->m_pPressedPicture = &p[DETAIL_RECRUIT + 1];
    placeControl(m_detailPanel, m_pRecruitFireButton, 102, 0, 0, &p[DETAIL_RECRUIT]);
    m_pRecruitFireButton->setCaption(big5Text("招聘"), CAPTION_DELAY, 150, 334);
    addControlRef(&m_cursorControls, m_pRecruitFireButton);
    // m_apActionButtons holds dispatch, recruit/dismiss, raise pay and train, in that order, and
    // showStaffDetail enables or disables them together.
    m_apActionButtons[1] = m_pRecruitFireButton;
    m_apActionButtons[2] = addActionButton(m_detailPanel, m_cursorControls, 103, &p[DETAIL_RAISE_PAY],
                                           &p[DETAIL_RAISE_PAY + 1], [this] { onRaisePay(); });
    m_apActionButtons[2]->setCaption(big5Text("加薪"), CAPTION_DELAY, 103, 334);
    m_apActionButtons[3] = addActionButton(m_detailPanel, m_cursorControls, 104, &p[DETAIL_TRAIN],
                                           &p[DETAIL_TRAIN + 1], [this] { onTrain(); });
    m_apActionButtons[3]->setCaption(big5Text("訓練"), CAPTION_DELAY, 56, 334);
    m_pSkillChart = new SkillChart;
    placeControl(m_detailPanel, m_pSkillChart, 105, 116, 213, &m_pSkillChart->m_picture);
    // These rows hold the name, level, experience and salary, in the order showStaffDetail writes
    // them.
    const std::int32_t textY[4] = {206, 228, 249, 271};
    for (std::int32_t i = 0; i < 4; ++i) {
        m_apDetailTextControls[i] = new Control;
        placeControl(m_detailPanel, m_apDetailTextControls[i], 106 + i, 30, textY[i], nullptr);
    }
    m_pPortraitControl = new Control;
    placeControl(m_detailPanel, m_pPortraitControl, 110, 0, 0, nullptr);
    m_pStampControl = new Control;
    // The stamp stays hidden until playDismissalStamp shows it.
    placeControl(m_detailPanel, m_pStampControl, -1, 0, 50, &p[DETAIL_STAMP]);
    m_pStampControl->m_bVisible = 0;
    return true;
}

bool StaffScreen::buildStoreListPanel()
{
    GameKernel& kernel = *m_pKernel;
    constexpr std::int32_t kIds[8] = {PIC_STAFF_LIST_BACKGROUND, PIC_STAFF_LIST_SELECTION, PIC_STAFF_LIST_THUMB,
                                      PIC_STAFF_LIST_THUMB + 1,  PIC_STAFF_LIST_DOWN,      PIC_STAFF_LIST_DOWN + 1,
                                      PIC_STAFF_LIST_UP,         PIC_STAFF_LIST_UP + 1};
    if (!loadAll(kernel, kIds, m_listPictures, 8)) {
        return false;
    }
    m_listPanel.m_nX = LIST_PANEL_X;
    m_listPanel.m_nY = LIST_PANEL_Y;
    placeControl(m_listPanel, new Control, 100, 0, 0, &m_listPictures[0]);
    m_pStoreList = new StoreListView(this);
    m_pStoreList->m_pFont = kernel.m_pFont;
    m_pStoreList->m_nWidth = LIST_WIDTH;
    m_pStoreList->m_nVisibleHeight = LIST_HEIGHT;
    m_pStoreList->m_model.m_pSelectionPicture = &m_listPictures[1];
    m_pStoreList->setBackgroundColor(155, 209, 233);
    placeControl(m_listPanel, m_pStoreList, 201, LIST_X, LIST_Y, nullptr);
    auto* pThumb = new ScrollThumb;
    pThumb->m_pPressedPicture = &m_listPictures[3];
    pThumb->m_nTrackLength = LIST_THUMB_TRACK;
    // The thumb shares id 201 with the list.
    placeControl(m_listPanel, pThumb, 201, 0, 0, &m_listPictures[2]);
    pThumb->m_pList = m_pStoreList;
    m_pStoreList->m_pThumb = pThumb;
    auto* pDown = new ScrollDownButton;
    pDown->m_pPressedPicture = &m_listPictures[5];
    // Both arrow buttons scroll through the thumb, which is linked to the list both ways.
    pDown->m_pTarget = pThumb;
    placeControl(m_listPanel, pDown, 202, 0, 0, &m_listPictures[4]);
    auto* pUp = new ScrollUpButton;
    pUp->m_pPressedPicture = &m_listPictures[7];
    pUp->m_pTarget = pThumb;
    placeControl(m_listPanel, pUp, 203, 0, 0, &m_listPictures[6]);
    for (Control* pControl : {static_cast<Control*>(m_pStoreList), static_cast<Control*>(pThumb),
                              static_cast<Control*>(pDown), static_cast<Control*>(pUp)}) {
        addControlRef(&m_cursorControls, pControl);
    }

    const std::int32_t nWidths[] = {LIST_COLUMN_WIDTH};
    m_pStoreList->m_model.setColumns(1, nWidths);
    const std::uint32_t nStores = m_pCompany != nullptr ? m_pCompany->getStoreCount() : 0;
    for (std::uint32_t i = 0; i < nStores; ++i) {
        char szText[16];
        // Each row is the store index in two digits, so store 3 reads "03 ". The kept value is the
        // index, which selectItem reads back.
        std::snprintf(szText, sizeof szText, "%02u ", i);
        m_pStoreList->m_model.addItem(nullptr, szText, i);
    }
    const std::int32_t nRow = m_pCompany != nullptr ? findStoreRow(*m_pCompany, m_pStore) : -1;
    // Selects the row of the shown store; the row is -1 when there is no company.
    m_pStoreList->rebuild(nRow);
    return true;
}

bool StaffScreen::buildButtonPanel()
{
    GameKernel& kernel = *m_pKernel;
    constexpr std::int32_t kIds[4] = {PIC_STAFF_BUTTON_PANEL, PIC_STAFF_BUTTON_DRAG_BAR, PIC_STAFF_BUTTON_OK,
                                      PIC_STAFF_BUTTON_OK + 1};
    if (!loadAll(kernel, kIds, m_buttonPictures, 4)) {
        return false;
    }
    // The panel sits 100 pixels right of the screen's centre, with its bottom on the screen's
    // bottom edge.
    m_buttonPanel.m_nX = kernel.m_nScreenWidth / 2 + 100;
    m_buttonPanel.m_nY = kernel.m_nScreenHeight - static_cast<std::int32_t>(m_buttonPictures[0].m_nHeight);
    placeControl(m_buttonPanel, new Control, 700, 0, 0, &m_buttonPictures[0]);
    auto* pDrag = new DragBar;
    placeControl(m_buttonPanel, pDrag, 701, 0, 0, &m_buttonPictures[1]);
    addControlRef(&m_cursorControls, pDrag);
    ActionButton* pOk = addActionButton(m_buttonPanel, m_cursorControls, 702, &m_buttonPictures[2],
                                        &m_buttonPictures[3], [this] {
                                            m_pKernel->playSoundEffect3();
                                            // OK sets the kernel's flush-voice-queue flag and ends
                                            // the loop with m_bDone 1.
                                            m_pKernel->m_bFlushVoiceQueue = 1;
                                            m_bDone = 1;
                                            m_bRunning = 0;
                                        });
    pOk->setCaption(big5Text("確定"), CAPTION_DELAY, 92, 117);
    addTextLabel(m_buttonPanel, kernel, m_titles[0], 19, 37, -1, big5Text("人事資料..."), TITLE_COLOUR);
    addTextLabel(m_buttonPanel, kernel, m_titles[1], 19, 57, -1, "  ", TITLE_COLOUR);
    return true;
}

void StaffScreen::refresh()
{
    // There is nothing to fill before buildMainPanel has made the strip.
    if (m_pStrip == nullptr) {
        return;
    }
    // Entries point into the portrait arrays: they go before the pictures.
    m_pStrip->m_entries.deleteAll();
    m_pStrip->m_pFirstShown = nullptr;
    // Every member of the store gets a slot, whatever a list holds.
    std::size_t nSlots = 1;
    for (std::uint32_t s = 0; m_pStore != nullptr && s < SHIFT_COUNT; ++s) {
        nSlots += m_pStore->m_apShiftStaff[s] != nullptr ? m_pStore->m_apShiftStaff[s]->getCount() : 0;
    }
    // Clearing before resizing makes every picture a fresh one instead of keeping the old picture
    // at the same index.
    m_moodPortraits.clear();
    m_facePortraits.clear();
    m_moodPortraits.resize(nSlots);
    m_facePortraits.resize(nSlots);
    m_portraitMembers.assign(nSlots, nullptr);

    // Slot 0 is the manager's; the shift members shown take 1, 2, ... in card order.
    std::size_t nNext = 1;
    for (std::int32_t nCard = 0; nCard < STAFF_CARD_COUNT; ++nCard) {
        StaffMember* pMember = staffAtCard(m_pStore, nCard);
        if (pMember == nullptr) {
            // An empty card still gets an entry so that entry n always matches card n; its tag -1
            // makes showStaffDetail blank the detail card.
            m_pStrip->addEntry(nullptr, -1, 0);
            continue;
        }
        // Only cards with a member advance nNext. If card 1 is empty, card 2's member takes slot
        // 1.
        const std::size_t k = nCard == 0 ? 0 : nNext++;
        // A portrait that cannot be read leaves the card blank but the member selectable.
        pMember->loadPortrait(m_pKernel, &m_moodPortraits[k]);
        pMember->loadSmallPortrait(m_pKernel, &m_facePortraits[k]);
        m_portraitMembers[k] = pMember;
        // The tag is the slot index, which showStaffDetail reads back as the index into
        // m_portraitMembers.
        m_pStrip->addEntry(&m_moodPortraits[k], static_cast<std::int8_t>(k), 0);
    }
    // The detail follows m_nSelectedCard, which stays selected across refreshes.
    const auto* pEntry = static_cast<const PortraitEntry*>(m_pStrip->m_entries.getNodeAt(m_nSelectedCard));
    showStaffDetail(pEntry != nullptr ? pEntry->m_nTag : -1);
}

void StaffScreen::showStaffDetail(std::int32_t nIndex)
{
    if (m_pPortraitControl == nullptr) {
        return;
    }
    // Any index outside the slots, or a slot with no member, shows the empty card.
    const bool bEmpty = nIndex < 0 || static_cast<std::size_t>(nIndex) >= m_portraitMembers.size() ||
                        m_portraitMembers[static_cast<std::size_t>(nIndex)] == nullptr;
    if (bEmpty) {
        m_pPortraitControl->m_pPicture = nullptr;
        for (Control* pControl : m_apDetailTextControls) {
            pControl->m_pPicture = nullptr;
        }
        for (Button* pButton : m_apActionButtons) {
            // Every action button, recruiting included, is disabled on an empty card.
            pButton->disable();
        }
        m_pSkillChart->m_bVisible = 0;
        // Nothing may act on a member no card shows (a dispatch may have
        // deleted it).
        m_pSelectedStaff = nullptr;
        return;
    }
    for (Button* pButton : m_apActionButtons) {
        pButton->enable();
    }
    const auto nSlot = static_cast<std::size_t>(nIndex);
    m_pPortraitControl->m_pPicture = &m_facePortraits[nSlot];
    // From here on, dismissal and the action dialogs act on the member of the shown slot.
    m_pSelectedStaff = m_portraitMembers[nSlot];
    const StaffMember& member = *m_pSelectedStaff;
    // strnlen stops at the end of the array when the name fills it with no terminator.
    const std::string texts[4] = {
        std::string(member.m_szName, strnlen(member.m_szName, sizeof member.m_szName)),
        std::string(big5Text("等級:")) + std::to_string(member.m_nLevel),
        std::string(big5Text("經驗:")) + std::to_string(member.m_nWorkCount),
        salaryText(member.m_nSalary),
    };
    for (std::int32_t i = 0; i < 4; ++i) {
        m_detailTexts[i].createText(m_pKernel->m_pFont, texts[i].c_str(), WHITE, WHITE);
        m_apDetailTextControls[i]->m_pPicture = &m_detailTexts[i];
    }
    m_pSkillChart->m_nValues[0] = member.m_nAbility3;
    m_pSkillChart->m_nValues[1] = member.m_nAbility2;
    m_pSkillChart->m_nValues[2] = member.m_nAbility1;
    // render redraws the chart picture from the three values before the chart is made visible.
    m_pSkillChart->render();
    m_pSkillChart->m_bVisible = 1;
}

bool StaffScreen::isOverCard(std::int32_t x, std::int32_t y, std::int32_t nCard) const
{
    // The bounds are inclusive, so card 0 takes x 61 to 124 and y 29 to 100.
    const std::int32_t nLeft = CARD_X + CARD_STEP * nCard;
    return x >= nLeft && x <= nLeft + CARD_WIDTH - 1 && y >= CARD_Y && y <= CARD_Y + CARD_HEIGHT - 1;
}

bool StaffScreen::selectCardAt(std::int32_t x, std::int32_t y)
{
    // The first card under the point wins; a point between cards selects nothing and returns
    // false.
    for (std::int32_t i = 0; i < STAFF_CARD_COUNT; ++i) {
        if (isOverCard(x, y, i)) {
            selectCard(i);
            return true;
        }
    }
    return false;
}

void StaffScreen::selectCard(std::int32_t nCard)
{
    m_nSelectedCard = nCard;
    if (m_pSelectionFrame != nullptr) {
        m_pSelectionFrame->m_nX = CARD_STEP * nCard;
    }
    // The strip's entry n is card n, because refresh adds one entry per card.
    const auto* pEntry =
        m_pStrip != nullptr ? static_cast<const PortraitEntry*>(m_pStrip->m_entries.getNodeAt(nCard)) : nullptr;
    showStaffDetail(pEntry != nullptr ? pEntry->m_nTag : -1);
    if (m_pRecruitFireButton != nullptr) {
        // Card 0 gets the recruit look and every other card the dismiss look, whether or not the
        // card holds a member; an empty card has all buttons disabled anyway.
        m_pRecruitFireButton->setDismissLook(nCard != 0);
    }
}

void StaffScreen::chooseStoreRow(std::int32_t nRow)
{
    if (m_pCompany == nullptr) {
        return;
    }
    const LinkedList& stores = m_pCompany->m_pStores;
    // getNodeAt would give the last store for a row past the end.
    auto* pStore = static_cast<Store*>(nRow >= 0 && static_cast<std::uint32_t>(nRow) < stores.getCount()
                                           ? stores.getNodeAt(nRow)
                                           : stores.getHead());
    // refresh runs only when the store changes. m_nSelectedCard is kept, so the same card position
    // is shown in the new store.
    if (pStore != m_pStore) {
        m_pStore = pStore;
        refresh();
    }
}

void StaffScreen::openStoreList()
{
    if (m_bStoreListOpen != 0 || m_pStoreList == nullptr) {
        return;
    }
    m_bStoreListOpen = 1;
    m_listPanel.m_nX = LIST_PANEL_X;
    m_listPanel.m_nY = LIST_PANEL_Y;
    // The click that opened the list is still held, and the list ignores it until it is released.
    m_listPanel.ignoreHeldButtons();
}

std::uint64_t StaffScreen::getClock() const
{
    // The clock reads 0 without a game world.
    return m_pKernel->m_pGameWorld != nullptr ? m_pKernel->m_pGameWorld->m_nClock : 0;
}

void StaffScreen::drawPanels()
{
    GameKernel& kernel = *m_pKernel;
    if (kernel.m_pCanvas == nullptr) {
        return;
    }
    // The store list is never drawn here, so a dialog opened over the screen stands over the three
    // panels only.
    kernel.drawCapturedScreen(0, OPAQUE);
    m_mainPanel.drawControls(kernel.m_pCanvas, nullptr);
    m_detailPanel.drawControls(kernel.m_pCanvas, nullptr);
    m_buttonPanel.drawControls(kernel.m_pCanvas, nullptr);
}

void StaffScreen::afterDialog()
{
    GameKernel& kernel = *m_pKernel;
    if (kernel.m_pCanvas != nullptr) {
        // Puts back the screen behind and captures it, so the next frame's drawCapturedScreen no
        // longer shows the dialog.
        kernel.m_pCanvas->Draw(0, 0, &m_backdrop, nullptr);
        kernel.captureScreen();
    }
    // The Enter or Escape that closed the dialog must not end this screen, and a button still held
    // must not press a control below.
    m_keys.quiet(kernel);
    for (Panel* pPanel : {&m_mainPanel, &m_detailPanel, &m_buttonPanel, &m_listPanel}) {
        pPanel->ignoreHeldButtons();
    }
}

bool StaffScreen::showMessage(const char* pszText, bool bCancelable)
{
    MessageDialog box(m_pKernel);
    box.centerOnScreen();
    if (!bCancelable) {
        box.setCancelable(0);
    }
    return box.run(pszText, 1);
}

void StaffScreen::playDismissalStamp()
{
    if (m_pStampControl == nullptr) {
        return;
    }
    GameKernel& kernel = *m_pKernel;
    m_pStampControl->m_bVisible = 1;
    const std::uint32_t nStart = timeGetTime();
    // The unsigned subtraction keeps the elapsed time right across a wrap of timeGetTime, and a
    // quit request ends the wait early.
    while (timeGetTime() - nStart < STAMP_MILLISECONDS && !kernel.isQuitRequested()) {
        // Each pass redraws the panels, presents a frame and handles one message, so the window
        // keeps responding while the stamp shows.
        drawPanels();
        kernel.presentFrame();
        kernel.processOneMessage();
    }
    m_pStampControl->m_bVisible = 0;
}

// ---- the action buttons

void StaffScreen::onDispatch()
{
    GameKernel& kernel = *m_pKernel;
    kernel.playSoundEffect3();
    if (m_bDispatchHintDone == 0) {
        m_bDispatchHintDone = 1;
        // Five hint clips, with the pause clip between them, play on the first dispatch only.
        for (std::int32_t nClip : {240, CLIP_STAFF_PAUSE, 241, CLIP_STAFF_PAUSE, 242}) {
            kernel.pushVoiceClip(nClip);
        }
    }
    if (m_pCompany != nullptr) {
        drawPanels();
        // The dispatch screen may move or delete members, so refresh runs afterwards, even without
        // a company.
        runDispatchScreen(kernel, *m_pCompany);
        afterDialog();
    }
    refresh();
}

void StaffScreen::onRaisePay()
{
    GameKernel& kernel = *m_pKernel;
    kernel.playSoundEffect3();
    drawPanels();
    if (m_bPayHintDone == 0) {
        m_bPayHintDone = 1;
        for (std::int32_t nClip : {270, CLIP_STAFF_PAUSE, 271}) {
            kernel.pushVoiceClip(nClip);
        }
    }
    // runPayChangeDialog returns at once for a null member, and the detail card is not refreshed
    // afterwards.
    runPayChangeDialog(kernel, m_pSelectedStaff);
    afterDialog();
}

void StaffScreen::onTrain()
{
    GameKernel& kernel = *m_pKernel;
    kernel.playSoundEffect3();
    drawPanels();
    // This returns without afterDialog because nothing was shown yet.
    if (m_pCompany == nullptr || m_pSelectedStaff == nullptr) {
        return;
    }
    // Training is checked against the game clock before the hint or the picker appears.
    if (!isTrainingAllowed(*m_pCompany, getClock())) {
        showMessage(big5Text("一日裡面只可以訓練一次架咋！"), false);
        afterDialog();
        return;
    }
    if (m_bTrainHintDone == 0) {
        m_bTrainHintDone = 1;
        kernel.m_nVoiceClip = 260;
    }
    const bool bTrained = runTrainingPicker(kernel, m_pCompany, m_pSelectedStaff);
    afterDialog();
    // The cards are rebuilt only when a course was taken.
    if (bTrained) {
        refresh();
    }
}

// ---- the loop

void StaffScreen::handleFrameInput()
{
    GameKernel& kernel = *m_pKernel;
    IKDirectInput& input = *kernel.m_pInput;
    // The position packs x in the low 16 bits and y in the high 16 bits, so 0x00C80140 gives x 320
    // and y 200.
    const std::uint32_t nPosition = input.GetMousePosition();
    m_nMouseX = static_cast<std::int16_t>(nPosition & 0xFFFF);
    m_nMouseY = static_cast<std::int16_t>(nPosition >> 16);
    const std::uint8_t nButtons = input.GetButtons();
    const auto nWheel = static_cast<std::int16_t>(input.GetWheelDelta());
    // The right button first closes an open list; only with the list closed does it leave the
    // screen, with m_bDone 0.
    if (m_keys.rightButtonReleased(kernel)) {
        if (m_bStoreListOpen != 0) {
            closeStoreList();
        } else {
            m_bDone = 0;
            m_bRunning = 0;
            return;
        }
    }
    // Enter leaves as OK does, with m_bDone 1, and Escape as a cancel. The returns let at most one
    // of these end the frame.
    if (m_keys.enterReleased(kernel)) {
        m_bDone = 1;
        m_bRunning = 0;
        return;
    }
    if (m_keys.escapeReleased(kernel)) {
        m_bDone = 0;
        m_bRunning = 0;
        return;
    }
    if (m_bStoreListOpen == 0) {
        // With the list closed, the three panels get the mouse and no wheel.
        for (Panel* pPanel : {&m_mainPanel, &m_detailPanel, &m_buttonPanel}) {
            pPanel->dispatchInput(nButtons, m_nMouseX, m_nMouseY, 0);
        }
        return;
    }
    // A dragged thumb keeps the list open while the mouse strays off it,
    // and so does the button that opened it: the list opens below the
    // button, and the mouse is still on it in the frame after the click.
    const bool bOverButton = m_pStoreListButton != nullptr &&
                             m_mainPanel.findControlAt(m_nMouseX, m_nMouseY) == m_pStoreListButton;
    if (m_listPanel.findControlAt(m_nMouseX, m_nMouseY) == nullptr && m_listPanel.m_pCapturedControl == nullptr &&
        !bOverButton) {
        closeStoreList();
        return;
    }
    // While the list is open only its panel gets input, and only it gets the wheel.
    m_listPanel.dispatchInput(nButtons, m_nMouseX, m_nMouseY, nWheel);
}

std::int32_t StaffScreen::chooseCursor(std::uint8_t nButtons) const
{
    const bool bHeld = nButtons == 1;
    const Control* pHot = nullptr;
    if (m_bStoreListOpen != 0) {
        pHot = m_listPanel.m_pHotControl;
    } else {
        // The hot control is taken from the button panel first, then the detail panel, then the
        // main panel, which is the order in which they lie on top.
        pHot = m_buttonPanel.m_pHotControl != nullptr   ? m_buttonPanel.m_pHotControl
               : m_detailPanel.m_pHotControl != nullptr ? m_detailPanel.m_pHotControl
                                                        : m_mainPanel.m_pHotControl;
    }
    if (pHot != nullptr && pHot->m_nId != -1) {
        if (const Control* pControl = findActiveControlById(&m_cursorControls, pHot->m_nId)) {
            if (pControl->m_nKind == KIND_DRAG_BAR) {
                return bHeld ? CURSOR_DRAGGING : CURSOR_DRAG;
            }
            return bHeld ? CURSOR_ACTIVE_HELD : CURSOR_ACTIVE;
        }
    }
    // The board is not on the cursor list, so the cards give the hand cursor here by position.
    if (m_bStoreListOpen == 0) {
        for (std::int32_t i = 0; i < STAFF_CARD_COUNT; ++i) {
            if (isOverCard(m_nMouseX, m_nMouseY, i)) {
                return bHeld ? CURSOR_ACTIVE_HELD : CURSOR_ACTIVE;
            }
        }
    }
    return CURSOR_ARROW;
}

std::int32_t StaffScreen::run()
{
    GameKernel& kernel = *m_pKernel;
    m_bRunning = 1;
    m_bDone = 0;
    ModalLoopSteps steps;
    steps.afterInput = [this] { handleFrameInput(); };
    steps.drawBackground = [&kernel] { kernel.drawCapturedScreen(0, OPAQUE); };
    steps.drawOverControls = [this, &kernel] {
        ICanvas* pCanvas = kernel.m_pCanvas;
        for (Panel* pPanel : {&m_mainPanel, &m_detailPanel, &m_buttonPanel}) {
            pPanel->drawControls(pCanvas, nullptr);
        }
        // An open list is drawn last, over the panels, and only its captions show.
        if (m_bStoreListOpen != 0) {
            m_listPanel.drawControls(pCanvas, nullptr);
            m_listPanel.drawHoverCaption(pCanvas, kernel.m_pFont);
            return;
        }
        for (Panel* pPanel : {&m_mainPanel, &m_detailPanel, &m_buttonPanel}) {
            pPanel->drawHoverCaption(pCanvas, kernel.m_pFont);
        }
    };
    steps.cursorShape = [this](std::uint8_t nButtons) { return chooseCursor(nButtons); };
    // True while a control of the panels that take input lies under the mouse.
    steps.cursorTranslucent = [this] {
        if (m_bStoreListOpen != 0) {
            return m_listPanel.m_pHoverControl != nullptr;
        }
        return m_mainPanel.m_pHoverControl != nullptr || m_detailPanel.m_pHoverControl != nullptr ||
               m_buttonPanel.m_pHoverControl != nullptr;
    };
    steps.isFinished = [this] { return m_bRunning == 0; };
    // m_loopPanel carries the loop itself; the screen's panels get their input through
    // handleFrameInput.
    runModalLoop(kernel, m_loopPanel, steps);
    // The result is 1 for OK or Enter and 0 for Escape or the right button.
    return m_bDone;
}

void runStaffScreen(GameKernel& kernel, Store* pStore, StaffMember* pMember)
{
    Company* pCompany = kernel.m_pGameWorld != nullptr ? kernel.m_pGameWorld->m_pPlayerCompany : nullptr;
    // The screen is freed when this function returns, and run's answer is not used.
    auto pScreen = std::make_unique<StaffScreen>();
    pScreen->create(&kernel, pCompany, pStore, pMember);
    pScreen->run();
}
