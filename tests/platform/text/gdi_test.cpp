/*
 * Checks the GDI layer drawn on top of the platform font: DrawTextA measuring with DT_CALCRECT,
 * and its drawing into 16-bit DIB sections in 565 and 555 layouts, both top-down and bottom-up. It
 * also checks alignment, clipping to the rectangle, ampersand prefixes, font object lifetime and
 * the bitmaps CreateDIBSection refuses. The fixture's makeBitmap creates a memory DC and selects a
 * DIB section into it. pixel reads the raw bits back, accounting for row padding and orientation.
 * TearDown reselects the old bitmap before deleting anything, because GDI refuses to delete a
 * selected object.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>

#include "platform/big5.h"
#include "platform/font.h"
#include "win32/gdi.h"

namespace {

// COLORREF is laid out as 0x00BBGGRR, so 0xFF0000 is pure blue.
constexpr COLORREF kWhite = 0xFFFFFF;
constexpr COLORREF kBlue = 0xFF0000;

// A memory DC with a 16-bit DIB section selected, as the system-font text
// pictures use it.
class GdiTest : public ::testing::Test
{
protected:
    // Overwrites the handle fields, so a test that makes a second bitmap must call TearDown first,
    // as the format test does.
    void makeBitmap(int nWidth, int nHeight, bool bRGB555 = false, bool bTopDown = true)
    {
        m_hdc = CreateCompatibleDC(nullptr);
        ASSERT_NE(m_hdc, nullptr);
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
        info.bmiHeader.biWidth = nWidth;
        // A negative DIB height asks for top-down rows, with row 0 first in memory.
        info.bmiHeader.biHeight = bTopDown ? -nHeight : nHeight;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 16;
        info.bmiHeader.biCompression = BI_BITFIELDS;
        // BI_BITFIELDS takes its red, green and blue masks from bmiColors; these pick the 565 or
        // 555 layout.
        const DWORD masks565[3] = {0xF800, 0x07E0, 0x001F};
        const DWORD masks555[3] = {0x7C00, 0x03E0, 0x001F};
        std::memcpy(info.bmiColors, bRGB555 ? masks555 : masks565, sizeof info.bmiColors);
        void* pBits = nullptr;
        m_hBitmap = CreateDIBSection(m_hdc, &info, DIB_RGB_COLORS, &pBits, nullptr, 0);
        ASSERT_NE(m_hBitmap, nullptr);
        m_pBits = static_cast<std::uint8_t*>(pBits);
        m_nWidth = nWidth;
        m_nHeight = nHeight;
        m_bTopDown = bTopDown;
        // The DC's original bitmap is kept so TearDown can reselect it and free m_hBitmap.
        m_hOldBitmap = SelectObject(m_hdc, m_hBitmap);
        ASSERT_NE(m_hOldBitmap, nullptr);
    }

    void TearDown() override
    {
        if (m_hdc != nullptr) {
            SelectObject(m_hdc, m_hOldBitmap);
            EXPECT_TRUE(DeleteObject(m_hBitmap));
            EXPECT_TRUE(DeleteDC(m_hdc));
        }
    }

    // DIB rows are padded to a multiple of 4 bytes: width 41 gives 82 bytes, rounded up to 84.
    int pitch() const { return (m_nWidth * 2 + 3) & ~3; }
    std::uint16_t pixel(int x, int y) const
    {
        // A bottom-up DIB stores the last image row first.
        const int nRow = m_bTopDown ? y : m_nHeight - 1 - y;
        std::uint16_t n;
        // memcpy reads the 2 bytes without relying on the bits pointer's alignment.
        std::memcpy(&n, m_pBits + nRow * pitch() + x * 2, 2);
        return n;
    }
    void fill(COLORREF nColour)
    {
        HBRUSH hBrush = CreateSolidBrush(nColour);
        const RECT rect{0, 0, m_nWidth, m_nHeight};
        FillRect(m_hdc, &rect, hBrush);
        DeleteObject(hBrush);
    }
    int drawText(const std::string& sText, RECT rect, UINT nFormat)
    {
        // Length -1 means the string runs to its NUL. The rectangle is a copy, so the caller's
        // rectangle stays unchanged.
        return DrawTextA(m_hdc, sText.c_str(), -1, &rect, nFormat);
    }

    HDC m_hdc = nullptr;
    HBITMAP m_hBitmap = nullptr;
    HGDIOBJ m_hOldBitmap = nullptr;
    std::uint8_t* m_pBits = nullptr;
    int m_nWidth = 0;
    int m_nHeight = 0;
    bool m_bTopDown = true;
};

TEST_F(GdiTest, MeasuresWithTheStockFont)
{
    makeBitmap(1, 1);
    // The stock fixed font draws 16-pixel lines, 8 per single byte and 16 per Big5 character.
    HGDIOBJ hOldFont = SelectObject(m_hdc, GetStockObject(SYSTEM_FIXED_FONT));
    struct
    {
        std::string sText;
        UINT nFormat;
        LONG nRight;
        LONG nBottom;
    } cases[] = {
        {std::string(big5Text("製作群")) + "AB", DT_SINGLELINE | DT_CALCRECT, 10 + 64, 20 + 16},
        {"", DT_SINGLELINE | DT_CALCRECT, 10, 20 + 16},
        {"ab\r\nlonger\ncd", DT_CALCRECT, 10 + 48, 20 + 48},
        {"R&&D &Go", DT_SINGLELINE | DT_CALCRECT, 10 + 48, 20 + 16},
        {"R&&D", DT_SINGLELINE | DT_CALCRECT | DT_NOPREFIX, 10 + 32, 20 + 16},
    };
    for (const auto& c : cases) {
        RECT rect{10, 20, 10, 20};
        // The return value is the text height; left and top stay put while right and bottom grow
        // to fit.
        EXPECT_EQ(DrawTextA(m_hdc, c.sText.c_str(), -1, &rect, c.nFormat), c.nBottom - 20) << c.sText;
        EXPECT_EQ(rect.left, 10);
        EXPECT_EQ(rect.top, 20);
        EXPECT_EQ(rect.right, c.nRight) << c.sText;
        EXPECT_EQ(rect.bottom, c.nBottom) << c.sText;
    }
    RECT rect{0, 0, 0, 0};
    // A count of 2 measures only "ab": 2*8 = 16.
    EXPECT_EQ(DrawTextA(m_hdc, "abcdef", 2, &rect, DT_SINGLELINE | DT_CALCRECT), 16);
    EXPECT_EQ(rect.right, 16) << "only the counted bytes";
    SelectObject(m_hdc, hOldFont);
}

TEST_F(GdiTest, DrawsTheFontsInkOnAnOpaqueBoxInTheDibFormat)
{
    for (bool bRGB555 : {false, true}) {
        for (bool bTopDown : {true, false}) {
            SCOPED_TRACE(testing::Message() << "555 " << bRGB555 << " top-down " << bTopDown);
            // Frees the previous pass's DC and bitmap. On the first pass m_hdc is still null, so
            // it does nothing.
            TearDown();
            makeBitmap(41, 18, bRGB555, bTopDown); // odd width: rows padded to 84 bytes
            fill(kBlue);
            SetTextColor(m_hdc, kWhite);
            SetBkColor(m_hdc, 0x000000);
            SetBkMode(m_hdc, OPAQUE);
            const std::string sText = std::string(big5Text("中")) + "x";
            // The text starts at (2,1), and its box is 16 + 8 = 24 columns wide (x 2..25) and 16
            // rows high (y 1..16).
            EXPECT_EQ(drawText(sText, {2, 1, 41, 18}, DT_SINGLELINE), 16);
            // In 555 the top bit is unused, so white is 0x7FFF; blue is 0x001F in both layouts.
            const std::uint16_t nWhite = bRGB555 ? 0x7FFF : 0xFFFF;
            const std::uint16_t nBlue = 0x001F;
            const auto pFont = PlatformFont::open();
            const PlatformInkMask han = pFont->cell(U'中', true);
            const PlatformInkMask ex = pFont->cell(U'x', false);
            for (int y = 0; y < 18; ++y) {
                for (int x = 0; x < 41; ++x) {
                    const bool bBox = x >= 2 && x < 26 && y >= 1 && y < 17;
                    const bool bInk = bBox && (x < 18 ? han.at(x - 2, y - 1) : ex.at(x - 18, y - 1));
                    // OPAQUE mode paints the black background colour over the whole text box;
                    // outside it the blue fill stays.
                    const std::uint16_t nExpected = bInk ? nWhite : bBox ? 0 : nBlue;
                    ASSERT_EQ(pixel(x, y), nExpected) << x << "," << y;
                }
            }
        }
    }
}

TEST_F(GdiTest, AlignsClipsAndUnderlinesPrefixes)
{
    makeBitmap(64, 40);
    SetTextColor(m_hdc, kWhite);
    SetBkMode(m_hdc, TRANSPARENT);
    // Collects every column that holds a non-zero pixel in rows nFromY up to, but not including,
    // nToY.
    auto inkColumns = [this](int nFromY, int nToY) {
        std::set<int> columns;
        for (int y = nFromY; y < nToY; ++y) {
            for (int x = 0; x < m_nWidth; ++x) {
                if (pixel(x, y) != 0) {
                    columns.insert(x);
                }
            }
        }
        return columns;
    };
    struct
    {
        UINT nFormat;
        int nFirst;
        int nLast; // bounds of the 16-pixel box the ink must stay in
    } cases[] = {{DT_SINGLELINE, 0, 15}, {DT_SINGLELINE | DT_CENTER, 24, 39}, {DT_SINGLELINE | DT_RIGHT, 48, 63}};
    for (const auto& c : cases) {
        // Cleared to black between cases; in TRANSPARENT mode only ink is written, so every
        // non-zero pixel is ink.
        fill(0);
        drawText("HI", {0, 0, 64, 16}, c.nFormat);
        const std::set<int> columns = inkColumns(0, 16);
        ASSERT_FALSE(columns.empty());
        EXPECT_GE(*columns.begin(), c.nFirst) << c.nFormat;
        EXPECT_LE(*columns.rbegin(), c.nLast) << c.nFormat;
    }
    // Clipped to the rectangle: nothing right of column 8 or below row 8.
    fill(0);
    // The text is 32 wide and 16 high, but the rectangle is only 8x8.
    drawText(big5Text("中文"), {0, 0, 8, 8}, DT_SINGLELINE);
    EXPECT_FALSE(inkColumns(0, 8).empty());
    EXPECT_LE(*inkColumns(0, 40).rbegin(), 7);
    EXPECT_TRUE(inkColumns(8, 40).empty());
    // "&W" underlines W: a full row of ink under its cell only.
    fill(0);
    drawText("&Wa", {0, 0, 64, 16}, DT_SINGLELINE);
    bool bUnderline = false;
    for (int y = 0; y < 16; ++y) {
        int nRun = 0;
        for (int x = 0; x < 8; ++x) {
            nRun += pixel(x, y) != 0;
        }
        // A row counts as the underline when all 8 columns of W's cell are inked and column 8, the
        // first of "a", is not.
        bUnderline = bUnderline || (nRun == 8 && pixel(8, y) == 0);
    }
    EXPECT_TRUE(bUnderline);
    EXPECT_FALSE(inkColumns(0, 16).empty());
    // "&Wa" draws just "Wa", 16 columns, so ink ends at column 15 at most.
    EXPECT_LE(*inkColumns(0, 16).rbegin(), 15) << "the & itself takes no place";
}

TEST_F(GdiTest, FontObjectsAndTheirLifetime)
{
    makeBitmap(8, 8);
    LOGFONTA logFont{};
    // Copies the stock font's description, then asks for 24-pixel bold; width 0 leaves the width
    // to follow the height.
    ASSERT_EQ(GetObjectA(GetStockObject(SYSTEM_FIXED_FONT), sizeof logFont, &logFont), static_cast<int>(sizeof logFont));
    logFont.lfHeight = 24;
    logFont.lfWeight = FW_BOLD;
    logFont.lfWidth = 0;
    HFONT hFont = CreateFontIndirectA(&logFont);
    ASSERT_NE(hFont, nullptr);
    HGDIOBJ hOldFont = SelectObject(m_hdc, hFont);
    EXPECT_EQ(hOldFont, GetStockObject(SYSTEM_FONT)) << "a new DC starts with the system font";
    RECT rect{0, 0, 0, 0};
    // At size 24 a Big5 character is 24 wide and a single byte 12, on a 24-high line.
    EXPECT_EQ(DrawTextA(m_hdc, big5Text("中a"), -1, &rect, DT_SINGLELINE | DT_CALCRECT), 24);
    EXPECT_EQ(rect.right, 24 + 12);
    EXPECT_FALSE(DeleteObject(hFont)) << "still selected";
    EXPECT_EQ(SelectObject(m_hdc, hOldFont), hFont);
    EXPECT_TRUE(DeleteObject(hFont));
    EXPECT_FALSE(DeleteObject(hFont)) << "a stale handle";
    // Once a handle is deleted, selecting it returns null.
    EXPECT_EQ(SelectObject(m_hdc, hFont), nullptr);
    int nForeign = 0;
    EXPECT_EQ(SelectObject(&nForeign, GetStockObject(SYSTEM_FONT)), nullptr) << "not a DC";
    // Deleting a stock object reports success, and the stock font stays usable.
    EXPECT_TRUE(DeleteObject(GetStockObject(SYSTEM_FIXED_FONT))) << "stock objects stay";
    EXPECT_EQ(DrawTextA(m_hdc, "x", -1, &rect, 0x10 /* word breaks */), 0) << "formats we do not draw fail";
    RECT far{2147483647 - 4, 0, 2147483647, 16};
    // The right edge is already 4 short of INT_MAX, so adding the 8-pixel width would overflow 32
    // bits and the call returns 0.
    EXPECT_EQ(DrawTextA(m_hdc, "x", -1, &far, DT_SINGLELINE | DT_CALCRECT), 0) << "no sum past 32 bits";
}

TEST(GdiDibTest, RefusesBitmapsItCannotHold)
{
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biPlanes = 1;
    struct
    {
        LONG nWidth;
        LONG nHeight;
        WORD nBits;
    } cases[] = {{0, 10, 16}, {10, 0, 16}, {-5, 10, 16}, {10, 10, 24}, {100000, 2, 16}, {2, -2147483647 - 1, 16}};
    for (const auto& c : cases) {
        info.bmiHeader.biWidth = c.nWidth;
        info.bmiHeader.biHeight = c.nHeight;
        info.bmiHeader.biBitCount = c.nBits;
        // pBits starts non-null, so the check below shows that a refused call writes null back.
        void* pBits = &info;
        EXPECT_EQ(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &pBits, nullptr, 0), nullptr) << c.nWidth << "x" << c.nHeight;
        EXPECT_EQ(pBits, nullptr);
    }
}

} // namespace
