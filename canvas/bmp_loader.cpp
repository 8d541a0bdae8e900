/*
 * Decodes 24-bit uncompressed BMPs, from memory or from a file, into a malloc'd buffer of top-down
 * rows with each pixel's bytes turned from the file's b, g, r into r, g, b. readLayout checks the
 * headers and confirms that every pixel row lies inside the data before anything is copied.
 * imgDecodeBMP then copies the rows one at a time, flipping bottom-up files. imgLoadBMP reads the
 * whole file through the platform's path resolution and hands the bytes to imgDecodeBMP, and
 * imgFreeBMP releases the buffer. Each entry point clears the record first, so every failure
 * leaves it zeroed.
 */
#include "canvas/bmp_loader.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "platform/paths.h"

namespace {

constexpr std::size_t kFileHeaderSize = 14;
constexpr std::uint32_t kInfoHeaderSize = 40;

// Little-endian, assembled byte by byte, so neither the host's byte order nor the alignment of p
// matters.
std::uint32_t readU32(const std::uint8_t* p)
{
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

std::uint16_t readU16(const std::uint8_t* p)
{
    return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}

// Where the pixel rows lie in the file; false for any form but a 24-bit
// uncompressed image whose rows the file holds in full.
struct BmpLayout
{
    std::uint32_t nWidth;
    std::uint32_t nHeight;
    bool bTopDown;
    std::uint64_t nStride;
    std::uint64_t nOffset;
};

bool readLayout(const std::uint8_t* pData, std::size_t nSize, BmpLayout& layout)
{
    if (pData == nullptr || nSize < kFileHeaderSize + kInfoHeaderSize || pData[0] != 'B' || pData[1] != 'M') {
        return false;
    }
    // The fields are read at the standard BMP offsets: pixel-data offset, info header size, width,
    // height, planes, bit count and compression.
    const std::uint32_t nOffset = readU32(pData + 10);
    const std::uint32_t nInfoSize = readU32(pData + 14);
    const auto nWidth = static_cast<std::int32_t>(readU32(pData + 18));
    const auto nHeight = static_cast<std::int32_t>(readU32(pData + 22));
    const std::uint16_t nPlanes = readU16(pData + 26);
    const std::uint16_t nBitCount = readU16(pData + 28);
    const std::uint32_t nCompression = readU32(pData + 30);
    // The most negative height is rejected because negating it would overflow. Any other negative
    // height marks a top-down file.
    if (nInfoSize < kInfoHeaderSize || nPlanes != 1 || nBitCount != 24 || nCompression != 0 || nWidth <= 0 ||
        nHeight == std::numeric_limits<std::int32_t>::min()) {
        return false;
    }
    layout.nWidth = static_cast<std::uint32_t>(nWidth);
    layout.bTopDown = nHeight < 0;
    layout.nHeight = static_cast<std::uint32_t>(nHeight < 0 ? -nHeight : nHeight);
    // For example, a width of 5 gives 15 + 1 = 16 bytes per row, and a width of 2 gives 6 + 2 = 8.
    layout.nStride = bmpStride(layout.nWidth);
    layout.nOffset = nOffset;
    // This cannot overflow: the stride is at most about 3 x 2^31 and the height at most 2^31, a
    // product below 2^64.
    const std::uint64_t nPixelBytes = layout.nStride * layout.nHeight;
    // nOffset <= nSize is tested before the subtraction, so nSize - nOffset cannot wrap around.
    return nOffset >= kFileHeaderSize + std::uint64_t{nInfoSize} && nOffset <= nSize &&
           nPixelBytes <= nSize - nOffset;
}

} // namespace

bool imgDecodeBMP(const std::uint8_t* pData, std::size_t nSize, BmpImage* pImage)
{
    if (pImage == nullptr) {
        return false;
    }
    std::memset(pImage, 0, sizeof(BmpImage));
    BmpLayout layout{};
    if (!readLayout(pData, nSize, layout)) {
        return false;
    }
    pImage->nWidth = layout.nWidth;
    pImage->nFormat = BMPIMAGE_FORMAT_RGB24;
    // A height of 0 succeeds with the width and format set but no pixel buffer.
    if (layout.nHeight == 0) {
        return true; // an image with no rows
    }
    const auto nStride = static_cast<std::size_t>(layout.nStride);
    // The product fits in size_t because readLayout already bounded it by nSize.
    auto* pPixels = static_cast<std::uint8_t*>(std::malloc(nStride * layout.nHeight));
    if (pPixels == nullptr) {
        std::memset(pImage, 0, sizeof(BmpImage));
        return false;
    }
    for (std::uint32_t nRow = 0; nRow < layout.nHeight; ++nRow) {
        // Bottom-up files hold the image's last row first.
        const std::uint32_t nFileRow = layout.bTopDown ? nRow : layout.nHeight - 1 - nRow;
        std::uint8_t* pRow = pPixels + nRow * nStride;
        std::memcpy(pRow, pData + layout.nOffset + nFileRow * nStride, nStride);
        for (std::uint32_t x = 0; x < layout.nWidth; ++x) {
            // Swapping bytes 0 and 2 of each pixel gives r, g, b order; the padding bytes at the
            // end of a row are left as the file had them.
            std::swap(pRow[3 * x], pRow[3 * x + 2]);
        }
    }
    // The pixels and height are stored only after every row has been copied.
    pImage->pPixels = pPixels;
    pImage->nHeight = layout.nHeight;
    return true;
}

bool imgLoadBMP(const char* pszFileName, BmpImage* pImage)
{
    // The record is cleared before the file name is checked, so it is zero on every failure path.
    if (pImage != nullptr) {
        std::memset(pImage, 0, sizeof(BmpImage));
    }
    if (pszFileName == nullptr || pImage == nullptr) {
        return false;
    }
    std::string sPath;
    platformResolvePath(pszFileName, sPath);
    std::FILE* pFile = std::fopen(sPath.c_str(), "rb");
    if (pFile == nullptr) {
        return false;
    }
    std::vector<std::uint8_t> data;
    std::uint8_t chunk[65536];
    std::size_t nRead = 0;
    // The file is read in 64 KiB chunks until fread returns 0; ferror then tells a read error
    // apart from the end of the file.
    while ((nRead = std::fread(chunk, 1, sizeof(chunk), pFile)) > 0) {
        data.insert(data.end(), chunk, chunk + nRead);
    }
    const bool bReadError = std::ferror(pFile) != 0;
    std::fclose(pFile);
    return !bReadError && imgDecodeBMP(data.data(), data.size(), pImage);
}

void imgFreeBMP(BmpImage* pImage)
{
    if (pImage == nullptr) {
        return;
    }
    // free accepts a null pointer, so a record with no rows, or one already freed, can be passed
    // again.
    std::free(pImage->pPixels);
    std::memset(pImage, 0, sizeof(BmpImage));
}
