// The kernel fixture refreshes the sample set beside its program: it runs only
// in a program placed in a folder of its own, so that a test program built
// without OWN_FOLDER fails at once instead of rewriting the player's set.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "own_program_folder.h"

namespace fs = std::filesystem;

namespace {

TEST(KernelFixtureRefusal, TheFixtureRunsOnlyPlaced)
{
    struct Case
    {
        const char* pszName;
        bool bPlacedHere; // the run is told it was placed in its own folder
        bool bPlacedElsewhere;
    };
    const Case cases[] = {
        {"placed", true, false},
        {"run as built", false, false},
        {"told of another folder", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        const ScratchFolder folder("kernel_fixture");
        const ScratchFolder elsewhere("kernel_fixture_elsewhere");
        const fs::path probe = placeProgram(KERNEL_FIXTURE_PROBE, folder.path());
        ASSERT_FALSE(probe.empty());
        // Gone when the set is refreshed.
        std::ofstream(folder.path() / "Data" / "marker") << "the set as it was\n";
        const std::string sPlaced = "RQ5_TEST_PLACED_IN=" + (c.bPlacedElsewhere ? elsewhere : folder).path().string();
        const ProgramRun run = finishProgramWithin(
            startProgram(probe.string(), {}, folder.path(), {c.bPlacedHere || c.bPlacedElsewhere ? sPlaced
                                                                                                : "RQ5_TEST_PLACED_IN"}),
            folder.path(), 120);
        if (c.bPlacedHere) {
            EXPECT_EQ(run.nStatus, 0) << run.sOut << run.sErr;
            EXPECT_FALSE(fs::exists(folder.path() / "Data" / "marker"));
        } else {
            EXPECT_EQ(run.nStatus, 1) << run.sOut << run.sErr;
            EXPECT_NE(run.sOut.find("the kernel fixture runs only placed in a folder of its own"), std::string::npos)
                << run.sOut;
            EXPECT_TRUE(fs::exists(folder.path() / "Data" / "marker")) << "the set beside the program was rewritten";
        }
    }
}

} // namespace
