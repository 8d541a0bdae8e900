// The music thread: which track comes when, and the real thread on the
// headless sound output, paused and resumed through its gate.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <thread>
#include <vector>

#include "kernel/music_thread.h"
#include "sample_data_folder.h"
#include "win32/time.h"

namespace {

// Tracks the thread would start one after another from that date, with no
// new date in between.
std::vector<int> walk(std::int16_t nMonth, std::int16_t nDay, std::uint16_t& nMode, int nTracks)
{
    std::vector<int> tracks;
    std::int16_t nCounter = 0;
    for (int i = 0; i < nTracks; ++i) {
        tracks.push_back(MusicThread::chooseTrack(nMonth, nDay, nCounter, nMode));
        MusicThread::advance(nMonth, nCounter);
    }
    return tracks;
}

TEST(MusicTrackChoice, EachMonthGetsThreeTracksOfItsSeasonAndDecemberWrapsToJanuary)
{
    std::uint16_t nMode = 7; // every festival already played
    EXPECT_EQ(walk(9, 0, nMode, 12), (std::vector<int>{25, 26, 27, 25, 26, 27, 25, 26, 27, 16, 17, 18}));
    nMode = 7;
    EXPECT_EQ(walk(3, 0, nMode, 3), (std::vector<int>{19, 20, 21}));
    EXPECT_EQ(walk(6, 0, nMode, 3), (std::vector<int>{22, 23, 24}));
    EXPECT_EQ(walk(12, 0, nMode, 1), (std::vector<int>{0}));
}

TEST(MusicTrackChoice, FestivalTracksPlayOnceAYearInTheirOrder)
{
    const struct {
        std::int16_t nMonth, nDay;
        std::uint16_t nModeBefore;
        int nTrack;
        std::uint16_t nModeAfter;
    } cases[] = {
        {0, 13, 1, 16, 1},  // January 14th: not yet
        {0, 14, 1, 29, 2},  // from the 15th
        {4, 14, 2, 30, 3},  // May 15th
        {4, 14, 4, 19, 4},  // June's track already played: May's is skipped
        {5, 14, 3, 31, 4},  // June 15th
        {7, 0, 4, 32, 5},   // August, any day
        {11, 0, 5, 33, 6},  // December: 33 first
        {11, 10, 6, 25, 6}, // then nothing before the 15th
        {11, 14, 6, 28, 7}, // and 28 from the 15th, once
        {11, 20, 7, 25, 7},
    };
    for (const auto& c : cases) {
        std::uint16_t nMode = c.nModeBefore;
        EXPECT_EQ(MusicThread::chooseTrack(c.nMonth, c.nDay, 0, nMode), c.nTrack) << c.nMonth << "/" << c.nDay;
        EXPECT_EQ(nMode, c.nModeAfter) << c.nMonth << "/" << c.nDay;
    }
}

// A one-second PCM track.
void writeTrack(const std::filesystem::path& path)
{
    const std::uint32_t nRate = 11025;
    std::vector<std::uint8_t> samples(nRate * 2, 0x10);
    std::ofstream out(path, std::ios::binary);
    const auto u32 = [&](std::uint32_t n) { out.write(reinterpret_cast<const char*>(&n), 4); };
    const auto u16 = [&](std::uint16_t n) { out.write(reinterpret_cast<const char*>(&n), 2); };
    out.write("RIFF", 4);
    u32(36 + static_cast<std::uint32_t>(samples.size()));
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(1);
    u16(1);
    u32(nRate);
    u32(nRate * 2);
    u16(2);
    u16(16);
    out.write("data", 4);
    u32(static_cast<std::uint32_t>(samples.size()));
    out.write(reinterpret_cast<const char*>(samples.data()), static_cast<std::streamsize>(samples.size()));
}

TEST(MusicThreadRun, PausedItPlaysNothingResumedItWalksTheTracksAndStopJoins)
{
    ScratchFolder folder("music");
    std::filesystem::create_directories(folder.path() / "Data" / "Music");
    for (int nTrack : {19, 20}) {
        writeTrack(folder.path() / "Data" / "Music" / (std::to_string(nTrack) + ".xfx"));
    }
    const auto previous = std::filesystem::current_path();
    std::filesystem::current_path(folder.path());
    IDirectSound* pDirectSound = nullptr;
    ASSERT_EQ(DirectSoundCreate(nullptr, &pDirectSound, nullptr), DS_OK);
    {
        MusicThread music(pDirectSound);
        EXPECT_EQ(music.mode(), 1);
        EXPECT_TRUE(music.isPaused());
        music.setDate(3, 0, 0);
        Sleep(2000);
        EXPECT_EQ(music.lastTrack(), 0);
        music.resume();
        // Track 19 (one second), then 20, then the missing 21 is skipped.
        for (int i = 0; i < 2000 && music.lastTrack() < 21; ++i) {
            Sleep(50); // the music thread wakes on this clock
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        EXPECT_EQ(music.lastTrack(), 21);
        music.pause();
        const std::int16_t nPausedAt = music.lastTrack();
        for (int i = 0; i < 60; ++i) {
            Sleep(50);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        EXPECT_EQ(music.lastTrack(), nPausedAt);
        music.stop();
        EXPECT_EQ(music.mode(), 0);
    }
    pDirectSound->Release();
    std::filesystem::current_path(previous);
}

} // namespace
