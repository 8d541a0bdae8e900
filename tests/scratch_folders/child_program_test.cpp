// A test that runs a program reads how it ended; when that cannot be read
// the test fails, rather than take the run for one that passed.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include "child_program.h"

namespace {

TEST(ChildProgramEnd, AnEndThatCannotBeReadFailsTheTest)
{
    const ScratchFolder folder("child_end");
    // A child whose end was read already: waitpid has nothing left to give.
    const pid_t nChild = ::fork();
    if (nChild == 0) {
        ::_exit(0);
    }
    ASSERT_EQ(::waitpid(nChild, nullptr, 0), nChild);
    EXPECT_THROW(finishProgram(nChild, folder.path()), ChildProgramError);
    EXPECT_THROW(finishProgramWithin(nChild, folder.path(), 5), ChildProgramError);
}

TEST(ChildProgramEnd, TheSignalThatEndedAProgramIsKept)
{
    const ScratchFolder folder("child_end");
    struct Case
    {
        const char* pszRun;
        int nStatus;
        int nSignal;
    };
    const Case cases[] = {{"exit 3", 3, 0}, {"kill -TERM $$", 128 + SIGTERM, SIGTERM}, {"exit 143", 143, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszRun);
        const ProgramRun run = runProgram("/bin/sh", {"-c", c.pszRun}, folder.path(), {});
        EXPECT_EQ(run.nStatus, c.nStatus);
        EXPECT_EQ(run.nSignal, c.nSignal);
        const ProgramRun within =
            finishProgramWithin(startProgram("/bin/sh", {"-c", c.pszRun}, folder.path(), {}), folder.path(), 30);
        EXPECT_EQ(within.nStatus, c.nStatus);
        EXPECT_EQ(within.nSignal, c.nSignal);
    }
}

} // namespace
