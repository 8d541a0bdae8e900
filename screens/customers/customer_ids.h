#pragma once
// Data-bank ids (group 0) of the customer comments screen and its detail sheet.
#include <cstdint>

namespace customer_ids {

// Comments screen.
constexpr std::int32_t LIST_BACKGROUND = 1255;
constexpr std::int32_t LIST_SELECTION_FRAME = 1256;
constexpr std::int32_t LIST_LOGO_COVER = 1258;
constexpr std::int32_t LIST_DETAIL_BUTTON = 1259;
constexpr std::int32_t LIST_OK = 1260;
constexpr std::int32_t LIST_OK_PRESSED = 1261;
// Faces by band: normal 1251-1254, happy 1239-1242, unhappy 1247-1250,
// very unhappy 1243-1246; four variants each.
constexpr std::int32_t FACE_FIRST[4] = {1251, 1239, 1247, 1243};

// Detail sheet.
constexpr std::int32_t DETAIL_SHEET = 1265;
constexpr std::int32_t DETAIL_DRAG_BAR = 1262;
constexpr std::int32_t DETAIL_OK = 1263;
constexpr std::int32_t DETAIL_OK_PRESSED = 1264;

constexpr std::uint32_t CAPTION_DELAY_MS = 100;

} // namespace customer_ids
