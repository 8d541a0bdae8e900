// The map view as a player sees it: the sample city loaded through the file
// component of a kernel started headless, scrolled at the screen's edge,
// shown at each time of day and a store opened with a click.
#include <gtest/gtest.h>

#include <string>

#include "../ui/ui_kernel.h"
#include "kernel/city_kernel_host.h"
#include "views/city/city_map_view.h"

namespace {

// Runs the view's frames while the script has lines.
void runFrames(CityMapView& view, ScriptedInput& input, std::vector<std::string> lines)
{
    input.add(lines);
    while (input.linesLeft() > 0) {
        view.runSitePickerFrame();
    }
}

std::vector<std::string> still(std::size_t nFrames, const std::string& sLine = "")
{
    return std::vector<std::string>(nFrames, sLine);
}

// The mean brightness of the newest frame, from its green channel.
double frameBrightness()
{
    double fSum = 0;
    std::int32_t nCount = 0;
    for (std::int32_t y = 60; y < 560; y += 20) {
        for (std::int32_t x = 40; x < 760; x += 20) {
            fSum += (framePixel(x, y) >> 5) & 0x3F;
            ++nCount;
        }
    }
    return fSum / nCount;
}

} // namespace

TEST(CityMapView, ScrollsSwitchesTimeOfDayAndOpensAStore)
{
    GameKernel& kernel = uiKernel();
    CityKernelHost host(kernel);
    CityPictures pictures(&host);
    CityMap map;
    const std::uint8_t layers[3] = {1, 1, TIMEOFDAY_MORNING};
    ASSERT_TRUE(map.load(&host, &pictures, 50, 50, 0, layers, 550, 100, nullptr));
    ScriptedInput input(kernel);
    CityMapView view(kernel, map, pictures, 20);

    // Traffic builds up with the mouse in the middle, then the morning shot.
    runFrames(view, input, still(30, "move 400 300"));
    EXPECT_GT(map.getCarCount(), 10u);
    saveFrame("city_map_morning");
    const double fMorning = frameBrightness();

    // The left edge scrolls by 40 pixels a frame until the view's limit.
    const CityPoint before = map.m_view;
    runFrames(view, input, still(5, "move 0 300"));
    EXPECT_EQ(map.m_view.x, before.x - 5 * 40);
    EXPECT_EQ(map.m_view.y, before.y);
    runFrames(view, input, still(26, "move 0 300"));
    EXPECT_EQ(map.m_view.x, 0);
    runFrames(view, input, still(2, "move 400 300"));
    map.m_view = before;

    ASSERT_TRUE(map.applyTimeOfDay(TIMEOFDAY_EVENING));
    runFrames(view, input, still(3, "move 400 300"));
    saveFrame("city_map_evening");
    const double fEvening = frameBrightness();
    ASSERT_TRUE(map.applyTimeOfDay(TIMEOFDAY_NIGHT));
    runFrames(view, input, still(3, "move 400 300"));
    saveFrame("city_map_night");
    EXPECT_LT(frameBrightness(), fEvening);
    EXPECT_LT(fEvening, fMorning);
    ASSERT_TRUE(map.applyTimeOfDay(TIMEOFDAY_MORNING));

    // A click on an empty plot in view opens a store there.
    CityPoint plot{-1, -1};
    for (std::int32_t x = 0; x < 50 && plot.x < 0; ++x) {
        for (std::int32_t y = 0; y < 50 && plot.x < 0; ++y) {
            const CityPoint anchor = map.cellAnchor(x, y);
            const std::int32_t sx = anchor.x - map.m_view.x;
            const std::int32_t sy = anchor.y - 16 - map.m_view.y;
            if (sx > 100 && sx < 700 && sy > 150 && sy < 500 && map.getBuildingKind(x, y) < 0 &&
                view.isSiteBuildable(x, y)) {
                plot = {static_cast<std::int16_t>(x), static_cast<std::int16_t>(y)};
            }
        }
    }
    ASSERT_GE(plot.x, 0);
    const CityPoint anchor = map.cellAnchor(plot.x, plot.y);
    const std::string sMove =
        "move " + std::to_string(anchor.x - map.m_view.x) + " " + std::to_string(anchor.y - 16 - map.m_view.y);
    const std::int64_t nCash = view.m_nCash;
    // The press opens the site dialog; Enter buys the site.
    runFrames(view, input, {sMove, sMove, sMove + ";down", sMove + ";up", "keydown RETURN", "keyup RETURN", sMove});
    EXPECT_EQ(map.getBuildingKind(plot.x, plot.y), view.m_nChainKind);
    EXPECT_EQ(view.m_lastBuilt, plot);
    EXPECT_LT(view.m_nCash, nCash);
    saveFrame("city_map_store");
}

TEST(CityMapView, TheMinimapMovesTheViewAndIsDraggedAside)
{
    GameKernel& kernel = uiKernel();
    CityKernelHost host(kernel);
    CityPictures pictures(&host);
    CityMap map;
    const std::uint8_t layers[3] = {1, 1, TIMEOFDAY_MORNING};
    ASSERT_TRUE(map.load(&host, &pictures, 50, 50, 1, layers, 550, 100, nullptr));
    ScriptedInput input(kernel);
    CityMapView view(kernel, map, pictures, 20);
    ASSERT_GT(view.m_minimap.m_picture.m_nSpanCount, 0u);
    std::int32_t rw = 0;
    std::int32_t rh = 0;
    CityMinimap::viewFrameSize(50, 50, rw, rh);
    EXPECT_EQ(rw, 50);
    EXPECT_EQ(rh, 37);

    // A left press on the minimap moves the view there, not a store.
    runFrames(view, input, {"move 645 150", "move 645 150;down", "move 645 150;up", "move 645 150"});
    EXPECT_EQ(map.m_view, (CityPoint{800, 340}));
    EXPECT_EQ(view.m_lastBuilt, (CityPoint{-1, -1}));
    // A click at its top left is held at the view's limits.
    runFrames(view, input, {"move 552 102;down", "move 552 102;up"});
    EXPECT_EQ(map.m_view, (CityPoint{0, -50}));

    // The right button drags the minimap; the view stays.
    runFrames(view, input, {"move 560 110;rdown", "move 500 150", "move 500 150;rup", "move 400 300"});
    EXPECT_EQ(map.m_nMinimapX, 490);
    EXPECT_EQ(map.m_nMinimapY, 140);
    EXPECT_EQ(map.m_view, (CityPoint{0, -50}));
    // The new place goes into the save block.
    std::uint8_t* pBlock = nullptr;
    std::uint32_t nSize = 0;
    map.saveState(pBlock, nSize);
    CityRestoreRecord record;
    std::string sError;
    ASSERT_TRUE(parseCitySaveBlock(pBlock, nSize, record, sError));
    delete[] pBlock;
    EXPECT_EQ(record.m_nMinimapX, 490);
}
