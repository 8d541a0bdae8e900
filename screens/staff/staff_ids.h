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
