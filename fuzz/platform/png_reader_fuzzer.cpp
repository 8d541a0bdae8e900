// PNG files read back by tests and tools: any bytes give an error or a
// picture, never a crash or a read past the end.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "platform/png.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, std::size_t nSize)
{
    static const std::string s_sPath = "/tmp/rq5_png_fuzz_" + std::to_string(::getpid()) + ".png";
    std::FILE* pFile = std::fopen(s_sPath.c_str(), "wb");
    if (pFile == nullptr) {
        return 0;
    }
    std::fwrite(pData, 1, nSize, pFile);
    std::fclose(pFile);
    PlatformRgbImage image;
    if (platformReadPng(s_sPath.c_str(), image)) {
        if (image.rgb.size() != static_cast<std::size_t>(image.nWidth) * static_cast<std::size_t>(image.nHeight) * 3) {
            std::abort();
        }
    }
    return 0;
}
