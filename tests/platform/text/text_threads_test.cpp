// The text layer from two threads at once, as the loading screen's thread
// and the main thread use it: one font, the stored Big5 texts, GDI objects.
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "platform/big5.h"
#include "platform/font.h"
#include "win32/gdi.h"

namespace {

// Draws at the origin into a zeroed 200x16 buffer whose pitch equals its width, and returns the
// pixels so runs can be compared whole.
std::vector<std::uint16_t> drawn(PlatformFont& font, const char* pszText)
{
    std::vector<std::uint16_t> pixels(200 * 16, 0);
    font.draw({pixels.data(), 200, 16, 200}, 0, 0, pszText, 0xFFFF);
    return pixels;
}

// Each call creates and deletes its own DC, so the threads share no DC, only the stock font
// object.
int measuredByGdi(const char* pszText)
{
    HDC hdc = CreateCompatibleDC(nullptr);
    HGDIOBJ hOld = SelectObject(hdc, GetStockObject(SYSTEM_FIXED_FONT));
    RECT rect{0, 0, 0, 0};
    DrawTextA(hdc, pszText, -1, &rect, DT_SINGLELINE | DT_CALCRECT);
    SelectObject(hdc, hOld);
    DeleteDC(hdc);
    return rect.right;
}

// Reference images come from one thread on one font. Then two threads draw with a second font
// object and compare against GDI measurement, with thread 1 offset by one text so the threads are
// drawing different strings at the same moment.
TEST(TextThreadsTest, TwoThreadsDrawWhatOneDraws)
{
    const auto pFont = PlatformFont::open();
    ASSERT_NE(pFont, nullptr);
    const char* const texts[] = {"載入中", "營業額", "顧客都很滿意", "備用人材庫"};
    std::vector<std::vector<std::uint16_t>> expected;
    for (const char* pszText : texts) {
        expected.push_back(drawn(*pFont, big5Text(pszText)));
    }
    const auto pShared = PlatformFont::open();
    ASSERT_NE(pShared, nullptr);
    // Each thread writes only its own flag, and the flags are read after the join.
    bool bSame[2] = {true, true};
    auto work = [&](int nThread) {
        for (int nRound = 0; nRound < 50; ++nRound) {
            for (std::size_t i = 0; i < std::size(texts); ++i) {
                const char* pszText = texts[(i + static_cast<std::size_t>(nThread)) % std::size(texts)];
                const std::size_t nIndex = (i + static_cast<std::size_t>(nThread)) % std::size(texts);
                bSame[nThread] = bSame[nThread] && drawn(*pShared, big5Text(pszText)) == expected[nIndex] &&
                                 measuredByGdi(big5Text(pszText)) == pFont->measure(big5Text(pszText));
            }
        }
    };
    std::thread other(work, 1);
    work(0);
    other.join();
    EXPECT_TRUE(bSame[0]);
    EXPECT_TRUE(bSame[1]);
}

} // namespace
