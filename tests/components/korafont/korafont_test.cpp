/*
 * Tests the font component obtained through the loader: its fixed cell sizes, that DrawText puts
 * the platform font's own glyphs into a 16-bit buffer at a given position and clips them at the
 * buffer width, what it refuses, and how it behaves when the font file named by RQ5_FONT_FILE is
 * missing.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "font_through_loader.h"
#include "platform/big5.h"
#include "platform/font.h"

namespace {

class KoraFontTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The fixture's loader holder owns the component and releases it when the fixture is
        // destroyed.
        m_pFont = m_loaded.font();
        ASSERT_NE(m_pFont, nullptr);
    }

    FontThroughLoader m_loaded;
    IKFont* m_pFont = nullptr;
};

TEST_F(KoraFontTest, FixedMetrics)
{
    EXPECT_EQ(m_pFont->Init(800, 600), K_OK);
    EXPECT_EQ(m_pFont->GetHeight(), 16);
    EXPECT_EQ(m_pFont->GetDoubleByteWidth(), 16);
    EXPECT_EQ(m_pFont->GetSingleByteWidth(), 8);
}

TEST_F(KoraFontTest, DrawsTheFontsGlyphsAtThePositionWithinTheBufferWidth)
{
    ASSERT_EQ(m_pFont->Init(800, 600), K_OK);
    constexpr int kWidth = 30;
    constexpr int kHeight = 24;
    constexpr std::uint16_t kPaper = 0x0001;
    constexpr std::uint16_t kInk = 0xF800;
    std::vector<std::uint16_t> buffer(kWidth * kHeight, kPaper);
    // Two characters from x = 5 in a 30-pixel row: the second one is cut at
    // the right edge and must not run into the next row.
    ASSERT_EQ(m_pFont->DrawText(buffer.data(), 5, 3, big5Text("單位"), kWidth, kInk, 0), K_OK);
    const auto pReference = PlatformFont::open();
    ASSERT_NE(pReference, nullptr);
    const PlatformInkMask first = pReference->cell(U'單', true);
    const PlatformInkMask second = pReference->cell(U'位', true);
    int nInk = 0;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            // Double-byte glyphs are 16 wide, so the first covers x 5 to 20 and the second starts
            // at 21, leaving it only 9 columns before the 30-pixel edge.
            const bool bInk = x < 21 ? first.at(x - 5, y - 3) : second.at(x - 21, y - 3);
            ASSERT_EQ(buffer[static_cast<std::size_t>(y * kWidth + x)], bInk ? kInk : kPaper) << x << "," << y;
            nInk += bInk;
        }
    }
    // More than 40 ink pixels proves the comparison did not pass on two blank cells.
    EXPECT_GT(nInk, 40);
}

TEST_F(KoraFontTest, RefusesWhatItCannotDraw)
{
    std::uint16_t buffer[16 * 16] = {};
    EXPECT_EQ(m_pFont->DrawText(nullptr, 0, 0, "a", 16, 1, 0), K_FAIL);
    EXPECT_EQ(m_pFont->DrawText(buffer, 0, 0, nullptr, 16, 1, 0), K_FAIL);
    EXPECT_EQ(m_pFont->DrawText(buffer, 0, 0, "a", 0, 1, 0), K_FAIL);
    // A y this large would put the start far beyond any buffer.
    EXPECT_EQ(m_pFont->DrawText(buffer, 0, 2147483647, "a", 16, 1, 0), K_FAIL);
}

TEST(KoraFontMissingFileTest, InitFailsAndMetricsStay)
{
    ::setenv("RQ5_FONT_FILE", "/nonexistent/font.ttc", 1);
    {
        const FontThroughLoader loaded;
        IKFont* pFont = loaded.font();
        ASSERT_NE(pFont, nullptr);
        // The component is made after the variable is set, and it is released at the end of the
        // scope, before the variable is cleared.
        EXPECT_EQ(pFont->Init(800, 600), K_FAIL);
        EXPECT_EQ(pFont->GetHeight(), 16) << "layouts keep their sizes";
        std::uint16_t buffer[16 * 16] = {};
        EXPECT_EQ(pFont->DrawText(buffer, 0, 0, "a", 16, 1, 0), K_FAIL);
    }
    ::unsetenv("RQ5_FONT_FILE");
}

} // namespace
