/*
 * Draws Big5 text into pictures through the loader's kernel font and checks the result pixel by
 * pixel against the reference platform font's own bitmaps, on RGB565 and RGB555 screens. It also
 * covers colour keys, text measuring and wrapping, the GDI-style text pictures, and a stored PNG.
 * Each TextPictureTest fixture opens both fonts first. Each test sets the screen format through
 * ScreenFormat before making pictures, so the picture's pixel type follows the screen. Pixels are
 * read back through decodedPixels, with kOutside marking every place no span covers.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "font_through_loader.h"
#include "platform/big5.h"
#include "platform/font.h"
#include "platform/png.h"
#include "picture_test_support.h"
#include "pictures/picsource.h"
#include "win32/gdi.h"

namespace {

// Fill for pixels no span covers; none of the tested colours convert to it, so counting it counts
// transparent pixels.
constexpr std::uint16_t kOutside = 0xEEEE;

std::vector<std::uint16_t> pixelsOf(const Picture& picture)
{
    return decodedPixels(picture, kOutside);
}

// The kernel's font: the font component made through the loader.
class TextPictureTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The font must exist and be given its 800x600 screen size before any picture is made from
        // it.
        m_pFont = m_loaded.font();
        ASSERT_NE(m_pFont, nullptr);
        m_pFont->Init(800, 600);
        // Reference font whose raw glyph bitmaps and baseline the drawn pictures are checked
        // against.
        m_pReference = PlatformFont::open();
        ASSERT_NE(m_pReference, nullptr);
    }

    FontThroughLoader m_loaded;
    IKFont* m_pFont = nullptr;
    std::unique_ptr<PlatformFont> m_pReference;
};

// Black on yellow, as the control captions draw: each character's pixels
// are the font file's own bitmap of it, placed at the baseline.
TEST_F(TextPictureTest, TextPictureShowsTheFontsOwnGlyphs)
{
    // ScreenFormat is scoped to each pass, so the second format is set only after the first has
    // been put back.
    for (std::uint32_t nScreen : {PF_RGB565, PF_RGB555}) {
        const ScreenFormat screen(nScreen);
        const char32_t characters[] = {U'單', U'位', U'(', U'%', U'd', U'元', U')'};
        Picture picture;
        picture.createText(m_pFont, big5Text("單位(%d元)"), 0x000000, 0x00FFFF);
        // Width 83 is a 3-pixel margin plus three double-byte characters at 16 and four
        // single-byte ones at 8: 3 + 48 + 32.
        ASSERT_EQ(picture.m_nWidth, 3 + 3 * 16 + 4 * 8);
        ASSERT_EQ(picture.m_nHeight, 16);
        EXPECT_EQ(picture.m_nPixelType, nScreen);
        // Colours are given as 0xBBGGRR, so 0x00FFFF has full red and green, which is yellow in
        // either screen format.
        const std::uint16_t nYellow = nScreen == PF_RGB555 ? 0x7FE0 : 0xFFE0;
        const std::vector<std::uint16_t> pixels = pixelsOf(picture);
        // The two colours differ, so no pixel is keyed out and kOutside must not appear.
        EXPECT_EQ(std::set<std::uint16_t>(pixels.begin(), pixels.end()), (std::set<std::uint16_t>{0, nYellow}))
            << "an opaque box in two colours";
        int nPenX = 0;
        for (char32_t c : characters) {
            // Code points above 0x7F are Big5 double-byte characters, which take a 16-pixel cell.
            // The others take an 8-pixel cell.
            const bool bDouble = c > 0x7F;
            PlatformGlyphBitmap raw;
            ASSERT_TRUE(m_pReference->rawBitmap(c, raw));
            const int nCell = bDouble ? 16 : 8;
            for (int y = 0; y < 16; ++y) {
                for (int x = 0; x < nCell; ++x) {
                    // Maps cell pixel (x, y) into the raw bitmap by taking off the glyph's left
                    // offset and the row where its top lies, which is the baseline minus nTop.
                    const bool bInk = raw.mask.at(x - raw.nLeft, y - (m_pReference->baseline() - raw.nTop));
                    // Black ink decodes as 0, so a pixel is ink exactly when it is zero.
                    ASSERT_EQ(pixels[static_cast<std::size_t>(y * picture.m_nWidth + nPenX + x)] == 0, bInk)
                        << "U+" << std::hex << static_cast<unsigned>(c) << std::dec << " at " << x << "," << y;
                }
            }
            // Cells sit side by side from x 0 here, with no margin before the first character.
            nPenX += nCell;
        }
    }
}

TEST_F(TextPictureTest, EqualColoursLeaveTheBackgroundTransparent)
{
    const ScreenFormat screen(PF_RGB565);
    Picture picture;
    picture.createText(m_pFont, big5Text("確定"), 0xCE7963, 0xCE7963);
    // 0xCE7963 has red 0x63, green 0x79 and blue 0xCE. In RGB565 that is 12<<11 | 30<<5 | 25,
    // which is 0x63D9.
    const std::uint16_t nInk = static_cast<std::uint16_t>((0x63 >> 3) << 11 | (0x79 >> 2) << 5 | (0xCE >> 3));
    const std::vector<std::uint16_t> pixels = pixelsOf(picture);
    // Equal colours make the background transparent, leaving only ink pixels and uncovered fill.
    EXPECT_EQ(std::set<std::uint16_t>(pixels.begin(), pixels.end()), (std::set<std::uint16_t>{kOutside, nInk}));
    Picture unchanged;
    unchanged.createSolid(1, 1, 0);
    // The 1x1 picture made just before must survive a null text untouched.
    unchanged.createText(m_pFont, nullptr, 0, 0);
    EXPECT_EQ(unchanged.m_nWidth, 1) << "a null text changes nothing";
}

TEST_F(TextPictureTest, TheKeyDiffersFromBothColours)
{
    // Colours given so that they convert to the pixels 8, 4 and 2 on an RGB565
    // screen (blue 64 -> 8, 32 -> 4, 16 -> 2).
    const ScreenFormat screen(PF_RGB565);
    const struct
    {
        std::uint32_t nFont;
        std::uint32_t nBack;
        std::uint16_t nKey;
    } cases[] = {{0x400000, 0x400000, 4}, {0x400000, 0x200000, 2}, {0x200000, 0x400000, 2}, {0, 0xFFFFFF, 8}};
    for (const auto& c : cases) {
        Picture picture;
        picture.createText(m_pFont, "I", c.nFont, c.nBack);
        // Where the key was, no span is: the pixels there decode as the fill.
        const std::vector<std::uint16_t> pixels = pixelsOf(picture);
        const bool bTransparent = c.nFont == c.nBack;
        // Only the equal-colour case keys its background out, so uncovered pixels appear there
        // alone.
        EXPECT_EQ(std::count(pixels.begin(), pixels.end(), kOutside) > 0, bTransparent) << c.nFont << "/" << c.nBack;
        // The chosen key must never be left as a visible pixel.
        EXPECT_EQ(std::count(pixels.begin(), pixels.end(), c.nKey), 0);
    }
}

TEST_F(TextPictureTest, MeasuresAndWrapsBetweenAnyTwoCharacters)
{
    // Empty text still measures the 3-pixel margin.
    EXPECT_EQ(measureText(m_pFont, ""), 3);
    EXPECT_EQ(measureText(m_pFont, big5Text("AB中")), 3 + 8 + 8 + 16);
    // Five double-byte characters and two single-byte ones: 80 + 16 = 96 pixels of glyphs.
    const std::string sText = big5Text("今日營業額OK");
    const struct
    {
        std::int32_t nWidth;
        std::vector<std::string> lines;
    } cases[] = {
        {3 + 32, {big5Text("今日"), big5Text("營業"), big5Text("額OK")}},
        {3 + 40, {big5Text("今日"), big5Text("營業"), big5Text("額OK")}},
        {3 + 48, {big5Text("今日營"), big5Text("業額OK")}},
        {3 + 47, {big5Text("今日"), big5Text("營業"), big5Text("額OK")}},
        {1000, {sText}},
        // Narrower than any character: each one on a line of its own, none lost.
        {10, {big5Text("今"), big5Text("日"), big5Text("營"), big5Text("業"), big5Text("額"), "O", "K"}},
    };
    for (const auto& c : cases) {
        // Seeded with a stale line to show that wrapText replaces the vector's contents instead of
        // appending.
        std::vector<std::string> lines{"stale"};
        wrapText(m_pFont, sText.c_str(), c.nWidth, lines);
        EXPECT_EQ(lines, c.lines) << c.nWidth;
    }
    std::vector<std::string> lines;
    wrapText(m_pFont, "", 50, lines);
    // Empty text wraps to one empty line, not to none.
    EXPECT_EQ(lines, std::vector<std::string>{""});
    // A character wider than the line gets a line of its own and the text
    // goes on after it.
    wrapText(m_pFont, big5Text("AB中"), 3 + 8, lines);
    EXPECT_EQ(lines, (std::vector<std::string>{"A", "B", big5Text("中")}));
    wrapText(m_pFont, big5Text("A中B"), 3 + 8, lines);
    EXPECT_EQ(lines, (std::vector<std::string>{"A", big5Text("中"), "B"}));
}

// The credits' line pictures: measured size, white glyphs, the black box
// made transparent by key 0.
TEST(SystemTextTest, CreditsLineTakesTheMeasuredSize)
{
    for (std::uint32_t nScreen : {PF_RGB565, PF_RGB555}) {
        const ScreenFormat screen(nScreen);
        Picture picture;
        // With DT_CALCRECT and a 0x0 size, the picture takes its size from the measured text.
        picture.createTextGdi(0, 0, big5Text("製作群 Staff"), DT_SINGLELINE | DT_CALCRECT, 0xFFFFFF, 0x000000, 0,
                              SYSTEM_FIXED_FONT, 0, 0);
        // Three double-byte characters and six single-byte ones, 48 + 48, plus one pixel; the
        // height is the 16-pixel cell plus one.
        EXPECT_EQ(picture.m_nWidth, 3 * 16 + 6 * 8 + 1);
        EXPECT_EQ(picture.m_nHeight, 16 + 1);
        EXPECT_EQ(picture.m_nPixelType, nScreen);
        const std::vector<std::uint16_t> pixels = pixelsOf(picture);
        const std::uint16_t nWhite = nScreen == PF_RGB555 ? 0x7FFF : 0xFFFF;
        // The black background is the key, so it decodes as kOutside and only white glyph pixels
        // remain.
        EXPECT_EQ(std::set<std::uint16_t>(pixels.begin(), pixels.end()), (std::set<std::uint16_t>{kOutside, nWhite}));
        const auto pFont = PlatformFont::open();
        // The first character's 16x16 cell must match the picture's top-left corner pixel for
        // pixel.
        const PlatformInkMask first = pFont->cell(U'製', true);
        for (int y = 0; y < 16; ++y) {
            for (int x = 0; x < 16; ++x) {
                EXPECT_EQ(pixels[static_cast<std::size_t>(y * picture.m_nWidth + x)] == nWhite, first.at(x, y));
            }
        }
    }
    // An empty line still has a line's height; a fixed size is kept.
    Picture empty;
    empty.createTextGdi(0, 0, "", DT_SINGLELINE | DT_CALCRECT, 0xFFFFFF, 0, 0, SYSTEM_FIXED_FONT, 0, 0);
    EXPECT_EQ(empty.m_nWidth, 1);
    EXPECT_EQ(empty.m_nHeight, 17);
    // No glyphs and a keyed-out background leave no spans at all.
    EXPECT_EQ(empty.m_nSpanCount, 0u);
    Picture boxed;
    boxed.createTextGdi(40, 20, "Hi", DT_SINGLELINE, 0xFFFFFF, 0x0000FF, 0, SYSTEM_FIXED_FONT, 0, 0);
    EXPECT_EQ(boxed.m_nWidth, 40);
    EXPECT_EQ(boxed.m_nHeight, 20);
    // With a blue background nothing matches key 0, so each of the 20 rows is a single span.
    EXPECT_EQ(boxed.m_nSpanCount, 20u) << "no key pixel: one span a row";
}

} // namespace

namespace {

// Lines of the game's own texts, one of them Cantonese, drawn as the message
// panel draws them. The picture is kept in docs/text/ and must match what
// the library draws now; RQ5_UPDATE_DOCS=1 writes it anew.
TEST_F(TextPictureTest, SentencePictureInTheDocsMatches)
{
    const ScreenFormat screen(PF_RGB565);
    const char* const lines[] = {"你的商店顧客都很滿意呢! 可以試著多加些售價,但是要適中喔!", "備用人材庫冇晒人啦喎!",
                                 "單位(%d元)  一日店長  確定  取消"};
    constexpr int kWidth = 480;
    // A 20-pixel margin band plus three 20-pixel lines; lines start at y 10 and step by 20.
    constexpr int kHeight = 20 + 3 * 20;
    // Paper colour 0xF0E8D8 is read as red, green, blue here and packed straight into RGB565.
    const std::uint16_t nPaper = static_cast<std::uint16_t>((0xF0 >> 3) << 11 | (0xE8 >> 2) << 5 | (0xD8 >> 3));
    std::vector<std::uint16_t> frame(kWidth * kHeight, nPaper);
    int nY = 10;
    for (const char* pszLine : lines) {
        Picture picture;
        // Equal colours keep the background transparent, so only ink spans are copied onto the
        // paper.
        picture.createText(m_pFont, big5Text(pszLine), 0xCE7963, 0xCE7963);
        ASSERT_LE(picture.m_nWidth, kWidth - 10);
        picture.forEachSpan([&](std::uint16_t x, std::uint16_t y, std::uint32_t n, const std::uint8_t* pPixels) {
            // Span coordinates are relative to the picture, so each one is shifted by the line's
            // nY and the 10-pixel left margin, and n pixels of 2 bytes are copied.
            std::memcpy(&frame[static_cast<std::size_t>((nY + y) * kWidth + 10 + x)], pPixels, n * 2);
        });
        nY += 20;
    }
    const std::string sDocs = std::string(RQ5_SOURCE_DIR) + "/docs/text/sentence.png";
    const char* pszUpdate = std::getenv("RQ5_UPDATE_DOCS");
    // Only the exact value "1" rewrites the stored PNG. Any other value just compares against it.
    if (pszUpdate != nullptr && std::string(pszUpdate) == "1") {
        ASSERT_TRUE(platformWritePng16(sDocs.c_str(), frame.data(), kWidth * 2, kWidth, kHeight, PlatformPixelFormat::RGB565));
    }
    PlatformRgbImage kept;
    ASSERT_TRUE(platformReadPng(sDocs.c_str(), kept)) << "make it with RQ5_UPDATE_DOCS=1";
    ASSERT_EQ(kept.nWidth, kWidth);
    ASSERT_EQ(kept.nHeight, kHeight);
    for (std::size_t i = 0; i < frame.size(); ++i) {
        std::uint8_t rgb[3];
        platformPixelToRgb(frame[i], PlatformPixelFormat::RGB565, rgb);
        // Each 16-bit pixel is widened to RGB and compared with the PNG's three bytes at i * 3.
        ASSERT_TRUE(std::equal(rgb, rgb + 3, kept.rgb.begin() + static_cast<std::ptrdiff_t>(i * 3))) << "pixel " << i;
    }
}

} // namespace
