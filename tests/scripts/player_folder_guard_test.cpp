// scripts/test guards the player's folder (build/bin) around the tests: a run
// cut short by Ctrl-C, SIGTERM or a closed terminal leaves it entry for entry
// and byte for byte as it was, shows no stand-in save while it runs unless
// asked to (CI), and a run that changes it fails. The guard runs here around
// a stand-in for ctest, in a session of its own, on a folder made here.
#include <gtest/gtest.h>

#include <signal.h>

#include <cstring>
#include <fstream>
#include <map>
#include <memory>
#include <string>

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
    // this test's folder.
    int startGuarded(const std::string& sRun, bool bStandIns)
    {
        const std::string sScript =
            "source '" RQ5_SOURCE_DIR "/scripts/common.sh' && rq5_run_guarded \"$0\" sh -c \"$1\"";
        return startProgram("/usr/bin/setsid", {"bash", "-c", sScript, (m_bin.parent_path()).string(), sRun},
                            m_pFolder->path(), {bStandIns ? "RQ5_GUARD_STAND_INS=1" : "RQ5_GUARD_STAND_INS"});
    }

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
        {SIGINT, true, true, false},  {SIGINT, true, false, true}, {SIGTERM, true, false, true},
        {SIGTERM, false, true, true}, {SIGHUP, true, true, true},   {SIGHUP, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(strsignal(c.nSignal)) + (c.bToGroup ? " to the group" : " to the script") +
                     (c.bStandIns ? ", stand-ins" : "") + (c.bPlayersSave ? ", a player's save" : ""));
        fs::remove_all(m_bin / "GameProgress");
        if (c.bPlayersSave) {
            addPlayersSave();
        }
        const auto before = snapshotOf(m_bin);
        fs::remove(m_pFolder->path() / "run_pid");
        const int nScript = startGuarded("echo $$ > run_pid.new && mv run_pid.new run_pid && exec sleep 120",
                                         c.bStandIns);
        ASSERT_TRUE(waitUntil([&] { return fs::exists(m_pFolder->path() / "run_pid"); }, 60));
        const int nRun = std::stoi(readFileText(m_pFolder->path() / "run_pid"));
        if (!c.bStandIns) {
            EXPECT_EQ(snapshotOf(m_bin), before) << "the player sees the run in the folder";
        } else {
            EXPECT_TRUE(fs::exists(m_bin / "GameProgress" / "Progress0.sav"));
        }
        ::kill(c.bToGroup ? -nScript : nScript, c.nSignal);
        const ProgramRun script = finishProgramWithin(nScript, m_pFolder->path(), 60);
        EXPECT_EQ(script.nStatus, 128 + c.nSignal) << script.sErr;
        EXPECT_NE(script.sOut.find("came through the tests unchanged"), std::string::npos) << script.sErr;
        EXPECT_EQ(snapshotOf(m_bin), before);
        EXPECT_TRUE(waitUntil([&] { return processHasEnded(nRun); }, 10)) << "the run goes on";
        EXPECT_FALSE(fs::exists(m_bin.parent_path() / "player_folder_guard"));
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

} // namespace
