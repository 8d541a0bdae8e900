// The watch on a quit asked for: the watcher thread ends a program that has
// not ended 60 s after it was asked to quit (status 3), and never one asked
// just now, however its check falls against the ask. A quit once asked for
// stays asked for in the process: each part runs in a child of its own.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdint>
#include <functional>
#include <thread>

#include "part_in_child.h"
#include "platform/program.h"
#include "quit/quit_watch.h"

namespace {

// The exit status of fnPart run in a forked child (0 when it returns), or
// -1 when the child did not exit.
int statusOfChild(const std::function<void()>& fnPart)
{
    std::fflush(stdout);
    std::fflush(stderr);
    const pid_t nChild = ::fork();
    if (nChild == 0) {
        fnPart();
        ::_exit(0);
    }
    int nStatus = 0;
    if (nChild < 0 || ::waitpid(nChild, &nStatus, 0) != nChild || !WIFEXITED(nStatus)) {
        return -1;
    }
    return WEXITSTATUS(nStatus);
}

TEST(QuitWatch, EndsTheProgramOnlyWhenTheQuitWasIgnoredPastTheGrace)
{
    constexpr std::int64_t kGraceMs = 60 * 1000;
    // The check's clock reading, counted from the ask: the ask itself falls
    // somewhere between the readings just before and just after it.
    enum class From { Before, After };
    struct Case
    {
        const char* pszWhat;
        bool bAsk;
        From from;
        std::int64_t nLaterMs;
        int nStatus;
    };
    const Case cases[] = {
        {"never asked, a day later", false, From::After, 24 * 3600 * 1000, 0},
        {"asked just now", true, From::After, 0, 0},
        {"asked 60 s ago at most", true, From::Before, kGraceMs, 0},
        {"asked more than 60 s ago", true, From::After, kGraceMs + 1, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszWhat);
        const int nStatus = statusOfChild([&c] {
            const std::int64_t nBefore = quitWatchNowMs();
            if (c.bAsk) {
                platformRequestClose();
            }
            const std::int64_t nAfter = quitWatchNowMs();
            quitWatchCheck((c.from == From::Before ? nBefore : nAfter) + c.nLaterMs);
        });
        EXPECT_EQ(nStatus, c.nStatus);
    }
}

TEST(QuitWatch, TheWatcherCheckingWhileAQuitIsAskedLetsTheProgramRun)
{
    // The watcher thread checks without pause while the program's thread
    // asks, as a closed window or a stop signal does: it must never find
    // the quit asked without its time. A round is one ask.
    for (int nRound = 0; nRound < 50 && !HasFailure(); ++nRound) {
        SCOPED_TRACE(nRound);
        runPartInChild([] {
            std::atomic<bool> bStop{false};
            std::atomic<int> nChecks{0};
            std::thread watcher([&] {
                while (!bStop) {
                    quitWatchCheck(quitWatchNowMs());
                    ++nChecks;
                }
            });
            while (nChecks < 10) {
                std::this_thread::yield();
            }
            platformRequestClose();
            const int nAfterAsk = nChecks;
            while (nChecks < nAfterAsk + 10) {
                std::this_thread::yield();
            }
            bStop = true;
            watcher.join();
            EXPECT_TRUE(platformQuitRequested());
        });
    }
}

} // namespace
