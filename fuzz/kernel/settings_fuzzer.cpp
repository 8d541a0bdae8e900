// Any bytes as Data\System.setting: the record is read through the file
// component and every value stays in its range.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "kernel/game_kernel.h"
#include "kernel/system_settings.h"

namespace {

bool enterScratchFolder()
{
    const auto folder = std::filesystem::temp_directory_path() / ("rq5_settings_fuzz_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder / "Data");
    std::filesystem::current_path(folder);
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, std::size_t nSize)
{
    static const bool bReady = enterScratchFolder();
    (void)bReady;
    std::ofstream("Data/System.setting", std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(pData), static_cast<std::streamsize>(nSize));
    GameKernel kernel;
    kernel.m_messageBox = [](HWND, const char*, const char*, UINT) { return 1; };
    SystemSettings settings(&kernel);
    settings.load();
    if (settings.m_nGameSpeed < 0 || settings.m_nGameSpeed > 100) {
        std::abort();
    }
    for (std::uint8_t bOption : settings.m_bOption) {
        if (bOption > 1) {
            std::abort();
        }
    }
    return 0;
}
