/*
 * Gives a test program a folder of its own and runs itself there. runPlacedProgram makes a
 * ScratchFolder, and placeProgram fills it with the sample data set, links to the build's other
 * programs and libraries, and a hard link or copy of this program. It then forks, and the child
 * execs the placed copy with the same arguments and with kPlacedVariable naming the folder. The
 * parent waits and returns the child's status. isPlacedRun recognises the child by comparing its
 * own folder with that variable, so the child runs its tests instead of placing itself again.
 */
#include "own_program_folder.h"

#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string_view>
#include <vector>

#include "child_program.h"
#include "sample_data_folder.h"

namespace fs = std::filesystem;

namespace {

// Set in the placed run to its folder, so that it knows itself.
constexpr const char* kPlacedVariable = "RQ5_TEST_PLACED_IN";

// Only regular files count, and each is either a .so or has the owner's execute bit.
bool isProgramOrLibrary(const fs::directory_entry& entry)
{
    std::error_code error;
    if (!entry.is_regular_file(error)) {
        return false;
    }
    const fs::perms perms = entry.status(error).permissions();
    return entry.path().extension() == ".so" || (perms & fs::perms::owner_exec) != fs::perms::none;
}

// The build's other programs and libraries, linked beside the placed
// program: the game loads its components beside itself, and tests start
// tools found there.
bool linkBuiltNeighbours(const fs::path& built, const fs::path& folder, const fs::path& program)
{
    std::error_code error;
    // The program itself is skipped because placeProgram adds it on its own. The first link that
    // fails ends the walk, and an unreadable folder leaves the loop empty with error set, so both
    // return false.
    for (const fs::directory_entry& entry : fs::directory_iterator(built, error)) {
        if (entry.path().filename() == program.filename() || !isProgramOrLibrary(entry)) {
            continue;
        }
        fs::create_symlink(entry.path(), folder / entry.path().filename(), error);
        if (error) {
            return false;
        }
    }
    return !error;
}

fs::path selfPath()
{
    std::error_code error;
    // An empty path when the link cannot be read.
    return fs::read_symlink("/proc/self/exe", error);
}

bool onlyListsTests(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i) {
        // rfind at 0 is a prefix test, so "--gtest_list_tests=..." counts too, and listing runs in
        // this process with no folder made.
        if (std::string_view(argv[i]).rfind("--gtest_list_tests", 0) == 0) {
            return true;
        }
    }
    return false;
}

int statusOf(int nWait)
{
    // For example, a child killed by SIGKILL (9) reports 137, as a shell does.
    return WIFEXITED(nWait) ? WEXITSTATUS(nWait) : 128 + WTERMSIG(nWait);
}

} // namespace

fs::path placeProgram(const std::string& sProgram, const fs::path& folder)
{
    const fs::path program(sProgram);
    const fs::path placed = folder / program.filename();
    if (!copySampleData(folder) || !linkBuiltNeighbours(program.parent_path(), folder, program)) {
        return {};
    }
    // A hard link costs nothing; across file systems the program is copied.
    std::error_code error;
    fs::create_hard_link(program, placed, error);
    if (error) {
        error.clear();
        fs::copy_file(program, placed, fs::copy_options::overwrite_existing, error);
    }
    return error ? fs::path() : placed;
}

bool isPlacedRun()
{
    const char* pszPlaced = std::getenv(kPlacedVariable);
    std::error_code error;
    // Given an error code, fs::equivalent is false when either path is missing rather than
    // throwing.
    return pszPlaced != nullptr && fs::equivalent(selfPath().parent_path(), pszPlaced, error);
}

int runPlacedProgram(int argc, char** argv)
{
    if (isPlacedRun() || onlyListsTests(argc, argv)) {
        return -1;
    }
    const fs::path self = selfPath();
    std::unique_ptr<ScratchFolder> pFolder;
    fs::path placed;
    try {
        pFolder = std::make_unique<ScratchFolder>("placed_" + self.filename().string());
        // The ScratchFolder is made inside the try because its constructor throws ScratchError.
        placed = placeProgram(self.string(), pFolder->path());
    } catch (const ScratchError& failure) {
        std::fprintf(stderr, "%s: %s\n", self.c_str(), failure.what());
        return 1;
    }
    if (placed.empty()) {
        std::fprintf(stderr, "%s: could not set up a folder of its own in %s\n", self.c_str(), pFolder->path().c_str());
        return 1;
    }
    const ScratchFolder& folder = *pFolder;
    std::vector<char*> args(argv, argv + argc);
    std::string sPlaced = placed.string();
    // args[0] points into sPlaced, which must outlive the execv. The null pushed next ends the
    // argument list execv expects.
    args[0] = sPlaced.data();
    args.push_back(nullptr);
    const pid_t nParent = ::getpid();
    const pid_t nChild = ::fork();
    if (nChild == 0) {
        // Killed with this run (a test's time out), rather than left behind.
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        // If the parent died before prctl took effect, no death signal would ever come, so the
        // child leaves at once.
        if (::getppid() != nParent) {
            ::_exit(1);
        }
        ::setenv(kPlacedVariable, folder.path().c_str(), 1);
        ::execv(sPlaced.c_str(), args.data());
        ::_exit(127);
    }
    int nWait = 0;
    // Any failure to fork or wait is reported as 1. pFolder stays alive until the return, so the
    // folder is removed only after the child has ended.
    if (nChild < 0 || ::waitpid(nChild, &nWait, 0) != nChild) {
        std::fprintf(stderr, "%s: could not run %s\n", self.c_str(), sPlaced.c_str());
        return 1;
    }
    return statusOf(nWait);
}
