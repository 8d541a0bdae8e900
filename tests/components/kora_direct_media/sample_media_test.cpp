// The sample data set's sounds and videos, written by the builder, load and
// play through the components as the game uses them.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "IKDirectSound.h"
#include "component_maker.h"
#include "media_test_support.h"
#include "platform/paths.h"
#include "platform/video_file.h"
#include "scratch_folder.h"

namespace {

namespace fs = std::filesystem;

class SampleMediaTest : public ::testing::Test
{
protected:
    // Runs the sample data builder once for the whole suite, writing into a fresh scratch folder;
    // its stderr is thrown away and only a normal exit with status 0 counts as built.
    static void SetUpTestSuite()
    {
        s_pFolder = std::make_unique<ScratchFolder>("sample_media");
        s_dir = s_pFolder->path();
        // Both paths are wrapped in single quotes so that a space in either one reaches the
        // builder as a single argument.
        const std::string sCommand =
            "'" + platformProgramDirectory() + "/rq5-sampledata' '" + s_dir.string() + "' 2>/dev/null";
        const int nStatus = std::system(sCommand.c_str());
        s_bBuilt = WIFEXITED(nStatus) && WEXITSTATUS(nStatus) == 0;
    }
    static void TearDownTestSuite() { s_pFolder.reset(); }

    // A failed build fails every test here at once, rather than letting each one report files that
    // are missing.
    void SetUp() override { ASSERT_TRUE(s_bBuilt); }

    static std::string path(const std::string& sRelative) { return (s_dir / sRelative).string(); }

    static inline std::unique_ptr<ScratchFolder> s_pFolder;
    static inline fs::path s_dir;
    static inline bool s_bBuilt = false;
};

TEST_F(SampleMediaTest, EveryVideoIsThreeSecondsOf320By240WithSound)
{
    for (const char* pszName : {"mire_fox", "Start", "OneMillion", "TenStore", "GameOver", "GreatSuccess"}) {
        SCOPED_TRACE(pszName);
        PlatformVideoReader reader;
        // Found as the game names it, whatever the case of the folders.
        ASSERT_TRUE(reader.open(path(std::string("data/video/") + pszName + ".ton").c_str(), true));
        EXPECT_EQ(reader.width(), 320);
        EXPECT_EQ(reader.height(), 240);
        EXPECT_EQ(reader.timePerFrame(), 666667);
        // 3 × 44100 × 2 = 264600 bytes of sound, allowed to be off by a tenth of a second's worth,
        // 8820 bytes.
        EXPECT_NEAR(static_cast<double>(reader.sound().size()), 3.0 * 44100 * 2, 44100 * 2 * 0.1);
        std::vector<std::uint16_t> pixels(320 * 240);
        int nFrames = 0;
        // The row stride of 640 bytes is 320 pixels of two bytes each in RGB565.
        while (reader.readFrame(pixels.data(), 640, PlatformPixelFormat::RGB565) == PlatformVideoReader::Step::Frame) {
            ++nFrames;
        }
        // 45 frames over the three seconds of sound is 15 frames a second.
        EXPECT_EQ(nFrames, 45);
    }
}

TEST_F(SampleMediaTest, EverySoundLoadsIntoTheSoundComponent)
{
    IKDirectSound* pSound = makeComponent<IKDirectSound>(IID_IKDirectSound);
    ASSERT_NE(pSound, nullptr);
    ASSERT_TRUE(pSound->Init(nullptr));
    std::vector<std::string> files;
    // Music tracks 16 to 33 inclusive make 18 files; with the 12 effects and 7 clips below, 37
    // files are checked in all.
    for (int nTrack = 16; nTrack <= 33; ++nTrack) {
        files.push_back("Data/Music/" + std::to_string(nTrack) + ".xfx");
    }
    for (const int nEffect : {1, 2, 3, 4, 6, 7, 8, 11, 12, 13, 14, 40}) {
        files.push_back("Data/Music/" + std::to_string(nEffect) + ".xfx");
    }
    for (const int nClip : {100, 185, 190, 311, 600, 998, 999}) {
        files.push_back("Data/OS/" + std::to_string(nClip) + ".xfx");
    }
    // Every file goes through slot 0, each load taking the place of the last one, and each sound
    // must start playing at once.
    for (const std::string& sFile : files) {
        SCOPED_TRACE(sFile);
        ASSERT_TRUE(pSound->LoadWave(0, path(sFile).c_str()));
        ASSERT_TRUE(pSound->Play(0, 0));
        EXPECT_TRUE(pSound->IsPlaying(0));
    }
    pSound->Release();
}

} // namespace
