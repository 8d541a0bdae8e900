// The real program RQ5, run headless on the sample data: from the start
// through the intro to the title state and out, and every start-up failure
// through the loader's, the components' and the display stand-in's failure
// switches.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>

#include "own_program_folder.h"

namespace fs = std::filesystem;

namespace {

// The title menu is up (past the intro, the start video and its fade-in)
// by this frame.
constexpr int kTitleFrame = 780;

// The rest of a script that has shown nFramesDone frames: a shot of the
// title menu, then its quit spot; the long wait lets the game end by itself,
// also when a sanitizer slows it down, rather than being asked to quit part
// way.
std::string quitFromTheTitle(int nFramesDone)
{
    return "wait " + std::to_string(kTitleFrame - nFramesDone) + "\nshot title\nclick 650 478\nwait 100000\n";
}

// The program placed in a folder of its own with a copy of the sample data:
// its banks, settings and save slots are the test's alone.
class ProgramTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        s_pData = new ScratchFolder("program_data");
        s_program = placeProgram(RQ5_PROGRAM, s_pData->path());
        ASSERT_FALSE(s_program.empty());
    }
    static void TearDownTestSuite()
    {
        delete s_pData;
        s_pData = nullptr;
    }

    // Runs the game in the sample-data folder with the script and switches.
    static ProgramRun runGame(const std::string& sScript, std::vector<std::string> env)
    {
        const fs::path script = s_pData->path() / "game.script";
        std::ofstream(script) << sScript;
        env.push_back("RQ5_SCRIPT=" + script.string());
        env.push_back("RQ5_HEADLESS=1");
        return runProgram(s_program, {}, s_pData->path(), env);
    }

    static ScratchFolder* s_pData;
    static fs::path s_program;
};

ScratchFolder* ProgramTest::s_pData = nullptr;
fs::path ProgramTest::s_program;

TEST_F(ProgramTest, RunsFromTheStartThroughTheIntroToTheTitleAndQuits)
{
    fs::remove(s_pData->path() / "title.png");
    const ProgramRun run = runGame("wait 100\nshot intro\n" + quitFromTheTitle(100), {});
    EXPECT_EQ(run.nStatus, 0) << run.sErr;
    EXPECT_TRUE(fs::exists(s_pData->path() / "title.png"));
    // Nothing went wrong on the way, and the game ended by the menu's quit.
    EXPECT_EQ(run.sErr.find("message box"), std::string::npos) << run.sErr;
    EXPECT_EQ(run.sErr.find("asking the program to quit"), std::string::npos) << run.sErr;
    EXPECT_TRUE(fs::exists(s_pData->path() / "intro.png"));
    // The settings are written at shutdown.
    EXPECT_TRUE(fs::exists(s_pData->path() / "Data" / "System.setting"));
}

// The end of a script closes the window, as a player's close or Alt+F4 does:
// the game leaves during the intro through its own exit.
TEST_F(ProgramTest, ClosingTheWindowEndsTheGameThroughItsExit)
{
    const fs::path settings = s_pData->path() / "Data" / "System.setting";
    fs::remove(settings);
    fs::remove(s_pData->path() / "title.png");
    const ProgramRun run = runGame("wait 20\nshot title\n", {});
    EXPECT_EQ(run.nStatus, 0) << run.sErr;
    EXPECT_NE(run.sErr.find("asking the program to quit"), std::string::npos) << run.sErr;
    EXPECT_TRUE(fs::exists(settings)) << "the shutdown did not run";
}

// Shots at fixed frames across the studio video (frames 300-490 of a run)
// and the start video (490-680) are the same bytes in two runs: a video's
// frame k is on screen from k frame times after Play in game time, however
// busy the machine is.
TEST_F(ProgramTest, TheSameScriptShowsTheSameFramesEveryRun)
{
    const int anShotFrames[] = {305, 340, 380, 430, 480, 500, 540, 600, 650};
    std::string sScript;
    int nFrame = 0;
    for (const int nShot : anShotFrames) {
        sScript += "wait " + std::to_string(nShot - nFrame) + "\nshot f" + std::to_string(nShot) + "\n";
        nFrame = nShot;
    }
    std::vector<std::string> firstRun;
    for (int nRun = 0; nRun < 2; ++nRun) {
        const ProgramRun run = runGame(sScript + quitFromTheTitle(nFrame), {});
        ASSERT_EQ(run.nStatus, 0) << run.sErr;
        for (std::size_t i = 0; i < std::size(anShotFrames); ++i) {
            const fs::path shot = s_pData->path() / ("f" + std::to_string(anShotFrames[i]) + ".png");
            std::string sBytes = readFileText(shot);
            ASSERT_FALSE(sBytes.empty()) << shot;
            fs::remove(shot);
            if (nRun == 0) {
                firstRun.push_back(std::move(sBytes));
            } else {
                EXPECT_TRUE(sBytes == firstRun[i]) << "frame " << anShotFrames[i] << " differs between two runs";
            }
        }
    }
    // The shots show a moving video, not one still picture.
    for (std::size_t i = 1; i < firstRun.size(); ++i) {
        EXPECT_NE(firstRun[i], firstRun[i - 1]) << "frames " << anShotFrames[i - 1] << " and " << anShotFrames[i];
    }
}

// Started from a folder without the game's files (as build/bin/RQ5 from the
// repository's root), the game works in its own folder: it reads its
// settings, plays its videos and saves its settings there; the script's shots
// still land where it was started.
TEST_F(ProgramTest, StartedFromAnotherFolderItFindsItsFilesBesideTheProgram)
{
    const fs::path settings = s_pData->path() / "Data" / "System.setting";
    fs::remove(settings);
    ScratchFolder elsewhere("program_elsewhere");
    const fs::path script = elsewhere.path() / "game.script";
    std::ofstream(script) << "wait 400\nshot video\n" << quitFromTheTitle(400);
    const ProgramRun run =
        runProgram(s_program, {}, elsewhere.path(), {"RQ5_HEADLESS=1", "RQ5_SCRIPT=" + script.string()});
    EXPECT_EQ(run.nStatus, 0) << run.sErr;
    EXPECT_TRUE(fs::exists(elsewhere.path() / "title.png"));
    EXPECT_EQ(run.sErr.find("message box \"ERROR\""), std::string::npos) << run.sErr;
    EXPECT_TRUE(fs::exists(elsewhere.path() / "video.png"));
    EXPECT_TRUE(fs::exists(settings));
    EXPECT_FALSE(fs::exists(elsewhere.path() / "Data"));
}

struct FailureCase
{
    const char* pszName;
    const char* pszSwitches;
    // Null: the step fails without any message box.
    const char* pszCaption;
    const char* pszText;
    // The failure only warns: the game still reaches the title.
    bool bStillStarts;
};

std::ostream& operator<<(std::ostream& os, const FailureCase& c)
{
    return os << c.pszName;
}

class StartupFailureTest : public ProgramTest, public ::testing::WithParamInterface<FailureCase>
{
};

TEST_P(StartupFailureTest, ShowsItsMessage)
{
    const FailureCase& c = GetParam();
    std::vector<std::string> env{std::string("RQ5_FAIL=") + c.pszSwitches};
    if (std::string(c.pszName).find("RGB555") != std::string::npos) {
        env.emplace_back("RQ5_DISPLAY_FORMAT=RGB555");
    }
    const fs::path title = s_pData->path() / "title.png";
    fs::remove(title);
    const ProgramRun run = runGame(quitFromTheTitle(0), env);
    EXPECT_EQ(run.nStatus, 0) << run.sErr;
    EXPECT_EQ(fs::exists(title), c.bStillStarts) << run.sErr;
    // The game ended by itself (its menu's quit or the failure), not by the
    // end of the script.
    EXPECT_EQ(run.sErr.find("asking the program to quit"), std::string::npos) << run.sErr;
    if (c.pszCaption == nullptr) {
        EXPECT_EQ(run.sErr.find("message box"), std::string::npos) << run.sErr;
        return;
    }
    const std::string sBox = std::string("message box \"") + c.pszCaption + "\": " + c.pszText;
    EXPECT_NE(run.sErr.find(sBox), std::string::npos) << run.sErr;
    const auto nBox = run.sErr.find(sBox);
    EXPECT_EQ(run.sErr.find(sBox, nBox + 1), std::string::npos) << "shown twice: " << run.sErr;
}

constexpr const char* kDisplayFailed = "無法建立顯示系統";
constexpr const char* kStartFailed = "初始失敗";

const FailureCase kFailures[] = {
    {"NoLoader", "LoadLibraryA:OBJHUB", "ERROR", "Initialize Kernel failed", false},
    {"NoSettingsLibrary", "LoadLibraryA:RQ5INIDLL", "RQ5INIDLL.dll", "LoadLibrary error", true},
    // The switch hides every library's factory: the loader's too, so start-up
    // stops at the data bank after the settings message.
    {"NoSettingsFactory", "GetProcAddress:CreateInstance", "RQ5INIDLL.dll", "GetProcAddress error", false},
    {"NoDataBank", "COMCreateInstance:0x8836d2d3", "ERROR", "Initialize Kernel DB failed", false},
    {"NoInput", "COMCreateInstance:0x8841c87c", "ERROR", "Initialize Kernel failed", false},
    {"InputInit", "IKDirectInput::Init", "ERROR", "Initialize Kernel failed", false},
    {"InputAcquire", "IKDirectInput::Acquire", "ERROR", "Initialize Kernel failed", false},
    {"NoSound", "COMCreateInstance:0x8841ce80", nullptr, nullptr, false},
    {"NoMixer", "COMCreateInstance:0x8841d543", "ERROR", "Initialize Kernel Mixer failed", false},
    {"NoDriverList", "DirectDrawEnumerateExA", kStartFailed, kDisplayFailed, false},
    {"NoDirectDraw", "DirectDrawCreateEx", kStartFailed, kDisplayFailed, false},
    {"NoModeList", "EnumDisplayModes", kStartFailed, kDisplayFailed, false},
    {"CooperativeLevel", "SetCooperativeLevel", "InitDisplaySystem",
     "設定繪圖系統合作層次失敗（SetCooperativeLevel() failed）, 遊戲將結束!!", false},
    {"DisplayMode", "SetDisplayMode", "InitDisplaySystem",
     "切換顯示模式失敗（SetDisplayMode() failed）, 遊戲將結束!!", false},
    {"NoFlipChain", "CreateSurface:flipchain", "InitDisplaySystem", "您的顯示卡記憶體可能低於2MB!!", true},
    {"NoPrimary", "CreateSurface:flipchain,CreateSurface:primary", "InitDisplaySystem",
     "建立第一繪圖頁失敗（front surface failed）, 遊戲將結束!!", false},
    {"NoBackSurface", "CreateSurface:flipchain,CreateSurface:offscreen", "InitDisplaySystem",
     "建立第二繪圖頁失敗（back surface failed）, 遊戲將結束!!", false},
    {"NoPixelFormat", "Lock:backbuffer", "ERROR", "Initialize Display Format failed", false},
    {"NoCanvas", "COMCreateInstance:0x8841051a", "ERROR", "Initialize Canvas15 failed", false},
    {"NoCanvasRGB555", "COMCreateInstance:0x8841051b", "ERROR", "Initialize Canvas15 failed", false},
    {"CanvasCreate", "CanvasAlloc:pixels", "ERROR", "Initialize Kernel failed", false},
    {"NoFont", "COMCreateInstance:0x884b5cb3", "ERROR", "Initialize System Font failed", false},
    {"NoHitRegions", "COMCreateInstance:0x884407da", "ERROR", "Initialize Kernel failed", false},
    {"HitRegionsInit", "IKEUIBuffer::Init", "ERROR", "Initialize Kernel failed", false},
    // The title menu cannot make its hot spots: one box, then the game ends
    // rather than opening the menu again and again.
    {"NoHitRegionIds", "IKEUIBuffer::AllocRegionId", "ERROR", "UIBuffer Error!", false},
};

INSTANTIATE_TEST_SUITE_P(Startup, StartupFailureTest, ::testing::ValuesIn(kFailures),
                         [](const ::testing::TestParamInfo<FailureCase>& info) { return info.param.pszName; });


// The program placed in a folder of its own whose data files the tests
// damage, one suite apart from ProgramTest's.
class OwnFolderProgramTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        s_pFolder = new ScratchFolder("program_own");
        ASSERT_FALSE(placeProgram(RQ5_PROGRAM, s_pFolder->path()).empty());
    }
    static void TearDownTestSuite()
    {
        delete s_pFolder;
        s_pFolder = nullptr;
    }

    // Runs the script; a run that has not ended after four minutes is killed
    // (a new game takes seconds, about a minute under ThreadSanitizer).
    static ProgramRun runScript(const std::string& sScript)
    {
        const fs::path script = s_pFolder->path() / "game.script";
        std::ofstream(script) << sScript;
        const int nProcess = startProgram((s_pFolder->path() / "RQ5").string(), {}, s_pFolder->path(),
                                          {"RQ5_HEADLESS=1", "RQ5_SCRIPT=" + script.string()});
        return finishProgramWithin(nProcess, s_pFolder->path(), 240);
    }

    static ScratchFolder* s_pFolder;
};

ScratchFolder* OwnFolderProgramTest::s_pFolder = nullptr;

// The front end into a new game, from the title to the rivals' OK (the
// game is built after it), then a wait long enough for the set-up screens.
std::string newGameFromTheTitle()
{
    return "wait " + std::to_string(kTitleFrame) +
           "\nclick 650 178\nwait 90\nclick 650 165\nwait 90\nclick 85 255\nwait 120\nclick 324 320\nwait 120\n"
           "click 130 225\nwait 2\nclick 490 225\nwait 2\nclick 400 372\nwait 100000\n";
}

// A damaged or missing figure file: the new game ends with the one message
// that names the file, by itself and at once, rather than handing over
// between two screens that cannot open without drawing a frame.
TEST_F(OwnFolderProgramTest, ADamagedFigureFileEndsANewGameWithOneMessage)
{
    const fs::path figure = s_pFolder->path() / "Data" / "Actor" / "rq5_draw_doll_customer_11.tyf";
    const std::string sWhole = readFileText(figure);
    ASSERT_GT(sWhole.size(), 16u);
    const struct
    {
        const char* pszWhat;
        bool bPresent;
        std::string sBytes;
    } damages[] = {
        {"empty", true, ""},
        {"one byte short", true, sWhole.substr(0, sWhole.size() - 1)},
        {"missing", false, ""},
    };
    const std::string sBox = "message box \"RQ5\": Data\\Actor\\rq5_draw_doll_customer_11.tyf is missing or damaged.";
    for (const auto& damage : damages) {
        fs::remove(figure);
        if (damage.bPresent) {
            std::ofstream(figure, std::ios::binary) << damage.sBytes;
        }
        const ProgramRun run = runScript(newGameFromTheTitle());
        EXPECT_EQ(run.nStatus, 0) << damage.pszWhat << ": " << run.sErr;
        const auto nBox = run.sErr.find(sBox);
        EXPECT_NE(nBox, std::string::npos) << damage.pszWhat << ": " << run.sErr;
        EXPECT_EQ(run.sErr.find("message box \"", nBox + 1), std::string::npos) << damage.pszWhat << ": " << run.sErr;
        EXPECT_EQ(run.sErr.find("asking the program to quit"), std::string::npos) << damage.pszWhat;
        // The settings are written: the game left through its own exit.
        EXPECT_TRUE(fs::exists(s_pFolder->path() / "Data" / "System.setting")) << damage.pszWhat;
    }
    std::ofstream(figure, std::ios::binary) << sWhole;
}

// Damaged data the game runs on without: the goods-theme bank cut after its
// header, no building table and zone words that are no zones. A new game
// starts and runs, with no message box, and the log names each file once.
TEST_F(OwnFolderProgramTest, DamagedGoodsBuildingAndZoneFilesAreNamedOnceAndTheGameRuns)
{
    const fs::path data = s_pFolder->path() / "Data";
    const fs::path themes = data / "DB" / "Bank15.dbt";
    const fs::path buildings = data / "Building" / "BuildInfo.tyf";
    std::vector<std::pair<fs::path, std::string>> kept{{themes, readFileText(themes)},
                                                       {buildings, readFileText(buildings)}};
    fs::resize_file(themes, 8);
    fs::remove(buildings);
    for (const auto& entry : fs::directory_iterator(data / "Map")) {
        if (entry.path().extension() == ".zon") {
            kept.emplace_back(entry.path(), readFileText(entry.path()));
            std::fstream zones(entry.path(), std::ios::binary | std::ios::in | std::ios::out);
            zones.write("\x34\x12", 2);
        }
    }
    std::string sScript = newGameFromTheTitle();
    sScript = sScript.substr(0, sScript.rfind("wait ")) + "wait 200\nshot running\n";
    const ProgramRun run = runScript(sScript);
    for (const auto& [path, sBytes] : kept) {
        std::ofstream(path, std::ios::binary | std::ios::trunc) << sBytes;
    }
    EXPECT_EQ(run.nStatus, 0) << run.sErr;
    EXPECT_TRUE(fs::exists(s_pFolder->path() / "running.png")) << run.sErr;
    EXPECT_EQ(run.sErr.find("message box"), std::string::npos) << run.sErr;
    const char* const expected[] = {"Data\\DB\\Bank15 is missing or damaged: 153 goods themes cannot be read",
                                    "data file Data\\Building\\BuildInfo.tyf is missing or damaged: cannot be opened",
                                    ".zon is missing or damaged: 1 cells hold no zone"};
    for (const char* pszLine : expected) {
        const std::size_t nFirst = run.sErr.find(pszLine);
        EXPECT_NE(nFirst, std::string::npos) << pszLine << "\n" << run.sErr;
        EXPECT_EQ(run.sErr.find(pszLine, nFirst + 1), std::string::npos) << "named more than once: " << pszLine;
    }
}

// The studio video missing and the start video cut in half: both are
// skipped or end early, the title comes as ever, the start video chosen
// again from the title plays its half again, and the log names each file
// once, with no message box.
TEST_F(OwnFolderProgramTest, AMissingOrCutVideoIsNamedOnceAndTheTitleComes)
{
    const fs::path video = s_pFolder->path() / "Data" / "Video";
    const fs::path studio = video / "mire_fox.ton";
    const fs::path start = video / "Start.ton";
    const std::vector<std::pair<fs::path, std::string>> kept{{studio, readFileText(studio)},
                                                             {start, readFileText(start)}};
    ASSERT_GT(kept[1].second.size(), 1000u);
    fs::remove(studio);
    fs::resize_file(start, kept[1].second.size() / 2);
    const ProgramRun run = runScript("wait " + std::to_string(kTitleFrame) +
                                     "\nexpect screen title\nclick 650 328\nwait 300\nexpect screen title\n"
                                     "click 650 478\nwait 100000\n");
    for (const auto& [path, sBytes] : kept) {
        std::ofstream(path, std::ios::binary | std::ios::trunc) << sBytes;
    }
    EXPECT_EQ(run.nStatus, 0) << run.sErr;
    EXPECT_EQ(run.sErr.find("message box"), std::string::npos) << run.sErr;
    for (const char* pszFile : {"Data/Video/mire_fox.ton", "Data/Video/Start.ton"}) {
        const std::string sLine = std::string("data file ") + pszFile + " is missing or damaged";
        const std::size_t nFirst = run.sErr.find(sLine);
        EXPECT_NE(nFirst, std::string::npos) << sLine << "\n" << run.sErr;
        EXPECT_EQ(run.sErr.find(sLine, nFirst + 1), std::string::npos) << "named more than once: " << sLine;
    }
}

// Slot 0 holds no save but something else under its name: the load screen
// shows and answers it as the empty slot it is, frame for frame, and the
// program never blocks on it.
TEST_F(OwnFolderProgramTest, ANonFileUnderASlotsNameIsAnEmptySlot)
{
    const fs::path slot = s_pFolder->path() / "GameProgress" / "Progress0.sav";
    const std::string sScript = "wait " + std::to_string(kTitleFrame) +
                                "\nclick 650 253\nwait 90\nmove 76 310\nwait 30\nshot hover\nclick 76 310\n"
                                "wait 20\nshot notice\nkey RETURN\nwait 10\nrclick 400 300\nwait 100\nclick 650 478\n"
                                "wait 100000\n";
    const struct
    {
        const char* pszWhat;
        std::function<void()> make;
    } slots[] = {
        {"no file", [] {}},
        {"a named pipe", [&] { ASSERT_EQ(::mkfifo(slot.c_str(), 0644), 0); }},
        {"a folder", [&] { fs::create_directory(slot); }},
    };
    std::string sEmptyHover;
    std::string sEmptyNotice;
    for (const auto& c : slots) {
        fs::remove_all(s_pFolder->path() / "GameProgress");
        fs::create_directories(slot.parent_path());
        c.make();
        fs::remove(s_pFolder->path() / "hover.png");
        fs::remove(s_pFolder->path() / "notice.png");
        const ProgramRun run = runScript(sScript);
        EXPECT_EQ(run.nStatus, 0) << c.pszWhat << ": " << run.sErr;
        EXPECT_EQ(run.sErr.find("asking the program to quit"), std::string::npos) << c.pszWhat << ": " << run.sErr;
        const std::string sHover = readFileText(s_pFolder->path() / "hover.png");
        const std::string sNotice = readFileText(s_pFolder->path() / "notice.png");
        ASSERT_FALSE(sHover.empty()) << c.pszWhat;
        ASSERT_FALSE(sNotice.empty()) << c.pszWhat;
        if (sEmptyHover.empty()) {
            sEmptyHover = sHover;
            sEmptyNotice = sNotice;
        } else {
            EXPECT_TRUE(sHover == sEmptyHover) << c.pszWhat << " is not shown as an empty slot";
            EXPECT_TRUE(sNotice == sEmptyNotice) << c.pszWhat << " is not answered as an empty slot";
        }
    }
    fs::remove_all(s_pFolder->path() / "GameProgress");
}

// The DRM card node SDL could open as a screen of its own (its KMSDRM
// driver), or an empty path when there is none.
std::string openableDrmCard()
{
    std::error_code error;
    for (const auto& entry : fs::directory_iterator("/dev/dri", error)) {
        if (entry.path().filename().string().rfind("card", 0) != 0) {
            continue;
        }
        const int nFd = ::open(entry.path().c_str(), O_RDWR | O_CLOEXEC);
        if (nFd >= 0) {
            ::close(nFd);
            return entry.path().string();
        }
    }
    return {};
}

// A shell with no display: no X or Wayland server to reach (nor a Wayland
// socket in the runtime folder) and no driver asked for. SDL then falls back
// to a driver that shows nothing; the game must not run there unseen until
// killed, but say that it has no display, tell the player where it can run,
// and end at once with a failure.
TEST_F(OwnFolderProgramTest, WithoutADisplayTheProgramSaysSoAndEnds)
{
    const std::string sCard = openableDrmCard();
    if (!sCard.empty()) {
        GTEST_SKIP() << sCard << " can be opened read-write: SDL may show the game on it as a real screen "
                     << "(its KMSDRM driver), so no display-less shell can be made here";
    }
    const int nProcess = startProgram((s_pFolder->path() / "RQ5").string(), {}, s_pFolder->path(),
                                      {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER", "RQ5_HEADLESS", "RQ5_SCRIPT",
                                       "XDG_RUNTIME_DIR=" + s_pFolder->path().string()});
    // Far more than a sanitizer build needs to start and stop.
    const ProgramRun run = finishProgramWithin(nProcess, s_pFolder->path(), 60);
    ASSERT_NE(run.nStatus, kTimedOut) << "the program ran on with no display: " << run.sErr;
    EXPECT_NE(run.nStatus, 0) << run.sErr;
    EXPECT_NE(run.sErr.find("cannot open the display: "), std::string::npos) << run.sErr;
    // A headless run shows nothing either: the player is sent to a screen.
    EXPECT_NE(run.sErr.find("desktop session"), std::string::npos) << run.sErr;
    EXPECT_NE(run.sErr.find("xvfb-run"), std::string::npos) << run.sErr;
    EXPECT_EQ(run.sErr.find("RQ5_HEADLESS"), std::string::npos) << run.sErr;
    EXPECT_EQ(run.sErr.find("window: showing"), std::string::npos) << run.sErr;
}

} // namespace
