// Any bytes as RQ5.ini: Load refuses or every value reads.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>

#include "IRQ5INI.h"

extern "C" IKUnknown* CreateInstance(void*);

namespace {

// The input's file, removed when the fuzzer ends.
struct ScratchFile
{
    ScratchFile() = default;
    ScratchFile(const ScratchFile&) = delete;
    ScratchFile& operator=(const ScratchFile&) = delete;
    ~ScratchFile() { std::remove(sPath.c_str()); }
    std::string sPath =
        (std::filesystem::temp_directory_path() / ("rq5_ini_fuzz_" + std::to_string(::getpid()) + ".ini")).string();
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, std::size_t nSize)
{
    static const ScratchFile s_file;
    const std::string& sPath = s_file.sPath;
    std::FILE* pFile = std::fopen(sPath.c_str(), "wb");
    if (pFile == nullptr) {
        return 0;
    }
    std::fwrite(pData, 1, nSize, pFile);
    std::fclose(pFile);
    IKUnknown* pObject = CreateInstance(nullptr);
    IRQ5INI* pIni = nullptr;
    pObject->QueryInterface(IID_IRQ5INI, reinterpret_cast<void**>(&pIni));
    pObject->Release();
    if (KSucceeded(pIni->Load(sPath.c_str()))) {
        const char* const* ppszNames = nullptr;
        std::int32_t nCount = 0;
        pIni->GetKeyTable(&ppszNames, nullptr, &nCount);
        for (std::int32_t i = 0; i < nCount; ++i) {
            std::int32_t nValue = 0;
            pIni->GetValue(ppszNames[i], &nValue);
        }
        std::int32_t* pValues = nullptr;
        std::int32_t* pKeys = nullptr;
        pIni->GetAllValues(&pValues, &pKeys, &nCount);
        pIni->Free(&pValues);
        pIni->Free(&pKeys);
    }
    pIni->Release();
    return 0;
}
