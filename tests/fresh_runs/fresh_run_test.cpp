// A program given googletest's variables (GTEST_REPEAT, a shuffle, a shard)
// repeats, reorders or divides its own run; the fresh run of a test's part
// (part_in_child.h) is that one test once, whatever the run was given.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "child_program.h"
#include "part_in_child.h"
#include "scratch_folder.h"
#include "text_count.h"

namespace {

TEST(FreshRun, TakesNoneOfGoogleTestsVariables)
{
    const ScratchFolder folder("fresh_run");
    struct Case
    {
        std::vector<std::string> env;
        int nFreshRuns; // the run's own passes through the fresh test
    };
    const Case cases[] = {
        {{}, 1},
        {{"GTEST_REPEAT=2"}, 2},
        {{"GTEST_SHUFFLE=1", "GTEST_RANDOM_SEED=7", "GTEST_REPEAT=3"}, 3},
        // The fresh test is the run's second, in shard 1; alone in its
        // fresh run it would be the first, in shard 0, and not run at all.
        {{"GTEST_TOTAL_SHARDS=2", "GTEST_SHARD_INDEX=1"}, 1},
    };
    for (const Case& c : cases) {
        std::string sCase;
        for (const std::string& sEntry : c.env) {
            sCase += sEntry + " ";
        }
        SCOPED_TRACE(sCase);
        // Only the case's variables, none this test was given.
        std::vector<std::string> env = part_in_child::googleTestVariablesLeftOut();
        env.insert(env.end(), c.env.begin(), c.env.end());
        const ProgramRun run = runProgram(FRESH_RUN_PROBE, {}, folder.path(), env);
        EXPECT_EQ(run.nStatus, 0) << run.sOut << run.sErr;
        EXPECT_EQ(countOf(run.sOut, "fresh run: checked\n"), c.nFreshRuns);
    }
}

} // namespace
