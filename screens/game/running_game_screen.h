#pragma once
// The game proper (run state 90): the bottom panel with date, logo, store
// number, store switching and the two indicators; the sliding toolbar; the
// ticker; the city map or the shown store; and the tick loop, the only place
// where game time advances.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "kernel/discarding_canvas.h"
#include "pictures/picsource.h"
#include "screens/game/long_run_checks.h"
#include "simulation/store.h"
#include "ui/buttons.h"

class CityEffectRunner;
class CityKernelHost;
class CityMap;
class CityMapView;
class CityPictures;
class Company;
class CustomerIndicator;
class EventChecker;
class GameKernel;
class GameWorld;
class RunningGameScreen;
class Ticker;
class ToolbarPanel;
class WeatherIndicator;

// A button of the bottom panel: pictures and caption from the data bank; its
// caption stands where its picture starts.
class ScreenPictureButton : public Button
{
public:
    ScreenPictureButton(RunningGameScreen* pScreen, std::int32_t nNormal, std::int32_t nPressed,
                        std::int32_t nCaption);
    // Shown: the picture back, clickable; hidden: no picture, never hit.
    void setShown(bool bShown);

    RunningGameScreen* m_pScreen;
    Picture m_normalPicture;
    Picture m_pressedPicture;
    std::string m_sCaption;
};

class StorePickerButton : public ScreenPictureButton
{
public:
    explicit StorePickerButton(RunningGameScreen* pScreen);
    void onClick(Panel* pPanel, Control* pControl) override;
};

class PreviousStoreButton : public ScreenPictureButton
{
public:
    explicit PreviousStoreButton(RunningGameScreen* pScreen);
    void onClick(Panel* pPanel, Control* pControl) override;
};

class NextStoreButton : public ScreenPictureButton
{
public:
    explicit NextStoreButton(RunningGameScreen* pScreen);
    void onClick(Panel* pPanel, Control* pControl) override;
};

class RunningGameScreen : public Panel
{
public:
    explicit RunningGameScreen(GameKernel* pKernel);
    ~RunningGameScreen();
    RunningGameScreen(const RunningGameScreen&) = delete;
    RunningGameScreen& operator=(const RunningGameScreen&) = delete;

    // The tick loop; false when the game ended (the run state says where to).
    bool run();
    // One frame of the loop; false when the game does not go on.
    bool runFrame();
    // The set-up before the first frame (run calls it).
    void startRun();
    // The end of the game: a fresh world, the next run state.
    void finishRun();

    void selectVisibleStore(std::int32_t nIndex);
    void showPreviousStore();
    void showNextStore();
    void showStore(Store* pStore);
    void regenerateStoreViewBackgroundImage();
    void refreshCurrentVisibleStoreBackground();
    void applyCityTimeOfDay();
    void gatherAllStoreCustomerInfos();
    void updateAllStores();
    void advanceGameTime();
    void processMessage(std::uint8_t nButtons, std::int32_t x, std::int32_t y);
    std::uint8_t handleToolbarInput(std::uint8_t nButtons, std::int32_t x, std::int32_t y);
    std::uint8_t handleCityMapInput(std::uint8_t nButtons, std::int32_t x, std::int32_t y);
    // bEscapePressed: Escape went down on this frame's own poll.
    void checkHotKey(bool bEscapePressed);
    void drawAll();
    std::int32_t chooseCursor(std::uint8_t nButtons) const;
    void generateExtraRunningMessage();
    bool checkWhetherContinueGame();
    std::int32_t getCustomerIndicatorValue() const;
    void closeStoreForAlterations(std::int32_t nIndex);
    void reopenStore(std::int32_t nIndex, bool bRestock);
    void runStoreSetup(std::int32_t nIndex, std::int32_t nFirstStep);
    void openStorePicker();

    GameKernel* getKernel() const { return m_pKernel; }
    GameWorld* getGameWorld() const;
    CityMap* getCityMap() const;
    Company* getPlayerCompany() const;
    std::int32_t getStoreCount() const;
    Ticker* getTicker() const { return m_pTicker; }
    ToolbarPanel* getToolbar() const { return m_pToolbar; }
    CityMapView* getCityMapView() const { return m_pCityMapView; }
    EventChecker* getEventChecker() const { return m_pEventChecker; }
    WeatherIndicator* getWeatherIndicator() const { return m_pWeatherIndicator; }
    CustomerIndicator* getCustomerIndicator() const { return m_pCustomerIndicator; }
    const std::vector<CustomerInfo>& getCustomerInfos() const { return m_customerInfos; }
    bool isPreviousButtonShown() const;
    bool isNextButtonShown() const;
    std::int32_t getAdaptiveFactor() const { return m_nFactor; }
    // The city effects as this screen plays them (tests).
    const CityEffectRunner* getEffectRunner() const { return m_pEffectRunner.get(); }
    // Every frame made as one nobody sees (benchmarks and tests); otherwise
    // only those the platform says nobody will read.
    void setEveryFrameUnseen(bool bUnseen) { m_bEveryFrameUnseen = bUnseen; }
    // The panel's picture buttons, for tests that click them.
    Control* getStorePickerButton() const;

private:
    void init();
    void loadPictures();
    void addControls();
    // The city map view over the game world's map: loads the city first when
    // the new game has not (its pictures are this screen's then).
    void makeCityMapView();
    // Leaves the world and its map without this screen's city files.
    void releaseCityFiles();
    // After a loaded game replaced the world: the map view over its city.
    void rereadGameWorld();
    void drawDateAndTime();
    void drawDigits(std::uint32_t nValue, std::int32_t nDigits, std::int32_t& x, std::int32_t y);
    void sendTrace(const char* pszText);
    void waitForButtonsReleased();
    // The event checker's step and what the loop does after it.
    void runEventStep();
    // Runs the effect whose sequence was typed; the ticker tells of it, and
    // an effect played on one of the player's stores shows that store.
    void pollCityEffectKeys();
    // The map view and the effect runner, both over the game world's map, go together.
    void dropCityMapView();
    // Draws the frame and shows it; a frame nobody will see is drawn onto a
    // canvas that keeps nothing.
    void drawAndPresent(std::uint8_t nButtons);
    // Whether nobody will see the frame being made.
    bool goesUnseen() const;
    // The long-run checks anew (a new run, a loaded game) when wanted.
    void restartLongRunChecks();

    GameKernel* m_pKernel;
    ToolbarPanel* m_pToolbar = nullptr;
    Ticker* m_pTicker = nullptr;
    CityMapView* m_pCityMapView = nullptr;
    std::unique_ptr<CityEffectRunner> m_pEffectRunner;
    EventChecker* m_pEventChecker = nullptr;
    std::uint8_t m_bWidgetsTookInput = 0;
    std::uint8_t m_bToolbarTookInput = 0;
    std::uint8_t m_bStoreViewTookInput = 0;
    std::uint8_t m_bCityMapTookInput = 0;
    std::uint8_t m_bSidePanelTookInput = 0;
    std::uint8_t m_bMouseOverMapCell = 0;
    std::uint8_t m_bMapScrolled = 0;
    std::uint32_t m_nLastBatchTime = 0;
    std::int32_t m_nStepTimeAccumulator = 0;
    GameDate m_lastHourDate;
    GameDate m_lastReportDate;
    std::int32_t m_nFactor = 10;
    Picture* m_pPanelBackground = nullptr;
    Picture m_infoPicture1;
    Picture m_infoPicture2;
    std::vector<Picture> m_digitPictures;
    Picture m_dateSeparator;
    Picture m_timeSeparator;
    Picture m_storeNumberPicture;
    Picture m_storeBackground;
    std::string m_sInfoCaption1;
    std::string m_sInfoCaption2;
    std::string m_sContinueQuestion;
    DragBar* m_pDragBar = nullptr;
    WeatherIndicator* m_pWeatherIndicator = nullptr;
    CustomerIndicator* m_pCustomerIndicator = nullptr;
    StorePickerButton* m_pStorePickerButton = nullptr;
    PreviousStoreButton* m_pPreviousButton = nullptr;
    NextStoreButton* m_pNextButton = nullptr;
    std::vector<CustomerInfo> m_customerInfos;
    // The city's host and pictures when this screen loaded the city.
    std::unique_ptr<CityKernelHost> m_pCityHost;
    std::unique_ptr<CityPictures> m_pCityPictures;
    std::unique_ptr<DiscardingCanvas> m_pDiscardingCanvas;
    std::unique_ptr<LongRunChecks> m_pLongRunChecks;
    bool m_bEveryFrameUnseen = false;
};

// The scene entry of run state 90: constructs, runs and destroys the screen.
void runGameScreen(GameKernel& kernel);
