// The DirectSound object and its secondary buffers over our mixer.
#include <algorithm>
#include <atomic>
#include <cmath>
#include <memory>
#include <new>
#include <vector>

#include "com_answer.h"
#include "com_object.h"
#include "dsound/sound_device.h"
#include "platform/failure.h"
#include "platform/log.h"
#include "win32/dsound.h"

namespace {

using rq5sound::SoundDevice;

// Largest buffer we make: far above any sound of the game, small enough
// that a corrupt size cannot exhaust memory.
constexpr DWORD kMaxBufferBytes = 256u << 20;

// Accepts only plain PCM that is mono or stereo, 8- or 16-bit, at 100 to 192000 Hz, and whose
// block alignment equals channels times bytes per sample. For example, stereo 16-bit needs
// nBlockAlign 4. Anything else makes CreateSoundBuffer return DSERR_BADFORMAT, so a MixVoice only
// ever steps through blocks of the size it expects.
bool isPlayableFormat(const WAVEFORMATEX& format)
{
    return format.wFormatTag == WAVE_FORMAT_PCM && (format.nChannels == 1 || format.nChannels == 2) &&
           (format.wBitsPerSample == 8 || format.wBitsPerSample == 16) &&
           format.nBlockAlign == format.nChannels * format.wBitsPerSample / 8 && format.nSamplesPerSec >= 100 &&
           format.nSamplesPerSec <= 192000;
}

// A secondary buffer that owns its PCM bytes and a MixVoice pointing into them. The device keeps
// only a raw pointer to the voice, so the voice must leave the device's list before the bytes and
// the voice are destroyed.
class SoundBuffer final : public ComObject<IDirectSoundBuffer>
{
public:
    SoundBuffer(std::shared_ptr<SoundDevice> pDevice, DWORD dwFlags, std::vector<BYTE>&& data,
                const WAVEFORMATEX& format)
        : m_pDevice(std::move(pDevice)), m_dwFlags(dwFlags), m_data(std::move(data))
    {
        m_voice.m_nChannels = format.nChannels;
        m_voice.m_nBytesPerSample = format.wBitsPerSample / 8;
        m_voice.m_nRate = format.nSamplesPerSec;
        m_voice.m_nBlockAlign = format.nBlockAlign;
        // Only whole blocks count as frames, so trailing bytes are never played. For example, 1001
        // bytes with block 4 give 250 frames.
        m_voice.m_nFrames = static_cast<DWORD>(m_data.size()) / format.nBlockAlign;
        // m_data is never resized after construction, so this pointer stays valid for the buffer's
        // life.
        m_voice.m_pData = m_data.data();
    }

    ~SoundBuffer() override
    {
        // The device mutex keeps the audio callback from mixing this voice while it is removed.
        std::lock_guard lock(m_pDevice->mutex());
        m_pDevice->removeVoice(&m_voice);
    }

    HRESULT QueryInterface(REFIID riid, void** ppv) override
    {
        return answerInterface<IDirectSoundBuffer>(this, riid, ppv, {IID_IDirectSoundBuffer});
    }

    HRESULT GetCurrentPosition(DWORD* pnPlayCursor, DWORD* pnWriteCursor) override
    {
        // lockCaughtUp first moves every voice on to the current time, so the cursor includes
        // playback that has happened since the last call, even on the clocked headless output.
        const auto lock = m_pDevice->lockCaughtUp();
        const DWORD nPlay = m_voice.playFrame() * m_voice.m_nBlockAlign;
        // The write cursor runs about 10 ms ahead of a playing buffer.
        DWORD nWrite = nPlay;
        if (m_voice.m_bPlaying) {
            // rate/100 frames is 10 ms. For example, at 22050 Hz with block 4 the write cursor is
            // 220*4 = 880 bytes past the play cursor, wrapped modulo the buffer size. A stopped
            // buffer reports both cursors equal.
            nWrite = static_cast<DWORD>((nPlay + (m_voice.m_nRate / 100) * m_voice.m_nBlockAlign) % size());
        }
        if (pnPlayCursor != nullptr) {
            *pnPlayCursor = nPlay;
        }
        if (pnWriteCursor != nullptr) {
            *pnWriteCursor = nWrite;
        }
        return DS_OK;
    }

    HRESULT GetStatus(DWORD* pnStatus) override
    {
        if (pnStatus == nullptr) {
            return DSERR_INVALIDPARAM;
        }
        const auto lock = m_pDevice->lockCaughtUp();
        *pnStatus = 0;
        if (m_voice.m_bPlaying) {
            *pnStatus = DSBSTATUS_PLAYING | (m_voice.m_bLooping ? DSBSTATUS_LOOPING : 0);
        }
        return DS_OK;
    }

    HRESULT GetVolume(LONG* pnVolume) override
    {
        if (pnVolume == nullptr) {
            return DSERR_INVALIDPARAM;
        }
        if ((m_dwFlags & DSBCAPS_CTRLVOLUME) == 0) {
            return DSERR_CONTROLUNAVAIL;
        }
        *pnVolume = m_nVolume.load();
        return DS_OK;
    }

    HRESULT Lock(DWORD nOffset, DWORD nBytes, LPVOID* ppPart1, DWORD* pnBytes1, LPVOID* ppPart2, DWORD* pnBytes2,
                 DWORD dwFlags) override
    {
        if (ppPart1 == nullptr || pnBytes1 == nullptr) {
            return DSERR_INVALIDPARAM;
        }
        if (dwFlags & DSBLOCK_FROMWRITECURSOR) {
            // The caller's offset is replaced by the write cursor.
            GetCurrentPosition(nullptr, &nOffset);
        }
        if (dwFlags & DSBLOCK_ENTIREBUFFER) {
            nBytes = size();
        }
        // An offset past the end, an empty length or a length over the whole buffer is rejected. A
        // range that runs past the end is split, and its second part starts at byte 0.
        if (nOffset >= size() || nBytes == 0 || nBytes > size()) {
            return DSERR_INVALIDPARAM;
        }
        // For example, with size 1000, offset 800 and 400 bytes, the first part is 200 bytes at
        // 800 and the second part is 200 bytes at 0.
        const DWORD nFirst = std::min(nBytes, size() - nOffset);
        const DWORD nSecond = nBytes - nFirst;
        // Only a lock that wraps needs the second pair of out-pointers; otherwise they may be
        // null.
        if (nSecond != 0 && (ppPart2 == nullptr || pnBytes2 == nullptr)) {
            return DSERR_INVALIDPARAM;
        }
        *ppPart1 = m_data.data() + nOffset;
        *pnBytes1 = nFirst;
        if (ppPart2 != nullptr) {
            *ppPart2 = nSecond != 0 ? m_data.data() : nullptr;
        }
        if (pnBytes2 != nullptr) {
            *pnBytes2 = nSecond;
        }
        return DS_OK;
    }

    HRESULT Unlock(LPVOID pPart1, DWORD nBytes1, LPVOID pPart2, DWORD nBytes2) override
    {
        // Writes went straight into m_data through the pointers Lock returned, so nothing is
        // copied here. The parts are only checked to lie inside the buffer.
        if (!isInside(pPart1, nBytes1) || (pPart2 != nullptr && !isInside(pPart2, nBytes2))) {
            return DSERR_INVALIDPARAM;
        }
        return DS_OK;
    }

    HRESULT Play(DWORD nReserved1, DWORD nPriority, DWORD dwFlags) override
    {
        if (nReserved1 != 0 || nPriority != 0) {
            return DSERR_INVALIDPARAM;
        }
        const auto lock = m_pDevice->lockCaughtUp();
        // Once the DirectSound object has closed the device, Play reports the buffer lost instead
        // of adding a voice.
        if (!m_pDevice->isOpen()) {
            return DSERR_BUFFERLOST;
        }
        m_voice.m_bLooping = (dwFlags & DSBPLAY_LOOPING) != 0;
        // A buffer of zero frames never starts. Play does not rewind, so playback resumes where
        // the voice stands. addVoice ignores a voice that is already listed.
        m_voice.m_bPlaying = m_voice.m_nFrames != 0;
        if (m_voice.m_bPlaying) {
            m_pDevice->addVoice(&m_voice);
        }
        return DS_OK;
    }

    HRESULT SetCurrentPosition(DWORD nPosition) override
    {
        if (nPosition >= size()) {
            return DSERR_INVALIDPARAM;
        }
        const auto lock = m_pDevice->lockCaughtUp();
        // A byte position is rounded down to a whole frame.
        m_voice.rewindTo(nPosition / m_voice.m_nBlockAlign);
        return DS_OK;
    }

    HRESULT SetVolume(LONG nVolume) override
    {
        if ((m_dwFlags & DSBCAPS_CTRLVOLUME) == 0) {
            return DSERR_CONTROLUNAVAIL;
        }
        if (nVolume < DSBVOLUME_MIN || nVolume > DSBVOLUME_MAX) {
            return DSERR_INVALIDPARAM;
        }
        std::lock_guard lock(m_pDevice->mutex());
        m_nVolume = nVolume;
        // Hundredths of a decibel to an amplitude factor.
        m_voice.m_fGain = static_cast<float>(std::pow(10.0, nVolume / 2000.0));
        return DS_OK;
    }

    HRESULT Stop() override
    {
        const auto lock = m_pDevice->lockCaughtUp();
        // The position is kept, so a later Play resumes from it.
        m_voice.m_bPlaying = false;
        m_pDevice->removeVoice(&m_voice);
        return DS_OK;
    }

    // Our buffers live in ordinary memory and are never lost.
    HRESULT Restore() override { return DS_OK; }

private:
    DWORD size() const { return static_cast<DWORD>(m_data.size()); }

    // The pointer may equal the end of the data only if nBytes is 0. Otherwise nBytes must fit
    // between the pointer and the end.
    bool isInside(const void* p, DWORD nBytes) const
    {
        const auto* pByte = static_cast<const BYTE*>(p);
        return pByte >= m_data.data() && pByte <= m_data.data() + m_data.size() &&
               nBytes <= static_cast<std::size_t>(m_data.data() + m_data.size() - pByte);
    }

    std::shared_ptr<SoundDevice> m_pDevice;
    DWORD m_dwFlags;
    std::vector<BYTE> m_data;
    rq5sound::MixVoice m_voice;
    // The volume is atomic so GetVolume can read it without the device mutex. The gain the mixer
    // uses lives in m_voice and changes only under the lock.
    std::atomic<LONG> m_nVolume{DSBVOLUME_MAX};
};

// The device object. Every buffer it creates shares its SoundDevice.
class DirectSoundObject final : public ComObject<IDirectSound>
{
public:
    explicit DirectSoundObject(std::shared_ptr<SoundDevice> pDevice) : m_pDevice(std::move(pDevice)) {}
    // Closing stops and unlists every voice, so buffers that outlive this object stay silent and
    // their Play returns DSERR_BUFFERLOST.
    ~DirectSoundObject() override { m_pDevice->close(); }

    HRESULT QueryInterface(REFIID riid, void** ppv) override
    {
        return answerInterface<IDirectSound>(this, riid, ppv, {IID_IDirectSound});
    }

    HRESULT CreateSoundBuffer(LPCDSBUFFERDESC pDesc, LPDIRECTSOUNDBUFFER* ppBuffer, void* pOuter) override
    {
        if (ppBuffer == nullptr) {
            return DSERR_INVALIDPARAM;
        }
        *ppBuffer = nullptr;
        if (pDesc == nullptr || pDesc->dwSize != sizeof(DSBUFFERDESC) || pOuter != nullptr) {
            return DSERR_INVALIDPARAM;
        }
        if (pDesc->dwFlags & DSBCAPS_PRIMARYBUFFER) {
            platformUnsupported("IDirectSound::CreateSoundBuffer of a primary buffer");
            return DSERR_INVALIDCALL;
        }
        if (pDesc->lpwfxFormat == nullptr || !isPlayableFormat(*pDesc->lpwfxFormat)) {
            return DSERR_BADFORMAT;
        }
        // The buffer must hold at least one frame and at most kMaxBufferBytes.
        if (pDesc->dwBufferBytes < pDesc->lpwfxFormat->nBlockAlign || pDesc->dwBufferBytes > kMaxBufferBytes) {
            return DSERR_INVALIDPARAM;
        }
        if (platformShouldFail("CreateSoundBuffer")) {
            return DSERR_OUTOFMEMORY;
        }
        try {
            // The buffer starts silent: 0x80 for 8-bit unsigned samples, which sampleAt maps to
            // zero, and 0 for 16-bit samples.
            std::vector<BYTE> data(pDesc->dwBufferBytes, pDesc->lpwfxFormat->wBitsPerSample == 8 ? 0x80 : 0);
            *ppBuffer = new SoundBuffer(m_pDevice, pDesc->dwFlags, std::move(data), *pDesc->lpwfxFormat);
        } catch (const std::bad_alloc&) {
            return DSERR_OUTOFMEMORY;
        }
        return DS_OK;
    }

    HRESULT SetCooperativeLevel(HWND, DWORD nLevel) override
    {
        // Only the normal and priority levels are accepted, and the window handle is ignored.
        if (nLevel != DSSCL_NORMAL && nLevel != DSSCL_PRIORITY) {
            return DSERR_INVALIDPARAM;
        }
        return platformShouldFail("SetCooperativeLevel", "DirectSound") ? DSERR_GENERIC : DS_OK;
    }

private:
    std::shared_ptr<SoundDevice> m_pDevice;
};

} // namespace

// Only the default device, given as a null pointer, is offered. A SoundDevice that fails to open
// is released and the call returns DSERR_NODRIVER.
HRESULT DirectSoundCreate(const void* pDevice, LPDIRECTSOUND* ppDirectSound, void* pOuter)
{
    if (ppDirectSound == nullptr || pOuter != nullptr) {
        return DSERR_INVALIDPARAM;
    }
    *ppDirectSound = nullptr;
    if (pDevice != nullptr) {
        platformUnsupported("DirectSoundCreate for a device other than the default");
        return DSERR_NODRIVER;
    }
    if (platformShouldFail("DirectSoundCreate")) {
        return DSERR_NODRIVER;
    }
    auto pSoundDevice = std::make_shared<SoundDevice>();
    if (!pSoundDevice->open()) {
        return DSERR_NODRIVER;
    }
    *ppDirectSound = new (std::nothrow) DirectSoundObject(std::move(pSoundDevice));
    return *ppDirectSound != nullptr ? DS_OK : DSERR_OUTOFMEMORY;
}
