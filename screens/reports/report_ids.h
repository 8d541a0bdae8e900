#pragma once
// Data-bank ids (group 0) and texts of the ranking menu and its two reports.
#include <cstdint>

namespace report_ids {

// Ranking menu.
constexpr std::int32_t MENU_FACE = 1238;
constexpr std::int32_t MENU_TITLE_BAR = 1235;
constexpr std::int32_t GOODS_RANKING_BUTTON = 1236;
constexpr std::int32_t GOODS_RANKING_BUTTON_PRESSED = 1237;
constexpr std::int32_t COMPARISON_BUTTON = 1233;
constexpr std::int32_t COMPARISON_BUTTON_PRESSED = 1234;
// Spoken on the first opening of a game.
constexpr std::int32_t RANKING_INTRO_CLIP = 290;

// Chain comparison.
constexpr std::int32_t COMPARISON_BACKGROUND = 1347;
constexpr std::int32_t COMPARISON_OK = 1348;
constexpr std::int32_t COMPARISON_OK_PRESSED = 1349;
constexpr std::int32_t SEGMENT_CLEANLINESS = 1352;
constexpr std::int32_t SEGMENT_SATISFACTION = 1353;
constexpr std::int32_t SEGMENT_WEALTH = 1355;
constexpr std::int32_t SEGMENT_IMAGE = 1356;

// Goods sales ranking.
constexpr std::int32_t SALES_BACKGROUND = 1360;
constexpr std::int32_t SALES_FALL = 1361;
constexpr std::int32_t SALES_RISE = 1362;
constexpr std::int32_t SALES_OK = 1363;
constexpr std::int32_t SALES_OK_PRESSED = 1364;

constexpr std::uint32_t CAPTION_DELAY_MS = 100;

} // namespace report_ids
