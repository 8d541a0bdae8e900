// A test program placed in a folder of its own, as every test program that
// finds files beside itself is, for the scratch folder tests to run and kill.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "scratch_folder.h"

namespace {

// Holds a scratch folder until killed (or two minutes pass).
TEST(ScratchProbe, HoldsAFolderUntilKilled)
{
    const ScratchFolder folder("probe");
    std::this_thread::sleep_for(std::chrono::minutes(2));
}

TEST(ScratchProbe, MakesAFolderAndEnds)
{
    const ScratchFolder folder("probe");
    EXPECT_TRUE(std::filesystem::is_directory(folder.path()));
}

} // namespace
