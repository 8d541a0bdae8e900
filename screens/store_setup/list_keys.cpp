/*
 * Moves the selection of a TreeList one row per call while Up or Down is held, scrolling through
 * the list's thumb instead when the next row lies outside the visible rows and the list can still
 * scroll that way. Up wins when both keys are held. Nothing happens without a key state, without
 * an anchor item, or when the anchor has no row. A step that acts ends with a 100 ms Sleep.
 */
#include "screens/store_setup/list_keys.h"

#include "ui/tree_list.h"
#include "win32/time.h"

namespace {

constexpr std::uint8_t KEY_UP = 200;
constexpr std::uint8_t KEY_DOWN = 208;
constexpr DWORD STEP_MS = 100;

bool held(const std::uint8_t* pKeys, std::uint8_t nKey)
{
    // A key is down when the high bit of its state byte is set; a null key state means nothing is
    // held.
    return pKeys != nullptr && (pKeys[nKey] & 0x80) != 0;
}

bool canScrollBack(const TreeList& list)
{
    // Without a thumb the list cannot scroll, so each step selects a row.
    return list.m_pThumb != nullptr && list.m_nScrollOffset > 0;
}

bool canScrollForward(const TreeList& list)
{
    // The offset may grow until the last visible row shows the end of the content.
    return list.m_pThumb != nullptr && list.m_nScrollOffset < list.m_nContentHeight - list.m_nVisibleHeight;
}

} // namespace

void stepListByKeys(TreeList& list, Panel* pPanel, const std::uint8_t* pKeyState, std::int32_t nLookBelow)
{
    const bool bUp = held(pKeyState, KEY_UP);
    const bool bDown = !bUp && held(pKeyState, KEY_DOWN);
    const std::int32_t nRow = list.m_model.m_pAnchor != nullptr ? list.m_model.rowOfItem(list.m_model.m_pAnchor) : -1;
    if ((!bUp && !bDown) || nRow < 0) {
        return;
    }
    // A list already scrolled to its end selects the row instead, so that
    // every row can be reached.
    if (bUp && nRow > 0) {
        if (nRow - 1 < list.getVisibleRow(0) && canScrollBack(list)) {
            list.m_pThumb->stepVertical(-1);
        } else {
            list.selectItem(pPanel, &list, list.m_model.itemAtRow(nRow - 1), SELECT_PLAIN);
        }
    } else if (bDown && nRow + 1 < list.m_model.countShownRows()) {
        // Scrolls once the row nLookBelow rows under the selection would fall below the last
        // visible row. With nLookBelow = 1, this is the moment the next row is not yet shown.
        if (nRow + nLookBelow > list.getVisibleRow(-1) && canScrollForward(list)) {
            list.m_pThumb->stepVertical(1);
        } else {
            list.selectItem(pPanel, &list, list.m_model.itemAtRow(nRow + 1), SELECT_PLAIN);
        }
    }
    // This runs after every step, including one at the first or last row that does nothing.
    Sleep(STEP_MS);
}
