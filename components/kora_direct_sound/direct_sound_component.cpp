// KoraDirectSound: eight sound slots on one DirectSound object.
#include <algorithm>
#include <cstring>
#include <vector>

#include "IKDirectSound.h"
#include "KComponent.h"
#include "platform/big5.h"
#include "win32/messagebox.h"
#include "wave_file.h"

namespace {


// The volume Init resets to, and the upper bound SetVolume clamps to.
constexpr int kFullVolume = 100;

// Volume 0..100 to attenuation in hundredths of a decibel: 100 is 0, 0 is -3000.
LONG attenuationFor(int nVolume)
{
    // Linear in steps of 30: volume 50 gives 1500 - 3000 = -1500, and volume 0 gives -3000, so
    // nothing quieter than -30 dB is ever set.
    return nVolume * 3000 / 100 - 3000;
}

// Inverse of attenuationFor over the range it produces: -1500 gives (-150000 + 300000) / 3000 =
// 50, and 0 gives 100.
int volumeFor(LONG nAttenuation)
{
    return (100 * nAttenuation + 300000) / 3000;
}

class DirectSoundComponent final : public KComponent<IKDirectSound, IID_IKDirectSound>
{
public:
    ~DirectSoundComponent() override { Shutdown(); }

    bool Init(HWND hWindow) override
    {
        // Re-initialising first frees every slot and the old DirectSound object, so no buffer
        // outlives the object that made it.
        Shutdown();
        m_bInitialised = false;
        m_nVolume = kFullVolume;
        const HRESULT hr = DirectSoundCreate(nullptr, &m_pDirectSound, nullptr);
        if (hr < 0) {
            // A missing driver gets its own Big5 message, and any other creation failure gets a
            // second one. Either way the component stays uninitialised and every slot call is
            // refused.
            MessageBoxA(hWindow, hr == DSERR_NODRIVER ? big5Text("找不到音效卡驅動程式!!!") : big5Text("無法建立DirectSound物件!!!"), "", MB_OK);
            return false;
        }
        // On failure the object is kept but m_bInitialised stays false, so slot calls are refused.
        // Shutdown or the next Init releases the object.
        if (m_pDirectSound->SetCooperativeLevel(hWindow, DSSCL_PRIORITY) < 0) {
            return false;
        }
        m_bInitialised = true;
        return true;
    }

    bool Shutdown() override
    {
        for (BYTE nSlot = 0; nSlot < KDS_SLOT_COUNT; ++nSlot) {
            freeSlot(nSlot);
        }
        KSafeRelease(m_pDirectSound);
        m_bInitialised = false;
        return true;
    }

    bool LoadWave(BYTE nSlot, const char* pszFileName) override
    {
        if (!m_bInitialised || nSlot >= KDS_SLOT_COUNT) {
            return false;
        }
        // The slot is emptied before the file is read, so a failed load leaves it empty rather
        // than still holding the previous sound.
        Unload(nSlot);
        std::vector<BYTE> samples;
        WAVEFORMATEX format{};
        if (pszFileName == nullptr || !readPcmWaveFile(pszFileName, format, samples)) {
            return false;
        }
        m_format = format;
        return fillSlot(nSlot, std::move(samples), format);
    }

    bool LoadMemory(BYTE nSlot, const void* pData, WAVEFORMATEX format, DWORD nLength) override
    {
        if (!m_bInitialised || nSlot >= KDS_SLOT_COUNT) {
            return false;
        }
        Unload(nSlot);
        if (pData == nullptr || nLength == 0) {
            return false;
        }
        // Whatever tag the caller passed, the buffer is made as plain PCM with no extra format
        // bytes.
        format.wFormatTag = WAVE_FORMAT_PCM;
        format.cbSize = 0;
        const auto* pBytes = static_cast<const BYTE*>(pData);
        // The caller's bytes are copied, so pData need not outlive the call.
        return fillSlot(nSlot, std::vector<BYTE>(pBytes, pBytes + nLength), format);
    }

    bool Unload(BYTE nSlot) override
    {
        if (!m_bInitialised || nSlot >= KDS_SLOT_COUNT) {
            return false;
        }
        freeSlot(nSlot);
        return true;
    }

    bool Play(BYTE nSlot, BYTE bLoop) override
    {
        IDirectSoundBuffer* pBuffer = usableBuffer(nSlot);
        if (pBuffer == nullptr) {
            return false;
        }
        // Stopping and rewinding make Play start from the first sample, even when the slot is
        // already playing.
        pBuffer->Stop();
        pBuffer->SetCurrentPosition(0);
        // Only a bLoop of exactly 1 loops; any other value plays once.
        return pBuffer->Play(0, 0, bLoop == 1 ? DSBPLAY_LOOPING : 0) >= 0;
    }

    void Stop(BYTE nSlot) override
    {
        if (IDirectSoundBuffer* pBuffer = usableBuffer(nSlot)) {
            pBuffer->Stop();
        }
    }

    bool SetVolume(int nVolume) override
    {
        if (!m_bInitialised) {
            return false;
        }
        // For example, 150 is stored as 100 and -5 as 0. The one volume goes to every loaded slot
        // here, and fillSlot gives it to slots loaded later.
        m_nVolume = std::clamp(nVolume, 0, kFullVolume);
        for (IDirectSoundBuffer* pBuffer : m_apBuffers) {
            if (pBuffer != nullptr) {
                pBuffer->SetVolume(attenuationFor(m_nVolume));
            }
        }
        return true;
    }

    bool IsPlaying(BYTE nSlot) override
    {
        if (nSlot >= KDS_SLOT_COUNT || m_apBuffers[nSlot] == nullptr) {
            return false;
        }
        DWORD nStatus = 0;
        return m_apBuffers[nSlot]->GetStatus(&nStatus) >= 0 && nStatus == DSBSTATUS_PLAYING;
    }

    int GetVolume(BYTE nSlot) override
    {
        // An empty or invalid slot has no volume to read: the stored one stands.
        IDirectSoundBuffer* pBuffer = usableBuffer(nSlot);
        LONG nAttenuation = 0;
        if (pBuffer != nullptr && pBuffer->GetVolume(&nAttenuation) >= 0) {
            // The buffer's attenuation replaces the shared volume, so the slot read last decides
            // what later loads get.
            m_nVolume = volumeFor(nAttenuation);
        }
        return m_nVolume;
    }

    IDirectSound* GetDirectSound() override { return m_pDirectSound; }

private:
    // Null for an uninitialised component, an out-of-range slot or an empty slot; callers treat
    // all three alike.
    IDirectSoundBuffer* usableBuffer(BYTE nSlot) const
    {
        if (!m_bInitialised || nSlot >= KDS_SLOT_COUNT) {
            return nullptr;
        }
        return m_apBuffers[nSlot];
    }

    void freeSlot(BYTE nSlot)
    {
        if (m_apBuffers[nSlot] != nullptr) {
            m_apBuffers[nSlot]->Stop();
            KSafeRelease(m_apBuffers[nSlot]);
        }
        m_aData[nSlot].clear();
        // The sample memory is given back instead of keeping its capacity for the next load.
        m_aData[nSlot].shrink_to_fit();
        m_anLength[nSlot] = 0;
    }

    // Makes the slot's buffer for the samples, fills it and sets its volume.
    bool fillSlot(BYTE nSlot, std::vector<BYTE>&& samples, const WAVEFORMATEX& format)
    {
        m_aData[nSlot] = std::move(samples);
        m_anLength[nSlot] = static_cast<DWORD>(m_aData[nSlot].size());
        WAVEFORMATEX bufferFormat = format;
        DSBUFFERDESC desc{};
        desc.dwSize = sizeof(desc);
        desc.dwFlags = DSBCAPS_CTRLFREQUENCY | DSBCAPS_CTRLPAN | DSBCAPS_CTRLVOLUME;
        desc.dwBufferBytes = m_anLength[nSlot];
        desc.lpwfxFormat = &bufferFormat;
        // If the buffer is made but the copy fails, freeSlot releases it, so a slot never keeps an
        // unfilled buffer.
        if (m_pDirectSound->CreateSoundBuffer(&desc, &m_apBuffers[nSlot], nullptr) < 0 || !copyIntoBuffer(nSlot)) {
            freeSlot(nSlot);
            return false;
        }
        m_apBuffers[nSlot]->SetVolume(attenuationFor(m_nVolume));
        return true;
    }

    bool copyIntoBuffer(BYTE nSlot)
    {
        IDirectSoundBuffer* pBuffer = m_apBuffers[nSlot];
        void* pPart1 = nullptr;
        void* pPart2 = nullptr;
        DWORD nBytes1 = 0;
        DWORD nBytes2 = 0;
        const DWORD nLength = m_anLength[nSlot];
        HRESULT hr = pBuffer->Lock(0, nLength, &pPart1, &nBytes1, &pPart2, &nBytes2, 0);
        // A lost buffer is restored once and locked again; a second failure gives up.
        if (hr == DSERR_BUFFERLOST) {
            pBuffer->Restore();
            hr = pBuffer->Lock(0, nLength, &pPart1, &nBytes1, &pPart2, &nBytes2, 0);
        }
        if (hr < 0) {
            return false;
        }
        const BYTE* pData = m_aData[nSlot].data();
        std::memcpy(pPart1, pData, nBytes1);
        // Lock can return the region in two parts; the second part continues the data right after
        // the first part's bytes.
        if (pPart2 != nullptr) {
            std::memcpy(pPart2, pData + nBytes1, nBytes2);
        }
        return pBuffer->Unlock(pPart1, nBytes1, pPart2, nBytes2) >= 0;
    }

    IDirectSound* m_pDirectSound = nullptr;
    std::vector<BYTE> m_aData[KDS_SLOT_COUNT];
    DWORD m_anLength[KDS_SLOT_COUNT] = {};
    // Null marks an empty slot. Each entry is owned here and released by freeSlot.
    IDirectSoundBuffer* m_apBuffers[KDS_SLOT_COUNT] = {};
    WAVEFORMATEX m_format{};
    bool m_bInitialised = false;
    int m_nVolume = kFullVolume;
};

} // namespace

K_EXPORT IKUnknown* CreateInstance(void*)
{
    return KCreateComponent<DirectSoundComponent>();
}
