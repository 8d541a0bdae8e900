// The city effects through the real kernel on the sample city: keys typed
// with Ctrl held, the placement loop (cancelled and clicked), the animation
// over the darkened city and the change it makes.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "city_game_fixture.h"
#include "platform/display.h"
#include "simulation/city_effects.h"
#include "simulation/hire_pool.h"
#include "views/city/city_effect_runner.h"

namespace {

using CityEffectsTest = CityGameTest;

constexpr std::int32_t QUAKE = 0;
constexpr std::int32_t MONEY = 1;

CityPictures& kernelPictures(GameKernel& kernel)
{
    return static_cast<CityPictures&>(*kernel.getCityPictures());
}

// A house (no store, off the road) whose screen point is well inside the
// screen, at least four cells from the one to keep away from.
CityPoint findHouse(const CityMap& map, CityPoint& screen, CityPoint away = {-100, -100})
{
    for (std::int32_t x = 1; x < map.m_nWidth - 1; ++x) {
        for (std::int32_t y = 1; y < map.m_nHeight - 1; ++y) {
            const CityPoint anchor = map.cellAnchor(x, y);
            const std::int32_t sx = anchor.x - map.m_view.x;
            const std::int32_t sy = anchor.y - 16 - map.m_view.y;
            const bool bAway = std::abs(x - away.x) > 3 || std::abs(y - away.y) > 3;
            if (sx > 150 && sx < 650 && sy > 150 && sy < 450 && map.getBuildingKind(x, y) > 5 &&
                map.getZoneType(x, y) != ZONE_ROAD && bAway) {
                screen = {static_cast<std::int16_t>(sx), static_cast<std::int16_t>(sy)};
                return {static_cast<std::int16_t>(x), static_cast<std::int16_t>(y)};
            }
        }
    }
    return {-1, -1};
}

// Every non-store building off the roads in the area, by cell.
std::vector<std::int32_t> areaKinds(const CityMap& map, const CityEffect& effect, CityPoint cursor)
{
    std::vector<std::int32_t> kinds;
    const CityPoint start = getEffectAreaStart(effect, cursor);
    for (std::int32_t dx = 0; dx < effect.m_nParams[0]; ++dx) {
        for (std::int32_t dy = 0; dy < effect.m_nParams[1]; ++dy) {
            kinds.push_back(map.getBuildingKind(start.x + dx, start.y + dy));
        }
    }
    return kinds;
}

} // namespace

TEST_F(CityEffectsTest, AQuakeIsPlacedWithAClickAndLevelsTheAreaButNotOnEscape)
{
    GameKernel& kernel = uiKernel();
    CityMap& map = *kernel.m_pGameWorld->m_pCityMap;
    ScriptedInput input(kernel);
    CityEffectRunner runner(kernel, map, kernelPictures(kernel), {});
    CityPoint screen;
    const CityPoint house = findHouse(map, screen);
    ASSERT_GE(house.x, 0);
    const CityEffect& quake = map.m_effects[QUAKE];
    const std::vector<std::int32_t> before = areaKinds(map, quake, house);

    input.add({move(screen), move(screen), "keydown ESCAPE", "keyup ESCAPE"});
    runner.runAreaEffect(QUAKE);
    EXPECT_EQ(areaKinds(map, quake, house), before);
    EXPECT_EQ(runner.m_nFramesShown, 0);

    input.add({move(screen), move(screen), move(screen) + ";down", move(screen) + ";up"});
    runner.runAreaEffect(QUAKE);
    EXPECT_EQ(runner.m_nFramesShown, 2 * 6);
    saveFrame("city_effect_quake");
    const std::vector<std::int32_t> after = areaKinds(map, quake, house);
    ASSERT_EQ(after.size(), 9u);
    for (std::size_t i = 0; i < after.size(); ++i) {
        EXPECT_EQ(after[i], before[i] >= 0 && before[i] <= 5 ? before[i] : -1) << i;
    }
    EXPECT_EQ(map.getBuildingKind(house.x, house.y), -1);
}

// The click places the area the last frame showed, even when the mouse has
// moved on by then, and no black frame is shown between the placement and
// the animation.
TEST_F(CityEffectsTest, AClickPlacesTheAreaTheLastFrameShowed)
{
    GameKernel& kernel = uiKernel();
    CityMap& map = *kernel.m_pGameWorld->m_pCityMap;
    ScriptedInput input(kernel);
    CityEffectRunner runner(kernel, map, kernelPictures(kernel), {});
    CityPoint shown;
    const CityPoint house = findHouse(map, shown);
    CityPoint clickedAt;
    const CityPoint other = findHouse(map, clickedAt, house);
    ASSERT_GE(house.x, 0);
    ASSERT_GE(other.x, 0);
    const CityEffect& quake = map.m_effects[QUAKE];
    const std::vector<std::int32_t> otherBefore = areaKinds(map, quake, other);

    input.add({move(shown), move(shown), move(clickedAt) + ";down", move(clickedAt) + ";up"});
    const std::uint64_t nFramesBefore = platformFrameCount();
    runner.runAreaEffect(QUAKE);
    EXPECT_EQ(map.getBuildingKind(house.x, house.y), -1);
    EXPECT_EQ(areaKinds(map, quake, other), otherBefore);
    // Two placement frames, the city, then the animation's frames.
    EXPECT_EQ(runner.m_nFramesShown, 2 * 6);
    EXPECT_EQ(platformFrameCount() - nFramesBefore, 2u + 1u + 2u * 6u);
}

TEST_F(CityEffectsTest, AMoneyEffectAddsExactlyItsAmountAfterItsFrames)
{
    GameKernel& kernel = uiKernel();
    CityMap& map = *kernel.m_pGameWorld->m_pCityMap;
    Company& player = *kernel.m_pGameWorld->m_pPlayerCompany;
    ScriptedInput input(kernel);
    CityEffectRunner runner(kernel, map, kernelPictures(kernel), {});
    map.m_effects[MONEY].m_nParams[0] = 1000;
    player.m_nReputation = 50;
    const std::uint64_t nCash = player.m_qwCash;
    runner.runAreaEffect(MONEY);
    EXPECT_EQ(runner.m_nFramesShown, 3 * 7);
    EXPECT_EQ(player.m_qwCash, nCash + 1000);
    EXPECT_EQ(player.m_nReputation, 40u);
}

TEST_F(CityEffectsTest, KeysTypedWithCtrlHeldUnlockTheSpecialCandidatesOnce)
{
    GameKernel& kernel = uiKernel();
    GameWorld& world = *kernel.m_pGameWorld;
    CityMap& map = *world.m_pCityMap;
    ScriptedInput input(kernel);
    CityEffectRunner runner(kernel, map, kernelPictures(kernel), {});
    const std::uint32_t nPool = world.m_pPlayerCompany->m_pHirePool->m_candidates.getCount();
    // F A C E with Ctrl held; the letters show while they are typed.
    input.add({"keydown LCONTROL", "keydown F", "keyup F", "keydown A", "keyup A", "keydown C", "keyup C"});
    std::vector<std::int32_t> results;
    while (input.linesLeft() > 0) {
        kernel.m_pInput->Update();
        results.push_back(runner.pollEffectKeys().bRan ? 1 : 0);
    }
    EXPECT_EQ(map.getTypedText(), "FAC");
    kernel.fillScreen(0);
    runner.drawTypedKeys(20, 20);
    EXPECT_EQ(canvasPixel(kernel, 20, 20), screenRgb(255, 255, 255));
    input.add({"keydown E", "keyup E", "keyup LCONTROL"});
    while (input.linesLeft() > 0) {
        kernel.m_pInput->Update();
        results.push_back(runner.pollEffectKeys().bRan ? 1 : 0);
    }
    EXPECT_EQ(results, (std::vector<std::int32_t>{0, 0, 0, 0, 0, 0, 0, 0, 1, 0}));
    EXPECT_EQ(world.m_bSpecialFacesUnlocked, 1);
    EXPECT_GT(world.m_pPlayerCompany->m_pHirePool->m_candidates.getCount(), nPool);
    EXPECT_EQ(map.getTypedText(), "");
    world.m_bSpecialFacesUnlocked = 0;
}
