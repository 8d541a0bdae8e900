#pragma once
// Where the sample pictures of the management screens put their controls
// (screen coordinates unless said otherwise). The pictures carry these
// places; the screens' tests click them.
namespace management_layout {

struct Box
{
    int x;
    int y;
    int w;
    int h;
    constexpr int cx() const { return x + w / 2; }
    constexpr int cy() const { return y + h / 2; }
};

// Purchase screen: the left column of figures and buttons, the list at
// (167, 49), the value entry column right of the list.
constexpr Box kPurchaseSelectAll{6, 86, 76, 24};
constexpr Box kPurchaseExpandAll{84, 86, 78, 24};
constexpr Box kPurchaseReturn{6, 372, 76, 26};
constexpr Box kPurchaseOrder{86, 372, 76, 26};
constexpr Box kPurchaseAutoRestock{6, 436, 156, 26};
constexpr Box kPurchaseOk{6, 560, 76, 30};
constexpr Box kPurchaseCancel{86, 560, 76, 30};
// Controls placed at the list's corner reach only right of and below it:
// the thumb runs the list's whole height, the step buttons sit under it.
constexpr Box kPurchaseThumb{692, 49, 20, 28};
constexpr Box kPurchaseScrollUp{670, 578, 20, 20};
constexpr Box kPurchaseScrollDown{692, 578, 20, 20};
// Value v (0 quantity, 1 price, 2 percentage, 3 restock ratio): its slider
// thumb at the start of a 60-pixel track and its number field.
constexpr int kPurchaseValueTop = 56;
constexpr int kPurchaseValueStep = 80;
constexpr Box purchaseThumb(int v)
{
    return {722, kPurchaseValueTop + kPurchaseValueStep * v + 20, 8, 18};
}
constexpr Box purchaseField(int v)
{
    return {720, kPurchaseValueTop + kPurchaseValueStep * v + 44, 74, 20};
}

// Staffing screen.
constexpr Box kStaffingForward{764, 45, 30, 36};
constexpr Box kStaffingBack{6, 45, 30, 36};
constexpr int kStaffingCardWidth = 64;
constexpr int kStaffingCardHeight = 72;

// Advertising dialog, relative to its panel at (240, 137).
constexpr int kAdvertisingWidth = 320;
constexpr int kAdvertisingHeight = 330;
constexpr Box advertisingIcon(int i)
{
    return {i < 5 ? 30 : 172, 40 + 49 * (i % 5), 28, 28};
}
constexpr Box advertisingToggle(int i)
{
    return {i < 5 ? 64 : 202, 44 + 49 * (i % 5), 20, 20};
}
constexpr Box kAdvertisingOk{60, 290, 80, 28};
constexpr Box kAdvertisingCancel{180, 290, 80, 28};

// Finance report.
constexpr Box kFinancePrevYear{712, 64, 76, 26};
constexpr Box kFinanceNextYear{712, 100, 76, 26};
constexpr Box financeToggle(int i)
{
    return {704, 150 + 48 * i, 20, 20};
}
constexpr Box financeLegend(int i)
{
    return {726, 146 + 48 * i, 70, 28};
}
constexpr Box kFinanceTotal{712, 410, 76, 28};
constexpr Box kFinanceRepay{712, 462, 76, 28};
constexpr Box kFinanceOk{712, 510, 76, 28};

// Repay-debt dialog, relative to its panel at (232, 152).
constexpr int kRepayWidth = 336;
constexpr int kRepayHeight = 170;
constexpr Box kRepayThumb{170, 70, 10, 20};
constexpr Box kRepayOk{60, 120, 90, 32};
constexpr Box kRepayCancel{190, 120, 90, 32};

} // namespace management_layout
