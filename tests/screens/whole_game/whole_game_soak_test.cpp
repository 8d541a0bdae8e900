// Ten game years of the real program per seed (RQ5_SOAK_SEEDS="1 2 3"; the
// seed shifts the start by that many frames, and every draw after it), from
// the title through play2.script's two stores, then on by itself at the
// fastest speed, checked every game hour and day by the long-run checks
// (docs/headless.md). Labelled soak: only scripts/soak runs it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "sample_data_folder.h"

namespace fs = std::filesystem;

namespace {

// Ten years of 1000-frame key rounds (a game month is about 70 of them).
constexpr int kSoakKeyRounds = 10 * 12 * 75;

std::string soakScript(int nSeed)
{
    const std::string sPlay2 = readFileText(RQ5_PLAY2_SCRIPT);
    const std::size_t nSave = sPlay2.find("# ---- Saved into the first slot");
    if (nSave == std::string::npos) {
        return {};
    }
    std::string s = "wait " + std::to_string(nSeed) + "\n" + readFileText(RQ5_NEW_GAME_SCRIPT) + "\n" +
                    sPlay2.substr(0, nSave);
    for (int i = 0; i < kSoakKeyRounds; ++i) {
        s += "key ESCAPE\nwait 2\nkey RETURN\nwait 1000\n";
    }
    return s;
}

std::vector<int> soakSeeds()
{
    std::vector<int> seeds;
    const char* pszSeeds = std::getenv("RQ5_SOAK_SEEDS");
    std::istringstream in(pszSeeds != nullptr ? pszSeeds : "1");
    for (int n = 0; in >> n;) {
        seeds.push_back(n);
    }
    return seeds;
}

std::size_t countLines(const std::string& sText, const std::string& sStart)
{
    std::size_t n = 0;
    for (std::size_t at = sText.find(sStart); at != std::string::npos; at = sText.find(sStart, at + 1)) {
        ++n;
    }
    return n;
}

TEST(WholeGameSoak, TenGameYearsKeepEveryLongRunCheck)
{
    for (const int nSeed : soakSeeds()) {
        ScratchFolder data("whole_game_soak_" + std::to_string(nSeed));
        ASSERT_TRUE(copySampleData(data.path()));
        const fs::path script = data.path() / "soak.script";
        std::ofstream(script) << soakScript(nSeed);
        const ProgramRun run = runProgram(RQ5_PROGRAM, {}, data.path(),
                                          {"RQ5_HEADLESS=1", "RQ5_LONG_RUN_CHECKS=1", "RQ5_SKIP_UNSEEN_FRAMES=1",
                                           "RQ5_SCRIPT=" + script.string()});
        ASSERT_EQ(run.nStatus, 0) << "seed " << nSeed << ": " << run.sErr;
        const std::size_t nYears = countLines(run.sErr, "long-run year end:");
        const bool bEnded = countLines(run.sErr, "long-run game end:") > 0;
        EXPECT_TRUE(nYears >= 10 || bEnded) << "seed " << nSeed << ": " << nYears << " year ends";
        EXPECT_EQ(countLines(run.sErr, "long-run check failed:"), 0u) << "seed " << nSeed << ": " << run.sErr;
    }
}

} // namespace
