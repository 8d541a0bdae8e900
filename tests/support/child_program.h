#pragma once
// Runs a program of the build in a folder of its own, as CI runs the game:
// environment additions, captured output.
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "scratch_folder.h"

// How a started program ended cannot be read (waitpid failed): the test
// fails with this line rather than take the run for one that passed.
class ChildProgramError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

struct ProgramRun
{
    // The exit status; 128 + n for a program ended by signal n.
    int nStatus = -1;
    // The signal that ended the program; 0 when it exited.
    int nSignal = 0;
    std::string sOut;
    std::string sErr;
};

// The test's environment with env's entries ("NAME=value") in place of
// inherited ones of the same name; a bare "NAME" leaves that variable out.
std::vector<std::string> childEnvironment(const std::vector<std::string>& env);

// The pointers execve wants, ending in null.
std::vector<char*> pointersOf(std::vector<std::string>& strings);

// Runs sProgram with argv {sProgram, args...} in folder, with the test's
// environment plus env ("NAME=value", each in place of an inherited value of
// the same name; a bare "NAME" leaves the inherited one out); waits for it.
// Its output is kept in folder as well.
ProgramRun runProgram(const std::string& sProgram, const std::vector<std::string>& args,
                      const std::filesystem::path& folder, const std::vector<std::string>& env);

// runProgram in two halves, for a test that acts on the program while it
// runs (a signal): the started program's id, or -1; then its end. Both
// finishing calls throw ChildProgramError when the end cannot be read.
int startProgram(const std::string& sProgram, const std::vector<std::string>& args,
                 const std::filesystem::path& folder, const std::vector<std::string>& env);
ProgramRun finishProgram(int nProcess, const std::filesystem::path& folder);
// The same, but a program still running after nSeconds of real time is
// killed: its status is then kTimedOut.
constexpr int kTimedOut = -2;
ProgramRun finishProgramWithin(int nProcess, const std::filesystem::path& folder, int nSeconds);

// True once process nProcess has ended: gone, or a zombie whose status
// nobody has read yet.
bool processHasEnded(int nProcess);

// Polls pfnDone until it holds (true) or nSeconds of real time pass (false).
bool waitUntil(const std::function<bool()>& pfnDone, int nSeconds);

// A whole file as bytes in a string; empty when it cannot be read.
std::string readFileText(const std::filesystem::path& path);

