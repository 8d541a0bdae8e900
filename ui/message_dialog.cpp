/*
 * Builds and runs the modal message box. The constructor loads the box pictures and places two
 * drag bars, the OK and Cancel picture buttons and two text-line controls, all deleted by the
 * destructor. setText wraps the text into the line pictures, and setCancelable hides Cancel by
 * taking its pictures away. run() captures the screen and drives a modal loop until a button
 * click, Enter or, when cancelable, Escape, reading the result flags that PictureButton::onClick
 * sets. It then restores the captured screen.
 */
#include "ui/message_dialog.h"

#include <utility>
#include <vector>

#include "ICanvas.h"
#include "IKDirectInput.h"
#include "kernel/game_kernel.h"
#include "ui/dialog_ids.h"
#include "ui/modal_loop.h"

namespace {

// Text and back colour alike: the text stands over the box without a back.
constexpr std::uint32_t MESSAGE_INK = 0xCE7963;
constexpr std::uint32_t CAPTION_DELAY_MS = 500;
// Passed to captureDarkened when run() is asked to dim the screen.
constexpr std::uint8_t DIM_ALPHA = 0x80;

// cursorShape tells hit controls apart by these ids; the text lines share id 0 with the box.
constexpr std::int32_t ID_BOX = 0;
constexpr std::int32_t ID_OVERLAY = 1;
constexpr std::int32_t ID_OK = 2;
constexpr std::int32_t ID_CANCEL = 3;

// A key answers only once it has been seen up during the box, so that a key
// still held from before the box is no answer.
class KeyEdge
{
public:
    // Example: down on the first poll gives false; up and then down gives true, and it stays true
    // while the key is held.
    bool pressed(bool bDown)
    {
        if (!bDown) {
            m_bArmed = true;
            return false;
        }
        return m_bArmed;
    }

private:
    bool m_bArmed = false;
};

} // namespace

void layoutMessageLines(GameKernel& kernel, const Picture& box, const char* pszText, Picture* pLines,
                        std::int32_t nLines)
{
    // For example, a box 400 wide wraps the text at 300.
    const auto nWidth = static_cast<std::int32_t>(box.m_nWidth * 0.75);
    std::vector<std::string> lines;
    wrapText(kernel.m_pFont, pszText != nullptr ? pszText : "", nWidth, lines);
    // Lines past nLines are dropped, and unused line pictures are cleared, so old text never stays
    // behind.
    for (std::int32_t i = 0; i < nLines; ++i) {
        pLines[i].clear();
        if (static_cast<std::size_t>(i) < lines.size()) {
            pLines[i].createText(kernel.m_pFont, lines[static_cast<std::size_t>(i)].c_str(), MESSAGE_INK,
                                 MESSAGE_INK);
        }
    }
}

// ---- PictureButton

PictureButton::PictureButton(MessageDialog* pDialog, Role eRole) : m_pDialog(pDialog), m_eRole(eRole)
{
    const bool bOk = eRole == Role::Ok;
    GameKernel& kernel = *pDialog->m_pKernel;
    kernel.loadPicture(DIALOG_BANK_GROUP, bOk ? MESSAGE_OK_PICTURE : MESSAGE_CANCEL_PICTURE, &m_normalPicture);
    kernel.loadPicture(DIALOG_BANK_GROUP, bOk ? MESSAGE_OK_PRESSED_PICTURE : MESSAGE_CANCEL_PRESSED_PICTURE,
                       &m_pressedPicture);
    if (!kernel.loadString(DIALOG_BANK_GROUP, bOk ? MESSAGE_OK_CAPTION : MESSAGE_CANCEL_CAPTION, m_sCaption)) {
        m_sCaption.clear();
    }
    // The caption stands where the button's picture starts.
    std::int16_t x = 0;
    std::int16_t y = 0;
    bool bFirst = true;
    // Only the first span sets the caption's position; later spans are ignored.
    m_normalPicture.forEachSpan([&](std::uint16_t nX, std::uint16_t nY, std::uint32_t, const std::uint8_t*) {
        if (bFirst) {
            x = static_cast<std::int16_t>(nX);
            y = static_cast<std::int16_t>(nY);
            bFirst = false;
        }
    });
    setCaption(m_sCaption.c_str(), CAPTION_DELAY_MS, x, y);
    m_pPressedPicture = &m_pressedPicture;
}

// Sets only the result flag, which run()'s isFinished reads on the same frame.
void PictureButton::onClick(Panel*, Control*)
{
    if (m_eRole == Role::Ok) {
        m_pDialog->m_bOkPressed = 1;
        m_pDialog->m_pKernel->playSoundEffect3();
    } else {
        m_pDialog->m_bCancelPressed = 1;
        m_pDialog->m_pKernel->playSoundEffect4();
    }
}

// ---- MessageDialog

MessageDialog::MessageDialog(GameKernel* pKernel) : m_pKernel(pKernel)
{
    pKernel->loadPicture(DIALOG_BANK_GROUP, MESSAGE_BOX_PICTURE, &m_boxPicture);
    pKernel->loadPicture(DIALOG_BANK_GROUP, MESSAGE_OVERLAY_PICTURE, &m_overlayPicture);
    placeControl(*this, new DragBar, ID_BOX, 0, 0, &m_boxPicture);
    placeControl(*this, new DragBar, ID_OVERLAY, 0, 0, &m_overlayPicture);
    m_pOkButton = new PictureButton(this, PictureButton::Role::Ok);
    placeControl(*this, m_pOkButton, ID_OK, 0, 0, &m_pOkButton->m_normalPicture);
    m_pCancelButton = new PictureButton(this, PictureButton::Role::Cancel);
    placeControl(*this, m_pCancelButton, ID_CANCEL, 0, 0, &m_pCancelButton->m_normalPicture);
    // Two line controls, at y 35 and 55 within the box.
    for (std::int32_t i = 0; i < 2; ++i) {
        placeControl(*this, new Control, 0, MESSAGE_LINE_X, MESSAGE_FIRST_LINE_Y + MESSAGE_LINE_STEP * i,
                     &m_linePictures[i]);
    }
}

MessageDialog::~MessageDialog()
{
    m_controls.deleteAll();
}

void MessageDialog::setText(const char* pszText)
{
    // Kept as a copy, so the caller's buffer may go away after the call.
    m_sText = pszText != nullptr ? pszText : "";
    layoutMessageLines(*m_pKernel, m_boxPicture, m_sText.c_str(), m_linePictures, 2);
}

void MessageDialog::centerOnScreen()
{
    m_nX = (m_pKernel->m_nScreenWidth - getWidth()) / 2;
    m_nY = (m_pKernel->m_nScreenHeight - getHeight()) / 2;
}

void MessageDialog::setCancelable(std::uint8_t bCancelable)
{
    m_bCancelable = bCancelable;
    // Without its picture Cancel is neither drawn nor hit.
    m_pCancelButton->m_pPicture = bCancelable == 1 ? &m_pCancelButton->m_normalPicture : nullptr;
    m_pCancelButton->m_pPressedPicture = bCancelable == 1 ? &m_pCancelButton->m_pressedPicture : nullptr;
    m_pCancelButton->m_bPressed = 0;
}

void MessageDialog::resetResult()
{
    m_bOkPressed = 0;
    m_bCancelPressed = 0;
}

std::int32_t MessageDialog::cursorShape() const
{
    if (m_pHotControl == nullptr) {
        return CURSOR_ARROW;
    }
    // Any held button counts.
    const bool bHeld = m_pKernel->m_pInput->GetButtons() != 0;
    const std::int32_t nId = m_pHotControl->m_nId;
    if (nId == ID_OVERLAY) {
        return bHeld ? CURSOR_DRAGGING : CURSOR_DRAG;
    }
    if (nId == ID_OK || nId == ID_CANCEL) {
        return bHeld ? CURSOR_ACTIVE_HELD : CURSOR_ACTIVE;
    }
    return CURSOR_ARROW;
}

bool MessageDialog::run(const char* pszText, std::uint8_t bDim)
{
    GameKernel& k = *m_pKernel;
    // Without input or a canvas the box is not shown and the answer is false.
    if (k.m_pInput == nullptr || k.m_pCanvas == nullptr) {
        return false;
    }
    const std::uint8_t bMoney = k.isMoneyDisplayVisible();
    k.setMoneyDisplayVisible(0);
    if (pszText != nullptr) {
        setText(pszText);
    }
    resetResult();
    // The plain copy is drawn back after the loop; the possibly darkened copy is the background of
    // each frame.
    Picture plain;
    Picture background;
    plain.captureCanvas(k.m_pCanvas);
    if (bDim == 1) {
        background.captureDarkened(k.m_pCanvas, DIM_ALPHA);
    } else {
        background.captureCanvas(k.m_pCanvas);
    }
    ignoreHeldButtons();
    KeyEdge escapeEdge;
    KeyEdge enterEdge;
    bool bEscape = false;
    bool bEnter = false;
    ModalLoopSteps steps;
    steps.afterInput = [&] {
        if (m_bCancelable == 1 && escapeEdge.pressed(k.m_pInput->IsKeyDown(SCAN_ESCAPE) != 0)) {
            bEscape = true;
            k.playSoundEffect4();
        }
        if (enterEdge.pressed(k.m_pInput->IsKeyDown(SCAN_RETURN) != 0)) {
            bEnter = true;
            k.playSoundEffect3();
        }
    };
    steps.drawBackground = [&] { k.m_pCanvas->Draw(0, 0, &background, nullptr); };
    steps.cursorShape = [this](std::uint8_t) { return cursorShape(); };
    steps.isFinished = [&] { return m_bOkPressed != 0 || m_bCancelPressed != 0 || bEscape || bEnter; };
    // m_bQuestionAsked holds the dialog's cancelability during the loop, and the outer value is
    // restored after, so nested dialogs leave it as they found it.
    const std::uint8_t bAskedBefore = std::exchange(k.m_bQuestionAsked, m_bCancelable == 1 ? 1 : 0);
    // Quitting the game is no OK.
    const bool bAnswered = runModalLoop(k, *this, steps) == ModalLoopEnd::Finished;
    k.m_bQuestionAsked = bAskedBefore;
    // Cancel or Escape wins over OK or Enter coming in the same frame.
    const bool bResult = bAnswered && m_bCancelPressed == 0 && !bEscape && (m_bOkPressed != 0 || bEnter);
    k.m_pCanvas->Draw(0, 0, &plain, nullptr);
    k.setMoneyDisplayVisible(bMoney);
    return bResult;
}
