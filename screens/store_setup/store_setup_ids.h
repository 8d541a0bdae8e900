#pragma once
// Data-bank pictures of the purchase, staffing and restock screens and the
// shelf panel: group 0 unless said otherwise.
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

// Restock screen: group 39, pictures 2-62 loaded into one array, slot = id - 2.
constexpr std::int32_t RESTOCK_GROUP = 39;
constexpr std::int32_t RESTOCK_FIRST = 2;
constexpr std::int32_t RESTOCK_LAST = 62;
constexpr std::int32_t RESTOCK_BACKGROUND = 2;
constexpr std::int32_t RESTOCK_THUMB = 3;          // pressed 4
constexpr std::int32_t RESTOCK_SCROLL_DOWN = 5;    // pressed 6
constexpr std::int32_t RESTOCK_SCROLL_UP = 7;      // pressed 8
constexpr std::int32_t RESTOCK_AUTO_BALANCE = 49;  // pressed 50
constexpr std::int32_t RESTOCK_CANCEL = 51;        // pressed 52
constexpr std::int32_t RESTOCK_MOVE_LEFT = 53;     // pressed 54
constexpr std::int32_t RESTOCK_MOVE_RIGHT = 55;    // pressed 56
constexpr std::int32_t RESTOCK_OK = 57;            // pressed 58
constexpr std::int32_t RESTOCK_HOME_PAGE = 59;     // pressed 60
constexpr std::int32_t RESTOCK_LIST_SELECTION = 62;
// A row's capacity buttons (normal; pressed is the next id): row 0 has
// 9 and 11, row 9 13 and 15, rows 1-8 13 + 4r and 15 + 4r.
constexpr std::int32_t restockDecreasePicture(std::int32_t nRow)
{
    return nRow == 0 ? 9 : 13 + 4 * (nRow == 9 ? 0 : nRow);
}
constexpr std::int32_t restockIncreasePicture(std::int32_t nRow)
{
    return restockDecreasePicture(nRow) + 2;
}

// Shelf panel.
constexpr std::int32_t SHELF_THUMB = 1936;         // pressed 1937
constexpr std::int32_t SHELF_SCROLL_DOWN = 1938;   // pressed 1939
constexpr std::int32_t SHELF_SCROLL_UP = 1940;     // pressed 1941
constexpr std::int32_t SHELF_TITLE_BAR = 1942;
constexpr std::int32_t SHELF_PURCHASE = 1943;      // pressed 1944
constexpr std::int32_t SHELF_OK = 1945;            // pressed 1946
constexpr std::int32_t SHELF_SELECTION = 1947;
constexpr std::int32_t SHELF_FRAME = 1949;
// Group 39.
constexpr std::int32_t SHELF_RESTOCK = 0;          // pressed 1

} // namespace store_setup_ids
