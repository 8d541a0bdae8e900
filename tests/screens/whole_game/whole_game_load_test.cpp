// The real program run headless from the title into a new game, once on a
// quiet machine and once beside busy threads that keep every core loaded:
// the shots must be the same bytes. The run ends while the advisor reads the
// new city's clips, where the voice thread decides what each frame shows, so
// a clock that let that thread fall behind the frames fails here.
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "own_program_folder.h"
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

// new_game.script's front end up to the rivals' OK, then the new city: the
// advisor slides in to read its clips and out after the last. The voice
// thread takes each clip at its own wake time and keeps the figure talking
// while one plays, so every shot of the advisor shows where that thread
// stood; a wake it missed shifts every shot after it.
std::string voiceScript()
{
    const std::string sWhole = readFileText(RQ5_NEW_GAME_SCRIPT);
    const std::string sOk = "click 400 372\n";
    const std::size_t nOk = sWhole.find(sOk);
    const std::size_t nEnd = sWhole.find("# ---- The first store's site");
    if (nOk == std::string::npos || nEnd == std::string::npos) {
        return {};
    }
    std::string sScript = sWhole.substr(0, nOk + sOk.size()) + "wait 130\n";
    for (int i = 1; i <= 28; ++i) {
        sScript += "wait 8\nshot load_voice_" + std::to_string(i) + "\n";
    }
    // The expectations after the city is built.
    const std::size_t nExpect = sWhole.find("expect screen new_game", nOk);
    return nExpect < nEnd ? sScript + sWhole.substr(nExpect, nEnd - nExpect) : std::string();
}

std::vector<std::string> playShots(const std::string& sFolder, const std::string& sScript,
                                   const std::vector<std::string>& names, std::string& sErr)
{
    ScratchFolder data(sFolder);
    std::vector<std::string> shots;
    const fs::path program = placeProgram(RQ5_PROGRAM, data.path());
    if (program.empty()) {
        ADD_FAILURE() << "the program could not be placed with the sample data";
        return shots;
    }
    const fs::path script = data.path() / "voice.script";
    std::ofstream(script) << sScript;
    const ProgramRun run =
        runProgram(program, {}, data.path(), {"RQ5_HEADLESS=1", "RQ5_SCRIPT=" + script.string()});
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
    const std::string sScript = voiceScript();
    ASSERT_FALSE(sScript.empty());
    const std::vector<std::string> names = shotNames(sScript);
    ASSERT_GE(names.size(), 28u);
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
    // The same message boxes and expectations, in the same order.
    EXPECT_EQ(sQuietErr, sBusyErr);
}

} // namespace
