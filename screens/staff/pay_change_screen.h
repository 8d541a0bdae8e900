#pragma once
// The pay change dialog of the staff screen: a slider picks a raise or cut
// of a member's salary for the coming months in steps of 100 from -2,500 to
// +2,500; OK (or Enter) asks once more and then applies it.
#include <cstdint>

#include "pictures/picsource.h"
#include "screens/screen_controls.h"
#include "ui/buttons.h"
#include "ui/control.h"

class GameKernel;
class SalaryDialog;
class StaffMember;

class SalarySlider : public Slider
{
public:
    explicit SalarySlider(SalaryDialog* pDialog) : m_pDialog(pDialog) {}
    void onValueChanged(Panel* pPanel, Control* pControl, std::uint32_t nValue) override;
    // On release a cut below a zero salary is held to cancel it exactly.
    void onMouseUp(Panel* pPanel, Control* pControl) override;

    SalaryDialog* m_pDialog;
};

class SalaryOkButton : public Button
{
public:
    explicit SalaryOkButton(SalaryDialog* pDialog) : m_pDialog(pDialog) {}
    void onClick(Panel* pPanel, Control* pControl) override;

    SalaryDialog* m_pDialog;
};

class SalaryDialog
{
public:
    SalaryDialog() = default;
    ~SalaryDialog();
    SalaryDialog(const SalaryDialog&) = delete;
    SalaryDialog& operator=(const SalaryDialog&) = delete;

    // Builds the controls (a picture that cannot be loaded ends the build)
    // and keeps the screen behind as the backdrop, darkened.
    bool create(GameKernel* pKernel, StaffMember* pMember);
    // 1 when the change was confirmed and added to the next salary.
    std::int32_t run();
    // Remakes the change and resulting-salary lines.
    void updateDisplay();
    // The "確定嗎?" box over the dialog; true on OK.
    bool confirm();

    GameKernel* m_pKernel = nullptr;
    StaffMember* m_pMember = nullptr;
    std::int32_t m_nChange = 0;
    LinkedList m_cursorControls;
    std::uint8_t m_bRunning = 0;
    std::uint8_t m_bResult = 0;
    // Escape, Enter and the right button of the loop; a question quiets them.
    LeaveKeys m_keys;
    std::int16_t m_nMouseX = 0;
    std::int16_t m_nMouseY = 0;
    Picture* m_pBackdrop = nullptr;
    SalarySlider* m_pSlider = nullptr;
    Control* m_pChangeTextControl = nullptr;
    Control* m_pSalaryTextControl = nullptr;
    Panel m_panel;
    Picture m_pictures[7];
    Picture* m_pChangeText = nullptr;
    Picture* m_pSalaryText = nullptr;
};

// Opens the dialog for the member; true when a change was applied.
bool runPayChangeDialog(GameKernel& kernel, StaffMember* pMember);
