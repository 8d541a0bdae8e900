/*
 * Finds files named by Windows-style paths on a case-sensitive file system. A path is split on
 * either kind of slash, and each part that does not exist as written is replaced by a directory
 * entry that differs from it only in case. The file also locates the running program through
 * /proc/self/exe. When the program's folder holds the data, it can move the working directory
 * there.
 */
#include "platform/paths.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <string>
#include <vector>

#include "platform/log.h"
#include "text_util.h"

namespace {

bool pathExists(const std::string& sPath)
{
    struct stat st {};
    return ::stat(sPath.c_str(), &st) == 0;
}

std::vector<std::string> splitComponents(const char* pszPath)
{
    std::vector<std::string> parts;
    std::string sPart;
    // Empty parts are dropped, so "a//b\\c" gives a, b and c; the caller checks for a leading
    // slash itself.
    for (const char* p = pszPath; *p != '\0'; ++p) {
        if (*p == '\\' || *p == '/') {
            if (!sPart.empty()) {
                parts.push_back(sPart);
            }
            sPart.clear();
        } else {
            sPart += *p;
        }
    }
    if (!sPart.empty()) {
        parts.push_back(sPart);
    }
    return parts;
}

// The entry of sDir whose name equals sName without regard to case, if any.
bool findEntryAnyCase(const std::string& sDir, const std::string& sName, std::string& sFound)
{
    DIR* pDir = ::opendir(sDir.empty() ? "." : sDir.c_str());
    if (pDir == nullptr) {
        return false;
    }
    const std::string sWanted = lowercase(sName);
    bool bFound = false;
    // Takes the first match in directory order; when several entries differ only in case, which
    // one wins depends on that order.
    while (const dirent* pEntry = ::readdir(pDir)) {
        if (lowercase(pEntry->d_name) == sWanted) {
            sFound = pEntry->d_name;
            bFound = true;
            break;
        }
    }
    ::closedir(pDir);
    return bFound;
}

std::string joinPath(const std::string& sDir, const std::string& sName)
{
    if (sDir.empty()) {
        return sName;
    }
    if (sDir.back() == '/') {
        return sDir + sName;
    }
    return sDir + "/" + sName;
}

} // namespace

std::string platformProgramPath()
{
    char szPath[PATH_MAX];
    // readlink does not terminate the string, so the returned length bounds it.
    const ssize_t nLength = ::readlink("/proc/self/exe", szPath, sizeof(szPath) - 1);
    if (nLength <= 0) {
        return {};
    }
    return std::string(szPath, static_cast<std::size_t>(nLength));
}

std::string platformProgramDirectory()
{
    const std::string sPath = platformProgramPath();
    const auto nSlash = sPath.rfind('/');
    // "/opt/game/run" gives "/opt/game", "/run" gives "/", and an empty or slash-free path gives
    // ".".
    return nSlash == std::string::npos ? "." : sPath.substr(0, nSlash == 0 ? 1 : nSlash);
}

bool platformResolvePath(const char* pszPath, std::string& sResolved, const char* pszBase)
{
    if (pszPath == nullptr) {
        sResolved.clear();
        return false;
    }
    const bool bAbsolute = pszPath[0] == '/';
    // Absolute paths ignore pszBase; a null base means the current directory.
    std::string sCurrent = bAbsolute ? "/" : (pszBase != nullptr ? pszBase : "");
    bool bExists = true;
    for (const std::string& sPart : splitComponents(pszPath)) {
        if (sPart == ".") {
            continue;
        }
        std::string sCandidate = joinPath(sCurrent, sPart);
        if (bExists && !pathExists(sCandidate)) {
            std::string sFound;
            // ".." is never matched by case. Once one part is missing, the remaining parts are
            // appended as written and no longer searched. Example: "DATA\\Sound.wav" with base
            // "/g", where "/g/data/sound.wav" exists, resolves to that path.
            if (sPart != ".." && findEntryAnyCase(sCurrent, sPart, sFound)) {
                sCandidate = joinPath(sCurrent, sFound);
            } else {
                bExists = false;
            }
        }
        sCurrent = sCandidate;
    }
    // sResolved is filled in even when the path does not exist.
    sResolved = sCurrent.empty() ? "." : sCurrent;
    return bExists && pathExists(sResolved);
}

bool platformResolveBesideProgram(const char* pszPath, std::string& sResolved)
{
    const std::string sBase = platformProgramDirectory();
    return platformResolvePath(pszPath, sResolved, sBase.c_str());
}

bool platformSettleWorkingDirectory()
{
    constexpr const char* kDataFolder = "Data";
    std::string sFound;
    // When Data is already in the working directory, nothing changes and the call returns false.
    if (findEntryAnyCase(".", kDataFolder, sFound)) {
        return false;
    }
    const std::string sProgramFolder = platformProgramDirectory();
    // Returns true only when the working directory was changed.
    if (!findEntryAnyCase(sProgramFolder, kDataFolder, sFound) || ::chdir(sProgramFolder.c_str()) != 0) {
        return false;
    }
    platformLog("working in %s, where the program's data is", sProgramFolder.c_str());
    return true;
}
