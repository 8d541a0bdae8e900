// The kernel object's life: construction, reference counting and the
// shutdown in its fixed order.
#include "ICanvas.h"
#include "IDBAccess.h"
#include "IKDirectInput.h"
#include "IKDirectSound.h"
#include "IKEUIBuffer.h"
#include "IKFont.h"
#include "IKMixer.h"
#include "InterfaceIds.h"
#include "kernel/city_kernel_host.h"
#include "kernel/game_kernel.h"
#include "kernel/game_world.h"
#include "simulation/city/city_host.h"
#include "simulation/customer.h"
#include "simulation/store_fixtures.h"
#include "kernel/goods_catalogue.h"
#include "kernel/music_thread.h"
#include "kernel/number_display.h"
#include "kernel/sound_effect_bank.h"
#include "kernel/system_settings.h"
#include "win32/ddraw.h"
#include "win32/threads.h"

namespace {

template <class T>
void releaseAndClear(T*& pObject)
{
    if (pObject != nullptr) {
        pObject->Release();
        pObject = nullptr;
    }
}

template <class T>
void deleteAndClear(T*& pObject)
{
    delete pObject;
    pObject = nullptr;
}

} // namespace

GameKernel::GameKernel() : m_sceneEntries(makeUnbuiltSceneEntries())
{
    m_ppCursors = new Picture*[CURSOR_SLOTS]();
    m_pCustomerListA = new CustomerList;
    m_pCustomerListA->reserve(10);
    m_pCustomerListB = new CustomerList;
    m_pCustomerListB->reserve(50);
}

KSTATUS GameKernel::QueryInterface(std::uint32_t nId, void** ppOut)
{
    if (ppOut == nullptr) {
        return K_FAIL;
    }
    *ppOut = nullptr;
    if (nId != IID_IKUnknown && nId != IID_IRQ5Kernel) {
        return K_FAIL;
    }
    *ppOut = static_cast<IRQ5Kernel*>(this);
    AddRef();
    return K_OK;
}

std::int32_t GameKernel::AddRef()
{
    return m_nRefCount.fetch_add(1, std::memory_order_relaxed) + 1;
}

std::int32_t GameKernel::Release()
{
    const std::int32_t nLeft = m_nRefCount.fetch_sub(1, std::memory_order_acq_rel) - 1;
    if (nLeft == 0) {
        delete this;
    }
    return nLeft;
}

void GameKernel::stopSoundThreads()
{
    if (m_pMusicThread != nullptr) {
        m_pMusicThread->stop();
        deleteAndClear(m_pMusicThread);
    }
    if (m_hVoiceThread != nullptr) {
        m_bStopVoiceThread = 1;
        ResumeThread(m_hVoiceThread);
        WaitForSingleObject(m_hVoiceThread, INFINITE);
        CloseHandle(m_hVoiceThread);
        m_hVoiceThread = nullptr;
    }
}

GameKernel::~GameKernel()
{
    // The settings are written first, while everything still stands.
    if (m_pSettings != nullptr) {
        m_pSettings->save();
    }
    // 2-3. Both threads end before any component they use goes.
    stopSoundThreads();
    // The views' resources (event box, store-view sprites) while the
    // components they were made with still stand.
    if (m_sceneEntries.releaseViewResources) {
        m_sceneEntries.releaseViewResources(*this);
    }
    // The display, data bank, canvas, font, hit regions and input.
    releaseAndClear(m_pBackSurface);
    releaseAndClear(m_pFrontSurface);
    releaseAndClear(m_pDirectDraw);
    releaseAndClear(m_pDataBank);
    releaseAndClear(m_pCanvas);
    releaseAndClear(m_pFont);
    releaseAndClear(m_pUIBuffer);
    releaseAndClear(m_pInput);
    // The kernel's own helpers.
    deleteAndClear(m_pSettings);
    deleteAndClear(m_pNumberDisplay);
    deleteAndClear(m_pSoundEffects);
    // Sound.
    releaseAndClear(m_pDirectSound);
    // The mixer puts the volume found at start-up back.
    if (m_pMixer != nullptr) {
        m_pMixer->SetVolume(m_nSavedMixerVolume);
        releaseAndClear(m_pMixer);
    }
    // The game world, pictures, goods catalogue and cursors.
    deleteAndClear(m_pGameWorld);
    deleteAndClear(m_pFramePicture);
    deleteAndClear(m_pGoodsCatalogue);
    deleteAndClear(m_pFixtureTable);
    for (std::int32_t i = 0; i < CURSOR_SLOTS; ++i) {
        delete m_ppCursors[i];
    }
    delete[] m_ppCursors;
    m_ppCursors = nullptr;
    m_nCursorCount = 0;
    // 10. After the game world: its stores give their customers back to the pool.
    deleteAndClear(m_pPeoplePool);
    deleteAndClear(m_pCustomerListA);
    deleteAndClear(m_pCustomerListB);
    freeAdvisorFrames();
    deleteAndClear(m_pScreenCapture);
    // The city's pictures after the city map that drew with them.
    deleteAndClear(m_pCityPictures);
    // 12. The city's six picture caches in the working directory.
    deleteCityTempFiles(*getCityHost());
    deleteAndClear(m_pCityHost);
    // 13. The version picture and the queue go with the object.
}
