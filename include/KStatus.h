#pragma once
// Status values shared by every interface and plain export of the system.
#include <cstdint>

using KSTATUS = std::int32_t;

constexpr KSTATUS K_OK = 0;
constexpr KSTATUS K_FAIL = -1;

constexpr bool KFailed(KSTATUS nStatus) { return nStatus < 0; }
constexpr bool KSucceeded(KSTATUS nStatus) { return nStatus >= 0; }
