#pragma once
// A program of the build set up in a folder of its own, as a player's copy of
// the game is: the program, the build's other programs and component
// libraries beside it, and a copy of the sample data set. What the program
// reads or writes beside itself (data banks, save slots) is then the
// folder's alone, never that of the build's bin/, where scripts/play plays
// and other tests run at the same time.
#include <filesystem>
#include <string>

#include "child_program.h"

// Places sProgram in folder with a copy of the sample data set. The path of
// the placed program; empty when it could not be placed.
std::filesystem::path placeProgram(const std::string& sProgram, const std::filesystem::path& folder);

// For a test program that finds files beside itself (a kernel's data banks
// and save slots): the first call of its main. Unless this run is already
// the placed one, runs the same program with the same arguments placed in a
// scratch folder of its own, removes the folder when it ends and returns its
// exit status. Returns -1 in the placed run, and when the program only lists
// its tests: main then goes on to run them.
int runPlacedProgram(int argc, char** argv);

// True in the placed run runPlacedProgram starts: the program runs from the
// scratch folder it was placed in.
bool isPlacedRun();
