#pragma once
// The purchase screen: the goods the player company carries as a list of
// categories and goods; ordering into and returning from the warehouse,
// sale prices and automatic restocking, all on a working copy that OK
// writes back into the company (simulation/purchase_rules.h).
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "pictures/picsource.h"
#include "screens/screen_controls.h"
#include "simulation/purchase_rules.h"
#include "ui/tree_list.h"

class Company;
class GameKernel;
class PurchaseScreen;

constexpr std::int32_t PURCHASE_VALUES = 4;
constexpr std::int32_t PURCHASE_PICTURES = 43;

class PurchaseList : public TreeList
{
public:
    explicit PurchaseList(PurchaseScreen& screen) : m_screen(screen) {}
    void selectItem(Panel* pPanel, Control* pControl, TreeListItem* pItem, std::uint32_t nMode) override;
    void draw(Panel* pPanel, Control* pControl, ICanvas* pCanvas, std::int32_t nPanelX, std::int32_t nPanelY,
              const DrawEffect* pEffect) override;
    // After the mouse rested on a row whose name is cut: show it whole once.
    void onHover(Panel* pPanel, Control* pControl, std::int32_t x, std::int32_t y) override;
    PurchaseScreen& m_screen;
    std::uint8_t m_bFullName = 0;
    std::int32_t m_nFullNameRow = 0;
};

class PurchaseSlider : public Slider
{
public:
    PurchaseSlider(PurchaseScreen& screen, std::int32_t nIndex) : m_screen(screen), m_nIndex(nIndex) {}
    void onMouseUp(Panel* pPanel, Control* pControl) override;
    void onValueChanged(Panel* pPanel, Control* pControl, std::uint32_t nValue) override;
    PurchaseScreen& m_screen;
    std::int32_t m_nIndex;
};

class PurchaseNumberField : public Control
{
public:
    PurchaseNumberField(PurchaseScreen& screen, std::int32_t nIndex) : m_screen(screen), m_nIndex(nIndex) {}
    void onKeys(Panel* pPanel, Control* pControl, const std::uint8_t* pKeyState) override;
    PurchaseScreen& m_screen;
    std::int32_t m_nIndex;
    std::uint8_t m_bKeyHeld = 0;
    std::uint8_t m_nHeldKey = 0;
};

class PurchaseScreen : public Panel
{
public:
    explicit PurchaseScreen(GameKernel& kernel);
    ~PurchaseScreen();
    PurchaseScreen(const PurchaseScreen&) = delete;
    PurchaseScreen& operator=(const PurchaseScreen&) = delete;

    // False when a picture cannot be read: the screen is then not run.
    bool create(Company* pCompany, std::int32_t nGoodsId);
    // 1 when the working copy was applied.
    std::int32_t run();
    void showValue(std::int32_t nIndex, bool bLabelOnly);

    // The rules' callers.
    void updateOrderTotals();
    void orderSelection();
    void returnSelection();
    void applyPriceToSelection();
    void applyPercentToSelection();
    void toggleAutoRestock();
    void applyRatioToSelection(bool bFromField);
    void selectAll();
    void expandAll();
    void confirm();
    void onRowClicked(TreeListItem* pItem);
    void onRatioReleased();
    void setRatioGroupVisible(bool bVisible);

    std::vector<PurchaseSelectionRow> selectionRows() const;
    bool anchorRow(PurchaseSelectionRow& row) const;
    // The anchor when it is a goods row, else the first goods row below it.
    TreeListItem* selectedGoodsRow() const;
    std::int32_t cursorShape(std::uint8_t nButtons) const;

    GameKernel& m_kernel;
    Company* m_pCompany = nullptr;
    std::int32_t m_values[PURCHASE_VALUES] = {};
    PurchaseNumberField* m_apFields[PURCHASE_VALUES] = {};
    PurchaseSlider* m_apSliders[PURCHASE_VALUES] = {};
    TextLabel m_valueLabels[PURCHASE_VALUES];
    TextLabel m_cashLabel;
    TextLabel m_capacityLabel;
    TextLabel m_freeLabel;
    TextLabel m_costLabel;
    TextLabel m_countLabel;
    TextLabel m_remainingLabel;
    TextLabel m_percentSigns[2];
    TextLabel m_header;
    PurchaseList* m_pList = nullptr;
    std::uint32_t m_nCapacity = 0;
    std::uint32_t m_nFreeSpace = 0;
    std::uint32_t m_nOrderCost = 0;
    std::uint32_t m_nOrderCount = 0;
    std::vector<Control*> m_ratioGroup;
    Button* m_pAutoButton = nullptr;
    std::unique_ptr<PurchaseWorkingCopy> m_pCopy;
    std::map<std::uint32_t, TreeListItem*> m_goodsRows;
    std::uint8_t m_bConfirmed = 0;
    std::uint8_t m_bRunning = 0;
    std::uint8_t m_bExpanded = 0;
    LinkedList m_cursorControls;
    Picture m_pictures[PURCHASE_PICTURES];
    LeaveKeys m_keys;

private:
    void refreshGoodsCells(const std::vector<std::uint32_t>& goods);
    void showFreeSpace();
    void showRemainingShare();
    bool hasSeveralStores() const;
};
