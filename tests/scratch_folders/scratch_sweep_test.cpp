// What a killed test leaves in the temporary folder goes with the next test
// that makes a folder of its own; a temporary folder that cannot be used
// fails the test with one line naming it. The temporary folder may be shared
// with every user of the machine: the sweep touches only entries of the user
// running it, reads a cache's builder note only when it is a small file of
// that user's, and a cache it cannot trust is never used; a scratch folder
// is made new, and what is found at its name is taken for a left-over only
// when it is that user's own folder. The tests run the probe program, or a
// child of their own, with a temporary folder of their own.
#include <gtest/gtest.h>

#include <grp.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "sample_data_folder.h"

namespace fs = std::filesystem;

namespace {

std::set<std::string> namesIn(const fs::path& folder)
{
    std::set<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        names.insert(entry.path().filename().string());
    }
    return names;
}

// The id of a process that has ended: a child that exits at once.
pid_t endedProcess()
{
    const pid_t nChild = ::fork();
    if (nChild == 0) {
        ::_exit(0);
    }
    ::waitpid(nChild, nullptr, 0);
    return nChild;
}

class ScratchSweep : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_pOwn = std::make_unique<ScratchFolder>("sweep");
        m_temp = m_pOwn->path() / "tmp";
        fs::create_directories(m_temp);
    }

    int startProbe(const std::string& sTest, const fs::path& temp)
    {
        return startProgram(SCRATCH_PROBE, {"--gtest_filter=ScratchProbe." + sTest}, m_pOwn->path(),
                            {"TMPDIR=" + temp.string()});
    }

    std::unique_ptr<ScratchFolder> m_pOwn;
    fs::path m_temp;
};

TEST_F(ScratchSweep, AKilledPlacedTestsFoldersGoWithTheNextOne)
{
    // The build's sample cache, so that the probe need not build one.
    const fs::path cache = sampleDataCache();
    ASSERT_FALSE(cache.empty());
    fs::copy(cache, m_temp / cache.filename(), fs::copy_options::recursive);
    // Left by earlier runs: a cache build whose process ended, a cache of an
    // older layout and one whose builder is gone. Beside them, what must
    // stay: a running test's folder and a file that is not the tests'.
    fs::create_directories(m_temp / ("rq5_test_" + std::to_string(endedProcess()) + "_sample_cache") / "set");
    fs::create_directories(m_temp / "rq5_sample_cache_1_2" / "set" / "Data");
    fs::create_directories(m_temp / "rq5_sample_cache_3_4" / "set" / "Data");
    std::ofstream(m_temp / "rq5_sample_cache_3_4" / "builder") << (m_temp / "gone" / "rq5-sampledata").string() << '\n';
    const std::string sRunning = "rq5_test_" + std::to_string(::getpid()) + "_running";
    fs::create_directories(m_temp / sRunning);
    std::ofstream(m_temp / "another_program.txt") << "not ours\n";

    const int nKilled = startProbe("HoldsAFolderUntilKilled", m_temp);
    ASSERT_GT(nKilled, 0);
    const std::string sPlaced = "rq5_test_" + std::to_string(nKilled) + "_placed_scratch_probe";
    std::string sProbeFolder;
    const bool bHeld = waitUntil(
        [&] {
            for (const std::string& sName : namesIn(m_temp)) {
                if (sName != sPlaced && sName.size() > 6 && sName.compare(sName.size() - 6, 6, "_probe") == 0) {
                    sProbeFolder = sName;
                }
            }
            return !sProbeFolder.empty();
        },
        120);
    ::kill(nKilled, SIGKILL);
    EXPECT_EQ(finishProgram(nKilled, m_pOwn->path()).nStatus, 128 + SIGKILL);
    ASSERT_TRUE(bHeld) << "the probe made no folder of its own";
    // The placed run dies with the run that waits for it.
    const pid_t nPlacedRun = static_cast<pid_t>(std::stol(sProbeFolder.substr(std::string("rq5_test_").size())));
    ASSERT_TRUE(waitUntil([&] { return processHasEnded(nPlacedRun); }, 30));
    EXPECT_TRUE(fs::exists(m_temp / sPlaced));
    EXPECT_TRUE(fs::exists(m_temp / sProbeFolder));

    const int nNext = startProbe("MakesAFolderAndEnds", m_temp);
    const ProgramRun next = finishProgram(nNext, m_pOwn->path());
    ASSERT_EQ(next.nStatus, 0) << next.sOut << next.sErr;
    EXPECT_EQ(namesIn(m_temp), (std::set<std::string>{cache.filename().string(), sRunning, "another_program.txt"}));
}

// The build's sample cache copied into temp, so that a probe run there need
// not build one: its name.
std::string copyOfTheCache(const fs::path& temp)
{
    const fs::path cache = sampleDataCache();
    std::error_code error;
    fs::copy(cache, temp / cache.filename(), fs::copy_options::recursive, error);
    return cache.empty() || error ? std::string() : cache.filename().string();
}

// Another user of the machine, for a test run as root.
constexpr uid_t kOtherUser = 65534;

// What may be found as a cache's builder note, not one a builder wrote.
struct PlantedNote
{
    const char* pszName;
    void (*pfnPlant)(const fs::path& note);
};
const PlantedNote kPlantedNotes[] = {
    {"a pipe", [](const fs::path& note) { ::mkfifo(note.c_str(), 0644); }},
    {"a link to an endless file", [](const fs::path& note) { fs::create_symlink("/dev/zero", note); }},
    {"a note longer than a path", [](const fs::path& note) { std::ofstream(note) << std::string(1 << 20, 'x'); }},
    {"a folder", [](const fs::path& note) { fs::create_directories(note / "inside"); }},
};

TEST_F(ScratchSweep, ACacheNoteThatIsNoSmallFileIsLeftAloneAndNothingWaitsOnIt)
{
    for (const PlantedNote& planted : kPlantedNotes) {
        SCOPED_TRACE(planted.pszName);
        const fs::path temp = m_temp / planted.pszName;
        fs::create_directories(temp);
        const std::string sCache = copyOfTheCache(temp);
        ASSERT_FALSE(sCache.empty());
        const fs::path foreign = temp / "rq5_sample_cache_5_6";
        fs::create_directories(foreign / "set" / "Data");
        planted.pfnPlant(foreign / "builder");

        const ProgramRun next = finishProgramWithin(startProbe("MakesAFolderAndEnds", temp), m_pOwn->path(), 30);
        ASSERT_NE(next.nStatus, kTimedOut) << "the sweep waits on the note";
        EXPECT_EQ(next.nStatus, 0) << next.sOut << next.sErr;
        EXPECT_EQ(namesIn(temp), (std::set<std::string>{sCache, foreign.filename().string()}));
        EXPECT_TRUE(fs::exists(fs::symlink_status(foreign / "builder")));
    }
}

TEST_F(ScratchSweep, ACacheByTheBuildersNameThatCannotBeTrustedIsNotUsed)
{
    const std::string sCache = copyOfTheCache(m_temp);
    ASSERT_FALSE(sCache.empty());
    const fs::path cache = m_temp / sCache;
    fs::remove(cache / "builder");
    ::mkfifo((cache / "builder").c_str(), 0644);

    const ProgramRun run = finishProgramWithin(startProbe("MakesAFolderAndEnds", m_temp), m_pOwn->path(), 30);
    ASSERT_NE(run.nStatus, kTimedOut) << "the probe waits on the note";
    EXPECT_EQ(run.nStatus, 1) << run.sOut << run.sErr;
    EXPECT_NE(run.sErr.find(cache.string() + " is not a sample cache made here"), std::string::npos) << run.sErr;
    EXPECT_TRUE(fs::exists(cache / "set" / "Data"));
}

TEST_F(ScratchSweep, AnotherUsersEntriesAreLeftAlone)
{
    if (::geteuid() != 0) {
        GTEST_SKIP() << "only root can give an entry to another user";
    }
    const std::string sCache = copyOfTheCache(m_temp);
    ASSERT_FALSE(sCache.empty());
    // What the sweep would remove were it this user's: a folder and a link
    // of an ended process, a cache of an older layout, one whose builder is
    // gone. The first of them is also left as this user's, and goes.
    const std::string sEnded = "rq5_test_" + std::to_string(endedProcess());
    fs::create_directories(m_temp / (sEnded + "_folder") / "inside");
    fs::create_directories(m_temp / (sEnded + "_ours") / "inside");
    fs::create_symlink(m_temp / (sEnded + "_folder"), m_temp / (sEnded + "_link"));
    fs::create_directories(m_temp / "rq5_sample_cache_1_2" / "set" / "Data");
    fs::create_directories(m_temp / "rq5_sample_cache_3_4" / "set" / "Data");
    std::ofstream(m_temp / "rq5_sample_cache_3_4" / "builder") << (m_temp / "gone" / "rq5-sampledata").string() << '\n';
    const std::set<std::string> others{sEnded + "_folder", sEnded + "_link", "rq5_sample_cache_1_2",
                                       "rq5_sample_cache_3_4"};
    for (const std::string& sName : others) {
        ASSERT_EQ(::lchown((m_temp / sName).c_str(), kOtherUser, kOtherUser), 0) << sName;
    }
    ASSERT_EQ(::chown((m_temp / "rq5_sample_cache_3_4" / "builder").c_str(), kOtherUser, kOtherUser), 0);

    const ProgramRun next = finishProgramWithin(startProbe("MakesAFolderAndEnds", m_temp), m_pOwn->path(), 60);
    ASSERT_EQ(next.nStatus, 0) << next.sOut << next.sErr;
    std::set<std::string> left = others;
    left.insert(sCache);
    EXPECT_EQ(namesIn(m_temp), left);
}

TEST_F(ScratchSweep, ATemporaryFolderThatCannotBeUsedFailsWithOneLineNamingIt)
{
    const fs::path file = m_pOwn->path() / "a_file";
    std::ofstream(file) << "not a folder\n";
    const ProgramRun run = finishProgram(startProbe("MakesAFolderAndEnds", file), m_pOwn->path());
    EXPECT_EQ(run.nStatus, 1) << run.sErr;
    EXPECT_EQ(std::count(run.sErr.begin(), run.sErr.end(), '\n'), 1) << run.sErr;
    EXPECT_NE(run.sErr.find("cannot make a scratch folder in " + file.string()), std::string::npos) << run.sErr;
}

// What a scratch folder's maker found: its exit status (0: it made the
// folder and wrote "used" in it; 1: ScratchError) and the error's text.
struct MakerRun
{
    int nStatus = -1;
    std::string sSaid;
};

// Makes ScratchFolder("left_over") with TMPDIR=temp in a child of its own,
// run as user nUser, once pfnPlant has put an entry at the folder's name.
MakerRun makeScratchFolderInChild(const fs::path& temp, uid_t nUser,
                                  const std::function<void(const fs::path&)>& pfnPlant)
{
    int go[2];
    int said[2];
    if (::pipe(go) != 0 || ::pipe(said) != 0) {
        return {};
    }
    const pid_t nChild = ::fork();
    if (nChild == 0) {
        ::close(go[1]);
        ::close(said[0]);
        char c = 0;
        if (::read(go[0], &c, 1) != 1 || ::setenv("TMPDIR", temp.c_str(), 1) != 0 ||
            (nUser != ::geteuid() && (::setgroups(0, nullptr) != 0 || ::setgid(nUser) != 0 || ::setuid(nUser) != 0))) {
            ::_exit(3);
        }
        try {
            const ScratchFolder folder("left_over");
            std::ofstream(folder.path() / "used") << "used";
            ::_exit(0); // the folder is kept, to be looked at
        } catch (const ScratchError& failure) {
            const ssize_t nWritten = ::write(said[1], failure.what(), std::strlen(failure.what()));
            ::_exit(nWritten >= 0 ? 1 : 4);
        }
    }
    ::close(go[0]);
    ::close(said[1]);
    MakerRun run;
    if (nChild > 0) {
        pfnPlant(temp / ("rq5_test_" + std::to_string(nChild) + "_left_over"));
        const bool bToldToGo = ::write(go[1], "g", 1) == 1;
        ::close(go[1]);
        char buffer[512];
        for (ssize_t nRead = 0; (nRead = ::read(said[0], buffer, sizeof buffer)) > 0;) {
            run.sSaid.append(buffer, static_cast<std::size_t>(nRead));
        }
        int nWait = 0;
        if (bToldToGo && ::waitpid(nChild, &nWait, 0) == nChild && WIFEXITED(nWait)) {
            run.nStatus = WEXITSTATUS(nWait);
        }
    } else {
        ::close(go[1]);
    }
    ::close(said[0]);
    return run;
}

// Every entry under folder with its owner, and a file's bytes or a link's
// target.
std::map<std::string, std::string> entriesWithOwners(const fs::path& folder)
{
    std::map<std::string, std::string> entries;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder)) {
        struct stat info {};
        ::lstat(entry.path().c_str(), &info);
        entries[entry.path().lexically_relative(folder).string()] =
            std::to_string(info.st_uid) + " " +
            (entry.is_symlink() ? "-> " + fs::read_symlink(entry.path()).string()
             : entry.is_directory() ? "<folder>"
                                    : readFileText(entry.path()));
    }
    return entries;
}

void plantFolder(const fs::path& entry)
{
    fs::create_directories(entry);
    std::ofstream(entry / "left") << "left there\n";
}

TEST_F(ScratchSweep, AnEntryAtAScratchFoldersNameIsTakenOnlyWhenItIsTheUsersOwnFolder)
{
    struct Case
    {
        const char* pszName;
        bool bRoot;   // needs root to be set up
        uid_t nMaker; // the user making the folder
        void (*pfnPlant)(const fs::path& entry);
        bool bTaken; // a left-over of the maker's: removed and made anew
    };
    const uid_t nUser = ::geteuid();
    const Case cases[] = {
        {"the user's own folder", false, nUser, plantFolder, true},
        {"the user's own link to a folder of theirs", false, nUser,
         [](const fs::path& entry) {
             plantFolder(entry.parent_path() / "elsewhere");
             fs::create_symlink(entry.parent_path() / "elsewhere", entry);
         },
         false},
        {"as root, a folder of another user", true, nUser,
         [](const fs::path& entry) {
             plantFolder(entry);
             ::lchown(entry.c_str(), kOtherUser, kOtherUser);
             ::lchown((entry / "left").c_str(), kOtherUser, kOtherUser);
         },
         false},
        {"as another user, a world-writable folder of root's", true, kOtherUser,
         [](const fs::path& entry) {
             plantFolder(entry);
             fs::permissions(entry, fs::perms::all);
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        if (c.bRoot && nUser != 0) {
            std::printf("skipped without root: %s\n", c.pszName);
            continue;
        }
        // A temporary folder shared by every user, as /tmp is.
        const fs::path temp = m_temp / c.pszName;
        fs::create_directories(temp);
        fs::permissions(temp, fs::perms::all | fs::perms::sticky_bit);
        fs::path entry;
        std::map<std::string, std::string> planted;
        const MakerRun run = makeScratchFolderInChild(temp, c.nMaker, [&](const fs::path& at) {
            entry = at;
            c.pfnPlant(entry);
            planted = entriesWithOwners(temp);
        });
        if (c.bTaken) {
            EXPECT_EQ(run.nStatus, 0) << run.sSaid;
            EXPECT_FALSE(fs::exists(entry / "left"));
            EXPECT_TRUE(fs::exists(entry / "used"));
        } else {
            EXPECT_EQ(run.nStatus, 1) << run.sSaid;
            EXPECT_EQ(entriesWithOwners(temp), planted) << "the entry was changed or used";
            EXPECT_NE(run.sSaid.find("cannot make the scratch folder " + entry.string() + ": "), std::string::npos)
                << run.sSaid;
        }
    }
}

} // namespace
