// RQ5.ini with the default counts, written by the settings library itself;
// the door types raised to the two leaves every store door has.
#include <fstream>
#include <iterator>
#include <vector>

#include "IRQ5INI.h"
#include "sample_data_set.h"
#include "win32/module.h"

namespace {

constexpr std::int32_t kDoorTypeKey = 4;
constexpr std::int32_t kDoorTypes = 2;

// The file is a count of pairs, then (key, value) pairs of int32.
bool raiseDoorTypeCount(SampleDataSet& data)
{
    std::ifstream in(data.outputPath("RQ5.ini"), std::ios::binary);
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    for (std::size_t i = 4; i + 8 <= bytes.size(); i += 8) {
        if (bytes[i] == kDoorTypeKey && bytes[i + 1] == 0 && bytes[i + 2] == 0 && bytes[i + 3] == 0) {
            bytes[i + 4] = kDoorTypes;
            return data.writeFile("RQ5.ini", bytes);
        }
    }
    return false;
}

} // namespace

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
    return KSucceeded(nWrite) && raiseDoorTypeCount(data);
}
