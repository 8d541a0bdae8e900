#include "loader_client.h"

#include "ObjHub.h"
#include "win32/module.h"

namespace {

// A function of the loader, which is loaded by name for every use and never
// freed; null when the loader or the function cannot be had.
template <class TFunction>
TFunction loaderFunction(const char* pszName)
{
    HMODULE hLoader = LoadLibraryA(OBJHUB_LIBRARY);
    return hLoader != nullptr ? reinterpret_cast<TFunction>(GetProcAddress(hLoader, pszName)) : nullptr;
}

} // namespace

bool initLoader()
{
    auto pfnInit = loaderFunction<PFN_COMInit>("COMInit");
    if (pfnInit == nullptr) {
        return false;
    }
    pfnInit(0);
    return true;
}

void* makeThroughLoader(std::uint32_t nId, void* pArg)
{
    auto pfnCreate = loaderFunction<PFN_COMCreateInstance>("COMCreateInstance");
    IKUnknown* pObject = pfnCreate != nullptr ? pfnCreate(nId, pArg) : nullptr;
    if (pObject == nullptr) {
        return nullptr;
    }
    void* pInterface = nullptr;
    const KSTATUS nStatus = pObject->QueryInterface(nId, &pInterface);
    pObject->Release();
    return KFailed(nStatus) ? nullptr : pInterface;
}

void releaseThroughLoader(std::uint32_t nId)
{
    auto pfnRelease = loaderFunction<PFN_COMRelease>("COMRelease");
    if (pfnRelease != nullptr) {
        pfnRelease(nId);
    }
}
