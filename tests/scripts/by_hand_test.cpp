// scripts/by-hand counts the tests a program's own report says passed, once
// a round. A test that goes on in a fresh run of its program
// (part_in_child.h) writes that run's report, summary and all, into the same
// output: it is no test of the program's, and its failure is the test's own.
// The script runs here on a build folder made here, whose one test program
// is the fresh run probe (two tests, the second going on in a fresh run);
// each run is whole and then shuffled (seed 7).
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "child_program.h"
#include "part_in_child.h"
#include "text_count.h"

namespace {

// The probe's two tests as ctest lists them, run with env ("NAME=value").
void writeTestList(const std::filesystem::path& build, const std::string& sEnv)
{
    std::ofstream list(build / "CTestTestfile.cmake");
    for (const char* pszTest : {"FreshRunProbe.ComesFirst", "FreshRunProbe.GoesOnInAFreshRun"}) {
        list << "add_test([=[" << pszTest << "]=] [=[" FRESH_RUN_PROBE "]=] [=[--gtest_filter=" << pszTest
             << "]=])\n"
             << "set_tests_properties([=[" << pszTest << "]=] PROPERTIES WORKING_DIRECTORY [=["
             << build.string() << "]=] ENVIRONMENT [=[" << sEnv << "]=])\n";
    }
}

TEST(ByHand, CountsAProgramsOwnTestsOnceARoundNotItsFreshRuns)
{
    const ScratchFolder build("by_hand");
    struct Case
    {
        std::vector<std::string> args;
        const char* pszEnv;
        int nStatus;
        const char* pszProgramLine; // in the program's line of each run, whole and seed 7
        const char* pszCounts;
    };
    const Case cases[] = {
        {{}, "RQ5_HEADLESS=1", 0, " 2 tests\n", "1 passed, 0 failed; 2 tests passed"},
        {{"--gtest_repeat=2"}, "RQ5_HEADLESS=1", 0, " 4 tests\n", "1 passed, 0 failed; 4 tests passed"},
        // The fresh run fails, and with it the test in the program.
        {{"--gtest_repeat=2"}, "FRESH_RUN_PROBE_FAILS=1", 1, "status 1, 2 passed: FreshRunProbe.GoesOnInAFreshRun (",
         "0 passed, 1 failed; 2 tests passed"},
    };
    for (const Case& c : cases) {
        std::string sCase = c.pszEnv;
        for (const std::string& sArg : c.args) {
            sCase += " " + sArg;
        }
        SCOPED_TRACE(sCase);
        writeTestList(build.path(), c.pszEnv);
        // None of googletest's variables this test was given: the probe
        // would repeat or shuffle its runs by them.
        std::vector<std::string> env = part_in_child::googleTestVariablesLeftOut();
        env.insert(env.end(), {"RQ5_BUILD=" + build.path().string(), "RQ5_JOBS=1", "RQ5_BY_HAND_ONLY"});
        const ProgramRun run = runProgram(RQ5_SOURCE_DIR "/scripts/by-hand", c.args, build.path(), env);
        EXPECT_EQ(run.nStatus, c.nStatus) << run.sOut << run.sErr;
        EXPECT_EQ(countOf(run.sOut, c.pszProgramLine), 2) << c.pszProgramLine << "\nnot once a run in\n" << run.sOut;
        for (const char* pszRun : {"whole: ", "seed 7: "}) {
            EXPECT_THAT(run.sOut, ::testing::HasSubstr(pszRun + std::string("1 programs, ") + c.pszCounts + "\n"));
        }
    }
}

} // namespace
