#pragma once
// The game program's central object: it owns the window handles, the
// display surfaces, every component, the shared resources and the run state
// of the scene state machine. Every screen receives it and reaches
// everything through it.
#include <atomic>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "kernel/irq5_kernel.h"
#include "kernel/kernel_message_box.h"
#include "kernel/run_states.h"
#include "kernel/scene_entries.h"
#include "platform/critical_section.h"
#include "pictures/picsource.h"
#include "platform/log.h"
#include "simulation/simulation_host.h"
#include "win32/types.h"

class CityKernelHost;
class Company;
class CustomerList;
class CustomerPool;
class EventMessageBox;
class FixtureTable;
class GameWorld;
class GoodsCatalogue;
class ICanvas;
class IDBAccess;
class IDirectDraw7;
class IDirectDrawSurface7;
class IKDirectInput;
class IKDirectSound;
class IKEUIBuffer;
class IKFont;
class IKMixer;
class ICityPictures;
class LoadingScreen;
class MusicThread;
class NumberDisplay;
class PictureSet;
class SoundEffectBank;
class Store;
struct SaveSlotInfo;
class StoreViewRenderer;
class StoreViewSprites;
class SystemSettings;

// The kernel start record of GameKernel::Init.
struct KernelStartRecord
{
    HINSTANCE hInstance;
    HWND hWnd;
    std::int32_t nWidth;
    std::int32_t nHeight;
    std::int32_t nReserved1;
    std::int32_t nReserved2;
};

// A press a box of the running game's events saw before the player could see
// the box: the button byte and the packed position of the poll that saw it.
struct KeptPress
{
    std::uint8_t nButtons = 0;
    std::uint32_t nPosition = 0;
};

// m_nAdvisorState
// The main data bank every picture, text and value by id comes from.
constexpr const char* MAIN_DATA_BANK = "Data\\DB\\MainDB";

constexpr std::int32_t ADVISOR_SHOWN = 1;
constexpr std::int32_t ADVISOR_HIDDEN = 2;
constexpr std::int32_t ADVISOR_SLIDING_OUT = 3;
constexpr std::int32_t ADVISOR_SLIDING_IN = 4;

constexpr std::int32_t CURSOR_SLOTS = 20;
constexpr std::int32_t ADVISOR_FRAME_COUNT = 47;
// Clip ids from here up belong to the advisor: he appears to speak them.
constexpr std::int32_t ADVISOR_FIRST_CLIP = 190;

class GameKernel : public IRQ5Kernel, public ISimulationHost
{
public:
    GameKernel();
    // The shutdown, in its fixed order (kernel_shutdown.cpp).
    ~GameKernel() override;
    GameKernel(const GameKernel&) = delete;
    GameKernel& operator=(const GameKernel&) = delete;

    // IRQ5Kernel
    KSTATUS QueryInterface(std::uint32_t nId, void** ppOut) override;
    std::int32_t AddRef() override;
    std::int32_t Release() override;
    // Start-up in its fixed order; 0, or -1 after the failing step's message.
    std::int32_t Init(const KernelStartRecord* pRecord) override;
    // The scene state machine: plays the intro, then runs the state in
    // m_nRunState until it says to quit. Returns -1.
    std::int32_t Run() override;

    // ISimulationHost: what the store simulation asks of the kernel
    // (kernel_simulation_host.cpp).
    const GoodsCatalogue* getGoodsCatalogue() const override { return m_pGoodsCatalogue; }
    const FixtureTable* getFixtureTable() const override { return m_pFixtureTable; }
    std::int32_t getFaceCount() const override { return m_nFaceCount; }
    std::int32_t getCheatFaceCount() const override { return m_nCheatFaceCount; }
    bool areSpecialFacesUnlocked() const override;
    std::uint32_t getTickCount() override;
    void logError(const char* pszText) override;
    std::uint32_t getWeatherState() const override;
    std::uint32_t getGameHour() const override;
    CustomerPool* getPeoplePool() override { return m_pPeoplePool; }
    bool readPresetLayout(std::uint32_t nItem, std::vector<std::uint8_t>& bytes) override;
    bool readDataFile(const char* pszPath, std::vector<std::uint8_t>& bytes) override;
    Picture* createPicture() override;
    void destroyPicture(Picture* pPicture) override;
    bool writePictureBlock(const Picture* pPicture, std::vector<std::uint8_t>& block) override;
    bool readPictureBlock(Picture* pPicture, const std::uint8_t* pData, std::size_t nSize) override;
    // The fixture table's kinds, capacities, placement kinds and footprints
    // (the store-view sprite loader adds the pictures); false when the count
    // of fixtures is 0.
    bool loadFixtureTable();
    // Once per run while the loading screen shows; the loading screen's
    // position reached.
    std::int32_t loadViewResources();

    // Start-up helpers.
    bool loadIniCounts(const char* pszFileName);
    bool loadNewGoods();
    bool InitDisplaySystem();
    // Reads the pixel masks of the drawing surface and fixes the screen
    // format; false when the surface cannot be read or is not 16-bit.
    bool chooseScreenFormat();

    // Scene state machine steps (scene_state_machine.cpp).
    bool playIntro();
    // The intro itself: white-out, the studio picture, the studio video.
    bool runIntro();
    // Plays the start video and stores RUNSTATE_TITLE.
    bool playStartVideo();
    bool runRivalSelectState();
    bool startNewGame();
    // The kernel's own new-game build (new_game.cpp): what startNewGame runs
    // in the program.
    bool buildNewGame();
    // The building-shadow option: on when no settings were read.
    bool areBuildingShadowsOn() const;
    // Loads the slot's save into a new game world behind the loading screen;
    // the running game is kept when the save cannot be loaded.
    bool loadGame(const SaveSlotInfo& slot);
    // The game's own message box (OK only) through the scene entries; held
    // while the loading screen animates and shown once it is gone.
    void showGameMessage(const std::string& sText);
    // Makes the company's logo picture when it has none and loads it by type.
    void loadCompanyLogo(Company& company);
    // The new game's city: the world's city loaded 50 x 50 with its pictures
    // and the shadow option applied; false when it cannot be built.
    bool buildNewCity();
    // The player picks the first store's site on the city map.
    void runFirstSitePicker();
    // Each rival opens its first store.
    void openRivalFirstStores();
    // The city's file, message and random services (kernel_city.cpp).
    CityKernelHost* getCityHost();
    // The city's pictures, made through the scene entries on first use; null
    // where the program has no city views (kernel tests).
    ICityPictures* getCityPictures();
    // A timed news box of the running game (event number, Big5 text, time
    // shown, style), through the scene entries.
    void showEventMessage(std::int32_t nEvent, const std::string& sText, std::uint32_t nMilliseconds,
                          std::int32_t nStyle);
    bool runRenovationState();
    void runStoreEditFrame(const std::function<void(Store*)>& run);
    // The editor's result: whether the player confirmed the layout.
    bool runLayoutEditorState();
    bool runGameState();
    bool redrawStoreViewBackdrop();
    // The player company's newest store (the one a new game sets up); null
    // without a company or stores.
    Store* getNewestPlayerStore() const;
    // The first store opens for business once it has its staff: shelves
    // filled from the warehouse, staff placed, the manager on duty in office
    // hours.
    void openFirstStore();

    // The present step and the services (present_step.cpp, kernel_services.cpp).
    bool presentFrame();
    bool processOneMessage();
    bool isQuitRequested() const { return m_bQuitRequested.load(); }
    bool drawCursor(std::int32_t nCursor, std::uint8_t bTranslucent);
    void setMoneyDisplayVisible(std::uint8_t bVisible) { m_bShowMoney = bVisible; }
    std::uint8_t isMoneyDisplayVisible() const { return m_bShowMoney; }
    void setVersionVisible(std::uint8_t bVisible) { m_bShowVersion = bVisible; }
    std::uint8_t isVersionVisible() const { return m_bShowVersion; }
    // Reads one entry of the main data bank, hands its bytes to fn and gives
    // the buffer back; false when the entry cannot be read.
    bool withEntry(std::int32_t nGroup, std::int32_t nId,
                   const std::function<void(const std::uint8_t*, std::size_t)>& fn);
    // The loaders below log an entry they cannot read, once per entry.
    bool loadValue(std::int32_t nGroup, std::int32_t nId, std::int32_t* pnOut);
    bool loadString(std::int32_t nGroup, std::int32_t nId, std::string& sOut) override;
    bool loadPicture(std::int32_t nGroup, std::int32_t nId, Picture* pPicture) override;
    bool loadPictureSet(std::int32_t nGroup, std::int32_t nId, PictureSet* pSet);
    static bool reportUnreadable(const char* pszKind, std::int32_t nGroup, std::int32_t nId, bool bRead);
    // A data file the game goes on without: named once in the log.
    static void noteDamagedFile(const char* pszPath) { platformLogDamagedFile(pszPath, nullptr); }
    // The same for the sub-bank file that holds a group of the main bank.
    void noteDamagedGroup(std::int32_t nGroup, const char* pszWhy);
    bool captureScreen();
    bool drawCapturedScreen(std::uint8_t nFlags, std::uint16_t nAlpha);
    bool fillScreen(std::uint32_t nColour);
    bool isKeyReleased(std::uint8_t nScanCode, std::uint8_t* pLatch);
    bool isMouseButtonReleased(std::uint8_t nState, std::uint8_t* pLatch);
    bool playVideo(const char* pszFile, std::int32_t w1, std::int32_t h1, std::int32_t w2, std::int32_t h2);
    // Empties the main window's queue of key and mouse messages.
    void dropQueuedInputMessages();
    // A press that reached an event box before the box could be seen was
    // aimed at the running game beneath it: the box keeps it here (the
    // first one only) and the running game takes it as the input of its
    // next frame, so that no such click is lost.
    void keepPressForGame(const KeptPress& press);
    // False when no press is kept; a taken press is gone.
    bool takeKeptPress(KeptPress& press);
    // Sends a label to the trace window when one runs; nothing otherwise.
    void trace(const char* pszLabel);

    // Sound effects (sound_effect_bank.cpp).
    void playSoundEffect1();
    void playSoundEffect2();
    void playSoundEffect3();
    void playSoundEffect4();
    void playStoreSoundEffect6(const Store* pStore) override;
    void playSoundEffect7();
    void playSoundEffect8();
    void playSoundEffect11();
    void playSoundEffect12();
    void playSoundEffect40();
    void playSoundEffect13();
    void playSoundEffect14();

    // Voice thread and advisor (voice_thread.cpp).
    static DWORD voiceThreadProc(LPVOID pKernel);
    bool loadAdvisorFrames();
    void freeAdvisorFrames();
    bool isAdvisorIdle();
    void pushVoiceClip(std::int32_t nClip) override;
    void clearVoiceQueue();
    std::size_t voiceQueueLength();
    // Step 3 of the present step.
    void drawAdvisor();

    std::atomic<std::int32_t> m_nRefCount{0};
    HINSTANCE m_hInstance = nullptr;
    HWND m_hWnd = nullptr;
    std::int32_t m_nScreenHeight = 600;
    std::int32_t m_nScreenWidth = 800;
    std::uint8_t m_bBlitPresent = 0;
    IDirectDrawSurface7* m_pFrontSurface = nullptr;
    IDirectDrawSurface7* m_pBackSurface = nullptr;
    IDirectDraw7* m_pDirectDraw = nullptr;
    IDBAccess* m_pDataBank = nullptr;
    ICanvas* m_pCanvas = nullptr;
    // Set while the running game makes a frame nobody will see: m_pCanvas is
    // then a canvas that keeps nothing, views that draw through canvases of
    // their own skip their drawing, and the present step copies nothing.
    std::uint8_t m_bFrameUnseen = 0;
    Picture* m_pScreenCapture = nullptr;
    IKFont* m_pFont = nullptr;
    IKDirectInput* m_pInput = nullptr;
    IKDirectSound* m_pDirectSound = nullptr;
    IKMixer* m_pMixer = nullptr;
    IKEUIBuffer* m_pUIBuffer = nullptr;
    Picture** m_ppCursors = nullptr;
    std::int32_t m_nCursorCount = 0;
    GameWorld* m_pGameWorld = nullptr;
    // Month ends run since the program started, over every game played (a
    // long headless run counts its months by it across games).
    std::uint32_t m_nMonthEndsRun = 0;
    // A question (a message dialog with Cancel) waits for its answer:
    // Escape there would answer no (a script asks before pressing it).
    std::uint8_t m_bQuestionAsked = 0;
    // keepPressForGame's press; no button while none is kept.
    KeptPress m_keptPress;
    // Owned; made on first use.
    CityKernelHost* m_pCityHost = nullptr;
    ICityPictures* m_pCityPictures = nullptr;
    StoreViewSprites* m_pStoreViewSprites = nullptr;
    StoreViewRenderer* m_pStoreViewRenderer = nullptr;
    std::int32_t m_nGroundCellCount = 15;
    std::int32_t m_nShelfCount = 39;
    std::int32_t m_nWallTypeCount = 8;
    std::int32_t m_nDoorTypeCount = 2;
    std::int32_t m_nTotalIndustryType = 6;
    Store* m_pVisibleStore = nullptr;
    Picture* m_pFramePicture = nullptr;
    Picture* m_pCellOkPicture = nullptr;
    Picture* m_pCellErrorPicture = nullptr;
    std::int16_t m_cellMarkerOffset[2] = {0, 0};
    GoodsCatalogue* m_pGoodsCatalogue = nullptr;
    // The fixture table, also the sprite bank's; owned by the kernel.
    FixtureTable* m_pFixtureTable = nullptr;
    std::int32_t m_nGoodsThemeCount = 38;
    std::int32_t m_nGoodsCount = 153;
    CustomerList* m_pCustomerListA = nullptr;
    CustomerList* m_pCustomerListB = nullptr;
    CustomerPool* m_pPeoplePool = nullptr;
    std::uint8_t m_bStoreViewDirty = 0;
    MusicThread* m_pMusicThread = nullptr;
    SystemSettings* m_pSettings = nullptr;
    EventMessageBox* m_pEventMessageBox = nullptr;
    std::int32_t m_nRunState = RUNSTATE_QUIT;
    // Set when the window was closed (WM_QUIT reached the present step): the
    // scene loop and every frame loop end at their next look.
    std::atomic<bool> m_bQuitRequested{false};
    LoadingScreen* m_pLoadingScreen = nullptr;
    std::string m_sHeldMessage;
    HANDLE m_hVoiceThread = nullptr;
    std::atomic<std::uint8_t> m_bStopVoiceThread{0};
    std::atomic<std::int32_t> m_nVoiceClip{0};
    std::deque<std::int32_t> m_voiceQueue; // under m_voiceQueueLock
    PlatformCriticalSection m_voiceQueueLock;
    Picture** m_ppAdvisorFrames = nullptr;
    std::atomic<std::uint8_t> m_bAdvisorTalking{0};
    std::atomic<std::int32_t> m_nAdvisorState{ADVISOR_HIDDEN};
    std::atomic<std::uint8_t> m_bVoicePlaying{0};
    std::atomic<std::uint8_t> m_bVoiceEnabled{0};
    std::atomic<std::uint8_t> m_bFlushVoiceQueue{0};
    std::int32_t m_nFaceCount = 30;
    std::int32_t m_nCheatFaceCount = 9;
    SoundEffectBank* m_pSoundEffects = nullptr;
    NumberDisplay* m_pNumberDisplay = nullptr;
    std::uint8_t m_bShowMoney = 0;
    std::uint8_t m_bShowVersion = 0;
    // The master volume found at start-up, put back at shutdown.
    std::int32_t m_nSavedMixerVolume = 100;
    Picture m_versionPicture;
    std::uint8_t m_bViewResourcesLoaded = 0;
    // Whether that load gave what the screens need (the store view).
    bool m_bViewResourcesUsable = false;

    // Advisor overlay counters (main thread only).
    std::int32_t m_nAdvisorOffset = 0;
    std::int32_t m_nAdvisorMouthFrame = 0;
    DWORD m_nAdvisorMouthTime = 0;

    // The screens and steps the state machine runs (see scene_entries.h).
    SceneEntries m_sceneEntries;
    // Every message box of the kernel goes through here.
    KernelMessageBox m_messageBox = MessageBoxA;

    // Ends the music and voice threads and waits for them (the shutdown's
    // first steps; widget tests call it after Init to run without them).
    void stopSoundThreads();

private:
    // Shows an Init failure ("ERROR", owned by the main window) and gives -1.
    std::int32_t failInit(const char* pszMessage);
    // The steps of Init that make components and shared objects.
    std::int32_t initComponents();
    std::int32_t initDisplayAndCanvas();
    std::int32_t initFrontEnd();
    // Step 5 of the present step: lost surfaces come back.
    void restoreLostSurfaces();
    // Steps 5-7: the canvas onto the back surface and to the front.
    void copyToDisplay();

    // One pass of the machine: runs the screen of m_nRunState. False when
    // the state says to quit.
    bool runState();
    void runFirstPurchase();
    void runFirstStaffing();
};
