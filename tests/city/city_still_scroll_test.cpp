// The still-layer planner on draws made up for it: what a move keeps, what
// it leaves to draw again, and the one list of draws the layer holds after.
#include <gtest/gtest.h>

#include <vector>

#include "pictures/picsource.h"
#include "views/city/city_frame_cache.h"
#include "views/city/city_still_scroll.h"

namespace {

Picture pictureOf(std::int32_t nWidth, std::int32_t nHeight)
{
    Picture picture;
    picture.m_nWidth = nWidth;
    picture.m_nHeight = nHeight;
    return picture;
}

} // namespace

// The layer held the old draws over x < 80 (and beyond the canvas's left
// edge); the new canvas keeps that part. A draw gone from the kept part is
// drawn again there and left out of the merged list, as are new draws off
// the canvas and cars; draws beyond the kept part from either list stay.
TEST(CityLayerScrollTest, MergesTheDrawsOfBothPartsWithoutTheChangedOnes)
{
    const Picture wide = pictureOf(30, 20);
    const Picture narrow = pictureOf(10, 20);
    const CityDrawItem oldLeft = makeCityDrawItem(wide, -40, 0, CITYDRAW_SLICE);
    const CityDrawItem shared = makeCityDrawItem(narrow, 10, 10, CITYDRAW_SLICE);
    const CityDrawItem gone = makeCityDrawItem(narrow, 30, 40, CITYDRAW_SHADOW);
    const CityDrawItem oldFarLeft = makeCityDrawItem(narrow, -30, 60, CITYDRAW_SLICE);
    const CityDrawItem strip = makeCityDrawItem(narrow, 85, 10, CITYDRAW_SLICE);
    const CityDrawItem offCanvas = makeCityDrawItem(narrow, 200, 10, CITYDRAW_SLICE);
    const CityDrawItem car = makeCityDrawItem(narrow, 20, 30, CITYDRAW_CAR);
    const std::vector<CityDrawItem> oldStill{oldLeft, shared, gone, oldFarLeft};
    const std::vector<CityDrawItem> items{shared, car, strip, offCanvas};

    CityLayerScroll scroll;
    ASSERT_TRUE(scroll.plan(oldStill, items, CityLayerMove{0, 0, 100, 100}, CityLayerRect{0, 0, 80, 100}, {}));
    ASSERT_EQ(scroll.getUnpaired().size(), 1u);
    EXPECT_EQ(scroll.getUnpaired()[0].nLeft, 30);
    EXPECT_EQ(scroll.getUnpaired()[0].nTop, 40);

    std::vector<CityDrawItem> merged;
    scroll.mergeDraws(oldStill, items, CityLayerRect{-100, 0, 100, 100}, merged);
    EXPECT_EQ(merged, (std::vector<CityDrawItem>{oldLeft, shared, oldFarLeft, strip}));
    // Only those that reach what the layer keeps.
    scroll.mergeDraws(oldStill, items, CityLayerRect{-15, 0, 100, 100}, merged);
    EXPECT_EQ(merged, (std::vector<CityDrawItem>{oldLeft, shared, strip}));
}

// The old draws stand where the move puts them on the new canvas, and the
// merged list holds the new ones back at the old draws' place.
TEST(CityLayerScrollTest, MovesTheNewDrawsBackToTheOldPlace)
{
    const Picture narrow = pictureOf(10, 20);
    const CityDrawItem oldShared = makeCityDrawItem(narrow, 110, 10, CITYDRAW_SLICE);
    const CityDrawItem newShared = makeCityDrawItem(narrow, 10, 10, CITYDRAW_SLICE);
    const CityDrawItem newStrip = makeCityDrawItem(narrow, 80, 50, CITYDRAW_SHADOW);
    CityLayerScroll scroll;
    const std::vector<CityDrawItem> oldStill{oldShared};
    const std::vector<CityDrawItem> items{newShared, newStrip};
    ASSERT_TRUE(scroll.plan(oldStill, items, CityLayerMove{-100, 0, 100, 100}, CityLayerRect{0, 0, 60, 100}, {}));
    EXPECT_TRUE(scroll.getUnpaired().empty());
    std::vector<CityDrawItem> merged;
    scroll.mergeDraws(oldStill, items, CityLayerRect{100, 0, 200, 100}, merged);
    EXPECT_EQ(merged, (std::vector<CityDrawItem>{oldShared, makeCityDrawItem(narrow, 180, 50, CITYDRAW_SHADOW)}));
}
