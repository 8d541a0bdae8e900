#include "program_run.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

extern char** environ;

namespace fs = std::filesystem;

namespace {

std::string readAll(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

} // namespace

ProgramRun runProgram(const std::string& sProgram, const std::vector<std::string>& args, const fs::path& folder,
                      const std::vector<std::string>& env)
{
    std::vector<std::string> environment;
    for (char** p = environ; *p != nullptr; ++p) {
        environment.emplace_back(*p);
    }
    environment.insert(environment.end(), env.begin(), env.end());
    std::vector<char*> envp;
    for (std::string& s : environment) {
        envp.push_back(s.data());
    }
    envp.push_back(nullptr);
    std::vector<std::string> argStrings{sProgram};
    argStrings.insert(argStrings.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& s : argStrings) {
        argv.push_back(s.data());
    }
    argv.push_back(nullptr);

    const fs::path out = folder / "run_out.txt";
    const fs::path err = folder / "run_err.txt";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
    ProgramRun run;
    pid_t pid = 0;
    if (posix_spawn(&pid, sProgram.c_str(), &actions, nullptr, argv.data(), envp.data()) == 0) {
        int nWait = 0;
        waitpid(pid, &nWait, 0);
        run.nStatus = WIFEXITED(nWait) ? WEXITSTATUS(nWait) : 128 + WTERMSIG(nWait);
    }
    posix_spawn_file_actions_destroy(&actions);
    run.sOut = readAll(out);
    run.sErr = readAll(err);
    return run;
}

ScratchFolder::ScratchFolder(const std::string& sTag)
{
    m_path = fs::temp_directory_path() / ("rq5_" + sTag + "_" + std::to_string(::getpid()));
    fs::remove_all(m_path);
    fs::create_directories(m_path);
}

ScratchFolder::~ScratchFolder()
{
    std::error_code error;
    fs::remove_all(m_path, error);
}

bool copySampleData(const fs::path& folder)
{
    const fs::path programs = fs::path(RQ5_SAMPLEDATA).parent_path();
    if (!fs::exists(programs / "Data" / "DB" / "MainDB.dbt") &&
        runProgram(RQ5_SAMPLEDATA, {programs.string()}, programs, {}).nStatus != 0) {
        return false;
    }
    const auto nStamp = fs::last_write_time(RQ5_SAMPLEDATA).time_since_epoch().count();
    const fs::path cache = fs::temp_directory_path() / ("rq5_sample_cache_" + std::to_string(nStamp));
    if (!fs::exists(cache / "Data")) {
        // Built aside and renamed into place, so parallel tests never see half a set.
        const fs::path building = cache.string() + ".building." + std::to_string(::getpid());
        fs::create_directories(building);
        if (runProgram(RQ5_SAMPLEDATA, {building.string()}, building, {}).nStatus != 0) {
            return false;
        }
        std::error_code error;
        fs::rename(building, cache, error);
        if (error) {
            fs::remove_all(building, error); // another test was first
        }
    }
    std::error_code error;
    fs::copy(cache, folder, fs::copy_options::recursive | fs::copy_options::overwrite_existing, error);
    return !error;
}
