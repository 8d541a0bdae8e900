/*
 * Builds the running game screen: a panel at y 400 of picture buttons, indicators and info
 * controls, plus the toolbar, ticker, event checker, city map view and effect runner the screen
 * owns. The kernel's world is read through getGameWorld on every use, because finishRun and game
 * loads replace it. rereadGameWorld rebuilds the city view after a load. selectVisibleStore keeps
 * the world's store index, the store number picture and the arrow buttons in step. Customer infos
 * are gathered in store-list order and handed to each store's step in the same order. Those steps
 * fill a time accumulator that advanceGameTime turns into clock minutes.
 */
#include "screens/game/running_game_screen.h"

#include <algorithm>
#include <cstdio>

#include "ICanvas.h"
#include "IKDirectInput.h"
#include "kernel/game_kernel.h"
#include "kernel/game_world.h"
#include "kernel/music_thread.h"
#include "kernel/number_display.h"
#include "kernel/system_settings.h"
#include "platform/big5.h"
#include "screens/game/event_checker.h"
#include "screens/game/game_ids.h"
#include "screens/game/indicators.h"
#include "screens/game/picture_origin.h"
#include "screens/game/store_view_link.h"
#include "screens/game/ticker.h"
#include "screens/game/toolbar_panel.h"
#include "screens/management_screens.h"
#include "simulation/city/city_map.h"
#include "simulation/city/customer_info.h"
#include "simulation/company.h"
#include "simulation/tick_rules.h"
#include "ui/message_dialog.h"
#include "kernel/city_kernel_host.h"
#include "views/city/city_effect_runner.h"
#include "views/city/city_map_view.h"
#include "views/city/city_pictures.h"
#include "win32/time.h"

namespace {

// The panel's top edge. The constructor sets m_nY to this value and m_nX to 0.
constexpr std::int32_t PANEL_Y = 400;
// Delay passed with every caption made here.
constexpr std::uint32_t CAPTION_DELAY_MS = 500;
constexpr std::uint32_t STORE_NUMBER_INK = 0xCE7963;
// Place passed for the control that shows the store number picture.
constexpr std::int32_t STORE_NUMBER_X = 55;
constexpr std::int32_t STORE_NUMBER_Y = 77;
// Darkening passed to captureDarkened for the store view's background.
constexpr std::uint8_t DARKEN_ALPHA = 128;
// The city map is loaded at 50 by 50.
constexpr std::int32_t CITY_SIZE = 50;
// Minimap place passed to map.load.
constexpr std::int32_t MINIMAP_X = 550;
constexpr std::int32_t MINIMAP_Y = 100;

// No settings means every option reads as off.
bool isOptionOn(const GameKernel& kernel, std::int32_t nOption)
{
    return kernel.m_pSettings != nullptr && kernel.m_pSettings->m_bOption[nOption] != 0;
}

} // namespace

// ---- the panel's picture buttons

ScreenPictureButton::ScreenPictureButton(RunningGameScreen* pScreen, std::int32_t nNormal, std::int32_t nPressed,
                                         std::int32_t nCaption)
    : m_pScreen(pScreen)
{
    // Loads the normal and pressed pictures and the caption from the game bank. The caption
    // appears at the point where the normal picture begins.
    m_nKind = KIND_BUTTON;
    GameKernel& kernel = *pScreen->getKernel();
    kernel.loadPicture(GAME_BANK_GROUP, nNormal, &m_normalPicture);
    kernel.loadPicture(GAME_BANK_GROUP, nPressed, &m_pressedPicture);
    kernel.loadString(GAME_BANK_GROUP, nCaption, m_sCaption);
    const PictureOrigin origin = pictureOrigin(m_normalPicture);
    setCaption(m_sCaption.c_str(), CAPTION_DELAY_MS, origin.x, origin.y);
    m_pPicture = &m_normalPicture;
    m_pPressedPicture = &m_pressedPicture;
}

void ScreenPictureButton::setShown(bool bShown)
{
    // A hidden button has no picture, which is what isPreviousButtonShown and isNextButtonShown
    // test. Any pressed state is dropped either way.
    m_bPressed = 0;
    m_pPicture = bShown ? &m_normalPicture : nullptr;
    m_pPressedPicture = &m_pressedPicture;
}

StorePickerButton::StorePickerButton(RunningGameScreen* pScreen)
    : ScreenPictureButton(pScreen, PIC_STORE_PICKER, PIC_STORE_PICKER_PRESSED, TEXT_STORE_PICKER)
{
}

void StorePickerButton::onClick(Panel*, Control*)
{
    // Clicking opens the store picker at the mouse.
    m_pScreen->openStorePicker();
}

PreviousStoreButton::PreviousStoreButton(RunningGameScreen* pScreen)
    : ScreenPictureButton(pScreen, PIC_PREVIOUS_STORE, PIC_PREVIOUS_STORE_PRESSED, TEXT_PREVIOUS_STORE)
{
}

void PreviousStoreButton::onClick(Panel*, Control*)
{
    m_pScreen->showPreviousStore();
}

NextStoreButton::NextStoreButton(RunningGameScreen* pScreen)
    : ScreenPictureButton(pScreen, PIC_NEXT_STORE, PIC_NEXT_STORE_PRESSED, TEXT_NEXT_STORE)
{
}

void NextStoreButton::onClick(Panel*, Control*)
{
    m_pScreen->showNextStore();
}

// ---- construction

RunningGameScreen::RunningGameScreen(GameKernel* pKernel) : m_pKernel(pKernel)
{
    // Set-up order: toolbar and ticker, then the city view, which needs the kernel's world, then
    // the event checker, and last the pictures and controls.
    m_nX = 0;
    m_nY = PANEL_Y;
    m_pToolbar = new ToolbarPanel(this);
    m_pTicker = new Ticker(pKernel);
    // Queues a first ticker message of kind 0.
    m_pTicker->queueMessage(pKernel, 0, nullptr);
    makeCityMapView();
    m_pEventChecker = new EventChecker(this, *pKernel);
    init();
}

RunningGameScreen::~RunningGameScreen()
{
    // Tears down what the screen owns. releaseCityFiles runs last, before the screen's own city
    // host and pictures are freed with its members, so the world no longer points at them.
    delete m_pToolbar;
    delete m_pTicker;
    dropCityMapView();
    delete m_pEventChecker;
    m_controls.deleteAll();
    delete m_pPanelBackground;
    releaseCityFiles();
}

void RunningGameScreen::releaseCityFiles()
{
    // The world and its map must not keep the host and pictures that go
    // with this screen.
    GameWorld* pWorld = getGameWorld();
    // Pointers are cleared only where they are this screen's own pictures. Files a world brought
    // with it stay in place.
    if (pWorld == nullptr || m_pCityPictures == nullptr) {
        return;
    }
    if (pWorld->m_pCityPictures == m_pCityPictures.get()) {
        pWorld->m_pCityPictures = nullptr;
        pWorld->m_pCityHost = nullptr;
    }
    CityMap* pMap = pWorld->m_pCityMap;
    if (pMap != nullptr && pMap->m_pPictures == m_pCityPictures.get()) {
        pMap->m_pPictures = nullptr;
        pMap->m_pKernel = nullptr;
    }
}

void RunningGameScreen::dropCityMapView()
{
    // Calling this twice does no harm, because both pointers end up null.
    m_pEffectRunner.reset();
    delete m_pCityMapView;
    m_pCityMapView = nullptr;
}

void RunningGameScreen::rereadGameWorld()
{
    // After a load the world is new, so the view is rebuilt on the new world's map and the
    // screen's per-world state follows it.
    dropCityMapView();
    makeCityMapView();
    selectVisibleStore(getGameWorld()->m_nVisibleStoreIndex);
    restartLongRunChecks();
    gatherAllStoreCustomerInfos();
    regenerateStoreViewBackgroundImage();
}

void RunningGameScreen::makeCityMapView()
{
    GameWorld& world = *getGameWorld();
    // A world after reset holds no map until a city is loaded into it.
    if (world.m_pCityMap == nullptr) {
        world.m_pCityMap = new CityMap;
    }
    CityMap& map = *world.m_pCityMap;
    // A map already loaded with city pictures is reused as it is. A map with width 0 or other
    // pictures is loaded again.
    auto* pPictures = dynamic_cast<CityPictures*>(map.m_pPictures);
    if (map.m_nWidth == 0 || pPictures == nullptr) {
        // The city comes from the files the world was given, else from this
        // screen's own, which the world keeps for its saves and loads.
        ICityHost* pHost = world.m_pCityHost;
        pPictures = dynamic_cast<CityPictures*>(world.m_pCityPictures);
        if (pHost == nullptr || pPictures == nullptr) {
            // Made at most once per screen; later worlds get the same pair.
            if (m_pCityHost == nullptr) {
                m_pCityHost = std::make_unique<CityKernelHost>(*m_pKernel);
                m_pCityPictures = std::make_unique<CityPictures>(m_pCityHost.get());
            }
            pHost = m_pCityHost.get();
            pPictures = m_pCityPictures.get();
            world.m_pCityHost = pHost;
            world.m_pCityPictures = pPictures;
        }
        // The third layer value is the morning time of day.
        const std::uint8_t layers[3] = {1, 1, TIMEOFDAY_MORNING};
        map.load(pHost, pPictures, CITY_SIZE, CITY_SIZE, static_cast<std::uint8_t>(world.m_nCityIndex), layers,
                 MINIMAP_X, MINIMAP_Y, nullptr);
    }
    m_pCityMapView = new CityMapView(*m_pKernel, map, *pPictures, CUSTOMER_INFO_RADIUS);
    m_pCityMapView->setPlacementMode(1);
    if (const Company* pCompany = world.m_pPlayerCompany) {
        // Clamped so that a negative chain kind becomes 0.
        m_pCityMapView->m_nChainKind = std::max(chainKindOfCompanyType(pCompany->m_nCompanyType), 0);
    }
    m_pCityMapView->m_fLandPrice = world.getLandPriceFactor();
    GameKernel& kernel = *m_pKernel;
    // The runner holds references to the map and pictures, so dropCityMapView drops it together
    // with the view.
    m_pEffectRunner = std::make_unique<CityEffectRunner>(
        kernel, map, *pPictures,
        [&kernel](std::uint32_t nKind, Store* pStore) { linkPlayStoreAnimation(kernel, nKind, pStore); });
}

void RunningGameScreen::init()
{
    // Pictures load before controls, which are placed on them.
    loadPictures();
    addControls();
}

void RunningGameScreen::loadPictures()
{
    // Loads every picture and string the panel draws. The ten date digits come from consecutive
    // ids, so index i holds digit i for drawDigits.
    GameKernel& kernel = *m_pKernel;
    m_pPanelBackground = new Picture;
    kernel.loadPicture(GAME_BANK_GROUP, PIC_PANEL_BACKGROUND, m_pPanelBackground);
    kernel.loadPicture(GAME_BANK_GROUP, PIC_INFO_DATE, &m_infoPicture1);
    kernel.loadPicture(GAME_BANK_GROUP, PIC_INFO_TIME, &m_infoPicture2);
    m_digitPictures.resize(10);
    for (std::int32_t i = 0; i < 10; ++i) {
        kernel.loadPicture(GAME_BANK_GROUP, PIC_FIRST_DATE_DIGIT + i, &m_digitPictures[static_cast<std::size_t>(i)]);
    }
    kernel.loadPicture(GAME_BANK_GROUP, PIC_DATE_SEPARATOR, &m_dateSeparator);
    kernel.loadPicture(GAME_BANK_GROUP, PIC_TIME_SEPARATOR, &m_timeSeparator);
    kernel.loadString(GAME_BANK_GROUP, TEXT_INFO_DATE, m_sInfoCaption1);
    kernel.loadString(GAME_BANK_GROUP, TEXT_INFO_TIME, m_sInfoCaption2);
    kernel.loadString(GAME_BANK_GROUP, TEXT_CONTINUE_QUESTION, m_sContinueQuestion);
}

void RunningGameScreen::addControls()
{
    // The drag bar takes the panel background as its picture. chooseCursor finds it by pointer.
    m_pDragBar = new DragBar;
    placeControl(*this, m_pDragBar, 0, 0, 0, m_pPanelBackground);
    m_pWeatherIndicator = new WeatherIndicator(this);
    placeControl(*this, m_pWeatherIndicator, 0, 0, 0, m_pWeatherIndicator->getPicture());
    m_pCustomerIndicator = new CustomerIndicator(this);
    placeControl(*this, m_pCustomerIndicator, 0, 0, 0, m_pCustomerIndicator->getPicture());
    m_pStorePickerButton = new StorePickerButton(this);
    placeControl(*this, m_pStorePickerButton, 0, 0, 0, &m_pStorePickerButton->m_normalPicture);
    m_pPreviousButton = new PreviousStoreButton(this);
    placeControl(*this, m_pPreviousButton, 0, 0, 0, &m_pPreviousButton->m_normalPicture);
    m_pNextButton = new NextStoreButton(this);
    placeControl(*this, m_pNextButton, 0, 0, 0, &m_pNextButton->m_normalPicture);
    const std::pair<Picture*, const std::string*> infos[] = {{&m_infoPicture1, &m_sInfoCaption1},
                                                             {&m_infoPicture2, &m_sInfoCaption2}};
    // Two plain info controls show the date and time captions where their pictures begin.
    for (const auto& [pPicture, pCaption] : infos) {
        auto* pInfo = new Control;
        const PictureOrigin origin = pictureOrigin(*pPicture);
        pInfo->setCaption(pCaption->c_str(), CAPTION_DELAY_MS, origin.x, origin.y);
        placeControl(*this, pInfo, 0, 0, 0, pPicture);
    }
    // The store number control shows m_storeNumberPicture, which selectVisibleStore refills.
    placeControl(*this, new Control, 0, STORE_NUMBER_X, STORE_NUMBER_Y, &m_storeNumberPicture);
}

// ---- shortcuts

GameWorld* RunningGameScreen::getGameWorld() const
{
    // Read on every call, because the kernel's world is replaced at the end of a run and on loads.
    return m_pKernel->m_pGameWorld;
}

CityMap* RunningGameScreen::getCityMap() const
{
    // With no world there is no map and no company.
    return getGameWorld() != nullptr ? getGameWorld()->m_pCityMap : nullptr;
}

Company* RunningGameScreen::getPlayerCompany() const
{
    return getGameWorld() != nullptr ? getGameWorld()->m_pPlayerCompany : nullptr;
}

std::int32_t RunningGameScreen::getStoreCount() const
{
    const Company* pCompany = getPlayerCompany();
    return pCompany != nullptr ? static_cast<std::int32_t>(pCompany->getStoreCount()) : 0;
}

bool RunningGameScreen::isPreviousButtonShown() const
{
    // A button counts as shown when it has a picture.
    return m_pPreviousButton->m_pPicture != nullptr;
}

bool RunningGameScreen::isNextButtonShown() const
{
    return m_pNextButton->m_pPicture != nullptr;
}

Control* RunningGameScreen::getStorePickerButton() const
{
    return m_pStorePickerButton;
}

void RunningGameScreen::sendTrace(const char* pszText)
{
    // Forwards a step name to the kernel's trace.
    m_pKernel->trace(pszText);
}

// ---- stores on screen

void RunningGameScreen::selectVisibleStore(std::int32_t nIndex)
{
    // Selects store nIndex, or the city map for any index outside 0..count-1. For example, with
    // three stores, index 2 shows store 2 with only the previous arrow, and index 3 returns to the
    // map.
    GameWorld& world = *getGameWorld();
    const std::int32_t nCount = getStoreCount();
    Store* pStore = nullptr;
    if (nIndex >= 0 && nIndex < nCount) {
        pStore = getPlayerCompany()->getStore(static_cast<std::uint32_t>(nIndex));
    }
    // Both arrows are hidden first, so a return to the city map leaves them hidden.
    m_pPreviousButton->setShown(false);
    m_pNextButton->setShown(false);
    if (pStore == nullptr) {
        showStore(nullptr);
        m_storeNumberPicture.clear();
        world.m_nVisibleStoreIndex = -1;
        // The map's light follows the day phase again whenever the map returns.
        applyCityTimeOfDay();
        return;
    }
    showStore(pStore);
    world.m_nVisibleStoreIndex = nIndex;
    char szNumber[16];
    // The 0-based index is shown with two digits, so index 3 gives "03".
    std::snprintf(szNumber, sizeof szNumber, "%02d", static_cast<int>(nIndex));
    m_storeNumberPicture.clear();
    m_storeNumberPicture.createText(m_pKernel->m_pFont, szNumber, STORE_NUMBER_INK, STORE_NUMBER_INK);
    m_pPreviousButton->setShown(nIndex > 0);
    m_pNextButton->setShown(nIndex < nCount - 1);
}

void RunningGameScreen::showPreviousStore()
{
    const std::int32_t nIndex = getGameWorld()->m_nVisibleStoreIndex;
    // Moves back only from a shown store and never below index 0.
    if (getGameWorld()->getVisibleStore() != nullptr && nIndex >= 1) {
        selectVisibleStore(nIndex - 1);
    }
}

void RunningGameScreen::showNextStore()
{
    const std::int32_t nIndex = getGameWorld()->m_nVisibleStoreIndex;
    if (getGameWorld()->getVisibleStore() != nullptr && nIndex < getStoreCount() - 1) {
        selectVisibleStore(nIndex + 1);
    }
}

void RunningGameScreen::showStore(Store* pStore)
{
    linkShowStore(*m_pKernel, pStore);
}

void RunningGameScreen::regenerateStoreViewBackgroundImage()
{
    // Draws the city map alone, without the cursor cell, on a cleared screen, and keeps a darkened
    // copy to stand behind the store view.
    m_pKernel->fillScreen(0);
    m_pCityMapView->trackCursorCell(nullptr, false);
    if (m_pKernel->m_pCanvas != nullptr) {
        m_storeBackground.captureDarkened(m_pKernel->m_pCanvas, DARKEN_ALPHA);
    }
}

void RunningGameScreen::refreshCurrentVisibleStoreBackground()
{
    if (Store* pStore = getGameWorld()->getVisibleStore()) {
        showStore(pStore);
    }
}

void RunningGameScreen::applyCityTimeOfDay()
{
    CityMap* pMap = getCityMap();
    if (pMap == nullptr) {
        return;
    }
    // Without the day-night option the map stays in morning light.
    if (!isOptionOn(*m_pKernel, OPT_DAY_NIGHT)) {
        pMap->applyTimeOfDay(TIMEOFDAY_MORNING);
        return;
    }
    constexpr std::int32_t SET_OF_PHASE[3] = {TIMEOFDAY_MORNING, TIMEOFDAY_EVENING, TIMEOFDAY_NIGHT};
    // The day phase picks morning, evening or night by its remainder, so phase 4 gives evening.
    pMap->applyTimeOfDay(SET_OF_PHASE[getGameWorld()->m_nDayPhase % 3]);
}

// ---- the simulation

void RunningGameScreen::gatherAllStoreCustomerInfos()
{
    // Cleared first, so with no company the list stays empty. A store off the map, or with no map,
    // gets an empty info.
    m_customerInfos.clear();
    const Company* pCompany = getPlayerCompany();
    const CityMap* pMap = getCityMap();
    if (pCompany == nullptr) {
        return;
    }
    for (ListNode* p = pCompany->m_pStores.getHead(); p != nullptr; p = p->getNext()) {
        const auto* pStore = static_cast<const Store*>(p);
        CustomerInfo info;
        if (pMap != nullptr && pMap->isInMap(pStore->m_wMapX, pStore->m_wMapY)) {
            info.m_anValues = computeCustomerInfo(*pMap, pStore->m_wMapX, pStore->m_wMapY, CUSTOMER_INFO_RADIUS,
                                                  pCompany->m_nCompanyType);
        }
        m_customerInfos.push_back(info);
    }
}

void RunningGameScreen::updateAllStores()
{
    const Company* pCompany = getPlayerCompany();
    if (pCompany != nullptr) {
        const Store* pShown = getGameWorld()->getVisibleStore();
        std::size_t i = 0;
        for (ListNode* p = pCompany->m_pStores.getHead(); p != nullptr; p = p->getNext(), ++i) {
            auto* pStore = static_cast<Store*>(p);
            // A store opened since the last gathering steps with no surroundings
            // until the next hour.
            const CustomerInfo info = i < m_customerInfos.size() ? m_customerInfos[i] : CustomerInfo{};
            // Each store steps by STEP_TIME_UNITS with its own info.
            pStore->simulateStep(static_cast<std::uint32_t>(STEP_TIME_UNITS), info);
            // The view is refreshed only for the shown store, and only when its shelf fill
            // changed.
            if (pStore == pShown && pStore->refreshShelfFillStates()) {
                refreshCurrentVisibleStoreBackground();
            }
        }
    }
    // Added even without a company, so the clock keeps moving.
    m_nStepTimeAccumulator += STEP_TIME_UNITS;
}

void RunningGameScreen::advanceGameTime()
{
    const std::uint64_t nMinutes = takeClockMinutes(m_nStepTimeAccumulator);
    // The clock moves only when takeClockMinutes gives more than zero.
    if (nMinutes > 0) {
        getGameWorld()->advanceClock(nMinutes);
    }
}

std::int32_t RunningGameScreen::getCustomerIndicatorValue() const
{
    // Shows the shown store's overall, else the integer average over all stores: 600, 700 and 801
    // give 700.
    if (const Store* pShown = getGameWorld()->getVisibleStore()) {
        return static_cast<std::int32_t>(pShown->m_nWorkingOverall);
    }
    const Company* pCompany = getPlayerCompany();
    // No company or no stores gives 0; checking the count first avoids dividing by zero below.
    if (pCompany == nullptr || pCompany->getStoreCount() == 0) {
        return 0;
    }
    std::int64_t nSum = 0;
    for (ListNode* p = pCompany->m_pStores.getHead(); p != nullptr; p = p->getNext()) {
        nSum += static_cast<const Store*>(p)->m_nWorkingOverall;
    }
    return static_cast<std::int32_t>(nSum / pCompany->getStoreCount());
}
