/*
 * Tests the expansion of 16-bit pixels to 8-bit RGB, and PNG writing and reading in the scratch
 * folder under a png_ prefix. Images written with platformWritePng or platformWritePng16 must read
 * back exactly as platformPixelToRgb converts each pixel, with row padding skipped. Bad arguments,
 * unwritable paths, cut files and foreign files must fail. A failed write leaves an older file at
 * the same path unchanged.
 */
#include <filesystem>
#include <cstring>
#include <fstream>
#include <unistd.h>

#include <gtest/gtest.h>

#include "platform/png.h"
#include "scratch_folder.h"

namespace fs = std::filesystem;

namespace {

fs::path scratchFile(const char* pszName)
{
    return scratchPath(std::string("png_") + pszName);
}

TEST(PixelToRgb, ExpandsBothFormatsToFullRange)
{
    // A full field maps to 255, not 248. In the last case the 6-bit green field is 32. 32*255/63
    // is about 129.5, and 130 is expected.
    struct Case { std::uint16_t nPixel; PlatformPixelFormat eFormat; std::uint8_t r, g, b; };
    const Case cases[] = {
        {0xFFFF, PlatformPixelFormat::RGB565, 255, 255, 255},
        {0x7FFF, PlatformPixelFormat::RGB555, 255, 255, 255},
        {0xF800, PlatformPixelFormat::RGB565, 255, 0, 0},
        {0x07E0, PlatformPixelFormat::RGB565, 0, 255, 0},
        {0x7C00, PlatformPixelFormat::RGB555, 255, 0, 0},
        {0x03E0, PlatformPixelFormat::RGB555, 0, 255, 0},
        {0x001F, PlatformPixelFormat::RGB555, 0, 0, 255},
        {0x0400, PlatformPixelFormat::RGB565, 0, 130, 0}, // green 32 of 63
    };
    for (const Case& c : cases) {
        std::uint8_t rgb[3] = {};
        platformPixelToRgb(c.nPixel, c.eFormat, rgb);
        EXPECT_EQ(rgb[0], c.r) << std::hex << c.nPixel;
        EXPECT_EQ(rgb[1], c.g) << std::hex << c.nPixel;
        EXPECT_EQ(rgb[2], c.b) << std::hex << c.nPixel;
    }
}

TEST(PngFile, FrameWrittenAndReadBackKeepsEveryPixel)
{
    PlatformFrame frame;
    frame.nWidth = 37;
    frame.nHeight = 5;
    frame.eFormat = PlatformPixelFormat::RGB565;
    for (int i = 0; i < frame.nWidth * frame.nHeight; ++i) {
        // i*1777 truncated to 16 bits varies every field across the 185 pixels.
        frame.pixels.push_back(static_cast<std::uint16_t>(i * 1777));
    }
    const fs::path path = scratchFile("frame.png");
    ASSERT_TRUE(platformWritePng(path.c_str(), frame));
    // A successful write leaves no .part file beside the target.
    EXPECT_FALSE(fs::exists(path.string() + ".part"));

    PlatformRgbImage image;
    ASSERT_TRUE(platformReadPng(path.c_str(), image));
    ASSERT_EQ(image.nWidth, 37);
    ASSERT_EQ(image.nHeight, 5);
    for (int i = 0; i < frame.nWidth * frame.nHeight; ++i) {
        std::uint8_t expected[3];
        platformPixelToRgb(frame.pixels[static_cast<std::size_t>(i)], frame.eFormat, expected);
        ASSERT_EQ(0, std::memcmp(expected, &image.rgb[static_cast<std::size_t>(i) * 3], 3)) << "pixel " << i;
    }
    fs::remove(path);
}

TEST(PngFile, RawBufferHonoursPitch)
{
    // Two rows of two pixels with two bytes of padding per row.
    const std::uint16_t buffer[] = {0x7C00, 0x03E0, 0xDEAD, 0x001F, 0x7FFF, 0xBEEF};
    const fs::path path = scratchFile("pitch.png");
    // The pitch of 6 bytes is three 16-bit words per row. 0xDEAD and 0xBEEF are padding, and the
    // image reads as red, green, blue, white.
    ASSERT_TRUE(platformWritePng16(path.c_str(), buffer, 6, 2, 2, PlatformPixelFormat::RGB555));
    PlatformRgbImage image;
    ASSERT_TRUE(platformReadPng(path.c_str(), image));
    const std::vector<std::uint8_t> expected = {255, 0, 0, 0, 255, 0, 0, 0, 255, 255, 255, 255};
    EXPECT_EQ(image.rgb, expected);
    fs::remove(path);
}

TEST(PngFile, BadInputFailsWithoutTouchingOlderFile)
{
    const fs::path path = scratchFile("keep.png");
    const std::uint16_t pixel = 0xFFFF;
    ASSERT_TRUE(platformWritePng16(path.c_str(), &pixel, 2, 1, 1, PlatformPixelFormat::RGB565));
    const auto nSize = fs::file_size(path);

    // A pitch of 1 byte is smaller than one 2-byte pixel. Together with a null buffer and a
    // missing directory, each of these must fail.
    EXPECT_FALSE(platformWritePng16(path.c_str(), &pixel, 1, 1, 1, PlatformPixelFormat::RGB565));
    EXPECT_FALSE(platformWritePng16(path.c_str(), nullptr, 2, 1, 1, PlatformPixelFormat::RGB565));
    EXPECT_FALSE(platformWritePng16("/nonexistent-dir/x.png", &pixel, 2, 1, 1, PlatformPixelFormat::RGB565));
    EXPECT_EQ(fs::file_size(path), nSize);

    // A truncated and a foreign file read back as errors, not crashes.
    PlatformRgbImage image;
    const fs::path cut = scratchFile("cut.png");
    {
        std::ifstream in(path, std::ios::binary);
        std::string sBytes((std::istreambuf_iterator<char>(in)), {});
        // Keeps only the first half of the good file's bytes.
        std::ofstream(cut, std::ios::binary) << sBytes.substr(0, sBytes.size() / 2);
    }
    EXPECT_FALSE(platformReadPng(cut.c_str(), image));
    std::ofstream(cut, std::ios::binary | std::ios::trunc) << "not a picture";
    EXPECT_FALSE(platformReadPng(cut.c_str(), image));
    EXPECT_FALSE(platformReadPng(scratchFile("missing.png").c_str(), image));
    // After the failed reads, the image width is still 0.
    EXPECT_EQ(image.nWidth, 0);
    fs::remove(cut);
    fs::remove(path);
}

} // namespace
