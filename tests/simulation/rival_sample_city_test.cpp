// The rival chains' AI on the first sample city, the one a new game starts
// on, without a kernel: the player's first store and three rivals opening
// theirs, then a game year of rival turns, city growth and month ends as the
// running game schedules them. The sample data decides whether the rivals
// can earn there at all.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <iterator>
#include <memory>
#include <string>

#include "../city/disk_city_host.h"
#include "people_fixture.h"
#include "sample_data_folder.h"
#include "simulation/city/city_map.h"
#include "simulation/city/site_rules.h"
#include "simulation/company.h"
#include "simulation/game_date.h"
#include "simulation/game_random.h"
#include "simulation/rival_host.h"
#include "simulation/rival_manager.h"
#include "simulation/rival_store_opener.h"
#include "simulation/store.h"
#include "simulation/store_sites.h"

namespace fs = std::filesystem;

namespace {

class SampleCityRivalHost : public IRivalHost
{
public:
    ~SampleCityRivalHost() override
    {
        m_rivals.deleteAll();
        delete m_pPlayer;
    }
    CityMap* getCityMap() override { return &m_map; }
    Company* getPlayerCompany() override { return m_pPlayer; }
    LinkedList& getRivalList() override { return m_rivals; }
    std::uint32_t getCityLevel() const override { return m_map.m_record.m_nLevel; }
    std::int32_t getStartingMoney() const override { return STARTING_MONEY; }
    float getLandPriceFactor() const override { return 10.0f; }
    std::uint64_t getGameMinute() const override { return m_nClock; }
    const GameDate& getGameDate() const override { return m_date; }
    std::string loadText(std::int32_t) override { return {}; }
    void showEventMessage(std::int32_t, const std::string&, std::uint32_t, std::int32_t) override {}

    static constexpr std::int32_t STARTING_MONEY = 1000000;
    CityMap m_map;
    Company* m_pPlayer = nullptr;
    LinkedList m_rivals;
    std::uint64_t m_nClock = 0;
    GameDate m_date;
};

// The new game's set-up: the player's first site of new_game.script and the
// three rivals of the year test.
constexpr std::int32_t PLAYER_SITE_X = 25;
constexpr std::int32_t PLAYER_SITE_Y = 36;
constexpr std::uint32_t RIVAL_TYPES[] = {1, 2, 3};

struct RivalYear
{
    std::uint32_t nInBusiness = 0;
    std::uint32_t nFailed = 0;
    std::uint32_t nMostStores = 0;
};

RivalYear playRivalYear(std::uint32_t nSeed)
{
    DiskCityHost cityHost;
    cityHost.m_nSeed = nSeed;
    PeopleTestHost simHost;
    SampleCityRivalHost host;
    const std::uint8_t layers[3] = {1, 1, 1};
    RivalYear year;
    if (!host.m_map.load(&cityHost, nullptr, 50, 50, 0, layers, 550, 100, nullptr)) {
        ADD_FAILURE() << "the first sample city does not load";
        return year;
    }
    EXPECT_EQ(host.getCityLevel(), 0u);
    host.m_date = GameDate(2000, 9, 1, 8, 0);
    host.m_nClock = host.m_date.toMinutes();
    gameSeedRandom(nSeed);

    host.m_pPlayer = new Company;
    host.m_pPlayer->init(&simHost);
    host.m_pPlayer->m_qwCash = SampleCityRivalHost::STARTING_MONEY;
    EXPECT_LT(host.m_map.getBuildingKind(PLAYER_SITE_X, PLAYER_SITE_Y), 0) << "the player's first site is built on";
    openStoreAtSite(nullptr, host.m_map, CityPoint{PLAYER_SITE_X, PLAYER_SITE_Y}, *host.m_pPlayer, 10.0f,
                    host.m_date);
    for (const std::uint32_t nType : RIVAL_TYPES) {
        auto* pRival = new Company;
        pRival->init(&simHost);
        pRival->m_nCompanyType = nType;
        pRival->m_qwCash = SampleCityRivalHost::STARTING_MONEY;
        host.m_rivals.append(pRival);
    }
    RivalManager manager(&host);
    manager.rebuild(&host);
    for (ListNode* p = host.m_rivals.getHead(); p != nullptr; p = p->getNext()) {
        RivalStoreOpener opener(&host);
        EXPECT_TRUE(opener.openStore(*static_cast<Company*>(p), nullptr));
        manager.addStore(*static_cast<Company*>(p));
    }

    // The running game's periods in game minutes: a rival turn every 13,
    // city growth every 31, advertising expiry daily, the month end when the
    // month changes.
    std::uint32_t nMonthEnds = 0;
    std::uint32_t nMonth = host.m_date.m_nMonth;
    while (nMonthEnds < 12 && manager.getEntryCount() > 0) {
        ++host.m_nClock;
        host.m_date.fromMinutes(host.m_nClock);
        if (host.m_date.m_nMonth != nMonth) {
            nMonth = host.m_date.m_nMonth;
            manager.checkFinances();
            ++nMonthEnds;
        }
        if (host.m_nClock % 1440 == 0) {
            for (ListNode* p = host.m_rivals.getHead(); p != nullptr; p = p->getNext()) {
                static_cast<Company*>(p)->expireAdvertising(host.m_nClock);
            }
        }
        if (host.m_nClock % 31 == 0) {
            const bool bGrow = gameRandom() % 2 == 0;
            for (std::int32_t i = gameRandom() % 5; i > 0; --i) {
                host.m_map.startEffectAtRandomSite(bGrow);
            }
            manager.updateStoreSurroundings();
        }
        if (host.m_nClock % 13 == 0) {
            manager.runAI();
        }
        for (ListNode* p = host.m_rivals.getHead(); p != nullptr; p = p->getNext()) {
            year.nMostStores = std::max(year.nMostStores, static_cast<Company*>(p)->getStoreCount());
        }
    }
    year.nInBusiness = host.m_rivals.getCount();
    year.nFailed = static_cast<std::uint32_t>(std::size(RIVAL_TYPES)) - year.nInBusiness;
    return year;
}

class RivalSampleCity : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_previous = fs::current_path();
        m_pFolder = std::make_unique<ScratchFolder>("rival_sample_city");
        m_dir = m_pFolder->path();
        ASSERT_TRUE(copySampleData(m_dir));
        fs::current_path(m_dir);
    }
    void TearDown() override
    {
        fs::current_path(m_previous);
        m_pFolder.reset();
    }

    fs::path m_previous;
    std::unique_ptr<ScratchFolder> m_pFolder;
    fs::path m_dir;
};

} // namespace

// A rival that earns nothing loses its cash to its falling reputation and
// fails within months; one that earns too much opens stores until its costs
// outrun its cash. On the first city some rival is still in business after
// a year whatever the seed, and over the seeds rivals both fail and grow.
TEST_F(RivalSampleCity, TheFirstCityKeepsARivalInBusinessThroughAYear)
{
    std::uint32_t nFailed = 0;
    std::uint32_t nMostStores = 0;
    for (const std::uint32_t nSeed : {1u, 2u, 3u}) {
        const RivalYear year = playRivalYear(nSeed);
        EXPECT_GE(year.nInBusiness, 1u) << "seed " << nSeed;
        nFailed += year.nFailed;
        nMostStores = std::max(nMostStores, year.nMostStores);
    }
    EXPECT_GE(nFailed, 1u);
    EXPECT_GE(nMostStores, 2u);
}
