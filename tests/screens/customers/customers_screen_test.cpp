// The customer comments screen and the detail sheet: line breaking, the
// grid's order and selection, the faces, the sheet opened and closed, and
// the kernel's lists emptied afterwards.
#include <memory>
#include <string>
#include <vector>

#include "kernel/game_world.h"
#include "platform/big5.h"
#include "screens/customers/customer_detail_screen.h"
#include "screens/customers/customer_list_screen.h"
#include "screens/management_screens.h"
#include "simulation/company.h"
#include "simulation/customer.h"
#include "simulation/store.h"
#include "ui_kernel.h"
#include "views/store/store_view_sprites.h"

namespace {

// The middle of grid cell k.
std::string cell(std::int32_t k)
{
    return at(215 + 46 * (k % 8) + 23, 142 + 69 * (k / 8) + 34);
}

TEST(CustomerDetailLines, BreakWithoutSplittingTwoByteCharacters)
{
    // Seven two-byte characters: 14 columns fit line 1 exactly.
    const std::string sSeven = big5Text("家庭主婦與小孩");
    std::vector<std::string> lines = wrapDetailText(sSeven.c_str(), 14, 20, 3);
    EXPECT_EQ(lines[0], sSeven);
    EXPECT_EQ(lines[1], "");
    // One more column: the last character goes to line 2.
    const std::string sFifteen = "a" + sSeven;
    lines = wrapDetailText(sFifteen.c_str(), 14, 20, 3);
    EXPECT_EQ(lines[0], sFifteen.substr(0, 13));
    EXPECT_EQ(lines[1], sFifteen.substr(13));
    // A two-byte character that would end at column 27 of 26 opens line 2.
    const std::string sMixed = std::string(25, 'x') + big5Text("好") + "yz";
    lines = wrapDetailText(sMixed.c_str(), 26, 30, 2);
    EXPECT_EQ(lines[0], std::string(25, 'x'));
    EXPECT_EQ(lines[1], std::string(big5Text("好")) + "yz");
    // No wanted goods: two empty lines; too long a text loses its rest.
    EXPECT_EQ(wrapDetailText("", 26, 30, 2), (std::vector<std::string>{"", ""}));
    lines = wrapDetailText(std::string(100, 'w').c_str(), 26, 30, 3);
    EXPECT_EQ(lines[2], std::string(30, 'w'));

    std::size_t nCut = 0;
    std::int32_t nWidth = 0;
    EXPECT_FALSE(CustomerDetailScreen::splitLine("abc", 3, nCut, nWidth));
    EXPECT_EQ(nWidth, 3);
    EXPECT_TRUE(CustomerDetailScreen::splitLine("abcd", 3, nCut, nWidth));
    EXPECT_EQ(nCut, 3u);
}

TEST(CustomerListBands, StoreFaceChangesAtTheThresholds)
{
    const struct
    {
        std::uint32_t nOverall;
        std::uint8_t nBand;
    } cases[] = {{1000, 1}, {666, 1}, {665, 0}, {333, 0}, {332, 2}, {200, 2}, {199, 3}, {0, 3}};
    for (const auto& c : cases) {
        EXPECT_EQ(CustomerListScreen::getStoreBand(c.nOverall), c.nBand) << c.nOverall;
    }
}

class CustomerListTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        GameWorld& world = *k.m_pGameWorld;
        world.reset();
        world.m_pPlayerCompany = new Company();
        world.m_pPlayerCompany->init(&k);
        m_pStore = world.m_pPlayerCompany->addStore();
        m_pStore->m_nOverall = 700;
        k.m_pVisibleStore = m_pStore;
        // The figures come from the store view's dolls.
        if (k.m_pStoreViewSprites == nullptr) {
            std::string sError;
            ASSERT_TRUE(loadStoreViewSprites(k, sError)) << sError;
            m_bLoadedSprites = true;
        }
    }
    void TearDown() override
    {
        k.m_pCustomerListA->clear();
        k.m_pCustomerListB->clear();
        k.m_pVisibleStore = nullptr;
        k.m_pGameWorld->reset();
        if (m_bLoadedSprites) {
            releaseStoreViewSprites(k);
        }
    }

    // The mood band as the store step leaves it: 0 normal, 1 happy, 2 unhappy.
    Customer* makeCustomer(std::uint16_t nKind, std::uint8_t nBand)
    {
        PersonInitRecord init;
        init.m_nKind = nKind;
        init.m_nWidth = 16;
        init.m_nHeight = 16;
        m_customers.push_back(std::make_unique<Customer>(init));
        Customer* p = m_customers.back().get();
        p->m_nMoodBand = nBand;
        return p;
    }

    GameKernel& k = uiKernel();
    ScriptedInput m_input{uiKernel()};
    Store* m_pStore = nullptr;
    bool m_bLoadedSprites = false;
    std::vector<std::unique_ptr<Customer>> m_customers;
};

TEST_F(CustomerListTest, CellCustomersComeFirstAndTheSheetOpensForTheSelected)
{
    // Two in the store (an old man and a pupil), one on the clicked cell (a
    // worker, unhappy).
    k.m_pCustomerListB->add(makeCustomer(0, 0));
    k.m_pCustomerListB->add(makeCustomer(8, 1));
    k.m_pCustomerListA->add(makeCustomer(38, 2));

    CustomerListScreen screen;
    ASSERT_TRUE(screen.create(&k));
    EXPECT_EQ(screen.m_nCellCount, 3);
    EXPECT_STREQ(screen.m_rows[0].m_pszTypeName, big5Text("工人"));
    EXPECT_STREQ(screen.m_rows[1].m_pszTypeName, big5Text("老人"));
    EXPECT_EQ(screen.m_abMoodBand[0], 2);
    EXPECT_EQ(screen.m_abMoodBand[2], 1);
    EXPECT_EQ(screen.m_rows[0].m_szWantedGoods, "");

    // Point at cell 1, ask for its sheet, close the sheet with its OK, point
    // at an empty cell, leave with OK.
    m_input.add({cell(1), "", at(345, 534), "click", "", ""});
    m_input.add({at(232 + 270, 152 + 262), "", "click"});
    m_input.add({cell(7), "", at(470, 534), "click"});
    EXPECT_TRUE(screen.run());
    EXPECT_EQ(m_input.linesLeft(), 0u);
    EXPECT_EQ(screen.m_nSelected, 7);
    EXPECT_EQ(k.m_pCustomerListA->getCount(), 0u);
    EXPECT_EQ(k.m_pCustomerListB->getCount(), 0u);
}

TEST_F(CustomerListTest, TheOkButtonsNameThemselvesAtOnce)
{
    // The frame after the mouse came onto the button already shows its caption.
    std::vector<bool> shown;
    std::int32_t x = 0, y = 0;
    m_input.m_probe = [&] { shown.push_back(captionCorner(x, y)); };
    m_input.add({at(470, 534), "probe", "click"});
    CustomerListScreen screen;
    ASSERT_TRUE(screen.create(&k));
    EXPECT_TRUE(screen.run());
    CustomerDetailScreen sheet;
    m_input.add({at(232 + 270, 152 + 262), "probe", "click"});
    sheet.run(&k, 9, big5Text("上班族"), big5Text("咖啡"), big5Text("結帳好快。"));
    EXPECT_EQ(shown, (std::vector<bool>{true, true}));
}

TEST_F(CustomerListTest, ScreenshotOfTheGridAndTheSheet)
{
    for (std::uint16_t nKind = 0; nKind < 12; ++nKind) {
        Customer* p = makeCustomer(static_cast<std::uint16_t>(nKind * 3), static_cast<std::uint8_t>(nKind % 3));
        p->m_ScreenRecord.m_nLook = static_cast<std::uint32_t>(nKind * 3);
        p->m_ScreenRecord.m_nFrame = 9;
        k.m_pCustomerListB->add(p);
    }
    m_input.add({cell(4), "", at(470, 534), "click"});
    runCustomerListScreen(k);
    EXPECT_EQ(m_input.linesLeft(), 0u);
    saveFrame("customer_comments");

    CustomerDetailScreen sheet;
    m_input.add({at(600, 100), "", at(232 + 270, 152 + 262), "click"});
    sheet.run(&k, 9, big5Text("上班族"), big5Text("咖啡，報紙"), big5Text("結帳要排好久，排隊排到腳都酸了。"));
    saveFrame("customer_detail");
}

} // namespace
