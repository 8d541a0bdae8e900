// scripts/test guards the player's folder (build/bin) around the tests: a run
// cut short by Ctrl-C, Ctrl-\, SIGTERM or a closed terminal leaves it entry
// for entry and byte for byte as it was, ends by that signal and takes the
// tests with it, shows no stand-in save while it runs unless asked to (CI),
// and a run that changes it fails. A SIGKILL to the script's group takes the
// tests with it too, and the next run puts right what it left. On a terminal
// with tostop the tests write as the script does. The guard runs here around
// a stand-in for ctest, in a session of its own, on a folder made here.
// A test that ignores the signal is killed ten seconds after it, and a
// signal once ctest has ended reaches no process that has been given its id.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "child_program.h"

namespace fs = std::filesystem;

namespace {

// Every entry of a folder: a file's bytes, "<folder>" for a folder.
std::map<std::string, std::string> snapshotOf(const fs::path& folder)
{
    std::map<std::string, std::string> entries;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder)) {
        entries[fs::relative(entry.path(), folder).string()] =
            entry.is_directory() ? "<folder>" : readFileText(entry.path());
    }
    return entries;
}

// The guard of scripts/test around the run "$1" on the build folder "$0".
const std::string kGuardScript =
    "source '" RQ5_SOURCE_DIR "/scripts/common.sh' && rq5_run_guarded \"$0\" sh -c \"$1\"";

// A stand-in for ctest: it writes a line, then runs a test (a child of its
// own) and both note their ids once the test runs.
const std::string kStandIn = "echo a test line && echo $$ > run_pid && "
                             "sh -c 'echo $$ > test_pid.new && mv test_pid.new test_pid && exec sleep 120'";

// The same, but its test ignores SIGTERM.
const std::string kIgnoringStandIn = "echo $$ > run_pid && "
                                     "sh -c 'trap \"\" TERM; echo $$ > test_pid.new && mv test_pid.new test_pid && "
                                     "exec sleep 120'";

// The guard run from a pseudo terminal of its own, as a player runs
// scripts/test: bash leads the terminal's session, in its foreground.
class TerminalRun
{
public:
    TerminalRun(const std::string& sScript, const std::vector<std::string>& args, const fs::path& folder)
    {
        std::vector<std::string> argStrings{"bash", "-c", sScript};
        argStrings.insert(argStrings.end(), args.begin(), args.end());
        std::vector<char*> argv;
        for (std::string& s : argStrings) {
            argv.push_back(s.data());
        }
        argv.push_back(nullptr);
        m_nChild = ::forkpty(&m_nTerminal, nullptr, nullptr, nullptr);
        if (m_nChild == 0) {
            if (::chdir(folder.c_str()) == 0) {
                ::execv("/bin/bash", argv.data());
            }
            ::_exit(127);
        }
        if (m_nChild > 0) {
            ::fcntl(m_nTerminal, F_SETFL, ::fcntl(m_nTerminal, F_GETFL) | O_NONBLOCK);
        }
    }

    ~TerminalRun()
    {
        if (m_nChild > 0 && !m_bEnded) {
            ::kill(-m_nChild, SIGKILL);
            ::waitpid(m_nChild, nullptr, 0);
        }
        hangUp();
    }

    TerminalRun(const TerminalRun&) = delete;
    TerminalRun& operator=(const TerminalRun&) = delete;

    bool started() const { return m_nChild > 0; }

    // A key typed on the terminal.
    bool type(char cKey) { return ::write(m_nTerminal, &cKey, 1) == 1; }

    // The terminal closed, as a window is.
    void hangUp()
    {
        if (m_nTerminal >= 0) {
            ::close(m_nTerminal);
            m_nTerminal = -1;
        }
    }

    // Waits up to nSeconds for bash to end, keeping what the terminal shows:
    // its wait status, or -1 when it ran on and was killed.
    int finish(int nSeconds)
    {
        int nWait = -1;
        m_bEnded = waitUntil(
            [&] {
                readShown();
                return ::waitpid(m_nChild, &nWait, WNOHANG) == m_nChild;
            },
            nSeconds);
        readShown();
        return m_bEnded ? nWait : -1;
    }

    const std::string& shown() const { return m_sShown; }

private:
    void readShown()
    {
        char buffer[4096];
        pollfd ready{m_nTerminal, POLLIN, 0};
        while (m_nTerminal >= 0 && ::poll(&ready, 1, 0) > 0) {
            const ssize_t nRead = ::read(m_nTerminal, buffer, sizeof buffer);
            if (nRead <= 0) {
                break;
            }
            m_sShown.append(buffer, static_cast<std::size_t>(nRead));
        }
    }

    pid_t m_nChild = -1;
    int m_nTerminal = -1;
    bool m_bEnded = false;
    std::string m_sShown;
};

class PlayerFolderGuard : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_pFolder = std::make_unique<ScratchFolder>("guard");
        m_bin = m_pFolder->path() / "build" / "bin";
        makePlayersFolder();
    }

    // The game's files as scripts/play leaves them, no save among them.
    void makePlayersFolder()
    {
        fs::create_directories(m_bin / "Data" / "DB");
        std::ofstream(m_bin / "Data" / "DB" / "MainDB", std::ios::binary) << std::string("bank\0bytes", 10);
        std::ofstream(m_bin / "RQ5.ini") << "settings";
        std::ofstream(m_bin / "RQ5") << "the program";
    }

    void addPlayersSave()
    {
        fs::create_directories(m_bin / "GameProgress");
        std::ofstream(m_bin / "GameProgress" / "Progress1.sav") << "a save of the player's";
    }

    // Starts the guard around sRun as scripts/test runs ctest; sRun runs in
    // this test's folder. sScript in place of kGuardScript runs the guard
    // otherwise, with the same arguments and sScriptEnv in its environment.
    int startGuarded(const std::string& sRun, bool bStandIns, const std::string& sScript = kGuardScript,
                     const std::string& sScriptEnv = "RQ5_GUARD_SCRIPT")
    {
        fs::remove(m_pFolder->path() / "test_pid");
        return startProgram("/usr/bin/setsid", {"bash", "-c", sScript, m_bin.parent_path().string(), sRun},
                            m_pFolder->path(),
                            {bStandIns ? "RQ5_GUARD_STAND_INS=1" : "RQ5_GUARD_STAND_INS", sScriptEnv});
    }

    // Waits for kStandIn's test to run: the ids of the stand-in and its
    // test, or nothing.
    std::vector<int> standInRunning(int nSeconds)
    {
        const fs::path testPid = m_pFolder->path() / "test_pid";
        if (!waitUntil([&] { return fs::exists(testPid); }, nSeconds)) {
            return {};
        }
        return {std::stoi(readFileText(m_pFolder->path() / "run_pid")), std::stoi(readFileText(testPid))};
    }

    static bool allEnded(const std::vector<int>& processes)
    {
        return waitUntil(
            [&] {
                for (int nProcess : processes) {
                    if (!processHasEnded(nProcess)) {
                        return false;
                    }
                }
                return true;
            },
            10);
    }

    bool guardLeftNothing() const { return !fs::exists(m_bin.parent_path() / "player_folder_guard"); }

    std::unique_ptr<ScratchFolder> m_pFolder;
    fs::path m_bin;
};

TEST_F(PlayerFolderGuard, ARunCutShortLeavesThePlayersFolderAsItWas)
{
    struct Case
    {
        int nSignal;
        bool bToGroup; // as from a terminal; else to the script alone, as kill does
        bool bStandIns;
        bool bPlayersSave;
    };
    const Case cases[] = {
        {SIGINT, true, true, false},  {SIGINT, true, false, true},  {SIGINT, false, false, false},
        {SIGTERM, true, false, true}, {SIGTERM, false, true, true}, {SIGHUP, true, true, true},
        {SIGHUP, false, false, false}, {SIGQUIT, true, false, true}, {SIGQUIT, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(strsignal(c.nSignal)) + (c.bToGroup ? " to the group" : " to the script") +
                     (c.bStandIns ? ", stand-ins" : "") + (c.bPlayersSave ? ", a player's save" : ""));
        fs::remove_all(m_bin / "GameProgress");
        if (c.bPlayersSave) {
            addPlayersSave();
        }
        const auto before = snapshotOf(m_bin);
        const int nScript = startGuarded(kStandIn, c.bStandIns);
        const std::vector<int> run = standInRunning(60);
        ASSERT_EQ(run.size(), 2u) << "the tests never ran";
        if (!c.bStandIns) {
            EXPECT_EQ(snapshotOf(m_bin), before) << "the player sees the run in the folder";
        } else {
            EXPECT_TRUE(fs::exists(m_bin / "GameProgress" / "Progress0.sav"));
        }
        ::kill(c.bToGroup ? -nScript : nScript, c.nSignal);
        const ProgramRun script = finishProgramWithin(nScript, m_pFolder->path(), 60);
        EXPECT_EQ(script.nStatus, 128 + c.nSignal) << script.sErr;
        EXPECT_EQ(script.nSignal, c.nSignal) << "it did not end by the signal: " << script.sErr;
        EXPECT_NE(script.sOut.find("came through the tests unchanged"), std::string::npos) << script.sErr;
        EXPECT_EQ(snapshotOf(m_bin), before);
        EXPECT_TRUE(allEnded(run)) << "the tests go on";
        EXPECT_TRUE(guardLeftNothing());
    }
}

TEST_F(PlayerFolderGuard, ARunKilledWithItsGroupTakesItsTestsAndTheNextRunPutsRightWhatItLeft)
{
    for (const bool bStandIns : {true, false}) {
        SCOPED_TRACE(bStandIns ? "stand-ins" : "no stand-ins");
        fs::remove_all(m_bin / "GameProgress");
        addPlayersSave();
        const auto before = snapshotOf(m_bin);
        const int nScript = startGuarded(kStandIn, bStandIns);
        const std::vector<int> run = standInRunning(60);
        ASSERT_EQ(run.size(), 2u) << "the tests never ran";
        ::kill(-nScript, SIGKILL);
        EXPECT_EQ(finishProgramWithin(nScript, m_pFolder->path(), 60).nSignal, SIGKILL);
        EXPECT_TRUE(allEnded(run)) << "the tests go on";

        const ProgramRun next = finishProgramWithin(startGuarded("true", bStandIns), m_pFolder->path(), 60);
        EXPECT_EQ(next.nStatus, 0) << next.sErr;
        EXPECT_EQ(snapshotOf(m_bin), before);
        EXPECT_TRUE(guardLeftNothing());
    }
}

TEST_F(PlayerFolderGuard, OnATerminalTheTestsWriteAndTheKeysOrAClosedTerminalEndThem)
{
    struct Case
    {
        char cKey; // '\0': the terminal is closed
        int nSignal;
    };
    const Case cases[] = {{'\x03', SIGINT}, {'\x1c', SIGQUIT}, {'\0', SIGHUP}};
    addPlayersSave();
    const auto before = snapshotOf(m_bin);
    for (const Case& c : cases) {
        SCOPED_TRACE(strsignal(c.nSignal));
        fs::remove(m_pFolder->path() / "test_pid");
        // A test writing to the terminal would be stopped there, were it not
        // in the terminal's foreground as the script is.
        TerminalRun terminal("unset RQ5_GUARD_STAND_INS; stty tostop && " + kGuardScript,
                             {m_bin.parent_path().string(), kStandIn}, m_pFolder->path());
        ASSERT_TRUE(terminal.started());
        const std::vector<int> run = standInRunning(30);
        ASSERT_EQ(run.size(), 2u) << "the tests never ran";
        if (c.cKey != '\0') {
            ASSERT_TRUE(terminal.type(c.cKey));
        } else {
            terminal.hangUp();
        }
        const int nWait = terminal.finish(60);
        EXPECT_TRUE(WIFSIGNALED(nWait) && WTERMSIG(nWait) == c.nSignal) << nWait << ": " << terminal.shown();
        if (c.cKey != '\0') {
            EXPECT_NE(terminal.shown().find("a test line"), std::string::npos) << terminal.shown();
            EXPECT_NE(terminal.shown().find("came through the tests unchanged"), std::string::npos)
                << terminal.shown();
        }
        EXPECT_EQ(snapshotOf(m_bin), before);
        EXPECT_TRUE(allEnded(run)) << "the tests go on";
        EXPECT_TRUE(guardLeftNothing());
    }
}

TEST_F(PlayerFolderGuard, ARunThatChangesThePlayersFolderFails)
{
    struct Case
    {
        const char* pszRun;
        bool bStandIns;
        const char* pszSays; // empty: the run passes
    };
    const Case cases[] = {
        {"true", true, ""},
        {"true", false, ""},
        {"touch build/bin/GameProgress/Progress2.sav", false, "added (>) or removed (<)"},
        {"rm build/bin/GameProgress/Progress0.sav", true, "differ or are gone"},
        {"echo more >> build/bin/GameProgress/Progress1.sav", false, "differ or are gone"},
        {"echo more >> build/bin/Data/DB/MainDB", true, "differ or are gone"},
        {"rm build/bin/RQ5", false, "added (>) or removed (<)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.pszRun) + (c.bStandIns ? ", stand-ins" : ""));
        fs::remove_all(m_pFolder->path() / "build");
        makePlayersFolder();
        addPlayersSave();
        const ProgramRun script = finishProgramWithin(startGuarded(c.pszRun, c.bStandIns), m_pFolder->path(), 60);
        const bool bPasses = *c.pszSays == '\0';
        EXPECT_EQ(script.nStatus, bPasses ? 0 : 1) << script.sErr;
        EXPECT_NE((bPasses ? script.sOut : script.sErr).find(bPasses ? "came through the tests unchanged" : c.pszSays),
                  std::string::npos)
            << script.sOut << script.sErr;
        // The stand-ins are gone, whatever the run did.
        for (const char* pszSlot : {"Progress0.sav", "Progress3.sav"}) {
            EXPECT_FALSE(fs::exists(m_bin / "GameProgress" / pszSlot)) << pszSlot;
        }
    }
}

TEST_F(PlayerFolderGuard, ATestThatIgnoresTheSignalIsKilledTenSecondsAfterIt)
{
    const int nScript = startGuarded(kIgnoringStandIn, false);
    const std::vector<int> run = standInRunning(60);
    ASSERT_EQ(run.size(), 2u) << "the tests never ran";
    const auto signalled = std::chrono::steady_clock::now();
    ::kill(nScript, SIGTERM);
    ASSERT_TRUE(waitUntil([&] { return processHasEnded(run[1]); }, 60)) << "the test goes on";
    const std::chrono::duration<double> after = std::chrono::steady_clock::now() - signalled;
    EXPECT_NEAR(after.count(), 10.0, 2.0) << "seconds from the signal to the end of the test";
    const ProgramRun script = finishProgramWithin(nScript, m_pFolder->path(), 60);
    EXPECT_EQ(script.nSignal, SIGTERM) << script.sErr;
    EXPECT_NE(script.sOut.find("came through the tests unchanged"), std::string::npos) << script.sErr;
}

// The guard as the first process of a process id namespace of its own,
// where ids are given one after another from a number that can be set.
// Beside it (not among the tests) runs a process that, once the stand-in
// for ctest has ended and its id is free, starts one that notes a SIGTERM
// in the file "signalled" and has that id: it says so in the file
// ready.<id>.
const std::string kGuardInNamespace =
    "( until [ -e test_pid ]; do sleep 0.05; done; ctest=$(cat run_pid);"
    "  while [ -e /proc/$ctest ]; do sleep 0.05; done;"
    "  for try in $(seq 20); do"
    "    echo $((ctest - 1)) > /proc/sys/kernel/ns_last_pid;"
    "    sh -c 'trap \"echo $$ > signalled; exit\" TERM; touch ready.$$; while :; do sleep 1; done' &"
    "    [ $! = $ctest ] && break;"
    "    kill -KILL $!;"
    "  done ) & " +
    kGuardScript;

TEST_F(PlayerFolderGuard, ASecondSignalOnceTheTestsHaveEndedSparesTheProcessGivenTheirId)
{
    if (::geteuid() != 0) {
        GTEST_SKIP() << "only root makes a process id namespace";
    }
    const ProgramRun probe = runProgram("/usr/bin/unshare", {"--pid", "--fork", "--mount-proc", "true"},
                                        m_pFolder->path(), {});
    if (probe.nStatus != 0) {
        GTEST_SKIP() << "no process id namespace here: " << probe.sErr;
    }
    const int nUnshare =
        startGuarded(kIgnoringStandIn, false,
                     "exec unshare --pid --fork --mount-proc bash -c \"$RQ5_GUARD_SCRIPT\" \"$0\" \"$1\"",
                     "RQ5_GUARD_SCRIPT=" + kGuardInNamespace);
    ASSERT_GT(nUnshare, 0);
    // The guard, the namespace's first process, is unshare's one child.
    int nGuard = 0;
    ASSERT_TRUE(waitUntil(
        [&] {
            const std::string sChildren = readFileText("/proc/" + std::to_string(nUnshare) + "/task/" +
                                                       std::to_string(nUnshare) + "/children");
            nGuard = sChildren.empty() ? 0 : std::stoi(sChildren);
            return nGuard > 0;
        },
        30));
    const fs::path testPid = m_pFolder->path() / "test_pid";
    ASSERT_TRUE(waitUntil([&] { return fs::exists(testPid); }, 60)) << "the tests never ran";
    const std::string sCtest = std::to_string(std::stoi(readFileText(m_pFolder->path() / "run_pid")));

    ::kill(nGuard, SIGTERM);
    // The test ignores it: the guard waits ten seconds for it to end.
    ASSERT_TRUE(waitUntil([&] { return fs::exists(m_pFolder->path() / ("ready." + sCtest)); }, 8))
        << "no process was given the id " << sCtest << " of the stand-in for ctest";
    ::kill(nGuard, SIGTERM);
    const ProgramRun script = finishProgramWithin(nUnshare, m_pFolder->path(), 60);
    EXPECT_EQ(script.nStatus, 128 + SIGTERM) << script.sErr;
    EXPECT_NE(script.sOut.find("came through the tests unchanged"), std::string::npos) << script.sErr;
    EXPECT_FALSE(fs::exists(m_pFolder->path() / "signalled"))
        << "the second signal reached the process given the id " << sCtest << " of the ended stand-in for ctest";
}

} // namespace
