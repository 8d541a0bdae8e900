// The money display's corner on the screens that show it (the purchase,
// finance, staff and staffing screens, the layout editor's palette): no
// control lies under it, and the backgrounds are plain there.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <string>
#include <vector>

#include "kernel/number_display.h"
#include "simulation/company.h"
#include "ui_kernel.h"

namespace {

struct Box
{
    std::int32_t x0 = INT32_MAX;
    std::int32_t y0 = INT32_MAX;
    std::int32_t x1 = INT32_MIN; // exclusive
    std::int32_t y1 = INT32_MIN;
    bool meets(const Box& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
};

// Where the kernel's number display draws three rows of ten digits (every
// loan, cash and debt to ten digits): the box of what it changes on a blank canvas.
Box moneyCorner(GameKernel& k)
{
    Company company;
    company.m_qwCash = 8888888888ULL;
    company.m_qwDebt = 8888888888ULL;
    company.m_nLoan = 2088888888;
    const std::uint32_t nBlank = 0x000000;
    k.fillScreen(nBlank);
    const std::uint16_t nBlankPixel = canvasPixel(k, 0, 0);
    k.m_pNumberDisplay->setColorKey(0);
    k.m_pNumberDisplay->draw(&company);
    Box box;
    for (std::int32_t y = 0; y < k.m_nScreenHeight; ++y) {
        for (std::int32_t x = 0; x < k.m_nScreenWidth; ++x) {
            if (canvasPixel(k, x, y) != nBlankPixel) {
                box = Box{std::min(box.x0, x), std::min(box.y0, y), std::max(box.x1, x + 1), std::max(box.y1, y + 1)};
            }
        }
    }
    return box;
}

// A control's data-bank picture (group 0) placed at its panel position.
struct Placed
{
    std::int32_t nId;
    std::int32_t x = 0;
    std::int32_t y = 0;
};

std::vector<Placed> range(std::int32_t nFirst, std::int32_t nLast, std::int32_t x = 0, std::int32_t y = 0)
{
    std::vector<Placed> placed;
    for (std::int32_t n = nFirst; n <= nLast; ++n) {
        placed.push_back({n, x, y});
    }
    return placed;
}

// Boxes the screens' descriptions fix: card rows of 64 x 72, lists, charts, the logo.
std::vector<Box> cardRow(std::int32_t x, std::int32_t y)
{
    std::vector<Box> cards;
    for (std::int32_t i = 0; i < 10; ++i) {
        cards.push_back(Box{x + 65 * i, y, x + 65 * i + 64, y + 72});
    }
    return cards;
}

struct Screen
{
    const char* pszName;
    std::vector<std::int32_t> backgrounds; // may lie under the money where plain
    std::vector<Placed> controls;
    std::vector<Box> fixed;
};

std::vector<Screen> screens()
{
    std::vector<Screen> list;
    // Purchase: the list, its scroll column, sliders and fields at (167, 49); the rest at (0, 0).
    Screen purchase{"purchase", {58}, range(59, 63), {Box{167, 49, 690, 575}, Box{168, 21, 690, 37}}};
    for (const auto& part : {range(64, 66, 167, 49), range(67, 71), range(72, 75, 167, 49), range(76, 77),
                             range(80, 83), range(84, 89, 167, 49), range(92, 100)}) {
        purchase.controls.insert(purchase.controls.end(), part.begin(), part.end());
    }
    list.push_back(purchase);
    Screen finance{"finance", {1401}, range(1402, 1422), {Box{95, 80, 695, 510}}};
    const std::vector<Placed> financeButtons = range(1424, 1427);
    finance.controls.insert(finance.controls.end(), financeButtons.begin(), financeButtons.end());
    list.push_back(finance);
    // Staff: the selection frame at each card, the store-list button, the cards, the logo at (717, 75).
    Screen staff{"staff", {1616}, {{1618}, {1619}}, cardRow(61, 29)};
    staff.fixed.push_back(Box{717, 75, 742, 100});
    Screen staffing{"staffing", {745}, range(750, 753), cardRow(75, 27)};
    const std::vector<Box> bottom = cardRow(61, 147);
    staffing.fixed.insert(staffing.fixed.end(), bottom.begin(), bottom.end());
    for (std::int32_t i = 0; i < 10; ++i) {
        staff.controls.push_back({1617, 65 * i, 0});
        staffing.controls.push_back({746, 65 * i, 0});
        staffing.controls.push_back({747, 65 * i, 0});
    }
    list.push_back(staff);
    list.push_back(staffing);
    // The layout editor's palette where it first opens: its list at (204, 24), 485 x 142.
    list.push_back(Screen{"layout palette", {}, {{1865}, {1866}, {1888}, {1889}, {1890}, {1892}}, {Box{204, 24, 689, 166}}});
    return list;
}

TEST(MoneyCorner, NoControlOfAScreenThatShowsTheMoneyLiesUnderIt)
{
    GameKernel& k = uiKernel();
    ASSERT_NE(k.m_pNumberDisplay, nullptr);
    const Box corner = moneyCorner(k);
    ASSERT_LT(corner.x0, corner.x1);
    EXPECT_EQ(corner.y0, 0);
    for (const Screen& screen : screens()) {
        for (const Placed& placed : screen.controls) {
            Picture picture;
            ASSERT_TRUE(k.loadPicture(0, placed.nId, &picture)) << placed.nId;
            std::string sUnder;
            for (std::int32_t y = corner.y0; y < corner.y1 && sUnder.empty(); ++y) {
                for (std::int32_t x = corner.x0; x < corner.x1 && sUnder.empty(); ++x) {
                    sUnder = picture.hitTest(x - placed.x, y - placed.y) ? std::to_string(x) + ", " + std::to_string(y) : "";
                }
            }
            EXPECT_EQ(sUnder, "") << screen.pszName << ": picture " << placed.nId << " at (" << placed.x << ", "
                                  << placed.y << ") has a pixel under the money";
        }
        for (const Box& box : screen.fixed) {
            EXPECT_FALSE(box.meets(corner)) << screen.pszName << ": the box at " << box.x0 << ", " << box.y0;
        }
        // A background may run under the money, but only plain: one colour a row there.
        for (std::int32_t nId : screen.backgrounds) {
            Picture picture;
            ASSERT_TRUE(k.loadPicture(0, nId, &picture)) << nId;
            std::vector<std::uint16_t> pixels(static_cast<std::size_t>(picture.m_nWidth * picture.m_nHeight));
            picture.decodeToPixels(pixels.data(), static_cast<std::uint32_t>(picture.m_nWidth),
                                   static_cast<std::uint32_t>(picture.m_nHeight), 0);
            std::int32_t nRow = -1;
            for (std::int32_t y = corner.y0; y < std::min(corner.y1, picture.m_nHeight) && nRow < 0; ++y) {
                const auto row = pixels.begin() + y * picture.m_nWidth;
                const std::int32_t x1 = std::min(corner.x1, picture.m_nWidth);
                nRow = std::all_of(row + corner.x0, row + x1, [&](std::uint16_t n) { return n == row[corner.x0]; }) ? -1 : y;
            }
            EXPECT_EQ(nRow, -1) << screen.pszName << ": background " << nId << " is not plain under the money";
        }
    }
}

} // namespace
