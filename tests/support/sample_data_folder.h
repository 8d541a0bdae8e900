#pragma once
// A copy of the sample data set in a test's own folder, where the program of
// the build runs headless as CI runs the game (runProgram, child_program.h).
#include <filesystem>

#include "child_program.h"

// Fills folder with the sample data set. The set is built once per build of
// the builder into a cache beside the temporary files and copied from there.
// The main data bank is opened beside the program: when the build folder of
// the programs has none yet, the set is made there too.
bool copySampleData(const std::filesystem::path& folder);
