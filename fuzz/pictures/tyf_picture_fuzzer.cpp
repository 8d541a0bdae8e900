// Picture::parse on arbitrary bytes: a .tyf file or data-bank entry.
#include <vector>

#include "pictures/picsource.h"
#include "pictures/screen_pixel_format.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, std::size_t nSize)
{
    // An exact-size copy, so that a read past the end is caught.
    const std::vector<std::uint8_t> bytes(pData, pData + nSize);
    setScreenRGB555(nSize % 2 != 0);
    Picture picture;
    if (picture.parse(bytes.data(), bytes.size()) && picture.m_nWidth > 0 && picture.m_nHeight > 0 &&
        picture.m_nWidth <= 256 && picture.m_nHeight <= 256) {
        std::vector<std::uint16_t> pixels(static_cast<std::size_t>(picture.m_nWidth) * picture.m_nHeight);
        picture.decodeToPixels(pixels.data(), static_cast<std::uint32_t>(picture.m_nWidth),
                               static_cast<std::uint32_t>(picture.m_nHeight), 0);
        picture.hitTest(picture.m_nWidth - 1, picture.m_nHeight - 1);
        std::vector<std::uint8_t> image;
        picture.buildFileImage(image);
    }
    return 0;
}
