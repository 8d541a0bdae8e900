/*
 * Implements the small pieces the management screens share: right-aligned text labels, latches for
 * the keys that leave a screen and their quiet state, group-0 picture loading, captions placed at
 * a picture's first span, and the store backdrop restore. The latches hold the kernel's
 * released-edge state plus one extra value, LATCH_QUIET, which only this file sets and clears.
 */
#include "screens/screen_controls.h"

#include "IKDirectInput.h"
#include "kernel/game_kernel.h"
#include "views/store/store_view_renderer.h"

namespace {

constexpr std::uint8_t SCAN_ESCAPE = 1;
constexpr std::uint8_t SCAN_ENTER = 28;
constexpr std::uint8_t RIGHT_BUTTON = 2;
// A latch value the kernel's edge never arms nor fires on: the press came
// from a nested dialog.
constexpr std::uint8_t LATCH_QUIET = 2;

// Returns true while the latch is quiet, so the caller skips the kernel's edge test. Once the key
// or button is seen up, the latch goes back to 0 and the next press counts as a new one.
bool settleQuiet(std::uint8_t& nLatch, bool bDown)
{
    if (nLatch != LATCH_QUIET) {
        return false;
    }
    if (!bDown) {
        nLatch = 0;
    }
    return true;
}

} // namespace

void TextLabel::set(GameKernel& kernel, const std::string& sText, std::uint32_t nColour)
{
    // When there is a control and a non-negative edge, the label ends at the edge: an edge of 300
    // with a 64-pixel-wide picture puts the control at x 236.
    picture.createText(kernel.m_pFont, sText.c_str(), nColour, nColour);
    if (pControl != nullptr && nRightEdge >= 0) {
        pControl->m_nX = nRightEdge - picture.m_nWidth;
    }
}

Control* addTextLabel(Panel& panel, GameKernel& kernel, TextLabel& label, std::int32_t x, std::int32_t y,
                      std::int32_t nRightEdge, const std::string& sText, std::uint32_t nColour)
{
    label.pControl = new Control;
    label.nRightEdge = nRightEdge;
    // Placed with id -1, and the control must exist before set(), so the right-edge move applies
    // to the first picture too.
    placeControl(panel, label.pControl, -1, x, y, &label.picture);
    label.set(kernel, sText, nColour);
    return label.pControl;
}

bool LeaveKeys::escapeReleased(GameKernel& kernel)
{
    const bool bDown = kernel.m_pInput != nullptr && kernel.m_pInput->IsKeyDown(SCAN_ESCAPE) != 0;
    return !settleQuiet(m_nEscape, bDown) && kernel.isKeyReleased(SCAN_ESCAPE, &m_nEscape);
}

bool LeaveKeys::enterReleased(GameKernel& kernel)
{
    const bool bDown = kernel.m_pInput != nullptr && kernel.m_pInput->IsKeyDown(SCAN_ENTER) != 0;
    return !settleQuiet(m_nEnter, bDown) && kernel.isKeyReleased(SCAN_ENTER, &m_nEnter);
}

bool LeaveKeys::rightButtonReleased(GameKernel& kernel)
{
    // Only the right button held alone counts as down, because the test compares the whole button
    // state with 2.
    const bool bDown = kernel.m_pInput != nullptr && kernel.m_pInput->GetButtons() == RIGHT_BUTTON;
    return !settleQuiet(m_nRight, bDown) && kernel.isMouseButtonReleased(RIGHT_BUTTON, &m_nRight);
}

void LeaveKeys::quiet(GameKernel& kernel)
{
    if (kernel.m_pInput == nullptr) {
        return;
    }
    // Whatever is held now, or was seen held before the dialog, belongs to the dialog.
    m_nEscape = kernel.m_pInput->IsKeyDown(SCAN_ESCAPE) != 0 || m_nEscape != 0 ? LATCH_QUIET : 0;
    m_nEnter = kernel.m_pInput->IsKeyDown(SCAN_ENTER) != 0 || m_nEnter != 0 ? LATCH_QUIET : 0;
    m_nRight = kernel.m_pInput->GetButtons() == RIGHT_BUTTON || m_nRight != 0 ? LATCH_QUIET : 0;
}

bool loadScreenPicture(GameKernel& kernel, std::int32_t nId, Picture& picture)
{
    return kernel.loadPicture(0, nId, &picture);
}

void setCaptionAtFirstSpan(Control& control, const char* pszCaption, std::uint32_t nDelay, const Picture& picture)
{
    std::int32_t x = 0;
    std::int32_t y = 0;
    bool bFound = false;
    // Keeps the first span the picture reports. A picture with no spans puts the caption at 0,0.
    picture.forEachSpan([&](std::int32_t nX, std::int32_t nY, std::int32_t, const std::uint8_t*) {
        if (!bFound) {
            x = nX;
            y = nY;
            bFound = true;
        }
    });
    control.setCaption(pszCaption, nDelay, static_cast<std::int16_t>(x), static_cast<std::int16_t>(y));
}

void restoreStoreBackdrop(GameKernel& kernel)
{
    // With a store view, its cached static layer is redrawn; otherwise the captured screen is
    // drawn.
    if (kernel.m_pStoreViewRenderer != nullptr) {
        kernel.m_pStoreViewRenderer->restoreStaticLayer();
    } else {
        kernel.drawCapturedScreen(0, 65535);
    }
}
