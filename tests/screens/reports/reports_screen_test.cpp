// The ranking menu, the goods sales ranking and the chain comparison on the
// kernel with scripted input: what they show, how they close, what they
// leave in the game world.
#include <string>
#include <vector>

#include "ICanvas.h"
#include "kernel/game_world.h"
#include "platform/big5.h"
#include "screens/management_screens.h"
#include "screens/reports/ranking_screen.h"
#include "screens/reports/sales_ranking_screen.h"
#include "screens/reports/store_evaluation_screen.h"
#include "simulation/company.h"
#include "simulation/goods_catalogue.h"
#include "simulation/goods_ledger.h"
#include "simulation/store.h"
#include "ui_kernel.h"

namespace {

Control* controlById(Panel& panel, std::int32_t nId)
{
    Control* pFound = nullptr;
    forEachNode<Control>(panel.m_controls, [&](Control* p) {
        if (p->m_nId == nId && pFound == nullptr) {
            pFound = p;
        }
    });
    return pFound;
}

class ReportsScreenTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        GameWorld& world = *k.m_pGameWorld;
        world.reset();
        world.m_pPlayerCompany = makeCompany(60, 5000, 1000, {{820, 400}, {700, 500}});
        world.m_rivals.append(makeCompany(40, 100, 900, {}));
        world.m_rivals.append(makeCompany(90, 4100, 100, {{950, 990}}));
    }
    void TearDown() override { k.m_pGameWorld->reset(); }

    Company* makeCompany(std::uint32_t nImage, std::uint64_t nCash, std::uint64_t nDebt,
                         const std::vector<std::pair<std::uint32_t, std::uint32_t>>& stores)
    {
        auto* pCompany = new Company();
        pCompany->init(&k);
        pCompany->m_nReputation = nImage;
        pCompany->m_qwCash = nCash;
        pCompany->m_qwDebt = nDebt;
        for (const auto& [nClean, nOverall] : stores) {
            Store* pStore = pCompany->addStore();
            pStore->m_nCleanliness = nClean;
            pStore->m_nOverall = nOverall;
        }
        return pCompany;
    }

    GameKernel& k = uiKernel();
    ScriptedInput m_input{uiKernel()};
};

TEST_F(ReportsScreenTest, ChainComparisonLightsTheBarsOfEachChain)
{
    StoreEvaluationDialog dialog;
    ASSERT_EQ(dialog.create(&k), 1);
    const auto lit = [&](std::int32_t nFirstId, std::int32_t nColumn) {
        std::int32_t n = 0;
        for (std::int32_t r = 0; r < 5; ++r) {
            n += controlById(dialog, nFirstId + r + 5 * nColumn)->m_pPicture != nullptr ? 1 : 0;
        }
        return n;
    };
    // Image 60, 40, 90 of 100.
    EXPECT_EQ(lit(9, 0), 3);
    EXPECT_EQ(lit(9, 1), 2);
    EXPECT_EQ(lit(9, 2), 5);
    // Cleanliness: the player's average 760; a chain without stores still
    // lights its first segment; absent chains stay dark.
    EXPECT_EQ(lit(39, 0), 4);
    EXPECT_EQ(lit(39, 1), 1);
    EXPECT_EQ(lit(39, 2), 5);
    EXPECT_EQ(lit(39, 3), 0);
    // Wealth 4000, -800, 4000: the equal pair shares the lower score.
    EXPECT_EQ(lit(69, 0), 2);
    EXPECT_EQ(lit(69, 1), 1);
    EXPECT_EQ(lit(69, 2), 2);
    EXPECT_EQ(lit(69, 5), 0);
    EXPECT_STREQ(controlById(dialog, 69 + 5)->m_pszCaption, (std::string(big5Text("財產排行榜:")) + "-800").c_str());
    // Logos: the three chains', none for the empty columns.
    EXPECT_EQ(controlById(dialog, 1)->m_pPicture, k.m_pGameWorld->m_pPlayerCompany->m_pLogo);
    EXPECT_EQ(controlById(dialog, 4)->m_pPicture, nullptr);

    // The right button closes it.
    m_input.add({at(400, 300), "rdown", "rup"});
    EXPECT_EQ(dialog.run(), 1);
    saveFrame("chain_comparison");
}

// Six chains with the built-in logos: each logo lies inside the frame the
// board draws round its place, covering none of it.
TEST_F(ReportsScreenTest, ChainComparisonLogosStayInsideTheirFrames)
{
    GameWorld& world = *k.m_pGameWorld;
    for (std::uint32_t nType : {1u, 2u, 3u}) {
        world.m_rivals.append(makeCompany(50, 0, 0, {}));
        static_cast<Company*>(world.m_rivals.getTail())->m_nCompanyType = nType;
    }
    const std::uint32_t types[6] = {0, 5, 2, 1, 2, 3};
    std::vector<Company*> chains = {world.m_pPlayerCompany};
    forEachNode<Company>(world.m_rivals, [&](Company* p) { chains.push_back(p); });
    ASSERT_EQ(chains.size(), 6u);
    for (std::size_t i = 0; i < chains.size(); ++i) {
        chains[i]->m_nCompanyType = types[i];
        k.loadCompanyLogo(*chains[i]);
        ASSERT_GT(chains[i]->m_pLogo->m_nWidth, 0) << i;
    }
    {
        StoreEvaluationDialog dialog;
        ASSERT_EQ(dialog.create(&k), 1);
        m_input.add({at(700, 20), "", "rdown", "rup"});
        dialog.run();
    }
    // The board alone, as it lies under the logos.
    Picture board;
    ASSERT_TRUE(k.loadPicture(0, 1347, &board));
    k.m_pCanvas->Draw(0, 0, &board, nullptr);
    const std::uint16_t nFace = canvasPixel(k, 100, 125);
    for (std::int32_t i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        const Picture& logo = *chains[static_cast<std::size_t>(i)]->m_pLogo;
        const std::int32_t x = 149 + 95 * i;
        const std::int32_t y = 93;
        // The ring of pixels just outside the logo is the frame, as drawn.
        std::vector<std::pair<std::int32_t, std::int32_t>> ring;
        for (std::int32_t dx = -1; dx <= logo.m_nWidth; ++dx) {
            ring.emplace_back(x + dx, y - 1);
            ring.emplace_back(x + dx, y + logo.m_nHeight);
        }
        for (std::int32_t dy = 0; dy < logo.m_nHeight; ++dy) {
            ring.emplace_back(x - 1, y + dy);
            ring.emplace_back(x + logo.m_nWidth, y + dy);
        }
        std::int32_t nCovered = 0;
        std::int32_t nUnframed = 0;
        for (const auto& [px, py] : ring) {
            nCovered += framePixel(px, py) != canvasPixel(k, px, py) ? 1 : 0;
            nUnframed += canvasPixel(k, px, py) == nFace ? 1 : 0;
        }
        EXPECT_EQ(nCovered, 0) << "something is drawn over the frame round the logo";
        EXPECT_EQ(nUnframed, 0) << "the logo reaches past its frame";
    }
}

TEST_F(ReportsScreenTest, MenuOpensTheSalesRankingAndClosesWhenTheMouseLeaves)
{
    Company& player = *k.m_pGameWorld->m_pPlayerCompany;
    GoodsSalesTally& tally = *player.m_pSalesTally;
    ASSERT_GE(tally.m_nCount, 3u);
    tally.m_pThisMonth[0] = 30;
    tally.m_pThisMonth[2] = 70;
    tally.m_pLastMonth[0] = 50;
    k.m_nVoiceClip = 0;

    RankingDialog menu;
    ASSERT_EQ(menu.create(&k, 300, 200), 1);
    // Press the goods ranking, look at it, close it with OK; back on the menu
    // the mouse leaves it and it closes.
    m_input.add({at(380, 250), "", "click", "", "", ""});
    m_input.add({at(660, 515), "", "click"});
    m_input.add({at(380, 250), "", at(100, 100)});
    EXPECT_EQ(menu.run(), 1);
    EXPECT_EQ(m_input.linesLeft(), 0u);
    EXPECT_EQ(k.m_nVoiceClip, 290);
    EXPECT_EQ(k.m_pGameWorld->m_nRankingVisits, 1u);
}

// The menu opens at the toolbar's ranking button (row 3 of the second
// column, each cell the purchase button's size plus a 10-pixel gap between
// the columns) while the advisor speaks in the top-left corner: he covers
// none of it.
TEST_F(ReportsScreenTest, TheSpeakingAdvisorLeavesTheMenuAtTheToolbarsButtonUncovered)
{
    Picture purchase;
    Picture face;
    ASSERT_TRUE(k.loadPicture(0, 1100, &purchase));
    ASSERT_TRUE(k.loadPicture(0, 1238, &face));
    const std::int32_t x = purchase.m_nWidth + 10;
    const std::int32_t y = 3 * purchase.m_nHeight;
    k.m_pGameWorld->m_nRankingVisits = 1;
    auto menuPixels = [&](bool bAdvisor) {
        k.m_nVoiceClip = 0;
        k.m_nAdvisorState = bAdvisor ? ADVISOR_SHOWN : ADVISOR_HIDDEN;
        // Slid all the way up.
        k.m_nAdvisorOffset = bAdvisor ? 200 : 0;
        k.m_bVoicePlaying = bAdvisor ? 1 : 0;
        m_input.add({at(x + 40, y + 40), "", "", at(700, 500)});
        runRankingDialog(k, x, y);
        EXPECT_EQ(m_input.linesLeft(), 0u);
        std::vector<std::uint16_t> pixels;
        for (std::int32_t py = y; py < y + face.m_nHeight; ++py) {
            for (std::int32_t px = x; px < x + face.m_nWidth; ++px) {
                pixels.push_back(canvasPixel(k, px, py));
            }
        }
        return pixels;
    };
    const std::vector<std::uint16_t> alone = menuPixels(false);
    const std::vector<std::uint16_t> spoken = menuPixels(true);
    EXPECT_EQ(k.m_nAdvisorState, ADVISOR_SHOWN) << "the advisor was not up";
    std::size_t nCovered = 0;
    for (std::size_t i = 0; i < alone.size(); ++i) {
        nCovered += alone[i] != spoken[i] ? 1 : 0;
    }
    EXPECT_EQ(nCovered, 0u) << "of " << alone.size() << " menu pixels";
    k.m_nAdvisorState = ADVISOR_HIDDEN;
    k.m_nAdvisorOffset = 0;
    k.m_bVoicePlaying = 0;
}

TEST_F(ReportsScreenTest, SalesRankingRowsShowNamesTrendsAndShares)
{
    Company& player = *k.m_pGameWorld->m_pPlayerCompany;
    GoodsSalesTally& tally = *player.m_pSalesTally;
    tally.m_pThisMonth[0] = 30;
    tally.m_pThisMonth[2] = 70;
    tally.m_pLastMonth[0] = 50;
    SalesRankingDialog dialog;
    ASSERT_EQ(dialog.create(&k), 1);
    // Row 0: goods 2 sold nothing last month (last place): a rise. Row 1:
    // goods 0 was first last month: a fall.
    EXPECT_EQ(controlById(dialog, 2)->m_pPicture, &dialog.m_risePicture);
    EXPECT_EQ(controlById(dialog, 3)->m_pPicture, &dialog.m_fallPicture);
    EXPECT_EQ(controlById(dialog, 4)->m_pPicture, nullptr);
    EXPECT_NE(controlById(dialog, 12)->m_pPicture, nullptr);
    EXPECT_EQ(controlById(dialog, 14)->m_pPicture, nullptr);
    const std::string sName = k.m_pGoodsCatalogue->getName(2);
    EXPECT_EQ(dialog.m_thisMonthTexts[0], sName + big5Text("(銷售量:70)"));
    m_input.add({at(620, 510), "", "click"});
    EXPECT_EQ(dialog.run(), 1);
    saveFrame("sales_ranking");
}

TEST(ReportsNameTest, LongGoodsNamesAreCutOnACharacterBoundary)
{
    EXPECT_EQ(shortenGoodsName("12345678"), "12345678");
    EXPECT_EQ(shortenGoodsName("1234567890"), "123456...");
    // Three two-byte characters make six bytes.
    const std::string sWide = big5Text("可口可樂罐裝");
    EXPECT_EQ(shortenGoodsName(sWide), sWide.substr(0, 6) + "...");
    // A two-byte character that would straddle byte 6 stays out whole.
    const std::string sMixed = std::string("a") + big5Text("可口可樂");
    EXPECT_EQ(shortenGoodsName(sMixed), sMixed.substr(0, 5) + "...");
}

TEST_F(ReportsScreenTest, TheToolbarsEntryRunsTheMenu)
{
    m_input.add({at(380, 250), "", at(10, 10)});
    runRankingDialog(k, 300, 200);
    EXPECT_EQ(m_input.linesLeft(), 0u);
}

} // namespace
