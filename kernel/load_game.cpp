// Loading a saved game: a new world is read behind the loading screen and
// replaces the running one only when the whole save was loaded.
#include <string>

#include "kernel/game_kernel.h"
#include "kernel/city_kernel_host.h"
#include "kernel/game_world.h"
#include "kernel/loading_screen.h"
#include "kernel/save_game.h"
#include "simulation/rival_manager.h"

namespace {
constexpr std::int32_t TEXT_LOADING_GAME = 2067;
constexpr std::int32_t TEXT_LOADING_VIEWS = 2068;
constexpr std::int32_t LOADING_MAXIMUM = 100;
} // namespace

bool GameKernel::loadGame(const SaveSlotInfo& slot)
{
    std::string sLoading;
    std::string sViews;
    loadString(0, TEXT_LOADING_GAME, sLoading);
    loadString(0, TEXT_LOADING_VIEWS, sViews);
    auto* pLoading = new LoadingScreen;
    m_pLoadingScreen = pLoading;
    pLoading->show(this, LOADING_MAXIMUM);
    pLoading->setCaption(sLoading.c_str());
    loadViewResources();
    pLoading->setCaption(sViews.c_str());

    auto* pWorld = new GameWorld(this);
    // The city's services: the running world's, else the kernel's own.
    const bool bWorldCity = m_pGameWorld != nullptr && m_pGameWorld->m_pCityHost != nullptr;
    pWorld->m_pCityHost = bWorldCity ? m_pGameWorld->m_pCityHost : getCityHost();
    pWorld->m_pCityPictures = bWorldCity ? m_pGameWorld->m_pCityPictures : getCityPictures();
    const bool bLoaded = readSaveGameFile(*pWorld, slot.sPath.c_str());
    if (bLoaded) {
        delete m_pGameWorld;
        m_pGameWorld = pWorld;
        m_pVisibleStore = nullptr;
        // The rivals' working state is not saved: it is made anew from the world.
        if (m_pGameWorld->m_pRivalManager != nullptr) {
            m_pGameWorld->m_pRivalManager->rebuild(m_pGameWorld);
        }
    } else {
        delete pWorld;
    }
    m_pLoadingScreen = nullptr;
    delete pLoading;
    if (!m_sHeldMessage.empty()) {
        std::string sText;
        sText.swap(m_sHeldMessage);
        showGameMessage(sText);
    }
    return bLoaded;
}

void GameKernel::showGameMessage(const std::string& sText)
{
    if (m_pLoadingScreen != nullptr) {
        m_sHeldMessage = sText;
        return;
    }
    if (m_sceneEntries.showMessage) {
        m_sceneEntries.showMessage(*this, sText.c_str());
    }
}
