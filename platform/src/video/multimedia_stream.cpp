// The multimedia-streaming stand-in: a stream over one video file, its
// primary video stream, and the DirectDraw sample whose Update decodes the
// next frame into the sample's surface. The sound track, when wanted, is one
// static DirectSound buffer that plays while the stream runs.
#include <atomic>
#include <cstring>
#include <memory>
#include <mutex>
#include <new>
#include <string>

#include "com_answer.h"
#include "com_object.h"
#include "platform/display.h"
#include "platform/failure.h"
#include "platform/log.h"
#include "platform/video_file.h"
#include "win32/dsound.h"
#include "win32/mmstream.h"

namespace {

// What the stream's objects share: the open file, the run state and the
// sound. The mutex guards all of it.
struct StreamCore
{
    // Held by Update for a whole frame decode, so SetState, Seek and OpenFile wait for a frame in
    // progress.
    std::mutex mutex;
    PlatformVideoReader reader;
    // Set once by a successful OpenFile and never cleared; every call that needs the file checks
    // it first.
    bool bOpen = false;
    // Only SetState changes it; Update decodes only in STREAMSTATE_RUN.
    STREAM_STATE eState = STREAMSTATE_STOP;
    // Holds the reference QueryInterface gave AddMediaStream; null when audio was added without a
    // DirectSound object, so then no sound track is made.
    IDirectSound* pSound = nullptr;
    // Made by makeSoundTrack during OpenFile; both references are released when the last owner of
    // the core goes.
    IDirectSoundBuffer* pSoundTrack = nullptr;

    ~StreamCore()
    {
        if (pSoundTrack != nullptr) {
            pSoundTrack->Release();
        }
        if (pSound != nullptr) {
            pSound->Release();
        }
    }

    // Makes the sound-track buffer from the decoded sound; the video plays
    // on without sound when it cannot be made.
    void makeSoundTrack()
    {
        const std::vector<std::int16_t>& samples = reader.sound();
        // Without a DirectSound object or decoded sound there is no buffer, and SetState and Seek
        // then skip the sound.
        if (pSound == nullptr || samples.empty()) {
            return;
        }
        WAVEFORMATEX format{};
        format.wFormatTag = WAVE_FORMAT_PCM;
        format.nChannels = 2;
        format.nSamplesPerSec = PlatformVideoReader::kSoundRate;
        format.wBitsPerSample = 16;
        // Stereo 16-bit PCM: one frame is 2 channels × 2 bytes = 4, so nAvgBytesPerSec is 4 times
        // the rate.
        format.nBlockAlign = 4;
        format.nAvgBytesPerSec = format.nSamplesPerSec * 4;
        DSBUFFERDESC desc{};
        desc.dwSize = sizeof(desc);
        desc.dwFlags = DSBCAPS_CTRLVOLUME;
        // The whole track fits one buffer at 2 bytes per int16 sample: 88200 samples make 176400
        // bytes.
        desc.dwBufferBytes = static_cast<DWORD>(samples.size() * sizeof(std::int16_t));
        desc.lpwfxFormat = &format;
        void* pData = nullptr;
        DWORD nBytes = 0;
        // Either failure releases a buffer already made and leaves pSoundTrack null.
        if (pSound->CreateSoundBuffer(&desc, &pSoundTrack, nullptr) < 0 ||
            pSoundTrack->Lock(0, 0, &pData, &nBytes, nullptr, nullptr, DSBLOCK_ENTIREBUFFER) < 0) {
            platformLog("video: the sound track cannot be played");
            if (pSoundTrack != nullptr) {
                pSoundTrack->Release();
                pSoundTrack = nullptr;
            }
            return;
        }
        // nBytes is the size Lock returned for the whole buffer.
        std::memcpy(pData, samples.data(), nBytes);
        pSoundTrack->Unlock(pData, nBytes, nullptr, 0);
    }
};

class StreamSample final : public ComObject<IDirectDrawStreamSample>
{
public:
    StreamSample(std::shared_ptr<StreamCore> pCore, IDirectDrawSurface7* pSurface, const RECT& rect,
                 PlatformPixelFormat eFormat)
        : m_pCore(std::move(pCore)), m_pSurface(pSurface), m_rect(rect), m_eFormat(eFormat)
    {
    }

    HRESULT QueryInterface(REFIID riid, void** ppv) override
    {
        return answerInterface<IDirectDrawStreamSample>(this, riid, ppv, {IID_IDirectDrawStreamSample});
    }

    // Only the blocking form: decodes one frame into the sample's surface under the core mutex,
    // giving S_OK for a frame, MS_S_ENDOFSTREAM at the end and MS_E_BADFILE on a decode error.
    HRESULT Update(DWORD, HANDLE hEvent, void* pfnApc, DWORD_PTR) override
    {
        if (hEvent != nullptr || pfnApc != nullptr) {
            platformUnsupported("IStreamSample::Update without waiting");
            return E_NOTIMPL;
        }
        std::lock_guard lock(m_pCore->mutex);
        // SetState(STREAMSTATE_RUN) after OpenFile must come first, else every call returns
        // MS_E_NOTRUNNING.
        if (!m_pCore->bOpen || m_pCore->eState != STREAMSTATE_RUN) {
            return MS_E_NOTRUNNING;
        }
        DDSURFACEDESC2 desc{};
        desc.dwSize = sizeof(desc);
        const HRESULT hr = m_pSurface->Lock(nullptr, &desc, DDLOCK_WAIT | DDLOCK_WRITEONLY, nullptr);
        if (hr < 0) {
            return hr;
        }
        const PlatformVideoReader::Step eStep = m_pCore->reader.readFrame(desc.lpSurface, desc.lPitch, m_eFormat);
        // Unlocked before the result is looked at, so the surface is released on every outcome.
        m_pSurface->Unlock(nullptr);
        switch (eStep) {
        case PlatformVideoReader::Step::Frame: return S_OK;
        case PlatformVideoReader::Step::End: return MS_S_ENDOFSTREAM;
        case PlatformVideoReader::Step::Error: break;
        }
        return MS_E_BADFILE;
    }

    HRESULT CompletionStatus(DWORD, DWORD) override { return S_OK; }

    HRESULT GetSurface(IDirectDrawSurface7** ppSurface, RECT* pRect) override
    {
        if (ppSurface != nullptr) {
            // The caller gets its own reference to release; the sample keeps its own.
            m_pSurface->AddRef();
            *ppSurface = m_pSurface;
        }
        if (pRect != nullptr) {
            *pRect = m_rect;
        }
        return S_OK;
    }

private:
    // Drops the surface reference CreateSample handed over; the shared core lives on while any
    // stream object holds it.
    ~StreamSample() override { m_pSurface->Release(); }

    std::shared_ptr<StreamCore> m_pCore;
    IDirectDrawSurface7* m_pSurface;
    RECT m_rect;
    // Chosen from the surface's green mask when the sample was made.
    PlatformPixelFormat m_eFormat;
};

class VideoStream final : public ComObject<IDirectDrawMediaStream>
{
public:
    VideoStream(std::shared_ptr<StreamCore> pCore, IDirectDraw7* pDirectDraw)
        : m_pCore(std::move(pCore)), m_pDirectDraw(pDirectDraw)
    {
    }

    HRESULT QueryInterface(REFIID riid, void** ppv) override
    {
        return answerInterface<IDirectDrawMediaStream>(this, riid, ppv, {IID_IMediaStream, IID_IDirectDrawMediaStream});
    }

    // Only samples on a surface of its own: the stream makes a system-memory offscreen surface the
    // size of the video and hands its reference to the sample.
    HRESULT CreateSample(IDirectDrawSurface7* pSurface, const RECT* pRect, DWORD,
                         IDirectDrawStreamSample** ppSample) override
    {
        if (ppSample == nullptr) {
            return E_POINTER;
        }
        *ppSample = nullptr;
        if (pSurface != nullptr || pRect != nullptr) {
            platformUnsupported("IDirectDrawMediaStream::CreateSample on a caller's surface");
            return E_NOTIMPL;
        }
        int nWidth = 0;
        int nHeight = 0;
        {
            std::lock_guard lock(m_pCore->mutex);
            // OpenFile must come first: the surface's width and height come from the open file.
            if (!m_pCore->bOpen) {
                return MS_E_NOTINIT;
            }
            nWidth = m_pCore->reader.width();
            nHeight = m_pCore->reader.height();
        }
        DDSURFACEDESC2 desc{};
        desc.dwSize = sizeof(desc);
        desc.dwFlags = DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT;
        desc.dwWidth = static_cast<DWORD>(nWidth);
        desc.dwHeight = static_cast<DWORD>(nHeight);
        desc.ddsCaps.dwCaps = DDSCAPS_OFFSCREENPLAIN | DDSCAPS_SYSTEMMEMORY;
        IDirectDrawSurface7* pNew = nullptr;
        HRESULT hr = m_pDirectDraw->CreateSurface(&desc, &pNew, nullptr);
        if (hr < 0) {
            return hr;
        }
        DDPIXELFORMAT format{};
        format.dwSize = sizeof(format);
        hr = pNew->GetPixelFormat(&format);
        // Only 16-bit formats can take a decoded frame; any other surface is released and refused.
        if (hr < 0 || format.dwRGBBitCount != 16) {
            pNew->Release();
            return hr < 0 ? hr : DDERR_INVALIDPIXELFORMAT;
        }
        // A green mask of 0x3E0 selects RGB555; every other 16-bit mask is taken as RGB565.
        const PlatformPixelFormat eFormat =
            format.dwGBitMask == 0x3E0 ? PlatformPixelFormat::RGB555 : PlatformPixelFormat::RGB565;
        *ppSample = new (std::nothrow) StreamSample(m_pCore, pNew, RECT{0, 0, nWidth, nHeight}, eFormat);
        // On failure the new surface's reference is released here, as no sample owns it.
        if (*ppSample == nullptr) {
            pNew->Release();
            return E_OUTOFMEMORY;
        }
        return S_OK;
    }

    HRESULT GetTimePerFrame(STREAM_TIME* pnTime) override
    {
        if (pnTime == nullptr) {
            return E_POINTER;
        }
        std::lock_guard lock(m_pCore->mutex);
        if (!m_pCore->bOpen) {
            return MS_E_NOTINIT;
        }
        *pnTime = m_pCore->reader.timePerFrame();
        return S_OK;
    }

private:
    // Releases the IDirectDraw7 reference AddMediaStream obtained.
    ~VideoStream() override { m_pDirectDraw->Release(); }

    std::shared_ptr<StreamCore> m_pCore;
    IDirectDraw7* m_pDirectDraw;
};

class MultiMediaStream final : public ComObject<IAMMultiMediaStream>
{
public:
    MultiMediaStream() : m_pCore(std::make_shared<StreamCore>()) {}

    HRESULT QueryInterface(REFIID riid, void** ppv) override
    {
        return answerInterface<IAMMultiMediaStream>(this, riid, ppv, {IID_IAMMultiMediaStream});
    }

    HRESULT Initialize(STREAM_TYPE eType, DWORD, void* pFilterGraph) override
    {
        if (eType != STREAMTYPE_READ || pFilterGraph != nullptr) {
            platformUnsupported("IAMMultiMediaStream::Initialize other than for reading");
            return E_NOTIMPL;
        }
        // Needed by AddMediaStream and OpenFile; a read stream without a caller's filter graph is
        // the only kind accepted.
        m_bInitialised = true;
        return S_OK;
    }

    HRESULT AddMediaStream(IUnknown* pStreamObject, const GUID* pPurposeId, DWORD, IMediaStream** ppNewStream) override
    {
        if (ppNewStream != nullptr) {
            *ppNewStream = nullptr;
        }
        if (!m_bInitialised) {
            return MS_E_NOTINIT;
        }
        // Only one video stream: a second MSPID_PrimaryVideo falls through to E_INVALIDARG.
        if (pPurposeId != nullptr && *pPurposeId == MSPID_PrimaryVideo && m_pVideo == nullptr) {
            IDirectDraw7* pDirectDraw = nullptr;
            // The stream object must give an IDirectDraw7; the VideoStream takes over that
            // reference.
            if (pStreamObject == nullptr ||
                pStreamObject->QueryInterface(IID_IDirectDraw7, reinterpret_cast<void**>(&pDirectDraw)) < 0) {
                return E_INVALIDARG;
            }
            m_pVideo = new (std::nothrow) VideoStream(m_pCore, pDirectDraw);
            if (m_pVideo == nullptr) {
                pDirectDraw->Release();
                return E_OUTOFMEMORY;
            }
            return S_OK;
        }
        // A null stream object is accepted: audio is then decoded by the reader but no buffer
        // plays.
        if (pPurposeId != nullptr && *pPurposeId == MSPID_PrimaryAudio && !m_bAudio) {
            IDirectSound* pSound = nullptr;
            if (pStreamObject != nullptr &&
                pStreamObject->QueryInterface(IID_IDirectSound, reinterpret_cast<void**>(&pSound)) < 0) {
                return E_INVALIDARG;
            }
            // Must come before OpenFile: the reader is opened with m_bAudio and the sound track is
            // made only there.
            m_bAudio = true;
            std::lock_guard lock(m_pCore->mutex);
            m_pCore->pSound = pSound;
            return S_OK;
        }
        return E_INVALIDARG;
    }

    HRESULT OpenFile(LPCWSTR pszFileName, DWORD) override
    {
        if (!m_bInitialised) {
            return MS_E_NOTINIT;
        }
        if (pszFileName == nullptr) {
            return E_POINTER;
        }
        std::string sName;
        // Each wide character is narrowed to one byte, so L"a.avi" becomes "a.avi"; any character
        // above 0xFF refuses the name.
        for (const wchar_t* p = pszFileName; *p != 0; ++p) {
            if (static_cast<unsigned>(*p) > 0xFF) {
                return MS_E_BADFILE;
            }
            sName += static_cast<char>(*p);
        }
        std::lock_guard lock(m_pCore->mutex);
        // A stream opens one file in its life.
        if (m_pCore->bOpen) {
            platformUnsupported("IAMMultiMediaStream::OpenFile a second time");
            return E_NOTIMPL;
        }
        if (platformShouldFail("OpenFile", sName.c_str()) || !m_pCore->reader.open(sName.c_str(), m_bAudio)) {
            return MS_E_BADFILE;
        }
        m_pCore->bOpen = true;
        // Made under the mutex right after opening, so the track exists before any SetState.
        m_pCore->makeSoundTrack();
        return S_OK;
    }

    HRESULT GetMediaStream(REFGUID purposeId, IMediaStream** ppStream) override
    {
        if (ppStream == nullptr) {
            return E_POINTER;
        }
        *ppStream = nullptr;
        // Only the video stream can be fetched; the audio stream has no object.
        if (purposeId != MSPID_PrimaryVideo || m_pVideo == nullptr) {
            return MS_E_NOSTREAM;
        }
        m_pVideo->AddRef();
        *ppStream = m_pVideo;
        return S_OK;
    }

    HRESULT SetState(STREAM_STATE eState) override
    {
        std::lock_guard lock(m_pCore->mutex);
        if (!m_pCore->bOpen) {
            return MS_E_NOTINIT;
        }
        // Setting the current state again changes nothing, so a repeated RUN does not restart the
        // sound.
        if (eState == m_pCore->eState) {
            return S_OK;
        }
        m_pCore->eState = eState;
        if (m_pCore->pSoundTrack != nullptr) {
            if (eState == STREAMSTATE_RUN) {
                // No looping flag, so the track plays once through.
                m_pCore->pSoundTrack->Play(0, 0, 0);
            } else {
                m_pCore->pSoundTrack->Stop();
            }
        }
        return S_OK;
    }

    HRESULT Seek(STREAM_TIME nTime) override
    {
        if (nTime != 0) {
            platformUnsupported("IMultiMediaStream::Seek other than to the start");
            return E_NOTIMPL;
        }
        std::lock_guard lock(m_pCore->mutex);
        if (!m_pCore->bOpen || !m_pCore->reader.rewind()) {
            return MS_E_NOTINIT;
        }
        if (m_pCore->pSoundTrack != nullptr) {
            // The sound goes back to the start with the video; a running stream plays it again
            // from there.
            m_pCore->pSoundTrack->SetCurrentPosition(0);
            if (m_pCore->eState == STREAMSTATE_RUN) {
                m_pCore->pSoundTrack->Play(0, 0, 0);
            }
        }
        return S_OK;
    }

private:
    ~MultiMediaStream() override
    {
        // Stops a running sound track; on a stream never opened this returns MS_E_NOTINIT and does
        // nothing.
        SetState(STREAMSTATE_STOP);
        if (m_pVideo != nullptr) {
            // Drops the stream's own reference; a caller's reference from GetMediaStream keeps the
            // video stream alive.
            m_pVideo->Release();
        }
    }

    // Shared with the video stream and each sample, so the core, with its sound, lives until the
    // last of them is gone.
    std::shared_ptr<StreamCore> m_pCore;
    VideoStream* m_pVideo = nullptr;
    bool m_bInitialised = false;
    bool m_bAudio = false;
};

} // namespace

// Makes a MultiMediaStream and hands back the interface riid asks for; *ppv is cleared before any
// check can fail.
HRESULT CoCreateInstance(REFCLSID rclsid, IUnknown* pOuter, DWORD, REFIID riid, void** ppv)
{
    if (ppv == nullptr) {
        return E_POINTER;
    }
    *ppv = nullptr;
    // Only CLSID_AMMultiMediaStream, and without aggregation.
    if (rclsid != CLSID_AMMultiMediaStream || pOuter != nullptr) {
        platformUnsupported("CoCreateInstance of a class other than the multimedia stream");
        return E_NOINTERFACE;
    }
    if (platformShouldFail("CoCreateInstance")) {
        return E_OUTOFMEMORY;
    }
    auto* pStream = new (std::nothrow) MultiMediaStream();
    if (pStream == nullptr) {
        return E_OUTOFMEMORY;
    }
    const HRESULT hr = pStream->QueryInterface(riid, ppv);
    pStream->Release();
    return hr;
}
