// What a city effect changes once its place was chosen, on a small city
// without a kernel: its area, the buildings of the area, the money per
// frame, and the store effects on rivals and on the player.
#include <gtest/gtest.h>

#include "../city/city_test_support.h"
#include "people_fixture.h"
#include "simulation/city_effects.h"
#include "simulation/store_layout.h"
#include "simulation/store_sites.h"

namespace {

CityEffect effectOf(std::uint32_t nType, std::int32_t p1, std::int32_t p2, std::int32_t p4, std::int32_t p5 = 0)
{
    CityEffect effect;
    effect.m_nType = nType;
    effect.m_nParams[0] = p1;
    effect.m_nParams[1] = p2;
    effect.m_nParams[2] = 100;
    effect.m_nParams[3] = p4;
    effect.m_nParams[4] = p5;
    return effect;
}

// A 20 x 20 city of houses (kind 10) around a street along y = 10.
struct EffectFixture
{
    MemoryCityHost cityHost;
    TestCity city{20, 20};
    PeopleTestHost simHost;
    CityMap map;
    LinkedList rivals;

    EffectFixture()
    {
        for (std::int32_t x = 0; x < 20; ++x) {
            city.road(x, 10);
        }
        EXPECT_TRUE(city.load(cityHost, map));
    }
    ~EffectFixture() { rivals.deleteAll(); }
    Company& addCompany(std::uint32_t nType)
    {
        auto* pCompany = new Company;
        pCompany->init(&simHost);
        pCompany->m_nCompanyType = nType;
        rivals.append(pCompany);
        return *pCompany;
    }
    Store& addStore(Company& company, std::int16_t x, std::int16_t y)
    {
        Store& store = *company.addStore();
        createDefaultFloorPlan(store);
        store.m_wMapX = static_cast<std::uint16_t>(x);
        store.m_wMapY = static_cast<std::uint16_t>(y);
        map.setBuilding(x, y, static_cast<std::int32_t>(company.m_nCompanyType));
        return store;
    }
};

} // namespace

TEST(CityEffectRules, TheAreaLiesAroundTheCursorWithTheHalfRoundedDown)
{
    struct Case
    {
        std::int32_t w, d;
        CityPoint start;
    };
    const Case cases[] = {{3, 3, {9, 9}}, {4, 4, {9, 9}}, {1, 1, {10, 10}}, {5, 2, {8, 10}}};
    for (const Case& c : cases) {
        const CityPoint start = getEffectAreaStart(effectOf(EFFECT_DEMOLISH_AREA, c.w, c.d, 1), {10, 10});
        EXPECT_EQ(start, c.start) << c.w << "x" << c.d;
    }
}

TEST(CityEffectRules, DemolitionSparesStoresAndRoadsAndGrowthFillsPlots)
{
    EffectFixture f;
    f.map.setBuilding(9, 9, 10);
    f.map.setBuilding(11, 11, 10);
    f.map.setBuilding(12, 12, 10); // outside a 3 x 3 area around (10, 10)
    f.map.setBuilding(9, 11, 2);   // a store
    applyAreaEffect(f.map, effectOf(EFFECT_DEMOLISH_AREA, 3, 3, 1), {10, 10});
    EXPECT_EQ(f.map.getBuildingKind(9, 9), -1);
    EXPECT_EQ(f.map.getBuildingKind(11, 11), -1);
    EXPECT_EQ(f.map.getBuildingKind(12, 12), 10);
    EXPECT_EQ(f.map.getBuildingKind(9, 11), 2);
    EXPECT_EQ(f.map.getZoneType(10, 10), ZONE_ROAD);

    // Growing the same area builds kind 6 on each empty plot off the street.
    applyAreaEffect(f.map, effectOf(EFFECT_GROW_AREA, 3, 3, 1), {10, 10});
    EXPECT_EQ(f.map.getBuildingKind(9, 9), 6);
    EXPECT_EQ(f.map.getBuildingKind(11, 9), 6);
    EXPECT_EQ(f.map.getBuildingKind(10, 10), -1);
    EXPECT_EQ(f.map.getBuildingKind(9, 11), 2);
}

TEST(CityEffectRules, MoneyIsSpreadOverEveryFrameOfEveryPlay)
{
    EXPECT_EQ(getMoneyPerFrame(effectOf(EFFECT_MONEY, 1000, 0, 3), 7), 47);
    EXPECT_EQ(getMoneyPerFrame(effectOf(EFFECT_MONEY, 1000, 0, 0), 7), 0);
    EXPECT_EQ(getMoneyPerFrame(effectOf(EFFECT_MONEY, 1000, 0, 3), 0), 0);
    Company company;
    company.m_nReputation = 7;
    cutReputation(company, effectOf(EFFECT_MONEY, 0, 0, 1, 10));
    EXPECT_EQ(company.m_nReputation, 0u);
}

TEST(CityEffectRules, ARivalsStoreEffectCostsTheRivalAndFindsItsStore)
{
    EffectFixture f;
    Company& rival = f.addCompany(1);
    rival.m_nReputation = 30;
    rival.m_qwDebt = 100;
    Store& store = f.addStore(rival, 4, 4);
    f.map.setBuilding(6, 6, 1); // a building of the chain without a store record
    const CityEffect ghost = effectOf(EFFECT_STORE, 50, 20000, 0);
    std::int32_t nResult = -1;
    Store* pStore = nullptr;
    EXPECT_TRUE(applyStoreEffect(f.map, ghost, {4, 4}, nullptr, f.rivals, nResult, pStore));
    EXPECT_EQ(pStore, &store);
    EXPECT_EQ(nResult, -1);
    EXPECT_EQ(rival.m_nReputation, 0u);
    EXPECT_EQ(rival.m_qwDebt, 20100u);
    // Not its store's cell: the rival still pays.
    EXPECT_FALSE(applyStoreEffect(f.map, ghost, {6, 6}, nullptr, f.rivals, nResult, pStore));
    EXPECT_EQ(rival.m_qwDebt, 40100u);
    // A house, or a chain no rival runs: nothing changes.
    f.map.setBuilding(2, 2, 10);
    f.map.setBuilding(3, 2, 3);
    EXPECT_FALSE(applyStoreEffect(f.map, ghost, {2, 2}, nullptr, f.rivals, nResult, pStore));
    EXPECT_FALSE(applyStoreEffect(f.map, ghost, {3, 2}, nullptr, f.rivals, nResult, pStore));
    EXPECT_EQ(rival.m_qwDebt, 40100u);
}

TEST(CityEffectRules, AnOwnStoreEffectNamesTheStoreByItsPlaceInTheList)
{
    EffectFixture f;
    Company& player = f.addCompany(4);
    f.addStore(player, 2, 2);
    Store& second = f.addStore(player, 5, 5);
    // A spread of 0 gives the visit its base length.
    for (std::int32_t nSpread : {30, 0}) {
        std::int32_t nResult = 0;
        Store* pStore = nullptr;
        EXPECT_TRUE(applyStoreEffect(f.map, effectOf(EFFECT_STORE, 60, nSpread, 1), {5, 5}, &player, f.rivals,
                                     nResult, pStore));
        EXPECT_EQ(nResult, 1);
        EXPECT_EQ(pStore, &second);
        EXPECT_EQ(second.m_effectA.m_bOn, 1);
    }
    std::int32_t nResult = 0;
    Store* pStore = nullptr;
    EXPECT_FALSE(applyStoreEffect(f.map, effectOf(EFFECT_STORE, 60, 30, 1), {7, 7}, &player, f.rivals, nResult,
                                  pStore));
    EXPECT_EQ(nResult, -1);
    // Another target: nothing but the sound and the player's cut.
    EXPECT_TRUE(applyStoreEffect(f.map, effectOf(EFFECT_STORE, 60, 30, 2), {7, 7}, &player, f.rivals, nResult,
                                 pStore));
    EXPECT_EQ(nResult, -1);
}
