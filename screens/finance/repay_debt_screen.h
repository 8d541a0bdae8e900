#pragma once
// The repay-debt dialog of the finance report: a slider chooses how much of
// the loan moves into the debt now; OK asks once more, Enter confirms at
// once, Escape and Cancel leave the company as it was.
#include <cstdint>

#include "pictures/picsource.h"
#include "screens/screen_controls.h"
#include "ui/buttons.h"

class Company;
class GameKernel;

class RepayDebtDialog : public Panel
{
public:
    explicit RepayDebtDialog(GameKernel& kernel);
    ~RepayDebtDialog();
    RepayDebtDialog(const RepayDebtDialog&) = delete;
    RepayDebtDialog& operator=(const RepayDebtDialog&) = delete;

    // Builds over the canvas as it is now, which becomes the backdrop.
    void create();
    // The loop; moves the amount when confirmed. Returns true.
    bool run();
    void onAmountChanged(std::uint32_t nValue);
    void confirmByButton();

    GameKernel& m_kernel;
    Company* m_pCompany = nullptr;
    Picture m_pictures[7];
    TextLabel m_loanText;
    TextLabel m_amountText;
    LinkedList m_cursorControls;
    Slider* m_pSlider = nullptr;
    std::int32_t m_nLoan = 0;
    std::int32_t m_nAmount = 0;
    std::int32_t m_nRemaining = 0;
    std::uint8_t m_bConfirmed = 0;
    std::uint8_t m_bCancelled = 0;
    Picture m_backdrop;
    LeaveKeys m_keys;
};
