/*
 * Implements the Win32 file search and file-time conversions. FindFirstFileA splits the pattern
 * into folder and name, resolves the folder and reads it once. Every matching entry is described
 * up front into a FindHandle, and FindNextFileA then hands the entries out in directory order.
 * Times are FILETIME ticks of 100 ns counted from 1601, converted to and from POSIX seconds.
 */
#include <dirent.h>
#include <fnmatch.h>
#include <sys/stat.h>

#include <ctime>

#include <cstring>
#include <string>
#include <vector>

#include "platform/handle.h"
#include "platform/failure.h"
#include "platform/paths.h"
#include "win32/files.h"

namespace {

struct FindHandle final : KPlatformHandle
{
    std::vector<WIN32_FIND_DATAA> found;
    std::size_t nNext = 0;
};

constexpr std::uint64_t kTicksPerSecond = 10'000'000;
constexpr std::uint64_t kSecondsFrom1601To1970 = 11'644'473'600;

// The epoch of 1970, with tv_sec 0, gives 116444736000000000 ticks, that is low 0xD53E8000 and
// high 0x019DB1DE.
FILETIME fileTimeOf(const struct timespec& ts)
{
    const std::uint64_t nTicks = (static_cast<std::uint64_t>(ts.tv_sec) + kSecondsFrom1601To1970) * kTicksPerSecond +
                                 static_cast<std::uint64_t>(ts.tv_nsec) / 100;
    return {static_cast<DWORD>(nTicks), static_cast<DWORD>(nTicks >> 32)};
}

std::uint64_t ticksOf(const FILETIME& ft)
{
    return (static_cast<std::uint64_t>(ft.dwHighDateTime) << 32) | ft.dwLowDateTime;
}

// The UTC calendar time of a file time, whole seconds.
bool calendarOf(std::uint64_t nTicks, struct tm& parts)
{
    // Sub-second ticks are dropped here, and times before 1970 give a negative Unix time.
    const auto nUnix = static_cast<std::int64_t>(nTicks / kTicksPerSecond) - static_cast<std::int64_t>(kSecondsFrom1601To1970);
    const time_t tUnix = static_cast<time_t>(nUnix);
    return ::gmtime_r(&tUnix, &parts) != nullptr;
}

// Names too long to fit in cFileName with their terminator are skipped. Anything neither directory
// nor regular file is shown as a device. The status-change time stands in for creation time.
bool describe(const std::string& sPath, const std::string& sName, WIN32_FIND_DATAA& data)
{
    struct stat st {};
    if (::stat(sPath.c_str(), &st) != 0 || sName.size() >= sizeof(data.cFileName)) {
        return false;
    }
    data = {};
    data.dwFileAttributes = S_ISDIR(st.st_mode)   ? FILE_ATTRIBUTE_DIRECTORY
                            : S_ISREG(st.st_mode) ? FILE_ATTRIBUTE_NORMAL
                                                  : FILE_ATTRIBUTE_DEVICE;
    data.ftCreationTime = fileTimeOf(st.st_ctim);
    data.ftLastAccessTime = fileTimeOf(st.st_atim);
    data.ftLastWriteTime = fileTimeOf(st.st_mtim);
    const auto nSize = static_cast<std::uint64_t>(st.st_size);
    data.nFileSizeHigh = static_cast<DWORD>(nSize >> 32);
    data.nFileSizeLow = static_cast<DWORD>(nSize);
    std::memcpy(data.cFileName, sName.c_str(), sName.size() + 1);
    return true;
}

void splitLast(const std::string& sPath, std::string& sFolder, std::string& sName)
{
    // Either separator splits the path: "saves\\*.sav" gives folder "saves\\" and name "*.sav",
    // and a bare name leaves the folder empty.
    const auto nSlash = sPath.find_last_of("\\/");
    sFolder = nSlash == std::string::npos ? "" : sPath.substr(0, nSlash + 1);
    sName = nSlash == std::string::npos ? sPath : sPath.substr(nSlash + 1);
}

void collect(const char* pszPattern, std::vector<WIN32_FIND_DATAA>& found)
{
    std::string sFolder;
    std::string sPattern;
    splitLast(pszPattern, sFolder, sPattern);
    std::string sDir;
    // An empty folder is resolved as ".", the current directory.
    if (!platformResolvePath(sFolder.empty() ? "." : sFolder.c_str(), sDir)) {
        return;
    }
    DIR* pDir = ::opendir(sDir.c_str());
    if (pDir == nullptr) {
        return;
    }
    while (const dirent* pEntry = ::readdir(pDir)) {
        const std::string sName = pEntry->d_name;
        // FNM_CASEFOLD makes the match ignore case.
        if (sName == "." || sName == ".." || ::fnmatch(sPattern.c_str(), sName.c_str(), FNM_CASEFOLD) != 0) {
            continue;
        }
        WIN32_FIND_DATAA data;
        if (describe(sDir + "/" + sName, sName, data)) {
            found.push_back(data);
        }
    }
    ::closedir(pDir);
}

} // namespace

HANDLE FindFirstFileA(LPCSTR pszPattern, WIN32_FIND_DATAA* pData)
{
    if (pszPattern == nullptr || pData == nullptr || platformShouldFail("FindFirstFileA", pszPattern)) {
        return INVALID_HANDLE_VALUE;
    }
    auto* pFind = new FindHandle;
    collect(pszPattern, pFind->found);
    // No match frees the handle and returns INVALID_HANDLE_VALUE, so nothing is left to close.
    if (pFind->found.empty()) {
        delete pFind;
        return INVALID_HANDLE_VALUE;
    }
    *pData = pFind->found[0];
    pFind->nNext = 1;
    return pFind;
}

BOOL FindNextFileA(HANDLE hFind, WIN32_FIND_DATAA* pData)
{
    auto* pFind = isUsableHandle(hFind) ? dynamic_cast<FindHandle*>(hFind) : nullptr;
    // Past the last entry the call keeps returning FALSE, and the handle stays open until
    // FindClose.
    if (pFind == nullptr || pData == nullptr || pFind->nNext >= pFind->found.size()) {
        return FALSE;
    }
    *pData = pFind->found[pFind->nNext++];
    return TRUE;
}

BOOL FindClose(HANDLE hFind)
{
    auto* pFind = isUsableHandle(hFind) ? dynamic_cast<FindHandle*>(hFind) : nullptr;
    if (pFind == nullptr) {
        return FALSE;
    }
    delete pFind;
    return TRUE;
}

BOOL FileTimeToLocalFileTime(const FILETIME* pUtc, FILETIME* pLocal)
{
    if (pUtc == nullptr || pLocal == nullptr) {
        return FALSE;
    }
    const std::uint64_t nTicks = ticksOf(*pUtc);
    const time_t tUnix = static_cast<time_t>(static_cast<std::int64_t>(nTicks / kTicksPerSecond) -
                                             static_cast<std::int64_t>(kSecondsFrom1601To1970));
    struct tm local {};
    if (::localtime_r(&tUnix, &local) == nullptr) {
        return FALSE;
    }
    // tm_gmtoff is the local offset at that moment, so UTC+8 adds 8 × 3600 × 10,000,000 ticks.
    const std::uint64_t nLocal = nTicks + static_cast<std::uint64_t>(static_cast<std::int64_t>(local.tm_gmtoff) *
                                                                     static_cast<std::int64_t>(kTicksPerSecond));
    *pLocal = {static_cast<DWORD>(nLocal), static_cast<DWORD>(nLocal >> 32)};
    return TRUE;
}

BOOL FileTimeToSystemTime(const FILETIME* pTime, SYSTEMTIME* pSystem)
{
    struct tm utc {};
    if (pTime == nullptr || pSystem == nullptr || !calendarOf(ticksOf(*pTime), utc)) {
        return FALSE;
    }
    pSystem->wYear = static_cast<WORD>(utc.tm_year + 1900);
    pSystem->wMonth = static_cast<WORD>(utc.tm_mon + 1);
    pSystem->wDayOfWeek = static_cast<WORD>(utc.tm_wday);
    pSystem->wDay = static_cast<WORD>(utc.tm_mday);
    pSystem->wHour = static_cast<WORD>(utc.tm_hour);
    pSystem->wMinute = static_cast<WORD>(utc.tm_min);
    pSystem->wSecond = static_cast<WORD>(utc.tm_sec);
    // 10,000 ticks make a millisecond, so a remainder of 12,345,678 ticks gives 1234 ms.
    pSystem->wMilliseconds = static_cast<WORD>((ticksOf(*pTime) % kTicksPerSecond) / 10'000);
    return TRUE;
}
