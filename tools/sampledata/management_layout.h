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
// The box of the left column where value v shows (its label ends at x 158
// or 149, its "%" at 150): the field above only takes the keys, as fields
// cannot reach left of the list.
constexpr Box purchaseValueBox(int v)
{
    return {92, v == 3 ? 481 : 291 + 24 * v, 70, 20};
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

// Restock screen (800 x 600): ten goods rows, each with its capacity cell
// and a decrease and an increase button; the goods list at (462, 83) with
// its thumb and step buttons right of it; the buttons under the list.
constexpr Box restockRow(int r)
{
    return {38, 124 + 40 * r, 272, 20};
}
constexpr Box restockCell(int r)
{
    return {329, 123 + 40 * r, 35, 20};
}
constexpr Box restockDecrease(int r)
{
    return {370, 123 + 40 * r, 22, 20};
}
constexpr Box restockIncrease(int r)
{
    return {396, 123 + 40 * r, 22, 20};
}
constexpr Box kRestockList{462, 83, 272, 423};
constexpr Box kRestockThumb{736, 83, 20, 28};
constexpr Box kRestockScrollUp{760, 83, 20, 20};
constexpr Box kRestockScrollDown{760, 486, 20, 20};
constexpr Box kRestockMoveLeft{462, 516, 86, 28};
constexpr Box kRestockMoveRight{556, 516, 86, 28};
constexpr Box kRestockAutoBalance{650, 516, 106, 28};
constexpr Box kRestockHomePage{462, 556, 100, 30};
constexpr Box kRestockOk{576, 556, 84, 30};
constexpr Box kRestockCancel{672, 556, 84, 30};

// Shelf panel at (232, 152), boxes relative to it.
constexpr int kShelfPanelX = 232;
constexpr int kShelfPanelY = 152;
constexpr int kShelfPanelWidth = 336;
constexpr int kShelfPanelHeight = 214;
constexpr Box kShelfTitle{0, 0, 336, 28};
constexpr Box kShelfList{18, 52, 205, 105};
constexpr Box kShelfThumb{225, 52, 16, 28};
constexpr Box kShelfScrollUp{245, 52, 18, 18};
constexpr Box kShelfScrollDown{245, 139, 18, 18};
constexpr Box kShelfPurchase{18, 172, 90, 30};
constexpr Box kShelfRestock{116, 172, 110, 30};
constexpr Box kShelfOk{234, 172, 84, 30};

} // namespace management_layout
