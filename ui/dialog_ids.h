#pragma once
// Data-bank pictures and texts (group 0) of the common dialogs.
#include <cstdint>

constexpr std::int32_t DIALOG_BANK_GROUP = 0;

constexpr std::int32_t MESSAGE_BOX_PICTURE = 1988;
constexpr std::int32_t MESSAGE_OVERLAY_PICTURE = 1983;
constexpr std::int32_t MESSAGE_OK_PICTURE = 1986;
constexpr std::int32_t MESSAGE_OK_PRESSED_PICTURE = 1987;
constexpr std::int32_t MESSAGE_OK_CAPTION = 1989;
constexpr std::int32_t MESSAGE_CANCEL_PICTURE = 1984;
constexpr std::int32_t MESSAGE_CANCEL_PRESSED_PICTURE = 1985;
constexpr std::int32_t MESSAGE_CANCEL_CAPTION = 1990;

constexpr std::int32_t TEXT_PANEL_BOX_PICTURE = 1837;
constexpr std::int32_t TEXT_PANEL_OVERLAY_PICTURE = 1836;

constexpr std::int32_t CHOICE_FRAME_PICTURE = 2041;
constexpr std::int32_t CHOICE_SELECTION_PICTURE = 2042;

// Scan codes the dialogs read.
constexpr std::uint8_t SCAN_ESCAPE = 1;
constexpr std::uint8_t SCAN_RETURN = 28;
constexpr std::uint8_t SCAN_UP = 200;
constexpr std::uint8_t SCAN_DOWN = 208;

// Text lines of the message box and the text panel, relative to the panel.
constexpr std::int32_t MESSAGE_LINE_X = 20;
constexpr std::int32_t MESSAGE_FIRST_LINE_Y = 35;
constexpr std::int32_t MESSAGE_LINE_STEP = 20;
