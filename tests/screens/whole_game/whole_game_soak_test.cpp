// Ten game years of the real program per seed (RQ5_SOAK_SEEDS="1 2 3"; the
// seed shifts the start by that many frames, and every draw after it; fewer
// years with RQ5_SOAK_YEARS): the title, a new game with three rivals and
// year.script's set-up, then its monthly order month after month at the
// fastest speed until the years are played or the game ends, checked every
// game hour and day by the long-run checks (docs/headless.md). Labelled
// soak: only scripts/soak runs it.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <iostream>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "sample_data_folder.h"
#include "script_shots.h"
#include "year_play.h"

namespace fs = std::filesystem;

namespace {

int soakYears()
{
    const char* pszYears = std::getenv("RQ5_SOAK_YEARS");
    const int nYears = pszYears != nullptr ? std::atoi(pszYears) : 0;
    return nYears > 0 ? nYears : 10;
}

// Replaces the one line sLine of sText by sBy; false when it is not there once.
bool replaceLine(std::string& sText, const std::string& sLine, const std::string& sBy)
{
    const std::size_t at = sText.find("\n" + sLine + "\n");
    if (at == std::string::npos || sText.find("\n" + sLine + "\n", at + 1) != std::string::npos) {
        return false;
    }
    sText.replace(at + 1, sLine.size(), sBy);
    return true;
}

// year.script's set-up and first month after new_game.script with three
// rivals, then its second month's block (the order and the wait for the
// month end) again for every month of the years.
std::string soakScript(int nSeed, int nYears)
{
    const std::string sYear = readFileText(RQ5_YEAR_SCRIPT);
    const std::size_t nMonth = sYear.find("\n# ---- A month on");
    const std::size_t nMonthEnd = sYear.find("\n\n", nMonth + 1);
    const std::string sNewGame = newGameWithThreeRivals(readFileText(RQ5_NEW_GAME_SCRIPT));
    if (nMonth == std::string::npos || nMonthEnd == std::string::npos || sNewGame.empty()) {
        return {};
    }
    const std::string sBlock = sYear.substr(nMonth + 1, nMonthEnd + 1 - nMonth);
    std::string s = "wait " + std::to_string(nSeed) + "\n" + sNewGame + "\n" + sYear.substr(0, nMonth + 1);
    for (int nEnds = 2; nEnds <= nYears * 12; ++nEnds) {
        std::string sMonth = sBlock;
        const bool bMade = replaceLine(sMonth, "until monthends >= 2", "until monthends >= " + std::to_string(nEnds)) &&
                           replaceLine(sMonth, "expect monthends 2", "expect monthends " + std::to_string(nEnds)) &&
                           replaceLine(sMonth, "expect months 3", "expect months " + std::to_string(nEnds + 1));
        if (!bMade) {
            return {};
        }
        s += sMonth;
    }
    return s;
}

// The log's lines that start with sStart, each ended by a newline.
std::string linesStarting(const std::string& sLog, const std::string& sStart)
{
    std::string sLines;
    std::istringstream in(sLog);
    for (std::string sLine; std::getline(in, sLine);) {
        if (sLine.rfind(sStart, 0) == 0) {
            sLines += sLine + "\n";
        }
    }
    return sLines;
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

TEST(WholeGameSoak, TenGameYearsKeepEveryLongRunCheck)
{
    for (const int nSeed : soakSeeds()) {
        ScratchFolder data("whole_game_soak_" + std::to_string(nSeed));
        ASSERT_TRUE(copySampleData(data.path()));
        const fs::path script = data.path() / "soak.script";
        const std::string sScript = soakScript(nSeed, soakYears());
        ASSERT_FALSE(sScript.empty()) << "year.script or new_game.script lost the lines the soak builds on";
        std::ofstream(script) << sScript;
        const auto start = std::chrono::steady_clock::now();
        const ProgramRun run = runProgram(RQ5_PROGRAM, {}, data.path(),
                                          {"RQ5_HEADLESS=1", "RQ5_LONG_RUN_CHECKS=1", "RQ5_SKIP_UNSEEN_FRAMES=1",
                                           "RQ5_SCRIPT=" + script.string()});
        const auto nSeconds =
            std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - start).count();
        // The figures of the run (wall time, each year end, the game's end) for the report.
        std::cout << "seed " << nSeed << ": " << nSeconds << " s, status " << run.nStatus << "\n"
                  << linesStarting(run.sErr, "rq5: long-run ") << std::flush;
        const std::size_t nYears = countLines(run.sErr, "long-run year end:");
        const bool bEnded = countLines(run.sErr, "long-run game end:") > 0;
        // Once the game has ended (back at the title) the next month's lines stop the run.
        const bool bStoppedAtEnd = bEnded && run.nStatus == 4;
        ASSERT_TRUE(run.nStatus == 0 || bStoppedAtEnd) << "seed " << nSeed << ": " << describeRunEnd(run.sErr);
        EXPECT_TRUE(nYears >= static_cast<std::size_t>(soakYears()) || bEnded) << "seed " << nSeed << ": " << nYears << " year ends";
        EXPECT_EQ(countLines(run.sErr, "long-run check failed:"), 0u) << "seed " << nSeed << ": " << run.sErr;
    }
}

} // namespace
