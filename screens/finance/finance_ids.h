#pragma once
// Data-bank pictures (group 0) of the finance screens: the finance report,
// the repay-debt dialog and the advertising dialog.
#include <cstdint>

namespace finance_ids {

// Finance report.
constexpr std::int32_t REPORT_BACKGROUND = 1401;
constexpr std::int32_t NEXT_YEAR = 1402; // pressed 1403
constexpr std::int32_t PREVIOUS_YEAR = 1404; // pressed 1405
constexpr std::int32_t REPAY = 1406; // pressed 1407
constexpr std::int32_t SERIES_TOGGLE = 1408; // series i: 1408 + 2i, checked 1409 + 2i
constexpr std::int32_t SERIES_LEGEND = 1418; // series i: 1418 + i
constexpr std::int32_t CHART_MARKER = 1423;
constexpr std::int32_t REPORT_OK = 1424; // pressed 1425
constexpr std::int32_t TOTAL = 1426; // pressed 1427

// Repay-debt dialog.
constexpr std::int32_t REPAY_THUMB = 2399;
constexpr std::int32_t REPAY_DRAG_BAR = 2400;
constexpr std::int32_t REPAY_CANCEL = 2401; // pressed 2402
constexpr std::int32_t REPAY_OK = 2403; // pressed 2404
constexpr std::int32_t REPAY_BACKGROUND = 2405;

// Advertising dialog.
constexpr std::int32_t MEDIUM_TOGGLE = 1365; // medium i: 1365 + 2i, ticked 1366 + 2i
constexpr std::int32_t ADVERTISING_TITLE = 1385;
constexpr std::int32_t ADVERTISING_CANCEL = 1386; // pressed 1387
constexpr std::int32_t ADVERTISING_OK = 1388; // pressed 1389
constexpr std::int32_t ADVERTISING_BACKGROUND = 1390;
constexpr std::int32_t MEDIUM_ICON = 1391; // medium i: 1391 + i

} // namespace finance_ids
