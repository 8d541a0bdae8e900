// PNG files read back by tests and tools: any bytes give an error or a
// picture, never a crash or a read past the end.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "scratch_file.h"

#include "platform/png.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, std::size_t nSize)
{
    static const ScratchFile s_file("png_fuzz", ".png");
    if (!s_file.write(pData, nSize)) {
        return 0;
    }
    const std::string& sPath = s_file.path();
    PlatformRgbImage image;
    if (platformReadPng(sPath.c_str(), image)) {
        if (image.rgb.size() != static_cast<std::size_t>(image.nWidth) * static_cast<std::size_t>(image.nHeight) * 3) {
            std::abort();
        }
    }
    return 0;
}
