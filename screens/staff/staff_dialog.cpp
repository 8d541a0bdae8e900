#include "screens/staff/staff_dialog.h"

#include "IKDirectInput.h"
#include "kernel/game_kernel.h"

std::int32_t chooseDialogCursor(GameKernel& kernel, const Panel& panel, const LinkedList& cursorControls)
{
    const Control* pHot = panel.m_pHotControl;
    if (pHot == nullptr || pHot->m_nId == -1) {
        return CURSOR_ARROW;
    }
    const Control* pControl = findActiveControlById(&cursorControls, pHot->m_nId);
    if (pControl == nullptr || kernel.m_pInput == nullptr) {
        return CURSOR_ARROW;
    }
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
