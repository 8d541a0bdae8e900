#pragma once
// Up and Down over a flat list while the mouse rests on it: the selection
// moves one row, or the list scrolls one row first when the row to show
// lies beyond the visible rows. Each step waits 100 ms, so a held key
// walks the list at a readable pace.
#include <cstdint>

class Panel;
class TreeList;

// nLookBelow: how far below the selected row a row must still be visible
// before Down moves the selection instead of scrolling.
void stepListByKeys(TreeList& list, Panel* pPanel, const std::uint8_t* pKeyState, std::int32_t nLookBelow);
