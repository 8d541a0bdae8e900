#pragma once
// Some process state cannot be put back once set: a stop signal seen, a quit
// asked for, a line logged once stay so for the rest of the process, as they
// must in the game. A test that sets such state runs that part in a child,
// so that the tests after it, in any order, find the process as they expect
// it. The child's failures are printed as it meets them; the test fails in
// its own process when the child failed or did not end normally.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "child_program.h"

namespace part_in_child {

inline void expectChildPassed(pid_t nChild)
{
    int nStatus = 0;
    pid_t nEnded = 0;
    do {
        nEnded = ::waitpid(nChild, &nStatus, 0);
    } while (nEnded < 0 && errno == EINTR);
    ASSERT_EQ(nEnded, nChild) << "the child could not be waited for";
    const bool bPassed = WIFEXITED(nStatus) && WEXITSTATUS(nStatus) == 0;
    EXPECT_TRUE(bPassed) << (WIFSIGNALED(nStatus)
                                 ? "the child was ended by signal " + std::to_string(WTERMSIG(nStatus))
                                 : "the child failed with status " + std::to_string(WEXITSTATUS(nStatus)) +
                                       " (its failures above)");
}

// googletest's variables this process was given (GTEST_REPEAT,
// GTEST_SHUFFLE, GTEST_OUTPUT, a filter, a shard), as bare names: a
// childEnvironment change that leaves each out.
inline std::vector<std::string> googleTestVariablesLeftOut()
{
    std::vector<std::string> names;
    for (char** ppEntry = environ; *ppEntry != nullptr; ++ppEntry) {
        const std::string_view entry = *ppEntry;
        if (entry.starts_with("GTEST_")) {
            names.emplace_back(entry.substr(0, entry.find('=')));
        }
    }
    return names;
}

// The environment of a fresh run of sTest: the test's own, less googletest's
// variables, which are for the run a person started: given them, the fresh
// run would repeat, reorder, skip or report its one test itself.
inline std::vector<std::string> freshRunEnvironment(const std::string& sFreshVariable, const std::string& sTest)
{
    std::vector<std::string> changes = googleTestVariablesLeftOut();
    changes.push_back(sFreshVariable + "=" + sTest);
    return childEnvironment(changes);
}

} // namespace part_in_child

// Runs fnPart in a forked child, which ends with it.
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
    part_in_child::expectChildPassed(nChild);
}

// What a run starts with (the virtual clock's first reading) is checked in a
// new run of the test program for the calling test alone: a forked child
// would inherit what the tests before it made of that state. True in that
// run, where the test goes on; false in the test's own process once the new
// run has ended.
inline bool continueInFreshRun()
{
    constexpr const char* kFreshRunVariable = "RQ5_TEST_FRESH_RUN";
    const ::testing::TestInfo& test = *::testing::UnitTest::GetInstance()->current_test_info();
    const std::string sTest = std::string(test.test_suite_name()) + "." + test.name();
    const char* pszFresh = std::getenv(kFreshRunVariable);
    if (pszFresh != nullptr && sTest == pszFresh) {
        return true;
    }
    // Made before the fork: the child only starts the new run.
    std::vector<std::string> environment = part_in_child::freshRunEnvironment(kFreshRunVariable, sTest);
    std::vector<std::string> arguments = {"/proc/self/exe", "--gtest_filter=" + sTest, "--gtest_brief=1"};
    const std::vector<char*> environmentPointers = pointersOf(environment);
    const std::vector<char*> argumentPointers = pointersOf(arguments);
    std::fflush(stdout);
    std::fflush(stderr);
    const pid_t nChild = ::fork();
    if (nChild < 0) {
        ADD_FAILURE() << "fork failed";
        return false;
    }
    if (nChild == 0) {
        ::execve(argumentPointers[0], argumentPointers.data(), environmentPointers.data());
        ::_exit(127);
    }
    part_in_child::expectChildPassed(nChild);
    return false;
}
