// The purchase screen on the headless kernel with scripted input: what
// orders, returns, prices and restock shares do to the player company once
// confirmed, and that leaving without OK changes nothing.
#include <string>
#include <vector>

#include "kernel/game_world.h"
#include "platform/display.h"
#include "management_layout.h"
#include "screens/management_screens.h"
#include "screens/store_setup/purchase_screen.h"
#include "simulation/company.h"
#include "simulation/goods_catalogue.h"
#include "simulation/store.h"
#include "simulation/store_fixtures.h"
#include "ui_kernel.h"

namespace {

namespace ml = management_layout;

std::string over(const ml::Box& box)
{
    return at(box.cx(), box.cy());
}

// Row r of the list (counting shown rows from 0).
std::string overRow(std::int32_t r)
{
    return at(300, 49 + 20 * r + 10);
}

// Typing a number into a field: each key pressed and let go.
std::vector<std::string> typed(const std::string& sDigits)
{
    std::vector<std::string> lines;
    for (char c : sDigits) {
        lines.push_back(std::string("key ") + c);
        lines.push_back("");
    }
    return lines;
}

// Goods 0, 38 and 76 in category 0 and goods 1 in category 1, each with 10
// in the warehouse; stores of 16 x 16 cells.
class PurchaseScreenTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_pCompany = new Company;
        m_pCompany->init(&k);
        m_pCompany->m_qwCash = 500000;
        m_pCompany->m_fPurchaseFactor = 0.8f;
        m_pCompany->startMonth(0);
        for (std::uint16_t c : {0, 1}) {
            auto* pLine = new CategoryLine;
            pLine->m_nCategory = c;
            m_pCompany->m_pLedger->m_categoryLines.m_lines.append(pLine);
        }
        for (std::uint32_t g : kGoods) {
            auto* pLine = new GoodsLine;
            pLine->m_nGoodsId = g;
            pLine->m_nPrice = cost(g);
            pLine->m_nWarehouseStock = 10;
            m_pCompany->m_pLedger->m_goodsLines.m_lines.append(pLine);
        }
        addStore();
        k.m_pGameWorld->m_pPlayerCompany = m_pCompany;
        k.m_nVoiceClip = 0;
        k.fillScreen(0x203040);
        k.captureScreen();
    }
    void TearDown() override
    {
        k.m_pGameWorld->m_pPlayerCompany = nullptr;
        delete m_pCompany;
        sendAdvisorAway(k);
    }

    void addStore()
    {
        Store* pStore = m_pCompany->addStore();
        auto* pPlan = new FloorPlan;
        pPlan->m_nWidth = 16;
        pPlan->m_nHeight = 16;
        pStore->m_pFloorPlan = pPlan;
    }
    std::uint32_t cost(std::uint32_t g) const { return k.m_pGoodsCatalogue->getPrice(g); }
    GoodsLine& line(std::uint32_t g) { return *m_pCompany->findLine(g); }

    static constexpr std::uint32_t kGoods[4] = {0, 38, 76, 1};
    GameKernel& k = uiKernel();
    ScriptedInput m_input{uiKernel()};
    Company* m_pCompany = nullptr;
};

TEST_F(PurchaseScreenTest, OrderingACategoryAndConfirming)
{
    ASSERT_EQ(k.m_pGoodsCatalogue->getCategory(38), 0);
    std::vector<std::string> lines{over(ml::purchaseField(0)), ""};
    const std::vector<std::string> digits = typed("120");
    lines.insert(lines.end(), digits.begin(), digits.end());
    // The first row (category 0) is selected: order for each of its three goods.
    lines.insert(lines.end(), {over(ml::kPurchaseOrder), "click", "", over(ml::kPurchaseOk), "click", ""});
    m_input.add(lines);
    EXPECT_TRUE(runPurchaseScreen(k, -1));
    EXPECT_EQ(m_input.linesLeft(), 0u);
    std::uint64_t nDebt = 0;
    for (std::uint32_t g : {0u, 38u, 76u}) {
        EXPECT_EQ(line(g).m_nWarehouseStock, 130u) << "goods " << g;
        nDebt += scaledAmount(cost(g), 120, 0.8f);
    }
    EXPECT_EQ(line(1).m_nWarehouseStock, 10u) << "another category";
    EXPECT_EQ(m_pCompany->m_qwDebt, nDebt);
    EXPECT_EQ(m_pCompany->m_pHistory->getCurrent()->getPurchaseCost(), nDebt);
    EXPECT_EQ(m_pCompany->m_qwCash, 500000u) << "purchases raise the debt";
}

TEST_F(PurchaseScreenTest, LeavingWithoutOkChangesNothing)
{
    struct Case
    {
        const char* pszWhat;
        std::vector<std::string> leave;
    };
    const Case cases[] = {
        {"Escape", {"key ESCAPE", ""}},
        {"the right button", {"rdown", "rup"}},
        {"Cancel", {over(ml::kPurchaseCancel), "click", ""}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> lines{over(ml::purchaseField(0)), ""};
        const std::vector<std::string> digits = typed("50");
        lines.insert(lines.end(), digits.begin(), digits.end());
        lines.insert(lines.end(), {over(ml::kPurchaseOrder), "click", ""});
        lines.insert(lines.end(), c.leave.begin(), c.leave.end());
        m_input.add(lines);
        EXPECT_FALSE(runPurchaseScreen(k, -1)) << c.pszWhat;
        EXPECT_EQ(m_input.linesLeft(), 0u) << c.pszWhat;
        EXPECT_EQ(line(0).m_nWarehouseStock, 10u) << c.pszWhat;
        EXPECT_EQ(m_pCompany->m_qwDebt, 0u) << c.pszWhat;
    }
}

TEST_F(PurchaseScreenTest, OpeningSelection)
{
    struct Case
    {
        std::int32_t nGoodsId;
        std::uint32_t nAnchor; // row value of the anchor
        std::int32_t nAnchorDepth;
        std::uint32_t nShownGoods;
    };
    // -1 and a goods the company does not carry both select the first row,
    // a category, whose first goods gives the figures.
    for (const Case& c : {Case{-1, 0, 0, 0}, Case{5, 0, 0, 0}, Case{1, 1, 1, 1}}) {
        PurchaseScreen screen(k);
        ASSERT_TRUE(screen.create(m_pCompany, c.nGoodsId));
        const TreeListItem* pAnchor = screen.m_pList->m_model.m_pAnchor;
        ASSERT_NE(pAnchor, nullptr);
        EXPECT_EQ(pAnchor->m_nValue, c.nAnchor) << c.nGoodsId;
        EXPECT_EQ(pAnchor->m_nDepth, c.nAnchorDepth) << c.nGoodsId;
        EXPECT_EQ(screen.selectedGoodsRow()->m_nValue, c.nShownGoods) << c.nGoodsId;
        EXPECT_EQ(screen.m_values[1], static_cast<std::int32_t>(cost(c.nShownGoods))) << c.nGoodsId;
    }
}

TEST_F(PurchaseScreenTest, NumberFieldsAndPrices)
{
    PurchaseScreen screen(k);
    // Open on goods 76: its category opens and its row is selected.
    ASSERT_TRUE(screen.create(m_pCompany, 76));
    ASSERT_NE(screen.selectedGoodsRow(), nullptr);
    EXPECT_EQ(screen.selectedGoodsRow()->m_nValue, 76u);
    EXPECT_EQ(screen.m_values[1], static_cast<std::int32_t>(cost(76)));
    EXPECT_EQ(screen.m_values[2], 100);
    std::vector<std::string> lines{over(ml::purchaseField(1)), "", "key DELETE", ""};
    for (const std::string& s : typed("1230")) {
        lines.push_back(s);
    }
    m_input.add(lines);
    m_input.add({"key BACK", ""});
    m_input.add({"key RETURN", ""});
    m_input.add({over(ml::kPurchaseOk), "click", ""});
    EXPECT_EQ(screen.run(), 1);
    EXPECT_EQ(m_input.linesLeft(), 0u);
    // 1230 held to 500, Backspace 50, Enter applies it to goods 76 alone.
    EXPECT_EQ(line(76).m_nPrice, std::min(50u, 2 * cost(76)));
    EXPECT_EQ(line(0).m_nPrice, cost(0));
}

TEST_F(PurchaseScreenTest, TypedQuantityShowsInItsBox)
{
    PurchaseScreen screen(k);
    ASSERT_TRUE(screen.create(m_pCompany, -1));
    std::vector<std::string> lines{over(ml::purchaseField(0)), ""};
    for (const std::string& s : typed("120")) {
        lines.push_back(s);
    }
    // The advisor, sliding in meanwhile, has come to rest above the box.
    lines.insert(lines.end(), 50, "");
    lines.insert(lines.end(), {"probe", "key ESCAPE", ""});
    m_input.add(lines);
    PlatformFrame frame;
    m_input.m_probe = [&] { ASSERT_TRUE(platformGetLastFrame(frame)); };
    screen.run();
    ASSERT_EQ(screen.m_values[0], 120);
    ASSERT_EQ(frame.nWidth, 800);
    const ml::Box box = ml::purchaseValueBox(0);
    auto pixel = [&](std::int32_t x, std::int32_t y) { return frame.pixels[static_cast<std::size_t>(y * 800 + x)]; };
    EXPECT_EQ(pixel(box.x + 3, box.cy()), screenRgb(255, 255, 250)) << "the box is seen";
    // The digits: dark pixels inside the box, as wide as "120".
    std::int32_t nLeft = box.x + box.w, nRight = box.x;
    for (std::int32_t y = box.y + 1; y < box.y + box.h - 1; ++y) {
        for (std::int32_t x = box.x + 1; x < box.x + box.w - 1; ++x) {
            const std::uint16_t p = pixel(x, y);
            if ((p >> 11) < 8 && ((p >> 5) & 63) < 16 && (p & 31) < 8) {
                nLeft = std::min(nLeft, x);
                nRight = std::max(nRight, x + 1);
            }
        }
    }
    Picture digits;
    digits.createText(k.m_pFont, "120", 0, 0);
    // The picture has a little room around its ink; a lone "0" is far narrower.
    EXPECT_LE(nRight - nLeft, digits.m_nWidth);
    EXPECT_GE(nRight - nLeft, digits.m_nWidth * 3 / 4);
}

TEST_F(PurchaseScreenTest, AutomaticRestockingNeedsTwoStores)
{
    {
        PurchaseScreen screen(k);
        ASSERT_TRUE(screen.create(m_pCompany, 0));
        m_input.add({over(ml::kPurchaseAutoRestock), "click", "", "key ESCAPE", ""});
        EXPECT_EQ(screen.run(), 0);
        EXPECT_EQ(screen.m_pAutoButton->m_bDisabled, 1);
        EXPECT_EQ(screen.m_ratioGroup.front()->m_bVisible, 0) << "one store: the ratio group stays hidden";
        EXPECT_EQ(screen.m_pCopy->goods(0)->m_bAutoRestock, 0);
    }
    addStore();
    PurchaseScreen screen(k);
    ASSERT_TRUE(screen.create(m_pCompany, 38));
    std::vector<std::string> lines{over(ml::kPurchaseAutoRestock), "click", "", over(ml::purchaseField(3)), ""};
    for (const std::string& s : typed("7")) {
        lines.push_back(s);
    }
    lines.insert(lines.end(), {"key RETURN", "", over(ml::kPurchaseOk), "click", ""});
    m_input.add(lines);
    EXPECT_EQ(screen.run(), 1);
    EXPECT_EQ(m_input.linesLeft(), 0u);
    EXPECT_EQ(line(38).m_bAutoRestock, 1);
    EXPECT_EQ(line(38).m_wRestockShare, 7u);
    EXPECT_EQ(line(0).m_bAutoRestock, 0);
}

TEST_F(PurchaseScreenTest, RatioGroupAtOpeningFollowsTheFirstGoodsBelowACategory)
{
    addStore();
    // Opening on the first row, category 0: goods 0 gives the figures.
    for (const std::uint8_t bAuto : {0, 1}) {
        line(0).m_bAutoRestock = bAuto;
        line(0).m_wRestockShare = 120;
        PurchaseScreen screen(k);
        ASSERT_TRUE(screen.create(m_pCompany, -1));
        ASSERT_EQ(screen.m_pList->m_model.m_pAnchor->m_nDepth, 0);
        for (const Control* p : screen.m_ratioGroup) {
            EXPECT_EQ(p->m_bVisible, bAuto) << int(bAuto);
        }
        EXPECT_EQ(screen.m_values[3], bAuto != 0 ? 120 : 0);
    }
}

TEST_F(PurchaseScreenTest, ALongNameShowsWholeAfterTheMouseRested)
{
    std::string& sName = k.m_pGoodsCatalogue->m_ppNames[38];
    const std::string sKept = sName;
    sName = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123";
    PurchaseScreen screen(k);
    ASSERT_TRUE(screen.create(m_pCompany, 38)); // category 0 open, goods 38 on row 2
    std::int32_t nX = -1, nY = -1;
    std::vector<bool> shown;
    std::vector<std::string> lines{overRow(2), "probe"};
    lines.insert(lines.end(), 8, overRow(2));
    lines.insert(lines.end(), {"probe", "key ESCAPE", ""});
    m_input.add(lines);
    m_input.m_probe = [&] { shown.push_back(captionCorner(nX, nY)); };
    screen.run();
    sName = sKept;
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_FALSE(shown[0]) << "not before the mouse rested 100 ms";
    ASSERT_TRUE(shown[1]);
    // Over the row, at the list's left edge past the expander, not indented.
    EXPECT_EQ(nX, 167 + screen.m_pList->m_model.m_pCollapsedPicture->m_nWidth);
    EXPECT_EQ(nY, 49 + 2 * 20);
}

TEST_F(PurchaseScreenTest, OkWithoutChangesAsksFirst)
{
    // No to the question keeps the screen; Escape answering it does not
    // also close the screen; yes ends it with true.
    m_input.add({over(ml::kPurchaseOk), "click", "", "keydown ESCAPE", "", "keyup ESCAPE", "", "",
                 over(ml::kPurchaseOk), "click", "", "", "key RETURN"});
    EXPECT_TRUE(runPurchaseScreen(k, -1));
    EXPECT_EQ(m_input.linesLeft(), 0u);
    EXPECT_EQ(m_pCompany->m_qwDebt, 0u);
}

TEST_F(PurchaseScreenTest, EscapeIsSeenBeforeTheButtons)
{
    // Escape let go in the poll that releases OK (nothing changed, which
    // would ask first): the screen ends there, no question is asked.
    m_input.add({over(ml::kPurchaseOk), "keydown ESCAPE;down", "keyup ESCAPE;up", "", "key ESCAPE", "", "key ESCAPE"});
    EXPECT_FALSE(runPurchaseScreen(k, -1));
    EXPECT_EQ(m_input.linesLeft(), 4u);
}

TEST_F(PurchaseScreenTest, Screenshot)
{
    PurchaseScreen screen(k);
    ASSERT_TRUE(screen.create(m_pCompany, 38));
    m_input.add({over(ml::kPurchaseExpandAll), "click", "", overRow(2), "", "", "key ESCAPE"});
    screen.run();
    EXPECT_EQ(screen.m_pList->m_model.countShownRows(), 6);
    saveFrame("purchase");
}

} // namespace
