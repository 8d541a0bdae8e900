/*
 * Creates and releases objects by id through two functions that the loader library exports, and
 * looks up each export by name on every call. makeThroughLoader creates an object with
 * COMCreateInstance, asks it for the interface of the same id and then drops the creation
 * reference. releaseThroughLoader hands the id to COMRelease.
 */
#include "loader_client.h"

#include "ObjHub.h"
#include "win32/module.h"

namespace {

// The loader is loaded by name for every use and never freed.
HMODULE loadLoader()
{
    return LoadLibraryA(OBJHUB_LIBRARY);
}

} // namespace

void* makeThroughLoader(std::uint32_t nId, void* pArg)
{
    HMODULE hLoader = loadLoader();
    if (hLoader == nullptr) {
        return nullptr;
    }
    auto pfnCreate = reinterpret_cast<PFN_COMCreateInstance>(GetProcAddress(hLoader, "COMCreateInstance"));
    // A missing export is treated the same as a failed create, so the caller gets null in both
    // cases.
    IKUnknown* pObject = pfnCreate != nullptr ? pfnCreate(nId, pArg) : nullptr;
    if (pObject == nullptr) {
        return nullptr;
    }
    void* pInterface = nullptr;
    const KSTATUS nStatus = pObject->QueryInterface(nId, &pInterface);
    // The creation reference is dropped whether or not the query succeeds. A failed query
    // therefore returns null without this code keeping the object.
    pObject->Release();
    return KFailed(nStatus) ? nullptr : pInterface;
}

void releaseThroughLoader(std::uint32_t nId)
{
    HMODULE hLoader = loadLoader();
    auto pfnRelease = hLoader != nullptr ? reinterpret_cast<PFN_COMRelease>(GetProcAddress(hLoader, "COMRelease")) : nullptr;
    if (pfnRelease != nullptr) {
        pfnRelease(nId);
    }
}
