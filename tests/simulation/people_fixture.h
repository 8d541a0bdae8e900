#pragma once
// A furnished store without a kernel: a host that records what the step
// asks of the kernel, a small goods catalogue and fixture table, and a
// company whose store has shelves, a counter, a stock point and full staff.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "simulation/company.h"
#include "simulation/customer.h"
#include "simulation/goods_catalogue.h"
#include "simulation/simulation_host.h"
#include "simulation/store.h"
#include "simulation/store_fixtures.h"

class PeopleTestHost : public ISimulationHost
{
public:
    PeopleTestHost();

    const GoodsCatalogue* getGoodsCatalogue() const override { return &m_catalogue; }
    const FixtureTable* getFixtureTable() const override { return &m_fixtures; }
    std::int32_t getFaceCount() const override { return 30; }
    std::int32_t getCheatFaceCount() const override { return 9; }
    bool areSpecialFacesUnlocked() const override { return false; }
    // A virtual clock: ten milliseconds per reading.
    std::uint32_t getTickCount() override { return m_nTicks += 10; }
    void pushVoiceClip(std::int32_t nClip) override { m_voiceClips.push_back(nClip); }
    void logError(const char* pszText) override { m_errors.emplace_back(pszText); }
    std::uint32_t getWeatherState() const override { return m_nWeather; }
    std::uint32_t getGameHour() const override { return m_nHour; }
    CustomerPool* getPeoplePool() override { return &m_pool; }
    void playStoreSoundEffect6(const Store*) override { ++m_nPaySounds; }
    bool readPresetLayout(std::uint32_t nItem, std::vector<std::uint8_t>& bytes) override;
    bool readDataFile(const char*, std::vector<std::uint8_t>&) override { return false; }
    bool loadPicture(std::int32_t nGroup, std::int32_t nId, Picture*) override
    {
        m_pictureLoads.emplace_back(nGroup, nId);
        return true;
    }
    // Texts by (group, id), as the tests put them in.
    bool loadString(std::int32_t nGroup, std::int32_t nId, std::string& sOut) override
    {
        const auto it = m_texts.find({nGroup, nId});
        if (it == m_texts.end()) {
            return false;
        }
        sOut = it->second;
        return true;
    }
    Picture* createPicture() override { return nullptr; }
    void destroyPicture(Picture*) override {}
    bool writePictureBlock(const Picture*, std::vector<std::uint8_t>&) override { return false; }
    bool readPictureBlock(Picture*, const std::uint8_t*, std::size_t) override { return false; }

    GoodsCatalogue m_catalogue;
    FixtureTable m_fixtures;
    CustomerPool m_pool;
    std::uint32_t m_nTicks = 0;
    std::uint32_t m_nWeather = 0;
    std::uint32_t m_nHour = 10;
    std::uint32_t m_nPaySounds = 0;
    std::map<std::pair<std::int32_t, std::int32_t>, std::string> m_texts;
    std::vector<std::int32_t> m_voiceClips;
    std::vector<std::string> m_errors;
    std::vector<std::pair<std::int32_t, std::int32_t>> m_pictureLoads;
    // Preset layouts by item; a missing item cannot be read.
    std::vector<std::vector<std::uint8_t>> m_presets;
};

// Fixture indexes of the test table: kind = index for 1-30, a plant at 31.
constexpr std::uint16_t TEST_PLANT_FIXTURE = 31;
constexpr std::uint32_t TEST_STORE_SIZE = 16;

// A 16 x 16 floor with walls on row and column 3, the door at (8, 3),
// shelves facing their access cells, a counter and a stock point. bPlants
// makes every fixture a plant.
void furnishTestStore(Store& store, const PeopleTestHost& host, bool bPlantsOnly = false);
// Two members per shift and a manager, placed in the store.
void staffTestStore(Store& store);
// Fills the warehouse so that refills always find goods.
void stockTestWarehouse(Company& company, std::uint32_t nPerGoods);

// A company with one furnished and staffed store.
struct TestChain
{
    explicit TestChain(PeopleTestHost& host, bool bPlantsOnly = false);
    ~TestChain();

    PeopleTestHost& m_host;
    std::unique_ptr<Company> m_pCompany;
    Store* m_pStore = nullptr;
};
