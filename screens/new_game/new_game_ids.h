#pragma once
// Data-bank ids (group 0) of the new-game set-up screens: the start bonus
// and the rival selection, and the voice clips they start.
#include <cstdint>

// The front end's full-screen backdrop and its ten animation frames.
constexpr std::int32_t PIC_FRONT_END_BACKGROUND = 219;
constexpr std::int32_t PIC_FRONT_END_ANIMATION_FIRST = 241;
constexpr std::int32_t FRONT_END_ANIMATION_FRAMES = 10;

// Start bonus: the dialog's face and title bar, then four button pairs
// (normal, pressed) from 1776.
constexpr std::int32_t PIC_START_BONUS_DIALOG = 1785;
constexpr std::int32_t PIC_START_BONUS_TITLE_BAR = 1784;
constexpr std::int32_t PIC_START_BONUS_BUTTON_FIRST = 1776;

// Rival selection: chain type k's toggle is 1267 + 3k (normal) and
// 1269 + 3k (chosen); its description 1281 + k; the OK pair 1279 / 1280.
constexpr std::int32_t PIC_RIVAL_TOGGLE_FIRST = 1267;
constexpr std::int32_t PIC_RIVAL_OK = 1279;
constexpr std::int32_t PIC_RIVAL_OK_PRESSED = 1280;
constexpr std::int32_t PIC_RIVAL_DESCRIPTION_FIRST = 1281;

// Voice clips: the start bonus's greeting, the rival selection's greeting and
// one clip per rival chain hovered (181 + type).
constexpr std::int32_t VOICE_START_BONUS = 170;
constexpr std::int32_t VOICE_RIVAL_SELECT = 180;
constexpr std::int32_t VOICE_RIVAL_FIRST = 181;
