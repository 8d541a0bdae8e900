#pragma once
// The one list widget: rows of text cells, 20 pixels high, in columns,
// optionally a two-level tree, rendered once into an off-screen canvas of
// its own and shown through a window that a scroll thumb, two scroll buttons
// and the mouse wheel move.
#include <cstdint>
#include <string>

#include "ui/buttons.h"

class ICanvas;
class IKFont;
class TreeListModel;
class TreeList;

constexpr std::int32_t TREE_ROW_HEIGHT = 20;
// Longest cell text, terminator included.
constexpr std::uint32_t TREE_CELL_MAX = 200;

// selectItem modes.
constexpr std::uint32_t SELECT_PLAIN = 0;
constexpr std::uint32_t SELECT_TOGGLE = 1;
constexpr std::uint32_t SELECT_RANGE = 2;
constexpr std::uint32_t SELECT_RANGE_AS_TOGGLE = 3;

struct TreeListCell
{
    char* text = nullptr; // heap copy with its terminator, or null
    std::uint16_t length = 0; // bytes with the terminator, 0 without text
};

class TreeListItem : public ListNode
{
public:
    TreeListItem(TreeListModel* pModel, TreeListItem* pParent, std::uint32_t nValue, std::uint32_t nSerial);
    ~TreeListItem() override;

    // False for a column past the model's columns (cell unchanged) or a text
    // over 200 bytes (cell left empty).
    bool setCellText(const char* pszText, std::int32_t nColumn);
    bool setCellNumber(std::int32_t nValue, std::int32_t nColumn);
    const char* getCellText(std::int32_t nColumn) const;
    void expandAll();
    void collapseAll();

    TreeListCell* m_pCells = nullptr;
    std::int32_t m_nCellCount = 0;
    std::uint32_t m_nValue = 0;
    std::uint32_t m_nSerial = 0;
    std::int32_t m_nDepth = 0;
    std::uint8_t m_bExpanded = 0;
    TreeListModel* m_pModel = nullptr;
    LinkedList m_children;
    TreeListItem* m_pParent = nullptr;
};

// A node of the selection list.
class TreeItemRef : public ListNode
{
public:
    explicit TreeItemRef(TreeListItem* pItem) : m_pItem(pItem) {}
    TreeListItem* m_pItem;
};

class TreeListModel
{
public:
    TreeListModel() = default;
    ~TreeListModel();
    TreeListModel(const TreeListModel&) = delete;
    TreeListModel& operator=(const TreeListModel&) = delete;

    void setColumns(std::int32_t nCount, const std::int32_t* pWidths);
    // Null when the model has no columns or the text is over 200 bytes.
    TreeListItem* addItem(TreeListItem* pParent, const char* pszText, std::uint32_t nValue);
    // Items, selection and column widths gone; serials start again.
    void clear();

    void expandAll();
    void collapseAll();
    void selectAll();
    // Rows count depth first through expanded items only. A negative row
    // gives the first item, a row past the end the last shown one.
    TreeListItem* itemAtRow(std::int32_t nRow) const;
    // -1 when the item is not shown or not in the model.
    std::int32_t rowOfItem(const TreeListItem* pItem) const;
    std::int32_t countShownRows() const;

    void select(TreeListItem* pItem);
    bool isSelected(const TreeListItem* pItem) const;
    void deselect(const TreeListItem* pItem);
    void clearSelection();
    TreeListItem* firstSelected() const;
    TreeListItem* lastSelected() const;

    std::int32_t* m_pColumnWidths = nullptr;
    std::int32_t m_nColumnCount = 0;
    std::int32_t m_nSerialCounter = 0;
    std::uint8_t m_bLastToggleDeselected = 0;
    TreeListItem* m_pAnchor = nullptr;
    Picture* m_pCollapsedPicture = nullptr;
    Picture* m_pExpandedPicture = nullptr;
    Picture* m_pSelectionPicture = nullptr;
    LinkedList m_items;
    LinkedList m_selection; // TreeItemRef nodes
    std::uint8_t m_bTreeMode = 0;
};

// The scroll state of a thumb; the thumb control itself is a ScrollThumb.
class ScrollBar : public Button
{
public:
    // -1 one row back, any other value one row forward.
    void stepVertical(std::int8_t nDirection);
    void stepHorizontal(std::int8_t nDirection);
    bool dragVertical(std::int16_t nNewY, std::int16_t nOldY);

    std::int16_t m_nPosition = 0;
    std::int16_t m_nTrackLength = 0;
    TreeList* m_pList = nullptr;
    std::uint8_t m_bDragging = 0;
    std::int16_t m_nLastMouseX = 0;
    std::int16_t m_nLastMouseY = 0;
    std::int16_t m_nSyncY = 0;

private:
    // Thumb step for one row, 0 when the content fits.
    std::int32_t rowThumbStep() const;
    void moveThumb(std::int32_t nStep, bool bVertical);
};

class ScrollThumb : public ScrollBar
{
public:
    ScrollThumb();
    void onMouseDown(Panel* pPanel, Control* pControl) override;
    void onMouseUp(Panel* pPanel, Control* pControl) override;
    void onMouseMove(Panel* pPanel, Control* pCaptured) override;
};

class ScrollUpButton : public Button
{
public:
    ScrollUpButton();
    void onClick(Panel* pPanel, Control* pControl) override;
    ScrollBar* m_pTarget = nullptr;
};

class ScrollDownButton : public Button
{
public:
    ScrollDownButton();
    void onClick(Panel* pPanel, Control* pControl) override;
    ScrollBar* m_pTarget = nullptr;
};

class TreeList : public Control
{
public:
    TreeList();
    ~TreeList() override;

    void onMouseDown(Panel* pPanel, Control* pControl) override;
    void onMouseUp(Panel* pPanel, Control* pControl) override;
    void draw(Panel* pPanel, Control* pControl, ICanvas* pCanvas, std::int32_t nPanelX, std::int32_t nPanelY,
              const DrawEffect* pEffect) override;
    virtual void selectItem(Panel* pPanel, Control* pControl, TreeListItem* pItem, std::uint32_t nMode);
    // The list's whole area, both bounds included.
    bool containsPoint(std::int16_t dx, std::int16_t dy) const override;
    // One row a 40 units of wheel, through the thumb.
    void onWheel(Panel* pPanel, std::int16_t nWheel) override;

    void setBackgroundColor(std::uint8_t r, std::uint8_t g, std::uint8_t b);
    // nSelectRow -1: the first row.
    void rebuild(std::int32_t nSelectRow);
    bool redraw();
    // 0: the first visible row; -1: the row at the bottom edge.
    std::int32_t getVisibleRow(std::int32_t nWhich) const;
    // The up and down arrows select the row above or below the selection,
    // scrolling one row when it would leave the view, then wait 100 ms so a
    // held key steps at that pace. False when neither arrow is down.
    bool stepSelectionByArrows(Panel* pPanel, const std::uint8_t* pKeyState);

    IKFont* m_pFont = nullptr;
    ScrollBar* m_pThumb = nullptr;
    ICanvas* m_pCanvas = nullptr; // owned
    std::int32_t m_nWidth = 0;
    std::int32_t m_nVisibleHeight = 0;
    std::int32_t m_nCanvasWidth = 0;
    std::int32_t m_nCanvasHeight = 0;
    std::int32_t m_nContentHeight = 0;
    std::int16_t m_nHorizontalOffset = 0;
    std::int16_t m_nScrollOffset = 0;
    TreeListModel m_model;
    TreeListItem* m_pClickedItem = nullptr;
    TreeListItem* m_pCurrentItem = nullptr;
    std::uint16_t m_nBackgroundColour = 0;
    std::uint8_t m_bPressed = 0;
    // For lists whose screen wants it: a click below the last row selects
    // nothing (by default it selects the last shown row).
    std::uint8_t m_bClickBelowSelectsNothing = 0;
    // For lists whose screen wants it: a range (mode 2) runs between the
    // rows of its ends (by default the ends are ordered by their values).
    std::uint8_t m_bRangeByRows = 0;

private:
    std::int32_t drawItem(const TreeListItem* pItem, std::int32_t y, std::uint16_t* pPixels);
    void selectRange(TreeListItem* pItem, bool bByLastToggle);
    void selectPlain(Panel* pPanel, TreeListItem* pItem);
    bool orderedRangeRows(TreeListItem* pItem, std::int32_t& nFirst, std::int32_t& nLast) const;
};

// A cell text cut to fit a column of nWidth characters: the longest prefix
// within nWidth - 2 bytes that splits no two-byte character, then the Big5
// ellipsis; the whole text when it fits.
std::string shortenCellText(const char* pszText, std::uint16_t nLength, std::int32_t nWidth);
