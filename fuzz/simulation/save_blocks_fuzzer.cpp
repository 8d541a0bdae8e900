// The save-block readers on arbitrary bytes: the first byte picks a company
// block (with its stores, people and ledger) or a layout block. A block that
// is read must write back and read again to the same bytes.
#include <cstdint>
#include <vector>

#include "simulation/company.h"
#include "simulation/customer.h"
#include "simulation/goods_catalogue.h"
#include "simulation/save_blocks.h"
#include "simulation/simulation_host.h"
#include "simulation/store.h"
#include "simulation/store_fixtures.h"

namespace {

// Stands in for the game's host with fixed answers. Tick count 0, hour 10 and weather 0 never
// vary, and presets, data files, pictures and strings all report failure, so a load depends only
// on the input bytes and the tables built here.
class FuzzHost : public ISimulationHost
{
public:
    FuzzHost() : m_catalogue(4), m_fixtures(40)
    {
        // Twelve goods whose numbers step with g. The fourth argument cycles 0..3 (g = 5 gives 1).
        for (std::uint8_t g = 0; g < 12; ++g) {
            m_catalogue.addGoods(nullptr, "g", 10 + g, static_cast<std::uint8_t>(g % 4), 1 + g);
        }
        m_fixtures.m_pKinds[38] = FIXTURE_KIND_PLANT;
    }
    const GoodsCatalogue* getGoodsCatalogue() const override { return &m_catalogue; }
    const FixtureTable* getFixtureTable() const override { return &m_fixtures; }
    std::int32_t getFaceCount() const override { return 30; }
    std::int32_t getCheatFaceCount() const override { return 9; }
    bool areSpecialFacesUnlocked() const override { return false; }
    std::uint32_t getTickCount() override { return 0; }
    void pushVoiceClip(std::int32_t) override {}
    void logError(const char*) override {}
    std::uint32_t getWeatherState() const override { return 0; }
    std::uint32_t getGameHour() const override { return 10; }
    CustomerPool* getPeoplePool() override { return &m_pool; }
    void playStoreSoundEffect6(const Store*) override {}
    bool readPresetLayout(std::uint32_t, std::vector<std::uint8_t>&) override { return false; }
    bool readDataFile(const char*, std::vector<std::uint8_t>&) override { return false; }
    bool loadPicture(std::int32_t, std::int32_t, Picture*) override { return false; }
    bool loadString(std::int32_t, std::int32_t, std::string&) override { return false; }
    Picture* createPicture() override { return nullptr; }
    void destroyPicture(Picture*) override {}
    bool writePictureBlock(const Picture*, std::vector<std::uint8_t>&) override { return false; }
    bool readPictureBlock(Picture*, const std::uint8_t*, std::size_t) override { return false; }

    GoodsCatalogue m_catalogue;
    FixtureTable m_fixtures;
    CustomerPool m_pool;
};

// One host serves every input. Whatever the loads leave in m_pool stays there for the next input.
FuzzHost& host()
{
    static FuzzHost s_host;
    return s_host;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, std::size_t nSize)
{
    // An empty input has no selector byte.
    if (nSize < 1) {
        return 0;
    }
    // The reader gets the bytes after the selector. For example, {3, 0xAA, 0xBB} takes the layout
    // branch with two bytes.
    const std::vector<std::uint8_t> bytes(pData + 1, pData + nSize);
    if (pData[0] % 2 == 0) {
        Company company;
        if (company.load(&host(), bytes.data(), bytes.size())) {
            std::vector<std::uint8_t> first;
            std::vector<std::uint8_t> second;
            Company again;
            // Only the two saves are compared, not the input. An input that loads passes even when
            // save writes it differently. A failing second load or save, or any difference between
            // the saves, traps.
            if (!company.save(first) || !again.load(&host(), first.data(), first.size()) || !again.save(second) ||
                first != second) {
                __builtin_trap();
            }
        }
    } else {
        // A layout needs a store of an initialised company to load into.
        Company company;
        company.init(&host());
        Store& store = *company.addStore();
        if (loadStoreLayout(store, bytes.data(), bytes.size())) {
            std::vector<std::uint8_t> first;
            std::vector<std::uint8_t> second;
            saveStoreLayout(store, false, first);
            // A second store of the same company, so the reload starts from a fresh store rather
            // than the one already filled.
            Store other(&company);
            if (!loadStoreLayout(other, first.data(), first.size())) {
                __builtin_trap();
            }
            saveStoreLayout(other, false, second);
            if (first != second) {
                __builtin_trap();
            }
        }
    }
    // Inputs that fail to load are simply rejected; only a broken round trip traps.
    return 0;
}
