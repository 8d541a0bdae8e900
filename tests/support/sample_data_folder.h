#pragma once
// A copy of the sample data set in a test's own folder, where the program of
// the build runs headless as CI runs the game (runProgram, child_program.h).
#include <filesystem>

#include "child_program.h"

// Fills folder with the sample data set. The set is built once per build of
// the builder into a cache in the temporary folder (sampleCacheFolder) and
// copied from there; the set beside the build's programs is never read or
// written. A program that opens its data banks beside itself runs placed in
// a folder of its own (own_program_folder.h).
bool copySampleData(const std::filesystem::path& folder);

// The cache copySampleData copies from, built first when there is none;
// empty when it cannot be built.
std::filesystem::path sampleDataCache();

// Puts the sample set in folder back as copySampleData left it, for a test
// that follows another in the same folder: each entry of the set is removed
// and copied anew, whatever the test before changed, removed or added there.
bool refreshSampleData(const std::filesystem::path& folder);
