// Any bytes as RQ5.ini: Load refuses or every value reads.
#include <cstdint>
#include <string>

#include "IRQ5INI.h"
#include "scratch_file.h"

// Declared with C linkage; the linked component supplies the object queried for IRQ5INI.
extern "C" IKUnknown* CreateInstance(void*);

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, std::size_t nSize)
{
    // One scratch file serves every run and each run overwrites it; an input that cannot be
    // written is skipped.
    static const ScratchFile s_file("ini_fuzz", ".ini");
    if (!s_file.write(pData, nSize)) {
        return 0;
    }
    const std::string& sPath = s_file.path();
    IKUnknown* pObject = CreateInstance(nullptr);
    IRQ5INI* pIni = nullptr;
    pObject->QueryInterface(IID_IRQ5INI, reinterpret_cast<void**>(&pIni));
    pObject->Release();
    // Values are read only after Load accepts the file.
    if (KSucceeded(pIni->Load(sPath.c_str()))) {
        const char* const* ppszNames = nullptr;
        std::int32_t nCount = 0;
        // Each name from the key table is looked up again by name, so the name and value paths
        // both run.
        pIni->GetKeyTable(&ppszNames, nullptr, &nCount);
        for (std::int32_t i = 0; i < nCount; ++i) {
            std::int32_t nValue = 0;
            pIni->GetValue(ppszNames[i], &nValue);
        }
        std::int32_t* pValues = nullptr;
        std::int32_t* pKeys = nullptr;
        // GetAllValues hands out two arrays, and each goes back through the component's Free.
        pIni->GetAllValues(&pValues, &pKeys, &nCount);
        pIni->Free(&pValues);
        pIni->Free(&pKeys);
    }
    pIni->Release();
    return 0;
}
