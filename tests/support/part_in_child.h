#pragma once
// Some process state cannot be put back once set: a stop signal seen, a quit
// asked for stay so for the rest of the process, as they must in the game.
// A test that sets such state runs that part in a forked child, so that the
// tests after it, in any order, find the process as they expect it. The
// child's failures are printed as it meets them; the part fails in the
// test's own process when the child failed or did not end normally.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <exception>
#include <functional>
#include <string>

inline void runPartInChild(const std::function<void()>& fnPart)
{
    std::fflush(stdout);
    std::fflush(stderr);
    const pid_t nChild = ::fork();
    ASSERT_GE(nChild, 0) << "fork failed";
    if (nChild == 0) {
        // Nothing of the part may run the test program on in the child.
        try {
            fnPart();
        } catch (const std::exception& failure) {
            ADD_FAILURE() << "exception: " << failure.what();
        } catch (...) {
            ADD_FAILURE() << "unknown exception";
        }
        std::fflush(stdout);
        std::fflush(stderr);
        ::_exit(::testing::Test::HasFailure() ? 1 : 0);
    }
    int nStatus = 0;
    pid_t nEnded = 0;
    do {
        nEnded = ::waitpid(nChild, &nStatus, 0);
    } while (nEnded < 0 && errno == EINTR);
    ASSERT_EQ(nEnded, nChild) << "the child could not be waited for";
    EXPECT_TRUE(WIFEXITED(nStatus) && WEXITSTATUS(nStatus) == 0)
        << (WIFSIGNALED(nStatus) ? "the child was ended by signal " + std::to_string(WTERMSIG(nStatus))
                                 : "the child failed (above)");
}
