// Building a new game (run state 40): the start time, every company's money
// and factors, the logos, the loading screen with the view resources, then
// the city, the player's first site and the rivals' first stores.
#include "kernel/city_kernel_host.h"
#include "kernel/game_kernel.h"
#include "kernel/game_world.h"
#include "kernel/loading_screen.h"
#include "kernel/run_states.h"
#include "kernel/system_settings.h"
#include "platform/log.h"
#include "simulation/city/city_map.h"
#include "simulation/city/site_rules.h"
#include "simulation/rival_manager.h"
#include "simulation/rival_store_opener.h"
#include "simulation/store.h"
#include "simulation/store_sites.h"

namespace {
// Voice clips queued in this order when a new game starts; 188 is listed twice, so it is queued
// twice.
constexpr std::int32_t NEW_GAME_CLIPS[] = {185, 188, 186, 188, 187};
// Voice clips queued, in this order, once the city is built and the rival manager is ready.
constexpr std::int32_t CITY_BUILT_CLIPS[] = {190, 999, 191, 999, 192, 998, 193, 998, 194};
constexpr std::int32_t TEXT_BUILDING_CITY = 2067;
constexpr std::int32_t TEXT_LOADING_VIEWS = 2068;
// Maximum value handed to the loading screen's show call.
constexpr std::int32_t LOADING_MAXIMUM = 100;
// The new city is loaded with 50 cells on each side.
constexpr std::int32_t NEW_CITY_SIDE = 50;
// The minimap sits 250 pixels from the screen's right edge, 100 from the top.
constexpr std::int32_t MINIMAP_RIGHT_MARGIN = 250;
constexpr std::int32_t MINIMAP_Y = 100;

// Visits the player company first, when there is one, with the flag true, then each rival in list
// order with the flag false. Rival nodes are cast straight to Company, so the rival list may hold
// only Company nodes.
template <typename Visit>
void forEachCompany(GameWorld& world, Visit visit)
{
    if (world.m_pPlayerCompany != nullptr) {
        visit(*world.m_pPlayerCompany, true);
    }
    for (ListNode* p = world.m_rivals.getHead(); p != nullptr; p = p->getNext()) {
        visit(*static_cast<Company*>(p), false);
    }
}
} // namespace

// The logo picture is created once and reused on later calls. A negative picture number means the
// bank has no logo for this type: only the player logo type then loads its file, and any other
// type keeps what the picture already holds.
void GameKernel::loadCompanyLogo(Company& company)
{
    if (company.m_pLogo == nullptr) {
        company.m_pLogo = createPicture();
    }
    const std::int32_t nPicture = getCompanyLogoPicture(company.m_nCompanyType);
    if (nPicture >= 0) {
        loadPicture(0, nPicture, company.m_pLogo);
    } else if (company.m_nCompanyType == PLAYER_LOGO_TYPE) {
        company.m_pLogo->loadFile(PLAYER_LOGO_FILE);
    }
}

// Returns false when the views or the city fail, with the run state left at quit. On success the
// player's first site and the rivals' first stores are in place and the run state is renovation.
// The loading screen lives only around the view and city loading.
bool GameKernel::buildNewGame()
{
    GameWorld& world = *m_pGameWorld;
    for (const std::int32_t nClip : NEW_GAME_CLIPS) {
        pushVoiceClip(nClip);
    }
    setMoneyDisplayVisible(0);
    // The clock starts at the start date in minutes, and the date is derived from that same value
    // so the two agree.
    world.m_nClock = g_startDate.toMinutes();
    world.m_date.fromMinutes(world.m_nClock);
    world.setStartTime(world.m_nClock);
    forEachCompany(world, [&](Company& company, bool bPlayer) {
        // Only a company with no history object yet is initialised; one that already has it keeps
        // it.
        if (company.m_pHistory == nullptr) {
            company.init(this);
        }
        // Cash and loan both start at the starting money, and debt and last month's figures start
        // at zero, whatever the company held before.
        company.m_qwCash = static_cast<std::uint64_t>(world.getStartingMoney());
        company.m_qwDebt = 0;
        company.m_qwLastMonthCash = 0;
        company.m_qwLastMonthDebt = 0;
        company.m_nLoan = world.getStartingMoney();
        company.startMonth(world.m_date.m_nMonth);
        // Rivals take their four factors from their company type; the player's factors are left
        // untouched.
        if (!bPlayer) {
            const RivalFactors& factors = getRivalFactors(company.m_nCompanyType);
            company.m_fPurchaseFactor = factors.fPurchase;
            company.m_fStorageFactor = factors.fStorage;
            company.m_fAdvertisingFactor = factors.fAdvertising;
            company.m_fReturnFactor = factors.fReturn;
        }
        loadCompanyLogo(company);
    });

    auto* pLoading = new LoadingScreen;
    // The kernel points at the screen only while views and city load; the pointer is cleared
    // before the delete, so it never refers to a freed screen.
    m_pLoadingScreen = pLoading;
    pLoading->show(this, LOADING_MAXIMUM);
    std::string sCaption;
    // A caption whose string fails to load leaves the previous caption in place.
    if (loadString(0, TEXT_BUILDING_CITY, sCaption)) {
        pLoading->setCaption(sCaption.c_str());
    }
    loadViewResources();
    if (loadString(0, TEXT_LOADING_VIEWS, sCaption)) {
        pLoading->setCaption(sCaption.c_str());
    }
    // Without the store view (its loader named the damaged file) the first
    // store cannot be set up: the game ends rather than going on to a site.
    const bool bViews = m_bViewResourcesUsable;
    // The city is built only when the views are usable. Failed views quit without a message; a
    // failed city quits with a message box.
    const bool bCityBuilt = bViews && buildNewCity();
    if (!bViews) {
        m_nRunState = RUNSTATE_QUIT;
    } else if (!bCityBuilt) {
        m_nRunState = RUNSTATE_QUIT;
        m_messageBox(nullptr, "Construct City Map Failed !", "RQ5", MB_OK);
    }
    m_pLoadingScreen = nullptr;
    delete pLoading;
    if (!bCityBuilt) {
        return false;
    }

    // A reset world has no records left: the new game makes its own.
    if (world.m_pRivalManager == nullptr) {
        world.m_pRivalManager = new RivalManager(&world);
    }
    // Runs whether the manager was just made or kept from before.
    world.m_pRivalManager->rebuild(&world);
    for (const std::int32_t nClip : CITY_BUILT_CLIPS) {
        pushVoiceClip(nClip);
    }
    setMoneyDisplayVisible(1);
    world.m_pCityMap->applyTimeOfDay(TIMEOFDAY_MORNING);
    // The player's site comes before the rivals open their first stores.
    runFirstSitePicker();
    m_bFlushVoiceQueue = 1;
    // -1 means no store is shown.
    world.m_nVisibleStoreIndex = -1;
    openRivalFirstStores();
    m_nRunState = RUNSTATE_RENOVATION;
    return true;
}

bool GameKernel::buildNewCity()
{
    GameWorld& world = *m_pGameWorld;
    // An existing city map object is reused and loaded again.
    if (world.m_pCityMap == nullptr) {
        world.m_pCityMap = new CityMap;
    }
    // All three layers start on at load; layer 0 is then set by the shadow option.
    const std::uint8_t layers[3] = {1, 1, 1};
    // The city index is passed as a byte, so an index above 255 fails before any load is tried.
    if (world.m_nCityIndex > 0xFF ||
        !world.m_pCityMap->load(getCityHost(), getCityPictures(), NEW_CITY_SIDE, NEW_CITY_SIDE,
                                static_cast<std::uint8_t>(world.m_nCityIndex), layers,
                                m_nScreenWidth - MINIMAP_RIGHT_MARGIN, MINIMAP_Y, nullptr)) {
        return false;
    }
    // A save of this world writes and reads its city through the same services.
    world.m_pCityHost = getCityHost();
    world.m_pCityPictures = getCityPictures();
    world.m_pCityMap->setLayerVisible(0, areBuildingShadowsOn());
    return true;
}

bool GameKernel::areBuildingShadowsOn() const
{
    // Without settings, shadows count as on.
    return m_pSettings == nullptr || m_pSettings->m_bOption[OPT_BUILDING_SHADOWS] != 0;
}

void GameKernel::runFirstSitePicker()
{
    Company* pPlayer = m_pGameWorld->m_pPlayerCompany;
    // Runs only for a player company that has no store yet.
    if (pPlayer == nullptr || pPlayer->getStoreCount() > 0) {
        return;
    }
    // The scene entry is optional. Returning true means it placed the store; an absent picker, or
    // one that returns false, leads to the scan below.
    if (m_sceneEntries.runSitePicker && m_sceneEntries.runSitePicker(*this)) {
        return;
    }
    // Without the picker the first store takes the first affordable site, so
    // that the new game still has a store on the map.
    GameWorld& world = *m_pGameWorld;
    CityMap& map = *world.m_pCityMap;
    const float fFactor = world.getLandPriceFactor();
    const std::int32_t nKind = mapCompanyType(pPlayer->m_nCompanyType);
    // x is the outer loop, so the chosen site has the lowest x, and the lowest y within that
    // column, among buildable sites priced at or below the player's cash.
    for (std::int32_t x = 0; x < map.m_nWidth; ++x) {
        for (std::int32_t y = 0; y < map.m_nHeight; ++y) {
            if (isSiteBuildable(map, x, y) &&
                getSitePrice(map, x, y, fFactor, nKind) <= static_cast<std::int64_t>(pPlayer->m_qwCash)) {
                openStoreAtSite(world.m_pRivalManager, map, CityPoint{static_cast<std::int16_t>(x),
                                                                      static_cast<std::int16_t>(y)},
                                *pPlayer, fFactor, world.m_date);
                platformLog("new game: the first store stands on (%d, %d) without the site picker\n", x, y);
                return;
            }
        }
    }
    platformLog("new game: no site the player can afford\n");
}

void GameKernel::openRivalFirstStores()
{
    GameWorld& world = *m_pGameWorld;
    // Each rival gets its own opener, and its store is registered with the rival manager only when
    // openStore succeeds.
    for (ListNode* p = world.m_rivals.getHead(); p != nullptr; p = p->getNext()) {
        auto& rival = *static_cast<Company*>(p);
        RivalStoreOpener opener(&world);
        if (opener.openStore(rival, nullptr)) {
            world.m_pRivalManager->addStore(rival);
        }
    }
}
