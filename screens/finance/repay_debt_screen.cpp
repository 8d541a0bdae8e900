/*
 * Builds and runs the repay-debt dialog over the player company's loan. create captures the canvas
 * as a backdrop and lays out the loan and amount labels, OK and Cancel buttons and an amount
 * slider running from 0 to the loan. Moving the slider calls onAmountChanged, which keeps the
 * amount and the label in step. run loops until Enter, OK after a yes to the question, Escape or
 * Cancel, then restores the backdrop and repays only on confirmation.
 */
#include "screens/finance/repay_debt_screen.h"

#include <string>

#include "ICanvas.h"
#include "IKDirectInput.h"
#include "kernel/game_kernel.h"
#include "kernel/game_world.h"
#include "platform/big5.h"
#include "screens/finance/finance_ids.h"
#include "simulation/company.h"
#include "simulation/loan_rules.h"
#include "ui/message_dialog.h"
#include "ui/modal_loop.h"

namespace {

constexpr std::int32_t TEXT_RIGHT_EDGE = 150;
constexpr std::uint16_t SLIDER_TRACK = 130;

class AmountSlider : public Slider
{
public:
    explicit AmountSlider(RepayDebtDialog& dialog) : m_dialog(dialog) {}
    // Every slider move is passed straight to the dialog, which clamps and shows the amount.
    void onValueChanged(Panel*, Control*, std::uint32_t nValue) override { m_dialog.onAmountChanged(nValue); }
    RepayDebtDialog& m_dialog;
};

} // namespace

RepayDebtDialog::RepayDebtDialog(GameKernel& kernel) : m_kernel(kernel) {}

RepayDebtDialog::~RepayDebtDialog()
{
    m_cursorControls.deleteAll();
    m_controls.deleteAll();
}

void RepayDebtDialog::create()
{
    m_pCompany = m_kernel.m_pGameWorld != nullptr ? m_kernel.m_pGameWorld->m_pPlayerCompany : nullptr;
    // A negative loan counts as zero, so the slider never gets a range below 0.
    m_nLoan = m_pCompany != nullptr ? std::max(m_pCompany->m_nLoan, 0) : 0;
    m_nRemaining = m_nLoan;
    // A picture that cannot be read stays empty: its control shows nothing
    // and cannot be hit; the keys still work.
    const std::int32_t ids[7] = {finance_ids::REPAY_THUMB,      finance_ids::REPAY_DRAG_BAR,
                                 finance_ids::REPAY_CANCEL,     finance_ids::REPAY_CANCEL + 1,
                                 finance_ids::REPAY_OK,         finance_ids::REPAY_OK + 1,
                                 finance_ids::REPAY_BACKGROUND};
    for (int i = 0; i < 7; ++i) {
        loadScreenPicture(m_kernel, ids[i], m_pictures[i]);
    }
    m_nX = 232;
    m_nY = 152;
    // Picture slots: 0 slider thumb, 1 drag bar, 2 and 3 Cancel and its pressed look, 4 and 5 OK
    // and its pressed look, 6 background.
    placeControl(*this, new Control, 0, 0, 0, &m_pictures[6]);
    auto* pDrag = new DragBar;
    placeControl(*this, pDrag, 1, 0, 0, &m_pictures[1]);
    addControlRef(&m_cursorControls, pDrag);
    // Both labels share the same right edge; the amount starts at 0 to match the slider.
    addTextLabel(*this, m_kernel, m_loanText, 0, 46, TEXT_RIGHT_EDGE, std::to_string(m_nLoan), 0);
    addTextLabel(*this, m_kernel, m_amountText, 0, 76, TEXT_RIGHT_EDGE, "0", 0);
    m_loanText.pControl->m_nId = 2;
    m_amountText.pControl->m_nId = 3;
    auto* pOk = new ActionButton([this] { confirmByButton(); });
    pOk->m_pPressedPicture = &m_pictures[5];
    placeControl(*this, pOk, 4, 0, 0, &m_pictures[4]);
    pOk->setCaption(big5Text("確定"), 100, 0, 0);
    addControlRef(&m_cursorControls, pOk);
    auto* pCancel = new ActionButton([this] {
        m_kernel.playSoundEffect4();
        m_bCancelled = 1;
    });
    pCancel->m_pPressedPicture = &m_pictures[3];
    placeControl(*this, pCancel, 5, 0, 0, &m_pictures[2]);
    pCancel->setCaption(big5Text("取消"), 100, 0, 0);
    addControlRef(&m_cursorControls, pCancel);
    m_pSlider = new AmountSlider(*this);
    m_pSlider->initValue(0);
    placeControl(*this, m_pSlider, 6, 0, 0, &m_pictures[0]);
    m_pSlider->setValue(0);
    m_pSlider->m_nMin = 0;
    // The slider's top is the whole loan, so the largest amount pays it all off.
    m_pSlider->m_nMax = static_cast<std::uint32_t>(m_nLoan);
    m_pSlider->m_nTrackLength = SLIDER_TRACK;
    addControlRef(&m_cursorControls, m_pSlider);
    // The backdrop is taken last, from whatever the canvas holds; the finance report draws itself
    // there before opening the dialog.
    m_backdrop.captureCanvas(m_kernel.m_pCanvas);
}

void RepayDebtDialog::onAmountChanged(std::uint32_t nValue)
{
    // A value above the loan is cut to the loan: with a loan of 5000, 6000 gives an amount of 5000
    // and 0 remaining.
    m_nAmount = static_cast<std::int32_t>(std::min<std::uint32_t>(nValue, static_cast<std::uint32_t>(m_nLoan)));
    m_nRemaining = m_nLoan - m_nAmount;
    m_amountText.set(m_kernel, std::to_string(m_nAmount), 0);
}

void RepayDebtDialog::confirmByButton()
{
    m_kernel.playSoundEffect3();
    MessageDialog box(&m_kernel);
    box.m_nX = 400 - box.getWidth() / 2;
    box.m_nY = 300 - box.getHeight() / 2;
    box.setText(big5Text("確定嗎？"));
    // Only a yes confirms; any other answer leaves the dialog open with the same amount.
    if (box.run(nullptr, 1)) {
        m_bConfirmed = 1;
    }
    // The answer's key or button must not also act on this dialog.
    m_keys.quiet(m_kernel);
}

bool RepayDebtDialog::run()
{
    m_bConfirmed = 0;
    m_bCancelled = 0;
    ModalLoopSteps steps;
    steps.pCursorList = &m_cursorControls;
    // Each frame starts from the backdrop, so the dialog is drawn over the screen that opened it.
    steps.drawBackground = [this] { m_kernel.m_pCanvas->Draw(0, 0, &m_backdrop, nullptr); };
    // The backdrop, then the keys on the poll the panel had the frame before:
    // a click released on the same poll as Enter or Escape acts first.
    steps.bBackgroundFirst = true;
    steps.beforePoll = [this] {
        // Enter confirms straight away, without the question that the OK button asks.
        if (m_keys.enterReleased(m_kernel)) {
            m_kernel.playSoundEffect3();
            m_bConfirmed = 1;
        } else if (m_keys.escapeReleased(m_kernel)) {
            m_kernel.playSoundEffect4();
            m_bCancelled = 1;
        }
        return m_bConfirmed != 0 || m_bCancelled != 0;
    };
    steps.afterInput = [this] {
        // The caption follows the mouse, 3 pixels right of and below it.
        if (m_pHoverControl != nullptr) {
            m_pHoverControl->m_nCaptionX = static_cast<std::int16_t>(m_nMouseX - m_nX + 3);
            m_pHoverControl->m_nCaptionY = static_cast<std::int16_t>(m_nMouseY - m_nY + 3);
        }
    };
    steps.isFinished = [this] { return m_bConfirmed != 0 || m_bCancelled != 0; };
    runModalLoop(m_kernel, *this, steps);
    // The backdrop is redrawn and captured, so the screen beneath keeps drawing its own frames
    // without the dialog in them.
    m_kernel.m_pCanvas->Draw(0, 0, &m_backdrop, nullptr);
    m_kernel.captureScreen();
    // The loan is repaid only on confirmation, and only with the amount the slider last set, which
    // may be 0.
    if (m_bConfirmed != 0 && m_bCancelled == 0 && m_pCompany != nullptr) {
        repayLoan(*m_pCompany, m_nAmount);
    }
    return true;
}
