/*
 * Drives the sound component, made fresh for each test, through its load, play, volume and
 * lifetime calls, and checks what the platform sound output actually mixes. Failure injection is
 * cleared before and after each test so that a forced failure never leaks into the next one.
 * Loudness is judged by listen, which clears the output's peak reading, waits, and then takes the
 * peak again. Init must come first: before it, and after Shutdown, the calls refuse to work.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "IKDirectSound.h"
#include "component_maker.h"
#include "media_test_support.h"
#include "platform/failure.h"
#include "platform/sound_output.h"

namespace {

using mediatest::Bytes;
using mediatest::WaveFileContent;

class DirectSoundComponentTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        platformSetFailures("");
        m_pSound = makeComponent<IKDirectSound>(IID_IKDirectSound);
        ASSERT_NE(m_pSound, nullptr);
    }
    void TearDown() override
    {
        platformSetFailures("");
        if (m_pSound != nullptr) {
            // The fixture holds the only reference, so releasing it must bring the count to 0.
            EXPECT_EQ(m_pSound->Release(), 0);
        }
    }

    std::string writeWave(const std::string& sName, const Bytes& bytes)
    {
        return mediatest::writeTempFile(sName, bytes);
    }

    // Lets the clock run and the mixer consume; returns the loudest sample heard.
    int listen(DWORD nMilliseconds, BYTE nSlot)
    {
        // This first reading is discarded so that the returned peak covers only the wait below.
        platformSoundTakePeak();
        Sleep(nMilliseconds);
        m_pSound->IsPlaying(nSlot);
        return platformSoundTakePeak();
    }

    IKDirectSound* m_pSound = nullptr;
};

TEST_F(DirectSoundComponentTest, GeneratedWaveFilePlaysToItsEnd)
{
    ASSERT_TRUE(m_pSound->Init(nullptr));
    ASSERT_NE(m_pSound->GetDirectSound(), nullptr);
    WaveFileContent waveContent;
    // Three tenths of the rate in frames is 300 ms, whatever the default rate is.
    waveContent.nFrames = waveContent.nRate * 3 / 10; // 300 ms
    const std::string sFile = writeWave("effect.xfx", mediatest::wave(waveContent));
    ASSERT_TRUE(m_pSound->LoadWave(2, sFile.c_str()));
    EXPECT_FALSE(m_pSound->IsPlaying(2)) << "loaded, not yet started";
    ASSERT_TRUE(m_pSound->Play(2, 0));
    EXPECT_TRUE(m_pSound->IsPlaying(2));
    EXPECT_GT(listen(50, 2), 9000);
    // The 50 ms heard plus the 350 ms here passes the 300 ms end, so the slot has stopped and the
    // next listen hears silence.
    Sleep(350);
    EXPECT_FALSE(m_pSound->IsPlaying(2));
    EXPECT_EQ(listen(20, 2), 0);
    ASSERT_TRUE(m_pSound->Play(2, 0)) << "a finished slot plays again from its start";
    EXPECT_TRUE(m_pSound->IsPlaying(2));
}

TEST_F(DirectSoundComponentTest, LoopingSlotKeepsPlayingButReadsAsNotPlaying)
{
    ASSERT_TRUE(m_pSound->Init(nullptr));
    WaveFileContent waveContent; // 100 ms
    const std::string sFile = writeWave("loop.xfx", mediatest::wave(waveContent));
    ASSERT_TRUE(m_pSound->LoadWave(0, sFile.c_str()));
    ASSERT_TRUE(m_pSound->Play(0, 1));
    // 250 ms is two and a half times the 100 ms wave, so the loop has wrapped at least twice.
    Sleep(250);
    EXPECT_FALSE(m_pSound->IsPlaying(0)) << "callers rely on a looping slot reading as not playing";
    EXPECT_GT(listen(50, 0), 9000) << "yet it is still heard after several rounds";
    // Stop ends the loop; the silence afterwards shows that a looping sound can still be cut off.
    m_pSound->Stop(0);
    EXPECT_EQ(listen(50, 0), 0);
}

TEST_F(DirectSoundComponentTest, TheOutputVolumeScalesTheSoundUpTo200)
{
    ASSERT_TRUE(m_pSound->Init(nullptr));
    const std::string sFile = writeWave("level.xfx", mediatest::wave(WaveFileContent{}));
    ASSERT_TRUE(m_pSound->LoadWave(0, sFile.c_str()));
    ASSERT_TRUE(m_pSound->Play(0, 1));
    platformSoundSetOutputVolume(100);
    const int nFull = listen(50, 0);
    ASSERT_GT(nFull, 9000);
    // The options slider's upper half is heard too, louder step by step.
    for (const int nVolume : {50, 150, 200}) {
        platformSoundSetOutputVolume(nVolume);
        // With nFull at 10000, a volume of 150 expects 15000 and 200 expects 20000, each ±2; a
        // product above 32767, the largest 16-bit sample, is expected to clip there.
        EXPECT_NEAR(listen(50, 0), std::min(nFull * nVolume / 100, 32767), 2) << nVolume;
    }
    // The output volume is not tied to this component, so it is put back to 100 for the tests that
    // follow.
    platformSoundSetOutputVolume(100);
    m_pSound->Stop(0);
}

TEST_F(DirectSoundComponentTest, RealWorldWaveFilePlaysLikeAGeneratedOne)
{
    // A 16-bit mono voice recording at 48 kHz with a 16-byte "fmt " chunk,
    // from a Debian package (alsa-utils).
    const char* pszFile = "/usr/share/sounds/alsa/Front_Center.wav";
    if (!std::filesystem::exists(pszFile)) {
        GTEST_SKIP() << pszFile << " is not installed";
    }
    ASSERT_TRUE(m_pSound->Init(nullptr));
    ASSERT_TRUE(m_pSound->LoadWave(7, pszFile));
    ASSERT_TRUE(m_pSound->Play(7, 0));
    EXPECT_TRUE(m_pSound->IsPlaying(7));
    // listen waits 600 ms and the sleep adds 1500 ms more, so the recording must end within about
    // 2.1 s of starting.
    EXPECT_GT(listen(600, 7), 1000) << "the voice is heard";
    Sleep(1500);
    EXPECT_FALSE(m_pSound->IsPlaying(7)) << "and ends";
}

TEST_F(DirectSoundComponentTest, ReadsBothCommonFormatChunkSizesAndEightBitSound)
{
    ASSERT_TRUE(m_pSound->Init(nullptr));
    WaveFileContent withExtra;
    withExtra.bExtraSize = true;
    WaveFileContent eightBitStereo;
    eightBitStereo.nBits = 8;
    eightBitStereo.nChannels = 2;
    eightBitStereo.nRate = 11025;
    eightBitStereo.nFrames = 1102;
    // The plain default, the default with the extra-size field in its format chunk, and 8-bit
    // stereo at 11025 Hz with 1102 frames, about 100 ms; each one gets its own slot, 0 to 2.
    const WaveFileContent waveContents[] = {WaveFileContent{}, withExtra, eightBitStereo};
    BYTE nSlot = 0;
    for (const WaveFileContent& waveContent : waveContents) {
        SCOPED_TRACE(nSlot);
        const std::string sFile = writeWave("format" + std::to_string(nSlot) + ".xfx", mediatest::wave(waveContent));
        ASSERT_TRUE(m_pSound->LoadWave(nSlot, sFile.c_str()));
        ASSERT_TRUE(m_pSound->Play(nSlot, 1));
        // The 8-bit sound must also peak above 9000, beyond any 8-bit value, so it is expected to
        // be heard at the same level as the 16-bit ones.
        EXPECT_GT(listen(30, nSlot), 9000);
        m_pSound->Stop(nSlot);
        ++nSlot;
    }
}

TEST_F(DirectSoundComponentTest, RefusesBrokenFilesAndLeavesTheSlotEmpty)
{
    ASSERT_TRUE(m_pSound->Init(nullptr));
    WaveFileContent adpcm;
    adpcm.nFormatTag = 2;
    const Bytes good = mediatest::wave();
    Bytes truncated(good.begin(), good.end() - 100);
    Bytes shortFormat = mediatest::riff("WAVE", {mediatest::chunk("fmt ", Bytes(14, 1)),
                                                mediatest::chunk("data", Bytes(64, 0))});
    Bytes noData = mediatest::riff("WAVE", {mediatest::formatChunk(WaveFileContent{})});
    // The data chunk claims 0x7FFFFFF0 bytes but carries only 64.
    Bytes dataTooLong = mediatest::riff(
        "WAVE", {mediatest::formatChunk(WaveFileContent{}), mediatest::chunk("data", Bytes(64, 0), 0x7FFFFFF0)});
    Bytes emptyData = mediatest::riff("WAVE", {mediatest::formatChunk(WaveFileContent{}), mediatest::chunk("data", {})});
    const std::pair<const char*, Bytes> cases[] = {
        {"ADPCM format tag", mediatest::wave(adpcm)},
        {"cut short", truncated},
        {"format chunk under 16 bytes", shortFormat},
        {"no data chunk", noData},
        {"data chunk longer than the file", dataTooLong},
        {"empty data chunk", emptyData},
        {"not RIFF", Bytes(64, 'x')},
    };
    const std::string sGood = writeWave("good.xfx", good);
    // Each case first fills slot 3 with a good sound, so a failed load must also unload it, and
    // Play then fails; all cases reuse the file name broken.xfx, overwriting it each time.
    for (const auto& [pszName, bytes] : cases) {
        SCOPED_TRACE(pszName);
        ASSERT_TRUE(m_pSound->LoadWave(3, sGood.c_str()));
        EXPECT_FALSE(m_pSound->LoadWave(3, writeWave("broken.xfx", bytes).c_str()));
        EXPECT_FALSE(m_pSound->Play(3, 0)) << "the earlier sound was unloaded";
        EXPECT_FALSE(m_pSound->IsPlaying(3));
    }
    EXPECT_FALSE(m_pSound->LoadWave(3, "Data\\Music\\missing.xfx"));
}

TEST_F(DirectSoundComponentTest, VolumeIsClampedAppliedAndReadBack)
{
    ASSERT_TRUE(m_pSound->Init(nullptr));
    ASSERT_TRUE(m_pSound->LoadWave(1, writeWave("volume.xfx", mediatest::wave()).c_str()));
    struct Case
    {
        int nSet, nStored, nLoudest;
    };
    // 100 is full (0 dB), 50 is -15 dB, 0 is -30 dB.
    const Case cases[] = {{150, 100, 10000}, {100, 100, 10000}, {50, 50, 1778}, {-5, 0, 316}, {0, 0, 316}};
    // -15 dB is 10^(-15/20) ≈ 0.178 of full, so a peak of 10000 becomes 1778, and -30 dB gives
    // 316; values above 100 are stored as 100 and values below 0 as 0.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nSet);
        // SetVolume takes no slot: the one value applies to the component, and GetVolume reads it
        // back through a slot.
        ASSERT_TRUE(m_pSound->SetVolume(c.nSet));
        EXPECT_EQ(m_pSound->GetVolume(1), c.nStored);
        ASSERT_TRUE(m_pSound->Play(1, 1));
        // The tolerance is a fiftieth plus 2: 202 for 10000, 37 for 1778 and 8 for 316.
        EXPECT_NEAR(listen(30, 1), c.nLoudest, c.nLoudest / 50 + 2);
        m_pSound->Stop(1);
    }
    // Each of the 101 values must read back exactly, not merely close.
    for (int nVolume = 0; nVolume <= 100; ++nVolume) {
        m_pSound->SetVolume(nVolume);
        ASSERT_EQ(m_pSound->GetVolume(1), nVolume) << "every volume survives the round trip";
    }
    m_pSound->SetVolume(30);
    EXPECT_EQ(m_pSound->GetVolume(5), 30) << "an empty slot reports the stored volume";
    // Slot 8, which every loading call refuses, still reports the stored volume.
    EXPECT_EQ(m_pSound->GetVolume(8), 30);
}

TEST_F(DirectSoundComponentTest, LoadMemoryPlaysPcmAndSlotEightIsRefused)
{
    ASSERT_TRUE(m_pSound->Init(nullptr));
    WaveFileContent waveContent;
    const Bytes pcm = mediatest::samples(waveContent);
    WAVEFORMATEX format{};
    format.wFormatTag = 77; // forced to PCM
    format.nChannels = 1;
    format.nSamplesPerSec = waveContent.nRate;
    // One 16-bit channel gives 2 bytes per frame and twice the rate in bytes per second.
    format.nBlockAlign = 2;
    format.nAvgBytesPerSec = waveContent.nRate * 2;
    format.wBitsPerSample = 16;
    ASSERT_TRUE(m_pSound->LoadMemory(4, pcm.data(), format, static_cast<DWORD>(pcm.size())));
    ASSERT_TRUE(m_pSound->Play(4, 0));
    EXPECT_TRUE(m_pSound->IsPlaying(4));
    // Unloading a slot that is playing also stops it.
    EXPECT_TRUE(m_pSound->Unload(4));
    EXPECT_FALSE(m_pSound->IsPlaying(4));

    const std::string sFile = writeWave("slot8.xfx", mediatest::wave());
    EXPECT_FALSE(m_pSound->LoadWave(8, sFile.c_str()));
    EXPECT_FALSE(m_pSound->LoadMemory(8, pcm.data(), format, static_cast<DWORD>(pcm.size())));
    EXPECT_FALSE(m_pSound->Unload(8));
    EXPECT_FALSE(m_pSound->Play(8, 0));
    EXPECT_FALSE(m_pSound->IsPlaying(8));
    // Stop returns nothing, so the test only checks that it can be called on slot 8.
    m_pSound->Stop(8);
}

TEST_F(DirectSoundComponentTest, NothingWorksBeforeInitOrAfterShutdown)
{
    const std::string sFile = writeWave("early.xfx", mediatest::wave());
    EXPECT_EQ(m_pSound->GetDirectSound(), nullptr);
    EXPECT_FALSE(m_pSound->LoadWave(0, sFile.c_str()));
    EXPECT_FALSE(m_pSound->SetVolume(50));
    EXPECT_FALSE(m_pSound->Unload(0));
    ASSERT_TRUE(m_pSound->Init(nullptr));
    ASSERT_TRUE(m_pSound->LoadWave(0, sFile.c_str()));
    // A second Init drops the sound already loaded, so Play on slot 0 fails until that sound is
    // loaded again.
    ASSERT_TRUE(m_pSound->Init(nullptr)) << "a second Init starts over";
    EXPECT_FALSE(m_pSound->Play(0, 0));
    ASSERT_TRUE(m_pSound->LoadWave(0, sFile.c_str()));
    m_pSound->Shutdown();
    EXPECT_EQ(m_pSound->GetDirectSound(), nullptr);
    EXPECT_FALSE(m_pSound->Play(0, 0));
}

TEST_F(DirectSoundComponentTest, InitWithoutSoundDriverTellsThePlayer)
{
    struct Case
    {
        const char* pszFailure;
        const char* pszText;
    };
    // The message box is logged in UTF-8.
    const Case cases[] = {
        {"DirectSoundCreate", "找不到音效卡驅動程式!!!"},
        {"SetCooperativeLevel:DirectSound", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszFailure);
        // Each case makes one named platform call fail; a failed sound creation must log the
        // no-driver message, while a failed cooperative level must log no such message.
        platformSetFailures(c.pszFailure);
        testing::internal::CaptureStderr();
        EXPECT_FALSE(m_pSound->Init(nullptr));
        const std::string sLog = testing::internal::GetCapturedStderr();
        if (c.pszText != nullptr) {
            EXPECT_NE(sLog.find(c.pszText), std::string::npos) << sLog;
        } else {
            EXPECT_EQ(sLog.find("!!!"), std::string::npos) << sLog;
        }
        // SetVolume failing afterwards shows that the failed Init left the component
        // uninitialised.
        EXPECT_FALSE(m_pSound->SetVolume(10)) << "not initialised";
    }
}

} // namespace
