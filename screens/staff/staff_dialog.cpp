/*
 * Holds what the staff dialogs share: the cursor choice over a dialog's panel, the Cancel button,
 * the confirming question and the frame loop around runModalLoop. The loop reads Enter, Escape and
 * the right button through LeaveKeys. Each dialog passes its own running and result flags by
 * reference, so its buttons and this loop end the same loop and leave one answer.
 */
#include "screens/staff/staff_dialog.h"

#include "IKDirectInput.h"
#include "ICanvas.h"
#include "kernel/game_kernel.h"
#include "ui/dialog_ids.h"
#include "ui/message_dialog.h"
#include "ui/modal_loop.h"

std::int32_t chooseDialogCursor(GameKernel& kernel, const Panel& panel, const LinkedList& cursorControls)
{
    const Control* pHot = panel.m_pHotControl;
    // An id of -1 marks a decoration, which never gets a hand cursor.
    if (pHot == nullptr || pHot->m_nId == -1) {
        return CURSOR_ARROW;
    }
    const Control* pControl = findActiveControlById(&cursorControls, pHot->m_nId);
    if (pControl == nullptr || kernel.m_pInput == nullptr) {
        return CURSOR_ARROW;
    }
    // Held means the button state is exactly 1; any other combination counts as not held.
    const bool bHeld = kernel.m_pInput->GetButtons() == 1;
    if (pControl->m_nKind == KIND_DRAG_BAR) {
        return bHeld ? CURSOR_DRAGGING : CURSOR_DRAG;
    }
    return bHeld ? CURSOR_ACTIVE_HELD : CURSOR_ACTIVE;
}

void DialogCancelButton::onClick(Panel*, Control*)
{
    m_pKernel->playSoundEffect4();
    *m_pRunning = 0;
    *m_pResult = 0;
}

bool askStaffDialogQuestion(GameKernel& kernel, Panel& panel, LeaveKeys& keys, const char* pszQuestion)
{
    // The panel is drawn first so that the box stands over this frame's dialog.
    panel.drawControls(kernel.m_pCanvas, nullptr);
    MessageDialog box(&kernel);
    box.centerOnScreen();
    const bool bYes = box.run(pszQuestion, 1);
    // The box ends on the press of its key: still held, its release is no
    // Escape or Enter of the dialog.
    keys.quiet(kernel);
    return bYes;
}

bool runStaffDialogLoop(GameKernel& kernel, Panel& panel, const LinkedList& cursorControls, Picture* pBackdrop,
                        LeaveKeys& keys, std::uint8_t& bRunning, std::uint8_t& bResult,
                        const std::function<bool()>& confirm, const std::function<void()>& beforeKeys)
{
    bRunning = 1;
    ModalLoopSteps steps;
    // The backdrop first: the question Enter asks stands over this frame's
    // backdrop and the panel, not the last frame's cursor. The keys come
    // before the panel sees the frame.
    steps.bBackgroundFirst = true;
    steps.beforeInput = [&] {
        if (beforeKeys) {
            beforeKeys();
        }
        // A no to the question does not end the frame; it goes on to check Escape and the right
        // button.
        if (keys.enterReleased(kernel) && confirm()) {
            bRunning = 0;
            bResult = 1;
            return true;
        }
        const bool bEscape = keys.escapeReleased(kernel);
        const bool bRight = keys.rightButtonReleased(kernel);
        if (bEscape || bRight) {
            bRunning = 0;
            bResult = 0;
        }
        return bRunning == 0;
    };
    steps.drawBackground = [&] { kernel.drawCapturedScreen(0, 65535); };
    steps.cursorShape = [&](std::uint8_t) { return chooseDialogCursor(kernel, panel, cursorControls); };
    steps.isFinished = [&bRunning] { return bRunning == 0; };
    // A button already held when the loop starts, such as the click that opened the dialog, is not
    // taken as a press.
    panel.ignoreHeldButtons();
    const bool bFinished = runModalLoop(kernel, panel, steps) == ModalLoopEnd::Finished;
    if (pBackdrop != nullptr) {
        kernel.m_pCanvas->Draw(0, 0, pBackdrop, nullptr);
    }
    kernel.captureScreen();
    // A loop that ends in any way other than Finished answers no, even when bResult is set.
    return bFinished && bResult == 1;
}
