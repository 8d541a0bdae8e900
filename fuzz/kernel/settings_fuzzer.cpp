// Any bytes as Data\System.setting: the record is read through the file
// component and every value stays in its range.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "kernel/game_kernel.h"
#include "kernel/system_settings.h"
#include "scratch_folder.h"

namespace {

// A test's scratch folder to run in (it fails with a line naming the path
// when the name is taken by anything but a folder of this user's), removed
// with everything in it when the fuzzer ends.
struct RunFolder
{
    RunFolder()
    {
        std::filesystem::create_directories(m_folder.path() / "Data");
        std::filesystem::current_path(m_folder.path());
    }
    RunFolder(const RunFolder&) = delete;
    RunFolder& operator=(const RunFolder&) = delete;
    ~RunFolder()
    {
        std::error_code error;
        std::filesystem::current_path(std::filesystem::temp_directory_path(), error);
    }
    ScratchFolder m_folder{"settings_fuzz"};
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, std::size_t nSize)
{
    static const RunFolder s_folder;
    std::ofstream("Data/System.setting", std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(pData), static_cast<std::streamsize>(nSize));
    GameKernel kernel;
    kernel.m_messageBox = [](HWND, const char*, const char*, UINT) { return 1; };
    SystemSettings settings(&kernel);
    settings.load();
    if (settings.m_nGameSpeed < 0 || settings.m_nGameSpeed > 100 || settings.m_nInputSpeed < INPUT_SPEED_LOWEST ||
        settings.m_nInputSpeed > INPUT_SPEED_HIGHEST) {
        std::abort();
    }
    for (std::uint8_t bOption : settings.m_bOption) {
        if (bOption > 1) {
            std::abort();
        }
    }
    return 0;
}
