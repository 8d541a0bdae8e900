#pragma once
// Data-bank ids (group 0 of the main data bank) of the running game: the
// bottom panel, the indicators, the ticker and the toolbar.
#include <cstdint>

constexpr std::int32_t GAME_BANK_GROUP = 0;

// Bottom panel.
constexpr std::int32_t PIC_TICKER_BACKGROUND = 1047;
constexpr std::int32_t PIC_STORE_PICKER = 1048;
constexpr std::int32_t PIC_STORE_PICKER_PRESSED = 1049;
constexpr std::int32_t PIC_PANEL_BACKGROUND = 1051;
constexpr std::int32_t PIC_FIRST_DATE_DIGIT = 1060; // 1060-1069: digits 0-9
constexpr std::int32_t PIC_DATE_SEPARATOR = 1070;
constexpr std::int32_t PIC_TIME_SEPARATOR = 1071;
constexpr std::int32_t PIC_INFO_DATE = 1072;
constexpr std::int32_t PIC_INFO_TIME = 1073;
constexpr std::int32_t PIC_NEXT_STORE = 1074;
constexpr std::int32_t PIC_NEXT_STORE_PRESSED = 1075;
constexpr std::int32_t PIC_PREVIOUS_STORE = 1076;
constexpr std::int32_t PIC_PREVIOUS_STORE_PRESSED = 1077;
constexpr std::int32_t TEXT_INFO_DATE = 1078;
constexpr std::int32_t TEXT_INFO_TIME = 1079;
constexpr std::int32_t TEXT_STORE_PICKER = 1080;
constexpr std::int32_t TEXT_PREVIOUS_STORE = 1089;
constexpr std::int32_t TEXT_NEXT_STORE = 1090;
constexpr std::int32_t TEXT_CONTINUE_QUESTION = 1091;

// Indicators: weather pictures 1055-1059 and captions 1081-1085 for
// weathers 0-4; customer pictures and captions high, middle, low.
constexpr std::int32_t PIC_FIRST_WEATHER = 1055;
constexpr std::int32_t TEXT_FIRST_WEATHER = 1081;
constexpr std::int32_t PIC_CUSTOMERS_HIGH = 1054;
constexpr std::int32_t PIC_CUSTOMERS_MIDDLE = 1050;
constexpr std::int32_t PIC_CUSTOMERS_LOW = 1052;
constexpr std::int32_t TEXT_CUSTOMERS_HIGH = 1086;
constexpr std::int32_t TEXT_CUSTOMERS_MIDDLE = 1087;
constexpr std::int32_t TEXT_CUSTOMERS_LOW = 1088;

// Toolbar: three pictures per button from its first id.
constexpr std::int32_t PIC_TOOLBAR_PURCHASE = 1100;
constexpr std::int32_t PIC_TOOLBAR_RENOVATION = 1103;
constexpr std::int32_t PIC_TOOLBAR_LAYOUT = 1106;
constexpr std::int32_t PIC_TOOLBAR_STAFF = 1109;
constexpr std::int32_t PIC_TOOLBAR_FINANCE = 1112;
constexpr std::int32_t PIC_TOOLBAR_RANKING = 1115;
constexpr std::int32_t PIC_TOOLBAR_ADVERTISING = 1118;
constexpr std::int32_t PIC_TOOLBAR_OPTIONS = 1121;
constexpr std::int32_t PIC_TOOLBAR_CLOSE_STORE = 1124;
constexpr std::int32_t PIC_TOOLBAR_TITLE = 1127;
constexpr std::int32_t PIC_TOOLBAR_SAVE = 1130;
constexpr std::int32_t PIC_TOOLBAR_LOAD = 1133;
constexpr std::int32_t PIC_TOOLBAR_QUIT = 1136;
constexpr std::int32_t PIC_TOOLBAR_TOGGLE_OFF = 1139;
constexpr std::int32_t PIC_TOOLBAR_TOGGLE_ON = 1140;
constexpr std::int32_t TEXT_TOOLBAR_TOGGLE = 1141;
constexpr std::int32_t TEXT_TOOLBAR_PURCHASE = 1142; // 1142-1154: the buttons' captions in grid order
constexpr std::int32_t TEXT_QUIT_QUESTION = 1155;
constexpr std::int32_t TEXT_TITLE_QUESTION = 1156;
constexpr std::int32_t TEXT_SAVE_QUESTION = 1157;
constexpr std::int32_t TEXT_LOAD_QUESTION = 1158;
constexpr std::int32_t TEXT_RENOVATION_QUESTION = 1159;
constexpr std::int32_t TEXT_CLOSE_STORE_QUESTION = 1160;
constexpr std::int32_t TEXT_LAST_STORE = 1161;
constexpr std::int32_t TEXT_FIRST_SLOT_NAME = 1341; // 1341-1345

// Advisor clip of the continue question after a milestone.
constexpr std::int32_t CLIP_CONTINUE_QUESTION = 600;
