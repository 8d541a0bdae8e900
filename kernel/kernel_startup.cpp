// GameKernel::Init and the game-settings counts it reads first.
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <limits>

#include "ICanvas.h"
#include "IDBAccess.h"
#include "IKDirectInput.h"
#include "IKDirectSound.h"
#include "IKEUIBuffer.h"
#include "IKFont.h"
#include "IKMixer.h"
#include "IRQ5INI.h"
#include "InterfaceIds.h"
#include "ObjHub.h"
#include "kernel/component_factory.h"
#include "kernel/game_kernel.h"
#include "kernel/game_world.h"
#include "kernel/goods_catalogue.h"
#include "kernel/music_thread.h"
#include "kernel/number_display.h"
#include "kernel/screen_format.h"
#include "kernel/sound_effect_bank.h"
#include "kernel/system_settings.h"
#include "platform/big5.h"
#include "platform/log.h"
#include "simulation/customer.h"
#include "simulation/game_random.h"
#include "win32/time.h"
#include "win32/module.h"
#include "win32/threads.h"

namespace {

constexpr const char* VERSION_TEXT = "2.01.02 ";
constexpr std::int32_t CURSOR_IDS[] = {1526, 1530, 1531, 1532, 1534, 1529, 1527, 1528, 1533, 1535};
// 100-ns steps from 1601 to 1970.
constexpr std::uint64_t FILETIME_UNIX_EPOCH = 116444736000000000ull;

// The program's generator starts from the seconds of the clock: the desktop's
// in a normal run, the fixed virtual start in a headless one, so a headless
// run repeats.
void seedGameRandomFromClock()
{
    SYSTEMTIME now{};
    FILETIME fileTime{};
    GetSystemTime(&now);
    std::uint64_t nSeconds = 0;
    if (SystemTimeToFileTime(&now, &fileTime)) {
        const std::uint64_t nTicks = (std::uint64_t{fileTime.dwHighDateTime} << 32) | fileTime.dwLowDateTime;
        nSeconds = nTicks > FILETIME_UNIX_EPOCH ? (nTicks - FILETIME_UNIX_EPOCH) / 10000000ull : 0;
    }
    gameSeedRandom(static_cast<std::uint32_t>(nSeconds));
}

} // namespace

std::int32_t GameKernel::failInit(const char* pszMessage)
{
    m_messageBox(m_hWnd, pszMessage, "ERROR", MB_OK);
    return -1;
}

std::int32_t GameKernel::Init(const KernelStartRecord* pRecord)
{
    // 1. The loader; without it no component can be made.
    if (!loadComponentLoader()) {
        return failInit("Initialize Kernel failed");
    }
    // The start record, the random seed and the counts of RQ5.ini.
    m_hInstance = pRecord->hInstance;
    m_hWnd = pRecord->hWnd;
    m_nScreenWidth = pRecord->nWidth;
    m_nScreenHeight = pRecord->nHeight;
    seedGameRandomFromClock();
    loadIniCounts("RQ5.ini");
    if (initComponents() < 0 || initDisplayAndCanvas() < 0 || initFrontEnd() < 0) {
        return -1;
    }
    // The goods catalogue and an empty game world.
    loadNewGoods();
    // The people pool; the store view's resources will come with it.
    m_pPeoplePool = new CustomerPool;
    m_pGameWorld = new GameWorld(this);
    return 0;
}

std::int32_t GameKernel::initComponents()
{
    // 5. The main data bank. The loader's own reference is released here
    // too, so that the bank is freed at shutdown.
    m_pDataBank = createComponent<IDBAccess>(IID_IDBAccess);
    if (m_pDataBank == nullptr) {
        return failInit("Initialize Kernel DB failed");
    }
    if (KFailed(m_pDataBank->Open(MAIN_DATA_BANK))) {
        KSafeRelease(m_pDataBank);
        return failInit("Initialize Kernel DB failed");
    }
    // 6. Input.
    m_pInput = createComponent<IKDirectInput>(IID_IKDirectInput);
    if (m_pInput == nullptr ||
        KFailed(m_pInput->Init(reinterpret_cast<KPlatformWindow*>(m_hWnd),
                               reinterpret_cast<KPlatformModule*>(m_hInstance), m_nScreenWidth, m_nScreenHeight)) ||
        KFailed(m_pInput->Acquire())) {
        return failInit("Initialize Kernel failed");
    }
    m_pInput->SetMousePosition(m_nScreenWidth / 2, m_nScreenHeight / 2);
    // 7. Sound: a missing component ends start-up without a message box;
    // only the log says why.
    m_pDirectSound = createComponent<IKDirectSound>(IID_IKDirectSound);
    if (m_pDirectSound == nullptr) {
        platformLog("start-up ends: the sound component cannot be made\n");
        return -1;
    }
    m_pDirectSound->Init(m_hWnd);
    // 8. Mixer.
    m_pMixer = createComponent<IKMixer>(IID_IKMixer);
    if (m_pMixer == nullptr) {
        return failInit("Initialize Kernel Mixer failed");
    }
    m_pMixer->Init(m_hWnd);
    // Settings, effects, number display and the paused music thread.
    m_pSettings = new SystemSettings(this);
    m_nSavedMixerVolume = m_pMixer->GetVolume();
    m_pSettings->load();
    m_pSoundEffects = new SoundEffectBank(this);
    m_pNumberDisplay = new NumberDisplay(this);
    m_pMusicThread = new MusicThread(m_pDirectSound->GetDirectSound());
    m_pMusicThread->pause();
    m_pEventMessageBox = nullptr;
    return 0;
}

std::int32_t GameKernel::initDisplayAndCanvas()
{
    // The display, then the screen pixel format it has.
    if (!InitDisplaySystem()) {
        m_messageBox(m_hWnd, big5Text("無法建立顯示系統"), big5Text("初始失敗"), MB_OK);
        return -1;
    }
    if (!chooseScreenFormat()) {
        return failInit("Initialize Display Format failed");
    }
    // The money digits were read before the format was known.
    if (m_pNumberDisplay != nullptr) {
        m_pNumberDisplay->adaptToScreen();
    }
    trace("Create Canvas");
    char szId[16];
    std::snprintf(szId, sizeof szId, "0x%x", screenCanvasInterfaceId());
    trace(szId);
    // 16. The canvas, black on both surfaces.
    m_pCanvas = createComponent<ICanvas>(screenCanvasInterfaceId());
    if (m_pCanvas == nullptr) {
        return failInit("Initialize Canvas15 failed");
    }
    const CanvasDesc desc{CANVAS_DEPTH_PLANE, m_nScreenWidth, m_nScreenHeight};
    if (KFailed(m_pCanvas->Create(&desc))) {
        return failInit("Initialize Kernel failed");
    }
    fillScreen(0);
    m_pCanvas->CopyToSurface(m_pBackSurface != nullptr ? m_pBackSurface : m_pFrontSurface);
    m_pCanvas->CopyToSurface(m_pFrontSurface);
    // The picture that holds screen captures.
    m_pScreenCapture = new Picture();
    return 0;
}

std::int32_t GameKernel::initFrontEnd()
{
    // 18. Font.
    m_pFont = createComponent<IKFont>(IID_IKFont);
    if (m_pFont == nullptr) {
        return failInit("Initialize System Font failed");
    }
    m_pFont->Init(m_nScreenWidth, m_nScreenHeight);
    // 19. Hit regions.
    m_pUIBuffer = createComponent<IKEUIBuffer>(IID_IKEUIBuffer);
    const UIBufferDesc uiDesc{0, 255, m_nScreenWidth, m_nScreenHeight};
    if (m_pUIBuffer == nullptr || KFailed(m_pUIBuffer->Init(&uiDesc))) {
        return failInit("Initialize Kernel failed");
    }
    // 20. The voice thread waits for the advisor pictures.
    m_hVoiceThread = CreateThread(nullptr, 0, voiceThreadProc, this, CREATE_SUSPENDED, nullptr);
    if (m_hVoiceThread == nullptr) {
        return failInit("Initialize Kernel failed");
    }
    SetThreadPriority(m_hVoiceThread, THREAD_PRIORITY_NORMAL);
    loadAdvisorFrames();
    ResumeThread(m_hVoiceThread);
    // 21. Cursors.
    for (const std::int32_t nId : CURSOR_IDS) {
        m_ppCursors[m_nCursorCount] = new Picture();
        loadPicture(0, nId, m_ppCursors[m_nCursorCount]);
        ++m_nCursorCount;
    }
    // The version text, white on blue.
    m_versionPicture.createText(m_pFont, VERSION_TEXT, 0xFFFFFF, 0xFF0000);
    return 0;
}

bool GameKernel::loadIniCounts(const char* pszFileName)
{
    constexpr const char* CAPTION = "RQ5INIDLL.dll";
    HMODULE hLibrary = LoadLibraryA("RQ5INIDLL.dll");
    if (hLibrary == nullptr) {
        m_messageBox(nullptr, "LoadLibrary error", CAPTION, MB_OK);
        return false;
    }
    auto pfnCreate = reinterpret_cast<PFN_CreateInstance>(GetProcAddress(hLibrary, "CreateInstance"));
    if (pfnCreate == nullptr) {
        m_messageBox(nullptr, "GetProcAddress error", CAPTION, MB_OK);
        return false;
    }
    IKUnknown* pObject = pfnCreate(nullptr);
    if (pObject == nullptr) {
        m_messageBox(nullptr, "CallCreateInstance Failed.", CAPTION, MB_OK);
        return false;
    }
    IRQ5INI* pIni = nullptr;
    if (KFailed(pObject->QueryInterface(IID_IRQ5INI, reinterpret_cast<void**>(&pIni)))) {
        m_messageBox(nullptr, "Could not get interface IRQ5INI.", CAPTION, MB_OK);
        pObject->Release();
        return true;
    }
    bool bLoaded = !KFailed(pIni->Load(pszFileName));
    if (!bLoaded) {
        m_messageBox(nullptr, "Initail Error!!", CAPTION, MB_OK);
    } else {
        // A count is never negative, and the goods tables have their bounds:
        // a damaged file's counts are brought into range, with a log line.
        constexpr std::int32_t ANY = std::numeric_limits<std::int32_t>::max();
        const struct {
            const char* pszKey;
            std::int32_t* pnField;
            std::int32_t nHighest;
        } keys[] = {{"m_nGroundCellCount", &m_nGroundCellCount, ANY},
                    {"m_nShelfCount", &m_nShelfCount, ANY},
                    {"m_nTotalIndustryType", &m_nTotalIndustryType, ANY},
                    {"m_nWallTypeCount", &m_nWallTypeCount, ANY},
                    {"m_nDoorTypeCount", &m_nDoorTypeCount, ANY},
                    {"m_nGoodsThemeCount", &m_nGoodsThemeCount, MAX_GOODS_THEMES},
                    {"m_nGoodsCount", &m_nGoodsCount, MAX_GOODS},
                    {"FaceCount", &m_nFaceCount, ANY},
                    {"CheatFaceCount", &m_nCheatFaceCount, ANY}};
        for (const auto& key : keys) {
            pIni->GetValue(key.pszKey, key.pnField);
            const std::int32_t nClamped = std::clamp(*key.pnField, 0, key.nHighest);
            if (nClamped != *key.pnField) {
                platformLog("%s: %s %d is out of range; %d is used", pszFileName, key.pszKey, *key.pnField, nClamped);
                *key.pnField = nClamped;
            }
        }
    }
    // Released on every way out, which the failed load did not.
    pIni->Release();
    pObject->Release();
    return bLoaded;
}
