// Building a new game (run state 40): the start time, every company's money
// and factors, the logos, the loading screen with the view resources, then
// the city, the first sites and the rivals' first stores. The city, the site
// picker and the rivals' stores come with their own work; until then the
// build goes on without them and says so in the log.
#include "kernel/game_kernel.h"
#include "kernel/game_world.h"
#include "kernel/loading_screen.h"
#include "kernel/run_states.h"
#include "platform/log.h"
#include "simulation/rival_manager.h"
#include "simulation/store.h"

namespace {
constexpr std::int32_t NEW_GAME_CLIPS[] = {185, 188, 186, 188, 187};
constexpr std::int32_t CITY_BUILT_CLIPS[] = {190, 999, 191, 999, 192, 998, 193, 998, 194};
constexpr std::int32_t TEXT_BUILDING_CITY = 2067;
constexpr std::int32_t TEXT_LOADING_VIEWS = 2068;
constexpr std::int32_t LOADING_MAXIMUM = 100;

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

bool GameKernel::buildNewGame()
{
    GameWorld& world = *m_pGameWorld;
    for (const std::int32_t nClip : NEW_GAME_CLIPS) {
        pushVoiceClip(nClip);
    }
    setMoneyDisplayVisible(0);
    world.m_nClock = g_startDate.toMinutes();
    world.m_date.fromMinutes(world.m_nClock);
    world.setStartTime(world.m_nClock);
    forEachCompany(world, [&](Company& company, bool bPlayer) {
        if (company.m_pHistory == nullptr) {
            company.init(this);
        }
        company.m_qwCash = static_cast<std::uint64_t>(world.getStartingMoney());
        company.m_qwDebt = 0;
        company.m_qwLastMonthCash = 0;
        company.m_qwLastMonthDebt = 0;
        company.m_nLoan = world.getStartingMoney();
        company.startMonth(world.m_date.m_nMonth);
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
    m_pLoadingScreen = pLoading;
    pLoading->show(this, LOADING_MAXIMUM);
    std::string sCaption;
    if (loadString(0, TEXT_BUILDING_CITY, sCaption)) {
        pLoading->setCaption(sCaption.c_str());
    }
    loadViewResources();
    if (loadString(0, TEXT_LOADING_VIEWS, sCaption)) {
        pLoading->setCaption(sCaption.c_str());
    }
    platformLog("new game: the city of map-bank record %u comes with the city map\n", world.m_nCityIndex);
    m_pLoadingScreen = nullptr;
    delete pLoading;

    for (const std::int32_t nClip : CITY_BUILT_CLIPS) {
        pushVoiceClip(nClip);
    }
    setMoneyDisplayVisible(1);
    // The site picker comes with the city map view: the player's first store
    // is opened without a site until then.
    if (world.m_pPlayerCompany != nullptr && world.m_pPlayerCompany->getStoreCount() == 0) {
        world.m_pPlayerCompany->addStore();
    }
    m_bFlushVoiceQueue = 1;
    world.m_nVisibleStoreIndex = -1;
    m_nRunState = RUNSTATE_RENOVATION;
    return true;
}
