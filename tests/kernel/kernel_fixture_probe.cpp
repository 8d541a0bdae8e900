// A test program on the kernel fixture built without OWN_FOLDER, for
// kernel_fixture_test to run from a folder of its choosing. Its second test
// would refresh the sample set beside it.
#include <filesystem>

#include "kernel_fixture.h"

namespace {

class FixtureProbe : public KernelFixture
{
};

TEST_F(FixtureProbe, FindsTheSampleSet)
{
    EXPECT_TRUE(std::filesystem::is_directory(m_dataFolder / "Data"));
}

TEST_F(FixtureProbe, FindsTheSampleSetAgain)
{
    EXPECT_TRUE(std::filesystem::is_directory(m_dataFolder / "Data"));
}

} // namespace
