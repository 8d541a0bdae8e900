// Ten game years of the real program per seed (RQ5_SOAK_SEEDS="1 2 3"; the
// seed shifts the start by that many frames, and every draw after it; fewer
// years with RQ5_SOAK_YEARS): the title, a new game with three rivals and
// year.script's set-up, then its monthly order month after month at the
// fastest speed, checked every game hour and day by the long-run checks
// (docs/headless.md). A game the rules end (bankruptcy, a win) leads back to
// the title and a new game, in the same program, until the years are
// played. Labelled soak: only scripts/soak runs it.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "own_program_folder.h"
#include "screens/game/live_heap_bound.h"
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

// The lines of sText from the one line starting with sFrom up to the next
// one starting with sTo (not included); empty when either is missing.
std::string linesBetween(const std::string& sText, const std::string& sFrom, const std::string& sTo)
{
    const std::size_t nFrom = sText.find("\n" + sFrom);
    const std::size_t nTo = nFrom == std::string::npos ? nFrom : sText.find("\n" + sTo, nFrom + 1);
    return nTo == std::string::npos ? std::string() : sText.substr(nFrom + 1, nTo - nFrom);
}

// A script's lines without its shots (a later game's would overwrite the first's).
std::string withoutShots(const std::string& sText)
{
    std::string sKept;
    std::istringstream in(sText);
    for (std::string sLine; std::getline(in, sLine);) {
        if (sLine.rfind("shot ", 0) != 0) {
            sKept += sLine + "\n";
        }
    }
    return sKept;
}

// year.script's monthly order with its warehouse check held to an order the
// game took: years into a game the player may lack the cash or the room for
// it, and the purchase screen then refuses it, books nothing and delivers
// nothing. Empty when the block lost the lines this builds on.
std::string paidOrderChecked(std::string sMonth)
{
    const std::string sKeep = "keep beforeorder warehouse\n";
    const std::string sCheck = "if warehousespace > 0\nexpect warehouse > $beforeorder\nend\n";
    const std::size_t nKeep = sMonth.find(sKeep);
    const std::size_t nCheck = sMonth.find(sCheck);
    if (nKeep == std::string::npos || nCheck == std::string::npos || nCheck < nKeep) {
        return {};
    }
    sMonth.replace(nCheck, sCheck.size(),
                   "if warehousespace > 0\nif month purchases > $boughtbefore\nexpect warehouse > $beforeorder\nend\nend\n");
    sMonth.insert(nKeep + sKeep.size(), "keep boughtbefore month purchases\n");
    return sMonth;
}

// The soak's script: new_game.script with three rivals and year.script's
// set-up, then every month year.script's monthly order and a wait for the
// month end, counted over all games (allmonthends). The month end that ends
// a game leads back to the title; the next month then starts a new game the
// same way, so the years are played whatever the games' ends.
std::string soakScript(int nSeed, int nYears)
{
    const std::string sYear = readFileText(RQ5_YEAR_SCRIPT);
    const std::string sNewGame = newGameWithThreeRivals(readFileText(RQ5_NEW_GAME_SCRIPT));
    const std::size_t nSetUpEnd = sYear.find("\n# ---- Past the first month end");
    const std::string sMonth = paidOrderChecked(linesBetween(sYear, "# ---- A month on", "repeat 120\n"));
    if (sNewGame.empty() || nSetUpEnd == std::string::npos || sMonth.empty()) {
        return {};
    }
    const std::string sLayout = linesBetween(sYear, "# ---- The layout from the toolbar", "expect fixtures 1 8\n");
    std::string sSetUp = sYear.substr(0, nSetUpEnd + 1);
    const std::size_t nLayoutCheck = sSetUp.find("\nexpect fixtures 1 8\n");
    if (sLayout.empty() || nLayoutCheck == std::string::npos) {
        return {};
    }
    // A rival's news box takes a click of the layout: the unfolding
    // toolbar's (the layout's clicks then fall on the map) or a later one.
    // Once more, after Escapes that close the box and what the clicks
    // opened: first with the toolbar as it stands, then, if that did not
    // lay it out either, unfolded first (a click on its button folds an
    // unfolded toolbar).
    const std::string sEscapes = "key ESCAPE\nwait 30\nkey ESCAPE\nwait 30\nkey ESCAPE\nwait 30\n";
    sSetUp.insert(nLayoutCheck + 1, "if fixtures 1 < 8\n" + sEscapes + sLayout + "end\nif fixtures 1 < 8\n" + sEscapes +
                                        "move 50 20\nwait 1\nclick 50 20\nwait 160\n" + sLayout + "end\n");
    const std::string sGame = sNewGame + "\n" + sSetUp;
    std::string s = "wait " + std::to_string(nSeed) + "\n" + sGame;
    for (int nEnd = 1; nEnd <= nYears * 12; ++nEnd) {
        if (nEnd > 1) {
            // Return answers the last month end's notices on the way to the title.
            s += "# ---- The last month end ended the game: once back at the title, a new one\n"
                 "if gameend != none\nrepeat 100\nif screen game\nkey RETURN\nend\nwait 50\nuntil screen title\n" +
                 withoutShots(sGame) + "end\n";
            // The monthly order from the second month of a game on: the set-up orders the first.
            s += "if monthends > 0\n" + sMonth + "end\n";
        }
        // year.script's round: Return answers the month end's messages and
        // question, Escape closes news and event boxes; only while the game
        // runs, as the title would take them, and never on a question, where
        // it would answer no (the go-on question after a milestone ends the
        // game on no). Every 12 frames: a rival that opens a store every game
        // turn (13 minutes, about 20 frames at the fastest speed) brings a
        // news box every turn, and the game stands while one is up.
        s += "# ---- To month end " + std::to_string(nEnd) +
             "\nrepeat 30000\nif screen game\nkey RETURN\nwait 2\nif question 0\nkey ESCAPE\nend\nend\nwait 10\n"
             "until allmonthends >= " +
             std::to_string(nEnd) +
             "\nif gameend none\nexpect screen game\nexpect lastmonth sales > 0\nexpect lastmonth wages > 0\n"
             "expect monthend wages > 0\nexpect monthend unbooked 0\nexpect shelved 1 > 0\nend\n\n";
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

// The live heap at each year end after the first twelve month ends of the
// run (each game checks its own from its first year end; this spans the
// games one after another in one program).
std::vector<std::uint64_t> liveHeapAfterFirstYear(const std::string& sLog)
{
    std::vector<std::uint64_t> kib;
    std::istringstream in(sLog);
    int nMonthEnds = 0;
    for (std::string sLine; std::getline(in, sLine);) {
        const std::size_t nUntil = sLine.find("until allmonthends >= ");
        if (nUntil != std::string::npos && sLine.find(" holds") != std::string::npos) {
            nMonthEnds = std::atoi(sLine.c_str() + nUntil + 22);
        }
        // 0 for a year end that does not give it.
        const std::size_t nHeap = sLine.find(", live heap ");
        if (sLine.find("long-run year end:") != std::string::npos && nMonthEnds >= 12) {
            kib.push_back(nHeap != std::string::npos ? std::strtoull(sLine.c_str() + nHeap + 12, nullptr, 10) : 0);
        }
    }
    return kib;
}

TEST(WholeGameSoak, TenGameYearsKeepEveryLongRunCheck)
{
    for (const int nSeed : soakSeeds()) {
        ScratchFolder data("whole_game_soak_" + std::to_string(nSeed));
        const fs::path program = placeProgram(RQ5_PROGRAM, data.path());
        ASSERT_FALSE(program.empty());
        const fs::path script = data.path() / "soak.script";
        const std::string sScript = soakScript(nSeed, soakYears());
        ASSERT_FALSE(sScript.empty()) << "year.script or new_game.script lost the lines the soak builds on";
        std::ofstream(script) << sScript;
        const auto start = std::chrono::steady_clock::now();
        const ProgramRun run = runProgram(program, {}, data.path(),
                                          {"RQ5_HEADLESS=1", "RQ5_LONG_RUN_CHECKS=1", "RQ5_SCRIPT=" + script.string()});
        const auto nSeconds =
            std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - start).count();
        // The figures of the run (wall time, each year end, each game's end) for the report.
        std::cout << "seed " << nSeed << ": " << nSeconds << " s, status " << run.nStatus << "\n"
                  << linesStarting(run.sErr, "rq5: long-run ") << std::flush;
        ASSERT_EQ(run.nStatus, 0) << "seed " << nSeed << ": " << describeRunEnd(run.sErr);
        EXPECT_EQ(countLines(run.sErr, "until allmonthends >= " + std::to_string(12 * soakYears()) + " holds"), 1u);
        EXPECT_EQ(countLines(run.sErr, "long-run check failed:"), 0u) << "seed " << nSeed << ": " << run.sErr;
        // Every game but the last ended by the rules, and each end led to the next game.
        const std::size_t nEnds = countLines(run.sErr, "long-run game end:");
        EXPECT_GE(countLines(run.sErr, "expect date = 2000/10/01 holds"), nEnds) << "seed " << nSeed;
        const std::vector<std::uint64_t> kib = liveHeapAfterFirstYear(run.sErr);
        for (const std::uint64_t nKib : kib) {
            EXPECT_GT(nKib, 0u) << "seed " << nSeed << ": a year end without the live heap";
            EXPECT_LE(nKib, getLiveHeapBound(kib.front()))
                << "seed " << nSeed << ": the live heap grew after the first year";
        }
    }
}

} // namespace
