// The sound player on the headless sound output, with wave files written
// here, and the effect bank's option switch.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "IKDirectSound.h"
#include "InterfaceIds.h"
#include "kernel/component_factory.h"
#include "kernel/game_kernel.h"
#include "kernel/sound_effect_bank.h"
#include "kernel/sound_player.h"
#include "kernel/system_settings.h"
#include "sample_data_folder.h"
#include "win32/dsound.h"

namespace fs = std::filesystem;

namespace {

// A RIFF WAVE file: format tag, a fmt chunk of nFmtSize bytes, one second of
// 16-bit mono samples.
std::vector<std::uint8_t> waveFile(std::uint16_t nTag, std::uint32_t nFmtSize)
{
    // Bytes are appended in file order. Every multi-byte field is written little-endian by the two
    // helpers below.
    std::vector<std::uint8_t> out;
    // Writes the low byte first, so 22050 becomes 0x22, 0x56, 0x00, 0x00.
    const auto u32 = [&](std::uint32_t n) {
        for (int i = 0; i < 4; ++i) {
            out.push_back(static_cast<std::uint8_t>(n >> (8 * i)));
        }
    };
    const auto u16 = [&](std::uint16_t n) {
        out.push_back(static_cast<std::uint8_t>(n));
        out.push_back(static_cast<std::uint8_t>(n >> 8));
    };
    // 22050 data bytes: 11025 samples per second, 2 bytes per 16-bit mono sample.
    const std::uint32_t nSamples = 11025 * 2;
    out.insert(out.end(), {'R', 'I', 'F', 'F'});
    // The RIFF size counts everything after this field: "WAVE" (4), the fmt header (8), the fmt
    // body, the data header (8) and the samples. With a 16-byte fmt chunk that is 4+8+16+8+22050 =
    // 22086.
    u32(4 + 8 + nFmtSize + 8 + nSamples);
    out.insert(out.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    u32(nFmtSize);
    // The standard 16 fmt bytes: format tag, 1 channel, 11025 Hz, 22050 bytes per second (11025 ×
    // 2), block alignment 2, 16 bits per sample.
    u16(nTag);
    u16(1);
    u32(11025);
    u32(22050);
    u16(2);
    u16(16);
    // Any fmt size above the standard 16 is padded with zeros. For 18 this adds two zero bytes.
    for (std::uint32_t i = 16; i < nFmtSize; ++i) {
        out.push_back(0);
    }
    out.insert(out.end(), {'d', 'a', 't', 'a'});
    u32(nSamples);
    // Every sample byte is 0x20, so the data is present but never silent zeros.
    out.insert(out.end(), nSamples, 0x20);
    return out;
}

// Each test gets a headless DirectSound object and a scratch folder holding valid and invalid wave
// files.
class SoundPlayerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A null device pointer selects the default device. The test stops if none can be made.
        ASSERT_EQ(DirectSoundCreate(nullptr, &m_pDirectSound, nullptr), DS_OK);
        // The same PCM data written with a 16-byte and an 18-byte fmt chunk. Both must load.
        write("pcm16.xfx", waveFile(1, 16));
        write("pcm18.xfx", waveFile(1, 18));
        // Tag 2 is a non-PCM format. The file is otherwise well formed.
        write("adpcm.xfx", waveFile(2, 18));
        std::vector<std::uint8_t> cut = waveFile(1, 16);
        // Halving the 22094-byte file leaves 11047 bytes. The cut falls inside the data chunk, so
        // its declared size is larger than the bytes that follow.
        cut.resize(cut.size() / 2);
        write("cut.xfx", cut);
        write("text.xfx", {'n', 'o', 't', ' ', 'a', ' ', 'w', 'a', 'v', 'e'});
    }
    // Releases the reference DirectSoundCreate handed back in SetUp.
    void TearDown() override { m_pDirectSound->Release(); }

    void write(const char* pszName, const std::vector<std::uint8_t>& bytes)
    {
        // The stream is a temporary, so the file is flushed and closed by the end of the
        // statement, before any player opens it.
        std::ofstream(m_folder.path() / pszName, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    std::string path(const char* pszName) const { return (m_folder.path() / pszName).string(); }

    ScratchFolder m_folder{"sound_player"};
    IDirectSound* m_pDirectSound = nullptr;
};

TEST_F(SoundPlayerTest, LoadsOnlyWholePcmWaveFiles)
{
    // "missing.xfx" is never written, which covers a path that does not exist.
    const struct {
        const char* pszName;
        bool bLoads;
    } cases[] = {{"pcm16.xfx", true}, {"pcm18.xfx", true},    {"adpcm.xfx", false},
                 {"cut.xfx", false},  {"text.xfx", false},    {"missing.xfx", false}};
    for (const auto& c : cases) {
        // A fresh player per case, so a failed load cannot inherit a buffer from the case before
        // it.
        SoundPlayer player(m_pDirectSound, 100);
        EXPECT_EQ(player.loadWave(path(c.pszName).c_str()), c.bLoads) << c.pszName;
        // An empty player stays silent.
        EXPECT_EQ(player.play(0), c.bLoads) << c.pszName;
        EXPECT_EQ(player.isPlaying(), c.bLoads) << c.pszName;
    }
}

// Looping or not: the credits fade their looping music.
TEST_F(SoundPlayerTest, FadingFromFullVolumeTakes100Steps)
{
    // The same fade is checked once without looping and once with looping.
    for (std::uint8_t bLoop : {0, 1}) {
        SoundPlayer player(m_pDirectSound, 100);
        ASSERT_TRUE(player.loadWave(path("pcm16.xfx").c_str()));
        ASSERT_TRUE(player.play(bLoop));
        // From the start volume of 100, exactly 100 steps report not finished. The volume then
        // reads 0, and only the 101st step reports done.
        for (int i = 0; i < 100; ++i) {
            ASSERT_FALSE(player.fadeOutStep()) << i << " loop " << int(bLoop);
        }
        EXPECT_EQ(player.getVolume(), 0);
        EXPECT_TRUE(player.fadeOutStep());
        player.stop();
    }
    // A player with nothing loaded reports its fade finished on the first step.
    SoundPlayer stopped(m_pDirectSound, 100);
    EXPECT_TRUE(stopped.fadeOutStep()) << "no buffer";
}

TEST_F(SoundPlayerTest, VolumeConvertsBothWaysAndClamps)
{
    SoundPlayer player(m_pDirectSound, 100);
    ASSERT_TRUE(player.loadWave(path("pcm16.xfx").c_str()));
    const struct {
        int nSet, nRead;
    } cases[] = {{100, 100}, {0, 0}, {57, 57}, {1, 1}, {150, 100}, {-3, 0}};
    for (const auto& c : cases) {
        player.setVolume(c.nSet);
        EXPECT_EQ(player.getVolume(), c.nRead) << c.nSet;
    }
    // Buffer volume is in DirectSound's hundredths of a decibel. Full volume maps to 0 and volume
    // 0 maps to -3000, which is 30 dB down.
    EXPECT_EQ(soundVolumeToBuffer(100), 0);
    EXPECT_EQ(soundVolumeToBuffer(0), -3000);
}

TEST_F(SoundPlayerTest, EffectsPlayOnlyWithTheirOptionOn)
{
    // The bank loads Data/Music/N.xfx from the working folder.
    fs::create_directories(m_folder.path() / "Data" / "Music");
    // Each name in kFiles is written as a valid PCM wave under the scratch folder, so every player
    // of the bank can load.
    for (const char* pszFile : SoundEffectBank::kFiles) {
        write((std::string(pszFile)).c_str(), waveFile(1, 16));
    }
    // The bank opens its files by relative path, so the working folder is switched to the scratch
    // folder and restored afterwards.
    const auto previous = fs::current_path();
    fs::current_path(m_folder.path());
    GameKernel kernel;
    // The real sound component from the factory, initialized without a window.
    kernel.m_pDirectSound = createComponent<IKDirectSound>(IID_IKDirectSound);
    ASSERT_NE(kernel.m_pDirectSound, nullptr);
    kernel.m_pDirectSound->Init(nullptr);
    // The settings are a local here. The kernel's pointer to them is cleared before the kernel
    // goes out of scope, so its shutdown finds no settings.
    SystemSettings settings(&kernel);
    kernel.m_pSettings = &settings;
    {
        // The bank lives in its own block, so it is destroyed while the settings, the sound
        // component and the working folder are still in place.
        SoundEffectBank bank(&kernel);
        for (std::uint32_t i = 0; i < SOUND_EFFECT_COUNT; ++i) {
            ASSERT_TRUE(bank.m_pPlayers[i]->isLoaded()) << SoundEffectBank::kFiles[i];
        }
        // Index 2 is played once with the effects option off and once with it on. Only the second
        // call may start its player.
        settings.m_bOption[OPT_SOUND_EFFECTS] = 0;
        bank.play(2);
        EXPECT_FALSE(bank.m_pPlayers[2]->isPlaying());
        settings.m_bOption[OPT_SOUND_EFFECTS] = 1;
        bank.play(2);
        EXPECT_TRUE(bank.m_pPlayers[2]->isPlaying());
    }
    kernel.m_pSettings = nullptr;
    fs::current_path(previous);
    // The kernel's shutdown releases the sound component.
}

} // namespace
