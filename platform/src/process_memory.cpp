#include "platform/process_memory.h"

#include <unistd.h>

#include <fstream>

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
