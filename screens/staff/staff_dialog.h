#pragma once
// What the staff screen's small dialogs share: the cursor rule and the
// Cancel button that ends them without an answer.
#include <cstdint>

#include "ui/buttons.h"
#include "ui/control.h"

class GameKernel;

// Over a control of the dialog's cursor list: a drag bar gives the open or
// gripping hand, any other control the pointing or pressing hand; elsewhere
// (or a disabled button) the arrow.
std::int32_t chooseDialogCursor(GameKernel& kernel, const Panel& panel, const LinkedList& cursorControls);

// Ends the dialog's loop with no answer (sound effect 4).
class DialogCancelButton : public Button
{
public:
    DialogCancelButton(GameKernel* pKernel, std::uint8_t* pRunning, std::uint8_t* pResult)
        : m_pKernel(pKernel), m_pRunning(pRunning), m_pResult(pResult)
    {
    }
    void onClick(Panel* pPanel, Control* pControl) override;

    GameKernel* m_pKernel;
    std::uint8_t* m_pRunning;
    std::uint8_t* m_pResult;
};
