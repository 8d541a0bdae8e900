/*
 * Keeps a tree of rows with text cells, a selection and a scroll bar, and paints them through an
 * off-screen canvas. TreeListModel owns the items and their children, plus a separate list of
 * TreeItemRef nodes for the selection and an anchor for range picks. Rows are numbered by a
 * depth-first walk over expanded items only. TreeList turns clicks and arrow keys into selections,
 * paints the whole tree onto its canvas in rebuild and redraw, and copies the visible window to
 * the screen in draw. ScrollThumb and the two buttons move both the thumb and the list's
 * m_nScrollOffset, and redraw puts the thumb back in step with the offset.
 */
#include "ui/tree_list.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "ICanvas.h"
#include "IKFont.h"
#include "kernel/component_factory.h"
#include "pictures/screen_pixel_format.h"
#include "platform/big5.h"
#include "ui/screen_colour.h"
#include "win32/time.h"
#include "pictures/picsource.h"

namespace {

// Wheel delta per scroll step; integer division means 120 gives three steps and 39 gives none.
constexpr std::int16_t WHEEL_STEP = 40;

// Colours of row texts: selected and plain.
constexpr std::uint8_t SELECTED_TEXT[3] = {0xFF, 0xBE, 0x52};
constexpr std::uint8_t PLAIN_TEXT[3] = {0x63, 0x79, 0xCE};

std::uint16_t screenColour(const std::uint8_t (&rgb)[3])
{
    return rgbToScreen(rgb[0], rgb[1], rgb[2]);
}

// Calls fn(item) for every shown item, depth first, until it returns true.
template <class Fn>
bool walkShown(const LinkedList& items, Fn& fn)
{
    for (ListNode* p = items.getHead(); p != nullptr; p = p->getNext()) {
        auto* pItem = static_cast<TreeListItem*>(p);
        if (fn(pItem)) {
            return true;
        }
        // A collapsed item's children are skipped, so row numbers count only shown rows; a true
        // from any depth stops every level.
        if (pItem->m_bExpanded != 0 && walkShown(pItem->m_children, fn)) {
            return true;
        }
    }
    return false;
}

// Visits every item, expanded or not, each parent before its children; it is used to size the
// canvas and to select all.
template <class Fn>
void walkAll(const LinkedList& items, Fn& fn)
{
    for (ListNode* p = items.getHead(); p != nullptr; p = p->getNext()) {
        auto* pItem = static_cast<TreeListItem*>(p);
        fn(pItem);
        walkAll(pItem->m_children, fn);
    }
}

void setExpandedTree(TreeListItem* pItem, std::uint8_t bExpanded)
{
    pItem->m_bExpanded = bExpanded;
    forEachNode<TreeListItem>(pItem->m_children, [&](TreeListItem* p) { setExpandedTree(p, bExpanded); });
}

} // namespace

// ---- items

TreeListItem::TreeListItem(TreeListModel* pModel, TreeListItem* pParent, std::uint32_t nValue, std::uint32_t nSerial)
    : m_nValue(nValue), m_nSerial(nSerial), m_pModel(pModel), m_pParent(pParent)
{
    // Top-level items have depth 0, and each child is one deeper than its parent.
    m_nDepth = pParent != nullptr ? pParent->m_nDepth + 1 : 0;
    // The cell count is fixed here from the model's column count; a later setColumns does not
    // resize existing items, so drawItem bounds its loop by both counts.
    m_nCellCount = pModel->m_nColumnCount > 0 ? pModel->m_nColumnCount : 0;
    m_pCells = m_nCellCount > 0 ? new TreeListCell[static_cast<std::size_t>(m_nCellCount)] : nullptr;
}

TreeListItem::~TreeListItem()
{
    for (std::int32_t i = 0; i < m_nCellCount; ++i) {
        delete[] m_pCells[i].text;
    }
    delete[] m_pCells;
}

// Frees the old text first, so a failed or null set leaves the cell empty. The length stored
// includes the terminator: "ab" is kept as 3. An empty string stores nothing and leaves the length
// at 0.
bool TreeListItem::setCellText(const char* pszText, std::int32_t nColumn)
{
    if (nColumn < 0 || nColumn >= m_nCellCount) {
        return false;
    }
    TreeListCell& cell = m_pCells[nColumn];
    delete[] cell.text;
    cell.text = nullptr;
    cell.length = 0;
    const std::size_t n = pszText != nullptr ? std::strlen(pszText) + 1 : 0;
    if (n > TREE_CELL_MAX) {
        return false;
    }
    if (n > 1) {
        cell.text = new char[n];
        std::memcpy(cell.text, pszText, n);
        cell.length = static_cast<std::uint16_t>(n);
    }
    return true;
}

bool TreeListItem::setCellNumber(std::int32_t nValue, std::int32_t nColumn)
{
    char szText[16];
    std::snprintf(szText, sizeof szText, "%d", nValue);
    return setCellText(szText, nColumn);
}

const char* TreeListItem::getCellText(std::int32_t nColumn) const
{
    if (nColumn < 0 || nColumn >= m_nCellCount) {
        return nullptr;
    }
    // An empty cell reads as an empty string; null means only a column out of range.
    return m_pCells[nColumn].text != nullptr ? m_pCells[nColumn].text : "";
}

void TreeListItem::expandAll()
{
    setExpandedTree(this, 1);
}

void TreeListItem::collapseAll()
{
    setExpandedTree(this, 0);
}

// ---- model

TreeListModel::~TreeListModel()
{
    clear();
}

void TreeListModel::clear()
{
    // The refs go with the items, so no selection entry is left pointing at a deleted item. After
    // clear, addItem refuses items until setColumns runs again.
    m_selection.deleteAll();
    m_items.deleteAll();
    delete[] m_pColumnWidths;
    m_pColumnWidths = nullptr;
    m_nColumnCount = 0;
    m_nSerialCounter = 0;
    m_pAnchor = nullptr;
    m_bLastToggleDeselected = 0;
}

void TreeListModel::setColumns(std::int32_t nCount, const std::int32_t* pWidths)
{
    delete[] m_pColumnWidths;
    m_pColumnWidths = nullptr;
    // A null width array or a count below 1 leaves zero columns, which makes addItem return null.
    m_nColumnCount = nCount > 0 && pWidths != nullptr ? nCount : 0;
    if (m_nColumnCount > 0) {
        m_pColumnWidths = new std::int32_t[static_cast<std::size_t>(m_nColumnCount)];
        std::copy(pWidths, pWidths + m_nColumnCount, m_pColumnWidths);
    }
}

TreeListItem* TreeListModel::addItem(TreeListItem* pParent, const char* pszText, std::uint32_t nValue)
{
    // Text too long for a cell is refused before an item is created, so no serial is used up.
    if (m_nColumnCount <= 0 || (pszText != nullptr && std::strlen(pszText) + 1 > TREE_CELL_MAX)) {
        return nullptr;
    }
    auto* pItem = new TreeListItem(this, pParent, nValue, static_cast<std::uint32_t>(m_nSerialCounter++));
    pItem->setCellText(pszText, 0);
    (pParent != nullptr ? pParent->m_children : m_items).append(pItem);
    return pItem;
}

void TreeListModel::expandAll()
{
    forEachNode<TreeListItem>(m_items, [](TreeListItem* p) { p->expandAll(); });
}

void TreeListModel::collapseAll()
{
    forEachNode<TreeListItem>(m_items, [](TreeListItem* p) { p->collapseAll(); });
}

void TreeListModel::selectAll()
{
    clearSelection();
    // select never checks for an existing ref, so the selection is cleared first to avoid
    // duplicates.
    auto fn = [this](TreeListItem* p) { select(p); };
    walkAll(m_items, fn);
}

// Stops at the nRow-th shown row. A row past the end returns the last shown item, a negative row
// returns the first, and an empty list returns null. Example: with three shown rows, nRow 5
// returns the third.
TreeListItem* TreeListModel::itemAtRow(std::int32_t nRow) const
{
    std::int32_t nAt = 0;
    TreeListItem* pLast = nullptr;
    auto fn = [&](TreeListItem* p) {
        pLast = p;
        return nAt++ >= nRow;
    };
    walkShown(m_items, fn);
    return pLast;
}

std::int32_t TreeListModel::rowOfItem(const TreeListItem* pItem) const
{
    std::int32_t nAt = 0;
    auto fn = [&](TreeListItem* p) {
        if (p == pItem) {
            return true;
        }
        ++nAt;
        return false;
    };
    // Returns -1 for null and for an item hidden under a collapsed parent.
    return pItem != nullptr && walkShown(m_items, fn) ? nAt : -1;
}

std::int32_t TreeListModel::countShownRows() const
{
    std::int32_t n = 0;
    auto fn = [&](TreeListItem*) {
        ++n;
        return false;
    };
    walkShown(m_items, fn);
    return n;
}

void TreeListModel::select(TreeListItem* pItem)
{
    // Appends without a check; callers test isSelected first when they must not add a duplicate.
    m_selection.append(new TreeItemRef(pItem));
}

bool TreeListModel::isSelected(const TreeListItem* pItem) const
{
    for (ListNode* p = m_selection.getHead(); p != nullptr; p = p->getNext()) {
        if (static_cast<TreeItemRef*>(p)->m_pItem == pItem) {
            return true;
        }
    }
    return false;
}

void TreeListModel::deselect(const TreeListItem* pItem)
{
    for (ListNode* p = m_selection.getHead(); p != nullptr; p = p->getNext()) {
        if (static_cast<TreeItemRef*>(p)->m_pItem == pItem) {
            // Only the first matching ref goes.
            m_selection.remove(p);
            delete p;
            return;
        }
    }
}

void TreeListModel::clearSelection()
{
    m_selection.deleteAll();
}

// First and last are in the order items were selected, not in row order.
TreeListItem* TreeListModel::firstSelected() const
{
    const ListNode* p = m_selection.getHead();
    return p != nullptr ? static_cast<const TreeItemRef*>(p)->m_pItem : nullptr;
}

TreeListItem* TreeListModel::lastSelected() const
{
    const ListNode* p = m_selection.getTail();
    return p != nullptr ? static_cast<const TreeItemRef*>(p)->m_pItem : nullptr;
}

// ---- scroll controls

std::int32_t ScrollBar::rowThumbStep() const
{
    const std::int32_t nRoom = m_pList->m_nContentHeight - m_pList->m_nVisibleHeight;
    if (nRoom <= 0) {
        return 0;
    }
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(m_nTrackLength) * TREE_ROW_HEIGHT /
                                     static_cast<std::uint32_t>(nRoom));
}

void ScrollBar::moveThumb(std::int32_t nStep, bool bVertical)
{
    // A thumb already at the end it would move past does not move.
    if ((m_nPosition <= 0 && nStep < 0) || (m_nPosition >= m_nTrackLength && nStep > 0)) {
        return;
    }
    // The new position is clamped to 0..track, and the control moves by only the part actually
    // applied, so its x or y stays equal to its position.
    const std::int32_t nTrack = std::max<std::int32_t>(m_nTrackLength, 0);
    const std::int32_t nNew = std::clamp<std::int32_t>(m_nPosition + nStep, 0, nTrack);
    const std::int32_t nApplied = nNew - m_nPosition;
    m_nPosition = static_cast<std::int16_t>(nNew);
    (bVertical ? m_nY : m_nX) += nApplied;
}

// Moves the selection one row up or down while an arrow key's state byte has its high bit set. Up
// wins when both are held; down starts from the last selected item and up from the first. It
// returns true whenever an arrow is held, even when no row is left to move to.
bool TreeList::stepSelectionByArrows(Panel* pPanel, const std::uint8_t* pKeyState)
{
    constexpr std::uint8_t KEY_UP = 200;
    constexpr std::uint8_t KEY_DOWN = 208;
    constexpr DWORD ARROW_PAUSE_MS = 100;
    if (pKeyState == nullptr)
        return false;
    const bool bUp = (pKeyState[KEY_UP] & 0x80) != 0;
    const bool bDown = !bUp && (pKeyState[KEY_DOWN] & 0x80) != 0;
    if (!bUp && !bDown)
        return false;
    const TreeListItem* pSelected = bDown ? m_model.lastSelected() : m_model.firstSelected();
    const std::int32_t nRow = m_model.rowOfItem(pSelected);
    // A selected item hidden under a collapsed parent has no row, so nothing moves.
    TreeListItem* pTarget = nRow >= 0 ? m_model.itemAtRow(bDown ? nRow + 1 : nRow - 1) : nullptr;
    if (pTarget != nullptr) {
        // The row at the bottom edge shows only in part: it counts as out of view.
        const bool bLeavesView = bDown ? nRow + 2 > getVisibleRow(-1) : nRow - 1 < getVisibleRow(0);
        if (bLeavesView && m_pThumb != nullptr)
            m_pThumb->stepVertical(bDown ? 1 : -1);
        // The qualified call skips any override, so a subclass's own reaction to a chosen row is
        // not triggered by arrow keys.
        TreeList::selectItem(pPanel, this, pTarget, SELECT_PLAIN);
    }
    // The pause paces a held key to one row per call, and it blocks the caller's frame loop
    // meanwhile.
    Sleep(ARROW_PAUSE_MS);
    return true;
}

// A direction of -1 scrolls back; any other value scrolls forward. The thumb moves by rowThumbStep
// and the list by one row, with the offset clamped to 0..room.
void ScrollBar::stepVertical(std::int8_t nDirection)
{
    if (m_pList == nullptr) {
        return;
    }
    const bool bBack = nDirection == -1;
    const std::int32_t nThumbStep = rowThumbStep();
    // The list still steps a row when the track is too short to give a nonzero thumb step, as long
    // as the content is taller than the view.
    const std::int32_t nRowStep = nThumbStep != 0 || m_pList->m_nContentHeight > m_pList->m_nVisibleHeight
                                      ? TREE_ROW_HEIGHT
                                      : 0;
    // A thumb at the end it would move past stays, and so does the list.
    if (nThumbStep != 0 && ((m_nPosition <= 0 && bBack) || (m_nPosition >= m_nTrackLength && !bBack))) {
        return;
    }
    moveThumb(bBack ? -nThumbStep : nThumbStep, true);
    const std::int32_t nRoom = std::max(m_pList->m_nContentHeight - m_pList->m_nVisibleHeight, 0);
    m_pList->m_nScrollOffset = static_cast<std::int16_t>(
        std::clamp<std::int32_t>(m_pList->m_nScrollOffset + (bBack ? -nRowStep : nRowStep), 0, nRoom));
}

void ScrollBar::stepHorizontal(std::int8_t nDirection)
{
    if (m_pList == nullptr) {
        return;
    }
    const std::int32_t nThumbStep = rowThumbStep();
    // Moves only the thumb; the list's offset is left as it is.
    moveThumb(nDirection == -1 ? -nThumbStep : nThumbStep, false);
}

// dragThumb works on copies of the position and sync y; they are written back only when it reports
// a move. The list offset is then set proportionally: room 200, position 155 and track 310 give
// offset 100.
bool ScrollBar::dragVertical(std::int16_t nNewY, std::int16_t nOldY)
{
    auto nOffset = static_cast<std::uint16_t>(std::max<std::int16_t>(m_nPosition, 0));
    auto nSync = static_cast<std::uint16_t>(m_nSyncY);
    std::int16_t nApplied = 0;
    if (!dragThumb(nNewY, nOldY, static_cast<std::uint16_t>(std::max<std::int16_t>(m_nTrackLength, 0)), nOffset,
                   nSync, nApplied)) {
        return false;
    }
    m_nPosition = static_cast<std::int16_t>(nOffset);
    m_nSyncY = static_cast<std::int16_t>(nSync);
    if (m_pList != nullptr && m_nTrackLength > 0) {
        const std::int32_t nRoom = std::max(m_pList->m_nContentHeight - m_pList->m_nVisibleHeight, 0);
        m_pList->m_nScrollOffset = static_cast<std::int16_t>(nRoom * m_nPosition / m_nTrackLength);
    }
    m_nY += nApplied;
    return true;
}

ScrollThumb::ScrollThumb()
{
    m_nKind = KIND_SCROLL_THUMB;
}

void ScrollThumb::onMouseDown(Panel* pPanel, Control* pControl)
{
    Button::onMouseDown(pPanel, pControl);
    // A second press during a drag keeps the first drag's starting values.
    if (m_bDragging == 0) {
        m_nLastMouseX = pPanel->m_nMouseX;
        m_nLastMouseY = pPanel->m_nMouseY;
        m_nSyncY = pPanel->m_nMouseY;
        m_bDragging = 1;
    }
}

void ScrollThumb::onMouseUp(Panel* pPanel, Control* pControl)
{
    Button::onMouseUp(pPanel, pControl);
    m_bDragging = 0;
}

void ScrollThumb::onMouseMove(Panel* pPanel, Control*)
{
    if (m_bDragging != 0) {
        // Each move passes the new and the previous mouse y, so the drag follows the change since
        // the last event.
        dragVertical(pPanel->m_nMouseY, m_nLastMouseY);
        m_nLastMouseX = pPanel->m_nMouseX;
        m_nLastMouseY = pPanel->m_nMouseY;
    }
}

namespace {

// Steps a vertical or horizontal thumb by its kind; a null target or any other kind is ignored.
void stepTarget(ScrollBar* pTarget, std::int8_t nDirection)
{
    if (pTarget == nullptr) {
        return;
    }
    if (pTarget->m_nKind == KIND_SCROLL_THUMB) {
        pTarget->stepVertical(nDirection);
    } else if (pTarget->m_nKind == KIND_SCROLL_THUMB_HORIZONTAL) {
        pTarget->stepHorizontal(nDirection);
    }
}

} // namespace

ScrollUpButton::ScrollUpButton()
{
    m_nKind = KIND_SCROLL_UP;
}

void ScrollUpButton::onClick(Panel*, Control*)
{
    stepTarget(m_pTarget, -1);
}

ScrollDownButton::ScrollDownButton()
{
    m_nKind = KIND_SCROLL_DOWN;
}

void ScrollDownButton::onClick(Panel*, Control*)
{
    // 0 counts as forward, because stepVertical treats only -1 as back.
    stepTarget(m_pTarget, 0);
}

// ---- the list

std::string shortenCellText(const char* pszText, std::uint16_t nLength, std::int32_t nWidth)
{
    if (pszText == nullptr) {
        return {};
    }
    if (nLength <= nWidth) {
        return pszText;
    }
    const std::int32_t nRoom = nWidth - 2;
    std::int32_t nKeep = 0;
    const auto nBytes = static_cast<std::int32_t>(std::strlen(pszText));
    while (nKeep < nBytes) {
        const std::int32_t nStep = static_cast<unsigned char>(pszText[nKeep]) > 0x80 && nKeep + 1 < nBytes ? 2 : 1;
        if (nKeep + nStep > nRoom) {
            break;
        }
        nKeep += nStep;
    }
    return std::string(pszText, static_cast<std::size_t>(nKeep)) + big5Text("…");
}

TreeList::TreeList()
{
    m_nKind = KIND_TREE_LIST;
}

bool TreeList::containsPoint(std::int16_t dx, std::int16_t dy) const
{
    if (m_nKind != KIND_TREE_LIST) {
        return Control::containsPoint(dx, dy);
    }
    // Both bounds count: the area is one pixel wider and taller than the list.
    return dx >= 0 && dx <= m_nWidth && dy >= 0 && dy <= m_nVisibleHeight;
}

void TreeList::onWheel(Panel*, std::int16_t nWheel)
{
    if (m_nKind != KIND_TREE_LIST || m_pThumb == nullptr) {
        return;
    }
    // A positive delta scrolls back and a negative one forward, one step per WHEEL_STEP; -80 gives
    // two forward steps.
    const std::int32_t nSteps = nWheel / WHEEL_STEP;
    for (std::int32_t i = 0; i < nSteps; ++i) {
        m_pThumb->stepVertical(-1);
    }
    for (std::int32_t i = 0; i > nSteps; --i) {
        m_pThumb->stepVertical(0);
    }
}

TreeList::~TreeList()
{
    KSafeRelease(m_pCanvas);
}

// Only a press on the list arms the release, so a button released over the list after a press
// elsewhere selects nothing.
void TreeList::onMouseDown(Panel*, Control*)
{
    m_bPressed = 1;
}

void TreeList::onMouseUp(Panel* pPanel, Control* pControl)
{
    if (m_bPressed == 0) {
        return;
    }
    m_bPressed = 0;
    // Turns the mouse y into a row: mouse y minus the panel's y and the list's y gives the y
    // inside the view, and the scroll offset turns that into a canvas y. Example: with the offset
    // at three rows and the mouse 10 pixels below the list's top, the row is 3.
    const std::int32_t nRow = (m_nScrollOffset + pPanel->m_nMouseY - pPanel->m_nY - m_nY) / TREE_ROW_HEIGHT;
    TreeListItem* pItem = nullptr;
    // Without the flag, a click below the last row picks the last row, because itemAtRow clamps;
    // with it, the click selects nothing and clears the selection.
    if (m_bClickBelowSelectsNothing == 0 || nRow < m_model.countShownRows()) {
        pItem = m_model.itemAtRow(nRow);
    }
    m_pClickedItem = pItem;
    // The virtual call is how a subclass receives clicks.
    selectItem(pPanel, pControl, pItem, SELECT_PLAIN);
}

// Needs a non-null anchor. Without m_bRangeByRows, the two items are first ordered by m_nValue and
// then turned into rows; with it, the rows themselves are ordered. Returns false when either item
// is not shown.
bool TreeList::orderedRangeRows(TreeListItem* pItem, std::int32_t& nFirst, std::int32_t& nLast) const
{
    TreeListItem* pA = m_model.m_pAnchor;
    TreeListItem* pB = pItem;
    if (m_bRangeByRows == 0 && pB->m_nValue < pA->m_nValue) {
        std::swap(pA, pB);
    }
    nFirst = m_model.rowOfItem(pA);
    nLast = m_model.rowOfItem(pB);
    if (nFirst == -1 || nLast == -1) {
        return false;
    }
    if (m_bRangeByRows != 0 && nFirst > nLast) {
        std::swap(nFirst, nLast);
    }
    return true;
}

void TreeList::selectPlain(Panel* pPanel, TreeListItem* pItem)
{
    m_model.clearSelection();
    if (pItem == nullptr) {
        return;
    }
    m_model.select(pItem);
    const Picture* pExpander = m_model.m_pCollapsedPicture;
    // In tree mode, a click left of the expander picture's right edge toggles the item open or
    // closed as well as selecting it.
    if (m_model.m_bTreeMode != 0 && pExpander != nullptr && pPanel != nullptr &&
        pPanel->m_nMouseX < pPanel->m_nX + m_nX + pExpander->m_nWidth) {
        pItem->m_bExpanded = pItem->m_bExpanded != 0 ? 0 : 1;
    }
    m_model.m_bLastToggleDeselected = 0;
    m_model.m_pAnchor = pItem;
    redraw();
}

// Selects every row from first to last. When asked to follow the last toggle and that toggle
// deselected, it deselects them instead. The anchor moves only in that toggle form.
void TreeList::selectRange(TreeListItem* pItem, bool bByLastToggle)
{
    std::int32_t nFirst = 0;
    std::int32_t nLast = 0;
    if (!orderedRangeRows(pItem, nFirst, nLast)) {
        return;
    }
    for (std::int32_t nRow = nFirst; nRow <= nLast; ++nRow) {
        TreeListItem* pRowItem = m_model.itemAtRow(nRow);
        const bool bSelected = m_model.isSelected(pRowItem);
        if (bByLastToggle && m_model.m_bLastToggleDeselected != 0) {
            if (bSelected) {
                m_model.deselect(pRowItem);
            }
        } else if (!bSelected) {
            m_model.select(pRowItem);
        }
    }
    if (bByLastToggle) {
        m_model.m_pAnchor = pItem;
    }
    redraw();
}

void TreeList::selectItem(Panel* pPanel, Control*, TreeListItem* pItem, std::uint32_t nMode)
{
    // The current item follows every non-null pick, in any mode.
    if (pItem != nullptr) {
        m_pCurrentItem = pItem;
    }
    if (nMode == SELECT_PLAIN) {
        selectPlain(pPanel, pItem);
        return;
    }
    if (pItem == nullptr) {
        return;
    }
    if (nMode == SELECT_TOGGLE) {
        const bool bSelected = m_model.isSelected(pItem);
        if (bSelected) {
            m_model.deselect(pItem);
        } else {
            m_model.select(pItem);
        }
        m_model.m_bLastToggleDeselected = bSelected ? 1 : 0;
        m_model.m_pAnchor = pItem;
        redraw();
    } else if (nMode == SELECT_RANGE) {
        // A plain range pick replaces the selection; with no other anchor, it selects just the
        // item.
        m_model.clearSelection();
        if (m_model.m_pAnchor == nullptr || m_model.m_pAnchor == pItem) {
            m_model.m_pAnchor = pItem;
            m_model.select(pItem);
            redraw();
        } else {
            selectRange(pItem, false);
        }
    } else if (nMode == SELECT_RANGE_AS_TOGGLE) {
        // A toggle-range pick keeps the existing selection and adds or removes the range.
        if (m_model.m_pAnchor == nullptr) {
            m_model.m_pAnchor = pItem;
            m_model.select(pItem);
            redraw();
        } else if (m_model.m_pAnchor != pItem) {
            selectRange(pItem, true);
        } else {
            redraw();
        }
    }
}

void TreeList::setBackgroundColor(std::uint8_t r, std::uint8_t g, std::uint8_t b)
{
    m_nBackgroundColour = rgbToScreen(r, g, b);
}

// Picks the item at nSelectRow as counted before any expansion, opens its parent so it shows, and
// falls back to row 0 for -1. A row past the end picks the last shown row. It then sizes a new
// canvas and paints it.
void TreeList::rebuild(std::int32_t nSelectRow)
{
    TreeListItem* pItem = nSelectRow != -1 ? m_model.itemAtRow(nSelectRow) : nullptr;
    if (pItem != nullptr && pItem->m_pParent != nullptr) {
        pItem->m_pParent->expandAll();
    }
    if (pItem == nullptr) {
        pItem = m_model.itemAtRow(0);
    }
    if (pItem != nullptr) {
        // An item already selected is not selected twice.
        if (!m_model.isSelected(pItem)) {
            m_model.select(pItem);
        }
        m_model.m_pAnchor = pItem;
        m_pCurrentItem = pItem;
    }
    if (m_pFont == nullptr) {
        return;
    }
    m_nHorizontalOffset = 0;
    // Both scroll offsets go back to the top on every rebuild.
    m_nScrollOffset = 0;
    m_nCanvasWidth = m_nWidth;
    // Room for every item at every depth.
    std::int32_t nItems = 0;
    auto count = [&](TreeListItem*) { ++nItems; };
    walkAll(m_model.m_items, count);
    // Sized for every item at any depth, so expanding later needs no new canvas; it is never
    // shorter than the view.
    m_nCanvasHeight = std::max(nItems * TREE_ROW_HEIGHT, m_nVisibleHeight);
    KSafeRelease(m_pCanvas);
    m_pCanvas = createComponent<ICanvas>(screenCanvasInterfaceId());
    const CanvasDesc desc{0, m_nCanvasWidth, m_nCanvasHeight};
    // A failed Create leaves no canvas, so redraw and draw do nothing until the next rebuild.
    if (m_pCanvas != nullptr && KFailed(m_pCanvas->Create(&desc))) {
        KSafeRelease(m_pCanvas);
    }
    redraw();
}

// Paints one item and, if it is expanded, its children below it. It returns the y under the last
// row painted and adds one row height to m_nContentHeight per row.
std::int32_t TreeList::drawItem(const TreeListItem* pItem, std::int32_t y, std::uint16_t* pPixels)
{
    const bool bSelected = m_model.isSelected(pItem);
    if (bSelected && m_model.m_pSelectionPicture != nullptr) {
        m_pCanvas->Draw(0, y, m_model.m_pSelectionPicture, nullptr);
    }
    std::int32_t x = 0;
    if (m_model.m_bTreeMode != 0) {
        const Picture* pExpander = nullptr;
        if (pItem->m_children.getCount() != 0) {
            pExpander = pItem->m_bExpanded != 0 ? m_model.m_pExpandedPicture : m_model.m_pCollapsedPicture;
        } else if (pItem->m_pParent == nullptr) {
            pExpander = m_model.m_pExpandedPicture;
        } else if (m_model.m_pExpandedPicture != nullptr) {
            x = m_model.m_pExpandedPicture->m_nWidth;
        }
        if (pExpander != nullptr) {
            m_pCanvas->Draw(0, y + TREE_ROW_HEIGHT / 2 - pExpander->m_nHeight / 2, pExpander, nullptr);
            x = pExpander->m_nWidth;
        }
    }
    const std::uint16_t nInk = screenColour(bSelected ? SELECTED_TEXT : PLAIN_TEXT);
    // The font writes a whole cell's rows: only rows the canvas holds.
    const bool bRoom = y >= 0 && y + m_pFont->GetHeight() <= m_nCanvasHeight;
    for (std::int32_t c = 0; c < pItem->m_nCellCount && c < m_model.m_nColumnCount; ++c) {
        const std::int32_t nWidth = m_model.m_pColumnWidths[c];
        // A negative width counts single-byte character widths, a positive one half double-byte
        // widths; each column takes w + 1 of them. Example: width 8 advances 9 half double-byte
        // widths.
        const std::int32_t w = nWidth < 0 ? -nWidth : nWidth;
        const TreeListCell& cell = pItem->m_pCells[c];
        if (cell.length != 0 && bRoom) {
            const std::string sShown = shortenCellText(cell.text, cell.length, w);
            m_pFont->DrawText(pPixels, x, y, sShown.c_str(), m_nCanvasWidth, nInk, 0);
        }
        x += (w + 1) * (nWidth < 0 ? m_pFont->GetSingleByteWidth() : m_pFont->GetDoubleByteWidth() / 2);
    }
    y += TREE_ROW_HEIGHT;
    m_nContentHeight += TREE_ROW_HEIGHT;
    if (pItem->m_bExpanded != 0) {
        for (ListNode* p = pItem->m_children.getHead(); p != nullptr; p = p->getNext()) {
            y = drawItem(static_cast<const TreeListItem*>(p), y, pPixels);
        }
    }
    return y;
}

// Repaints the whole tree, recounts the content height and puts the thumb in step with the scroll
// offset. It returns false without a canvas, a font or a pixel buffer.
bool TreeList::redraw()
{
    if (m_pCanvas == nullptr || m_pFont == nullptr) {
        return false;
    }
    const std::uint16_t c = m_nBackgroundColour;
    FillRectDesc fill{};
    // Splits the stored 16-bit colour back into 8-bit channels for FillRect: in RGB555 each field
    // times 8, and in RGB565 green's 6 bits times 4. A full red field of 31 becomes 248.
    if (isScreenRGB555()) {
        fill.r = static_cast<std::uint8_t>(((c >> 10) & 0x1F) * 8);
        fill.g = static_cast<std::uint8_t>(((c >> 5) & 0x1F) * 8);
    } else {
        fill.r = static_cast<std::uint8_t>(((c >> 11) & 0x1F) * 8);
        fill.g = static_cast<std::uint8_t>(((c >> 5) & 0x3F) * 4);
    }
    fill.b = static_cast<std::uint8_t>((c & 0x1F) * 8);
    fill.width = m_nCanvasWidth;
    fill.height = m_nCanvasHeight;
    m_pCanvas->FillRect(&fill);
    std::uint16_t* pPixels = nullptr;
    if (KFailed(m_pCanvas->GetBuffer(&pPixels)) || pPixels == nullptr) {
        return false;
    }
    std::int32_t y = 0;
    m_nContentHeight = 0;
    for (ListNode* p = m_model.m_items.getHead(); p != nullptr; p = p->getNext()) {
        y = drawItem(static_cast<const TreeListItem*>(p), y, pPixels);
    }
    // Never below the view height, so the room to scroll is never negative.
    m_nContentHeight = std::max(m_nContentHeight, m_nVisibleHeight);
    if (m_pThumb != nullptr) {
        const std::int32_t nRoom = m_nContentHeight - m_nVisibleHeight;
        if (nRoom <= 0) {
            m_pThumb->m_nPosition = 0;
        } else {
            // When collapsing leaves the view past the end, the offset is pulled back to the last
            // full view.
            if (m_nContentHeight - m_nScrollOffset < m_nVisibleHeight) {
                m_nScrollOffset = static_cast<std::int16_t>(nRoom);
            }
            // Position is offset times track over room: offset 100, track 310 and room 200 give
            // 155.
            m_pThumb->m_nPosition = static_cast<std::int16_t>(
                static_cast<std::uint32_t>(m_nScrollOffset) * static_cast<std::uint32_t>(m_pThumb->m_nTrackLength) /
                static_cast<std::uint32_t>(nRoom));
        }
        m_pThumb->m_nY = m_pThumb->m_nPosition;
    }
    return true;
}

// 0 gives the row at the view's top; -1 gives the row at its bottom edge, which may show only in
// part. Any other value gives -1.
std::int32_t TreeList::getVisibleRow(std::int32_t nWhich) const
{
    if (nWhich == 0) {
        return m_nScrollOffset / TREE_ROW_HEIGHT;
    }
    if (nWhich == -1) {
        return (m_nScrollOffset + m_nVisibleHeight) / TREE_ROW_HEIGHT;
    }
    return -1;
}

// Copies the scrolled window of the list's canvas onto pCanvas at the panel position plus the
// list's own, clipped on all four sides.
void TreeList::draw(Panel*, Control*, ICanvas* pCanvas, std::int32_t nPanelX, std::int32_t nPanelY,
                    const DrawEffect* pEffect)
{
    if (m_pCanvas == nullptr || pCanvas == nullptr) {
        return;
    }
    if (pEffect != nullptr) {
        // The darkened rows stay until the next redraw.
        Picture rows;
        // Blacks the canvas and redraws the captured rows through the effect, so the effect is
        // applied over black.
        rows.captureCanvas(m_pCanvas);
        const FillRectDesc black{0, 0, 0, 0, 0, 0, m_nCanvasWidth, m_nCanvasHeight};
        m_pCanvas->FillRect(&black);
        m_pCanvas->Draw(0, 0, &rows, pEffect);
    }
    std::uint16_t* pSource = nullptr;
    std::uint16_t* pTarget = nullptr;
    if (KFailed(m_pCanvas->GetBuffer(&pSource)) || KFailed(pCanvas->GetBuffer(&pTarget)) || pSource == nullptr ||
        pTarget == nullptr) {
        return;
    }
    const std::int32_t nTargetWidth = pCanvas->GetWidth();
    const std::int32_t nTargetHeight = pCanvas->GetHeight();
    std::int32_t nDestX = nPanelX + m_nX;
    std::int32_t nDestY = nPanelY + m_nY;
    std::int32_t nSrcX = m_nHorizontalOffset;
    std::int32_t nSrcY = m_nScrollOffset;
    std::int32_t nWidth = std::min(m_nWidth, m_nCanvasWidth - nSrcX);
    std::int32_t nHeight = std::min(m_nVisibleHeight, m_nCanvasHeight - nSrcY);
    // A destination left of or above the target shifts the source by the same amount. Example:
    // nDestX of -5 skips 5 source columns and drops 5 from the width.
    if (nDestX < 0) {
        nSrcX -= nDestX;
        nWidth += nDestX;
        nDestX = 0;
    }
    if (nDestY < 0) {
        nSrcY -= nDestY;
        nHeight += nDestY;
        nDestY = 0;
    }
    nWidth = std::min(nWidth, nTargetWidth - nDestX);
    nHeight = std::min(nHeight, nTargetHeight - nDestY);
    if (nWidth <= 0 || nHeight <= 0 || nSrcX < 0 || nSrcY < 0) {
        return;
    }
    for (std::int32_t row = 0; row < nHeight; ++row) {
        // Each pixel is two bytes, and rows step by each canvas's own width.
        std::memcpy(pTarget + static_cast<std::size_t>(nDestY + row) * static_cast<std::size_t>(nTargetWidth) + nDestX,
                    pSource + static_cast<std::size_t>(nSrcY + row) * static_cast<std::size_t>(m_nCanvasWidth) + nSrcX,
                    static_cast<std::size_t>(nWidth) * 2);
    }
}
