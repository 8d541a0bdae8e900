// PNG files read back by tests and tools: any bytes give an error or a
// picture, never a crash or a read past the end.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>

#include "platform/png.h"

namespace {

// The input's file, removed when the fuzzer ends.
struct ScratchFile
{
    ScratchFile() = default;
    ScratchFile(const ScratchFile&) = delete;
    ScratchFile& operator=(const ScratchFile&) = delete;
    ~ScratchFile() { std::remove(sPath.c_str()); }
    std::string sPath =
        (std::filesystem::temp_directory_path() / ("rq5_png_fuzz_" + std::to_string(::getpid()) + ".png")).string();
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
    PlatformRgbImage image;
    if (platformReadPng(sPath.c_str(), image)) {
        if (image.rgb.size() != static_cast<std::size_t>(image.nWidth) * static_cast<std::size_t>(image.nHeight) * 3) {
            std::abort();
        }
    }
    return 0;
}
