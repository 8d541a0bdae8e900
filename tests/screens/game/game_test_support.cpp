#include "game_test_support.h"

#include "kernel/game_world.h"
#include "kernel/system_settings.h"
#include "program/program_scene_entries.h"
#include "screens/game/running_game_screen.h"
#include "screens/game/toolbar_panel.h"
#include "simulation/city/city_map.h"
#include "simulation/city/site_rules.h"
#include "simulation/company.h"
#include "simulation/store.h"

void RunningGameFixture::SetUp()
{
    // The program's screens and views, as the game runs them; the kernel
    // keeps them to its shutdown, which releases the views they loaded.
    m_kernel.m_sceneEntries = makeProgramSceneEntries();
    // The new game's first site is taken for the player, not picked on the map.
    m_kernel.m_sceneEntries.runSitePicker = [](GameKernel&) { return false; };
    // News boxes (a rival's new store) are kept as messages, not shown for
    // their ten seconds.
    m_kernel.m_sceneEntries.showEventMessage = [this](GameKernel&, std::int32_t, const std::string& sText,
                                                      std::uint32_t, std::int32_t) { m_messages.push_back(sText); };
    m_savedMessageBox = m_kernel.m_messageBox;
    m_kernel.m_messageBox = [this](HWND, const char* pszText, const char*, UINT) {
        m_messages.emplace_back(pszText);
        return 1;
    };
    m_nSavedSpeed = m_kernel.m_pSettings->m_nGameSpeed;
    m_pInput = std::make_unique<ScriptedInput>(m_kernel);
}

void RunningGameFixture::TearDown()
{
    m_pScreen.reset();
    m_pInput.reset();
    m_kernel.m_messageBox = m_savedMessageBox;
    if (m_pSavedEventBox != nullptr) {
        m_kernel.m_pEventMessageBox = m_pSavedEventBox;
    }
    m_kernel.m_pSettings->m_nGameSpeed = m_nSavedSpeed;
    delete m_kernel.m_pGameWorld;
    m_kernel.m_pGameWorld = new GameWorld(&m_kernel);
}

void RunningGameFixture::startGame(std::int32_t nStores, const std::vector<std::uint32_t>& rivalTypes)
{
    // A fresh world, as the kernel holds one before a new game.
    delete m_kernel.m_pGameWorld;
    m_kernel.m_pGameWorld = new GameWorld(&m_kernel);
    GameWorld& w = world();
    w.m_pPlayerCompany = new Company;
    w.m_pPlayerCompany->m_nCompanyType = 0;
    for (const std::uint32_t nType : rivalTypes) {
        auto* pRival = new Company;
        pRival->m_nCompanyType = nType;
        w.m_rivals.append(pRival);
    }
    ASSERT_TRUE(m_kernel.buildNewGame());
    if (m_pSavedEventBox == nullptr) {
        m_pSavedEventBox = m_kernel.m_pEventMessageBox;
        m_kernel.m_pEventMessageBox = nullptr;
    }
    Company& company = *w.m_pPlayerCompany;
    while (static_cast<std::int32_t>(company.getStoreCount()) < nStores) {
        company.addStore();
    }
    // The screen loads the city; each store then takes a buildable site
    // near the middle of the map, as a store opened on the map does.
    m_pScreen = std::make_unique<RunningGameScreen>(&m_kernel);
    CityMap& map = *w.m_pCityMap;
    std::int32_t nCell = 20 * 50;
    for (std::uint32_t i = 0; i < company.getStoreCount(); ++i) {
        Store* pStore = company.getStore(i);
        ASSERT_TRUE(pStore->loadPresetLayout());
        while (nCell < 50 * 50 && !isSiteBuildable(map, nCell / 50, nCell % 50)) {
            ++nCell;
        }
        ASSERT_LT(nCell, 50 * 50);
        std::int64_t nValue = 0;
        placeStoreBuilding(map, nCell / 50, nCell % 50, w.getLandPriceFactor(), 0, nValue);
        pStore->m_wMapX = static_cast<std::uint16_t>(nCell / 50);
        pStore->m_wMapY = static_cast<std::uint16_t>(nCell % 50);
        pStore->setCurrentShift(w.m_date.getShift());
        ++nCell;
    }
    company.refreshGoodsLedger();
    m_pScreen->startRun();
}

bool RunningGameFixture::runFrames(const std::vector<std::string>& lines)
{
    m_pInput->add(lines);
    while (!m_bEnded && m_pInput->linesLeft() > 0) {
        if (!m_pScreen->runFrame()) {
            m_bEnded = true;
        }
    }
    return !m_bEnded;
}

bool RunningGameFixture::runStill(std::size_t nFrames, const std::string& sLine)
{
    return runFrames(std::vector<std::string>(nFrames, sLine));
}

void RunningGameFixture::slideOut()
{
    ASSERT_TRUE(runFrames({"move 50 20", "move 50 20;down", "move 50 20;up"}));
    ASSERT_TRUE(m_pScreen->getToolbar()->isSliding());
    for (int i = 0; i < 300 && m_pScreen->getToolbar()->isSliding(); ++i) {
        ASSERT_TRUE(runStill(1));
    }
    ASSERT_TRUE(m_pScreen->getToolbar()->isOut());
}
