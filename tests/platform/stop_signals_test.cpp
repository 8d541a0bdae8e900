// The stop signals (SIGTERM, SIGHUP) and children forked inside the program:
// a child ends on them as any program does, and a stop signal to the program
// ends the child a guarded call waits for (the display's message box is
// shown by such a child), so that the call returns and the program can quit.
// A stop signal, once seen, stays seen, and the handlers once installed stay
// installed: each test runs in a child of its own (part_in_child.h), and the
// test program's own process installs nothing.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <thread>

#include "part_in_child.h"
#include "platform/stop_signals.h"

namespace {

using namespace std::chrono_literals;

// A child like the message box's: it waits until a signal ends it.
pid_t forkWaitingChild()
{
    const pid_t nChild = fork();
    if (nChild == 0) {
        for (;;) {
            pause();
        }
    }
    return nChild;
}

// The child's status once it ended; a child still there after 10 s is
// killed and the test fails.
int waitForChild(pid_t nChild)
{
    int nStatus = 0;
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    while (waitpid(nChild, &nStatus, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            kill(nChild, SIGKILL);
            waitpid(nChild, &nStatus, 0);
            ADD_FAILURE() << "the child did not end";
            return 0;
        }
        std::this_thread::sleep_for(10ms);
    }
    return nStatus;
}

bool endedBySigterm(int nStatus)
{
    return WIFSIGNALED(nStatus) && WTERMSIG(nStatus) == SIGTERM;
}

TEST(StopSignals, AForkedChildEndsOnSigterm)
{
    runPartInChild([] {
        platformCatchStopSignals();
        const pid_t nChild = forkWaitingChild();
        ASSERT_GT(nChild, 0);
        kill(nChild, SIGTERM);
        EXPECT_TRUE(endedBySigterm(waitForChild(nChild)));
        // The program itself was not asked to stop.
        EXPECT_FALSE(platformStopSignalSeen());
        EXPECT_EQ(platformTakeStopSignal(), 0);
    });
}

TEST(StopSignals, ASigtermToTheProgramEndsTheChildAGuardedCallWaitsFor)
{
    runPartInChild([] {
        platformCatchStopSignals();
        int nStatus = 0;
        std::thread signaller([] {
            std::this_thread::sleep_for(200ms);
            kill(getpid(), SIGTERM);
        });
        platformRunEndingChildOnStop([&] { nStatus = waitForChild(forkWaitingChild()); });
        signaller.join();
        EXPECT_TRUE(endedBySigterm(nStatus));
        // The program's watch still gets the signal.
        EXPECT_TRUE(platformStopSignalSeen());
        EXPECT_EQ(platformTakeStopSignal(), SIGTERM);
        EXPECT_EQ(platformTakeStopSignal(), 0);
    });
}

// A stop that came before the child was forked: the child ends at once.
TEST(StopSignals, AChildForkedAfterAStopSignalEndsAtOnce)
{
    runPartInChild([] {
        platformCatchStopSignals();
        int nStatus = 0;
        platformRunEndingChildOnStop([&] {
            kill(getpid(), SIGHUP);
            while (!platformStopSignalSeen()) {
                std::this_thread::sleep_for(1ms);
            }
            nStatus = waitForChild(forkWaitingChild());
        });
        EXPECT_TRUE(endedBySigterm(nStatus));
        EXPECT_EQ(platformTakeStopSignal(), SIGHUP);
    });
}

} // namespace
