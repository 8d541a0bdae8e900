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

// Staff management screen. Main panel: the card board, the store-list
// button pair and the selection frame.
constexpr std::int32_t PIC_STAFF_BOARD = 1616;
constexpr std::int32_t PIC_STAFF_STORE_LIST_BUTTON = 1618;
constexpr std::int32_t PIC_STAFF_STORE_LIST_BUTTON_PRESSED = 1619;
constexpr std::int32_t PIC_STAFF_SELECTION_FRAME = 1617;
// Detail card: its background, the action button pairs (normal, pressed)
// and the dismissal stamp.
constexpr std::int32_t PIC_STAFF_DETAIL_CARD = 262;
constexpr std::int32_t PIC_STAFF_DISPATCH = 251;
constexpr std::int32_t PIC_STAFF_DISMISS = 253;
constexpr std::int32_t PIC_STAFF_RAISE_PAY = 256;
constexpr std::int32_t PIC_STAFF_RECRUIT = 258;
constexpr std::int32_t PIC_STAFF_TRAIN = 260;
constexpr std::int32_t PIC_STAFF_DISMISSAL_STAMP = 743;
// Store list: background, selection bar, thumb, down and up pairs.
constexpr std::int32_t PIC_STAFF_LIST_BACKGROUND = 1956;
constexpr std::int32_t PIC_STAFF_LIST_SELECTION = 1957;
constexpr std::int32_t PIC_STAFF_LIST_THUMB = 1950;
constexpr std::int32_t PIC_STAFF_LIST_DOWN = 1952;
constexpr std::int32_t PIC_STAFF_LIST_UP = 1954;
// Advisor clips: the hints of the first use of each action button in an
// opening, and the question of a new advert.
constexpr std::int32_t CLIP_STAFF_PAUSE = 998;
constexpr std::int32_t CLIP_STAFF_NEW_ADVERT = 139;
// Dispatch screen: its lower board (the upper one, the highlight, the
// store-list button and the store list are the staff screen's).
constexpr std::int32_t PIC_DISPATCH_LOWER_BOARD = 1615;
// Hire-candidates screen.
// The hire board, its card highlights (top, bottom) and the strip's scroll
// pairs.
constexpr std::int32_t PIC_HIRE_BOARD = 745;
constexpr std::int32_t PIC_HIRE_TOP_HIGHLIGHT = 746;
constexpr std::int32_t PIC_HIRE_BOTTOM_HIGHLIGHT = 747;
constexpr std::int32_t PIC_HIRE_SCROLL_FORWARD = 750;
constexpr std::int32_t PIC_HIRE_SCROLL_BACK = 752;
// All three: the message box's pictures as the button panel (background,
// drag bar, OK and Cancel pairs).
constexpr std::int32_t PIC_STAFF_BUTTON_PANEL = 1988;
constexpr std::int32_t PIC_STAFF_BUTTON_DRAG_BAR = 1983;
constexpr std::int32_t PIC_STAFF_BUTTON_OK = 1986;
constexpr std::int32_t PIC_STAFF_BUTTON_CANCEL = 1984;
