#pragma once
// How much memory the program holds, for long runs that watch it stay flat.
#include <cstdint>

// Resident bytes of this process; 0 when the system does not say.
std::uint64_t platformResidentBytes();
