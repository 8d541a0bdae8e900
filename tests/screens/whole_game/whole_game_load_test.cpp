// The real program run headless from the title into a new game's first
// store and the rivals' news, once on a quiet machine and once beside busy
// threads that keep every core loaded: the shots must be the same bytes. The
// virtual clock waits for the program's threads, never for real time.
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "sample_data_folder.h"
#include "script_shots.h"

namespace fs = std::filesystem;

namespace {

// Spins on every core, twice over, until it goes out of scope.
class CpuHog
{
public:
    CpuHog()
    {
        const unsigned nThreads = 2 * std::max(1u, std::thread::hardware_concurrency());
        for (unsigned i = 0; i < nThreads; ++i) {
            m_threads.emplace_back([this] {
                std::uint64_t nSpin = 0;
                while (!m_bStop.load(std::memory_order_relaxed)) {
                    ++nSpin;
                }
                m_nSpins += nSpin;
            });
        }
    }
    ~CpuHog()
    {
        m_bStop = true;
        for (std::thread& thread : m_threads) {
            thread.join();
        }
    }
    CpuHog(const CpuHog&) = delete;
    CpuHog& operator=(const CpuHog&) = delete;

private:
    std::atomic<bool> m_bStop{false};
    std::atomic<std::uint64_t> m_nSpins{0};
    std::vector<std::thread> m_threads;
};

// new_game.script up to the renovation: the front end, the site picked on
// the map and the rivals' first stores with their news; the last shot comes
// while the news holds the screen.
std::string frontEndScript()
{
    const std::string sWhole = readFileText(RQ5_NEW_GAME_SCRIPT);
    const std::size_t nEnd = sWhole.find("# ---- Renovation");
    if (nEnd == std::string::npos) {
        return {};
    }
    return sWhole.substr(0, nEnd) + "shot load_news\n";
}

std::vector<std::string> playShots(const std::string& sFolder, const std::string& sScript,
                                   const std::vector<std::string>& names, std::string& sErr)
{
    ScratchFolder data(sFolder);
    std::vector<std::string> shots;
    if (!copySampleData(data.path())) {
        ADD_FAILURE() << "no sample data";
        return shots;
    }
    const fs::path script = data.path() / "front_end.script";
    std::ofstream(script) << sScript;
    const ProgramRun run =
        runProgram(RQ5_PROGRAM, {}, data.path(), {"RQ5_HEADLESS=1", "RQ5_SCRIPT=" + script.string()});
    EXPECT_EQ(run.nStatus, 0) << run.sErr;
    EXPECT_NE(run.sErr.find("script: done"), std::string::npos) << run.sErr;
    sErr = run.sErr;
    for (const std::string& sName : names) {
        shots.push_back(readFileText(data.path() / (sName + ".png")));
    }
    return shots;
}

TEST(WholeGameLoad, ABusyMachineShowsTheSameFramesAsAQuietOne)
{
    const std::string sScript = frontEndScript();
    ASSERT_FALSE(sScript.empty());
    const std::vector<std::string> names = shotNames(sScript);
    ASSERT_GE(names.size(), 7u);
    std::string sQuietErr;
    std::string sBusyErr;
    const std::vector<std::string> quiet = playShots("whole_game_quiet", sScript, names, sQuietErr);
    std::vector<std::string> busy;
    {
        CpuHog hog;
        busy = playShots("whole_game_busy", sScript, names, sBusyErr);
    }
    ASSERT_EQ(quiet.size(), names.size());
    ASSERT_EQ(busy.size(), names.size());
    for (std::size_t i = 0; i < names.size(); ++i) {
        ASSERT_FALSE(quiet[i].empty()) << names[i];
        EXPECT_TRUE(quiet[i] == busy[i]) << names[i] << " differs on a busy machine";
    }
    // The same message boxes and news, in the same order.
    EXPECT_EQ(sQuietErr, sBusyErr);
}

} // namespace
