/*
 * Tests the platform layer's DirectSound calls: buffer creation from PCM formats, one-shot and
 * looping play with their cursors and status, volume, locking, and what happens once the device is
 * gone. Each fixture test gets a new device with failure injection cleared. makeSine creates a
 * buffer, fills it through Lock and Unlock, and records it so that TearDown releases every buffer
 * before the device. Loudness is read through platformSoundTakePeak: a test takes the peak once to
 * clear it, sleeps, makes a buffer call, then takes it again.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <cstring>

#include "media_test_support.h"
#include "platform/clock.h"
#include "platform/failure.h"
#include "platform/sound_output.h"
#include "win32/dsound.h"
#include "win32/threads.h"
#include "win32/time.h"

namespace {

constexpr DWORD kCaps = DSBCAPS_CTRLFREQUENCY | DSBCAPS_CTRLPAN | DSBCAPS_CTRLVOLUME;

// Derived fields follow the arguments: the defaults give nBlockAlign = 1 * 16 / 8 = 2 and
// nAvgBytesPerSec = 22050 * 2 = 44100; tests overwrite single fields afterwards to build refused
// formats.
WAVEFORMATEX pcmFormat(WORD nChannels = 1, DWORD nRate = 22050, WORD nBits = 16)
{
    WAVEFORMATEX format{};
    format.wFormatTag = WAVE_FORMAT_PCM;
    format.nChannels = nChannels;
    format.nSamplesPerSec = nRate;
    format.nBlockAlign = static_cast<WORD>(nChannels * nBits / 8);
    format.nAvgBytesPerSec = nRate * format.nBlockAlign;
    format.wBitsPerSample = nBits;
    return format;
}

class DirectSoundTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Failure injection is cleared before creating the device, so a name left set elsewhere in
        // the process cannot make this DirectSoundCreate fail.
        platformSetFailures("");
        ASSERT_EQ(DirectSoundCreate(nullptr, &m_pSound, nullptr), DS_OK);
        ASSERT_EQ(m_pSound->SetCooperativeLevel(nullptr, DSSCL_PRIORITY), DS_OK);
    }
    void TearDown() override
    {
        for (IDirectSoundBuffer* pBuffer : m_buffers) {
            pBuffer->Release();
        }
        if (m_pSound != nullptr) {
            m_pSound->Release();
        }
    }

    // A buffer holding a 441 Hz sine of the given length and amplitude.
    IDirectSoundBuffer* makeSine(DWORD nMilliseconds, int nAmplitude = 10000, DWORD dwFlags = kCaps)
    {
        // The sine uses WaveFileContent's default rate of 22050, which must match pcmFormat's
        // default; 300 ms gives 22050 * 300 / 1000 = 6615 frames, 13230 bytes of 16-bit mono.
        mediatest::WaveFileContent waveContent;
        waveContent.nFrames = waveContent.nRate * nMilliseconds / 1000;
        waveContent.nAmplitude = nAmplitude;
        const mediatest::Bytes data = mediatest::samples(waveContent);
        WAVEFORMATEX format = pcmFormat();
        DSBUFFERDESC desc{sizeof(DSBUFFERDESC), dwFlags, static_cast<DWORD>(data.size()), 0, &format};
        IDirectSoundBuffer* pBuffer = nullptr;
        // A refused buffer is returned as null and not recorded, so TearDown never releases it.
        if (m_pSound->CreateSoundBuffer(&desc, &pBuffer, nullptr) != DS_OK) {
            return nullptr;
        }
        m_buffers.push_back(pBuffer);
        void* p1 = nullptr;
        DWORD n1 = 0;
        // DSBLOCK_ENTIREBUFFER ignores the zero size and hands back the whole buffer in one part,
        // so n1 equals data.size(); if Lock fails, the buffer is returned unfilled.
        if (pBuffer->Lock(0, 0, &p1, &n1, nullptr, nullptr, DSBLOCK_ENTIREBUFFER) == DS_OK) {
            std::memcpy(p1, data.data(), n1);
            pBuffer->Unlock(p1, n1, nullptr, 0);
        }
        return pBuffer;
    }

    static DWORD status(IDirectSoundBuffer* pBuffer)
    {
        // Starts at 0xFFFF rather than 0, so a value GetStatus never wrote cannot pass for the
        // stopped state the tests compare with.
        DWORD nStatus = 0xFFFF;
        pBuffer->GetStatus(&nStatus);
        return nStatus;
    }

    static DWORD playCursor(IDirectSoundBuffer* pBuffer)
    {
        DWORD nPlay = 0;
        pBuffer->GetCurrentPosition(&nPlay, nullptr);
        return nPlay;
    }

    IDirectSound* m_pSound = nullptr;
    std::vector<IDirectSoundBuffer*> m_buffers;
};

TEST_F(DirectSoundTest, OneShotAdvancesEndsAndRestsAtTheStart)
{
    IDirectSoundBuffer* pBuffer = makeSine(300);
    ASSERT_NE(pBuffer, nullptr);
    EXPECT_EQ(status(pBuffer), 0u);
    ASSERT_EQ(pBuffer->Play(0, 0, 0), DS_OK);
    EXPECT_EQ(status(pBuffer), DSBSTATUS_PLAYING);
    Sleep(100);
    const DWORD nMiddle = playCursor(pBuffer);
    // After 100 ms of a 300 ms sound the cursor is past 0, and with 2-byte frames of 16-bit mono
    // it must be even.
    EXPECT_GT(nMiddle, 0u);
    EXPECT_EQ(nMiddle % 2, 0u) << "the cursor stays on whole samples";
    Sleep(300);
    EXPECT_EQ(status(pBuffer), 0u);
    EXPECT_EQ(playCursor(pBuffer), 0u);
}

// Until the peak is asked for, the null output mixes nothing and only moves
// the buffers on: a one-shot and a looping buffer advance, wrap and end
// exactly as they do while the mix is made. (Whichever test first asks for
// the peak in a process makes every later one mix.)
TEST_F(DirectSoundTest, BuffersMoveOnTheSameWhetherTheMixIsMadeOrNot)
{
    IDirectSoundBuffer* pOneShot = makeSine(300);
    IDirectSoundBuffer* pLooping = makeSine(70);
    ASSERT_NE(pOneShot, nullptr);
    ASSERT_NE(pLooping, nullptr);
    // Cursors and states along 350 ms, a whole number of 10 ms, so both
    // passes start with the same part of an output frame carried.
    auto play = [&] {
        std::vector<DWORD> seen;
        EXPECT_EQ(pOneShot->Play(0, 0, 0), DS_OK);
        EXPECT_EQ(pLooping->Play(0, 0, DSBPLAY_LOOPING), DS_OK);
        for (const DWORD nMilliseconds : {1u, 33u, 46u, 120u, 99u, 51u}) {
            Sleep(nMilliseconds);
            seen.insert(seen.end(), {playCursor(pOneShot), status(pOneShot), playCursor(pLooping), status(pLooping)});
        }
        // Only the looping buffer needs stopping and rewinding; the ended one-shot already rests
        // at 0, so the second pass starts from the same state.
        EXPECT_EQ(pLooping->Stop(), DS_OK);
        EXPECT_EQ(pLooping->SetCurrentPosition(0), DS_OK);
        return seen;
    };
    const std::vector<DWORD> unmixed = play();
    // size - 3 is the one-shot's status in the last group of four, taken at 350 ms, past its 300
    // ms length.
    EXPECT_EQ(unmixed[unmixed.size() - 3], 0u) << "the one-shot has ended";
    // This take starts the mixing for the rest of the process and clears the peak, so the next
    // take covers only the second pass.
    platformSoundTakePeak();
    const std::vector<DWORD> mixed = play();
    EXPECT_GT(platformSoundTakePeak(), 9000) << "this pass was mixed";
    EXPECT_EQ(mixed, unmixed);
}

// A driving thread past the busy reads moves the clock with each buffer
// call's read, which lets a thread of the program wake there; that thread
// using the same device must not find it locked (the run would hang until
// the watchdog ends it).
TEST_F(DirectSoundTest, ABufferCallThatMovesTheClockLetsAnotherThreadUseTheDevice)
{
    IDirectSoundBuffer* pMain = makeSine(300);
    IDirectSoundBuffer* pOther = makeSine(300);
    ASSERT_NE(pMain, nullptr);
    ASSERT_NE(pOther, nullptr);
    // Shared with the worker thread through a pointer; the flag and counter are atomic because
    // both threads touch them.
    struct Worker
    {
        IDirectSoundBuffer* pBuffer;
        std::atomic<bool> bStop{false};
        std::atomic<int> nCalls{0};
    } worker{pOther};
    HANDLE hThread = CreateThread(
        nullptr, 0,
        [](LPVOID p) -> DWORD {
            auto& w = *static_cast<Worker*>(p);
            while (!w.bStop) {
                Sleep(10);
                DWORD nStatus = 0;
                w.pBuffer->GetStatus(&nStatus);
                ++w.nCalls;
            }
            return 0;
        },
        &worker, 0, nullptr);
    ASSERT_NE(hThread, nullptr);
    Sleep(1);
    const int nCallsBefore = worker.nCalls;
    // kPlatformClockBusyReads + 100 reads leave 100 to spare past the busy reads before the buffer
    // calls start.
    for (std::uint32_t i = 0; i < kPlatformClockBusyReads + 100; ++i) {
        timeGetTime();
    }
    // Each GetStatus on pMain can move the clock far enough for the worker's 10 ms sleep to end,
    // and the worker then calls into the same device.
    for (int i = 0; i < 30; ++i) {
        DWORD nStatus = 0;
        pMain->GetStatus(&nStatus);
    }
    EXPECT_GE(worker.nCalls - nCallsBefore, 2) << "the thread woke during the calls";
    worker.bStop = true;
    EXPECT_EQ(WaitForSingleObject(hThread, INFINITE), WAIT_OBJECT_0);
    CloseHandle(hThread);
}

TEST_F(DirectSoundTest, LoopingBufferWrapsUntilStopped)
{
    IDirectSoundBuffer* pBuffer = makeSine(100);
    ASSERT_NE(pBuffer, nullptr);
    ASSERT_EQ(pBuffer->Play(0, 0, DSBPLAY_LOOPING), DS_OK);
    Sleep(250);
    EXPECT_EQ(status(pBuffer), DSBSTATUS_PLAYING | DSBSTATUS_LOOPING);
    // 100 ms is 2205 frames, 4410 bytes; after 250 ms the cursor has wrapped twice and lies below
    // the buffer's byte size.
    EXPECT_LT(playCursor(pBuffer), 2u * 2205u);
    platformSoundTakePeak();
    Sleep(30);
    EXPECT_GT(status(pBuffer), 0u);
    EXPECT_GT(platformSoundTakePeak(), 9000) << "a looping buffer is still heard";
    ASSERT_EQ(pBuffer->Stop(), DS_OK);
    EXPECT_EQ(status(pBuffer), 0u);
    Sleep(30);
    status(pBuffer);
    // The previous take cleared the peak, so 0 here means nothing was mixed in the 30 ms after
    // Stop.
    EXPECT_EQ(platformSoundTakePeak(), 0) << "a stopped buffer is silent";
}

TEST_F(DirectSoundTest, VolumeScalesWhatTheMixerHears)
{
    struct Case
    {
        LONG nAttenuation;
        int nExpectedPeak;
    };
    // Hundredths of a decibel: -600 is half the amplitude, -2000 a tenth.
    const Case cases[] = {{0, 10000}, {-600, 5012}, {-2000, 1000}, {DSBVOLUME_MIN, 0}};
    IDirectSoundBuffer* pBuffer = makeSine(100);
    ASSERT_NE(pBuffer, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nAttenuation);
        ASSERT_EQ(pBuffer->SetVolume(c.nAttenuation), DS_OK);
        LONG nRead = 1;
        EXPECT_EQ(pBuffer->GetVolume(&nRead), DS_OK);
        EXPECT_EQ(nRead, c.nAttenuation);
        ASSERT_EQ(pBuffer->Play(0, 0, DSBPLAY_LOOPING), DS_OK);
        platformSoundTakePeak();
        Sleep(40);
        status(pBuffer);
        EXPECT_NEAR(platformSoundTakePeak(), c.nExpectedPeak, c.nExpectedPeak / 50 + 2);
        pBuffer->Stop();
    }
    EXPECT_EQ(pBuffer->SetVolume(1), DSERR_INVALIDPARAM);
    EXPECT_EQ(pBuffer->SetVolume(-10001), DSERR_INVALIDPARAM);
    IDirectSoundBuffer* pPlain = makeSine(10, 100, 0);
    ASSERT_NE(pPlain, nullptr);
    EXPECT_EQ(pPlain->SetVolume(-100), DSERR_CONTROLUNAVAIL) << "volume needs DSBCAPS_CTRLVOLUME";
}

TEST_F(DirectSoundTest, LockSplitsAtTheWrapAndChecksItsRange)
{
    IDirectSoundBuffer* pBuffer = makeSine(10); // 220 frames, 440 bytes
    ASSERT_NE(pBuffer, nullptr);
    struct Case
    {
        DWORD nOffset, nBytes, dwFlags;
        HRESULT hr;
        DWORD nFirst, nSecond;
    };
    // At offset 400 a 100-byte lock gets the 40 bytes to the end and wraps for 60 from the start;
    // offset 440 is past the end, 441 bytes exceed the size, and a zero size without
    // DSBLOCK_ENTIREBUFFER is refused.
    const Case cases[] = {
        {0, 440, 0, DS_OK, 440, 0},
        {400, 100, 0, DS_OK, 40, 60},
        {0, 0, DSBLOCK_ENTIREBUFFER, DS_OK, 440, 0},
        {440, 4, 0, DSERR_INVALIDPARAM, 0, 0},
        {0, 441, 0, DSERR_INVALIDPARAM, 0, 0},
        {0, 0, 0, DSERR_INVALIDPARAM, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.nOffset << "+" << c.nBytes);
        void* p1 = nullptr;
        void* p2 = nullptr;
        DWORD n1 = 0;
        DWORD n2 = 0;
        ASSERT_EQ(pBuffer->Lock(c.nOffset, c.nBytes, &p1, &n1, &p2, &n2, c.dwFlags), c.hr);
        if (c.hr == DS_OK) {
            EXPECT_EQ(n1, c.nFirst);
            EXPECT_EQ(n2, c.nSecond);
            EXPECT_EQ(p2 != nullptr, c.nSecond != 0);
            if (p2 != nullptr) {
                EXPECT_EQ(static_cast<BYTE*>(p1) - static_cast<BYTE*>(p2), static_cast<long>(c.nOffset));
            }
            EXPECT_EQ(pBuffer->Unlock(p1, n1, p2, n2), DS_OK);
        }
    }
    void* p1 = nullptr;
    DWORD n1 = 0;
    EXPECT_EQ(pBuffer->Lock(400, 100, &p1, &n1, nullptr, nullptr, 0), DSERR_INVALIDPARAM)
        << "a wrapping lock needs the second part";
    char outside[4];
    EXPECT_EQ(pBuffer->Unlock(outside, 4, nullptr, 0), DSERR_INVALIDPARAM);
}

TEST_F(DirectSoundTest, RefusesFormatsAndSizesItCannotPlay)
{
    struct Case
    {
        const char* pszName;
        WAVEFORMATEX format;
        DWORD nBytes;
        DWORD dwFlags;
        HRESULT hr;
    };
    WAVEFORMATEX adpcm = pcmFormat();
    adpcm.wFormatTag = 2;
    WAVEFORMATEX badAlign = pcmFormat(2);
    badAlign.nBlockAlign = 3;
    // Sizes are whole frames where only the format should fail: 63 bytes for 3-byte 24-bit frames,
    // 60 for 6-byte three-channel frames; badAlign gives 3 where 16-bit stereo needs 4, and
    // "shorter than one frame" gives 3 bytes against a 4-byte frame.
    const Case cases[] = {
        {"8-bit stereo", pcmFormat(2, 11025, 8), 64, kCaps, DS_OK},
        {"16-bit stereo 48 kHz", pcmFormat(2, 48000, 16), 64, kCaps, DS_OK},
        {"ADPCM", adpcm, 64, kCaps, DSERR_BADFORMAT},
        {"24-bit", pcmFormat(1, 22050, 24), 63, kCaps, DSERR_BADFORMAT},
        {"three channels", pcmFormat(3), 60, kCaps, DSERR_BADFORMAT},
        {"block align off", badAlign, 60, kCaps, DSERR_BADFORMAT},
        {"rate 0", pcmFormat(1, 0), 60, kCaps, DSERR_BADFORMAT},
        {"shorter than one frame", pcmFormat(2), 3, kCaps, DSERR_INVALIDPARAM},
        {"over 256 MiB", pcmFormat(), 0x7FFFFFFF, kCaps, DSERR_INVALIDPARAM},
        {"primary buffer", pcmFormat(), 64, DSBCAPS_PRIMARYBUFFER, DSERR_INVALIDCALL},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        WAVEFORMATEX format = c.format;
        DSBUFFERDESC desc{sizeof(DSBUFFERDESC), c.dwFlags, c.nBytes, 0, &format};
        // pBuffer starts non-null, so the check below shows that a refused call writes null into
        // it.
        IDirectSoundBuffer* pBuffer = reinterpret_cast<IDirectSoundBuffer*>(&desc);
        EXPECT_EQ(m_pSound->CreateSoundBuffer(&desc, &pBuffer, nullptr), c.hr);
        EXPECT_EQ(pBuffer != nullptr, c.hr == DS_OK);
        if (pBuffer != nullptr) {
            pBuffer->Release();
        }
    }
}

TEST_F(DirectSoundTest, BuffersOutliveTheirDirectSoundObjectSilently)
{
    IDirectSoundBuffer* pBuffer = makeSine(300);
    ASSERT_NE(pBuffer, nullptr);
    ASSERT_EQ(pBuffer->Play(0, 0, 0), DS_OK);
    // The device is released while the buffer plays; m_pSound is nulled so TearDown skips it,
    // while the buffer is still released there.
    m_pSound->Release();
    m_pSound = nullptr;
    EXPECT_EQ(status(pBuffer), 0u);
    EXPECT_EQ(pBuffer->Play(0, 0, 0), DSERR_BUFFERLOST);
}

TEST(DirectSoundCreateTest, ReportsAMissingDriver)
{
    IDirectSound* pSound = reinterpret_cast<IDirectSound*>(1);
    // Naming DirectSoundCreate in the failure list makes that call fail as a missing driver; the
    // list is cleared again at the end because this test has no SetUp to clear it.
    platformSetFailures("DirectSoundCreate");
    EXPECT_EQ(DirectSoundCreate(nullptr, &pSound, nullptr), DSERR_NODRIVER);
    EXPECT_EQ(pSound, nullptr);
    platformSetFailures("");
}

} // namespace
