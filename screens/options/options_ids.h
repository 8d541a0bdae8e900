#pragma once
// Data-bank ids (group 0) of the options dialog and its home-page address.
#include <cstdint>

namespace options_ids {

constexpr std::int32_t BACKGROUND = 1493;
constexpr std::int32_t DRAG_BAR = 1494;
// Speed, mouse and volume labels: low and high pictures.
constexpr std::int32_t SPEED_LOW = 1428;
constexpr std::int32_t SPEED_HIGH = 1429;
constexpr std::int32_t MOUSE_LOW = 1430;
constexpr std::int32_t MOUSE_HIGH = 1431;
constexpr std::int32_t VOLUME_LOUD = 1432;
constexpr std::int32_t VOLUME_NORMAL = 1433;
constexpr std::int32_t SPEED_THUMB = 1450;
constexpr std::int32_t MOUSE_THUMB = 1451;
constexpr std::int32_t VOLUME_THUMB = 1452;
constexpr std::int32_t LEAVE = 1453;
constexpr std::int32_t LEAVE_PRESSED = 1454;
constexpr std::int32_t OK = 1489;
constexpr std::int32_t OK_PRESSED = 1490;
constexpr std::int32_t HOME_PAGE = 1491;
constexpr std::int32_t HOME_PAGE_PRESSED = 1492;

} // namespace options_ids
