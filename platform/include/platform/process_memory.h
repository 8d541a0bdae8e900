#pragma once
// How much memory the program holds, for long runs that watch it stay flat.
#include <cstdint>

// Resident bytes of this process; 0 when the system does not say.
std::uint64_t platformResidentBytes();
// Bytes the program's allocations hold now (the live heap): what it keeps,
// without what the allocator holds back after frees; 0 when not known.
std::uint64_t platformLiveHeapBytes();
