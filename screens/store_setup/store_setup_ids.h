#pragma once
// Data-bank pictures (group 0) of the purchase and staffing screens.
#include <cstdint>

namespace store_setup_ids {

// Purchase screen: pictures 58-100 are loaded into one array, slot = id - 58.
constexpr std::int32_t PURCHASE_FIRST = 58;
constexpr std::int32_t PURCHASE_LAST = 100;
constexpr std::int32_t PURCHASE_BACKGROUND = 58;
constexpr std::int32_t RATIO_BACKGROUND = 59;
constexpr std::int32_t SELECT_ALL = 60;      // pressed 61
constexpr std::int32_t AUTO_RESTOCK = 62;    // pressed 63
constexpr std::int32_t VALUE_THUMB = 64;     // value v: 64 + v
constexpr std::int32_t CANCEL = 68;          // pressed 69
constexpr std::int32_t ORDER = 70;           // pressed 71
constexpr std::int32_t VALUE_FIELD = 72;     // value v: 72 + v
constexpr std::int32_t RETURN_GOODS = 76;    // pressed 77
constexpr std::int32_t TREE_COLLAPSED = 78;
constexpr std::int32_t TREE_EXPANDED = 79;
constexpr std::int32_t OK = 80;              // pressed 81
constexpr std::int32_t EXPAND_ALL = 82;      // pressed 83
constexpr std::int32_t LIST_THUMB = 84;      // pressed 85
constexpr std::int32_t SCROLL_DOWN = 86;     // pressed 87
constexpr std::int32_t SCROLL_UP = 88;       // pressed 89
constexpr std::int32_t TREE_SELECTION = 90;
constexpr std::int32_t HINT_CAPACITY = 92;   // hints 92-100

// Staffing screen.
constexpr std::int32_t INFO_CARD = 262;
constexpr std::int32_t CARD_BOARD = 745;
constexpr std::int32_t TOP_HIGHLIGHT = 746;
constexpr std::int32_t BOTTOM_HIGHLIGHT = 747;
constexpr std::int32_t STRIP_FORWARD = 750;  // pressed 751
constexpr std::int32_t STRIP_BACK = 752;     // pressed 753
// The message box's pictures serve as the button panel.
constexpr std::int32_t BUTTON_PANEL = 1988;
constexpr std::int32_t BUTTON_DRAG_BAR = 1983;
constexpr std::int32_t BUTTON_OK = 1986;     // pressed 1987
constexpr std::int32_t BUTTON_CANCEL = 1984; // pressed 1985

} // namespace store_setup_ids
