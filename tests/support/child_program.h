#pragma once
// Runs a program of the build in a folder of its own, as CI runs the game:
// environment additions, captured output.
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "scratch_folder.h"

struct ProgramRun
{
    int nStatus = -1;
    std::string sOut;
    std::string sErr;
};

// Runs sProgram with argv {sProgram, args...} in folder, with the test's
// environment plus env ("NAME=value", each in place of an inherited value of
// the same name; a bare "NAME" leaves the inherited one out); waits for it.
// Its output is kept in folder as well.
ProgramRun runProgram(const std::string& sProgram, const std::vector<std::string>& args,
                      const std::filesystem::path& folder, const std::vector<std::string>& env);

// runProgram in two halves, for a test that acts on the program while it
// runs (a signal): the started program's id, or -1; then its end.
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

