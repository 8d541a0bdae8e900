#include <gtest/gtest.h>

#include "city_test_support.h"

TEST(CityGrowth, EmptyPlotsGrowAndDeclineFollowsTheLists)
{
    TestCity city;
    city.m_info[10].m_decline[1] = {-1}; // residential: demolish
    city.m_info[6].m_decline[1] = {3};   // a store kind: refused
    city.m_info[6].m_growth[1] = {7};    // a 2x3 block over houses
    MemoryCityHost host;
    CityMap map;
    ASSERT_TRUE(city.load(host, map));

    ASSERT_TRUE(map.developCell(4, 4, true));
    EXPECT_EQ(map.getBuildingKind(4, 4), 6);
    EXPECT_FALSE(map.developCell(4, 4, false));
    EXPECT_EQ(map.getBuildingKind(4, 4), 6);
    EXPECT_FALSE(map.developCell(2, 2, false)); // an empty plot does not decline

    map.setBuilding(1, 1, 10);
    ASSERT_TRUE(map.developCell(1, 1, false));
    EXPECT_EQ(map.getBuildingKind(1, 1), -1);

    // Kind 6 at (4, 4) grows into the 2x3 kind 7 only over buildable houses.
    EXPECT_FALSE(map.developCell(4, 4, true));
    for (std::int32_t y = 2; y <= 3; ++y) {
        map.setBuilding(3, y, 10);
        map.setBuilding(4, y, 10);
    }
    map.setBuilding(3, 4, 10);
    ASSERT_TRUE(map.developCell(4, 4, true));
    EXPECT_EQ(map.m_layers.building(3, 2).m_nKind, 7);
    EXPECT_EQ(map.m_layers.building(3, 2).m_nAnchorX, 4);
}

TEST(CityGrowth, GrowthNeverTouchesAStore)
{
    TestCity city;
    for (auto& info : city.m_info) {
        info.m_growth[1] = {7};
        info.m_decline[1] = {-1};
        info.m_nBuildable = 255; // even a store's table entry says so
    }
    MemoryCityHost host;
    CityMap map;
    ASSERT_TRUE(city.load(host, map));
    map.setBuilding(3, 3, 2);
    map.setBuilding(4, 4, 10);
    map.setBuilding(4, 3, 10);
    map.setBuilding(3, 4, 10);
    EXPECT_FALSE(map.developCell(3, 3, false));
    EXPECT_FALSE(map.developCell(3, 3, true));
    EXPECT_FALSE(map.developCell(4, 4, true)); // its new footprint would cover the store
    EXPECT_EQ(map.getBuildingKind(3, 3), 2);

    for (int i = 0; i < 200; ++i) {
        map.startEffectAtRandomSite(i % 2 == 0);
    }
    EXPECT_EQ(map.getBuildingKind(3, 3), 2);
    EXPECT_EQ(map.m_layers.building(3, 3).m_nAnchorX, 3);
}

TEST(CityGrowth, RandomSitesSkipRoadsAndARoadCityEnds)
{
    TestCity city(3, 3);
    for (std::int32_t x = 0; x < 3; ++x) {
        for (std::int32_t y = 0; y < 3; ++y) {
            city.road(x, y);
        }
    }
    city.m_zones[city.at(2, 1)] = ZONE_COMMERCIAL;
    MemoryCityHost host;
    CityMap map;
    ASSERT_TRUE(city.load(host, map));
    ASSERT_TRUE(map.startEffectAtRandomSite(true));
    EXPECT_EQ(map.getBuildingKind(2, 1), 6);
    map.m_layers.terrain(2, 1).m_nZone = ZONE_ROAD;
    EXPECT_FALSE(map.startEffectAtRandomSite(true));
}

TEST(CityEffectKeys, SequencesArePrefixMatchedWhileControlIsHeld)
{
    TestCity city;
    city.m_effects.clear();
    auto addEffect = [&](std::vector<std::uint32_t> keys) {
        CityEffect effect;
        effect.m_sName = "E.tyf";
        effect.m_keys = std::move(keys);
        city.m_effects.push_back(effect);
    };
    addEffect({30, 31, 32}); // ASD
    addEffect({30, 31});     // AS: shorter, shares the prefix
    addEffect({44});         // Z
    MemoryCityHost host;
    CityMap map;
    ASSERT_TRUE(city.load(host, map));
    auto type = [&](std::uint32_t nKey) {
        host.m_keysDown = {0x1D, nKey};
        EXPECT_EQ(map.pollTypedSequence(), -1);
        host.m_keysDown = {0x1D};
        return map.pollTypedSequence();
    };
    EXPECT_EQ(type(30), -1);
    EXPECT_EQ(map.getTypedText(), "A");
    EXPECT_EQ(type(31), 1); // the shorter one runs once its last key is typed
    EXPECT_EQ(map.getTypedText(), "");

    EXPECT_EQ(type(30), -1);
    EXPECT_EQ(type(50), -1); // M continues nothing: ignored while held
    EXPECT_EQ(map.getTypedText(), "A");
    host.m_keysDown = {};
    map.pollTypedSequence(); // releasing Ctrl clears the buffer
    EXPECT_EQ(map.getTypedText(), "");
    EXPECT_EQ(type(44), 2);
}
