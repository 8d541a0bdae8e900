#include "platform/process_memory.h"

#include <malloc.h>
#include <unistd.h>

#include <cstddef>
#include <fstream>

// A sanitizer build allocates through the sanitizer's own allocator, which
// malloc's statistics do not see: ask that allocator instead.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define RQ5_SANITIZER_HEAP 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
#define RQ5_SANITIZER_HEAP 1
#endif
#endif
#ifdef RQ5_SANITIZER_HEAP
// Bytes the sanitizer's allocator has handed out and not had back (its
// runtime's interface; not every compiler ships the header declaring it).
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif

std::uint64_t platformResidentBytes()
{
    // /proc/self/statm: total and resident size in pages.
    std::ifstream statm("/proc/self/statm");
    std::uint64_t nTotal = 0;
    std::uint64_t nResident = 0;
    if (!(statm >> nTotal >> nResident)) {
        return 0;
    }
    const long nPage = sysconf(_SC_PAGESIZE);
    return nPage > 0 ? nResident * static_cast<std::uint64_t>(nPage) : 0;
}

std::uint64_t platformLiveHeapBytes()
{
#ifdef RQ5_SANITIZER_HEAP
    return __sanitizer_get_current_allocated_bytes();
#else
    // Blocks in use in the arenas, and the large blocks mapped on their own.
    const struct mallinfo2 info = mallinfo2();
    return static_cast<std::uint64_t>(info.uordblks) + static_cast<std::uint64_t>(info.hblkhd);
#endif
}
