// The loading screen, the fixture table and the preset layouts, on a kernel
// started in this process on the sample data.
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "kernel/game_world.h"
#include "kernel/loading_screen.h"
#include "kernel/run_states.h"
#include "kernel/save_game.h"
#include "kernel/system_settings.h"
#include "kernel_fixture.h"
#include "simulation/city/city_map.h"
#include "simulation/city/site_rules.h"
#include "simulation/company.h"
#include "simulation/rival_manager.h"
#include "simulation/goods_catalogue.h"
#include "platform/big5.h"
#include "simulation/block_io.h"
#include "simulation/save_blocks.h"
#include "simulation/staff_member.h"
#include "simulation/store.h"
#include "simulation/store_fixtures.h"
#include "win32/time.h"

namespace {

using LoadingScreenTest = KernelFixture;

TEST_F(LoadingScreenTest, BarCaptionAndPositionFollowTheWorkedExamples)
{
    ASSERT_EQ(initKernel(), 0);
    LoadingScreen screen;
    // With a total of 100, a return of 1 means the screen is up; later positions are measured
    // against that total.
    ASSERT_EQ(screen.show(m_pKernel, 100), 1);
    // The kernel advances whichever screen this points at, so loadViewResources moves this one; it
    // is set back to null before the screen leaves scope, so the kernel never holds a pointer to a
    // destroyed object.
    m_pKernel->m_pLoadingScreen = &screen;
    // Loading the view resources brings the position to 50 of 100, and the full bar is 358 pixels
    // wide, so the bar is 358 * 50 / 100 = 179 wide.
    EXPECT_EQ(m_pKernel->loadViewResources(), 50);
    EXPECT_EQ(screen.getBarWidth(), 179u);
    // The position goes 50 + 45 = 95, then 95 + 10 = 105, which is held at the total of 100; the
    // bar is then its full 358.
    screen.advance(45);
    screen.advance(10);
    EXPECT_EQ(screen.getPosition(), 100);
    EXPECT_EQ(screen.getBarWidth(), 358u);
    // A caption of 150 characters is cut to 99, so the caption buffer never overflows.
    const std::string sLong(150, 'x');
    screen.setCaption(sLong.c_str());
    EXPECT_EQ(std::strlen(screen.getCaption().data()), 99u);
    std::string sCaption;
    // String 2067 of bank 0 is short enough to be kept whole, so it reads back unchanged.
    ASSERT_TRUE(m_pKernel->loadString(0, 2067, sCaption));
    screen.setCaption(sCaption.c_str());
    EXPECT_EQ(std::string(screen.getCaption().data()), sCaption);
    m_pKernel->m_pLoadingScreen = nullptr;
}

TEST_F(LoadingScreenTest, DestroyWaitsForTheThreadOnlyWhenItWasStarted)
{
    ASSERT_EQ(initKernel(), 0);
    {
        LoadingScreen screen;
        ASSERT_EQ(screen.show(m_pKernel, 100), 1);
        // Headless runs draw on the main thread; the thread is started here then.
        ASSERT_TRUE(screen.startThread());
        EXPECT_TRUE(screen.isThreadStarted());
        screen.advance(20);
        screen.setCaption("working");
        // Gives the drawing thread time to run while the bar and caption hold new values before it
        // is stopped.
        Sleep(250);
        // Stopping joins the thread and clears the started flag.
        screen.stopThread();
        EXPECT_FALSE(screen.isThreadStarted());
    }
    {
        // A missing picture: no thread, and destroying does not wait for one.
        LoadingScreen screen;
        // The bank pointer is kept so it can be put back; without it, later kernel use and the
        // fixture's teardown would see no data bank.
        IDBAccess* pBank = m_pKernel->m_pDataBank;
        m_pKernel->m_pDataBank = nullptr; // no entry can be read now
        // Without the picture, show returns 0 and starts no thread, so the destructor has nothing
        // to wait for.
        EXPECT_EQ(screen.show(m_pKernel, 100), 0);
        m_pKernel->m_pDataBank = pBank;
        EXPECT_FALSE(screen.isThreadStarted());
    }
}

TEST_F(LoadingScreenTest, FixtureTableAndEveryPresetLayoutOfTheSampleData)
{
    ASSERT_EQ(initKernel(), 0);
    ASSERT_TRUE(m_pKernel->loadFixtureTable());
    const FixtureTable& table = *m_pKernel->getFixtureTable();
    // 39 entries, of which the last, index 38, is the plant.
    ASSERT_EQ(table.m_nShelfCount, 39u);
    EXPECT_EQ(table.getKind(38), FIXTURE_KIND_PLANT);
    EXPECT_GT(table.getValue(1, 5), 0u);
    EXPECT_EQ(table.getByteValue(1, FIXTURE_COUNTER), 4);
    // Every shelf kind shows a theme the catalogue has.
    for (std::uint32_t i = 1; i < 38; ++i) {
        if (table.getKind(i) != 0) {
            EXPECT_TRUE(m_pKernel->getGoodsCatalogue()->isTheme(table.getKind(i) - 1u)) << i;
        }
    }
    Company company;
    company.init(m_pKernel);
    // One store takes every preset in turn; each load replaces the previous layout.
    Store* pStore = company.addStore();
    for (std::uint32_t nItem = 0; nItem < 36; ++nItem) {
        std::vector<std::uint8_t> bytes;
        ASSERT_TRUE(m_pKernel->readPresetLayout(nItem, bytes)) << nItem;
        ASSERT_TRUE(loadStoreLayout(*pStore, bytes.data(), bytes.size())) << nItem;
        // Presets come in runs of nine, and each three in a run share a width: item 4 gives 4 % 9
        // / 3 = 1, so 14; item 17 gives 8 / 3 = 2, so 16; item 9 gives 12.
        const std::uint32_t nSize = 12 + 2 * (nItem % 9 / 3);
        EXPECT_EQ(pStore->m_pFloorPlan->m_nWidth, nSize) << nItem;
        EXPECT_NE(pStore->m_pCounter, nullptr);
        EXPECT_NE(pStore->m_pStockPoint, nullptr);
        // The plant count is read only after recountPlants has recomputed it from the loaded
        // layout.
        pStore->recountPlants();
        EXPECT_EQ(pStore->m_nPlantCount, 2u);
        EXPECT_GT(pStore->m_nShelfCount, 5u);
    }
    std::vector<std::uint8_t> bytes;
    // There are 36 presets, 0 to 35, so index 36 is refused.
    EXPECT_FALSE(m_pKernel->readPresetLayout(36, bytes));
}

} // namespace

namespace {

using NewGameTest = KernelFixture;

// What a company paid for its only store's site: the site's price with the
// store's building taken off and what stood there before (a plot or a small
// building, as the new city had it) put back for the asking.
std::uint64_t sitePaid(CityMap& map, const CityMap& before, const Company& company, float fLandPrice)
{
    const Store& store = *company.getStore(0);
    const std::int32_t nKind = map.getBuildingKind(store.m_wMapX, store.m_wMapY);
    const std::int32_t nBefore = before.getBuildingKind(store.m_wMapX, store.m_wMapY);
    // Only a single-tile building, or none, can be put back on the one tile below, so a larger one
    // would give a wrong price.
    const BuildInfo* pBefore = before.findBuildInfo(nBefore);
    EXPECT_TRUE(pBefore == nullptr || pBefore->m_nWidth * pBefore->m_nDepth == 1) << nBefore;
    // Clearing with -1 first lets the earlier kind be placed on a free tile, so the price is asked
    // of the city as it was.
    map.setBuilding(store.m_wMapX, store.m_wMapY, -1);
    map.setBuilding(store.m_wMapX, store.m_wMapY, nBefore);
    const std::int32_t nPrice =
        getSitePrice(map, store.m_wMapX, store.m_wMapY, fLandPrice, static_cast<std::int32_t>(company.m_nCompanyType));
    // Puts the store's own building back, so the map is left as found for the next company and the
    // checks that follow.
    map.setBuilding(store.m_wMapX, store.m_wMapY, -1);
    map.setBuilding(store.m_wMapX, store.m_wMapY, nKind);
    return static_cast<std::uint64_t>(nPrice);
}

TEST_F(NewGameTest, StartsOnTheFirstOfOctober2000WithTheCityAndEveryChainsFirstStore)
{
    ASSERT_EQ(initKernel(), 0);
    GameWorld& world = *m_pKernel->m_pGameWorld;
    // City 2 selects the map bank's record 2.
    world.m_nCityIndex = 2;
    // The world takes these companies; the raw pointers pRival and pShy are kept only to check
    // them after the build.
    world.m_pPlayerCompany = new Company;
    world.m_pPlayerCompany->m_nCompanyType = PLAYER_LOGO_TYPE;
    auto* pRival = new Company;
    pRival->m_nCompanyType = 5;
    world.m_rivals.append(pRival);
    auto* pShy = new Company;
    pShy->m_nCompanyType = 2;
    world.m_rivals.append(pShy);
    ASSERT_TRUE(m_pKernel->buildNewGame());
    EXPECT_EQ(m_pKernel->m_nRunState, RUNSTATE_RENOVATION);
    EXPECT_EQ(world.m_date, g_startDate);
    EXPECT_EQ(world.m_startDate, g_startDate);
    // The loan check starts at the game's first minute, so the first check comes one period later.
    EXPECT_EQ(world.m_nLastLoanCheck, world.m_nClock);
    // The city of the map bank's record 2, 50 x 50, in the morning.
    CityMap& map = *world.m_pCityMap;
    ASSERT_EQ(map.m_nWidth, 50);
    EXPECT_EQ(map.m_nCityIndex, 2);
    EXPECT_EQ(map.m_bLayer[2], TIMEOFDAY_MORNING);
    EXPECT_EQ(world.getCityLevel(), map.m_record.m_nLevel);
    // Every chain has its first store on the map and paid its site from a million.
    CityMap before;
    // A second map, loaded from the same host for city 2 at 50 x 50, stands for the city before
    // any store was placed.
    const std::uint8_t layers[3] = {1, 1, 1};
    ASSERT_TRUE(before.load(world.m_pCityHost, nullptr, 50, 50, 2, layers, 0, 0, nullptr));
    for (const Company* p : {world.m_pPlayerCompany, pRival, pShy}) {
        ASSERT_EQ(p->getStoreCount(), 1u) << p->m_nCompanyType;
        const Store& store = *p->getStore(0);
        EXPECT_EQ(map.getBuildingKind(store.m_wMapX, store.m_wMapY), static_cast<std::int32_t>(p->m_nCompanyType));
        ASSERT_NE(store.m_pFloorPlan, nullptr);
        // Every chain starts from a million and spends only its site before this point, so cash
        // plus the site price comes back to 1,000,000.
        EXPECT_EQ(p->m_qwCash + sitePaid(map, before, *p, world.getLandPriceFactor()), 1000000u);
        EXPECT_EQ(p->m_qwDebt, 0u);
        EXPECT_EQ(p->m_nLoan, 1000000);
        ASSERT_NE(p->m_pHistory->getCurrent(), nullptr);
        // History opens in month 10, the month the game starts.
        EXPECT_EQ(p->m_pHistory->getCurrent()->m_nMonth, 10);
        EXPECT_NE(p->m_pLogo, nullptr);
    }
    // Only the rival of type 5 is checked for a manager and these factors; the player keeps a
    // purchase factor of 1.0.
    EXPECT_NE(pRival->getStore(0)->m_pManager, nullptr);
    EXPECT_FLOAT_EQ(pRival->m_fPurchaseFactor, 0.8f);
    EXPECT_FLOAT_EQ(pRival->m_fStorageFactor, 1.2f);
    EXPECT_FLOAT_EQ(pRival->m_fAdvertisingFactor, 0.8f);
    EXPECT_FLOAT_EQ(pRival->m_fReturnFactor, 0.6f);
    EXPECT_FLOAT_EQ(world.m_pPlayerCompany->m_fPurchaseFactor, 1.0f);
    // The rival manager tracks both rivals' stores.
    ASSERT_EQ(world.m_pRivalManager->getEntryCount(), 2u);
    EXPECT_EQ(world.m_pRivalManager->findEntry(*pShy)->m_stores.getCount(), 1u);
    // The build clears the loading screen pointer and leaves the fixture table loaded.
    EXPECT_EQ(m_pKernel->m_pLoadingScreen, nullptr);
    EXPECT_NE(m_pKernel->getFixtureTable(), nullptr);
}

TEST_F(NewGameTest, ALoadTakesTheShadowOptionAndADamagedSaveIsToldInTheGamesOwnBox)
{
    ASSERT_EQ(initKernel(), 0);
    ASSERT_NE(m_pKernel->m_pSettings, nullptr);
    std::vector<std::string> shown;
    // Every message the load shows is collected here instead of being drawn.
    m_pKernel->m_sceneEntries.showMessage = [&](GameKernel& kernel, const char* pszText) {
        // Never over the loading screen's animation.
        EXPECT_EQ(kernel.m_pLoadingScreen, nullptr);
        shown.emplace_back(pszText);
    };
    GameWorld* pWorld = m_pKernel->m_pGameWorld;
    pWorld->m_nCityIndex = 2;
    pWorld->m_pPlayerCompany = new Company;
    pWorld->m_pPlayerCompany->m_nCompanyType = PLAYER_LOGO_TYPE;
    // With shadows on, the new city's layer 0 is 1.
    m_pKernel->m_pSettings->m_bOption[OPT_BUILDING_SHADOWS] = 1;
    ASSERT_TRUE(m_pKernel->buildNewGame());
    ASSERT_EQ(pWorld->m_pCityMap->m_bLayer[0], 1);
    SaveSlotInfo slot;
    slot.sPath = "shadows.sav";
    ASSERT_TRUE(writeSaveGameFile(*pWorld, slot.sPath.c_str()));

    // Turning the option off before loading shows that the loaded map takes layer 0 from the
    // current setting, not from the save.
    m_pKernel->m_pSettings->m_bOption[OPT_BUILDING_SHADOWS] = 0;
    ASSERT_TRUE(m_pKernel->loadGame(slot));
    // A successful load replaces the world with a new object.
    ASSERT_NE(m_pKernel->m_pGameWorld, pWorld);
    EXPECT_EQ(m_pKernel->m_pGameWorld->m_pCityMap->m_bLayer[0], 0);
    EXPECT_TRUE(shown.empty());

    // A file that does not exist fails without showing any message.
    slot.sPath = "missing.sav";
    EXPECT_FALSE(m_pKernel->loadGame(slot));
    EXPECT_TRUE(shown.empty());
    std::ifstream saved("shadows.sav", std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(saved)), std::istreambuf_iterator<char>());
    ASSERT_GT(bytes.size(), 10u);
    // Flipping one bit at byte 10 damages the save.
    bytes[10] ^= 1;
    std::ofstream("damaged.sav", std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Refreshed because the earlier successful load replaced the world.
    pWorld = m_pKernel->m_pGameWorld;
    slot.sPath = "damaged.sav";
    EXPECT_FALSE(m_pKernel->loadGame(slot));
    EXPECT_EQ(m_pKernel->m_pGameWorld, pWorld);
    std::string sText;
    ASSERT_TRUE(m_pKernel->loadString(0, 1099, sText));
    // Exactly one message, string 1099 of bank 0, goes through the game's own box, and no system
    // message box opens.
    EXPECT_EQ(shown, std::vector<std::string>{sText});
    EXPECT_TRUE(m_boxes.empty());
}

TEST_F(NewGameTest, ASaveWhoseCityIndexIsNotItsCitysOrNotInTheMapBankIsRefused)
{
    ASSERT_EQ(initKernel(), 0);
    m_pKernel->m_sceneEntries.showMessage = [](GameKernel&, const char*) {};
    GameWorld* pWorld = m_pKernel->m_pGameWorld;
    pWorld->m_nCityIndex = 2;
    pWorld->m_pPlayerCompany = new Company;
    pWorld->m_pPlayerCompany->m_nCompanyType = PLAYER_LOGO_TYPE;
    ASSERT_TRUE(m_pKernel->buildNewGame());
    std::uint8_t* pBuffer = nullptr;
    std::uint32_t nSize = 0;
    // save allocates the buffer with new[]; the caller copies it and frees it.
    ASSERT_TRUE(pWorld->save(pBuffer, nSize));
    const std::vector<std::uint8_t> saved(pBuffer, pBuffer + nSize);
    delete[] pBuffer;

    // The header's index follows the magic; the city block's follows its width and height.
    constexpr std::size_t HEADER_INDEX_AT = 28;
    BlockReader r(saved.data() + HEADER_INDEX_AT + 4, saved.size() - HEADER_INDEX_AT - 4);
    (void)r.take(r.u32());
    const std::uint32_t nRivals = r.u32();
    for (std::uint32_t i = 0; i < nRivals; ++i) {
        (void)r.take(r.u32());
    }
    const std::uint32_t nCityBlock = r.u32();
    const std::uint8_t* pCityBlock = r.take(nCityBlock);
    ASSERT_TRUE(r.ok());
    ASSERT_GT(nCityBlock, 12u);
    // The city block's index lies 8 bytes into the block, after its width and height.
    const std::size_t nBlockIndexAt = static_cast<std::size_t>(pCityBlock - saved.data()) + 8;
    auto indexAt = [](const std::vector<std::uint8_t>& b, std::size_t n) {
        // The top byte is widened to unsigned first, since shifting a promoted int holding 0x80 or
        // more by 24 would overflow.
        return static_cast<std::uint32_t>(b[n] | b[n + 1] << 8 | b[n + 2] << 16 | static_cast<std::uint32_t>(b[n + 3]) << 24);
    };
    ASSERT_EQ(indexAt(saved, HEADER_INDEX_AT), 2u);
    ASSERT_EQ(indexAt(saved, nBlockIndexAt), 2u);

    struct Edit
    {
        std::uint32_t nIndex;
        bool bAlsoInTheCityBlock;
    };
    // 5 in the header alone disagrees with the city block's 2; 200 and 0x80000000 are not in the
    // map bank, whether or not the city block agrees with them.
    const Edit edits[] = {{5, false}, {200, false}, {0x80000000u, false}, {200, true}, {0x80000000u, true}};
    SaveSlotInfo slot;
    slot.sPath = "edited.sav";
    for (const Edit& edit : edits) {
        std::vector<std::uint8_t> bytes = saved;
        for (int i = 0; i < 4; ++i) {
            // Byte i of the new index, lowest byte first, to match the order indexAt reads.
            const auto b = static_cast<std::uint8_t>(edit.nIndex >> (8 * i));
            bytes[HEADER_INDEX_AT + i] = b;
            if (edit.bAlsoInTheCityBlock) {
                bytes[nBlockIndexAt + i] = b;
            }
        }
        std::ofstream(slot.sPath, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        EXPECT_FALSE(m_pKernel->loadGame(slot)) << edit.nIndex << " " << edit.bAlsoInTheCityBlock;
        // A refused load leaves the running world untouched: same object, city 2, one store and
        // the same map.
        ASSERT_EQ(m_pKernel->m_pGameWorld, pWorld);
        EXPECT_EQ(pWorld->m_nCityIndex, 2u);
        EXPECT_EQ(pWorld->m_pPlayerCompany->getStoreCount(), 1u);
        EXPECT_EQ(pWorld->m_pCityMap->m_nCityIndex, 2);
    }

    // The unedited bytes do load, so each refusal above came from the edit alone.
    std::ofstream(slot.sPath, std::ios::binary)
        .write(reinterpret_cast<const char*>(saved.data()), static_cast<std::streamsize>(saved.size()));
    ASSERT_TRUE(m_pKernel->loadGame(slot));
    EXPECT_NE(m_pKernel->m_pGameWorld, pWorld);
    EXPECT_EQ(m_pKernel->m_pGameWorld->m_nCityIndex, 2u);
    EXPECT_EQ(m_pKernel->m_pGameWorld->m_pCityMap->m_nCityIndex, 2);
}

TEST_F(NewGameTest, ACityMissingFromTheMapBankEndsTheGameWithItsMessage)
{
    ASSERT_EQ(initKernel(), 0);
    std::vector<std::string> messages;
    // Collects each system message box text and answers IDOK, so the test never blocks.
    m_pKernel->m_messageBox = [&](HWND, const char* pszText, const char*, UINT) {
        messages.emplace_back(pszText);
        return IDOK;
    };
    GameWorld& world = *m_pKernel->m_pGameWorld;
    // 200 is not in the map bank, so the city map cannot be built.
    world.m_nCityIndex = 200;
    world.m_pPlayerCompany = new Company;
    EXPECT_FALSE(m_pKernel->buildNewGame());
    // A failed city build sets the run state to quit.
    EXPECT_EQ(m_pKernel->m_nRunState, RUNSTATE_QUIT);
    ASSERT_FALSE(messages.empty());
    EXPECT_EQ(messages.back(), "Construct City Map Failed !");
    // No store is placed when the map fails.
    EXPECT_EQ(world.m_pPlayerCompany->getStoreCount(), 0u);
    // The loading screen is cleared on failure as well.
    EXPECT_EQ(m_pKernel->m_pLoadingScreen, nullptr);
}

} // namespace

namespace {

using SimulationHostTest = KernelFixture;

TEST_F(SimulationHostTest, SpecialCandidatesTakeTheirNamesFromTheFaceNameFile)
{
    ASSERT_EQ(initKernel(), 0);
    Company company;
    company.init(m_pKernel);
    company.m_pHirePool->addSpecialCandidates(m_pKernel);
    // One call adds nine special candidates.
    ASSERT_EQ(company.m_pHirePool->getCount(), 9u);
    const HireCandidate* pFirst = company.m_pHirePool->getHead();
    // The name is compared in its Big5 encoding.
    EXPECT_STREQ(pFirst->m_pMember->m_szName, big5Text("王小明"));
    EXPECT_EQ(pFirst->m_pMember->m_nKind, STAFF_KIND_SPECIAL);
    EXPECT_EQ(pFirst->m_pMember->m_nAbility3, 100);
    // A time of 0 for each new candidate.
    EXPECT_EQ(pFirst->m_nTime, 0u);
    // Once a city effect has unlocked them, no more are made.
    m_pKernel->m_pGameWorld->m_bSpecialFacesUnlocked = 1;
    company.m_pHirePool->addSpecialCandidates(m_pKernel);
    // Still nine: the second call added none.
    EXPECT_EQ(company.m_pHirePool->getCount(), 9u);
}

} // namespace
