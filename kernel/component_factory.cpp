#include "kernel/component_factory.h"

#include "ObjHub.h"
#include "win32/module.h"

void* createComponentInterface(std::uint32_t nId)
{
    // The loader stays loaded for the life of the program, as the game never
    // frees it.
    HMODULE hLoader = LoadLibraryA(OBJHUB_LIBRARY);
    if (hLoader == nullptr) {
        return nullptr;
    }
    auto pfnInit = reinterpret_cast<PFN_COMInit>(GetProcAddress(hLoader, "COMInit"));
    auto pfnCreate =
        reinterpret_cast<PFN_COMCreateInstance>(GetProcAddress(hLoader, "COMCreateInstance"));
    if (pfnInit == nullptr || pfnCreate == nullptr) {
        return nullptr;
    }
    pfnInit(0);
    IKUnknown* pObject = pfnCreate(nId, nullptr);
    if (pObject == nullptr) {
        return nullptr;
    }
    void* pInterface = nullptr;
    const KSTATUS nStatus = pObject->QueryInterface(nId, &pInterface);
    pObject->Release();
    return KFailed(nStatus) ? nullptr : pInterface;
}

bool loadComponentLoader()
{
    HMODULE hLoader = LoadLibraryA(OBJHUB_LIBRARY);
    if (hLoader == nullptr) {
        return false;
    }
    auto pfnInit = reinterpret_cast<PFN_COMInit>(GetProcAddress(hLoader, "COMInit"));
    if (pfnInit == nullptr) {
        return false;
    }
    pfnInit(0);
    return true;
}
