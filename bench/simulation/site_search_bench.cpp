// What a rival's search for a store site costs on the first sample city.
// BM_SiteSurvey surveys every cell of the city at a rival's radius, the
// walk each site price and check makes; BM_FullCitySiteSearch runs a
// rival's whole chain of site generators on a city whose every free site
// already holds another chain's store, with no cash for any of them: the
// search that finds nothing and so tries the most cells. Both are read against a copy of the city's
// three layers (BM_Reference_CopyCityLayers) in the same process.
// Run: build/bin/site_search_bench
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "../../tests/city/disk_city_host.h"
#include "sample_data_folder.h"
#include "simulation/city/city_map.h"
#include "simulation/city/site_rules.h"
#include "simulation/company.h"
#include "simulation/game_random.h"
#include "simulation/site_generators.h"

namespace {

namespace fs = std::filesystem;

constexpr std::int32_t kRadius = 20;

// The first sample city without pictures, in a folder of its own.
struct SampleCity
{
    SampleCity()
    {
        previous = fs::current_path();
        folder = scratch.path();
        bReady = copySampleData(folder);
        fs::current_path(folder);
        const std::uint8_t layers[3] = {1, 1, 1};
        bReady = bReady && map.load(&host, nullptr, 50, 50, 0, layers, 550, 100, nullptr);
    }
    ~SampleCity()
    {
        deleteCityTempFiles(host);
        fs::current_path(previous);
    }
    // Every site a store may take gets a store of the chain kind.
    void fillFreeSites(std::int32_t nKind)
    {
        for (std::int32_t x = 0; x < map.m_nWidth; ++x) {
            for (std::int32_t y = 0; y < map.m_nHeight; ++y) {
                if (isSiteBuildable(map, x, y) && map.getBuildingKind(x, y) < 0) {
                    map.setBuilding(x, y, nKind);
                }
            }
        }
    }

    DiskCityHost host;
    CityMap map;
    ScratchFolder scratch{"site_search_bench"};
    fs::path folder;
    fs::path previous;
    bool bReady = false;
};

void BM_Reference_CopyCityLayers(benchmark::State& state)
{
    SampleCity city;
    for (auto _ : state) {
        std::vector<CityTerrainCell> terrain = city.map.m_layers.m_terrain;
        std::vector<CityCarCell> cars = city.map.m_layers.m_cars;
        std::vector<CityBuildingCell> buildings = city.map.m_layers.m_buildings;
        benchmark::DoNotOptimize(terrain.data());
        benchmark::DoNotOptimize(cars.data());
        benchmark::DoNotOptimize(buildings.data());
    }
}

void BM_SiteSurvey(benchmark::State& state)
{
    SampleCity city;
    if (!city.bReady) {
        state.SkipWithError("the sample city could not be loaded");
        return;
    }
    std::int64_t nCells = 0;
    for (auto _ : state) {
        for (std::int32_t x = 0; x < city.map.m_nWidth; ++x) {
            for (std::int32_t y = 0; y < city.map.m_nHeight; ++y) {
                SiteQuery query;
                query.m_nX = x;
                query.m_nY = y;
                query.m_nBudget = kRadius;
                query.m_nOwnKind = 1;
                city.map.evaluateSite(query);
                benchmark::DoNotOptimize(query.m_nScore);
                ++nCells;
            }
        }
    }
    state.counters["surveys/s"] = benchmark::Counter(static_cast<double>(nCells), benchmark::Counter::kIsRate);
}

void BM_FullCitySiteSearch(benchmark::State& state)
{
    SampleCity city;
    if (!city.bReady) {
        state.SkipWithError("the sample city could not be loaded");
        return;
    }
    city.fillFreeSites(2);
    Company company;
    company.m_nCompanyType = 1;
    company.m_qwCash = 0;
    gameSeedRandom(7);
    std::int64_t nFound = 0;
    for (auto _ : state) {
        // A rival's chain: listed, best of five, cheapest of five, asked
        // three times.
        ListedSiteGenerator listed(company, city.map, 10.0f, 10, kRadius, {}, {}, 0, 10);
        BestSiteGenerator best(listed, company, kRadius, 5);
        CheapestSiteGenerator cheapest(best, 10.0f, company.m_nCompanyType, 5);
        SiteCell cell;
        for (std::int32_t i = 0; i < 3; ++i) {
            nFound += cheapest.getSite(cell) ? 1 : 0;
        }
    }
    state.counters["found"] = static_cast<double>(nFound);
}

} // namespace

BENCHMARK(BM_Reference_CopyCityLayers);
BENCHMARK(BM_SiteSurvey)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FullCitySiteSearch)->Unit(benchmark::kMillisecond);
