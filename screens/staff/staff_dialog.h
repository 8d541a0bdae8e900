#pragma once
// What the staff screen's small dialogs share: the cursor rule and the
// Cancel button that ends them without an answer.
#include <cstdint>
#include <functional>

#include "screens/screen_controls.h"
#include "ui/buttons.h"
#include "ui/control.h"

class GameKernel;
class Picture;

// Over a control of the dialog's cursor list: a drag bar gives the open or
// gripping hand, any other control the pointing or pressing hand; elsewhere
// (or a disabled button) the arrow.
std::int32_t chooseDialogCursor(GameKernel& kernel, const Panel& panel, const LinkedList& cursorControls);

// The dialogs' frame loop over the captured screen: Enter asks confirm and
// answers yes on true, Escape or the right button answer no (all read
// through keys, which the dialog's question quiets). Afterwards the
// backdrop (when there is one) goes back and is captured. True when the loop
// ended with a yes; beforeKeys (may be empty) runs first in each frame.
bool runStaffDialogLoop(GameKernel& kernel, Panel& panel, const LinkedList& cursorControls, Picture* pBackdrop,
                        LeaveKeys& keys, std::uint8_t& bRunning, std::uint8_t& bResult,
                        const std::function<bool()>& confirm, const std::function<void()>& beforeKeys = {});

// The dialog's question (OK and Cancel) centred over its panel and the
// darkened screen; true on OK. Escape or Enter that answered it is the
// question's, not a key of the dialog's loop below.
bool askStaffDialogQuestion(GameKernel& kernel, Panel& panel, LeaveKeys& keys, const char* pszQuestion);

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
