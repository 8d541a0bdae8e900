#pragma once
// The component loader's exports, fetched by name from "OBJHUB.dll".
#include <cstdint>

#include "KUnknown.h"

// Called once after each load of the loader, with 0.
using PFN_COMInit = std::int32_t (*)(std::uint32_t nReserved);
// A new object holding one reference, or null. pArg is null, or for
// IDataHandle the address of a 32-bit integer holding 1.
using PFN_COMCreateInstance = IKUnknown* (*)(std::uint32_t nInterfaceId, void* pArg);
// Called by the data bank front end after the last release of a codec it made.
using PFN_COMRelease = std::int32_t (*)(std::uint32_t nInterfaceId);

constexpr const char* OBJHUB_LIBRARY = "OBJHUB.dll";
