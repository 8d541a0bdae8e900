#pragma once
// Runs a program of the build headless in a folder of its own, as CI runs
// the game: environment additions, a script, captured output.
#include <filesystem>
#include <string>
#include <vector>

struct ProgramRun
{
    int nStatus = -1;
    std::string sOut;
    std::string sErr;
};

// Runs sProgram with argv {sProgram, args...} in folder, with the test's
// environment plus env ("NAME=value"); waits for it.
ProgramRun runProgram(const std::string& sProgram, const std::vector<std::string>& args,
                      const std::filesystem::path& folder, const std::vector<std::string>& env);

// A fresh folder under the temporary folder, removed by the destructor.
class ScratchFolder
{
public:
    explicit ScratchFolder(const std::string& sTag);
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    const std::filesystem::path& path() const { return m_path; }

private:
    std::filesystem::path m_path;
};

// Fills folder with the sample data set. The set is built once per build of
// the builder into a cache beside the temporary files and copied from there.
// The main data bank is opened beside the program: when the build folder of
// the programs has none yet, the set is made there too.
bool copySampleData(const std::filesystem::path& folder);
