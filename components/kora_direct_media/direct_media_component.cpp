// KoraDirectMedia: video playback through multimedia streaming into a
// DirectDraw frame surface, advanced by a playback thread of its own.
//
// Threads: the playback thread and the caller share the stream objects and
// the frame surface; one mutex serialises every use of them, so a frame is
// never read while it is written. The thread is stopped cooperatively: it
// checks its stop flag between update steps and is always joined.
//
// Headless there is no playback thread: the caller's own looks at the video
// (IsPlaying, the draws) decode the frames due by the virtual clock, so frame
// k is on screen exactly from k frame times after Play, however fast the
// machine is, and a run repeats frame for frame.
#include <atomic>
#include <cstdint>

#include "IKDirectMedia.h"
#include "KComponent.h"
#include "platform/critical_section.h"
#include "platform/display.h"
#include "win32/mmstream.h"
#include "win32/threads.h"
#include "win32/time.h"

namespace {

// Before a file is opened: 33.3 ms, as a single-precision value.
constexpr double kDefaultFrameTime = static_cast<double>(33.3f);
constexpr std::size_t kMaxFileName = 260;

template <class T>
void releaseAndClear(T*& p)
{
    if (p != nullptr) {
        p->Release();
        p = nullptr;
    }
}

class DirectMediaComponent final : public KComponent<IKDirectMedia, IID_IKDirectMedia>
{
public:
    ~DirectMediaComponent() override
    {
        stopThread();
        {
            std::lock_guard lock(m_mutex);
            pauseLocked();
            releaseStream();
        }
        releaseAndClear(m_pDirectDraw);
        releaseAndClear(m_pAudioDevice);
    }

    IKDirectMedia* SetDevices(IDirectDraw7* pDirectDraw, IDirectSound* pAudioDevice) override
    {
        // Held, so that they outlive any stream made on them.
        if (pDirectDraw != nullptr) {
            pDirectDraw->AddRef();
        }
        if (pAudioDevice != nullptr) {
            pAudioDevice->AddRef();
        }
        releaseAndClear(m_pDirectDraw);
        releaseAndClear(m_pAudioDevice);
        m_pDirectDraw = pDirectDraw;
        m_pAudioDevice = pAudioDevice;
        return this;
    }

    bool Open(const char* pszFileName) override
    {
        // The earlier stream's thread must be gone before its objects are.
        stopThread();
        std::lock_guard lock(m_mutex);
        pauseLocked();
        releaseStream();
        if (pszFileName == nullptr || m_pDirectDraw == nullptr) {
            return false;
        }
        std::size_t nLength = 0;
        for (; pszFileName[nLength] != '\0' && nLength + 1 < kMaxFileName; ++nLength) {
            m_wszFile[nLength] = static_cast<wchar_t>(static_cast<unsigned char>(pszFileName[nLength]));
        }
        m_wszFile[nLength] = 0;
        if (!buildStream()) {
            releaseStream();
            return false;
        }
        DDBLTFX fill{};
        fill.dwSize = sizeof(fill);
        fill.dwFillColor = 0;
        m_pSurface->Blt(nullptr, nullptr, nullptr, DDBLT_COLORFILL | DDBLT_WAIT, &fill);
        STREAM_TIME nTimePerFrame = 0;
        m_pDDStream->GetTimePerFrame(&nTimePerFrame);
        if (nTimePerFrame > 0) {
            m_dFrameTime = static_cast<double>(static_cast<float>(static_cast<double>(nTimePerFrame) * 0.0001));
        }
        m_rcDraw = m_rcSample;
        m_bOpened = true;
        return true;
    }

    void DrawTo(IDirectDrawSurface7* pDest) override
    {
        catchUp();
        std::lock_guard lock(m_mutex);
        if (pDest != nullptr && m_pSurface != nullptr) {
            pDest->Blt(&m_rcDraw, m_pSurface, nullptr, DDBLT_WAIT, nullptr);
        }
    }

    void DrawAt(int x, int y, IDirectDrawSurface7* pDest) override
    {
        catchUp();
        std::lock_guard lock(m_mutex);
        if (pDest != nullptr && m_pSurface != nullptr) {
            RECT dest{x, y, x + m_rcSample.right, y + m_rcSample.bottom};
            pDest->Blt(&dest, m_pSurface, nullptr, DDBLT_WAIT, nullptr);
        }
    }

    void DrawRect(RECT* pDestRect, IDirectDrawSurface7* pDest) override
    {
        catchUp();
        std::lock_guard lock(m_mutex);
        if (pDestRect != nullptr && pDest != nullptr && m_pSurface != nullptr) {
            pDest->Blt(pDestRect, m_pSurface, nullptr, DDBLT_WAIT, nullptr);
        }
    }

    void Pause() override
    {
        std::lock_guard lock(m_mutex);
        pauseLocked();
    }

    bool Play(const char* pszFileName, BYTE bLoop) override
    {
        if (!Open(pszFileName)) {
            return false;
        }
        {
            std::lock_guard lock(m_mutex);
            m_bLoop = bLoop;
            if (m_pAMStream->SetState(STREAMSTATE_RUN) < 0) {
                return false;
            }
            m_bPlaying = true;
        }
        m_nPlayedAt = timeGetTime();
        m_nStepsDone = 0;
        m_bThreadEnded = false;
        m_bStopThread = false;
        m_bOnDemand = platformIsHeadless();
        if (m_bOnDemand) {
            m_bDecodingOnDemand = true;
        } else {
            m_hThread = CreateThread(nullptr, 0, playbackThread, this, 0, nullptr);
            if (m_hThread == nullptr) {
                std::lock_guard lock(m_mutex);
                pauseLocked();
                return false;
            }
        }
        return true;
    }

    void RestoreSurface() override
    {
        std::lock_guard lock(m_mutex);
        if (m_pSurface != nullptr && m_pSurface->IsLost() == DDERR_SURFACELOST) {
            m_pSurface->Restore();
        }
    }

    // The video also stops: without its thread it would never advance, and
    // IsPlaying would stay set for good.
    void KillThread() override
    {
        stopThread();
        std::lock_guard lock(m_mutex);
        pauseLocked();
    }

    bool IsPlaying() override
    {
        catchUp();
        return m_bPlaying;
    }

    bool Resume() override
    {
        std::lock_guard lock(m_mutex);
        // Without a playback thread (never started, ended, or stopped)
        // nothing would advance the video: it cannot resume.
        const bool bAdvancing = m_bOnDemand ? m_bDecodingOnDemand : m_hThread != nullptr && !m_bStopThread;
        if (!m_bOpened || !bAdvancing || m_bThreadEnded) {
            return false;
        }
        if (m_pAMStream->SetState(STREAMSTATE_RUN) < 0) {
            return false;
        }
        m_bPlaying = true;
        return true;
    }

private:
    bool buildStream()
    {
        if (CoCreateInstance(CLSID_AMMultiMediaStream, nullptr, CLSCTX_INPROC_SERVER, IID_IAMMultiMediaStream,
                             reinterpret_cast<void**>(&m_pAMStream)) < 0 ||
            m_pAMStream->Initialize(STREAMTYPE_READ, AMMSF_NOGRAPHTHREAD, nullptr) < 0 ||
            m_pAMStream->AddMediaStream(m_pDirectDraw, &MSPID_PrimaryVideo, 0, nullptr) < 0) {
            return false;
        }
        if (m_pAudioDevice != nullptr &&
            m_pAMStream->AddMediaStream(m_pAudioDevice, &MSPID_PrimaryAudio, AMMSF_ADDDEFAULTRENDERER, nullptr) < 0) {
            return false;
        }
        return m_pAMStream->OpenFile(m_wszFile, AMMSF_NOCLOCK) >= 0 &&
               m_pAMStream->GetMediaStream(MSPID_PrimaryVideo, &m_pMediaStream) >= 0 &&
               m_pMediaStream->QueryInterface(IID_IDirectDrawMediaStream, reinterpret_cast<void**>(&m_pDDStream)) >= 0 &&
               m_pDDStream->CreateSample(nullptr, nullptr, DDSFF_PROGRESSIVERENDER, &m_pSample) >= 0 &&
               m_pSample->GetSurface(&m_pSurface, &m_rcSample) >= 0;
    }

    void releaseStream()
    {
        releaseAndClear(m_pSample);
        releaseAndClear(m_pSurface);
        releaseAndClear(m_pDDStream);
        releaseAndClear(m_pMediaStream);
        releaseAndClear(m_pAMStream);
        m_bOpened = false;
        m_dFrameTime = kDefaultFrameTime;
    }

    void pauseLocked()
    {
        if (m_bLoop && m_pSample != nullptr) {
            m_pSample->CompletionStatus(COMPSTAT_WAIT | COMPSTAT_ABORT, 0);
        }
        if (m_bOpened) {
            m_pAMStream->SetState(STREAMSTATE_STOP);
        }
        m_bPlaying = false;
    }

    void stopThread()
    {
        m_bDecodingOnDemand = false;
        if (m_hThread == nullptr) {
            return;
        }
        m_bStopThread = true;
        WaitForSingleObject(m_hThread, INFINITE);
        CloseHandle(m_hThread);
        m_hThread = nullptr;
        m_bStopThread = false;
    }

    // One frame; false when the video has ended (or failed).
    bool updateStep()
    {
        if (!m_bPlaying) {
            return true;
        }
        std::lock_guard lock(m_mutex);
        if (!m_bPlaying) {
            return true;
        }
        const HRESULT hr = m_pSample->Update(0, nullptr, nullptr, 0);
        if (hr == MS_S_ENDOFSTREAM) {
            if (m_bLoop && m_pAMStream->Seek(0) >= 0) {
                return true;
            }
            pauseLocked();
            return false;
        }
        if (hr < 0) {
            pauseLocked();
            return false;
        }
        return true;
    }

    // How many update steps are due at nNow: the schedule starts when Play
    // is called (not when a thread happens to start), and step k (from 0)
    // is due k frame times later.
    std::uint64_t stepsDueAt(DWORD nNow) const
    {
        const auto nElapsed = static_cast<double>(static_cast<DWORD>(nNow - m_nPlayedAt));
        return static_cast<std::uint64_t>(nElapsed / m_dFrameTime) + 1;
    }

    // Runs the update steps due now; false when the video has ended.
    bool runDueSteps()
    {
        const std::uint64_t nDue = stepsDueAt(timeGetTime());
        while (m_nStepsDone < nDue && !m_bStopThread) {
            ++m_nStepsDone;
            if (!updateStep()) {
                m_bThreadEnded = true;
                return false;
            }
        }
        return true;
    }

    // Headless: the frames due by the virtual clock, decoded by the caller.
    void catchUp()
    {
        if (m_bOnDemand && m_bDecodingOnDemand && !runDueSteps()) {
            m_bDecodingOnDemand = false;
        }
    }

    // Runs update steps on the frame schedule until the end or a stop.
    static DWORD playbackThread(LPVOID pThis)
    {
        static_cast<DirectMediaComponent*>(pThis)->playbackLoop();
        return 0;
    }

    void playbackLoop()
    {
        while (!m_bStopThread) {
            if (!runDueSteps()) {
                return;
            }
            Sleep(1);
        }
    }

    IMediaStream* m_pMediaStream = nullptr;
    IDirectDrawMediaStream* m_pDDStream = nullptr;
    IDirectDrawSurface7* m_pSurface = nullptr;
    IDirectDrawStreamSample* m_pSample = nullptr;
    IAMMultiMediaStream* m_pAMStream = nullptr;
    RECT m_rcSample{};
    RECT m_rcDraw{};
    bool m_bOpened = false;
    BYTE m_bLoop = 0;
    wchar_t m_wszFile[kMaxFileName] = {};
    double m_dFrameTime = kDefaultFrameTime;
    DWORD m_nPlayedAt = 0;
    std::uint64_t m_nStepsDone = 0;
    // Headless: no thread; the caller decodes (see the top of the file).
    bool m_bOnDemand = false;
    bool m_bDecodingOnDemand = false;
    HANDLE m_hThread = nullptr;
    std::atomic<bool> m_bPlaying{false};
    std::atomic<bool> m_bStopThread{false};
    std::atomic<bool> m_bThreadEnded{false};
    IDirectSound* m_pAudioDevice = nullptr;
    IDirectDraw7* m_pDirectDraw = nullptr;
    PlatformCriticalSection m_mutex;
};

} // namespace

K_EXPORT IKUnknown* CreateInstance(void*)
{
    return KCreateComponent<DirectMediaComponent>();
}
