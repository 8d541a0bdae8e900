// The shelf panel and the restock screen on the headless kernel: a shelf
// clicked in the shown store opens the panel through the store view's own
// opener; the restock screen moves goods in and out of rows, changes
// capacities, divides evenly, and on OK rewrites the shelf and refills the
// warehouse; Cancel leaves both. Also the names and the home-page setting.
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "kernel/game_world.h"
#include "management_layout.h"
#include "platform/big5.h"
#include "kernel/home_page_setting.h"
#include "screens/management_screens.h"
#include "screens/store_setup/goods_names.h"
#include "screens/store_setup/restock_screen.h"
#include "screens/store_setup/shelf_panel_screen.h"
#include "simulation/company.h"
#include "simulation/goods_catalogue.h"
#include "simulation/store.h"
#include "simulation/store_fixtures.h"
#include "ui_kernel.h"
#include "views/store/store_view_services.h"
#include "views/store/store_view_sprites.h"

namespace {

namespace ml = management_layout;

std::string over(const ml::Box& box)
{
    return at(box.cx(), box.cy());
}

std::string overPanel(const ml::Box& box)
{
    return at(ml::kShelfPanelX + box.cx(), ml::kShelfPanelY + box.cy());
}

std::string overRow(std::int32_t r)
{
    return over(ml::restockRow(r));
}

std::string overListRow(std::int32_t r)
{
    return at(ml::kRestockList.x + 60, ml::kRestockList.y + 20 * r + 10);
}

// A click on a button: over it, pressed and let go, one idle poll.
void clickOn(std::vector<std::string>& lines, const std::string& sOver)
{
    lines.insert(lines.end(), {sOver, "click", ""});
}

// Keeps a headless shot (saved in the test's build folder) as docs/screens/NAME.png
// when asked to.
void keepShot(const std::string& sName)
{
    const char* pszUpdate = std::getenv("RQ5_UPDATE_DOCS");
    if (pszUpdate != nullptr && std::string(pszUpdate) == "1") {
        std::filesystem::copy_file(uiShotPath(sName), std::string(RQ5_SOURCE_DIR) + "/docs/screens/" + sName + ".png",
                                   std::filesystem::copy_options::overwrite_existing);
    }
}

TEST(ShelfGoodsNames, CutOnCharacterBoundariesAndFillTheRow)
{
    const std::string sHan = big5Text("可樂");
    struct Case
    {
        std::string sName;
        std::size_t nMax;
        std::string sCut;
    };
    const Case cases[] = {
        {"cola", 10, "cola"},
        {sHan, 4, sHan},
        {sHan, 3, sHan.substr(0, 2)},
        {"a" + sHan, 2, "a"},
        {std::string(60, 'x'), RESTOCK_ROW_TEXT_BYTES, std::string(44, 'x')},
        {"", 5, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(cutGoodsName(c.sName, c.nMax), c.sCut) << c.sName << " in " << c.nMax;
    }
    EXPECT_EQ(fillRowName("cola"), "cola" + std::string(40, ' '));
    // 23 two-byte characters do not fit 44 bytes: the 23rd goes whole.
    std::string sLong;
    for (int i = 0; i < 23; ++i) {
        sLong += sHan.substr(0, 2);
    }
    EXPECT_EQ(fillRowName(sLong), sLong.substr(0, 44));
}

TEST(HomePageSetting, OnlyAPlainWebAddressIsTaken)
{
    struct Case
    {
        std::string sData;
        bool bTaken;
        std::string sAddress;
    };
    const Case cases[] = {
        {"https://example.com/store/\r\nrest", true, "https://example.com/store/"},
        {"http://example.com", true, "http://example.com"},
        {"https://", false, ""},
        {"file:///etc/passwd", false, ""},
        {"-https://example.com", false, ""},
        {"https://example.com/a b", false, ""},
        {"https://example.com/\x01", false, ""},
        {"https://" + std::string(300, 'a'), false, ""},
        {"", false, ""},
    };
    for (const Case& c : cases) {
        std::string sAddress;
        const auto* p = reinterpret_cast<const std::uint8_t*>(c.sData.data());
        EXPECT_EQ(parseHomePageAddress(p, c.sData.size(), sAddress), c.bTaken) << c.sData;
        EXPECT_EQ(sAddress, c.sAddress) << c.sData;
    }
    // The sample data's setting.
    EXPECT_EQ(readHomePageAddress(), "https://example.com/store/");
}

// The player's store on a preset layout, shown in the store view; the shelf
// under test carries goods 0 and 1 of its fixture's theme, and the
// warehouse is empty.
class ShelfScreensTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        std::string sError;
        ASSERT_TRUE(loadStoreViewSprites(k, sError)) << sError;
        GameWorld& world = *k.m_pGameWorld;
        world.reset();
        world.m_pPlayerCompany = new Company();
        m_pCompany = world.m_pPlayerCompany;
        m_pCompany->init(&k);
        m_pStore = m_pCompany->addStore();
        ASSERT_TRUE(m_pStore->loadPresetLayout());
        ASSERT_TRUE(findShelfCell());
        Shelf& shelf = *m_pShelf;
        shelf.m_wCapacity = 100;
        shelf.m_nSlotCount = 2;
        const std::uint16_t stocks[2] = {10, 15};
        for (std::uint32_t k2 = 0; k2 < 2; ++k2) {
            ShelfSlot& slot = *shelf.m_apSlots[k2];
            slot.m_nGoodsId = static_cast<std::uint16_t>(m_goods[k2]);
            slot.m_nQuantity = stocks[k2];
            slot.m_nCapacity = 20;
        }
        shelf.refreshTotal();
        m_pCompany->refreshGoodsLedger();
        for (std::uint32_t g : m_goods) {
            ensureLine(g).m_nWarehouseStock = 0;
        }
        ASSERT_TRUE(setVisibleStore(k, m_pStore));
        k.m_sceneEntries.runShelfPanel = runShelfPanel;
    }
    void TearDown() override
    {
        k.m_sceneEntries.runShelfPanel = nullptr;
        setVisibleStore(k, nullptr);
        k.m_pGameWorld->reset();
        releaseStoreViewSprites(k);
        sendAdvisorAway(k);
    }

    // A shelf cell of the store whose fixture carries at least three goods.
    bool findShelfCell()
    {
        const GoodsCatalogue& catalogue = *k.m_pGoodsCatalogue;
        for (std::int32_t y = 1; y < 20; ++y) {
            for (std::int32_t x = 1; x < 20; ++x) {
                const std::uint8_t nByte = m_pStore->m_pFloorPlan->m_pWalkGrid[FloorPlan::cellOffset(
                    static_cast<std::uint32_t>(x), static_cast<std::uint32_t>(y))];
                Shelf* pShelf = findShelfForWalkByte(m_pStore, nByte);
                const std::uint32_t nKind = pShelf != nullptr ? k.m_pFixtureTable->getKind(pShelf->m_wFixtureIndex) : 0;
                if (pShelf == nullptr || nByte == WALK_FIXED || nKind == 0 ||
                    catalogue.getThemeGoods(nKind - 1).size() < 3) {
                    continue;
                }
                m_pShelf = pShelf;
                m_goods = catalogue.getThemeGoods(nKind - 1);
                m_nCellPoint = static_cast<std::uint32_t>(402 + 22 * (x - y)) |
                               (static_cast<std::uint32_t>(72 + 11 * (x + y)) << 16);
                return true;
            }
        }
        return false;
    }

    GoodsLine& ensureLine(std::uint32_t g)
    {
        if (m_pCompany->findLine(g) == nullptr) {
            auto* pLine = new GoodsLine;
            pLine->m_nGoodsId = g;
            m_pCompany->m_pLedger->m_goodsLines.m_lines.append(pLine);
        }
        return *m_pCompany->findLine(g);
    }
    std::uint32_t warehouse(std::uint32_t g) { return ensureLine(g).m_nWarehouseStock; }

    // The shelf clicked in the store view; the script runs the panel.
    void clickShelf(const std::vector<std::string>& lines)
    {
        m_input.add(lines);
        EXPECT_TRUE(clickStoreView(k, m_nCellPoint, 1));
        EXPECT_EQ(m_input.linesLeft(), 0u);
    }

    struct Slot
    {
        std::uint32_t nGoods;
        std::uint32_t nStock;
        std::uint32_t nCapacity;
    };
    void expectSlots(const std::vector<Slot>& slots)
    {
        ASSERT_EQ(m_pShelf->m_nSlotCount, slots.size());
        for (std::size_t i = 0; i < slots.size(); ++i) {
            const ShelfSlot& slot = *m_pShelf->m_apSlots[i];
            EXPECT_EQ(slot.m_nGoodsId, slots[i].nGoods) << "slot " << i;
            EXPECT_EQ(slot.m_nQuantity, slots[i].nStock) << "slot " << i;
            EXPECT_EQ(slot.m_nCapacity, slots[i].nCapacity) << "slot " << i;
        }
    }

    GameKernel& k = uiKernel();
    ScriptedInput m_input{uiKernel()};
    Company* m_pCompany = nullptr;
    Store* m_pStore = nullptr;
    Shelf* m_pShelf = nullptr;
    std::vector<std::uint32_t> m_goods;
    std::uint32_t m_nCellPoint = 0;
};

TEST_F(ShelfScreensTest, RestockFromTheStoreViewAndConfirm)
{
    std::vector<std::string> lines{overPanel(ml::kShelfList), "", "shot shelf_panel"};
    clickOn(lines, overPanel(ml::kShelfRestock));
    // Row 2 is selected: the list's third goods goes into it.
    clickOn(lines, overListRow(2));
    clickOn(lines, over(ml::kRestockMoveLeft));
    // Row 0's goods leaves the shelf.
    clickOn(lines, overRow(0));
    clickOn(lines, over(ml::kRestockMoveRight));
    // Row 2 gets three units, then the even division: 50 each for rows 1 and 2.
    for (int i = 0; i < 3; ++i) {
        clickOn(lines, over(ml::restockIncrease(2)));
    }
    lines.push_back("shot restock");
    clickOn(lines, over(ml::kRestockAutoBalance));
    // Row 1's decrease held: one step a frame after eight, one at the release.
    lines.insert(lines.end(), {over(ml::restockDecrease(1)), "down"});
    lines.insert(lines.end(), 44, "");
    lines.insert(lines.end(), {"up", ""});
    clickOn(lines, over(ml::kRestockOk));
    clickOn(lines, overPanel(ml::kShelfOk));
    const std::uint64_t nCash = m_pCompany->m_qwCash;
    clickShelf(lines);

    // 50 - (44 - 8 + 1 + 1) = 12 < 15 units: three go back.
    expectSlots({{m_goods[1], 12, 12}, {m_goods[2], 0, 50}});
    // Goods 0's ten units went back; when no other shelf carries it the
    // refreshed ledger drops its line and sells the stock at the return factor.
    if (const GoodsLine* pLine = m_pCompany->findLine(m_goods[0]); pLine != nullptr) {
        EXPECT_EQ(pLine->m_nWarehouseStock, 10u);
        EXPECT_EQ(m_pCompany->m_qwCash, nCash);
    } else {
        const double fRefund = double(m_pCompany->getCataloguePrice(m_goods[0])) * 10 * m_pCompany->m_fReturnFactor;
        EXPECT_EQ(m_pCompany->m_qwCash - nCash, static_cast<std::uint64_t>(fRefund));
        EXPECT_GT(fRefund, 0.0);
    }
    EXPECT_EQ(warehouse(m_goods[1]), 3u);
    EXPECT_EQ(warehouse(m_goods[2]), 0u);
    EXPECT_EQ(m_pShelf->m_wTotalStock, 12u);
    // The ledger's shelf quantity follows the slots.
    EXPECT_EQ(ensureLine(m_goods[1]).m_nShelfQuantity, 12u);
    EXPECT_EQ(ensureLine(m_goods[2]).m_nShelfQuantity, 50u);
    keepShot("shelf_panel");
    keepShot("restock");
}

TEST_F(ShelfScreensTest, CancelLeavesTheShelfAndOnlyTheButtonsEndTheScreen)
{
    std::vector<std::string> lines;
    clickOn(lines, overPanel(ml::kShelfRestock));
    clickOn(lines, overRow(1));
    clickOn(lines, over(ml::kRestockMoveRight));
    clickOn(lines, over(ml::restockDecrease(0)));
    clickOn(lines, over(ml::kRestockCancel));
    clickOn(lines, overPanel(ml::kShelfOk));
    clickShelf(lines);
    expectSlots({{m_goods[0], 10, 20}, {m_goods[1], 15, 20}});
    EXPECT_EQ(warehouse(m_goods[0]) + warehouse(m_goods[1]), 0u);

    // Escape, the right button and the home page keep the screen open: the
    // even division after them still reaches the shelf.
    lines.clear();
    clickOn(lines, overPanel(ml::kShelfRestock));
    lines.insert(lines.end(), {"key ESCAPE", "", "rdown", "rup", ""});
    clickOn(lines, over(ml::kRestockHomePage));
    clickOn(lines, over(ml::kRestockAutoBalance));
    clickOn(lines, over(ml::kRestockOk));
    clickOn(lines, overPanel(ml::kShelfOk));
    clickShelf(lines);
    expectSlots({{m_goods[0], 10, 50}, {m_goods[1], 15, 50}});
}

TEST_F(ShelfScreensTest, DoubleClickingGoodsAndTheListAfterwards)
{
    // With rows 0-1 in use a double click on goods 2 fills row 9; one on
    // goods 0 only selects its row. The panel's list then shows the slots.
    std::vector<std::string> lines;
    clickOn(lines, overPanel(ml::kShelfRestock));
    lines.insert(lines.end(), {overListRow(2), "click", "", "click", ""});
    lines.insert(lines.end(), {overListRow(0), "", "", "", "", "", "", "", "", "", "", "click", "", "click", ""});
    clickOn(lines, over(ml::kRestockOk));
    lines.insert(lines.end(), {overPanel(ml::kShelfList), "", "key DOWN", "", "key DOWN", "", "shot panel_after"});
    clickOn(lines, overPanel(ml::kShelfOk));
    clickShelf(lines);
    expectSlots({{m_goods[0], 10, 20}, {m_goods[1], 15, 20}, {m_goods[2], 0, 0}});
}

TEST_F(ShelfScreensTest, APanelOverAnEmptyShelf)
{
    m_pShelf->m_nSlotCount = 0;
    ShelfEditorScreen panel(k);
    ASSERT_TRUE(panel.create(*m_pShelf));
    EXPECT_EQ(panel.m_pList->m_model.countShownRows(), 0);
    EXPECT_EQ(panel.anchorGoods(), 0);
    // "進退貨" opens the purchase screen (left with Escape); the panel stays.
    std::vector<std::string> lines;
    clickOn(lines, overPanel(ml::kShelfPurchase));
    lines.insert(lines.end(), {"key ESCAPE", ""});
    clickOn(lines, overPanel(ml::kShelfOk));
    m_input.add(lines);
    panel.run();
    EXPECT_EQ(m_input.linesLeft(), 0u);
    EXPECT_EQ(panel.m_bDone, 1);
}

// Both screens put the store view's kept layer back behind them every frame:
// a canvas painted over before they open shows the store again where they
// draw nothing (the restock screen's full-screen background left out).
TEST_F(ShelfScreensTest, BothScreensDrawTheStoreViewsKeptLayerBehindThem)
{
    ASSERT_NE(k.m_pScreenCapture, nullptr);
    const Picture& kept = *k.m_pScreenCapture;
    std::vector<std::uint16_t> keptPixels(800 * 600);
    kept.decodeToPixels(keptPixels.data(), 800, 600, 0);
    struct Case
    {
        const char* pszScreen;
        std::function<void()> run;
        std::vector<std::pair<std::int32_t, std::int32_t>> points; // where the screen draws nothing
    };
    const Case cases[] = {
        {"shelf panel",
         [this] {
             ShelfEditorScreen panel(k);
             ASSERT_TRUE(panel.create(*m_pShelf));
             std::vector<std::string> lines{"move 20 20", "", ""};
             clickOn(lines, overPanel(ml::kShelfOk));
             m_input.add(lines);
             panel.run();
         },
         {{10, 10}, {790, 10}, {10, 590}, {790, 590}, {400, 500}, {150, 300}}},
        {"restock screen",
         [this] {
             RestockScreen screen(k);
             ASSERT_TRUE(screen.create(*m_pShelf));
             screen.m_pictures[0].clear();
             std::vector<std::string> lines{"move 20 20", "", ""};
             clickOn(lines, over(ml::kRestockCancel));
             m_input.add(lines);
             screen.run();
         },
         {{10, 10}, {790, 10}, {10, 590}, {300, 590}, {790, 300}, {420, 40}}},
    };
    const std::uint16_t nPaint = screenRgb(255, 0, 255);
    for (const Case& c : cases) {
        k.fillScreen(0xFF00FF);
        c.run();
        EXPECT_EQ(m_input.linesLeft(), 0u) << c.pszScreen;
        for (const auto& [x, y] : c.points) {
            const std::uint16_t nKept = keptPixels[static_cast<std::size_t>(y * 800 + x)];
            ASSERT_NE(nKept, nPaint) << c.pszScreen << " at " << x << "," << y;
            EXPECT_EQ(framePixel(x, y), nKept) << c.pszScreen << " at " << x << "," << y;
        }
    }
}

TEST_F(ShelfScreensTest, KeysWalkThePanelsList)
{
    m_pShelf->m_nSlotCount = 2;
    ShelfEditorScreen panel(k);
    ASSERT_TRUE(panel.create(*m_pShelf));
    EXPECT_EQ(panel.anchorGoods(), static_cast<std::int32_t>(m_goods[0]));
    std::vector<std::string> lines{overPanel(ml::kShelfList), "", "key DOWN", "", "key DOWN", ""};
    clickOn(lines, overPanel(ml::kShelfOk));
    m_input.add(lines);
    panel.run();
    EXPECT_EQ(panel.anchorGoods(), static_cast<std::int32_t>(m_goods[1])) << "the last row stays selected";
    lines = {overPanel(ml::kShelfList), "", "key UP", ""};
    clickOn(lines, overPanel(ml::kShelfOk));
    m_input.add(lines);
    panel.m_bDone = 0;
    panel.run();
    EXPECT_EQ(panel.anchorGoods(), static_cast<std::int32_t>(m_goods[0]));
}

} // namespace
