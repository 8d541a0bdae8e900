// RQ5.ini with the default counts, written by the settings library itself.
#include "IRQ5INI.h"
#include "sample_data_set.h"
#include "win32/module.h"

bool buildSettingsFamily(SampleDataSet& data)
{
    HMODULE hLibrary = LoadLibraryA("RQ5INIDLL.dll");
    auto pfnCreate = hLibrary != nullptr ? reinterpret_cast<PFN_CreateInstance>(GetProcAddress(hLibrary, "CreateInstance"))
                                         : nullptr;
    IKUnknown* pObject = pfnCreate != nullptr ? pfnCreate(nullptr) : nullptr;
    if (pObject == nullptr) {
        return false;
    }
    IRQ5INI* pIni = nullptr;
    const KSTATUS nQuery = pObject->QueryInterface(IID_IRQ5INI, reinterpret_cast<void**>(&pIni));
    pObject->Release();
    if (KFailed(nQuery)) {
        return false;
    }
    data.makeFoldersFor("RQ5.ini");
    const KSTATUS nWrite = pIni->WriteDefaults(data.outputPath("RQ5.ini").c_str());
    pIni->Release();
    return KSucceeded(nWrite);
}
