// The save-game loader on arbitrary bytes: a file it accepts must save, and
// that save must load again to the same bytes.
#include <cstdint>
#include <string>
#include <vector>

#include "kernel/game_world.h"
#include "simulation/customer.h"
#include "simulation/goods_catalogue.h"
#include "simulation/simulation_host.h"
#include "simulation/store_fixtures.h"

namespace {

// A host with fixed data and constant answers, so two loads of the same bytes meet the same host.
class SaveFuzzHost : public ISimulationHost
{
public:
    SaveFuzzHost() : m_catalogue(4), m_fixtures(40)
    {
        // Twelve goods, g from 0 to 11, are added with 10 + g, g % 4 and 1 + g; for g = 5 that is
        // 15, 1 and 6.
        for (std::uint8_t g = 0; g < 12; ++g) {
            m_catalogue.addGoods(nullptr, "g", 10 + g, static_cast<std::uint8_t>(g % 4), 1 + g);
        }
    }
    const GoodsCatalogue* getGoodsCatalogue() const override { return &m_catalogue; }
    const FixtureTable* getFixtureTable() const override { return &m_fixtures; }
    std::int32_t getFaceCount() const override { return 30; }
    std::int32_t getCheatFaceCount() const override { return 9; }
    bool areSpecialFacesUnlocked() const override { return false; }
    // Tick count, weather and hour are constants, so nothing in the host changes between the first
    // load and the second.
    std::uint32_t getTickCount() override { return 0; }
    void pushVoiceClip(std::int32_t) override {}
    void logError(const char*) override {}
    std::uint32_t getWeatherState() const override { return 0; }
    std::uint32_t getGameHour() const override { return 10; }
    CustomerPool* getPeoplePool() override { return &m_pool; }
    void playStoreSoundEffect6(const Store*) override {}
    // Every file, string and picture request fails or gives nullptr, so the host supplies no bytes
    // of its own.
    bool readPresetLayout(std::uint32_t, std::vector<std::uint8_t>&) override { return false; }
    bool loadString(std::int32_t, std::int32_t, std::string&) override { return false; }
    bool readDataFile(const char*, std::vector<std::uint8_t>&) override { return false; }
    bool loadPicture(std::int32_t, std::int32_t, Picture*) override { return false; }
    Picture* createPicture() override { return nullptr; }
    void destroyPicture(Picture*) override {}
    bool writePictureBlock(const Picture*, std::vector<std::uint8_t>&) override { return false; }
    bool readPictureBlock(Picture*, const std::uint8_t*, std::size_t) override { return false; }

    GoodsCatalogue m_catalogue;
    FixtureTable m_fixtures;
    CustomerPool m_pool;
};

// A world that loaded must save, so a failed save traps; the new[] buffer is copied into a vector
// and freed here.
std::vector<std::uint8_t> saved(const GameWorld& world)
{
    std::uint8_t* pBuffer = nullptr;
    std::uint32_t nSize = 0;
    if (!world.save(pBuffer, nSize)) {
        __builtin_trap();
    }
    std::vector<std::uint8_t> bytes(pBuffer, pBuffer + nSize);
    delete[] pBuffer;
    return bytes;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, std::size_t nSize)
{
    // One host serves all runs, so its catalogue, fixtures and people pool are shared by every
    // world the fuzzer builds.
    static SaveFuzzHost s_host;
    const std::vector<std::uint8_t> bytes(pData, pData + nSize);
    // The host must be set before load, which is given an exact-size copy of the input.
    GameWorld world(nullptr);
    world.m_pSimulationHost = &s_host;
    if (!world.load(bytes.data(), bytes.size())) {
        return 0;
    }
    const std::vector<std::uint8_t> first = saved(world);
    GameWorld again(nullptr);
    again.m_pSimulationHost = &s_host;
    // The input is not compared with its save; only the first save is checked against the save of
    // its reload, so a save that does not load, or reloads to other bytes, traps.
    if (!again.load(first.data(), first.size()) || saved(again) != first) {
        __builtin_trap();
    }
    return 0;
}
