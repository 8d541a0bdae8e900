// What a killed test leaves in the temporary folder goes with the next test
// that makes a folder of its own; a temporary folder that cannot be used
// fails the test with one line naming it. The tests run the probe program
// with a temporary folder of their own.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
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

TEST_F(ScratchSweep, ATemporaryFolderThatCannotBeUsedFailsWithOneLineNamingIt)
{
    const fs::path file = m_pOwn->path() / "a_file";
    std::ofstream(file) << "not a folder\n";
    const ProgramRun run = finishProgram(startProbe("MakesAFolderAndEnds", file), m_pOwn->path());
    EXPECT_EQ(run.nStatus, 1) << run.sErr;
    EXPECT_EQ(std::count(run.sErr.begin(), run.sErr.end(), '\n'), 1) << run.sErr;
    EXPECT_NE(run.sErr.find("cannot make a scratch folder in " + file.string()), std::string::npos) << run.sErr;
}

} // namespace
