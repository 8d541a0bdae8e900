#pragma once
// A copy of the sample data set in a test's own folder, where the program of
// the build runs headless as CI runs the game (runProgram, child_program.h).
#include <filesystem>

#include "child_program.h"

// Fills folder with the sample data set. The set is built once per build of
// the builder into a cache beside the temporary files and copied from there;
// the set beside the build's programs is never read or written. A program
// that opens its data banks beside itself runs placed in a folder of its
// own (own_program_folder.h).
bool copySampleData(const std::filesystem::path& folder);
