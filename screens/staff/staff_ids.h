#pragma once
// Data-bank ids (group 0) of the staff screens.
#include <cstdint>

// Pay change dialog: its face, title strip, OK and Cancel pairs (normal,
// pressed) and the slider's thumb.
constexpr std::int32_t PIC_PAY_DIALOG = 741;
constexpr std::int32_t PIC_PAY_TITLE_BAR = 736;
constexpr std::int32_t PIC_PAY_OK = 739;
constexpr std::int32_t PIC_PAY_OK_PRESSED = 740;
constexpr std::int32_t PIC_PAY_CANCEL = 737;
constexpr std::int32_t PIC_PAY_CANCEL_PRESSED = 738;
constexpr std::int32_t PIC_PAY_THUMB = 742;

// Training course picker: its face, title strip, OK and Cancel pairs and the
// three course toggles (unchecked, checked) from 724.
constexpr std::int32_t PIC_TRAINING_DIALOG = 735;
constexpr std::int32_t PIC_TRAINING_TITLE_BAR = 730;
constexpr std::int32_t PIC_TRAINING_OK = 733;
constexpr std::int32_t PIC_TRAINING_OK_PRESSED = 734;
constexpr std::int32_t PIC_TRAINING_CANCEL = 731;
constexpr std::int32_t PIC_TRAINING_CANCEL_PRESSED = 732;
constexpr std::int32_t PIC_TRAINING_COURSE_FIRST = 724;

// Dispatch and hire-candidates screens.
// The dispatch boards (upper, lower), the hovered-card highlight and the
// store-list button pair.
constexpr std::int32_t PIC_DISPATCH_UPPER_BOARD = 1616;
constexpr std::int32_t PIC_DISPATCH_LOWER_BOARD = 1615;
constexpr std::int32_t PIC_DISPATCH_HIGHLIGHT = 1617;
constexpr std::int32_t PIC_DISPATCH_STORE_LIST = 1618;
constexpr std::int32_t PIC_DISPATCH_STORE_LIST_PRESSED = 1619;
// The store list: its background, selection bar, and the thumb, down and up
// pairs (normal, pressed).
constexpr std::int32_t PIC_DISPATCH_LIST_BACKGROUND = 1956;
constexpr std::int32_t PIC_DISPATCH_LIST_SELECTION = 1957;
constexpr std::int32_t PIC_DISPATCH_LIST_THUMB = 1950;
constexpr std::int32_t PIC_DISPATCH_LIST_DOWN = 1952;
constexpr std::int32_t PIC_DISPATCH_LIST_UP = 1954;
// The hire board, its card highlights (top, bottom) and the strip's scroll
// pairs.
constexpr std::int32_t PIC_HIRE_BOARD = 745;
constexpr std::int32_t PIC_HIRE_TOP_HIGHLIGHT = 746;
constexpr std::int32_t PIC_HIRE_BOTTOM_HIGHLIGHT = 747;
constexpr std::int32_t PIC_HIRE_SCROLL_FORWARD = 750;
constexpr std::int32_t PIC_HIRE_SCROLL_BACK = 752;
// Both: the member's info card, and the message box's pictures as the
// button panel (background, drag bar, OK and Cancel pairs).
constexpr std::int32_t PIC_STAFF_INFO_CARD = 262;
constexpr std::int32_t PIC_STAFF_BUTTON_PANEL = 1988;
constexpr std::int32_t PIC_STAFF_BUTTON_DRAG_BAR = 1983;
constexpr std::int32_t PIC_STAFF_BUTTON_OK = 1986;
constexpr std::int32_t PIC_STAFF_BUTTON_CANCEL = 1984;
