#pragma once
// Loads 24-bit uncompressed BMP files into top-down r, g, b rows.
#include <cstddef>
#include <cstdint>

#include "KUnknown.h"

constexpr std::uint32_t BMPIMAGE_FORMAT_RGB24 = 7;

struct BmpImage
{
    // Height rows of nStride bytes each (3 x width, padded to 4 bytes),
    // top row first, pixels in r, g, b order; free with imgFreeBMP.
    std::uint8_t* pPixels;
    std::uint32_t nWidth;
    std::uint32_t nHeight;
    std::uint32_t nReserved1;
    std::uint32_t nFormat;
    std::uint32_t nReserved2;
};

// True when the file was a 24-bit uncompressed BMP (bottom-up or top-down)
// that holds all its rows; the record is cleared first and left clear on
// false. A height of 0 gives true and an image with no rows (no pixels).
K_EXPORT bool imgLoadBMP(const char* pszFileName, BmpImage* pImage);
// The same from the file's bytes.
K_EXPORT bool imgDecodeBMP(const std::uint8_t* pData, std::size_t nSize, BmpImage* pImage);
// Frees the pixels imgLoadBMP allocated and clears the record.
K_EXPORT void imgFreeBMP(BmpImage* pImage);

// The padded row length of a 24-bit image of the given width.
constexpr std::uint64_t bmpStride(std::uint64_t nWidth)
{
    return 3 * nWidth + (nWidth & 3);
}
