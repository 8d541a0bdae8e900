// The tick loop of the running game and the steps of one frame: time,
// simulation batches, input, hot keys, drawing, events and the question
// whether the game goes on.
#include <cstdarg>
#include <cstdio>
#include <memory>

#include "ICanvas.h"
#include "IKDirectInput.h"
#include "kernel/game_kernel.h"
#include "kernel/game_world.h"
#include "kernel/music_thread.h"
#include "kernel/number_display.h"
#include "kernel/system_settings.h"
#include "platform/big5.h"
#include "platform/display.h"
#include "screens/game/event_checker.h"
#include "screens/game/game_ids.h"
#include "screens/game/indicators.h"
#include "screens/game/long_run_checks.h"
#include "screens/game/running_game_screen.h"
#include "screens/game/store_view_link.h"
#include "screens/game/ticker.h"
#include "screens/game/toolbar_panel.h"
#include "screens/game/toolbar_services.h"
#include "screens/management_screens.h"
#include "simulation/city/city_map.h"
#include "simulation/company.h"
#include "simulation/tick_rules.h"
#include "ui/message_dialog.h"
#include "views/city/city_effect_runner.h"
#include "views/city/city_map_view.h"
#include "win32/time.h"

namespace {

// Upper end of the customer indicator's range. startRun sets the indicator to 0..1000 before the
// first frame.
constexpr std::int32_t CUSTOMER_RANGE_MAX = 1000;
// Passed to spawnCars on every frame while the city map is shown.
constexpr std::int32_t CAR_LIMIT = 200;
// Offsets from the panel origin (m_nX, m_nY). The date row starts at (26, 22) and the time row at
// (50, 36).
constexpr std::int32_t DATE_X = 26;
constexpr std::int32_t DATE_Y = 22;
constexpr std::int32_t TIME_X = 50;
constexpr std::int32_t TIME_Y = 36;
// Horizontal advance after each digit or separator glyph, so a four-digit year takes 32 pixels.
constexpr std::int32_t GLYPH_WIDTH = 8;
// The typed effect keys are drawn this many pixels above the bottom of the screen.
constexpr std::int32_t TYPED_KEYS_ABOVE_BOTTOM = 60;
// Step value that ends runStoreSetup. The steps before it are 0 to 3.
constexpr std::int32_t STORE_SETUP_DONE = 4;
// Day index past which the personnel cost report appears. Days count from 0, so the report starts
// on shown day 22.
constexpr std::uint32_t PERSONNEL_REPORT_DAY = 20;
// Thresholds on the visible store's figures for the hourly ticker tips. Below each of the first
// three a warning is added; above the last one a praise is added.
constexpr std::uint32_t LOW_CLEANLINESS = 300;
constexpr std::uint32_t LOW_PRICE_SATISFACTION = 400;
constexpr std::uint32_t LOW_STAFF_ATTITUDE = 300;
constexpr std::uint32_t HIGH_OVERALL = 900;

// DirectInput key codes of the hot keys.
constexpr std::uint8_t KEY_ESCAPE = 1;
constexpr std::uint8_t KEY_ONE = 2; // 1..9 are codes 2..10, 0 is 11
constexpr std::uint8_t KEY_ZERO = 11;
// Plus passes -SPEED_STEP to changeGameSpeed and minus passes +SPEED_STEP, on each frame the key
// is down.
constexpr std::uint8_t KEY_NUMPAD_MINUS = 74;
constexpr std::uint8_t KEY_NUMPAD_PLUS = 78;
constexpr std::uint8_t KEY_PAGE_UP = 201;
constexpr std::uint8_t KEY_PAGE_DOWN = 209;
constexpr std::int32_t SPEED_STEP = 5;

// Bits of the button mask from the device or from a kept press. Bit 0 is the left button, and 3
// tests either of the two lowest bits.
constexpr std::uint8_t LEFT_BUTTON = 1;
constexpr std::uint8_t EITHER_BUTTON = 3;

// False when there are no settings, so every option reads as off.
bool isOptionOn(const GameKernel& kernel, std::int32_t nOption)
{
    return kernel.m_pSettings != nullptr && kernel.m_pSettings->m_bOption[nOption] != 0;
}

// Formats a pattern written here as UTF-8 into Big5.
std::string formatBig5(const char* pszUtf8Format, ...) __attribute__((format(printf, 1, 2)));
// The pattern is converted first and the numbers are inserted after, so digits stay plain ASCII.
// vsnprintf cuts the result at 511 bytes.
std::string formatBig5(const char* pszUtf8Format, ...)
{
    char szText[512];
    va_list args;
    va_start(args, pszUtf8Format);
    std::vsnprintf(szText, sizeof szText, big5Text(pszUtf8Format), args);
    va_end(args);
    return szText;
}

} // namespace

// ---- waiting for the player to let go

void RunningGameScreen::waitForButtonsReleased()
{
    // Polls until neither of the two buttons is down or a quit is asked for. If nothing is held it
    // returns after one poll.
    IKDirectInput* pInput = m_pKernel->m_pInput;
    for (;;) {
        pInput->Update();
        if ((pInput->GetButtons() & EITHER_BUTTON) == 0 || m_pKernel->isQuitRequested()) {
            return;
        }
        // The frame goes on showing while the button is held.
        m_pKernel->presentFrame();
    }
}

// ---- the loop

void RunningGameScreen::startRun()
{
    // Prepares one run. The background link comes before its regeneration, and customer infos and
    // timers are set before runFrame reads them.
    GameKernel& kernel = *m_pKernel;
    GameWorld& world = *getGameWorld();
    kernel.setMoneyDisplayVisible(1);
    // The store view draws from m_storeBackground, which the next call fills with a darkened
    // capture of the city map.
    linkSetStoreViewBackground(kernel, &m_storeBackground);
    regenerateStoreViewBackgroundImage();
    m_pCustomerIndicator->m_nMin = 0;
    m_pCustomerIndicator->m_nMax = CUSTOMER_RANGE_MAX;
    // A game always starts with its first store on screen.
    selectVisibleStore(world.m_nVisibleStoreIndex < 0 ? 0 : world.m_nVisibleStoreIndex);
    // The city starts in morning light whatever the day-night option says; applyCityTimeOfDay
    // changes it later.
    if (CityMap* pMap = getCityMap()) {
        pMap->applyTimeOfDay(TIMEOFDAY_MORNING);
    }
    // Music plays only with the music option on. Without a music thread nothing is done.
    if (kernel.m_pMusicThread != nullptr) {
        if (isOptionOn(kernel, OPT_MUSIC)) {
            kernel.m_pMusicThread->resume();
        } else {
            kernel.m_pMusicThread->pause();
        }
    }
    // updateAllStores pairs stores with these infos by position, so the infos must exist before
    // the first batch.
    gatherAllStoreCustomerInfos();
    m_lastHourDate = world.m_date;
    m_nFactor = TICK_FACTOR_MAX;
    // The first frame measures its elapsed time from here, not from when the screen was built.
    m_nLastBatchTime = timeGetTime();
    m_nStepTimeAccumulator = 0;
    // The date of minute 0, so that the first frame at a full hour reports.
    m_lastReportDate.fromMinutes(0);
    // A button still held from the screen before is no click here, nor a
    // press an event box kept before the game ran.
    ignoreHeldButtons();
    KeptPress stale;
    // The kept press is taken and thrown away.
    kernel.takeKeptPress(stale);
    m_pToolbar->ignoreHeldButtons();
    // Builds fresh long-run checks for this run and keeps the month ends of any earlier ones.
    restartLongRunChecks();
}

void RunningGameScreen::restartLongRunChecks()
{
    // Checks exist only when areWanted says so; otherwise the old ones are dropped and none run.
    // Month ends carry over only when both old and new checks exist.
    std::unique_ptr<LongRunChecks> pChecks(LongRunChecks::areWanted() ? new LongRunChecks(*m_pKernel) : nullptr);
    if (pChecks != nullptr && m_pLongRunChecks != nullptr) {
        pChecks->carryMonthEndsFrom(*m_pLongRunChecks);
    }
    m_pLongRunChecks = std::move(pChecks);
}

// Runs frames until runFrame reports that the game ends, then tears the run down. It returns false
// in every case.
bool RunningGameScreen::run()
{
    startRun();
    while (runFrame()) {
    }
    finishRun();
    return false;
}

// Runs one frame in a fixed order: clock and hourly work, the simulation batch, music and
// indicators, input, hot keys, drawing, events, then the end test. Returns false when the game
// should stop.
bool RunningGameScreen::runFrame()
{
    GameKernel& kernel = *m_pKernel;
    GameWorld& world = *getGameWorld();

    sendTrace("advanceGameTime()");
    // Moves the world clock by the minutes built up by earlier simulation steps.
    advanceGameTime();
    // Reports once per full hour. Comparing the hour keeps a clock that stays at minute 0 for
    // several frames from reporting more than once.
    if (world.m_date.m_nMinute == 0 && world.m_date.m_nHour != m_lastReportDate.m_nHour) {
        sendTrace("generate extra running message.");
        m_lastReportDate = world.m_date;
        generateExtraRunningMessage();
    }
    // Customer infos are refreshed on every hour change, so stores step with surroundings at most
    // an hour old.
    if (world.m_date.m_nHour != m_lastHourDate.m_nHour) {
        sendTrace("gatherAllStoreCustomerInfos()");
        gatherAllStoreCustomerInfos();
        m_lastHourDate = world.m_date;
    }

    const std::uint32_t nNow = timeGetTime();
    // Without settings the speed is taken as 50.
    const std::int32_t nSpeed = kernel.m_pSettings != nullptr ? kernel.m_pSettings->m_nGameSpeed : 50;
    // Unsigned subtraction stays right across a wrap of timeGetTime: a last time of 0xFFFFFFF0 and
    // a now of 0x10 give 32.
    const std::uint32_t nElapsed = nNow - m_nLastBatchTime;
    const TickBatch batch = planTickBatch(nSpeed, nElapsed, m_nFactor);
    // The batch time resets only when a batch runs. Elapsed time keeps growing over frames until
    // planTickBatch decides to run one.
    if (batch.bRun) {
        for (std::uint32_t i = 0; i < batch.nSteps; ++i) {
            sendTrace("updateAllStores()");
            updateAllStores();
        }
        // The ticker advances by the elapsed time divided by the batch's divisor.
        m_pTicker->update(nElapsed / batch.nDivisor);
        m_nLastBatchTime = nNow;
    }

    sendTrace("Set Time to Background Music");
    // The music thread gets the month, day and hour on every frame.
    if (kernel.m_pMusicThread != nullptr) {
        kernel.m_pMusicThread->setDate(world.m_date.m_nMonth, world.m_date.m_nDay, world.m_date.m_nHour);
    }
    sendTrace("Set Weather Indicator");
    m_pWeatherIndicator->setWeather(world.m_nWeather);
    sendTrace("Set Customer Indicator");
    m_pCustomerIndicator->setValue(getCustomerIndicatorValue());

    sendTrace("Update DInput");
    IKDirectInput* pInput = kernel.m_pInput;
    // Escape still down from the poll before is no new press: a question
    // that Escape answered ends on its press, and the key belongs to it.
    const bool bEscapeHeld = pInput->IsKeyDown(KEY_ESCAPE) != 0;
    // A press an event box kept for the game (it came before the box could
    // be seen) is this frame's input; what came since waits for the next poll.
    KeptPress kept;
    // With a kept press the device is not polled. The key state then still reads as it did before,
    // so bEscapePressed is false this frame.
    const bool bKept = kernel.takeKeptPress(kept);
    if (!bKept) {
        pInput->Update();
    }
    const bool bEscapePressed = !bEscapeHeld && pInput->IsKeyDown(KEY_ESCAPE) != 0;
    // Buttons and position come from the same source, kept or polled, so a click is never paired
    // with a cursor from another moment.
    const std::uint8_t nButtons = bKept ? kept.nButtons : pInput->GetButtons();
    const std::uint32_t nPosition = bKept ? kept.nPosition : pInput->GetMousePosition();
    // The position packs x in the low 16 bits and y in the high 16 bits, each read as signed. For
    // example, 0xFFFF0010 gives x 16 and y -1.
    const std::int32_t x = static_cast<std::int16_t>(nPosition & 0xFFFF);
    const std::int32_t y = static_cast<std::int16_t>(nPosition >> 16);

    sendTrace("Process Message");
    // Sets the per-frame input flags that chooseCursor and drawAll read later in this frame.
    processMessage(nButtons, x, y);
    // A game loaded from the toolbar brings a new world, so the city view, checks and infos are
    // rebuilt for it.
    if (m_pToolbar->wasGameLoaded()) {
        rereadGameWorld();
    }
    sendTrace("Check Hot Key");
    // Escape counts only on the frame it goes down.
    checkHotKey(bEscapePressed);

    drawAndPresent(nButtons);

    sendTrace("Check And Do Event");
    runEventStep();
    // Long-run checks run after the frame's events.
    if (m_pLongRunChecks != nullptr) {
        m_pLongRunChecks->afterFrame();
    }

    sendTrace("checkWhetherContinueGame()");
    // A false result ends the loop in run, which then calls finishRun.
    return checkWhetherContinueGame();
}

// Unseen frames are drawn into a canvas that keeps nothing, so the drawing code runs unchanged.
// The shown canvas and the flag are put back after presenting.
void RunningGameScreen::drawAndPresent(std::uint8_t nButtons)
{
    GameKernel& kernel = *m_pKernel;
    ICanvas* pShownCanvas = kernel.m_pCanvas;
    if (goesUnseen()) {
        // The discarding canvas is made once, around the canvas shown at that time, and is kept
        // for later unseen frames.
        if (m_pDiscardingCanvas == nullptr) {
            m_pDiscardingCanvas = std::make_unique<DiscardingCanvas>(pShownCanvas);
        }
        kernel.m_pCanvas = m_pDiscardingCanvas.get();
        kernel.m_bFrameUnseen = 1;
    }
    sendTrace("Draw Canvas");
    drawAll();
    sendTrace("Draw Canvas0");
    // The cursor depends on the input flags that processMessage set this frame.
    const std::int32_t nCursor = chooseCursor(nButtons);
    sendTrace("Draw Canvas1");
    // The cursor is drawn translucent while a panel control is hovered.
    const std::uint8_t bTranslucent = m_pHoverControl != nullptr ? 1 : 0;
    sendTrace("Draw Canvas2");
    sendTrace(bTranslucent != 0 ? "Draw Canvas3" : "Draw Canvas4");
    kernel.drawCursor(nCursor, bTranslucent);
    sendTrace("Draw Canvas5");
    // Unseen, the present step still counts the frame (the clock, the
    // script) but copies nothing: the shown canvas keeps the last seen frame.
    kernel.presentFrame();
    kernel.m_pCanvas = pShownCanvas;
    kernel.m_bFrameUnseen = 0;
}

// No frame goes unseen without a canvas. With a canvas, either the screen's own flag or the
// platform can hide the frame.
bool RunningGameScreen::goesUnseen() const
{
    return m_pKernel->m_pCanvas != nullptr && (m_bEveryFrameUnseen || platformFrameGoesUnseen());
}

// Runs the checker's events, then moves the queued city news into the ticker. It also updates the
// store background when the day phase or the weather changes.
void RunningGameScreen::runEventStep()
{
    m_pEventChecker->checkAndDoEvent();
    CityNewsItem news;
    // Loops until the checker has no news left, so no news waits for a later frame.
    while (m_pEventChecker->takeCityNews(news)) {
        m_pTicker->queueMessage(m_pKernel, static_cast<std::uint32_t>(news.m_nKind), news.m_sText.c_str());
    }
    const bool bPhaseChanged = m_pEventChecker->dayPhaseChanged();
    // The darkened city capture is retaken only when a store is shown and the day-night option is
    // on.
    if (bPhaseChanged && getGameWorld()->getVisibleStore() != nullptr && isOptionOn(*m_pKernel, OPT_DAY_NIGHT)) {
        sendTrace("regenerateStoreViewBackgroundImage()");
        regenerateStoreViewBackgroundImage();
    }
    // Either change refreshes the shown store through showStore.
    if (bPhaseChanged || m_pEventChecker->weatherChanged()) {
        sendTrace("refreshCurrentVisibleStoreBackground()");
        refreshCurrentVisibleStoreBackground();
    }
}

// Ends a run and leaves the kernel with an empty world for the next screen.
void RunningGameScreen::finishRun()
{
    GameKernel& kernel = *m_pKernel;
    // Read first, before anything below is torn down.
    const bool bQuit = m_pToolbar->wasQuit() || kernel.isQuitRequested();
    // The view draws from the old world's map: it goes first.
    dropCityMapView();
    // Deleting and nulling here keeps the destructor's delete of the checker harmless.
    delete m_pEventChecker;
    m_pEventChecker = nullptr;
    linkShowStore(kernel, nullptr);
    // The world and its map stop pointing at this screen's city host and pictures before the world
    // is deleted.
    releaseCityFiles();
    delete kernel.m_pGameWorld;
    // A fresh world for the next game, made with the kernel.
    kernel.m_pGameWorld = new GameWorld(&kernel);
    // A quit from the toolbar or the kernel sets RUNSTATE_QUIT; any other end sets RUNSTATE_TITLE.
    kernel.m_nRunState = bQuit ? RUNSTATE_QUIT : RUNSTATE_TITLE;
    if (kernel.m_pMusicThread != nullptr) {
        kernel.m_pMusicThread->pause();
    }
    // Unlinks m_storeBackground from the store view, so the view stops using it after this run.
    linkSetStoreViewBackground(kernel, nullptr);
}

// ---- input

void RunningGameScreen::processMessage(std::uint8_t nButtons, std::int32_t x, std::int32_t y)
{
    // Every flag is cleared each frame, so a flag left from an earlier frame never steers
    // chooseCursor or drawAll.
    m_bWidgetsTookInput = m_bToolbarTookInput = m_bStoreViewTookInput = m_bCityMapTookInput = 0;
    m_bSidePanelTookInput = m_bMouseOverMapCell = m_bMapScrolled = 0;
    // Panel controls get the input first. The toolbar sees it only when they take none.
    m_bWidgetsTookInput = dispatchInput(nButtons, x, y, 0) ? 1 : 0;
    std::uint8_t nToolbarResult = 0;
    if (m_bWidgetsTookInput == 0) {
        // The panel's hover is dropped when the panel did not take the input.
        m_pHoverControl = nullptr;
        nToolbarResult = handleToolbarInput(nButtons, x, y);
        m_bToolbarTookInput = nToolbarResult;
    }
    // A toolbar result above 1, or 1 after a game was loaded, ends the input work here. This
    // return also skips the version check at the end.
    if (nToolbarResult > 1 || (nToolbarResult == 1 && m_pToolbar->wasGameLoaded())) {
        return;
    }
    const bool bTaken = m_bWidgetsTookInput != 0 || m_bToolbarTookInput != 0;
    // With a store shown, clicks go to the store view; otherwise they go to the city map. The
    // map's effect keys and cars run every frame, whether or not input was taken.
    if (getGameWorld()->getVisibleStore() != nullptr) {
        if (!bTaken) {
            // The last argument is true only when the frame will be seen.
            m_bStoreViewTookInput = linkClickStoreView(*m_pKernel, x, y, nButtons, !goesUnseen()) ? 1 : 0;
            if (m_bStoreViewTookInput == 0 && (nButtons & EITHER_BUTTON) != 0) {
                // A click beside the store returns to the city map once let go.
                waitForButtonsReleased();
                selectVisibleStore(-1);
            }
        }
    } else {
        if (!bTaken) {
            m_bCityMapTookInput = handleCityMapInput(nButtons, x, y);
        }
        if (CityMap* pMap = getCityMap()) {
            // Effect keys are polled only while a map is present.
            pollCityEffectKeys();
            pMap->spawnCars(CAR_LIMIT);
            // Cars move against timeGetTime, not against the game clock.
            pMap->moveCars(timeGetTime());
        }
    }
    // The version shows only while the cursor sits on the bottom-right pixel, for example (639,
    // 479) on a 640×480 screen.
    m_pKernel->setVersionVisible((x == m_pKernel->m_nScreenWidth - 1 && y == m_pKernel->m_nScreenHeight - 1) ? 1 : 0);
}

std::uint8_t RunningGameScreen::handleToolbarInput(std::uint8_t nButtons, std::int32_t x, std::int32_t y)
{
    // Passes the input to the toolbar and returns the toolbar's result unchanged.
    const std::uint8_t nResult = m_pToolbar->handleInput(nButtons, x, y);
    if (nResult == 0) {
        // When the toolbar took nothing, its hover control is dropped.
        m_pToolbar->m_pHoverControl = nullptr;
    }
    // When the stores changed or a game was loaded, the stored index is shown again and the infos
    // are gathered again, because infos pair with stores by position.
    if (m_pToolbar->wereStoresChanged() || m_pToolbar->wasGameLoaded()) {
        selectVisibleStore(getGameWorld()->m_nVisibleStoreIndex);
        gatherAllStoreCustomerInfos();
    }
    return nResult;
}

std::uint8_t RunningGameScreen::handleCityMapInput(std::uint8_t nButtons, std::int32_t x, std::int32_t y)
{
    // Lets the city map view handle input. The view sets bStoreOpened and the side-panel, cell and
    // scroll flags through its reference arguments.
    Company* pCompany = getPlayerCompany();
    // The view prices sites against the company's cash.
    if (pCompany != nullptr) {
        // Cash is unsigned here and signed in the view. It is copied on every call, so the view
        // sees the current amount.
        m_pCityMapView->m_nCash = static_cast<std::int64_t>(pCompany->m_qwCash);
    }
    std::uint8_t bStoreOpened = 0;
    // Coordinates are cut to 16 bits.
    const CityPoint point{static_cast<std::int16_t>(x), static_cast<std::int16_t>(y)};
    const std::uint8_t nResult = m_pCityMapView->handleInput(nButtons, point, bStoreOpened, m_bSidePanelTookInput,
                                                            m_bMouseOverMapCell, m_bMapScrolled);
    // The view opened the store and charged the site: the newest store is
    // the one to set up.
    if (bStoreOpened != 0 && pCompany != nullptr) {
        const std::int32_t nCount = getStoreCount();
        if (nCount > 0) {
            // Set-up runs from its first step, then the store opens with its shelves restocked.
            runStoreSetup(nCount - 1, 0);
            reopenStore(nCount - 1, true);
        }
        // Gathered again so the new store gets its own info, not the empty one updateAllStores
        // uses for a store past the end of the list.
        gatherAllStoreCustomerInfos();
    }
    return nResult;
}

void RunningGameScreen::pollCityEffectKeys()
{
    // Runs the effect runner's key check. Without a runner it does nothing.
    if (m_pEffectRunner == nullptr) {
        return;
    }
    const CityEffectOutcome outcome = m_pEffectRunner->pollEffectKeys();
    if (outcome.bRan) {
        // After an effect ran, the buttons must be let go before the ticker notes it.
        waitForButtonsReleased();
        m_pTicker->queueMessage(m_pKernel, TICKER_KIND_CHEAT, nullptr);
    }
    // A non-negative index from the runner selects that store.
    if (outcome.nShowStore >= 0) {
        selectVisibleStore(outcome.nShowStore);
    }
}

void RunningGameScreen::checkHotKey(bool bEscapePressed)
{
    // Handles keys held this frame. Escape leaves a store, the numpad keys change the speed, and
    // the page and number keys change the shown store.
    GameKernel& kernel = *m_pKernel;
    IKDirectInput* pInput = kernel.m_pInput;
    if (getGameWorld()->getVisibleStore() != nullptr && bEscapePressed) {
        // Unlike waitForButtonsReleased, this wait only polls and presents no frame. A quit
        // request also ends it.
        while (pInput->IsKeyDown(KEY_ESCAPE) != 0 && !kernel.isQuitRequested()) {
            pInput->Update();
        }
        selectVisibleStore(-1);
    }
    if (kernel.m_pSettings != nullptr) {
        SystemSettings& settings = *kernel.m_pSettings;
        // The speed changes and is saved on every frame the key is held, so holding the key moves
        // the speed several steps.
        if (pInput->IsKeyDown(KEY_NUMPAD_PLUS) != 0) {
            settings.m_nGameSpeed = changeGameSpeed(settings.m_nGameSpeed, -SPEED_STEP);
            settings.save();
        }
        if (pInput->IsKeyDown(KEY_NUMPAD_MINUS) != 0) {
            settings.m_nGameSpeed = changeGameSpeed(settings.m_nGameSpeed, SPEED_STEP);
            settings.save();
        }
    }
    // Page keys also repeat each frame; showPreviousStore and showNextStore stop at the ends.
    if (pInput->IsKeyDown(KEY_PAGE_UP) != 0) {
        showPreviousStore();
    }
    if (pInput->IsKeyDown(KEY_PAGE_DOWN) != 0) {
        showNextStore();
    }
    // Scans codes 2 to 11 and acts on the first key down. Key 1 (code 2) shows store 1, key 9
    // shows store 9 and key 0 shows store 0. An index past the last store returns to the city map.
    for (std::uint8_t nKey = KEY_ONE; nKey <= KEY_ZERO; ++nKey) {
        if (pInput->IsKeyDown(nKey) != 0) {
            regenerateStoreViewBackgroundImage();
            selectVisibleStore(nKey == KEY_ZERO ? 0 : nKey - KEY_ONE + 1);
            break;
        }
    }
}

std::int32_t RunningGameScreen::chooseCursor(std::uint8_t nButtons) const
{
    // Picks the cursor by who took the input, in order: panel controls, toolbar, store view, the
    // map's side panel, then map cells. p is the active cursor, or its held form while the left
    // button is down.
    const std::int32_t p = (nButtons & LEFT_BUTTON) != 0 ? CURSOR_ACTIVE_HELD : CURSOR_ACTIVE;
    if (m_bWidgetsTookInput != 0) {
        if (m_pHotControl == m_pDragBar) {
            // The drag bar shows the dragging cursor while any button is down.
            return (nButtons & EITHER_BUTTON) != 0 ? CURSOR_DRAGGING : CURSOR_DRAG;
        }
        const bool bPictureButton = m_pHotControl != nullptr &&
                                    (m_pHotControl == m_pStorePickerButton || m_pHotControl == m_pPreviousButton ||
                                     m_pHotControl == m_pNextButton);
        return bPictureButton ? p : CURSOR_ARROW;
    }
    if (m_bToolbarTookInput != 0) {
        return p;
    }
    if (m_bCityMapTookInput == 0) {
        // Reached when the panel, the toolbar and the city map all took nothing.
        return m_bStoreViewTookInput != 0 ? CURSOR_ACTIVE : CURSOR_ARROW;
    }
    if (m_bSidePanelTookInput != 0) {
        // Adds 1 to CURSOR_DRAG while the left button is down.
        return CURSOR_DRAG + (nButtons & LEFT_BUTTON);
    }
    // On the map itself, only a cell under the mouse or a scroll gives the active cursor.
    return (m_bMouseOverMapCell != 0 || m_bMapScrolled != 0) ? p : CURSOR_ARROW;
}

// ---- drawing

void RunningGameScreen::drawDigits(std::uint32_t nValue, std::int32_t nDigits, std::int32_t& x, std::int32_t y)
{
    // Draws the lowest nDigits decimal digits, most significant first and with leading zeros, and
    // leaves x past the last one. For example, 7 in two digits draws "07" and 123 in two digits
    // draws "23".
    ICanvas* pCanvas = m_pKernel->m_pCanvas;
    std::uint32_t nDivisor = 1;
    // The divisor becomes 10 to the power nDigits-1. With nDigits of 0 or less, one digit is
    // drawn.
    for (std::int32_t i = 1; i < nDigits; ++i) {
        nDivisor *= 10;
    }
    for (; nDivisor > 0; nDivisor /= 10) {
        // m_digitPictures[d] holds the picture of digit d.
        pCanvas->Draw(x, y, &m_digitPictures[(nValue / nDivisor) % 10], nullptr);
        x += GLYPH_WIDTH;
    }
}

void RunningGameScreen::drawDateAndTime()
{
    // Month and day are kept from 0 and shown from 1. The year takes four digits and the other
    // fields take two.
    const GameDate& date = getGameWorld()->m_date;
    ICanvas* pCanvas = m_pKernel->m_pCanvas;
    std::int32_t x = m_nX + DATE_X;
    const std::int32_t yDate = m_nY + DATE_Y;
    // x runs on through the calls. Relative to the panel it goes from 26 past the year to 58, past
    // the separator to 66, past the month to 82, past the separator to 90, and past the day to
    // 106.
    drawDigits(date.m_nYear, 4, x, yDate);
    pCanvas->Draw(x, yDate, &m_dateSeparator, nullptr);
    x += GLYPH_WIDTH;
    drawDigits(date.m_nMonth + 1u, 2, x, yDate);
    pCanvas->Draw(x, yDate, &m_dateSeparator, nullptr);
    x += GLYPH_WIDTH;
    drawDigits(date.m_nDay + 1u, 2, x, yDate);
    // The time row starts over at its own x.
    x = m_nX + TIME_X;
    const std::int32_t yTime = m_nY + TIME_Y;
    drawDigits(date.m_nHour, 2, x, yTime);
    pCanvas->Draw(x, yTime, &m_timeSeparator, nullptr);
    x += GLYPH_WIDTH;
    drawDigits(date.m_nMinute, 2, x, yTime);
}

void RunningGameScreen::drawAll()
{
    // Draws one frame back to front: store view or city map, then toolbar, ticker, panel controls,
    // logo, date and time, hover caption, and last the typed effect keys.
    GameKernel& kernel = *m_pKernel;
    ICanvas* pCanvas = kernel.m_pCanvas;
    sendTrace("drawAll0");
    sendTrace("drawAll1");
    sendTrace("drawAll2");
    sendTrace("drawAll3");
    // Decided from this frame's input flags.
    const bool bOverCell = m_bCityMapTookInput != 0 && m_bMouseOverMapCell != 0;
    if (getGameWorld()->getVisibleStore() != nullptr) {
        sendTrace("drawAll4");
        linkDrawStoreInRunningState(kernel);
        sendTrace("drawAll5");
    } else {
        sendTrace("drawAll6");
        // The city map screen starts from a cleared screen.
        kernel.fillScreen(0);
        sendTrace("drawAll7");
        CityMap* pMap = getCityMap();
        const CityPoint cell = pMap != nullptr ? pMap->getCursorCell() : CityPoint{};
        sendTrace("drawAll8");
        // The cursor cell is passed only while the mouse is over a map cell; otherwise the view
        // draws without one.
        m_pCityMapView->trackCursorCell(bOverCell ? &cell : nullptr, true);
        sendTrace("drawAll9");
        sendTrace("drawAll10");
        sendTrace("drawAll11");
    }
    sendTrace("drawAll12");
    m_pToolbar->draw();
    sendTrace("drawAll13");
    sendTrace("drawAll14");
    m_pTicker->draw();
    sendTrace("drawAll15");
    drawControls(pCanvas, nullptr);
    sendTrace("drawAll16");
    const Company* pCompany = getPlayerCompany();
    if (pCompany != nullptr && pCompany->m_pLogo != nullptr) {
        // The company logo is drawn one pixel right of and one pixel below where the store picker
        // button's picture begins, over that button.
        const PictureOrigin origin = pictureOrigin(m_pStorePickerButton->m_normalPicture);
        pCanvas->Draw(m_nX + origin.x + 1, m_nY + origin.y + 1, pCompany->m_pLogo, nullptr);
    }
    sendTrace("drawAll17");
    drawDateAndTime();
    sendTrace("drawAll18");
    drawHoverCaption(pCanvas, kernel.m_pFont);
    sendTrace("drawAll19");
    if (bOverCell) {
        sendTrace("drawAll20");
        if (m_pEffectRunner != nullptr) {
            // Typed keys show only while the mouse is over a map cell.
            m_pEffectRunner->drawTypedKeys(0, kernel.m_nScreenHeight - TYPED_KEYS_ABOVE_BOTTOM);
        }
        sendTrace("drawAll21");
    }
}


// ---- the ticker's store report

void RunningGameScreen::generateExtraRunningMessage()
{
    // Builds the hourly ticker report. It adds a line of the shown store's figures with tips for
    // low or high values, then, from day index 21, the month's personnel cost.
    GameWorld& world = *getGameWorld();
    if (const Store* pStore = world.getVisibleStore()) {
        // The reported overall adds m_effectA to m_nWorkingOverall. The high-overall tip below
        // tests the figure without it.
        const auto nOverall = static_cast<int>(pStore->m_nWorkingOverall) + pStore->m_effectA.m_nValue;
        m_pTicker->addCustomMessage(
            formatBig5("*總體滿意度: %d  *清潔度: %d  *價格滿意度: %d  *結帳速度評價: %d  *店員態度滿意度: %d  *店內人數: %d",
                       nOverall, static_cast<int>(pStore->m_nCleanliness),
                       static_cast<int>(pStore->m_nPriceSatisfaction), static_cast<int>(pStore->m_nCheckoutSpeed),
                       static_cast<int>(pStore->m_nStaffAttitude), static_cast<int>(pStore->m_nCustomersInside))
                .c_str());
        // Each tip is added on its own test. A store at cleanliness 250 and staff attitude 200
        // gets two tips.
        if (pStore->m_nCleanliness < LOW_CLEANLINESS) {
            m_pTicker->addCustomMessage(big5Text("店裡好髒喔,放些盆栽會比較好喔!"));
        }
        if (pStore->m_nPriceSatisfaction < LOW_PRICE_SATISFACTION) {
            m_pTicker->addCustomMessage(big5Text("東西賣得太貴了啦,客人都不敢來了!"));
        }
        if (pStore->m_nStaffAttitude < LOW_STAFF_ATTITUDE) {
            m_pTicker->addCustomMessage(big5Text("店員做事不起勁,薪水太少了啦!"));
        }
        if (pStore->m_nWorkingOverall > HIGH_OVERALL) {
            m_pTicker->addCustomMessage(big5Text("你的商店顧客都很滿意呢! 可以試著多加些售價,但是要適中喔!"));
        }
    }
    const Company* pCompany = getPlayerCompany();
    // The personnel report needs a company and a day index past 20.
    if (world.m_date.m_nDay > PERSONNEL_REPORT_DAY && pCompany != nullptr) {
        const std::uint64_t nCost = pCompany->computePersonnelCost(world.m_date);
        std::string sText = formatBig5("本月預計人事費用 $%llu", static_cast<unsigned long long>(nCost));
        // Computed signed, so debt and cost above cash go below zero. Cash 50000, debt 10000 and
        // cost 45000 leave -5000 and add the warning.
        const std::int64_t nLeft = static_cast<std::int64_t>(pCompany->m_qwCash) -
                                   static_cast<std::int64_t>(pCompany->m_qwDebt) - static_cast<std::int64_t>(nCost);
        if (nLeft < 0) {
            sText += big5Text("    加油！你的現金還不夠給付哦！");
        }
        m_pTicker->addCustomMessage(sText.c_str());
    }
}

// ---- the end of the game

bool RunningGameScreen::checkWhetherContinueGame()
{
    // The game ends on game over, great success, a return to the title, or a quit from the toolbar
    // or the kernel. A milestone reached this frame asks the player whether to go on.
    const GameWorld& world = *getGameWorld();
    if (world.m_bGameOver != 0 || world.m_bGreatSuccess != 0 || m_pToolbar->wasReturnToTitle() ||
        m_pToolbar->wasQuit() || m_pKernel->isQuitRequested()) {
        return false;
    }
    // Without a milestone this frame the game goes on.
    if (!m_pEventChecker->oneMillionReachedThisFrame() && !m_pEventChecker->tenStoresReachedThisFrame()) {
        return true;
    }
    GameKernel& kernel = *m_pKernel;
    // The question's voice clip is set before the dialog opens.
    kernel.m_nVoiceClip = CLIP_CONTINUE_QUESTION;
    kernel.redrawStoreViewBackdrop();
    kernel.drawCapturedScreen(0, 65535);
    MessageDialog dialog(m_pKernel);
    dialog.centerOnScreen();
    // The dialog's answer decides whether the game goes on. After it, the store view is redrawn
    // and the voice queue is flagged for flushing.
    const bool bGoOn = dialog.run(m_sContinueQuestion.c_str(), 0);
    linkRedrawStoreView(kernel);
    kernel.m_bFlushVoiceQueue = 1;
    return bGoOn;
}

// ---- store set-up and alterations

void RunningGameScreen::closeStoreForAlterations(std::int32_t nIndex)
{
    // Suspends business at the store at nIndex and runs one step of 1 with empty customer info. A
    // missing company or a negative or unknown index does nothing.
    Company* pCompany = getPlayerCompany();
    Store* pStore = pCompany != nullptr && nIndex >= 0 ? pCompany->getStore(static_cast<std::uint32_t>(nIndex)) : nullptr;
    if (pStore == nullptr) {
        return;
    }
    pStore->suspendBusiness();
    pStore->simulateStep(1, CustomerInfo{});
}

void RunningGameScreen::reopenStore(std::int32_t nIndex, bool bRestock)
{
    // Puts the store on screen and back in business, with the manager at work or not by the
    // current time. When bRestock is set, shelves are restocked from the warehouse first.
    Company* pCompany = getPlayerCompany();
    Store* pStore = pCompany != nullptr && nIndex >= 0 ? pCompany->getStore(static_cast<std::uint32_t>(nIndex)) : nullptr;
    if (pStore == nullptr) {
        return;
    }
    if (bRestock) {
        pStore->restockShelvesFromWarehouse();
    }
    selectVisibleStore(nIndex);
    pStore->resumeBusiness();
    if (getGameWorld()->m_date.isManagerOnDuty()) {
        pStore->managerStartsWork();
    } else {
        pStore->managerEndsWork();
    }
}

void RunningGameScreen::runStoreSetup(std::int32_t nIndex, std::int32_t nFirstStep)
{
    // Walks the set-up screens as steps: 0 renovation, 1 layout, 2 purchase, 3 staffing. Going on
    // moves one step forward and backing out moves one step back. Backing out of step 0, finishing
    // step 3 or a quit request ends the walk.
    GameKernel& kernel = *m_pKernel;
    Company* pCompany = getPlayerCompany();
    Store* pStore = pCompany != nullptr && nIndex >= 0 ? pCompany->getStore(static_cast<std::uint32_t>(nIndex)) : nullptr;
    if (pStore == nullptr) {
        return;
    }
    // The city map is shown during set-up, and the store is selected again at the end.
    selectVisibleStore(-1);
    // The money display and the number display's colour key are forced on during set-up and
    // restored afterwards.
    const std::uint8_t bSavedMoney = kernel.isMoneyDisplayVisible();
    kernel.setMoneyDisplayVisible(1);
    std::uint8_t bSavedColourKey = 0;
    if (kernel.m_pNumberDisplay != nullptr) {
        bSavedColourKey = kernel.m_pNumberDisplay->isColorKey();
        kernel.m_pNumberDisplay->setColorKey(1);
    }
    std::int32_t s = nFirstStep;
    // Example trace: starting at 0, an accepted renovation gives 1, a cancelled layout gives 0,
    // and a cancelled renovation gives 4, which ends the loop.
    while (s != STORE_SETUP_DONE && !kernel.isQuitRequested()) {
        switch (s) {
        case 0:
            // Without a store view the editor would hand back here for ever.
            s = kernel.m_sceneEntries.runRenovationScreen(kernel, pStore) ? 1 : STORE_SETUP_DONE;
            break;
        case 1:
            s = kernel.m_sceneEntries.runLayoutEditor(kernel, pStore, 1) ? 2 : 0;
            // The goods ledger is refreshed after the layout editor, whatever its result.
            pCompany->refreshGoodsLedger();
            break;
        case 2:
            // The store view's backdrop is redrawn before the purchase and staffing screens, and
            // the store view after them.
            kernel.redrawStoreViewBackdrop();
            s = runPurchaseScreen(kernel, -1) ? 3 : 1;
            linkRedrawStoreView(kernel);
            break;
        // Covers step 3 and any other value not handled above.
        default:
            kernel.redrawStoreViewBackdrop();
            s = runStaffingScreen(kernel) ? STORE_SETUP_DONE : 2;
            linkRedrawStoreView(kernel);
            break;
        }
    }
    if (kernel.m_pNumberDisplay != nullptr) {
        kernel.m_pNumberDisplay->setColorKey(bSavedColourKey);
    }
    kernel.setMoneyDisplayVisible(bSavedMoney);
    selectVisibleStore(nIndex);
}

void RunningGameScreen::openStorePicker()
{
    // Opens the store picker at the mouse. A negative result means nothing was picked, and nothing
    // changes.
    const std::int32_t nStore = runToolbarStorePicker(*m_pKernel, m_nMouseX, m_nMouseY, PickerPlacement::CentredInsideScreen);
    if (nStore >= 0) {
        regenerateStoreViewBackgroundImage();
        selectVisibleStore(nStore);
    }
}

void runGameScreen(GameKernel& kernel)
{
    // Builds the screen around the kernel and runs the game until it ends. The screen is destroyed
    // on return.
    RunningGameScreen screen(&kernel);
    screen.run();
}
