/*
 * Runs the pay change dialog. create loads the pictures, places the controls over a darkened
 * capture of the screen and makes the two number lines. run hands the panel to the shared staff
 * dialog loop and, on a confirmed answer, applies m_nChange to the member. The slider and the OK
 * button reach back into the dialog through m_pDialog: moving the thumb rewrites m_nChange and
 * both lines, releasing it may hold the change at the salary, and OK asks the question before it
 * ends the loop with result 1.
 */
#include "screens/staff/pay_change_screen.h"

#include <algorithm>
#include <limits>

#include "ICanvas.h"
#include "IKDirectInput.h"
#include "kernel/game_kernel.h"
#include "kernel/text_format.h"
#include "platform/big5.h"
#include "screens/staff/staff_dialog.h"
#include "screens/staff/staff_ids.h"
#include "simulation/staff_member.h"
#include "simulation/staff_pay.h"
#include "ui/dialog_ids.h"
#include "ui/modal_loop.h"

namespace {

// The slider runs over 51 values, 0 to 50, and the middle value 25 means no change.
constexpr std::uint32_t kSliderMax = 50;
constexpr std::uint32_t kSliderMiddle = kSliderMax / 2;
constexpr std::uint16_t kSliderTrack = 129;
// Both lines end at this x of the dialog.
constexpr std::int32_t kTextRight = 152;
constexpr std::int32_t kSalaryLineY = 44;
constexpr std::int32_t kChangeLineY = 62;

// Maps a slider value v to a change in steps of 100: (5v - 125) * 20 = 100v - 2,500, so 0 gives
// -2,500, 25 gives 0 and 50 gives +2,500.
std::int32_t changeForSliderValue(std::uint32_t nValue)
{
    return (5 * static_cast<std::int32_t>(nValue) - 125) * 20;
}

// A number line, black on clear, right-aligned at kTextRight.
void remakeNumberText(GameKernel& kernel, Picture*& pText, Control* pControl, std::int64_t nValue)
{
    char szText[FORMATTED_NUMBER_SIZE];
    // The value is clamped to the int32 range because formatNumberWithCommas takes an int32, and
    // the salary line passes an unsigned salary plus a signed change.
    const auto nShown = static_cast<std::int32_t>(std::clamp<std::int64_t>(
        nValue, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
    formatNumberWithCommas(nShown, szText);
    // The old picture is freed first and the control is then pointed at the new one, so the
    // control never keeps the freed text.
    delete pText;
    pText = new Picture;
    pText->createText(kernel.m_pFont, szText, 0, 0);
    if (pControl != nullptr) {
        pControl->m_pPicture = pText;
        // Right alignment: a number 40 pixels wide starts at x 152 - 40 = 112.
        pControl->m_nX = kTextRight - static_cast<std::int32_t>(pText->m_nWidth);
    }
}

} // namespace

void SalarySlider::onValueChanged(Panel*, Control*, std::uint32_t nValue)
{
    // Every move of the thumb rewrites the change and both lines; nothing reaches the member until
    // run ends with a yes.
    m_pDialog->m_nChange = changeForSliderValue(nValue);
    m_pDialog->updateDisplay();
}

void SalarySlider::onMouseUp(Panel*, Control*)
{
    m_bDragging = 0;
    const std::uint32_t nSalary = m_pDialog->m_pMember->m_nProposedSalary;
    // clampSalaryChange may hold a cut that would take the proposed salary below zero; the slider
    // and the lines move only when the held value differs.
    const std::int32_t nHeld = clampSalaryChange(nSalary, m_pDialog->m_nChange);
    if (nHeld != m_pDialog->m_nChange) {
        m_pDialog->m_nChange = nHeld;
        // The thumb goes back to the held change divided by SALARY_CHANGE_STEP (integer division
        // truncates toward zero), offset by the middle value 25 and never below 0.
        setValue(static_cast<std::uint32_t>(std::max(nHeld / SALARY_CHANGE_STEP + 25, 0)));
        m_pDialog->updateDisplay();
    }
}

void SalaryOkButton::onClick(Panel*, Control*)
{
    m_pDialog->m_pKernel->playSoundEffect3();
    // On a no the dialog stays open and the slider keeps its value.
    if (m_pDialog->confirm()) {
        m_pDialog->m_bRunning = 0;
        m_pDialog->m_bResult = 1;
    }
}

SalaryDialog::~SalaryDialog()
{
    // The controls point at the number pictures, so the controls are deleted before those
    // pictures.
    m_panel.m_controls.deleteAll();
    m_cursorControls.deleteAll();
    delete m_pChangeText;
    delete m_pSalaryText;
    delete m_pBackdrop;
}

bool SalaryDialog::create(GameKernel* pKernel, StaffMember* pMember)
{
    m_pKernel = pKernel;
    m_pMember = pMember;
    GameKernel& kernel = *pKernel;
    // Saves the canvas as the backdrop that runStaffDialogLoop draws back at the end. It then
    // redraws the captured screen with the arguments 1 and 128 and captures that copy, so every
    // frame of the loop starts from it.
    const auto captureBackdrop = [&] {
        m_pBackdrop = new Picture;
        m_pBackdrop->captureCanvas(kernel.m_pCanvas);
        kernel.captureScreen();
        kernel.drawCapturedScreen(1, 128);
        kernel.captureScreen();
    };
    constexpr std::int32_t kIds[7] = {PIC_PAY_DIALOG,    PIC_PAY_TITLE_BAR,      PIC_PAY_OK,   PIC_PAY_OK_PRESSED,
                                      PIC_PAY_CANCEL,    PIC_PAY_CANCEL_PRESSED, PIC_PAY_THUMB};
    bool bLoaded = true;
    // Stops at the first picture that cannot be loaded; the pictures after it are not tried.
    for (std::int32_t i = 0; i < 7 && bLoaded; ++i) {
        bLoaded = kernel.loadPicture(0, kIds[i], &m_pictures[i]);
    }
    // The panel is centred on the dialog face even when loading failed.
    m_panel.m_nX = kernel.m_nScreenWidth / 2 - static_cast<std::int32_t>(m_pictures[0].m_nWidth) / 2;
    m_panel.m_nY = kernel.m_nScreenHeight / 2 - static_cast<std::int32_t>(m_pictures[0].m_nHeight) / 2;
    if (!bLoaded) {
        // The backdrop is taken on the failing path too, so the screen is captured the same way
        // whichever path returns.
        captureBackdrop();
        return false;
    }
    placeControl(m_panel, new Control, 600, 0, 0, &m_pictures[0]);
    auto* pDragBar = new DragBar;
    placeControl(m_panel, pDragBar, 601, 0, 0, &m_pictures[1]);
    auto* pOk = new SalaryOkButton(this);
    pOk->m_pPressedPicture = &m_pictures[3];
    pOk->setCaption(big5Text("確定"), 100, 91, 156);
    placeControl(m_panel, pOk, 602, 0, 0, &m_pictures[2]);
    auto* pCancel = new DialogCancelButton(pKernel, &m_bRunning, &m_bResult);
    pCancel->m_pPressedPicture = &m_pictures[5];
    pCancel->setCaption(big5Text("取消"), 100, 131, 156);
    placeControl(m_panel, pCancel, 603, 0, 0, &m_pictures[4]);
    m_pSlider = new SalarySlider(this);
    m_pSlider->m_nMin = 0;
    m_pSlider->m_nMax = kSliderMax;
    m_pSlider->m_nTrackLength = kSliderTrack;
    m_pSlider->initValue(kSliderMiddle);
    placeControl(m_panel, m_pSlider, 604, 0, 0, &m_pictures[6]);
    m_pChangeTextControl = new Control;
    placeControl(m_panel, m_pChangeTextControl, 605, kTextRight, kChangeLineY, nullptr);
    m_pSalaryTextControl = new Control;
    placeControl(m_panel, m_pSalaryTextControl, 605, kTextRight, kSalaryLineY, nullptr);
    // Only these four controls give the hand cursor. The face and the two text lines, which share
    // id 605, are not on the list and get the arrow.
    for (Control* pControl : {static_cast<Control*>(pDragBar), static_cast<Control*>(pOk),
                              static_cast<Control*>(pCancel), static_cast<Control*>(m_pSlider)}) {
        addControlRef(&m_cursorControls, pControl);
    }
    // Makes both lines before the loop starts: a change of 0 and the unchanged proposed salary.
    updateDisplay();
    captureBackdrop();
    return true;
}

void SalaryDialog::updateDisplay()
{
    // The line shows the change that will be made, also after a cut was
    // held at the salary (the slider then sits on the nearest step).
    remakeNumberText(*m_pKernel, m_pChangeText, m_pChangeTextControl, m_nChange);
    // The sum is taken in 64 bits so that a large salary plus a raise cannot wrap before
    // remakeNumberText clamps it.
    remakeNumberText(*m_pKernel, m_pSalaryText, m_pSalaryTextControl,
                     static_cast<std::int64_t>(m_pMember->m_nProposedSalary) + m_nChange);
}

bool SalaryDialog::confirm()
{
    return askStaffDialogQuestion(*m_pKernel, m_panel, m_keys, big5Text("確定嗎?"));
}

std::int32_t SalaryDialog::run()
{
    GameKernel& kernel = *m_pKernel;
    // beforeKeys copies the panel's mouse position in each frame, before the keys are read.
    const bool bYes = runStaffDialogLoop(kernel, m_panel, m_cursorControls, m_pBackdrop, m_keys, m_bRunning, m_bResult,
                                         [this] { return confirm(); },
                                         [this] {
                                             m_nMouseX = m_panel.m_nMouseX;
                                             m_nMouseY = m_panel.m_nMouseY;
                                         });
    if (!bYes) {
        return 0;
    }
    // This is reached only on a yes from Enter or the OK button. Cancel, Escape and the right
    // button leave the member untouched.
    applySalaryChange(*m_pMember, m_nChange);
    return 1;
}

bool runPayChangeDialog(GameKernel& kernel, StaffMember* pMember)
{
    if (pMember == nullptr) {
        return false;
    }
    SalaryDialog dialog;
    dialog.create(&kernel, pMember);
    // True only when run reports 1, a confirmed change.
    return dialog.run() == 1;
}
