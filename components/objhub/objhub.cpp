// The component loader: makes a component by interface id by loading the
// library that serves it and calling its CreateInstance.
#include <cstdio>
#include <mutex>
#include <string>
#include <unordered_map>

#include "KUnknown.h"
#include "ObjHub.h"
#include "library_table.h"
#include "platform/failure.h"
#include "platform/log.h"
#include "win32/module.h"

namespace {

// Libraries stay loaded once loaded, as the game expects of its components.
PFN_CreateInstance findFactory(const char* pszLibrary)
{
    // One mutex guards the cache for all callers and stays held across LoadLibraryA, so two
    // threads asking for the same library cannot both load it and insert it.
    static std::mutex s_mutex;
    static std::unordered_map<std::string, PFN_CreateInstance> s_factories;
    std::lock_guard lock(s_mutex);
    auto it = s_factories.find(pszLibrary);
    if (it != s_factories.end()) {
        return it->second;
    }
    // A library that fails to load or lacks CreateInstance is not cached, so every later request
    // for it tries again.
    HMODULE hLibrary = LoadLibraryA(pszLibrary);
    if (hLibrary == nullptr) {
        platformLog("loader: library %s is not available", pszLibrary);
        return nullptr;
    }
    auto pfnCreate = reinterpret_cast<PFN_CreateInstance>(GetProcAddress(hLibrary, "CreateInstance"));
    if (pfnCreate == nullptr) {
        platformLog("loader: %s has no CreateInstance", pszLibrary);
        // Unloaded at once, since nothing keeps a library that has no factory.
        FreeLibrary(hLibrary);
        return nullptr;
    }
    s_factories.emplace(pszLibrary, pfnCreate);
    return pfnCreate;
}

} // namespace

K_EXPORT std::int32_t COMInit(std::uint32_t)
{
    return 0;
}

K_EXPORT IKUnknown* COMCreateInstance(std::uint32_t nInterfaceId, void* pArg)
{
    // Ten characters plus the terminator, e.g. 0x0000002a for id 42; the same text names the id to
    // platformShouldFail and in the log.
    char szId[16];
    std::snprintf(szId, sizeof(szId), "0x%08x", nInterfaceId);
    if (platformShouldFail("COMCreateInstance", szId)) {
        return nullptr;
    }
    const char* pszLibrary = findComponentLibrary(nInterfaceId);
    if (pszLibrary == nullptr) {
        platformLog("loader: no library makes interface %s", szId);
        return nullptr;
    }
    PFN_CreateInstance pfnCreate = findFactory(pszLibrary);
    // A null factory has already been logged by findFactory.
    return pfnCreate != nullptr ? pfnCreate(pArg) : nullptr;
}

K_EXPORT std::int32_t COMRelease(std::uint32_t)
{
    return 0;
}
