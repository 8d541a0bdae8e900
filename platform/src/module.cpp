/*
 * Stands in for the Windows module calls using dlopen. A DLL name is reduced to a lowercase base
 * name, and "<base>.so" is looked up beside the program, ignoring case. Loading and symbol lookup
 * can be made to fail on purpose through platformShouldFail, keyed on the base name or the symbol
 * name.
 */
#include "win32/module.h"

#include <dlfcn.h>
#include <link.h>

#include <cstring>
#include <string>

#include "platform/failure.h"
#include "platform/log.h"
#include "platform/paths.h"
#include "text_util.h"

namespace {

// "Data\\KoraFile32.DLL" -> "korafile32": the name the libraries are built under.
std::string libraryBaseName(const char* pszFileName)
{
    std::string sName(pszFileName);
    const auto nSlash = sName.find_last_of("\\/");
    if (nSlash != std::string::npos) {
        sName = sName.substr(nSlash + 1);
    }
    sName = lowercase(sName);
    // Only one suffix is removed, and none when the suffix is the whole name.
    for (const char* pszSuffix : {".dll", ".so"}) {
        const std::size_t nSuffix = std::strlen(pszSuffix);
        if (sName.size() > nSuffix && sName.compare(sName.size() - nSuffix, nSuffix, pszSuffix) == 0) {
            sName.resize(sName.size() - nSuffix);
            break;
        }
    }
    return sName;
}

} // namespace

HMODULE LoadLibraryA(LPCSTR pszFileName)
{
    if (pszFileName == nullptr) {
        return nullptr;
    }
    const std::string sBase = libraryBaseName(pszFileName);
    if (platformShouldFail("LoadLibraryA", sBase.c_str())) {
        return nullptr;
    }
    std::string sPath;
    // A library not found beside the program fails without a log line.
    if (!platformResolveBesideProgram((sBase + ".so").c_str(), sPath)) {
        return nullptr;
    }
    // RTLD_NOW resolves every symbol at load time, so an unresolved symbol fails here rather than
    // at its first call. RTLD_LOCAL keeps this library's symbols out of later lookups by other
    // libraries.
    void* pHandle = ::dlopen(sPath.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (pHandle == nullptr) {
        platformLog("cannot load %s: %s", sPath.c_str(), ::dlerror());
    }
    return static_cast<HMODULE>(pHandle);
}

FARPROC GetProcAddress(HMODULE hModule, LPCSTR pszProcName)
{
    if (hModule == nullptr || pszProcName == nullptr || platformShouldFail("GetProcAddress", pszProcName)) {
        return nullptr;
    }
    return reinterpret_cast<FARPROC>(::dlsym(hModule, pszProcName));
}

BOOL FreeLibrary(HMODULE hModule)
{
    return hModule != nullptr && ::dlclose(hModule) == 0 ? TRUE : FALSE;
}

DWORD GetModuleFileNameA(HMODULE hModule, LPSTR pszFileName, DWORD nSize)
{
    if (pszFileName == nullptr || nSize == 0) {
        return 0;
    }
    std::string sPath;
    if (hModule == nullptr) {
        // A null module means the program itself.
        sPath = platformProgramPath();
    } else {
        link_map* pMap = nullptr;
        if (::dlinfo(hModule, RTLD_DI_LINKMAP, &pMap) != 0 || pMap == nullptr) {
            return 0;
        }
        sPath = pMap->l_name;
    }
    // Like the Windows call: truncated to the buffer, always terminated.
    const std::size_t nCopy = sPath.size() < nSize ? sPath.size() : nSize - 1;
    std::memcpy(pszFileName, sPath.data(), nCopy);
    pszFileName[nCopy] = '\0';
    return static_cast<DWORD>(nCopy);
}
