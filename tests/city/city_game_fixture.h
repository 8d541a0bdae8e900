#pragma once
// A new game's city and player company on the started kernel of the city
// view tests, taken down again at the end so that the other tests see the
// kernel as it was.
#include <gtest/gtest.h>

#include <string>

#include "../ui/ui_kernel.h"
#include "kernel/game_world.h"
#include "simulation/city/site_rules.h"
#include "simulation/company.h"
#include "views/city/city_map_view.h"

// The city and the company, for a fixture of any kind: open() builds them,
// close() (or the end of the object) takes them down.
class NewCityOnKernel
{
public:
    NewCityOnKernel() = default;
    NewCityOnKernel(const NewCityOnKernel&) = delete;
    NewCityOnKernel& operator=(const NewCityOnKernel&) = delete;
    ~NewCityOnKernel() { close(); }

    bool open()
    {
        GameKernel& kernel = uiKernel();
        m_saved = kernel.m_sceneEntries;
        m_bOpen = true;
        kernel.m_sceneEntries.makeCityPictures = makeCityPictures;
        GameWorld& world = *kernel.m_pGameWorld;
        world.m_nCityIndex = 3;
        world.m_pPlayerCompany = new Company;
        world.m_pPlayerCompany->init(&kernel);
        world.m_pPlayerCompany->m_nCompanyType = 4;
        world.m_pPlayerCompany->m_qwCash = 1000000;
        if (!kernel.buildNewCity())
            return false;
        world.m_pCityMap->applyTimeOfDay(TIMEOFDAY_MORNING);
        return true;
    }
    void close()
    {
        if (!m_bOpen)
            return;
        m_bOpen = false;
        GameKernel& kernel = uiKernel();
        GameWorld& world = *kernel.m_pGameWorld;
        delete world.m_pPlayerCompany;
        world.m_pPlayerCompany = nullptr;
        delete world.m_pCityMap;
        world.m_pCityMap = new CityMap;
        kernel.m_sceneEntries = m_saved;
    }

    // The screen point over an empty buildable plot below the panel.
    static CityPoint findPlot(const CityMap& map, CityPoint& screen)
    {
        for (std::int32_t x = 0; x < map.m_nWidth; ++x) {
            for (std::int32_t y = 0; y < map.m_nHeight; ++y) {
                const CityPoint anchor = map.cellAnchor(x, y);
                const std::int32_t sx = anchor.x - map.m_view.x;
                const std::int32_t sy = anchor.y - 16 - map.m_view.y;
                if (sx > 100 && sx < 700 && sy > 160 && sy < 500 && map.getBuildingKind(x, y) < 0 &&
                    isSiteBuildable(map, x, y)) {
                    screen = {static_cast<std::int16_t>(sx), static_cast<std::int16_t>(sy)};
                    return {static_cast<std::int16_t>(x), static_cast<std::int16_t>(y)};
                }
            }
        }
        return {-1, -1};
    }
    static std::string move(CityPoint point)
    {
        return "move " + std::to_string(point.x) + " " + std::to_string(point.y);
    }

private:
    SceneEntries m_saved;
    bool m_bOpen = false;
};

class CityGameTest : public ::testing::Test, protected NewCityOnKernel
{
protected:
    void SetUp() override { ASSERT_TRUE(open()); }
    void TearDown() override { close(); }
};
