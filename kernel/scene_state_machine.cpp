// GameKernel::Run: the outer loop of the program, and the kernel steps it
// runs in the states that set up a new game.
#include "kernel/game_kernel.h"
#include "kernel/game_world.h"
#include "kernel/number_display.h"
#include "platform/big5.h"
#include "platform/log.h"
#include "simulation/company.h"
#include "simulation/store.h"

namespace {

// While the store set-up screens run, the money display shows translucent
// over their darkened backdrop; the flags it had are put back afterwards.
class TranslucentMoneyOverlay
{
public:
    explicit TranslucentMoneyOverlay(GameKernel& kernel)
        : m_kernel(kernel), m_bSavedShowMoney(kernel.isMoneyDisplayVisible())
    {
        if (m_kernel.m_pNumberDisplay != nullptr) {
            m_bSavedColorKey = m_kernel.m_pNumberDisplay->isColorKey();
            m_kernel.m_pNumberDisplay->setColorKey(1);
        }
        m_kernel.setMoneyDisplayVisible(1);
    }
    ~TranslucentMoneyOverlay()
    {
        m_kernel.setMoneyDisplayVisible(m_bSavedShowMoney);
        if (m_kernel.m_pNumberDisplay != nullptr) {
            m_kernel.m_pNumberDisplay->setColorKey(m_bSavedColorKey);
        }
    }
    TranslucentMoneyOverlay(const TranslucentMoneyOverlay&) = delete;
    TranslucentMoneyOverlay& operator=(const TranslucentMoneyOverlay&) = delete;

private:
    GameKernel& m_kernel;
    std::uint8_t m_bSavedShowMoney;
    std::uint8_t m_bSavedColorKey = 0;
};

}  // namespace

std::int32_t GameKernel::Run()
{
    playIntro();
    if (!isQuitRequested()) {
        playStartVideo();
    }
    // A screen sets the state that follows before it returns; a closed
    // window ends the loop whatever it set.
    m_nRunState = isQuitRequested() ? RUNSTATE_EXIT : RUNSTATE_TITLE;
    while (!isQuitRequested() && runState()) {
        // A state that ended without showing a frame took no message: a
        // close or a stop signal must still reach the loop.
        processOneMessage();
    }
    setMoneyDisplayVisible(0);
    return -1;
}

bool GameKernel::runState()
{
    switch (m_nRunState) {
    case RUNSTATE_QUIT:
    case RUNSTATE_EXIT:
        return false;
    case RUNSTATE_TITLE: {
        setMoneyDisplayVisible(0);
        const std::uint8_t bSavedVersion = isVersionVisible();
        setVersionVisible(1);
        m_sceneEntries.runTitleScreen(*this);
        setVersionVisible(bSavedVersion);
        return true;
    }
    case RUNSTATE_CITY_SELECT:
        setMoneyDisplayVisible(0);
        m_sceneEntries.runCitySelectScreen(*this);
        return true;
    case RUNSTATE_LOAD_GAME:
        setMoneyDisplayVisible(0);
        m_sceneEntries.runLoadGameScreen(*this);
        return true;
    case RUNSTATE_START_VIDEO:
        setMoneyDisplayVisible(0);
        playStartVideo();
        return true;
    case RUNSTATE_CREDITS:
        setMoneyDisplayVisible(0);
        m_sceneEntries.runCreditsScreen(*this);
        return true;
    case RUNSTATE_CHAIN_SELECT:
        setMoneyDisplayVisible(0);
        if (m_pGameWorld != nullptr) {
            delete m_pGameWorld->m_pPlayerCompany;
            m_pGameWorld->m_pPlayerCompany = nullptr;
        }
        m_sceneEntries.runChainSelectScreen(*this);
        return true;
    case RUNSTATE_LOGO_EDITOR:
        setMoneyDisplayVisible(0);
        m_sceneEntries.runLogoEditorScreen(*this);
        return true;
    case RUNSTATE_START_BONUS:
        setMoneyDisplayVisible(0);
        m_sceneEntries.runStartBonusScreen(*this);
        return true;
    case RUNSTATE_RIVAL_SELECT:
        setMoneyDisplayVisible(0);
        if (m_pGameWorld != nullptr) {
            m_pGameWorld->m_rivals.deleteAll();
        }
        runRivalSelectState();
        return true;
    case RUNSTATE_NEW_GAME:
        setMoneyDisplayVisible(1);
        startNewGame();
        return true;
    case RUNSTATE_RENOVATION:
        setMoneyDisplayVisible(1);
        runRenovationState();
        return true;
    case RUNSTATE_LAYOUT_EDITOR: {
        TranslucentMoneyOverlay overlay(*this);
        runLayoutEditorState();
        return true;
    }
    case RUNSTATE_PURCHASE: {
        TranslucentMoneyOverlay overlay(*this);
        runFirstPurchase();
        return true;
    }
    case RUNSTATE_STAFFING: {
        TranslucentMoneyOverlay overlay(*this);
        runFirstStaffing();
        return true;
    }
    case RUNSTATE_GAME:
        setMoneyDisplayVisible(1);
        runGameState();
        return true;
    default:
        // A screen stored a state the machine does not know: end the program
        // rather than spin without a screen.
        platformLog("unknown run state %d: quitting\n", static_cast<int>(m_nRunState));
        return false;
    }
}

bool GameKernel::playIntro()
{
    return m_sceneEntries.playIntro(*this);
}

bool GameKernel::playStartVideo()
{
    const bool bResult = m_sceneEntries.playVideo(*this, "Data/Video/Start.ton", 320, 240, 640, 480);
    m_nRunState = RUNSTATE_TITLE;
    return bResult;
}

bool GameKernel::runRivalSelectState()
{
    m_sceneEntries.runRivalSelectScreen(*this);
    return true;
}

bool GameKernel::startNewGame()
{
    return m_sceneEntries.startNewGame(*this);
}

// The renovation and the layout editor share a frame: the darkened city
// behind the store view, and the goods ledger refreshed afterwards.
void GameKernel::runStoreEditFrame(const std::function<void(Store*)>& run)
{
    Store* pStore = getNewestPlayerStore();
    fillScreen(0);
    m_sceneEntries.drawCityMap(*this);
    Picture backdrop;
    const bool bBackdrop = m_pCanvas != nullptr && !KFailed(backdrop.captureDarkened(m_pCanvas, 128));
    m_sceneEntries.setStoreViewBackground(*this, bBackdrop ? &backdrop : nullptr);
    run(pStore);
    m_sceneEntries.setStoreViewBackground(*this, nullptr);
    if (m_pGameWorld != nullptr && m_pGameWorld->m_pPlayerCompany != nullptr) {
        m_pGameWorld->m_pPlayerCompany->refreshGoodsLedger();
    }
}

bool GameKernel::runRenovationState()
{
    bool bOpened = false;
    runStoreEditFrame([&](Store* pStore) { bOpened = m_sceneEntries.runRenovationScreen(*this, pStore); });
    if (!bOpened) {
        // Without the store view the set-up cannot go on; the editor would
        // hand back to this state for ever.
        m_messageBox(m_hWnd, big5Text("無法顯示店面，資料檔可能已損壞，遊戲將結束!!"), "RQ5", MB_OK);
        m_nRunState = RUNSTATE_QUIT;
        return false;
    }
    m_nRunState = RUNSTATE_LAYOUT_EDITOR;
    return true;
}

bool GameKernel::runLayoutEditorState()
{
    bool bConfirmed = false;
    runStoreEditFrame(
        [&](Store* pStore) { bConfirmed = m_sceneEntries.runLayoutEditor(*this, pStore, 1); });
    m_nRunState = bConfirmed ? RUNSTATE_PURCHASE : RUNSTATE_RENOVATION;
    return bConfirmed;
}

bool GameKernel::runGameState()
{
    m_sceneEntries.runGameScreen(*this);
    return true;
}

bool GameKernel::redrawStoreViewBackdrop()
{
    return m_sceneEntries.redrawStoreViewBackdrop(*this);
}

void GameKernel::runFirstPurchase()
{
    redrawStoreViewBackdrop();
    const bool bApplied = m_sceneEntries.runPurchaseScreen(*this, -1);
    m_nRunState = bApplied ? RUNSTATE_STAFFING : RUNSTATE_LAYOUT_EDITOR;
}

void GameKernel::runFirstStaffing()
{
    redrawStoreViewBackdrop();
    if (m_sceneEntries.runStaffingScreen(*this)) {
        m_sceneEntries.startFirstStore(*this);
        m_nRunState = RUNSTATE_GAME;
    } else {
        m_nRunState = RUNSTATE_PURCHASE;
    }
}

void GameKernel::openFirstStore()
{
    Store* pStore = getNewestPlayerStore();
    if (pStore == nullptr) {
        return;
    }
    pStore->restockShelvesFromWarehouse();
    pStore->resumeBusiness();
    if (m_pGameWorld->isManagerOnDuty()) {
        pStore->managerStartsWork();
    } else {
        pStore->managerEndsWork();
    }
}

Store* GameKernel::getNewestPlayerStore() const
{
    const Company* pCompany = m_pGameWorld != nullptr ? m_pGameWorld->m_pPlayerCompany : nullptr;
    if (pCompany == nullptr || pCompany->getStoreCount() == 0) {
        return nullptr;
    }
    return pCompany->getStore(pCompany->getStoreCount() - 1);
}
