// The kernel started in this process with the real components on the
// sample data: what start-up reads and sets, the present step's frame and
// the master volume put back at shutdown.
#include <cstdlib>
#include <fstream>
#include <string>
#include <iterator>
#include <cstring>

#include "ICanvas.h"
#include "IDBAccess.h"
#include "IKDirectInput.h"
#include "IKDirectSound.h"
#include "IKEUIBuffer.h"
#include "IKFont.h"
#include "IKMixer.h"
#include "InterfaceIds.h"
#include "kernel/game_world.h"
#include "kernel/goods_catalogue.h"
#include "kernel/number_display.h"
#include "kernel/screen_format.h"
#include "kernel/sound_player.h"
#include "kernel/system_settings.h"
#include "kernel_fixture.h"
#include "part_in_child.h"
#include "platform/big5.h"
#include "platform/display.h"
#include "platform/failure.h"
#include "platform/input.h"
#include "platform/sound_output.h"
#include "win32/time.h"
#include "win32/window.h"

namespace {

using KernelStartupTest = KernelFixture;

TEST_F(KernelStartupTest, StartsWithEverythingInPlace)
{
    ASSERT_EQ(initKernel(), 0);
    GameKernel& k = *m_pKernel;
    EXPECT_TRUE(m_boxes.empty()) << m_boxes.front();
    EXPECT_NE(k.m_pCanvas, nullptr);
    EXPECT_NE(k.m_pFont, nullptr);
    EXPECT_NE(k.m_pUIBuffer, nullptr);
    EXPECT_NE(k.m_hVoiceThread, nullptr);
    EXPECT_NE(k.m_pMusicThread, nullptr);
    EXPECT_NE(k.m_pGameWorld, nullptr);
    EXPECT_EQ(k.m_nCursorCount, 10);
    EXPECT_GT(k.m_ppCursors[9]->m_nWidth, 0);
    EXPECT_EQ(k.m_ppAdvisorFrames[46]->m_nHeight, 200);
    EXPECT_EQ(k.m_bBlitPresent, 0);
    EXPECT_EQ(screenCanvasInterfaceId(), IID_ICanvas);
    EXPECT_EQ(screenPixelType(), PF_RGB565);
    EXPECT_EQ(k.m_nAdvisorState, ADVISOR_HIDDEN);
    EXPECT_GT(k.m_versionPicture.m_nWidth, 0);
}

// Holding one more reference to each component across the shutdown: ours is
// then the last, so the kernel took exactly one and gave it back.
TEST_F(KernelStartupTest, ShutdownReleasesEachComponentExactlyOnce)
{
    ASSERT_EQ(initKernel(), 0);
    GameKernel& k = *m_pKernel;
    std::vector<std::pair<const char*, IKUnknown*>> held{
        {"data bank", k.m_pDataBank}, {"input", k.m_pInput}, {"sound", k.m_pDirectSound}, {"mixer", k.m_pMixer},
        {"canvas", k.m_pCanvas},      {"font", k.m_pFont},   {"hit regions", k.m_pUIBuffer}};
    for (auto& [pszName, pComponent] : held) {
        ASSERT_NE(pComponent, nullptr) << pszName;
        pComponent->AddRef();
    }
    releaseKernel();
    for (auto& [pszName, pComponent] : held) {
        EXPECT_EQ(pComponent->Release(), 0) << pszName;
    }
}

TEST_F(KernelStartupTest, WithoutTheSettingsLibraryTheDefaultCountsStand)
{
    platformSetFailures("LoadLibraryA:RQ5INIDLL");
    ASSERT_EQ(initKernel(), 0);
    ASSERT_EQ(m_boxes.size(), 1u);
    EXPECT_EQ(m_boxes[0], "RQ5INIDLL.dll: LoadLibrary error");
    const GameKernel& k = *m_pKernel;
    const std::int32_t counts[] = {k.m_nGroundCellCount, k.m_nShelfCount, k.m_nTotalIndustryType,
                                   k.m_nWallTypeCount, k.m_nDoorTypeCount, k.m_nGoodsThemeCount,
                                   k.m_nFaceCount, k.m_nCheatFaceCount};
    const std::int32_t expected[] = {15, 39, 6, 8, 2, 38, 30, 9};
    EXPECT_TRUE(std::equal(std::begin(counts), std::end(counts), std::begin(expected)));
    // 153 built-in goods and the sample bank's two new ones.
    EXPECT_EQ(k.m_nGoodsCount, 155);
}

// Counts of a damaged RQ5.ini are brought into range, each with a log line.
TEST_F(KernelStartupTest, AbsurdSettingsCountsAreClampedAndLogged)
{
    // The file: a count of pairs, then (key index, value); key 1 is the shelf
    // count, key 5 the goods theme count.
    const std::filesystem::path ini = m_dataFolder / "RQ5.ini";
    std::vector<char> bytes;
    {
        std::ifstream in(ini, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    ASSERT_EQ(bytes.size(), 4u + 9u * 8u);
    const std::int32_t nShelves = -3;
    const std::int32_t nThemes = 100000;
    std::memcpy(&bytes[4 + 1 * 8 + 4], &nShelves, 4);
    std::memcpy(&bytes[4 + 5 * 8 + 4], &nThemes, 4);
    std::ofstream(ini, std::ios::binary | std::ios::trunc).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));

    // Read as Init reads it (a whole start-up would then load 255 themes).
    GameKernel& k = makeKernel();
    ::testing::internal::CaptureStderr();
    const bool bLoaded = k.loadIniCounts(ini.string().c_str());
    const std::string sLog = ::testing::internal::GetCapturedStderr();
    ASSERT_TRUE(bLoaded);
    EXPECT_EQ(m_pKernel->m_nShelfCount, 0);
    EXPECT_EQ(m_pKernel->m_nGoodsThemeCount, MAX_GOODS_THEMES);
    EXPECT_NE(sLog.find("m_nShelfCount -3 is out of range; 0 is used"), std::string::npos) << sLog;
    EXPECT_NE(sLog.find("m_nGoodsThemeCount 100000 is out of range; 255 is used"), std::string::npos) << sLog;
}

// An entry that cannot be read is logged with its bank, group and id, once
// however often it is asked for; so is a sound file.
TEST_F(KernelStartupTest, UnreadableEntriesAndSoundsAreLoggedOnce)
{
    // What was logged once stays logged for the process, as in the game:
    // in a child, so that the test finds the lines new when run again.
    runPartInChild([this] {
        ASSERT_EQ(initKernel(), 0);
        GameKernel& k = *m_pKernel;
        ::testing::internal::CaptureStderr();
        for (int i = 0; i < 3; ++i) {
            Picture picture;
            std::string sText;
            std::int32_t nValue = 0;
            EXPECT_FALSE(k.loadPicture(0, 99991, &picture));
            EXPECT_FALSE(k.loadString(3, 99992, sText));
            EXPECT_FALSE(k.loadValue(4, 99993, &nValue));
            SoundPlayer player(k.m_pDirectSound->GetDirectSound(), 100);
            EXPECT_FALSE(player.loadWave("Data\\Music\\no-such-sound.xfx"));
        }
        const std::string sLog = ::testing::internal::GetCapturedStderr();
        const char* const expected[] = {"Data\\DB\\MainDB: the picture of group 0, id 99991 cannot be read",
                                        "Data\\DB\\MainDB: the text of group 3, id 99992 cannot be read",
                                        "Data\\DB\\MainDB: the value of group 4, id 99993 cannot be read",
                                        "the sound Data\\Music\\no-such-sound.xfx cannot be read"};
        for (const char* pszLine : expected) {
            const std::size_t nFirst = sLog.find(pszLine);
            EXPECT_NE(nFirst, std::string::npos) << pszLine << "\n" << sLog;
            EXPECT_EQ(sLog.find(pszLine, nFirst + 1), std::string::npos) << "logged more than once: " << pszLine;
        }
        releaseKernel();
    });
}

TEST_F(KernelStartupTest, CatalogueHoldsBuiltInThenNewGoodsInThemeOrder)
{
    ASSERT_EQ(initKernel(), 0);
    const GoodsCatalogue& c = *m_pKernel->m_pGoodsCatalogue;
    ASSERT_EQ(c.m_nCount, 155u);
    ASSERT_EQ(c.m_nThemeCount, 38u);
    EXPECT_EQ(c.m_ppThemeNames[0], big5Text("飲料"));
    EXPECT_EQ(c.m_ppNames[40], big5Text("優酪乳"));
    EXPECT_EQ(c.m_pThemes[40], 40 % 38);
    EXPECT_EQ(c.m_pPrices[40], 150 + (40 * 7) % 105);
    // New goods: full 32-bit price, theme from its 1-based byte.
    EXPECT_EQ(c.m_ppNames[153], big5Text("氣泡水"));
    EXPECT_EQ(c.m_pPrices[153], 240);
    EXPECT_EQ(c.m_pThemes[153], 0);
    EXPECT_EQ(c.m_pGoodsValues[154], 3);
    // Every goods has its picture, the new ones from their banks' picture sets.
    // (The sample built-in goods are 48 wide, the sample new goods 40.)
    const std::pair<std::uint32_t, std::int32_t> pictureWidths[] = {{0, 48}, {152, 48}, {153, 40}, {154, 40}};
    for (const auto& [nGoods, nWidth] : pictureWidths) {
        ASSERT_NE(c.m_ppPictures[nGoods], nullptr) << nGoods;
        EXPECT_EQ(c.m_ppPictures[nGoods]->m_nWidth, nWidth) << nGoods;
    }
    // Theme 0: goods 0, 38, 76, 114, 152, then the new goods 153.
    const std::vector<std::uint32_t> theme0{0, 38, 76, 114, 152, 153};
    EXPECT_EQ(c.m_ppThemeGoods[0], theme0);
    EXPECT_EQ(c.m_ppThemeGoods[37].back(), 154u);
}

TEST_F(KernelStartupTest, WithoutTheNewGoodsListOnlyBuiltInGoods)
{
    std::filesystem::remove(m_dataFolder / "Data" / "DB" / "NewGoods" / "NewGoods.ini");
    ASSERT_EQ(initKernel(), 0);
    EXPECT_TRUE(m_boxes.empty());
    EXPECT_EQ(m_pKernel->m_nGoodsCount, 153);
    EXPECT_EQ(m_pKernel->m_pGoodsCatalogue->m_nCount, 153u);
}

TEST_F(KernelStartupTest, AnRGB555ScreenSelectsTheRGB555Canvas)
{
    // The environment is the process's: the tests after this one, in any
    // order, start on the usual screen again.
    struct UnsetFormat
    {
        ~UnsetFormat() { ::unsetenv("RQ5_DISPLAY_FORMAT"); }
    } unsetFormat;
    ::setenv("RQ5_DISPLAY_FORMAT", "RGB555", 1);
    ASSERT_EQ(initKernel(), 0);
    EXPECT_EQ(screenCanvasInterfaceId(), IID_ICanvas15);
    EXPECT_EQ(screenPixelType(), PF_RGB555);
    EXPECT_TRUE(isScreenRGB555());
    EXPECT_EQ(screenColourConverter(), &RGB888_RGB555);
    // The money digits, read before the format was chosen, are drawn in it.
    const NumberDisplay& money = *m_pKernel->m_pNumberDisplay;
    for (const Picture* pDigits : {money.m_cashDigits, money.m_debtDigits, money.m_loanDigits}) {
        for (std::int32_t i = 0; i < NUMBER_DIGIT_COUNT; ++i) {
            EXPECT_GT(pDigits[i].m_nSpanCount, 0u) << i;
            EXPECT_EQ(pDigits[i].m_nPixelType, PF_RGB555) << i;
        }
    }
}

// The click that skipped the intro was read by the polled input; the window
// messages it also queued must not end the start video that follows. The
// start video is 45 frames at 15 a second.
TEST_F(KernelStartupTest, AClickAlreadyReadDoesNotEndTheNextVideo)
{
    ASSERT_EQ(initKernel(), 0);
    GameKernel& k = *m_pKernel;
    for (const bool bKey : {false, true}) {
        SCOPED_TRACE(bKey ? "key" : "click");
        if (bKey) {
            platformInputKey(0x01, true);
            platformInputKey(0x01, false);
        } else {
            platformInputButton(0, true);
            platformInputButton(0, false);
        }
        MSG msg{};
        ASSERT_TRUE(PeekMessageA(&msg, m_hWnd, bKey ? WM_KEYDOWN : WM_LBUTTONDOWN, bKey ? WM_KEYDOWN : WM_LBUTTONDOWN,
                                 PM_NOREMOVE));
        k.m_pInput->Update();
        const DWORD nStart = timeGetTime();
        ASSERT_TRUE(k.playVideo("Data/Video/Start.ton", 320, 240, 640, 480));
        EXPECT_GE(timeGetTime() - nStart, 3000u) << "the video was cut short";
        EXPECT_LT(timeGetTime() - nStart, 3200u);
    }
}

TEST_F(KernelStartupTest, WithoutAFlipChainFramesAreBlittedAndVersionSitsBottomRight)
{
    platformSetFailures("CreateSurface:flipchain");
    ASSERT_EQ(initKernel(), 0);
    ASSERT_EQ(m_boxes.size(), 1u);
    GameKernel& k = *m_pKernel;
    EXPECT_EQ(k.m_bBlitPresent, 1);
    k.fillScreen(0);
    k.setVersionVisible(1);
    const std::uint64_t nFramesBefore = platformFrameCount();
    k.presentFrame();
    EXPECT_EQ(platformFrameCount(), nFramesBefore + 1);
    PlatformFrame frame;
    ASSERT_TRUE(platformGetLastFrame(frame));
    const auto pixel = [&](int x, int y) { return frame.pixels[static_cast<std::size_t>(y * frame.nWidth + x)]; };
    const int w = k.m_versionPicture.m_nWidth;
    const int h = k.m_versionPicture.m_nHeight;
    // The text's blue back fills its box, whose bottom-right pixel is (798, 598).
    EXPECT_EQ(pixel(798, 598), 0x001F);
    EXPECT_EQ(pixel(800 - w - 1, 600 - h - 1), 0x001F);
    EXPECT_EQ(pixel(799, 599), 0);
    EXPECT_EQ(pixel(800 - w - 2, 598), 0);
    EXPECT_EQ(pixel(798, 600 - h - 2), 0);
}

// A frame nobody sees counts as shown (the clock moves a frame on) while the
// display keeps the frame before; the next seen frame shows what was drawn.
TEST_F(KernelStartupTest, AnUnseenFrameCountsButLeavesTheShownFrame)
{
    ASSERT_EQ(initKernel(), 0);
    GameKernel& k = *m_pKernel;
    auto shownPixel = [] {
        PlatformFrame frame;
        EXPECT_TRUE(platformGetLastFrame(frame));
        return frame.pixels.empty() ? 0xDEAD : frame.pixels[300 * 800 + 400];
    };
    k.fillScreen(0x0000FF);
    k.presentFrame();
    EXPECT_EQ(shownPixel(), 0xF800);
    k.fillScreen(0xFF0000);
    const std::uint64_t nFramesBefore = platformFrameCount();
    const DWORD nBefore = timeGetTime();
    k.m_bFrameUnseen = 1;
    k.presentFrame();
    k.m_bFrameUnseen = 0;
    EXPECT_EQ(platformFrameCount(), nFramesBefore + 1);
    EXPECT_EQ(timeGetTime() - nBefore, 16u);
    EXPECT_EQ(shownPixel(), 0xF800);
    k.presentFrame();
    EXPECT_EQ(shownPixel(), 0x001F);
}

TEST_F(KernelStartupTest, MasterVolumeFoundAtStartIsPutBackAtShutdown)
{
    // The settings file asks for volume 70.
    const std::uint8_t record[SETTINGS_FILE_SIZE] = {50, 0, 0, 0, 5, 0, 0, 0, 70, 0, 0, 0, 1, 1, 1, 1, 1, 1, 1, 1};
    std::ofstream(m_dataFolder / "Data" / "System.setting", std::ios::binary)
        .write(reinterpret_cast<const char*>(record), sizeof record);
    platformSoundSetOutputVolume(40);
    ASSERT_EQ(initKernel(), 0);
    EXPECT_EQ(m_pKernel->m_nSavedMixerVolume, 40);
    EXPECT_EQ(platformSoundGetOutputVolume(), 70);
    m_pKernel->m_pMixer->SetVolume(90);
    releaseKernel();
    EXPECT_EQ(platformSoundGetOutputVolume(), 40);
}

TEST_F(KernelStartupTest, AFailedStartUpStillPutsTheMasterVolumeBack)
{
    platformSoundSetOutputVolume(35);
    platformSetFailures("COMCreateInstance:0x884b5cb3");
    EXPECT_EQ(initKernel(), -1);
    ASSERT_EQ(m_boxes.back(), "ERROR: Initialize System Font failed");
    releaseKernel();
    EXPECT_EQ(platformSoundGetOutputVolume(), 35);
}

TEST_F(KernelStartupTest, DataBankLookupsOfMissingIdsLeaveTheCallersObjects)
{
    ASSERT_EQ(initKernel(), 0);
    GameKernel& k = *m_pKernel;
    std::string sText = "kept";
    std::int32_t nValue = 77;
    Picture picture;
    picture.createSolid(3, 2, 0x1234);
    EXPECT_FALSE(k.loadString(0, 999999, sText));
    EXPECT_FALSE(k.loadValue(0, 999999, &nValue));
    EXPECT_FALSE(k.loadPicture(0, 999999, &picture));
    EXPECT_EQ(sText, "kept");
    EXPECT_EQ(nValue, 77);
    EXPECT_EQ(picture.m_nWidth, 3);
    // Present entries read: a text and a value.
    EXPECT_TRUE(k.loadString(14, 2, sText));
    EXPECT_EQ(sText, big5Text("乳品"));
    EXPECT_TRUE(k.loadValue(17, 3, &nValue));
    EXPECT_EQ(nValue, 4);
}

// The intro runs to its end, or a click or Escape during the studio picture
// skips the studio video; the start video plays either way.
TEST_F(KernelStartupTest, AClickDuringTheIntroSkipsTheStudioVideoOnly)
{
    ASSERT_EQ(initKernel(), 0);
    GameKernel& k = *m_pKernel;
    std::vector<std::string> videos;
    k.m_sceneEntries.playVideo = [&videos](GameKernel&, const char* pszFile, std::int32_t, std::int32_t,
                                           std::int32_t, std::int32_t) {
        videos.emplace_back(pszFile);
        return true;
    };
    const struct {
        const char* pszName;
        void (*pfnPress)();
        std::vector<std::string> expected;
    } cases[] = {
        {"no press", [] {}, {"Data/Video/mire_fox.ton", "Data/Video/Start.ton"}},
        {"left click", [] { platformInputButton(0, true), platformInputButton(0, false); },
         {"Data/Video/Start.ton"}},
        {"Escape", [] { platformInputKey(0x01, true); }, {"Data/Video/Start.ton"}},
    };
    for (const auto& c : cases) {
        videos.clear();
        k.m_pInput->Update();
        // The white-out before the picture polls nothing: the press is seen
        // by the picture's first frame.
        c.pfnPress();
        k.playIntro();
        k.playStartVideo();
        platformInputReleaseAll();
        EXPECT_EQ(videos, c.expected) << c.pszName;
        EXPECT_EQ(k.m_nRunState, RUNSTATE_TITLE);
    }
}

} // namespace

namespace {

// A quit or a close does not wait behind the input messages queued before
// it: the present step takes one message a frame.
TEST_F(KernelStartupTest, AQuitOrACloseGoesBeforeQueuedInput)
{
    ASSERT_EQ(initKernel(), 0);
    GameKernel& k = *m_pKernel;
    for (int i = 0; i < 40; ++i) {
        ASSERT_TRUE(PostMessageA(m_hWnd, i % 2 == 0 ? WM_KEYDOWN : WM_KEYUP, 0x41, 0));
    }
    PostQuitMessage(0);
    k.presentFrame();
    EXPECT_TRUE(k.isQuitRequested());
    EXPECT_EQ(k.m_nRunState, RUNSTATE_EXIT);

    k.m_bQuitRequested = false;
    k.m_nRunState = RUNSTATE_TITLE;
    ASSERT_TRUE(PostMessageA(m_hWnd, WM_CLOSE, 0, 0));
    // The close destroys the window, whose procedure posts the quit.
    k.presentFrame();
    k.presentFrame();
    EXPECT_TRUE(k.isQuitRequested());
    EXPECT_EQ(k.m_nRunState, RUNSTATE_EXIT);
}

} // namespace
