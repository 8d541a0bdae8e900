// The sample pictures as the game finds them: the builder run into a folder
// of the test's own, bank pictures read from their bank with the codec their
// entry names, picture files through the picture library from the working
// folder.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "IDBAccess.h"
#include "IDBBank.h"
#include "IDataHandle.h"
#include "IKCodec.h"
#include "bank_files.h"
#include "loader_client.h"
#include "picture_test_support.h"
#include "platform/paths.h"
#include "pictures/picsource.h"

namespace {

namespace fs = std::filesystem;

constexpr std::uint16_t kLabelInk = 0x0001;

bool runBuilder(const std::string& sFolder)
{
    const std::string sCommand = "'" + platformProgramDirectory() + "/rq5-sampledata' '" + sFolder + "' 2>/dev/null";
    const int nStatus = std::system(sCommand.c_str());
    return WIFEXITED(nStatus) && WEXITSTATUS(nStatus) == 0;
}

// The decoded bytes of one entry of the bank sName.dbt / sName.db.
std::vector<std::uint8_t> readBankEntry(const std::string& sName, std::int32_t nEntry)
{
    std::vector<std::uint8_t> decoded;
    IDBBank* pBank = openBankFiles(sName + ".dbt", sName + ".db");
    auto* pRle = makeInterfaceThroughLoader<IKCodec>(IID_IRLE);
    DBBuffer stored{nullptr, 0};
    if (pBank != nullptr && pRle != nullptr && KSucceeded(pBank->Read(nEntry, &stored, -1)) &&
        stored.nLength > 1 && stored.pData[0] == ENTRYCODEC_RLE) {
        std::uint8_t* pOut = nullptr;
        std::int32_t nOut = 0;
        pRle->Decode(stored.pData + 1, stored.nLength - 1, &pOut, &nOut);
        if (pOut != nullptr) {
            decoded.assign(pOut, pOut + nOut);
            pRle->Free(&pOut);
        }
    }
    if (pBank != nullptr) {
        pBank->Free(&stored);
    }
    KSafeRelease(pRle);
    KSafeRelease(pBank);
    return decoded;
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

TEST_F(PictureSamplesTest, CursorsAndGoodsPicturesReadBackFromTheirBanks)
{
    for (std::int32_t nId : {1526, 1527, 1528, 1529, 1530, 1531, 1532, 1533, 1534, 1535}) {
        const std::vector<std::uint8_t> entry = readBankEntry((m_dir / "Data/DB/Bank00").string(), nId);
        Picture cursor;
        EXPECT_TRUE(cursor.parse(entry.data(), entry.size())) << nId;
        expectLabelledBox(cursor, 32, 32);
    }
    for (std::int32_t nGoods : {0, 76, 152}) {
        const std::vector<std::uint8_t> entry = readBankEntry((m_dir / "Data/DB/Bank20").string(), nGoods);
        Picture goods;
        EXPECT_TRUE(goods.parse(entry.data(), entry.size())) << nGoods;
        expectLabelledBox(goods, 48, 48);
    }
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
