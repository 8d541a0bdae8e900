// The city effects as the running game plays them: a sequence typed with
// Ctrl held over the map shows its letters, runs its effect (placed with a
// click, animated over the darkened city, then booked), tells the ticker,
// and a store effect plays on a rival's store or shows the player's own.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game_test_support.h"
#include "kernel/game_world.h"
#include "kernel/system_settings.h"
#include "screens/game/running_game_screen.h"
#include "screens/game/ticker.h"
#include "simulation/city/city_map.h"
#include "simulation/company.h"
#include "simulation/hire_pool.h"
#include "simulation/store.h"
#include "views/city/city_effect_runner.h"

namespace {

constexpr std::int32_t QUAKE = 0;
constexpr std::int32_t MONEY = 1;
constexpr std::int32_t FACES = 4;
constexpr std::int32_t GHOST = 5;
constexpr std::int32_t STAR = 6;

class CityEffectGame : public RunningGameFixture
{
protected:
    // A game that stands still (no simulation batch), showing the map.
    void startStill(const std::vector<std::uint32_t>& rivalTypes = {})
    {
        startGame(1, rivalTypes);
        m_kernel.m_pSettings->m_nGameSpeed = 1 << 30;
        ASSERT_TRUE(runFrames({"key ESCAPE", ""}));
        ASSERT_EQ(world().m_nVisibleStoreIndex, -1);
    }

    CityMap& map() { return *world().m_pCityMap; }

    // Scrolls the view so that the cell's building stands in the middle of
    // the screen and gives the "move" line that points at it.
    std::string pointAt(CityPoint cell)
    {
        const CityPoint anchor = map().cellAnchor(cell.x, cell.y);
        map().m_view.x = static_cast<std::int16_t>(anchor.x - 400);
        map().m_view.y = static_cast<std::int16_t>(anchor.y - 16 - 300);
        return "move 400 300";
    }

    // The key lines of an effect's sequence with Ctrl held, the last key's
    // release left out (it runs the effect).
    std::vector<std::string> typeAllButLastRelease(std::int32_t nEffect, const std::string& sMove)
    {
        std::vector<std::string> lines{sMove, sMove + ";keydown LCONTROL"};
        for (const std::uint32_t nKey : map().m_effects[static_cast<std::size_t>(nEffect)].m_keys) {
            const std::string sName = keyName(nKey);
            lines.push_back(sMove + ";keydown " + sName);
            lines.push_back(sMove + ";keyup " + sName);
        }
        lines.pop_back();
        return lines;
    }

    std::string lastKeyUp(std::int32_t nEffect)
    {
        return "keyup " + keyName(map().m_effects[static_cast<std::size_t>(nEffect)].m_keys.back());
    }

    static std::string keyName(std::uint32_t nCode)
    {
        static const char* const kRows[] = {"QWERTYUIOP", "ASDFGHJKL", "ZXCVBNM"};
        static const std::uint32_t kFirst[] = {16, 30, 44};
        for (std::size_t row = 0; row < 3; ++row) {
            const std::string sRow = kRows[row];
            if (nCode >= kFirst[row] && nCode < kFirst[row] + sRow.size()) {
                return std::string(1, sRow[nCode - kFirst[row]]);
            }
        }
        ADD_FAILURE() << "no letter key " << nCode;
        return "A";
    }

    std::size_t cheatMessages() const
    {
        const std::vector<std::uint32_t>& kinds = m_pScreen->getTicker()->getQueuedKinds();
        return static_cast<std::size_t>(std::count(kinds.begin(), kinds.end(), TICKER_KIND_CHEAT));
    }
};

// A house off the roads, not a store.
CityPoint findHouse(const CityMap& map)
{
    for (std::int32_t x = 5; x < map.m_nWidth - 5; ++x) {
        for (std::int32_t y = 5; y < map.m_nHeight - 5; ++y) {
            if (map.getBuildingKind(x, y) > 5 && map.getZoneType(x, y) != ZONE_ROAD) {
                return {static_cast<std::int16_t>(x), static_cast<std::int16_t>(y)};
            }
        }
    }
    return {-1, -1};
}

CityPoint storeCell(const Store& store)
{
    return {static_cast<std::int16_t>(store.m_wMapX), static_cast<std::int16_t>(store.m_wMapY)};
}

} // namespace

TEST_F(CityEffectGame, ATypedQuakeShowsItsLettersIsPlacedAnimatedAndLevelsTheArea)
{
    startStill();
    const CityPoint house = findHouse(map());
    ASSERT_GE(house.x, 0);
    const std::string sMove = pointAt(house);
    Company& player = *world().m_pPlayerCompany;
    player.m_nReputation = 50;
    const std::size_t nCheats = cheatMessages();

    ASSERT_TRUE(runFrames(typeAllButLastRelease(QUAKE, sMove)));
    EXPECT_EQ(map().getTypedText(), "QUAK");
    // The letters stand black on white above the bottom panel.
    EXPECT_EQ(canvasPixel(m_kernel, 1, m_kernel.m_nScreenHeight - 60), screenRgb(255, 255, 255));
    ASSERT_GT(map().getBuildingKind(house.x, house.y), 5);

    // The last key runs it: the placement takes the click on the house.
    ASSERT_TRUE(runFrames({lastKeyUp(QUAKE), sMove, sMove + ";down", sMove + ";up", "keyup LCONTROL", ""}));
    EXPECT_EQ(m_pScreen->getEffectRunner()->m_nFramesShown, 2 * 6);
    EXPECT_EQ(map().getBuildingKind(house.x, house.y), -1);
    EXPECT_EQ(player.m_nReputation, 45u);
    EXPECT_EQ(cheatMessages(), nCheats + 1);
    EXPECT_EQ(map().getTypedText(), "");
}

TEST_F(CityEffectGame, MoneyAndSpecialCandidatesAreBookedOnTheirLastKey)
{
    startStill();
    const std::string sMove = pointAt(findHouse(map()));
    Company& player = *world().m_pPlayerCompany;
    const std::uint64_t nCash = player.m_qwCash;
    ASSERT_TRUE(runFrames(typeAllButLastRelease(MONEY, sMove)));
    EXPECT_EQ(player.m_qwCash, nCash);
    ASSERT_TRUE(runFrames({lastKeyUp(MONEY), "keyup LCONTROL", ""}));
    EXPECT_EQ(player.m_qwCash, nCash + 10000);
    EXPECT_EQ(m_pScreen->getEffectRunner()->m_nFramesShown, 3 * 7);

    const std::uint32_t nPool = player.m_pHirePool->m_candidates.getCount();
    ASSERT_EQ(world().m_bSpecialFacesUnlocked, 0);
    ASSERT_TRUE(runFrames(typeAllButLastRelease(FACES, sMove)));
    ASSERT_TRUE(runFrames({lastKeyUp(FACES), "keyup LCONTROL", ""}));
    EXPECT_EQ(world().m_bSpecialFacesUnlocked, 1);
    const std::uint32_t nUnlocked = player.m_pHirePool->m_candidates.getCount();
    EXPECT_GT(nUnlocked, nPool);
    // Only once a game.
    ASSERT_TRUE(runFrames(typeAllButLastRelease(FACES, sMove)));
    ASSERT_TRUE(runFrames({lastKeyUp(FACES), "keyup LCONTROL", ""}));
    EXPECT_EQ(player.m_pHirePool->m_candidates.getCount(), nUnlocked);
    EXPECT_EQ(cheatMessages(), 3u);
}

TEST_F(CityEffectGame, AStoreEffectPlaysOnARivalsStoreOrShowsThePlayersOwn)
{
    startStill({1});
    ASSERT_EQ(world().m_rivals.getCount(), 1u);
    auto& rival = *static_cast<Company*>(world().m_rivals.getHead());
    ASSERT_EQ(rival.getStoreCount(), 1u);
    Store& rivalStore = *rival.getStore(0);
    rival.m_nReputation = 80;
    const std::uint64_t nDebt = rival.m_qwDebt;
    ASSERT_EQ(rivalStore.m_effectA.m_bOn, 0);

    // The rival's store: its value and debt, then its store animation,
    // which shows the store frame by frame and polls the input meanwhile.
    std::string sMove = pointAt(storeCell(rivalStore));
    ASSERT_TRUE(runFrames(typeAllButLastRelease(GHOST, sMove)));
    const std::size_t nPolls = m_pInput->pollsDone();
    std::vector<std::string> lines{lastKeyUp(GHOST), sMove, sMove + ";down", sMove + ";up"};
    lines.insert(lines.end(), 200, "keyup LCONTROL");
    ASSERT_TRUE(runFrames(lines));
    EXPECT_EQ(rival.m_nReputation, 30u);
    EXPECT_EQ(rival.m_qwDebt, nDebt + 20000);
    EXPECT_EQ(rivalStore.m_effectA.m_bOn, 1);
    EXPECT_GE(m_pInput->pollsDone() - nPolls, 180u);
    EXPECT_EQ(world().m_nVisibleStoreIndex, -1);

    // The player's own store: its special visit, and the game shows it.
    Store& own = *world().m_pPlayerCompany->getStore(0);
    ASSERT_EQ(own.m_effectA.m_bOn, 0);
    sMove = pointAt(storeCell(own));
    ASSERT_TRUE(runFrames(typeAllButLastRelease(STAR, sMove)));
    ASSERT_TRUE(runFrames({lastKeyUp(STAR), sMove, sMove + ";down", sMove + ";up", "keyup LCONTROL", ""}));
    EXPECT_EQ(own.m_effectA.m_bOn, 1);
    EXPECT_EQ(world().m_nVisibleStoreIndex, 0);
}
