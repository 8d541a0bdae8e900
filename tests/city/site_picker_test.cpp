// The first store's site picked on the game world's city through the real
// kernel: the information panel follows the cursor, the site dialog shows
// the site, refuses a site the player cannot afford and buys one on OK.
#include <gtest/gtest.h>

#include <string>

#include "city_game_fixture.h"
#include "kernel/game_world.h"
#include "platform/big5.h"
#include "simulation/city/site_rules.h"
#include "simulation/company.h"
#include "simulation/store.h"
#include "views/city/city_map_view.h"
#include "views/city/city_view_ids.h"
#include "views/city/site_info_dialog.h"

namespace {

using SitePickerTest = CityGameTest;

} // namespace

TEST_F(SitePickerTest, TheDialogShowsTheSiteCancelsAndBuysOnOk)
{
    GameKernel& kernel = uiKernel();
    GameWorld& world = *kernel.m_pGameWorld;
    CityMap& map = *world.m_pCityMap;
    ScriptedInput input(kernel);
    CityMapView view(kernel, 20);
    view.setPlacementMode(1);
    CityPoint screen;
    const CityPoint plot = findPlot(map, screen);
    ASSERT_GE(plot.x, 0);
    const std::int32_t nPrice = getSitePrice(map, plot.x, plot.y, world.getLandPriceFactor(), 4);
    SiteInfoDialog& dialog = view.getSiteDialog();
    const std::int32_t nOkX = dialog.m_nX + 105;
    const std::int32_t nOkY = dialog.m_nY + 399;

    // Still on one cell for three frames: one survey. Then a press opens the
    // dialog, Escape closes it without a store.
    input.add({move(screen), move(screen), move(screen), move(screen) + ";down", move(screen) + ";up",
               "keydown ESCAPE", "keyup ESCAPE",
               // Open again and confirm with the OK button.
               move(screen), move(screen) + ";down", move(screen) + ";up",
               "move " + std::to_string(nOkX) + " " + std::to_string(nOkY), "click", ""});
    ASSERT_TRUE(view.runSitePicker());
    EXPECT_EQ(view.getInfoPanel().m_nSurveys, 1u);
    EXPECT_EQ(dialog.getRowText(0), big5Text("名稱：空地"));
    EXPECT_EQ(dialog.getRowText(4), std::string(big5Text("價格：")) + "$" + std::to_string(nPrice));
    EXPECT_EQ(dialog.getRowText(5), big5Text("可否建店：可以"));
    EXPECT_EQ(dialog.getRowText(6), big5Text("附近競爭店："));
    EXPECT_TRUE(dialog.isOkShown());
    saveFrame("city_site_picked");

    Company& player = *world.m_pPlayerCompany;
    ASSERT_EQ(player.getStoreCount(), 1u);
    const Store& store = *player.getStore(0);
    EXPECT_EQ(store.m_wMapX, plot.x);
    EXPECT_EQ(store.m_wMapY, plot.y);
    EXPECT_EQ(map.getBuildingKind(plot.x, plot.y), 4);
    EXPECT_EQ(player.m_qwCash, 1000000u - static_cast<std::uint64_t>(nPrice));
}

TEST_F(SitePickerTest, ASiteOneUnitDearerThanTheCashCannotBeBought)
{
    GameKernel& kernel = uiKernel();
    GameWorld& world = *kernel.m_pGameWorld;
    CityMap& map = *world.m_pCityMap;
    ScriptedInput input(kernel);
    CityMapView view(kernel, 20);
    CityPoint screen;
    const CityPoint plot = findPlot(map, screen);
    ASSERT_GE(plot.x, 0);
    const std::int32_t nPrice = getSitePrice(map, plot.x, plot.y, world.getLandPriceFactor(), 4);
    world.m_pPlayerCompany->m_qwCash = static_cast<std::uint64_t>(nPrice) - 1;
    // Enter ends the dialog but buys nothing while OK is hidden.
    input.add({"", "keydown RETURN", "keyup RETURN"});
    EXPECT_FALSE(view.getSiteDialog().run(plot));
    EXPECT_FALSE(view.getSiteDialog().isOkShown());
    EXPECT_TRUE(view.getSiteDialog().isNoMoneyShown());
    saveFrame("city_site_dialog_no_money");
    EXPECT_EQ(world.m_pPlayerCompany->getStoreCount(), 0u);
    EXPECT_EQ(map.getBuildingKind(plot.x, plot.y), -1);
}

// OK shows exactly when the cash covers the price: the last of the cash
// buys the site (the new store is furnished on credit). One unit short,
// the advisor says why (clip 227) and Enter buys nothing.
TEST_F(SitePickerTest, ASiteIsBoughtWhenTheCashCoversItsPrice)
{
    GameKernel& kernel = uiKernel();
    GameWorld& world = *kernel.m_pGameWorld;
    CityMap& map = *world.m_pCityMap;
    Company& player = *world.m_pPlayerCompany;
    CityMapView view(kernel, 20);
    CityPoint screen;
    const CityPoint plot = findPlot(map, screen);
    ASSERT_GE(plot.x, 0);
    const std::int64_t nPrice = getSitePrice(map, plot.x, plot.y, world.getLandPriceFactor(), 4);
    const struct {
        std::int64_t nOverPrice;
        bool bBought;
    } cases[] = {{-1, false}, {0, true}, {4999, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.nOverPrice);
        ScriptedInput input(kernel);
        player.m_qwCash = static_cast<std::uint64_t>(nPrice + c.nOverPrice);
        kernel.m_nVoiceClip = 0;
        input.add({"", "keydown RETURN", "keyup RETURN"});
        EXPECT_EQ(view.getSiteDialog().run(plot), c.bBought);
        EXPECT_EQ(view.getSiteDialog().isOkShown(), c.bBought);
        EXPECT_EQ(view.getSiteDialog().isNoMoneyShown(), !c.bBought);
        EXPECT_EQ(kernel.m_nVoiceClip == CLIP_NO_MONEY, !c.bBought);
    }
}
