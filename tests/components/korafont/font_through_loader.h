#pragma once
// The font component as the kernel gets it: by id through the loader.
#include "IKFont.h"
#include "ObjHub.h"
#include "win32/module.h"

class FontThroughLoader
{
public:
    FontThroughLoader()
    {
        m_hLoader = LoadLibraryA(OBJHUB_LIBRARY);
        auto pfnInit = reinterpret_cast<PFN_COMInit>(GetProcAddress(m_hLoader, "COMInit"));
        auto pfnCreate = reinterpret_cast<PFN_COMCreateInstance>(GetProcAddress(m_hLoader, "COMCreateInstance"));
        if (pfnInit == nullptr || pfnCreate == nullptr) {
            return;
        }
        pfnInit(0);
        IKUnknown* pObject = pfnCreate(IID_IKFont, nullptr);
        if (pObject != nullptr) {
            pObject->QueryInterface(IID_IKFont, reinterpret_cast<void**>(&m_pFont));
            pObject->Release();
        }
    }
    ~FontThroughLoader()
    {
        KSafeRelease(m_pFont);
        if (m_hLoader != nullptr) {
            FreeLibrary(m_hLoader);
        }
    }
    FontThroughLoader(const FontThroughLoader&) = delete;
    FontThroughLoader& operator=(const FontThroughLoader&) = delete;

    // Null when the loader or the component could not be had.
    IKFont* font() const { return m_pFont; }

private:
    HMODULE m_hLoader = nullptr;
    IKFont* m_pFont = nullptr;
};
