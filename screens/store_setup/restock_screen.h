#pragma once
// The restock screen: the ten goods rows of one shelf on the left, the
// goods its kind of fixture can carry on the right. Goods move between the
// list and the rows, rows get capacity, "確定" rewrites the shelf and sends
// what leaves it back to the warehouse (simulation/restock_rules.h).
#include <array>
#include <cstdint>

#include "pictures/picsource.h"
#include "simulation/restock_rules.h"
#include "ui/buttons.h"
#include "ui/tree_list.h"

class GameKernel;
class RestockGoodsList;
class RestockRowButton;
class Shelf;

constexpr std::int32_t RESTOCK_PICTURES = 61;
// Frames a press on the list keeps the double-click window open.
constexpr std::int32_t RESTOCK_DOUBLE_CLICK_FRAMES = 8;
// Frames a capacity button is held before it repeats every frame.
constexpr std::int32_t RESTOCK_REPEAT_DELAY = 8;

class RestockGoodsList : public TreeList
{
public:
    void onMouseDown(Panel* pPanel, Control* pControl) override;
    void onKeys(Panel* pPanel, Control* pControl, const std::uint8_t* pKeyState) override;
};

class RestockScrollThumb : public ScrollThumb
{
public:
    void onMouseMove(Panel* pPanel, Control* pCaptured) override;
    void onClick(Panel* pPanel, Control* pControl) override;
};

class RestockScrollDownButton : public ScrollDownButton
{
public:
    void onMouseMove(Panel* pPanel, Control* pCaptured) override;
    void onClick(Panel* pPanel, Control* pControl) override;
};

class RestockScrollUpButton : public ScrollUpButton
{
public:
    void onMouseMove(Panel* pPanel, Control* pCaptured) override;
    void onClick(Panel* pPanel, Control* pControl) override;
};

class RestockRowButton : public CheckButton
{
public:
    explicit RestockRowButton(std::int32_t nRow) : m_nRow(nRow) {}
    void onMouseMove(Panel* pPanel, Control* pCaptured) override;
    void onClick(Panel* pPanel, Control* pControl) override;
    std::int32_t m_nRow;
};

class RestockCapacityCell : public Control
{
public:
    explicit RestockCapacityCell(std::int32_t nRow) : m_nRow(nRow) {}
    void onMouseMove(Panel* pPanel, Control* pCaptured) override;
    void onKeys(Panel*, Control*, const std::uint8_t*) override {}
    std::int32_t m_nRow;
};

// The increase (+1) and decrease (-1) buttons of a row.
class RestockStepButton : public Button
{
public:
    RestockStepButton(std::int32_t nRow, std::int32_t nStep) : m_nRow(nRow), m_nStep(nStep) {}
    void onMouseDown(Panel* pPanel, Control* pControl) override;
    void onMouseUp(Panel* pPanel, Control* pControl) override;
    void onMouseMove(Panel* pPanel, Control* pCaptured) override;
    void onClick(Panel* pPanel, Control* pControl) override;
    std::int32_t m_nRow;
    std::int32_t m_nStep;
};

class RestockIncreaseButton : public RestockStepButton
{
public:
    explicit RestockIncreaseButton(std::int32_t nRow) : RestockStepButton(nRow, 1) {}
};

class RestockDecreaseButton : public RestockStepButton
{
public:
    explicit RestockDecreaseButton(std::int32_t nRow) : RestockStepButton(nRow, -1) {}
};

// The six push buttons: moving over them shows the hand, a click acts.
class RestockButton : public Button
{
public:
    void onMouseMove(Panel* pPanel, Control* pCaptured) override;
};

class RestockAutoBalanceButton : public RestockButton
{
public:
    void onClick(Panel* pPanel, Control* pControl) override;
};

class RestockCancelButton : public RestockButton
{
public:
    void onClick(Panel* pPanel, Control* pControl) override;
};

class RestockMoveLeftButton : public RestockButton
{
public:
    void onClick(Panel* pPanel, Control* pControl) override;
};

class RestockMoveRightButton : public RestockButton
{
public:
    void onClick(Panel* pPanel, Control* pControl) override;
};

class RestockOkButton : public RestockButton
{
public:
    void onClick(Panel* pPanel, Control* pControl) override;
};

class RestockHomePageButton : public RestockButton
{
public:
    void onClick(Panel* pPanel, Control* pControl) override;
};

class RestockScreen : public Panel
{
public:
    explicit RestockScreen(GameKernel& kernel);
    ~RestockScreen();
    RestockScreen(const RestockScreen&) = delete;
    RestockScreen& operator=(const RestockScreen&) = delete;

    bool create(Shelf& shelf);
    // Runs the loop until "取消" or "確定"; the plan is applied on "確定".
    void run();
    // After the frame's dispatch: the moves the controls asked for.
    void handleInput();
    // Over the controls: the held capacity button, labels, rows, caption.
    void drawFrame();
    // The cursor of the frame in its pressed or released form.
    std::int32_t finishFrame(bool bClicked);
    void autoBalance();
    void applyToShelf();

    void selectRow(std::int32_t nRow);
    // One capacity step of the target row; false when nothing changed.
    bool stepTargetRow(std::int32_t nStep);

    GameKernel& m_kernel;
    Shelf* m_pShelf = nullptr;
    RestockPlan m_plan;
    std::array<Picture, RESTOCK_PICTURES> m_pictures;
    std::array<Picture, RESTOCK_ROWS> m_rowNames;
    std::array<Picture, RESTOCK_ROWS> m_rowHighlights;
    std::array<Picture, RESTOCK_ROWS> m_capacityLabels;
    Picture m_rowBar;
    Picture m_selectedRowBar;
    Picture m_cellPicture;
    Picture m_shelfName;
    Picture m_capacityText;
    std::array<RestockRowButton*, RESTOCK_ROWS> m_apRowButtons{};
    Control* m_pCapacityLabel = nullptr;
    RestockGoodsList* m_pList = nullptr;
    std::int32_t m_nChosenGoods = -1;
    std::int32_t m_nSelectedRow = 0;
    std::int32_t m_nTargetRow = 0;
    std::uint8_t m_bAutoBalanced = 0;
    std::uint8_t m_bCancel = 0;
    std::uint8_t m_bMoveLeft = 0;
    std::uint8_t m_bMoveRight = 0;
    std::uint8_t m_bOk = 0;
    std::uint8_t m_bHomePage = 0;
    std::uint8_t m_bPressed = 0;
    std::uint8_t m_bIncreaseHeld = 0;
    std::uint8_t m_bDecreaseHeld = 0;
    std::uint8_t m_bRepeating = 0;
    std::uint8_t m_bChanged = 0;
    std::uint8_t m_bDoubleClickWindow = 0;
    std::uint8_t m_bDoubleClick = 0;
    std::int32_t m_nRepeatCounter = 0;
    std::int32_t m_nDoubleClickCounter = 0;
    std::int32_t m_nCursor = 0;

private:
    Picture& picture(std::int32_t nId);
    void showRowName(std::int32_t nRow);
    void showRowCapacity(std::int32_t nRow);
    void showCapacityText();
};
