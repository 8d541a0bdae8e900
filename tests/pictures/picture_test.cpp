/*
 * Tests the span picture: how rows of 16-bit pixels become spans, round trips through files,
 * memory entries and save blocks, copies, hit tests, clearing, adoption of spans inside a caller's
 * buffer, and plain or darkened canvas capture. A ScreenFormat object sets the format that
 * pictures are converted to, while files and blocks hold RGB565. Pixels equal to the key are left
 * out of the spans, and decoding fills them with a given value. Platform calls are made to fail by
 * name through platformSetFailures, and each test resets that with an empty string.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "ICanvas.h"
#include "loader_client.h"
#include "platform/failure.h"
#include "picture_test_support.h"
#include "pictures/picsource.h"
#include "temp_folder.h"

namespace {

namespace fs = std::filesystem;

// Pixels of the key value are transparent and stored in no span; decoding refills them with the
// key, so round trips compare equal.
constexpr std::uint16_t kKey = 0x0000;

std::vector<std::uint16_t> pixelsOf(const Picture& picture)
{
    return decodedPixels(picture, kKey);
}

// A 5x3 sprite with a hole, in RGB565.
std::vector<std::uint16_t> samplePixels()
{
    // Row 0 has a hole at column 2 and row 1 is all key, so the sprite has three spans: two in row
    // 0 and one of five pixels in row 2.
    return {0xF800, 0xF800, kKey,   0x07E0, 0x07E0, //
            kKey,   kKey,   kKey,   kKey,   kKey,   //
            0x001F, 0xFFFF, 0x8410, 0x0821, 0xFFE0};
}

std::vector<std::uint16_t> as555(std::vector<std::uint16_t> pixels)
{
    for (std::uint16_t& p : pixels) {
        // Red and green shift down one bit, dropping green's lowest bit, and blue stays: 0xF800
        // becomes 0x7C00 and 0x07E0 becomes 0x03E0.
        p = static_cast<std::uint16_t>(((p >> 1) & 0x7FE0) | (p & 0x001F));
    }
    return pixels;
}

// A folder of its own for each test.
class PictureFileTest : public TempFolderTest, public ::testing::WithParamInterface<std::uint32_t>
{
};

// Pictures made in the screen's format come back the same through a file,
// a data-bank entry (the same bytes parsed from memory) and a save block,
// while files and blocks always hold RGB565.
TEST_P(PictureFileTest, RoundTripsThroughFileEntryAndSaveBlock)
{
    // The parameter is the screen format the picture is made in and read back to.
    const std::uint32_t nScreen = GetParam();
    const ScreenFormat screen(nScreen);
    const std::vector<std::uint16_t> source565 = samplePixels();
    const std::vector<std::uint16_t> screenPixels = nScreen == PF_RGB555 ? as555(source565) : source565;
    Picture original;
    original.createFromPixels(screenPixels.data(), 5, 3, kKey);
    ASSERT_EQ(original.m_nPixelType, nScreen);
    ASSERT_EQ(original.m_nSpanCount, 3u);

    ASSERT_TRUE(original.saveFile(path("a.tyf").c_str()));
    const std::vector<std::uint8_t> file = contentBytes(path("a.tyf"));
    // A file is 24 bytes plus the span data. Since a span starts with an 8-byte header, a first
    // pixel at byte 28 puts the file's spans at byte 20, and a first pixel at byte 32 puts the
    // block's spans at byte 24.
    ASSERT_EQ(file.size(), 24u + original.m_nDataSize);
    EXPECT_EQ(std::vector<std::uint8_t>(file.end() - 4, file.end()), std::vector<std::uint8_t>(4, 0));
    EXPECT_EQ(original.m_nPixelType, nScreen) << "saving leaves the picture in the screen format";
    // The first span's first pixel in the file is RGB565 red.
    EXPECT_EQ(file[28] | file[29] << 8, 0xF800);

    Picture fromFile;
    ASSERT_TRUE(fromFile.loadFile(path("a.tyf").c_str()));
    Picture fromEntry;
    ASSERT_TRUE(fromEntry.parse(file.data(), file.size()));
    std::uint8_t* pBlock = nullptr;
    std::uint32_t nBlockSize = 0;
    original.saveToBlock(pBlock, nBlockSize);
    ASSERT_NE(pBlock, nullptr);
    ASSERT_EQ(nBlockSize, 24u + original.m_nDataSize);
    // Even under an RGB555 screen the block's type byte and its first pixel are RGB565.
    EXPECT_EQ(pBlock[12], PF_RGB565) << "a block says RGB565 whatever the screen";
    EXPECT_EQ(pBlock[32] | pBlock[33] << 8, 0xF800);
    Picture fromBlock;
    ASSERT_TRUE(fromBlock.loadFromBlock(pBlock, nBlockSize));
    delete[] pBlock;

    // Each copy is converted back to the screen's format on reading and matches the original pixel
    // for pixel.
    for (const Picture* pCopy : {&fromFile, &fromEntry, &fromBlock}) {
        EXPECT_EQ(pCopy->m_nType, PICTYPE_SPAN);
        EXPECT_EQ(pCopy->m_nWidth, 5);
        EXPECT_EQ(pCopy->m_nHeight, 3);
        EXPECT_EQ(pCopy->m_nPixelType, nScreen);
        EXPECT_EQ(pCopy->m_nSpanCount, original.m_nSpanCount);
        EXPECT_EQ(pixelsOf(*pCopy), screenPixels);
    }
}

INSTANTIATE_TEST_SUITE_P(BothScreens, PictureFileTest, ::testing::Values(PF_RGB565, PF_RGB555));

TEST_F(PictureFileTest, FailedLoadsAndSavesKeepWhatWasThere)
{
    Picture picture;
    // A 2x2 solid saved as the file that every later failure must leave unchanged.
    picture.createSolid(2, 2, 0x0000FF);
    ASSERT_TRUE(picture.saveFile(path("keep.tyf").c_str()));
    const std::vector<std::uint8_t> before = contentBytes(path("keep.tyf"));

    std::ofstream(path("empty.tyf")).close();
    // A 4-byte count of 1 followed by one byte, too short for any entry.
    std::ofstream(path("short.tyf"), std::ios::binary).write("\x01\x00\x00\x00\x00", 5);
    for (const char* pszName : {"missing.tyf", "empty.tyf", "short.tyf"}) {
        // Unlike a refused parse, a failed loadFile keeps the picture as it was: 2 wide with two
        // spans.
        EXPECT_FALSE(picture.loadFile(path(pszName).c_str())) << pszName;
        EXPECT_EQ(picture.m_nWidth, 2) << pszName << ": the picture is as it was";
        EXPECT_EQ(picture.m_nSpanCount, 2u) << pszName;
    }

    Picture other;
    other.createSolid(7, 1, 0xFFFFFF);
    // The platform's WriteFile is made to fail, so this save must report failure.
    platformSetFailures("WriteFile");
    EXPECT_FALSE(other.saveFile(path("keep.tyf").c_str()));
    platformSetFailures("");
    EXPECT_EQ(contentBytes(path("keep.tyf")), before) << "a failed save leaves the old file whole";
    // A failed write must leave neither a changed file nor a .saving side file behind.
    EXPECT_FALSE(fs::exists(path("keep.tyf.saving")));
    // A path into a missing folder fails with no failure switched on.
    EXPECT_FALSE(other.saveFile(path("no/such/folder/x.tyf").c_str()));
    ASSERT_TRUE(other.saveFile(path("keep.tyf").c_str()));
    // The same picture object loads the new 7-wide file, so the earlier failures left it usable.
    EXPECT_TRUE(picture.loadFile(path("keep.tyf").c_str()));
    EXPECT_EQ(picture.m_nWidth, 7);
}

TEST(PictureTest, SpanEncodingOfRows)
{
    constexpr std::uint16_t A = 0x1234;
    constexpr std::uint16_t B = 0x4321;
    // Each row is one pixel high, and a span costs 8 header bytes plus 2 bytes a pixel. {A, key,
    // key, B, B} gives spans of one and two pixels, 8 + 2 + 8 + 4 = 22 bytes, and an all-key row
    // gives no span.
    struct Case
    {
        std::vector<std::uint16_t> row;
        std::uint32_t nSpans;
        std::uint32_t nDataSize;
    } cases[] = {
        {{kKey, A, kKey}, 1, 8 + 2},
        {{kKey, kKey, kKey}, 0, 0},
        {{A, B, A}, 1, 8 + 6},
        {{A, kKey, kKey, B, B}, 2, 8 + 2 + 8 + 4},
    };
    for (const Case& c : cases) {
        Picture picture;
        picture.createFromPixels(c.row.data(), static_cast<std::uint32_t>(c.row.size()), 1, kKey);
        EXPECT_EQ(picture.m_nSpanCount, c.nSpans);
        EXPECT_EQ(picture.m_nDataSize, c.nDataSize);
        EXPECT_EQ(pixelsOf(picture), c.row);
    }
    // {1, 0, 1, A} exactly, for (key, A, key).
    Picture single;
    const std::uint16_t row[] = {kKey, A, kKey};
    single.createFromPixels(row, 3, 1, kKey);
    // x and y are little-endian 16-bit values and the count is 32-bit, followed by pixel A, low
    // byte first.
    const std::uint8_t expected[] = {1, 0, 0, 0, 1, 0, 0, 0, 0x34, 0x12};
    ASSERT_EQ(single.m_nDataSize, sizeof expected);
    EXPECT_EQ(std::vector<std::uint8_t>(single.m_pData, single.m_pData + 10),
              std::vector<std::uint8_t>(expected, expected + 10));
}

TEST(PictureTest, CopiesClearsHitsAndSolids)
{
    const ScreenFormat screen(PF_RGB565);
    Picture solid;
    // Colour values carry red in the low byte; 0x0000FF becomes RGB565 0xF800.
    solid.createSolid(3, 2, 0x0000FF); // red
    // A solid has one span per row.
    EXPECT_EQ(solid.m_nSpanCount, 2u);
    EXPECT_EQ(pixelsOf(solid), std::vector<std::uint16_t>(6, 0xF800));
    Picture copy(solid);
    Picture assigned;
    assigned = solid;
    const Picture& sameObject = assigned; // assigning an object to itself keeps it whole
    assigned = sameObject;
    for (const Picture* p : {&copy, &assigned}) {
        EXPECT_EQ(p->m_nWidth, 3);
        EXPECT_EQ(p->m_nHeight, 2) << "the height is copied too";
        EXPECT_NE(p->m_pData, solid.m_pData) << "a private copy of the spans";
        EXPECT_EQ(pixelsOf(*p), pixelsOf(solid));
        // The row index describes the copy's own spans: row 1 starts after
        // row 0's header and three pixels.
        ASSERT_NE(p->m_pRowIndex, nullptr);
        // The row index has one start per row plus the data's end, 2 * 14 = 28.
        EXPECT_EQ(p->m_pRowIndex->pData, p->m_pData);
        EXPECT_EQ(p->m_pRowIndex->rowStarts, (std::vector<std::uint32_t>{0, 14, 28}));
    }
    const std::vector<std::uint16_t> pixels = samplePixels();
    Picture sprite;
    sprite.createFromPixels(pixels.data(), 5, 3, kKey);
    const struct
    {
        int x;
        int y;
        bool bHit;
    } hits[] = {{0, 0, true}, {2, 0, false}, {3, 0, true}, {0, 1, false}, {4, 2, true},
                {5, 0, false}, {-1, 0, false}, {0, 3, false}, {0, -1, false}};
    // Covered pixels hit. The hole at (2, 0), the all-key row 1 and any point outside 5x3,
    // negative ones included, do not.
    for (const auto& h : hits) {
        EXPECT_EQ(sprite.hitTest(h.x, h.y), h.bHit) << h.x << "," << h.y;
    }
    EXPECT_NE(sprite.m_pRowIndex, nullptr);
    // clear frees the data and the row index and leaves an empty RGB565 span picture.
    sprite.clear();
    EXPECT_EQ(sprite.m_pRowIndex, nullptr);
    EXPECT_EQ(sprite.m_nWidth, 0);
    EXPECT_EQ(sprite.m_nDataSize, 0u);
    EXPECT_EQ(sprite.m_pData, nullptr);
    EXPECT_EQ(sprite.m_nPixelType, PF_RGB565);
    EXPECT_EQ(sprite.m_nType, PICTYPE_SPAN);

    const ScreenFormat screen555(PF_RGB555);
    Picture solid555;
    // Under an RGB555 screen a new solid is made in that format, so green is 0x03E0 rather than
    // RGB565's 0x07E0.
    solid555.createSolid(1, 1, 0x00FF00); // green
    EXPECT_EQ(solid555.m_nPixelType, PF_RGB555);
    EXPECT_EQ(pixelsOf(solid555)[0], 0x03E0);
}

// Spans adopted where they lie in a buffer behind a header of their own:
// kept there, converted to the screen's format, and refused whole when they
// do not fill their bytes or leave the picture.
TEST(PictureTest, AdoptsCheckedSpansWhereTheyLie)
{
    const std::vector<std::uint16_t> pixels = samplePixels();
    Picture sprite;
    sprite.createFromPixels(pixels.data(), 5, 3, kKey);
    // Six filler bytes put the spans at an offset, so adoptSpans must use the offset it is given.
    constexpr std::size_t kHeader = 6;
    // Returns a new buffer holding the 0xEE filler followed by the given span bytes.
    auto bufferOf = [&](const std::vector<std::uint8_t>& spans) {
        std::unique_ptr<std::uint8_t[]> pBuffer = allocateBytes(kHeader + spans.size());
        std::memset(pBuffer.get(), 0xEE, kHeader);
        std::memcpy(pBuffer.get() + kHeader, spans.data(), spans.size());
        return pBuffer;
    };
    const std::vector<std::uint8_t> spans(sprite.m_pData, sprite.m_pData + sprite.m_nDataSize);
    for (const std::uint32_t nScreen : {PF_RGB565, PF_RGB555}) {
        const ScreenFormat screen(nScreen);
        std::unique_ptr<std::uint8_t[]> pBuffer = bufferOf(spans);
        const std::uint8_t* pSpans = pBuffer.get() + kHeader;
        Picture adopted;
        // The buffer moves into the picture along with the spans' offset, count and size, the
        // picture's size and the stored pixel type.
        ASSERT_TRUE(adopted.adoptSpans(std::move(pBuffer), kHeader, sprite.m_nSpanCount, sprite.m_nDataSize, 5, 3,
                                       PF_RGB565));
        EXPECT_EQ(adopted.m_pData, pSpans) << "kept where they lie";
        // Under RGB555 the spans are converted in place inside the adopted buffer, as the
        // unchanged data pointer shows.
        EXPECT_EQ(adopted.m_nPixelType, nScreen);
        EXPECT_EQ(pixelsOf(adopted), nScreen == PF_RGB555 ? as555(pixels) : pixels);
        ASSERT_NE(adopted.m_pRowIndex, nullptr);
        EXPECT_EQ(adopted.m_pRowIndex->pData, pSpans);
        // A copy of an adopted picture decodes the same.
        const Picture copy(adopted);
        EXPECT_EQ(pixelsOf(copy), pixelsOf(adopted));
    }

    // Span headers at 0 (x 0, y 0, n 2), 12 (x 3, y 0, n 2) and 24 (x 0, y 2, n 5).
    struct Damage
    {
        const char* pszWhat;
        std::size_t nAt; // the byte changed, or the size cut to with nValue 0xFFFF
        std::uint32_t nValue;
        std::uint32_t nCountChange;
        std::uint32_t nWidth;
    } damages[] = {
        {"a span past the right edge", 12, 4, 0, 5},
        {"a span below the bottom", 26, 3, 0, 5},
        {"a span with more pixels than the data", 28, 6, 0, 5},
        {"one span more than the data holds", 0, 0, 1, 5},
        {"one span fewer than the data holds", 0, 0, 0xFFFFFFFF, 5},
        {"the data cut in a pixel", 40, 0xFFFF, 0, 5},
        {"a picture narrower than its spans", 0, 0, 0, 4},
    };
    // The spans take 12, 12 and 18 bytes, 42 in all. Byte 12 set to 4 moves the second span to x
    // 4, so its two pixels reach column 5; byte 26 is the third span's y; byte 28 is its count, 6
    // for 5 pixels present; a cut to 40 splits the last pixel.
    for (const Damage& damage : damages) {
        std::vector<std::uint8_t> damaged = spans;
        if (damage.nValue == 0xFFFF) {
            damaged.resize(damage.nAt);
        } else if (damage.nAt != 0) {
            damaged[damage.nAt] = static_cast<std::uint8_t>(damage.nValue);
        }
        Picture adopted;
        adopted.createSolid(2, 2, 0);
        // nCountChange 0xFFFFFFFF wraps the unsigned count round to one span fewer.
        EXPECT_FALSE(adopted.adoptSpans(bufferOf(damaged), kHeader, sprite.m_nSpanCount + damage.nCountChange,
                                        static_cast<std::uint32_t>(damaged.size()), damage.nWidth, 3, PF_RGB565))
            << damage.pszWhat;
        // A refused adoption empties the picture, dropping the 2x2 solid it held.
        EXPECT_EQ(adopted.m_pData, nullptr) << damage.pszWhat;
        EXPECT_EQ(adopted.m_nWidth, 0) << damage.pszWhat;
    }
    Picture depth;
    // The stored type PF_DEPTH8 is refused even with good spans.
    EXPECT_FALSE(depth.adoptSpans(bufferOf(spans), kHeader, sprite.m_nSpanCount, sprite.m_nDataSize, 5, 3, PF_DEPTH8));
}

TEST(PictureTest, DecodeCutsSpansAtTheBufferEdge)
{
    const std::vector<std::uint16_t> pixels = samplePixels();
    Picture sprite;
    sprite.createFromPixels(pixels.data(), 5, 3, kKey);
    std::vector<std::uint16_t> small(4 * 1, 0);
    // A 4x1 buffer takes row 0's first four columns: the hole gets the fill 0x5555, the span at x
    // 3 is cut to one pixel, and rows 1 and 2 are dropped.
    sprite.decodeToPixels(small.data(), 4, 1, 0x5555);
    EXPECT_EQ(small, (std::vector<std::uint16_t>{0xF800, 0xF800, 0x5555, 0x07E0}));
}

// A canvas in memory: enough of ICanvas for captures.
class MemoryCanvas : public ICanvas15
{
public:
    // Pixels are i * 37 + 1, distinct and nonzero at the sizes used, so a match shows each pixel
    // came from its own place.
    MemoryCanvas(bool bRGB555, std::int32_t nWidth, std::int32_t nHeight)
        : m_bRGB555(bRGB555), m_nWidth(nWidth), m_nHeight(nHeight), m_pixels(static_cast<std::size_t>(nWidth * nHeight))
    {
        for (std::size_t i = 0; i < m_pixels.size(); ++i) {
            m_pixels[i] = static_cast<std::uint16_t>(i * 37 + 1);
        }
    }
    // Answers only the canvas id of its own format, ICanvas15 for RGB555 and ICanvas otherwise,
    // adding a reference on success; the capture's pixel type follows which id was answered.
    KSTATUS QueryInterface(std::uint32_t nId, void** ppOut) override
    {
        *ppOut = nullptr;
        if (nId == IID_IKUnknown || nId == (m_bRGB555 ? IID_ICanvas15 : IID_ICanvas)) {
            *ppOut = this;
            AddRef();
            return K_OK;
        }
        return K_FAIL;
    }
    // References count from 1, so a test can see that a capture gives back every reference it
    // took.
    std::int32_t AddRef() override { return ++m_nRefs; }
    std::int32_t Release() override { return --m_nRefs; }
    KSTATUS Create(const CanvasDesc*) override { return K_FAIL; }
    KSTATUS FillRect(const FillRectDesc*) override { return K_FAIL; }
    KSTATUS SetClipRect(const RECT*) override { return K_FAIL; }
    KSTATUS Draw(std::int32_t, std::int32_t, const PictureBase*, const DrawEffect*) override { return K_FAIL; }
    // Hands out the pixel vector itself, rows of m_nWidth pixels one after another.
    KSTATUS GetBuffer(std::uint16_t** ppPixels) override
    {
        *ppPixels = m_pixels.data();
        return K_OK;
    }
    KSTATUS CopyToSurface(IDirectDrawSurface7*) override { return K_FAIL; }
    std::int32_t GetWidth() override { return m_nWidth; }
    std::int32_t GetHeight() override { return m_nHeight; }

    bool m_bRGB555;
    std::int32_t m_nWidth;
    std::int32_t m_nHeight;
    std::vector<std::uint16_t> m_pixels;
    std::int32_t m_nRefs = 1;
};

TEST(PictureTest, CapturesACanvasInItsFormat)
{
    for (bool bRGB555 : {false, true}) {
        MemoryCanvas canvas(bRGB555, 7, 4);
        Picture capture;
        // The capture has one full-width span per row, holding the canvas's pixels unchanged.
        ASSERT_EQ(capture.captureCanvas(&canvas), K_OK);
        EXPECT_EQ(capture.m_nPixelType, bRGB555 ? PF_RGB555 : PF_RGB565);
        EXPECT_EQ(capture.m_nSpanCount, 4u);
        std::vector<std::uint16_t> pixels(28);
        capture.decodeToPixels(pixels.data(), 7, 4, 0);
        EXPECT_EQ(pixels, canvas.m_pixels);
        EXPECT_EQ(canvas.m_nRefs, 1) << "the ICanvas15 reference is released";
    }
    // Without a scratch canvas, or when it cannot be made or drawn, the
    // darkened capture keeps the plain one and says it failed.
    for (const char* pszFailure : {"COMCreateInstance", "LoadLibraryA:objhub", "CanvasAlloc"}) {
        MemoryCanvas canvas(false, 3, 3);
        // The names make the scratch canvas's creation, its library's loading or its allocation
        // fail.
        platformSetFailures(pszFailure);
        Picture backdrop;
        EXPECT_EQ(backdrop.captureDarkened(&canvas, 128), K_FAIL) << pszFailure;
        // Reset at once so the decode and later cases run without failures.
        platformSetFailures("");
        std::vector<std::uint16_t> pixels(9);
        backdrop.decodeToPixels(pixels.data(), 3, 3, 0);
        // The backdrop still holds the plain, undarkened capture.
        EXPECT_EQ(pixels, canvas.m_pixels) << pszFailure;
    }
    // A null canvas is refused.
    EXPECT_EQ(Picture().captureCanvas(nullptr), K_FAIL);
}

// The darkened backdrop through the real canvas of the screen's format:
// every channel about half of what the canvas showed.
TEST(PictureTest, DarkenedCaptureHalvesTheCanvasOverBlack)
{
    for (std::uint32_t nScreen : {PF_RGB565, PF_RGB555}) {
        const ScreenFormat screen(nScreen);
        const std::uint32_t nCanvasId = nScreen == PF_RGB555 ? IID_ICanvas15 : IID_ICanvas;
        // The loader makes the real canvas whose id matches the screen format.
        auto* pCanvas = static_cast<ICanvas*>(makeThroughLoader(nCanvasId, nullptr));
        ASSERT_NE(pCanvas, nullptr);
        const CanvasDesc desc{0, 6, 3};
        ASSERT_EQ(pCanvas->Create(&desc), K_OK);
        // White over the whole 6x3 area, so every channel starts at its maximum.
        const FillRectDesc white{255, 255, 255, 0, 0, 0, 6, 3};
        ASSERT_EQ(pCanvas->FillRect(&white), K_OK);
        Picture backdrop;
        // Over black, 128 brings each channel to about half: red and blue, at most 31, near 15.5;
        // green near 31.5 with 6 bits or 15.5 with 5, each within 1.
        EXPECT_EQ(backdrop.captureDarkened(pCanvas, 128), K_OK);
        EXPECT_EQ(backdrop.m_nPixelType, nScreen);
        ASSERT_EQ(backdrop.m_nWidth, 6);
        const int nGreenBits = nScreen == PF_RGB555 ? 5 : 6;
        for (std::uint16_t p : pixelsOf(backdrop)) {
            // Red sits above green, which is 6 bits wide in RGB565 and 5 in RGB555; blue is the
            // low 5 bits.
            const int nRed = p >> (5 + nGreenBits);
            const int nGreen = (p >> 5) & ((1 << nGreenBits) - 1);
            const int nBlue = p & 0x1F;
            EXPECT_NEAR(nRed, 15.5, 1);
            EXPECT_NEAR(nGreen, ((1 << nGreenBits) - 1) / 2.0, 1);
            EXPECT_NEAR(nBlue, 15.5, 1);
        }
        // Gives back the canvas reference the loader handed out.
        pCanvas->Release();
    }
}

} // namespace
