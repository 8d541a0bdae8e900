// A test program whose second test goes on in a fresh run of its own, for
// the fresh run tests to run under googletest's variables and scripts/by-hand
// to count. FRESH_RUN_PROBE_FAILS=1: the fresh run fails.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

#include "part_in_child.h"

namespace {

TEST(FreshRunProbe, ComesFirst)
{
}

TEST(FreshRunProbe, GoesOnInAFreshRun)
{
    if (!continueInFreshRun()) {
        return;
    }
    // A fresh run holds this test once: a second time is what repeating it
    // there would do.
    static int s_nRuns = 0;
    ++s_nRuns;
    EXPECT_EQ(s_nRuns, 1) << "the fresh run ran its test again";
    EXPECT_STRNE(std::getenv("FRESH_RUN_PROBE_FAILS"), "1") << "failed as asked";
    std::printf("fresh run: checked\n");
}

} // namespace
