// The BMP loader on arbitrary bytes: any input gives a clean refusal or an
// image whose every row can be read.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "canvas/bmp_loader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, std::size_t nSize)
{
    BmpImage image{};
    if (imgDecodeBMP(pData, nSize, &image)) {
        const std::uint64_t nBytes = bmpStride(image.nWidth) * image.nHeight;
        // An image with no rows has no pixels; any other has all of them.
        if ((image.pPixels == nullptr) != (image.nHeight == 0) || nBytes > nSize) {
            std::abort();
        }
        volatile std::uint8_t nSum = 0;
        for (std::uint64_t i = 0; i < nBytes; ++i) {
            nSum = static_cast<std::uint8_t>(nSum + image.pPixels[i]);
        }
        imgFreeBMP(&image);
    }
    return 0;
}
