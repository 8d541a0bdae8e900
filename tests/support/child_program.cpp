/*
 * Starts a program with posix_spawn inside a given folder, sending its stdout and stderr to
 * run_out.txt and run_err.txt there, with an environment built from the test's own plus or minus
 * the caller's entries. startProgram returns the process id, and finishProgram or
 * finishProgramWithin then reaps it with waitpid and reads both files into a ProgramRun. Each
 * started process should be reaped once, by one finishing call. processHasEnded and waitUntil let
 * a test poll the child between those two calls.
 */
#include "child_program.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <csignal>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <thread>
#include <fstream>
#include <iterator>
#include <sstream>

extern char** environ;

namespace fs = std::filesystem;

std::vector<std::string> childEnvironment(const std::vector<std::string>& env)
{
    std::vector<std::string> environment;
    for (char** p = environ; *p != nullptr; ++p) {
        const std::string sEntry = *p;
        const std::size_t nEquals = sEntry.find('=');
        // The name keeps its '=' so that "PATH=" never matches "PATHX=…". For example, an
        // inherited "HOME=/x" gives "HOME=", which "HOME=/y" starts with (replaced) and which
        // "HOME" plus '=' equals (dropped).
        const std::string sName = sEntry.substr(0, nEquals == std::string::npos ? sEntry.size() : nEquals + 1);
        const bool bReplaced = std::any_of(env.begin(), env.end(), [&](const std::string& s) {
            return s.rfind(sName, 0) == 0 || s + "=" == sName;
        });
        if (!bReplaced) {
            environment.push_back(sEntry);
        }
    }
    // Bare names only remove inherited entries and are never added themselves.
    std::copy_if(env.begin(), env.end(), std::back_inserter(environment),
                 [](const std::string& s) { return s.find('=') != std::string::npos; });
    return environment;
}

// The pointers aim into each string's buffer, so the strings must outlive them and must not be
// changed while they are in use.
std::vector<char*> pointersOf(std::vector<std::string>& strings)
{
    std::vector<char*> pointers;
    for (std::string& s : strings) {
        pointers.push_back(s.data());
    }
    pointers.push_back(nullptr);
    return pointers;
}

namespace {

// Reads how nProcess ended into nWait, waiting for it when bBlock: false
// while it still runs. A wait cut short by a signal is waited again.
bool readEnd(int nProcess, int& nWait, bool bBlock)
{
    for (;;) {
        const pid_t nDone = ::waitpid(static_cast<pid_t>(nProcess), &nWait, bBlock ? 0 : WNOHANG);
        if (nDone == static_cast<pid_t>(nProcess)) {
            return true;
        }
        if (nDone == 0) {
            return false;
        }
        if (errno != EINTR) {
            throw ChildProgramError("cannot read how process " + std::to_string(nProcess) +
                                    " ended: " + std::strerror(errno));
        }
    }
}

void noteEnd(ProgramRun& run, int nWait)
{
    // A program killed by SIGKILL (9) gives nStatus 137 and nSignal 9.
    run.nStatus = WIFEXITED(nWait) ? WEXITSTATUS(nWait) : 128 + WTERMSIG(nWait);
    run.nSignal = WIFSIGNALED(nWait) ? WTERMSIG(nWait) : 0;
}

} // namespace

bool processHasEnded(int nProcess)
{
    // Signal 0 only checks that the process exists, but a zombie still exists, so its state is
    // read from /proc.
    if (::kill(static_cast<pid_t>(nProcess), 0) != 0 && errno == ESRCH) {
        return true;
    }
    std::ifstream stat("/proc/" + std::to_string(nProcess) + "/stat");
    std::string sLine;
    std::getline(stat, sLine);
    // The state letter follows ") " after the command name, and that name may itself contain ')',
    // so the last one is taken. For "7 (a) b) Z …", position nEnd + 2 holds 'Z'.
    const std::size_t nEnd = sLine.rfind(')');
    return nEnd != std::string::npos && nEnd + 2 < sLine.size() &&
           (sLine[nEnd + 2] == 'Z' || sLine[nEnd + 2] == 'X');
}

bool waitUntil(const std::function<bool()>& pfnDone, int nSeconds)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(nSeconds);
    while (!pfnDone()) {
        // pfnDone is tested before the deadline, so a condition that holds when time runs out
        // still counts as done.
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

std::string readFileText(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

int startProgram(const std::string& sProgram, const std::vector<std::string>& args, const fs::path& folder,
                 const std::vector<std::string>& env)
{
    std::vector<std::string> environment = childEnvironment(env);
    std::vector<char*> envp = pointersOf(environment);
    std::vector<std::string> argStrings{sProgram};
    argStrings.insert(argStrings.end(), args.begin(), args.end());
    std::vector<char*> argv = pointersOf(argStrings);

    const fs::path out = folder / "run_out.txt";
    const fs::path err = folder / "run_err.txt";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The opens come before the chdir because actions run in order, and a relative folder must
    // resolve against the test's own working directory.
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
    pid_t pid = 0;
    // posix_spawn does no PATH search, so sProgram must be a path.
    const bool bStarted = posix_spawn(&pid, sProgram.c_str(), &actions, nullptr, argv.data(), envp.data()) == 0;
    posix_spawn_file_actions_destroy(&actions);
    // When this returns -1, finishProgram skips the wait and leaves nStatus at -1.
    return bStarted ? static_cast<int>(pid) : -1;
}

ProgramRun finishProgram(int nProcess, const fs::path& folder)
{
    ProgramRun run;
    if (nProcess > 0) {
        int nWait = 0;
        // The blocking wait either returns true or throws, so its result is not checked.
        readEnd(nProcess, nWait, true);
        noteEnd(run, nWait);
    }
    run.sOut = readFileText(folder / "run_out.txt");
    run.sErr = readFileText(folder / "run_err.txt");
    return run;
}

ProgramRun finishProgramWithin(int nProcess, const fs::path& folder, int nSeconds)
{
    if (nProcess <= 0) {
        return finishProgram(nProcess, folder);
    }
    int nWait = 0;
    // The non-blocking readEnd fills nWait on the same call that returns true.
    if (!waitUntil([&] { return readEnd(nProcess, nWait, false); }, nSeconds)) {
        kill(static_cast<pid_t>(nProcess), SIGKILL);
        // Reaping after the kill leaves no zombie behind.
        readEnd(nProcess, nWait, true);
        // -1 makes finishProgram only read the files, because the process was already reaped.
        ProgramRun run = finishProgram(-1, folder);
        run.nStatus = kTimedOut;
        return run;
    }
    ProgramRun run = finishProgram(-1, folder);
    noteEnd(run, nWait);
    return run;
}

ProgramRun runProgram(const std::string& sProgram, const std::vector<std::string>& args, const fs::path& folder,
                      const std::vector<std::string>& env)
{
    return finishProgram(startProgram(sProgram, args, folder, env), folder);
}
