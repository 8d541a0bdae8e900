/*
 * Converts 16-bit frames (RGB565 or a 5-5-5 layout) into packed 8-bit RGB and writes them as PNG,
 * and reads any PNG back as packed 8-bit RGB. Writing converts every pixel into one buffer, then
 * writeRows streams it into a ".part" file, which replaces the target by rename only after libpng
 * and fflush both succeed. Reading opens the file, then readRows has libpng expand palette, gray
 * and 16-bit input and drop alpha, so each row comes out as width*3 bytes. On any read failure the
 * image is reset to empty.
 */
#include <png.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <unistd.h>

#include "platform/log.h"
#include "platform/png.h"

namespace {

// Widens a 5-bit channel to 8 bits by repeating its top bits in the low ones: 0 gives 0, and 31
// gives 248|7 = 255.
std::uint8_t expand5(unsigned nValue)
{
    return static_cast<std::uint8_t>((nValue << 3) | (nValue >> 2));
}

// The same for 6 bits: 63 gives 252|3 = 255, and 32 gives 128|2 = 130.
std::uint8_t expand6(unsigned nValue)
{
    return static_cast<std::uint8_t>((nValue << 2) | (nValue >> 4));
}

// Closes the file when the scope ends, on every return path; a null pointer is left alone.
struct FileCloser
{
    std::FILE* pFile;
    ~FileCloser()
    {
        if (pFile != nullptr) {
            std::fclose(pFile);
        }
    }
};

// libpng reports errors by longjmp; these functions keep no objects with
// destructors alive across the setjmp.
bool writeRows(std::FILE* pFile, const std::uint8_t* pRgb, int nWidth, int nHeight)
{
    png_structp pPng = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (pPng == nullptr) {
        return false;
    }
    png_infop pInfo = png_create_info_struct(pPng);
    // setjmp returns nonzero again when libpng jumps back from an error in any later call, so this
    // branch also frees the structs after a failed write.
    if (pInfo == nullptr || setjmp(png_jmpbuf(pPng))) {
        png_destroy_write_struct(&pPng, &pInfo);
        return false;
    }
    png_init_io(pPng, pFile);
    png_set_IHDR(pPng, pInfo, static_cast<png_uint_32>(nWidth), static_cast<png_uint_32>(nHeight), 8,
                 PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(pPng, pInfo);
    for (int y = 0; y < nHeight; ++y) {
        // Rows are packed with no padding, so row y starts at y*width*3 bytes.
        png_write_row(pPng, pRgb + static_cast<std::size_t>(y) * static_cast<std::size_t>(nWidth) * 3);
    }
    png_write_end(pPng, pInfo);
    png_destroy_write_struct(&pPng, &pInfo);
    return true;
}

bool readRows(std::FILE* pFile, PlatformRgbImage* pImage, std::uint8_t* pRowBuffer, std::size_t nRowBuffer)
{
    png_structp pPng = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (pPng == nullptr) {
        return false;
    }
    png_infop pInfo = png_create_info_struct(pPng);
    // As in writeRows, a libpng error in any call below lands here and frees both structs.
    if (pInfo == nullptr || setjmp(png_jmpbuf(pPng))) {
        png_destroy_read_struct(&pPng, &pInfo, nullptr);
        return false;
    }
    png_init_io(pPng, pFile);
    png_read_info(pPng, pInfo);
    // These transforms turn palette, gray, 16-bit and alpha input into 8-bit RGB;
    // png_read_update_info then reports the transformed row size that is checked below.
    png_set_expand(pPng);
    png_set_strip_16(pPng);
    png_set_strip_alpha(pPng);
    png_set_gray_to_rgb(pPng);
    png_set_interlace_handling(pPng);
    png_read_update_info(pPng, pInfo);
    const png_uint_32 nWidth = png_get_image_width(pPng, pInfo);
    const png_uint_32 nHeight = png_get_image_height(pPng, pInfo);
    // Caps each side at 16384 and rejects rows that are not exactly width*3 bytes or do not fit
    // the caller's buffer.
    if (nWidth == 0 || nHeight == 0 || nWidth > 16384 || nHeight > 16384 ||
        png_get_rowbytes(pPng, pInfo) != static_cast<std::size_t>(nWidth) * 3 || nWidth * 3 > nRowBuffer) {
        png_destroy_read_struct(&pPng, &pInfo, nullptr);
        return false;
    }
    pImage->nWidth = static_cast<int>(nWidth);
    pImage->nHeight = static_cast<int>(nHeight);
    pImage->rgb.resize(static_cast<std::size_t>(nWidth) * nHeight * 3);
    // Each interlace pass fills only part of a row, so the row gathered so far is copied into the
    // buffer first and libpng adds this pass to it; a non-interlaced image has one pass.
    const int nPasses = png_set_interlace_handling(pPng);
    for (int nPass = 0; nPass < nPasses; ++nPass) {
        for (png_uint_32 y = 0; y < nHeight; ++y) {
            std::uint8_t* pRow = &pImage->rgb[static_cast<std::size_t>(y) * nWidth * 3];
            std::memcpy(pRowBuffer, pRow, nWidth * 3);
            png_read_row(pPng, pRowBuffer, nullptr);
            std::memcpy(pRow, pRowBuffer, nWidth * 3);
        }
    }
    png_destroy_read_struct(&pPng, &pInfo, nullptr);
    return true;
}

} // namespace

void platformPixelToRgb(std::uint16_t nPixel, PlatformPixelFormat eFormat, std::uint8_t* pRgb)
{
    // RGB565 takes red from bits 11-15 and six green bits; the other layout takes red from bits
    // 10-14 and five green bits, ignoring bit 15. Blue is the low five bits in both.
    if (eFormat == PlatformPixelFormat::RGB565) {
        pRgb[0] = expand5((nPixel >> 11) & 0x1F);
        pRgb[1] = expand6((nPixel >> 5) & 0x3F);
    } else {
        pRgb[0] = expand5((nPixel >> 10) & 0x1F);
        pRgb[1] = expand5((nPixel >> 5) & 0x1F);
    }
    pRgb[2] = expand5(nPixel & 0x1F);
}

bool platformWritePng16(const char* pszPath, const void* pPixels, int nPitch, int nWidth, int nHeight,
                        PlatformPixelFormat eFormat)
{
    // nPitch counts bytes and must hold at least two bytes per pixel.
    if (pszPath == nullptr || pPixels == nullptr || nWidth <= 0 || nHeight <= 0 || nPitch < nWidth * 2) {
        return false;
    }
    std::vector<std::uint8_t> rgb(static_cast<std::size_t>(nWidth) * static_cast<std::size_t>(nHeight) * 3);
    const auto* pRow = static_cast<const std::uint8_t*>(pPixels);
    std::uint8_t* pOut = rgb.data();
    for (int y = 0; y < nHeight; ++y, pRow += nPitch) {
        for (int x = 0; x < nWidth; ++x, pOut += 3) {
            std::uint16_t nPixel = 0;
            // Reads the pixel in host byte order without an unaligned access.
            std::memcpy(&nPixel, pRow + x * 2, 2);
            platformPixelToRgb(nPixel, eFormat, pOut);
        }
    }
    // Writing to a side file and renaming it keeps a half-written PNG from appearing at pszPath.
    const std::string sTemp = std::string(pszPath) + ".part";
    bool bWritten = false;
    {
        FileCloser file{std::fopen(sTemp.c_str(), "wb")};
        if (file.pFile == nullptr) {
            platformLog("cannot write %s", pszPath);
            return false;
        }
        // The inner scope closes the file before the rename below.
        bWritten = writeRows(file.pFile, rgb.data(), nWidth, nHeight) && std::fflush(file.pFile) == 0;
    }
    if (!bWritten || std::rename(sTemp.c_str(), pszPath) != 0) {
        ::unlink(sTemp.c_str());
        platformLog("cannot write %s", pszPath);
        return false;
    }
    return true;
}

bool platformWritePng(const char* pszPath, const PlatformFrame& frame)
{
    // pixels holds one packed 16-bit value per pixel, so the pitch passed on is width*2.
    if (frame.pixels.size() < static_cast<std::size_t>(frame.nWidth) * static_cast<std::size_t>(frame.nHeight)) {
        return false;
    }
    return platformWritePng16(pszPath, frame.pixels.data(), frame.nWidth * 2, frame.nWidth, frame.nHeight,
                              frame.eFormat);
}

bool platformReadPng(const char* pszPath, PlatformRgbImage& image)
{
    // Starts empty, so a failed open leaves no earlier image behind.
    image = PlatformRgbImage{};
    FileCloser file{pszPath != nullptr ? std::fopen(pszPath, "rb") : nullptr};
    if (file.pFile == nullptr) {
        platformLog("cannot open %s", pszPath != nullptr ? pszPath : "(null)");
        return false;
    }
    // Sized for the widest row readRows accepts, 16384 pixels of 3 bytes.
    std::vector<std::uint8_t> rowBuffer(16384 * 3);
    if (!readRows(file.pFile, &image, rowBuffer.data(), rowBuffer.size())) {
        image = PlatformRgbImage{};
        platformLog("%s is not a readable PNG picture", pszPath);
        return false;
    }
    return true;
}
