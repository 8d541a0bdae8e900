// Closing the window, SIGTERM or SIGHUP while a modal dialog runs ends the
// game through its exit (the settings are written) within a frame or two,
// headless, through the real kernel and program entry.
#include <gtest/gtest.h>

#include <signal.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "own_program_folder.h"

namespace fs = std::filesystem;

namespace {

constexpr int kFrameMs = 16;
// The script's frames before the window closes.
constexpr int kFramesBeforeClose = 30;

struct QuitCase
{
    const char* pszName;
    const char* pszDialog;
    // 0: the window closes at the script's end.
    int nSignal;
    // What the dialog gives its caller when the game quits.
    const char* pszResult;
};

std::ostream& operator<<(std::ostream& os, const QuitCase& c)
{
    return os << c.pszName;
}

class ModalQuitTest : public ::testing::TestWithParam<QuitCase>
{
protected:
    static void SetUpTestSuite()
    {
        s_pData = new ScratchFolder("modal_quit");
        s_program = placeProgram(UI_QUIT_PROGRAM, s_pData->path());
        ASSERT_FALSE(s_program.empty());
    }
    static void TearDownTestSuite()
    {
        delete s_pData;
        s_pData = nullptr;
    }

    static ScratchFolder* s_pData;
    static fs::path s_program;
};

ScratchFolder* ModalQuitTest::s_pData = nullptr;
fs::path ModalQuitTest::s_program;

// The milliseconds of game time the dialog ran, from the program's log.
int dialogMs(const std::string& sErr, const std::string& sDialog)
{
    const std::string sKey = sDialog + " ended with ";
    const std::size_t n = sErr.find(sKey);
    const std::size_t nAfter = n == std::string::npos ? n : sErr.find(" after ", n);
    return nAfter == std::string::npos ? -1 : std::atoi(sErr.c_str() + nAfter + 7);
}

TEST_P(ModalQuitTest, EndsTheGameThroughItsExit)
{
    const QuitCase& c = GetParam();
    const fs::path folder = s_pData->path();
    const fs::path settings = folder / "Data" / "System.setting";
    const fs::path shown = folder / "dialog_shown.png";
    fs::remove(settings);
    fs::remove(shown);
    // The mouse on the popup's list keeps the popup open.
    std::string sScript = "move 400 250\nwait " + std::to_string(kFramesBeforeClose - 1) + "\n";
    if (c.nSignal != 0) {
        sScript += "shot dialog_shown\nwait 100000\n";
    }
    std::ofstream(folder / "quit.script") << sScript;
    const std::vector<std::string> env{"RQ5_HEADLESS=1", "RQ5_SCRIPT=" + (folder / "quit.script").string()};
    const int nProcess = startProgram(s_program, {c.pszDialog}, folder, env);
    ASSERT_GT(nProcess, 0);
    if (c.nSignal != 0) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (!fs::exists(shown) && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        EXPECT_TRUE(fs::exists(shown)) << "the dialog never showed";
        kill(nProcess, c.nSignal);
    }
    const ProgramRun run = finishProgram(nProcess, folder);
    EXPECT_EQ(run.nStatus, 0) << run.sErr;
    const std::string sEnded = std::string(c.pszDialog) + " ended with " + c.pszResult + " after ";
    EXPECT_NE(run.sErr.find(sEnded), std::string::npos) << run.sErr;
    EXPECT_TRUE(fs::exists(settings)) << "the shutdown did not run: " << run.sErr;
    if (c.nSignal == 0) {
        // Game time runs by frames headless: the dialog saw the close within
        // two frames of it.
        const int nMs = dialogMs(run.sErr, c.pszDialog);
        EXPECT_GE(nMs, (kFramesBeforeClose - 3) * kFrameMs) << run.sErr;
        EXPECT_LE(nMs, (kFramesBeforeClose + 2) * kFrameMs) << run.sErr;
    }
}

const QuitCase kCases[] = {
    {"MessageBoxWindowClosed", "message", 0, "0"}, {"MessageBoxSigterm", "message", SIGTERM, "0"},
    {"MessageBoxSighup", "message", SIGHUP, "0"},  {"ChoicePopupWindowClosed", "choice", 0, "-1"},
    {"ChoicePopupSigterm", "choice", SIGTERM, "-1"},
};

INSTANTIATE_TEST_SUITE_P(Quit, ModalQuitTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<QuitCase>& info) { return info.param.pszName; });

} // namespace
