// The video component made through the loader, playing generated clips into
// DirectDraw surfaces as the game's video loop does.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "IKDirectMedia.h"
#include "child_program.h"
#include "component_maker.h"
#include "display_test_support.h"
#include "media_test_support.h"
#include "platform/display.h"
#include "platform/failure.h"
#include "platform/sound_output.h"
#include "win32/ddraw.h"
#include "win32/dsound.h"

namespace {

using mediatest::ClipColours;

// Every test surface is filled with this RGB565 value first. Pixel checks compare against it
// exactly to prove the area outside a drawn frame was left untouched.
constexpr std::uint16_t kBackdrop = 0x0841;

HWND fakeWindow()
{
    // The address of a static gives a non-null handle that stays the same on every call.
    static int s_nWindow = 0;
    return reinterpret_cast<HWND>(&s_nWindow);
}

// Each helper scales one RGB565 channel to 0..255 by shifting. For example, a full red 0xF800
// gives 31 << 3 = 248. Tests treat a channel above 180 as that channel being full.
int red565(std::uint16_t n) { return (n >> 11) << 3; }
int green565(std::uint16_t n) { return ((n >> 5) & 0x3F) << 2; }
int blue565(std::uint16_t n) { return (n & 0x1F) << 3; }

// The clips of this test process, written once.
struct Clips
{
    std::string sRedBlue;   // 64x48, 25 frames a second, 10 frames, with sound
    std::string sGreen;     // 64x48, 30 frames a second, 6 frames, green on both halves
};

const Clips& clips()
{
    // The clips are built once per process, on the first call. The green clip reuses the same
    // format at 30 frames a second, 6 frames and no sound. Its left colour gets 0 and 230 in its
    // first two channels and is then copied to the right half.
    static const Clips s_clips = [] {
        Clips c;
        PlatformVideoFormat videoFormat;
        videoFormat.nWidth = 64;
        videoFormat.nHeight = 48;
        videoFormat.nFrameCount = 10;
        videoFormat.bWithSound = true;
        c.sRedBlue = mediatest::writeClip("redblue.ton", videoFormat);
        videoFormat.nFramesPerSecond = 30;
        videoFormat.nFrameCount = 6;
        videoFormat.bWithSound = false;
        ClipColours green;
        green.left[0] = 0;
        green.left[1] = 230;
        std::copy(green.left, green.left + 3, green.right);
        c.sGreen = mediatest::writeClip("green.ton", videoFormat, green);
        return c;
    }();
    return s_clips;
}

class DirectMediaTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        platformSetFailures("");
        // Exclusive full-screen 800x600 at 16 bits, so every surface uses the RGB565 layout that
        // the pixel helpers assume.
        ASSERT_EQ(DirectDrawCreateEx(nullptr, reinterpret_cast<LPVOID*>(&m_pDirectDraw), IID_IDirectDraw7, nullptr),
                  DD_OK);
        ASSERT_EQ(m_pDirectDraw->SetCooperativeLevel(fakeWindow(), DDSCL_EXCLUSIVE | DDSCL_FULLSCREEN), DD_OK);
        ASSERT_EQ(m_pDirectDraw->SetDisplayMode(800, 600, 16, 0, 0), DD_OK);
        m_pTarget = makeSurface(200, 150);
        ASSERT_NE(m_pTarget, nullptr);
        m_pMedia = makeComponent<IKDirectMedia>(IID_IKDirectMedia);
        ASSERT_NE(m_pMedia, nullptr);
        // With no sound object given, the component plays no soundtrack.
        EXPECT_EQ(m_pMedia->SetDevices(m_pDirectDraw, nullptr), m_pMedia);
    }

    void TearDown() override
    {
        if (m_pMedia != nullptr) {
            // The playback thread is killed before the final Release. The Release must return 0,
            // showing no other reference to the component is left.
            m_pMedia->KillThread();
            EXPECT_EQ(m_pMedia->Release(), 0);
        }
        if (m_pTarget != nullptr) {
            m_pTarget->Release();
        }
        if (m_pDirectDraw != nullptr) {
            m_pDirectDraw->Release();
        }
        platformSetFailures("");
    }

    IDirectDrawSurface7* makeSurface(DWORD nWidth, DWORD nHeight)
    {
        // createSystemSurface gives a surface in system memory that the test can lock and read.
        // Filling it with the backdrop lets later checks tell drawn pixels from untouched ones.
        IDirectDrawSurface7* pSurface = createSystemSurface(m_pDirectDraw, nWidth, nHeight);
        if (pSurface == nullptr) {
            return nullptr;
        }
        DDBLTFX fill{};
        fill.dwSize = sizeof(fill);
        fill.dwFillColor = kBackdrop;
        pSurface->Blt(nullptr, nullptr, nullptr, DDBLT_COLORFILL | DDBLT_WAIT, &fill);
        return pSurface;
    }

    std::uint16_t pixel(IDirectDrawSurface7* pSurface, int x, int y)
    {
        DDSURFACEDESC2 desc{};
        desc.dwSize = sizeof(desc);
        // A failed lock yields 0xDEAD, which matches none of the expected colours, so the pixel
        // checks fail instead of reading through an unlocked pointer.
        if (pSurface->Lock(nullptr, &desc, DDLOCK_WAIT | DDLOCK_READONLY, nullptr) != DD_OK) {
            return 0xDEAD;
        }
        // lPitch counts bytes, so halving it gives the row stride in 16-bit pixels.
        const auto nValue = static_cast<const std::uint16_t*>(desc.lpSurface)[y * desc.lPitch / 2 + x];
        pSurface->Unlock(nullptr);
        return nValue;
    }

    // The frame count that the grey bar of a drawn frame shows.
    int frameShownAt(IDirectDrawSurface7* pSurface, int x, int y) { return (red565(pixel(pSurface, x, y)) + 10) / 20; }

    // Moves game time on by 5 ms, and gives the playback thread a moment of
    // real time to catch up with it.
    static void tick()
    {
        Sleep(5);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }

    // Lets game time pass until the video stops or nMilliseconds of game
    // time have gone. Returns the game time that passed.
    DWORD runFor(DWORD nMilliseconds)
    {
        const DWORD nStart = timeGetTime();
        // Real time is capped at 20 s, so a playback thread that never ends cannot hang the test.
        // timeGetTime differences are taken unsigned, so they survive the counter wrapping.
        const auto realEnd = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (m_pMedia->IsPlaying() && timeGetTime() - nStart < nMilliseconds &&
               std::chrono::steady_clock::now() < realEnd) {
            tick();
        }
        return timeGetTime() - nStart;
    }

    // Lets game time pass until the first frame has been decoded.
    void runUntilFirstFrame()
    {
        const auto realEnd = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        bool bShown = false;
        while (!bShown && std::chrono::steady_clock::now() < realEnd) {
            tick();
            m_pMedia->DrawAt(0, 0, m_pTarget);
            // The first frame has arrived once the left half, which is red, shows at (8, 10).
            bShown = red565(pixel(m_pTarget, 8, 10)) > 180;
        }
    }

    // Lets game time pass until the frame drawn at (0, 0) shows a frame count
    // other than nFrame; returns the count shown.
    int runUntilFrameOtherThan(int nFrame)
    {
        const auto realEnd = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        int nShown = nFrame;
        while (nShown == nFrame && std::chrono::steady_clock::now() < realEnd) {
            tick();
            m_pMedia->DrawAt(0, 0, m_pTarget);
            // The bar is read near the bottom of the 64x48 frame drawn at (0, 0).
            nShown = frameShownAt(m_pTarget, 32, 44);
        }
        return nShown;
    }

    IDirectDraw7* m_pDirectDraw = nullptr;
    IDirectDrawSurface7* m_pTarget = nullptr;
    IKDirectMedia* m_pMedia = nullptr;
};

TEST_F(DirectMediaTest, ClipPlaysToItsEndAtItsFrameRate)
{
    struct Case
    {
        const std::string* psFile;
        DWORD nLength; // frames x frame time
    };
    // Each length is frames times frame time: 10 frames at 25 a second make 400 ms, and 6 frames
    // at 30 a second make 200 ms.
    const Case cases[] = {{&clips().sRedBlue, 400}, {&clips().sGreen, 200}};
    for (const Case& c : cases) {
        SCOPED_TRACE(*c.psFile);
        ASSERT_TRUE(m_pMedia->Play(c.psFile->c_str(), 0));
        EXPECT_TRUE(m_pMedia->IsPlaying());
        const DWORD nPlayed = runFor(5000);
        EXPECT_FALSE(m_pMedia->IsPlaying()) << "the playing flag clears at the end";
        // Playing must take at least the clip's length in game time, and less than one more
        // second, so a frame early or a stall would both fail.
        EXPECT_GE(nPlayed, c.nLength) << "no frame comes before its time";
        EXPECT_LT(nPlayed, c.nLength + 1000);
        EXPECT_FALSE(m_pMedia->Resume()) << "an ended video does not resume";
        EXPECT_FALSE(m_pMedia->IsPlaying());
    }
    m_pMedia->DrawAt(0, 0, m_pTarget);
    EXPECT_GT(green565(pixel(m_pTarget, 10, 10)), 180) << "the last frame of the last clip stays";
}

TEST_F(DirectMediaTest, FramesLandWhereTheyAreDrawn)
{
    // A second argument of 1 loops the clip, so it keeps playing while the drawing checks run.
    ASSERT_TRUE(m_pMedia->Play(clips().sRedBlue.c_str(), 1));
    runUntilFirstFrame();
    m_pMedia->Pause();
    m_pMedia->DrawAt(0, 0, m_pTarget); // covers the frame drawn while waiting
    IDirectDrawSurface7* pFresh = makeSurface(200, 150);
    ASSERT_NE(pFresh, nullptr);
    // After the swap, m_pTarget is the fresh backdrop surface and pFresh holds the old one, which
    // is then released.
    std::swap(pFresh, m_pTarget);
    pFresh->Release();

    // The 64x48 frame lands with its top-left at (30, 20) and covers x 30..93 and y 20..67. So x
    // 29, x 94, y 19 and y 68 must keep the backdrop.
    m_pMedia->DrawAt(30, 20, m_pTarget);
    EXPECT_EQ(pixel(m_pTarget, 29, 20), kBackdrop);
    EXPECT_EQ(pixel(m_pTarget, 30, 19), kBackdrop);
    EXPECT_GT(red565(pixel(m_pTarget, 30, 20)), 180) << "top-left corner: the left half is red";
    EXPECT_GT(blue565(pixel(m_pTarget, 93, 20)), 180) << "top-right corner: the right half is blue";
    EXPECT_EQ(pixel(m_pTarget, 94, 20), kBackdrop);
    EXPECT_EQ(pixel(m_pTarget, 30, 68), kBackdrop);

    // Stretched twice, as the game shows 320x240 as 640x480.
    RECT stretched{60, 50, 188, 146};
    m_pMedia->DrawRect(&stretched, m_pTarget);
    EXPECT_GT(red565(pixel(m_pTarget, 60, 50)), 180);
    EXPECT_GT(red565(pixel(m_pTarget, 122, 100)), 180);
    EXPECT_GT(blue565(pixel(m_pTarget, 126, 100)), 180) << "the halves meet in the middle of the rectangle";
    EXPECT_GT(blue565(pixel(m_pTarget, 187, 50)), 180);
    EXPECT_EQ(pixel(m_pTarget, 59, 100), kBackdrop);
    EXPECT_EQ(pixel(m_pTarget, 188, 100), kBackdrop);
    EXPECT_EQ(pixel(m_pTarget, 100, 146), kBackdrop);

    IDirectDrawSurface7* pOther = makeSurface(64, 48);
    ASSERT_NE(pOther, nullptr);
    // A null rectangle draws nothing. DrawTo uses the frame's own 64x48 rectangle, and a null
    // target passed to DrawTo or DrawAt is tolerated.
    m_pMedia->DrawRect(nullptr, pOther);
    EXPECT_EQ(pixel(pOther, 10, 10), kBackdrop) << "no rectangle, nothing drawn";
    m_pMedia->DrawTo(pOther);
    EXPECT_GT(red565(pixel(pOther, 0, 0)), 180) << "DrawTo uses the frame's own rectangle";
    m_pMedia->DrawTo(nullptr);
    m_pMedia->DrawAt(0, 0, nullptr);
    pOther->Release();
}

TEST_F(DirectMediaTest, LoopingClipStartsAgainAndKeepsPlaying)
{
    ASSERT_TRUE(m_pMedia->Play(clips().sRedBlue.c_str(), 1));
    int nHighest = 0;
    bool bWrapped = false;
    const DWORD nStart = timeGetTime();
    const auto realEnd = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    // 1300 ms of game time is about three rounds of the 400 ms clip. A wrap shows as a frame count
    // lower than the highest seen so far, and a highest count of at least 8 shows most of the ten
    // frames were reached.
    while (timeGetTime() - nStart < 1300 && std::chrono::steady_clock::now() < realEnd) {
        tick();
        m_pMedia->DrawAt(0, 0, m_pTarget);
        const int nFrame = frameShownAt(m_pTarget, 32, 44);
        bWrapped = bWrapped || nFrame < nHighest;
        nHighest = std::max(nHighest, nFrame);
    }
    EXPECT_TRUE(m_pMedia->IsPlaying()) << "three rounds later it still plays";
    EXPECT_TRUE(bWrapped) << "the frames started again from the first";
    EXPECT_GE(nHighest, 8);
}

TEST_F(DirectMediaTest, PauseResumeAndKillThreadStopTheFrames)
{
    ASSERT_TRUE(m_pMedia->Play(clips().sRedBlue.c_str(), 0));
    runUntilFirstFrame();
    m_pMedia->Pause();
    EXPECT_FALSE(m_pMedia->IsPlaying());
    m_pMedia->DrawAt(0, 0, m_pTarget);
    const int nPaused = frameShownAt(m_pTarget, 32, 44);
    // Pausing before frame 9 leaves a later frame for Resume to advance to.
    ASSERT_LT(nPaused, 9);
    runFor(200);
    // Real time passes while paused, so any frame the thread still drew would change the bar.
    Sleep(200);
    m_pMedia->DrawAt(0, 0, m_pTarget);
    EXPECT_EQ(frameShownAt(m_pTarget, 32, 44), nPaused) << "a paused video holds its frame";

    ASSERT_TRUE(m_pMedia->Resume());
    EXPECT_TRUE(m_pMedia->IsPlaying());
    EXPECT_GT(runUntilFrameOtherThan(nPaused), nPaused) << "it plays on from where it stood";
    // Once the thread is killed, the frame on the bar stays fixed, and Resume fails because no
    // thread is left.
    m_pMedia->KillThread();
    m_pMedia->DrawAt(0, 0, m_pTarget);
    const int nKilled = frameShownAt(m_pTarget, 32, 44);
    Sleep(300);
    m_pMedia->DrawAt(0, 0, m_pTarget);
    EXPECT_EQ(frameShownAt(m_pTarget, 32, 44), nKilled) << "no update after KillThread";
    EXPECT_FALSE(m_pMedia->Resume()) << "no thread is left to play on";
    EXPECT_FALSE(m_pMedia->IsPlaying());
}

TEST_F(DirectMediaTest, PlayWhilePlayingOrPausedStartsTheNewFileOnly)
{
    // The switch to a new file must work both while the old one plays and while it is paused. In
    // both cases the looping red-blue thread must be gone, or IsPlaying would stay true.
    for (const bool bPauseFirst : {false, true}) {
        SCOPED_TRACE(bPauseFirst);
        ASSERT_TRUE(m_pMedia->Play(clips().sRedBlue.c_str(), 1));
        runFor(80);
        if (bPauseFirst) {
            m_pMedia->Pause();
        }
        ASSERT_TRUE(m_pMedia->Play(clips().sGreen.c_str(), 0));
        EXPECT_TRUE(m_pMedia->IsPlaying());
        runFor(5000);
        EXPECT_FALSE(m_pMedia->IsPlaying()) << "the new, non-looping file ends; no old thread plays on";
        m_pMedia->DrawAt(0, 0, m_pTarget);
        EXPECT_GT(green565(pixel(m_pTarget, 5, 5)), 180);
    }
    // Open only prepares a stream: it does not start playback, so IsPlaying stays false and Resume
    // has nothing to play on.
    EXPECT_TRUE(m_pMedia->Open(clips().sRedBlue.c_str()));
    EXPECT_TRUE(m_pMedia->Open(clips().sGreen.c_str())) << "a second Open replaces the first stream";
    EXPECT_FALSE(m_pMedia->IsPlaying());
    EXPECT_FALSE(m_pMedia->Resume()) << "opened but never played";
}

TEST_F(DirectMediaTest, MissingOrBrokenFilesDoNotPlay)
{
    // 3000 bytes of one repeated value are not a valid clip, so Open and Play must reject them as
    // they reject a missing path.
    const std::string sNoise = mediatest::writeTempFile("noise.ton", mediatest::Bytes(3000, 0x33));
    for (const char* pszFile : {"Data\\Video\\missing.ton", sNoise.c_str()}) {
        SCOPED_TRACE(pszFile);
        EXPECT_FALSE(m_pMedia->Open(pszFile));
        EXPECT_FALSE(m_pMedia->Play(pszFile, 0));
        EXPECT_FALSE(m_pMedia->IsPlaying());
        m_pMedia->DrawAt(0, 0, m_pTarget);
        EXPECT_EQ(pixel(m_pTarget, 0, 0), kBackdrop);
    }
    // Play depends on this creation call, so failing it makes Play fail even for a good clip.
    platformSetFailures("CoCreateInstance");
    EXPECT_FALSE(m_pMedia->Play(clips().sGreen.c_str(), 0));
    platformSetFailures("");

    IKDirectMedia* pBare = makeComponent<IKDirectMedia>(IID_IKDirectMedia);
    ASSERT_NE(pBare, nullptr);
    EXPECT_FALSE(pBare->Play(clips().sGreen.c_str(), 0)) << "no DirectDraw object given";
    pBare->Release();
}

// A start video that is missing, or cut in half, is skipped or ends early as
// any short video would, but the log names the file once, as it does every
// other damaged data file; a whole video is named nowhere.
TEST_F(DirectMediaTest, AMissingOrCutVideoIsNamedOnceInTheLog)
{
    PlatformVideoFormat videoFormat;
    videoFormat.nWidth = 64;
    videoFormat.nHeight = 48;
    videoFormat.nFrameCount = 40;
    videoFormat.bWithSound = true;
    // A file is named once in a process: the test run again (--gtest_repeat)
    // names files of its own.
    static int s_nRun = 0;
    // The run number goes into the cut and missing file names, so each repeat uses names the log
    // has not yet seen.
    const std::string sRun = std::to_string(++s_nRun);
    const std::string sWhole = mediatest::writeClip("whole_start.ton", videoFormat);
    const std::string sBytes = readFileText(sWhole);
    ASSERT_GT(sBytes.size(), 1000u);
    const std::string sCut = mediatest::writeTempFile(
        "cut_start" + sRun + ".ton", mediatest::Bytes(sBytes.begin(), sBytes.begin() + sBytes.size() / 2));
    const std::string sMissing = "Data\\Video\\absent_start" + sRun + ".ton";

    ::testing::internal::CaptureStderr();
    // The second round plays the same files again. The log must still name each damaged file just
    // once.
    for (int nRound = 0; nRound < 2; ++nRound) {
        EXPECT_FALSE(m_pMedia->Play(sMissing.c_str(), 0));
        ASSERT_TRUE(m_pMedia->Play(sCut.c_str(), 0)) << "half a video still plays its half";
        runFor(5000);
        EXPECT_FALSE(m_pMedia->IsPlaying());
        ASSERT_TRUE(m_pMedia->Play(sWhole.c_str(), 0));
        runFor(5000);
        EXPECT_FALSE(m_pMedia->IsPlaying());
    }
    const std::string sLog = ::testing::internal::GetCapturedStderr();
    // Counts each place where the exact line occurs, searching on from one past the last match.
    auto timesNamed = [&sLog](const std::string& sFile) {
        const std::string sLine = "data file " + sFile + " is missing or damaged";
        int n = 0;
        for (std::size_t at = sLog.find(sLine); at != std::string::npos; at = sLog.find(sLine, at + 1)) {
            ++n;
        }
        return n;
    };
    EXPECT_EQ(timesNamed(sMissing), 1) << sLog;
    EXPECT_EQ(timesNamed(sCut), 1) << sLog;
    EXPECT_EQ(timesNamed(sWhole), 0) << sLog;
}

TEST_F(DirectMediaTest, SoundTrackPlaysThroughTheGivenSoundObject)
{
    IDirectSound* pSound = nullptr;
    ASSERT_EQ(DirectSoundCreate(nullptr, &pSound, nullptr), DS_OK);
    m_pMedia->SetDevices(m_pDirectDraw, pSound);
    pSound->Release(); // the component holds its own reference
    // Reading the peak also resets it, so this first call clears anything left from earlier sound.
    platformSoundTakePeak();
    ASSERT_TRUE(m_pMedia->Play(clips().sRedBlue.c_str(), 0));
    runFor(100);
    m_pMedia->Pause();
    // A peak above 2000 after 100 ms of play shows the tone reached the output. After the pause
    // and 100 ms more, the peak must be 0.
    EXPECT_GT(platformSoundTakePeak(), 2000) << "the clip's tone is heard";
    Sleep(100);
    m_pMedia->IsPlaying();
    EXPECT_EQ(platformSoundTakePeak(), 0) << "and stops with the video";
}

TEST_F(DirectMediaTest, VideoLoopOfTheGameShowsFramesOnThePrimarySurface)
{
    DDSURFACEDESC2 desc{};
    desc.dwSize = sizeof(desc);
    desc.dwFlags = DDSD_CAPS;
    desc.ddsCaps.dwCaps = DDSCAPS_PRIMARYSURFACE;
    IDirectDrawSurface7* pFront = nullptr;
    ASSERT_EQ(m_pDirectDraw->CreateSurface(&desc, &pFront, nullptr), DD_OK);
    ASSERT_TRUE(m_pMedia->Play(clips().sRedBlue.c_str(), 0));
    // Centred and stretched: 64x48 shown as 128x96.
    RECT shown{336, 252, 464, 348};
    const auto realEnd = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (m_pMedia->IsPlaying() && std::chrono::steady_clock::now() < realEnd) {
        // RestoreSurface runs before each draw, as the game's video loop does.
        m_pMedia->RestoreSurface();
        m_pMedia->DrawRect(&shown, pFront);
    }
    m_pMedia->KillThread();
    // Each draw was shown; the last one again (a busy machine may have drawn
    // only the black frame before the video's thread caught up and ended).
    m_pMedia->DrawRect(&shown, pFront);
    PlatformFrame frame;
    ASSERT_TRUE(platformGetLastFrame(frame));
    ASSERT_EQ(frame.nWidth, 800);
    // The frame is stored row by row, 800 pixels wide. (340, 260) falls in the red left half and
    // (460, 260) in the blue right half. (400, 250) lies above the rectangle's top at 252, so it
    // stays 0.
    EXPECT_GT(red565(frame.pixels[260 * 800 + 340]), 180);
    EXPECT_GT(blue565(frame.pixels[260 * 800 + 460]), 180);
    EXPECT_EQ(frame.pixels[250 * 800 + 400], 0) << "nothing outside the rectangle";
    // (400, 340) is on the bar near the bottom. Red near 180 is count 9 by the 20-per-frame rule,
    // the last of the ten frames.
    EXPECT_NEAR(red565(frame.pixels[340 * 800 + 400]), 180, 16) << "the frame surface keeps the last frame";
    pFront->Release();
}

} // namespace
