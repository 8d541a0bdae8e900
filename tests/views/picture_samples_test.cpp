// The sample pictures as the game finds them: bank pictures read back
// through the data bank front end beside the program, picture files through
// the picture library from the working folder.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "IDBAccess.h"
#include "loader_client.h"
#include "picture_test_support.h"
#include "platform/paths.h"
#include "views/picsource.h"

namespace {

namespace fs = std::filesystem;

constexpr std::uint16_t kLabelInk = 0x0001;

bool runBuilder(const std::string& sFolder)
{
    const std::string sCommand = "'" + platformProgramDirectory() + "/rq5-sampledata' '" + sFolder + "' 2>/dev/null";
    const int nStatus = std::system(sCommand.c_str());
    return WIFEXITED(nStatus) && WEXITSTATUS(nStatus) == 0;
}

class PictureSamplesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_dir = fs::temp_directory_path() / ("rq5_picture_samples_" + std::to_string(::getpid()));
        fs::remove_all(m_dir);
        ASSERT_TRUE(runBuilder(m_dir.string()));
        // The game opens its data by paths relative to the working folder.
        m_previous = fs::current_path();
        fs::current_path(m_dir);
    }
    void TearDown() override
    {
        fs::current_path(m_previous);
        fs::remove_all(m_dir);
    }

    static void expectLabelledBox(const Picture& picture, std::int32_t nWidth, std::int32_t nHeight)
    {
        EXPECT_EQ(picture.m_nWidth, nWidth);
        EXPECT_EQ(picture.m_nHeight, nHeight);
        EXPECT_FALSE(picture.hitTest(0, 0)) << "transparent corners";
        EXPECT_TRUE(picture.hitTest(nWidth / 2, nHeight / 2));
        const std::vector<std::uint16_t> pixels = decodedPixels(picture, 0);
        EXPECT_GT(std::count(pixels.begin(), pixels.end(), kLabelInk), 20) << "the label's ink";
    }

    fs::path m_dir;
    fs::path m_previous;
};

TEST_F(PictureSamplesTest, CursorsReadBackFromTheBank)
{
    // The banks are found beside the program (written whole, then renamed).
    ASSERT_TRUE(runBuilder(platformProgramDirectory()));
    auto* pAccess = static_cast<IDBAccess*>(makeThroughLoader(IID_IDBAccess, nullptr));
    ASSERT_NE(pAccess, nullptr);
    ASSERT_EQ(pAccess->Open("Data\\DB\\MainDB"), K_OK);
    for (std::int32_t nId : {1526, 1527, 1528, 1529, 1530, 1531, 1532, 1533, 1534, 1535}) {
        const DBKey key{0, nId};
        DBBuffer entry{nullptr, 0};
        ASSERT_EQ(pAccess->ReadEntry(&key, &entry, -1), K_OK) << nId;
        Picture cursor;
        EXPECT_TRUE(cursor.parse(entry.pData, entry.nLength)) << nId;
        expectLabelledBox(cursor, 32, 32);
        pAccess->FreeBuffer(&entry);
    }
    pAccess->Release();
}

TEST_F(PictureSamplesTest, LogoSamplesAreOneEntryPictureFiles)
{
    for (int i = 0; i < 24; ++i) {
        Picture logo;
        ASSERT_TRUE(logo.loadFile(("LogoEditor\\Sample\\Sample" + std::to_string(i) + ".tyf").c_str())) << i;
        expectLabelledBox(logo, 50, 50);
    }
}

} // namespace
