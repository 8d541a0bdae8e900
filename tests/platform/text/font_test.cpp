/*
 * Checks the bitmap font behind the platform text layer. It checks the fixed 16-pixel cell metrics
 * and that each cell reproduces the font's raw glyph bitmap placed at the baseline. It checks that
 * drawing writes only one ink colour and only inside the target, that bytes without a glyph come
 * out as boxes of their width, and how open handles sizes, weights and failures. The fixture opens
 * the default font in SetUp, and GuardedBuffer surrounds each drawing target with a paper-coloured
 * frame that must stay untouched.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "platform/big5.h"
#include "platform/failure.h"
#include "platform/font.h"

namespace {

// Paper differs from ink, so any pixel the font writes can be told from the background.
constexpr std::uint16_t kPaper = 0x1234;
constexpr std::uint16_t kInk = 0xFFFF;

// A buffer with a guard frame around the part handed to the font, so that a
// write outside the bounds shows.
struct GuardedBuffer
{
    static constexpr int kGuard = 20;
    // The pitch adds a kGuard-wide frame on both sides and the height adds one above and below,
    // all filled with paper. For example, 40x10 gives a pitch of 80 and 80*50 = 4000 pixels.
    GuardedBuffer(int nWidth, int nHeight)
        : nInnerWidth(nWidth), nInnerHeight(nHeight), nPitch(nWidth + 2 * kGuard),
          pixels(static_cast<std::size_t>(nPitch * (nHeight + 2 * kGuard)), kPaper)
    {
    }
    // The view starts kGuard rows down and kGuard columns in, and keeps the full pitch so each row
    // steps over the frame.
    PlatformPixels16 inner() { return {&pixels[static_cast<std::size_t>(kGuard * nPitch + kGuard)], nInnerWidth, nInnerHeight, nPitch}; }
    // Takes inner coordinates, so values from -kGuard up to the inner size plus kGuard reach into
    // the frame.
    std::uint16_t at(int x, int y) const { return pixels[static_cast<std::size_t>((y + kGuard) * nPitch + x + kGuard)]; }
    int nInnerWidth;
    int nInnerHeight;
    int nPitch;
    std::vector<std::uint16_t> pixels;
};

class FontTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_pFont = PlatformFont::open();
        // A failed ASSERT in SetUp ends the test before its body uses a null font.
        ASSERT_NE(m_pFont, nullptr) << "the font package must be installed";
    }
    std::unique_ptr<PlatformFont> m_pFont;
};

TEST_F(FontTest, FixedMetricsOfTheSixteenPixelCell)
{
    EXPECT_EQ(m_pFont->cellHeight(), 16);
    EXPECT_EQ(m_pFont->singleByteWidth(), 8);
    EXPECT_EQ(m_pFont->doubleByteWidth(), 16);
    EXPECT_EQ(m_pFont->baseline(), 14);
    // Single bytes are 8 wide and each Big5 character is 16, so "A", two Big5 characters and "9"
    // give 8 + 32 + 8 = 48.
    EXPECT_EQ(m_pFont->measure(std::string("A") + big5Text("單位") + "9"), 8 + 32 + 8);
    EXPECT_EQ(m_pFont->measure(""), 0);
}

TEST_F(FontTest, CellsHoldTheFontsOwnBitmapAtTheBaseline)
{
    const struct
    {
        char32_t nCodePoint;
        bool bDouble;
    } cases[] = {{U'單', true}, {U'嘅', true}, {U'。', true}, {U'A', false}, {U'g', false}};
    for (const auto& c : cases) {
        PlatformGlyphBitmap raw;
        ASSERT_TRUE(m_pFont->rawBitmap(c.nCodePoint, raw));
        const PlatformInkMask cell = m_pFont->cell(c.nCodePoint, c.bDouble);
        ASSERT_EQ(cell.nWidth, c.bDouble ? 16 : 8);
        ASSERT_EQ(cell.nHeight, 16);
        int nInk = 0;
        for (int y = 0; y < cell.nHeight; ++y) {
            for (int x = 0; x < cell.nWidth; ++x) {
                // Moves a cell pixel into the raw bitmap: columns shift by nLeft, and the raw top
                // row sits baseline - nTop rows down. With baseline 14 and nTop 10, raw row 0 is
                // cell row 4.
                const bool bRaw = raw.mask.at(x - raw.nLeft, y - (m_pFont->baseline() - raw.nTop));
                ASSERT_EQ(cell.at(x, y), bRaw) << "U+" << std::hex << static_cast<unsigned>(c.nCodePoint) << " at " << std::dec << x << "," << y;
                nInk += bRaw;
            }
        }
        // More than four ink pixels, so an all-blank cell cannot pass the comparison above.
        EXPECT_GT(nInk, 4) << "a visible glyph";
    }
}

TEST_F(FontTest, DrawsOnlyInkInOneColourInsideTheBuffer)
{
    const std::string sText = std::string(big5Text("營業額")) + "AB";
    // The text is 64 wide and 16 high against a 40x10 target, so it is clipped at the right and
    // the bottom.
    GuardedBuffer buffer(40, 10);
    // Starting left of and above the buffer and running past its right edge.
    const int nStepped = m_pFont->draw(buffer.inner(), -5, -3, sText, kInk);
    // The return value is the full advance, 3*16 + 2*8 = 64, even though much of the text is
    // clipped away.
    EXPECT_EQ(nStepped, 3 * 16 + 2 * 8);
    std::set<std::uint16_t> values(buffer.pixels.begin(), buffer.pixels.end());
    // The set covers the frame too, so any antialiasing shade or stray colour anywhere fails here.
    EXPECT_EQ(values, (std::set<std::uint16_t>{kPaper, kInk})) << "monochrome: no blended edge";
    for (int y = -GuardedBuffer::kGuard; y < buffer.nInnerHeight + GuardedBuffer::kGuard; ++y) {
        for (int x = -GuardedBuffer::kGuard; x < buffer.nInnerWidth + GuardedBuffer::kGuard; ++x) {
            const bool bInside = x >= 0 && y >= 0 && x < buffer.nInnerWidth && y < buffer.nInnerHeight;
            if (!bInside) {
                ASSERT_EQ(buffer.at(x, y), kPaper) << x << "," << y;
            }
        }
    }
    // Each visible pixel is the cell's ink, shifted by the start position.
    const PlatformInkMask first = m_pFont->cell(U'營', true);
    for (int y = 0; y < 10; ++y) {
        // The first cell starts 5 columns left and 3 rows above the target, so its columns 5..15
        // land on x 0..10 (11 columns) and its rows 3..12 land on y 0..9.
        for (int x = 0; x < 11; ++x) {
            EXPECT_EQ(buffer.at(x, y) == kInk, first.at(x + 5, y + 3)) << x << "," << y;
        }
    }
}

TEST_F(FontTest, CharactersWithoutGlyphShowAsBoxesOfTheirWidth)
{
    // A lone byte above 0x7F, then a Big5 code of the user-defined area
    // (no character), then a letter.
    ASSERT_EQ(platformBig5CharToUnicode(0x81, 0x40), 0u);
    // The widths add to 8 + 16 + 8 = 32, which exactly fills the 32-wide buffer.
    const std::string sText = std::string("\x80") + "\x81\x40" + "A";
    EXPECT_EQ(m_pFont->measure(sText), 8 + 16 + 8);
    GuardedBuffer buffer(32, 16);
    m_pFont->draw(buffer.inner(), 0, 0, sText, kInk);
    // Each box is inset one pixel in its cell: the single-width box spans 1..6 by 1..14, and the
    // double-width one starts at 8 + 1 and ends at 8 + 14 = 22.
    EXPECT_EQ(buffer.at(1, 1), kInk) << "the single-width box's corner";
    EXPECT_EQ(buffer.at(6, 14), kInk);
    EXPECT_EQ(buffer.at(9, 1), kInk) << "the double-width box's corner";
    EXPECT_EQ(buffer.at(22, 14), kInk);
    EXPECT_EQ(buffer.at(0, 0), kPaper);
}

TEST(FontOpenTest, SizesWeightsAndFailures)
{
    // Size 24 gives double-byte cells 24 wide and single-byte cells half that, 12.
    const auto pBig = PlatformFont::open(24, 400);
    ASSERT_NE(pBig, nullptr) << "sizes without a strike render outlines";
    EXPECT_EQ(pBig->doubleByteWidth(), 24);
    EXPECT_EQ(pBig->singleByteWidth(), 12);
    const auto pNormal = PlatformFont::open(16, 400);
    const auto pBold = PlatformFont::open(16, 700);
    ASSERT_NE(pBold, nullptr);
    // Sums the mask bytes, so the count compares ink coverage between the two weights.
    auto inkCount = [](const PlatformInkMask& mask) {
        int n = 0;
        for (std::uint8_t b : mask.ink) {
            n += b;
        }
        return n;
    };
    EXPECT_GT(inkCount(pBold->cell(U'一', true)), inkCount(pNormal->cell(U'一', true)));
    // Size 0 is refused with null.
    EXPECT_EQ(PlatformFont::open(0), nullptr);
    // With the OpenFont failure set, open returns null. The failure list is emptied again right
    // after, so later opens in the process are not affected.
    platformSetFailures("OpenFont");
    EXPECT_EQ(PlatformFont::open(), nullptr);
    platformSetFailures("");
}

} // namespace
