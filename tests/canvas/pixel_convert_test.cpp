// The pixel converters and the BMP loader, on fixtures made with ImageMagick.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "canvas/bmp_loader.h"
#include "canvas/pixel_convert.h"

namespace {

// Fixture directory from RQ5_FIXTURE_DIR; each fixture path is built by appending a file name to
// it.
const std::string kFixtures = RQ5_FIXTURE_DIR;

TEST(PixelConvertTest, ConvertersMatchTheirExamples)
{
    struct Case
    {
        const char* pszWhat;
        std::vector<std::uint8_t> source;
        std::int32_t (*pfnConvert)(std::uint16_t*, const std::uint8_t*, std::int32_t);
        std::uint16_t nExpected;
    };
    // Worked numbers: RGB888_RGB565 of (8,4,8) keeps the top 5, 6 and 5 bits, 1<<11 | 1<<5 | 1 =
    // 0x0821, and RGB888_RGB555 red is 31<<10 = 0x7C00. The RGBA8888 cases instead expect the low
    // bits of each byte. So (31,31,31,1) fills all 16 bits of ARGB1555. (1,2,3,4) packs one nibble
    // per byte into 0x1234, red in the top nibble. Of 0xF1 and 0xFF only the low nibbles 1 and F
    // remain.
    const Case cases[] = {
        {"RGB888_RGB565 white", {255, 255, 255}, RGB888_RGB565, 0xFFFF},
        {"RGB888_RGB565 (8,4,8)", {8, 4, 8}, RGB888_RGB565, 0x0821},
        {"RGB888_RGB555 white", {255, 255, 255}, RGB888_RGB555, 0x7FFF},
        {"RGB888_RGB555 red", {255, 0, 0}, RGB888_RGB555, 0x7C00},
        {"RGBA8888_ARGB1555 (31,31,31,1)", {31, 31, 31, 1}, RGBA8888_ARGB1555, 0xFFFF},
        {"RGBA8888_ARGB1555 (255,0,0,0)", {255, 0, 0, 0}, RGBA8888_ARGB1555, 0x7C00},
        {"RGBA8888_ARGB4444 (1,2,3,4)", {1, 2, 3, 4}, RGBA8888_ARGB4444, 0x1234},
        {"RGBA8888_ARGB4444 (0xF1,0,0,0xFF)", {0xF1, 0, 0, 0xFF}, RGBA8888_ARGB4444, 0x100F},
    };
    for (const Case& c : cases) {
        std::uint16_t nResult = 0;
        // Each converter returns the number of pixels written, here 1.
        EXPECT_EQ(c.pfnConvert(&nResult, c.source.data(), 1), 1) << c.pszWhat;
        EXPECT_EQ(nResult, c.nExpected) << c.pszWhat;
    }
}

TEST(PixelConvertTest, SixteenBitConvertersWorkInPlaceAndIgnoreEmptyCounts)
{
    std::vector<std::uint16_t> words = {0xFFFF, 0xF800, 0x07E0, 0x001F};
    // Source and destination are the same buffer. Going from 565 to 555 drops green's lowest bit,
    // so 0x07E0 becomes 0x03E0 and 0xFFFF becomes 0x7FFF.
    EXPECT_EQ(RGB565_RGB555(words.data(), words.data(), 4), 4);
    EXPECT_EQ(words, (std::vector<std::uint16_t>{0x7FFF, 0x7C00, 0x03E0, 0x001F}));
    EXPECT_EQ(RGB555_RGB565(words.data(), words.data(), 4), 4);
    // Going back puts green's five bits at the top of its six-bit field with the low bit zero. So
    // 0x7FFF becomes 0xFFDF and 0x03E0 becomes 0x07C0.
    EXPECT_EQ(words, (std::vector<std::uint16_t>{0xFFDF, 0xF800, 0x07C0, 0x001F}));

    std::uint16_t nUntouched = 0xABCD;
    const std::uint8_t source[4] = {255, 255, 255, 255};
    // Zero, negative and INT_MIN counts return 0 and write nothing, so nUntouched keeps 0xABCD
    // through every call.
    for (std::int32_t nCount : {0, -1, INT_MIN}) {
        EXPECT_EQ(RGB888_RGB565(&nUntouched, source, nCount), 0);
        EXPECT_EQ(RGBA8888_ARGB4444(&nUntouched, source, nCount), 0);
        EXPECT_EQ(RGB565_RGB555(&nUntouched, &nUntouched, nCount), 0);
    }
    EXPECT_EQ(nUntouched, 0xABCD);
}

std::vector<std::uint8_t> readFile(const std::string& sPath)
{
    // Reads the whole file as bytes; a file that cannot be opened gives an empty vector.
    std::ifstream file(sPath, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// The files written below, removed when the test program ends.
struct TempFiles
{
    TempFiles() = default;
    TempFiles(const TempFiles&) = delete;
    TempFiles& operator=(const TempFiles&) = delete;
    // Runs at program exit, because the only instance is the static in writeTemp.
    ~TempFiles()
    {
        for (const std::string& sPath : paths) {
            std::remove(sPath.c_str());
        }
    }
    std::vector<std::string> paths;
};

std::string writeTemp(const std::string& sName, const std::vector<std::uint8_t>& bytes)
{
    // Static so the files outlive each test and are removed once when the program exits.
    static TempFiles s_files;
    // Per process: ctest runs test programs side by side.
    const std::string sPath = ::testing::TempDir() + "rq5bmp-" + std::to_string(::getpid()) + "-" + sName;
    // A path is recorded only once even when it is rewritten, e.g. cut.bmp on each pass, so the
    // destructor removes it once.
    if (std::find(s_files.paths.begin(), s_files.paths.end(), sPath) == s_files.paths.end()) {
        s_files.paths.push_back(sPath);
    }
    std::ofstream(sPath, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                 static_cast<std::streamsize>(bytes.size()));
    return sPath;
}

struct Rgb
{
    int r, g, b;
    bool operator==(const Rgb&) const = default;
};

Rgb pixelAt(const BmpImage& image, std::uint32_t x, std::uint32_t y)
{
    // Rows are bmpStride bytes apart and pixels 3 bytes apart, with the bytes in red, green, blue
    // order.
    const std::uint8_t* p = image.pPixels + y * bmpStride(image.nWidth) + 3 * x;
    return {p[0], p[1], p[2]};
}

TEST(BmpLoaderTest, LoadsBottomUpFilesRightSideUpInRgbOrder)
{
    BmpImage image{};
    ASSERT_TRUE(imgLoadBMP((kFixtures + "/rgb_2x2.bmp").c_str(), &image));
    EXPECT_EQ(image.nWidth, 2u);
    EXPECT_EQ(image.nHeight, 2u);
    EXPECT_EQ(image.nFormat, BMPIMAGE_FORMAT_RGB24);
    EXPECT_EQ(pixelAt(image, 0, 0), (Rgb{0, 0, 255}));
    EXPECT_EQ(pixelAt(image, 1, 0), (Rgb{0, 255, 0}));
    EXPECT_EQ(pixelAt(image, 0, 1), (Rgb{255, 0, 0})) << "the file's bottom row is the image's second";
    EXPECT_EQ(pixelAt(image, 1, 1), (Rgb{255, 255, 255}));
    imgFreeBMP(&image);
    EXPECT_EQ(image.pPixels, nullptr);
}

TEST(BmpLoaderTest, OddWidthsKeepTheirPaddingAndTopDownFilesLoadAlike)
{
    const std::vector<std::uint8_t> file = readFile(kFixtures + "/rgb_5x3.bmp");
    // 54 header bytes and three rows of 16: 5 pixels times 3 bytes is 15, padded up to a multiple
    // of four.
    ASSERT_EQ(file.size(), 54u + 16u * 3u);
    // The same image stored top-down: rows reversed and the height negated.
    std::vector<std::uint8_t> topDown(file.begin(), file.begin() + 54);
    for (int nRow = 2; nRow >= 0; --nRow) {
        topDown.insert(topDown.end(), file.begin() + 54 + nRow * 16, file.begin() + 54 + (nRow + 1) * 16);
    }
    const std::int32_t nNegative = -3;
    // Offset 22 is the height field of the BMP information header.
    std::memcpy(&topDown[22], &nNegative, 4);

    // Windows-style separators and any case resolve to the fixture.
    std::string sWindowsPath = kFixtures + "\\RGB_5X3.BMP";
    for (const std::string& sPath : {sWindowsPath, writeTemp("top_down_5x3.bmp", topDown)}) {
        BmpImage image{};
        ASSERT_TRUE(imgLoadBMP(sPath.c_str(), &image)) << sPath;
        ASSERT_EQ(image.nWidth, 5u);
        ASSERT_EQ(image.nHeight, 3u);
        ASSERT_EQ(bmpStride(5), 16u);
        for (std::uint32_t y = 0; y < 3; ++y) {
            for (std::uint32_t x = 0; x < 5; ++x) {
                // The fixture's pixel at (x, y) is (50x, 100y, 10+x+y), so (4,2) is (200,200,16).
                EXPECT_EQ(pixelAt(image, x, y), (Rgb{int(x) * 50, int(y) * 100, 10 + int(x + y)})) << x << "," << y;
            }
            // The one padding byte is the file's own.
            EXPECT_EQ(image.pPixels[y * 16 + 15], file[54 + (2 - y) * 16 + 15]);
        }
        imgFreeBMP(&image);
    }
}

TEST(BmpLoaderTest, RefusesOtherFormsAndDamagedFiles)
{
    auto expectRefused = [](const std::string& sPath, const std::string& sWhat) {
        // Every field starts non-zero with a non-null pixel pointer, so the checks show that a
        // refused load resets them.
        BmpImage image{reinterpret_cast<std::uint8_t*>(1), 9, 9, 9, 9, 9};
        EXPECT_FALSE(imgLoadBMP(sPath.c_str(), &image)) << sWhat;
        EXPECT_EQ(image.pPixels, nullptr) << sWhat;
        EXPECT_EQ(image.nWidth, 0u) << sWhat;
    };
    for (const char* pszName : {"palette_4x4.bmp", "rle8_4x4.bmp", "rgba_4x4.bmp", "missing.bmp"}) {
        expectRefused(kFixtures + "/" + pszName, pszName);
    }

    const std::vector<std::uint8_t> good = readFile(kFixtures + "/rgb_5x3.bmp");
    // Every prefix of a good file, from 0 bytes to one byte short of the whole, must be refused.
    for (std::size_t nLength = 0; nLength < good.size(); ++nLength) {
        expectRefused(writeTemp("cut.bmp", {good.begin(), good.begin() + static_cast<std::ptrdiff_t>(nLength)}),
                      "cut to " + std::to_string(nLength));
    }
    struct Patch
    {
        const char* pszWhat;
        std::size_t nOffset;
        std::uint32_t nValue;
    };
    // Each patch writes a 32-bit value at a BMP header offset: 10 is the pixel data offset, 14 the
    // information header size, 18 the width and 22 the height. 26 holds the planes and the bit
    // count together, so 0x00180002 sets 2 planes and 24 bits. 30 is the compression field.
    const Patch patches[] = {
        {"pixel offset past the end", 10, 1000},
        {"pixel offset inside the header", 10, 20},
        {"width beyond the data", 18, 0x40000000},
        {"width zero", 18, 0},
        {"negative width", 18, 0xFFFFFFFB},
        {"most negative height", 22, 0x80000000},
        {"height beyond the data", 22, 0x7FFFFFFF},
        {"short information header", 14, 12},
        {"two planes", 26, 0x00180002},
        {"compressed", 30, 1},
    };
    for (const Patch& patch : patches) {
        std::vector<std::uint8_t> bad = good;
        std::memcpy(&bad[patch.nOffset], &patch.nValue, 4);
        expectRefused(writeTemp("patched.bmp", bad), patch.pszWhat);
    }
    // A height of 0 is an image with no rows, not a damaged file.
    std::vector<std::uint8_t> noRows = good;
    std::memset(&noRows[22], 0, 4);
    BmpImage empty{reinterpret_cast<std::uint8_t*>(1), 9, 9, 9, 9, 9};
    EXPECT_TRUE(imgLoadBMP(writeTemp("no_rows.bmp", noRows).c_str(), &empty));
    // No rows means no pixel buffer, yet the width and format are still filled in, and imgFreeBMP
    // accepts the result.
    EXPECT_EQ(empty.pPixels, nullptr);
    EXPECT_EQ(empty.nWidth, 5u);
    EXPECT_EQ(empty.nHeight, 0u);
    EXPECT_EQ(empty.nFormat, BMPIMAGE_FORMAT_RGB24);
    imgFreeBMP(&empty);

    std::vector<std::uint8_t> notBmp = good;
    notBmp[0] = 'X';
    expectRefused(writeTemp("magic.bmp", notBmp), "wrong signature");
    // A null path with a null image is refused as well.
    EXPECT_FALSE(imgLoadBMP(nullptr, nullptr));
}

} // namespace
