/*
 * Implements controls and the panel that holds them. Each frame, dispatchInput finds the topmost
 * visible control under the mouse. A press from no buttons captures that control, and a release
 * sends onMouseUp to the captured control. Moves, hover captions, keys and wheel go to the
 * captured or hot control, and the frame's buttons and position are then stored for the next
 * comparison. Captions are owned copies, drawn kept inside the screen. Cursor lists refer to
 * controls, and chooseCursorShape picks the arrow, active or drag cursor from the hot control, the
 * list and the buttons.
 */
#include "ui/control.h"

#include <cstring>

#include "ICanvas.h"
#include "ui/buttons.h"
#include "pictures/picsource.h"
#include "win32/time.h"

namespace {

constexpr std::int32_t SCREEN_WIDTH = 800;
constexpr std::int32_t SCREEN_HEIGHT = 600;
constexpr std::int32_t CAPTION_LINE = 20;
// Black text on yellow, colours with red in the low byte.
constexpr std::uint32_t CAPTION_INK = 0x000000;
constexpr std::uint32_t CAPTION_BACK = 0x00FFFF;

// Returns a new[] copy including the terminator; null stays null, so a null caption clears the
// stored one.
char* copyText(const char* pszText)
{
    if (pszText == nullptr) {
        return nullptr;
    }
    const std::size_t n = std::strlen(pszText) + 1;
    char* p = new char[n];
    std::memcpy(p, pszText, n);
    return p;
}

// Only the masks 1 and 2 count. Any other nonzero mask, such as 3, is neither a press nor a
// release.
bool isButtonPress(std::uint8_t n)
{
    return n == 1 || n == 2;
}

} // namespace

// ---- Control

Control::Control() = default;

Control::~Control()
{
    delete[] m_pszCaption;
}

void Control::onMouseDown(Panel*, Control*) {}

void Control::onMouseUp(Panel* pPanel, Control* pControl)
{
    onClick(pPanel, pControl);
}

void Control::onMouseMove(Panel*, Control*) {}

void Control::onHover(Panel*, Control*, std::int32_t, std::int32_t) {}

void Control::onClick(Panel*, Control*) {}

void Control::draw(Panel*, Control*, ICanvas* pCanvas, std::int32_t nPanelX, std::int32_t nPanelY,
                   const DrawEffect* pEffect)
{
    if (m_pPicture != nullptr && pCanvas != nullptr) {
        pCanvas->Draw(nPanelX + m_nX, nPanelY + m_nY, m_pPicture, pEffect);
    }
}

void Control::onKeys(Panel*, Control*, const std::uint8_t*) {}

std::int32_t Control::hitTest(std::int16_t x, std::int16_t y) const
{
    // containsPoint receives offsets from the control's origin. A hit reports the control's id,
    // which may itself be -1.
    const auto dx = static_cast<std::int16_t>(x - m_nX);
    const auto dy = static_cast<std::int16_t>(y - m_nY);
    return containsPoint(dx, dy) ? m_nId : -1;
}

bool Control::containsPoint(std::int16_t dx, std::int16_t dy) const
{
    // A control without a picture is never hit.
    return m_pPicture != nullptr && m_pPicture->hitTest(dx, dy);
}

void Control::onWheel(Panel*, std::int16_t) {}

void Control::setCaption(const char* pszText, std::uint32_t nDelay, std::int16_t x, std::int16_t y)
{
    setCaptionText(pszText);
    m_nCaptionDelay = nDelay;
    m_nCaptionX = x;
    m_nCaptionY = y;
}

void Control::setCaptionText(const char* pszText)
{
    // Copying before freeing the old text keeps this correct when pszText is the current caption.
    char* pCopy = copyText(pszText);
    delete[] m_pszCaption;
    m_pszCaption = pCopy;
}

void Control::drawCaption(ICanvas* pCanvas, IKFont* pFont, std::int32_t x, std::int32_t y) const
{
    if (pCanvas == nullptr || m_pszCaption == nullptr) {
        return;
    }
    // -1, -1 selects the stored position. That position is relative to the panel, so the panel
    // origin is added.
    if (x == -1 && y == -1) {
        x = m_nCaptionX;
        y = m_nCaptionY;
    }
    if (m_pPanel != nullptr) {
        x += m_pPanel->m_nX;
        y += m_pPanel->m_nY;
    }
    Picture text;
    text.createText(pFont, m_pszCaption, CAPTION_INK, CAPTION_BACK);
    // The caption is clamped to the 800x600 screen: negatives go to 0, then the bottom and right
    // edges pull it back. For example, y = 590 becomes 580, and a 120-pixel caption at x = 750
    // moves to 680.
    x = x < 0 ? 0 : x;
    y = y < 0 ? 0 : y;
    if (y + CAPTION_LINE > SCREEN_HEIGHT) {
        y = SCREEN_HEIGHT - CAPTION_LINE;
    }
    if (x + text.m_nWidth > SCREEN_WIDTH) {
        x = SCREEN_WIDTH - text.m_nWidth;
    }
    pCanvas->Draw(x, y, &text, nullptr);
}

// ---- Panel

Panel::Panel() = default;

void Panel::addControl(const ControlPlacement* pPlacement)
{
    if (pPlacement == nullptr || pPlacement->pControl == nullptr) {
        return;
    }
    Control* p = pPlacement->pControl;
    // Overwrites the control's id, position and picture, and records this panel as its owner.
    p->m_nId = pPlacement->nId;
    p->m_nX = pPlacement->nX;
    p->m_nY = pPlacement->nY;
    p->m_pPicture = pPlacement->pPicture;
    p->m_pPanel = this;
    m_controls.append(p);
}

Control* Panel::findControlAt(std::int16_t x, std::int16_t y)
{
    const auto rx = static_cast<std::int16_t>(x - m_nX);
    const auto ry = static_cast<std::int16_t>(y - m_nY);
    // The list runs head to tail; the last hit is the topmost control.
    Control* pFound = nullptr;
    forEachNode<Control>(m_controls, [&](Control* p) {
        if (p->m_nId != -1 && p->m_bVisible != 0 && p->hitTest(rx, ry) != -1) {
            pFound = p;
        }
    });
    return pFound;
}

void Panel::rememberFrame()
{
    m_nPrevButtons = m_nButtons;
    m_nPrevMouseX = m_nMouseX;
    m_nPrevMouseY = m_nMouseY;
}

bool Panel::dispatchInput(std::uint8_t nButtons, std::int32_t x, std::int32_t y, std::int16_t nWheel)
{
    // m_bIgnoreHeld starts at 1, so this also runs on the first dispatch. The current buttons
    // become the previous ones, so a button held from the screen before gives no press.
    if (m_bIgnoreHeld != 0) {
        m_nPrevButtons = nButtons;
        m_bIgnoreHeld = 0;
    }
    m_nButtons = nButtons;
    m_nMouseX = static_cast<std::int16_t>(x);
    m_nMouseY = static_cast<std::int16_t>(y);
    m_pHotControl = findControlAt(m_nMouseX, m_nMouseY);
    // With nothing hot and nothing captured, the frame is only remembered. A captured control
    // keeps getting events after the mouse leaves every control.
    if (m_pHotControl == nullptr && m_pCapturedControl == nullptr) {
        rememberFrame();
        m_pHoverControl = nullptr;
        return false;
    }
    // Press and release are handled before moves, so a control pressed this frame is already
    // captured when the move is told.
    pressAndRelease(nButtons);
    const bool bMoved = m_nMouseX != m_nPrevMouseX || m_nMouseY != m_nPrevMouseY;
    if (bMoved) {
        // While something is captured it gets the moves, even when the mouse is over another
        // control.
        if (m_pCapturedControl != nullptr) {
            m_pCapturedControl->onMouseMove(this, m_pCapturedControl);
        } else if (m_pHotControl != nullptr) {
            m_pHotControl->onMouseMove(this, nullptr);
        }
    }
    updateCaption(x, y, bMoved);
    if (m_pHotControl != nullptr && m_pKeyState != nullptr) {
        m_pHotControl->onKeys(this, m_pHotControl, m_pKeyState);
    }
    scrollByWheel(nWheel);
    // Saved last, so the next frame compares against this frame's buttons and position.
    rememberFrame();
    return true;
}

void Panel::pressAndRelease(std::uint8_t nButtons)
{
    // A press needs no buttons on the previous frame. Going from 0 to 1 captures the hot control
    // and calls its onMouseDown; holding the button adds nothing.
    if (isButtonPress(nButtons) && m_nPrevButtons == 0) {
        m_pCapturedControl = m_pHotControl;
        if (m_pCapturedControl != nullptr) {
            m_pCapturedControl->onMouseDown(this, m_pCapturedControl);
        }
    } else if (nButtons == 0 && isButtonPress(m_nPrevButtons) && m_pCapturedControl != nullptr) {
        // Capture is cleared before onMouseUp, which by default clicks. The release goes to the
        // captured control even when the mouse is now over another.
        Control* pCaptured = m_pCapturedControl;
        m_pCapturedControl = nullptr;
        pCaptured->onMouseUp(this, pCaptured);
    }
}

void Panel::updateCaption(std::int32_t x, std::int32_t y, bool bMoved)
{
    Control* pHot = m_pHotControl;
    if (pHot == nullptr) {
        m_nHoverDeadline = 0;
        m_pHoverControl = nullptr;
        return;
    }
    const std::uint32_t nNow = timeGetTime();
    // A caption waits for the mouse to rest. The first still frame over a captioned control sets
    // the deadline to now plus its delay; for example, a delay of 500 at time 10000 gives 10500.
    // Still frames after that make it the hover control and call onHover.
    if (pHot->m_pszCaption != nullptr && !bMoved) {
        if (m_nHoverDeadline == 0) {
            m_nHoverDeadline = nNow + pHot->m_nCaptionDelay;
        } else if (nNow > m_nHoverDeadline) {
            m_pHoverControl = pHot;
            pHot->onHover(this, pHot, x, y);
        }
    } else if (pHot == m_pHoverControl) {
        if (nNow > m_nHoverDeadline) {
            pHot->onHover(this, pHot, x, y);
        }
    } else {
        m_nHoverDeadline = 0;
        m_pHoverControl = nullptr;
    }
}

void Panel::scrollByWheel(std::int16_t nWheel)
{
    if (m_pHotControl != nullptr && nWheel != 0) {
        m_pHotControl->onWheel(this, nWheel);
    }
}

void Panel::drawControls(ICanvas* pCanvas, const DrawEffect* pEffect)
{
    forEachNode<Control>(m_controls, [&](Control* p) {
        if (p->m_bVisible != 0) {
            // Drawing from head to tail puts later controls on top, matching findControlAt's
            // choice.
            p->draw(this, p, pCanvas, m_nX, m_nY, pEffect);
        }
    });
}

void Panel::drawHoverCaption(ICanvas* pCanvas, IKFont* pFont)
{
    if (m_pHoverControl != nullptr) {
        m_pHoverControl->drawCaption(pCanvas, pFont, -1, -1);
    }
}

void placeControl(Panel& panel, Control* pControl, std::int32_t nId, std::int32_t x, std::int32_t y,
                  Picture* pPicture)
{
    const ControlPlacement placement{pControl, nId, x, y, pPicture};
    panel.addControl(&placement);
}

// ---- cursor list

void addControlRef(LinkedList* pList, Control* pControl)
{
    if (pList != nullptr && pControl != nullptr) {
        pList->append(new ControlRef(pControl));
    }
}

Control* findActiveControlById(const LinkedList* pList, std::int32_t nId)
{
    if (pList == nullptr) {
        return nullptr;
    }
    // The first node with a matching id decides, so a disabled button there hides any later match.
    for (ListNode* p = pList->getHead(); p != nullptr; p = p->getNext()) {
        Control* pControl = static_cast<ControlRef*>(p)->m_pControl;
        if (pControl->m_nId != nId) {
            continue;
        }
        const auto* pButton = dynamic_cast<const Button*>(pControl);
        // A control counts as disabled only when it is marked KIND_BUTTON and really is a Button.
        if (pControl->m_nKind == KIND_BUTTON && pButton != nullptr && pButton->m_bDisabled != 0) {
            return nullptr;
        }
        return pControl;
    }
    return nullptr;
}

std::int32_t chooseCursorShape(const Panel& panel, const LinkedList* pCursorList, std::uint8_t nButtons)
{
    const Control* pHot = panel.m_pHotControl;
    // The cursor is the arrow when nothing is hot, when the hot control's id is -1, or when its id
    // has no active entry in the cursor list.
    if (pHot == nullptr || pHot->m_nId == -1 || findActiveControlById(pCursorList, pHot->m_nId) == nullptr) {
        return CURSOR_ARROW;
    }
    const bool bDrag = pHot->m_nKind == KIND_DRAG_BAR;
    // Only the mask 1 counts as held. Drag bars get the drag cursors, and other controls get the
    // active ones.
    if (nButtons == 1) {
        return bDrag ? CURSOR_DRAGGING : CURSOR_ACTIVE_HELD;
    }
    return bDrag ? CURSOR_DRAG : CURSOR_ACTIVE;
}
