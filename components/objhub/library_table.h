#pragma once
// Which library makes which interface id.
#include <cstdint>

// The Windows file name of the library that makes nInterfaceId, or null.
const char* findComponentLibrary(std::uint32_t nInterfaceId);
