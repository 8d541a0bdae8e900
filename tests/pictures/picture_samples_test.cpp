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
#include <fstream>
#include <iterator>
#include <memory>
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
#include "scratch_folder.h"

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
        m_pFolder = std::make_unique<ScratchFolder>("picture_samples");
        m_dir = m_pFolder->path();
        ASSERT_TRUE(runBuilder(m_dir.string()));
        // The game opens its data by paths relative to the working folder.
        m_previous = fs::current_path();
        fs::current_path(m_dir);
    }
    void TearDown() override
    {
        fs::current_path(m_previous);
        m_pFolder.reset();
    }

    // A picture with clear corners, drawn in the middle, and a label's ink.
    static void expectLabelledTile(const Picture& picture, std::int32_t nWidth, std::int32_t nHeight, bool bLabel)
    {
        EXPECT_EQ(picture.m_nWidth, nWidth);
        EXPECT_EQ(picture.m_nHeight, nHeight);
        EXPECT_FALSE(picture.hitTest(0, 0)) << "transparent corners";
        EXPECT_TRUE(picture.hitTest(nWidth / 2, nHeight / 2));
        const std::vector<std::uint16_t> pixels = decodedPixels(picture, 0);
        EXPECT_EQ(std::count(pixels.begin(), pixels.end(), kLabelInk) > 20, bLabel) << "the label's ink";
    }

    std::unique_ptr<ScratchFolder> m_pFolder;
    fs::path m_dir;
    fs::path m_previous;
};

TEST_F(PictureSamplesTest, CursorsAndGoodsPicturesReadBackFromTheirBanks)
{
    // The kernel's cursors in its order, with the hot spot it takes for each:
    // the arrow, hands and tools have ink there, the rest of the top right
    // corner is clear.
    struct Cursor
    {
        std::int32_t nId;
        std::int32_t nHotX;
        std::int32_t nHotY;
    };
    for (const Cursor& c : {Cursor{1526, 0, 0}, Cursor{1530, 12, 2}, Cursor{1531, 12, 2}, Cursor{1532, 0, 0},
                            Cursor{1534, 0, 0}, Cursor{1533, 0, 0}, Cursor{1535, 0, 0}}) {
        const std::vector<std::uint8_t> entry = readBankEntry((m_dir / "Data/DB/Bank00").string(), c.nId);
        Picture cursor;
        EXPECT_TRUE(cursor.parse(entry.data(), entry.size())) << c.nId;
        EXPECT_EQ(cursor.m_nWidth, 32);
        EXPECT_EQ(cursor.m_nHeight, 32);
        EXPECT_TRUE(cursor.hitTest(c.nHotX, c.nHotY)) << c.nId;
        EXPECT_FALSE(cursor.hitTest(31, 0)) << c.nId;
    }
    for (std::int32_t nGoods : {0, 76, 152}) {
        const std::vector<std::uint8_t> entry = readBankEntry((m_dir / "Data/DB/Bank20").string(), nGoods);
        Picture goods;
        EXPECT_TRUE(goods.parse(entry.data(), entry.size())) << nGoods;
        expectLabelledTile(goods, 48, 48, true);
    }
}

TEST_F(PictureSamplesTest, LogoSamplesAreOneEntryPictureFiles)
{
    for (int i = 0; i < 24; ++i) {
        Picture logo;
        ASSERT_TRUE(logo.loadFile(("LogoEditor\\Sample\\Sample" + std::to_string(i) + ".tyf").c_str())) << i;
        EXPECT_EQ(logo.m_nWidth, 50);
        EXPECT_EQ(logo.m_nHeight, 50);
        // The logo editor reads and writes them as 50 rows of one full span.
        std::vector<std::uint32_t> rows;
        logo.forEachSpan([&](std::uint32_t x, std::uint32_t y, std::uint32_t n, const std::uint8_t*) {
            EXPECT_EQ(x, 0u);
            EXPECT_EQ(n, 50u);
            rows.push_back(y);
        });
        ASSERT_EQ(rows.size(), 50u) << i;
        for (std::uint32_t y = 0; y < 50; ++y) {
            EXPECT_EQ(rows[y], y);
        }
    }
}

// The pictures the store screens and the loading screen read, at the sizes
// their screens place them, and the special staff's names file.
TEST_F(PictureSamplesTest, PortraitsLoadingScreenAndLogosReadBack)
{
    struct Sample
    {
        std::int32_t nGroup;
        std::int32_t nId;
        std::int32_t nWidth;
        std::int32_t nHeight;
    };
    const Sample samples[] = {
        {38, 0, 62, 70},    {38, 89, 62, 70}, {37, 89, 62, 70}, {36, 26, 62, 70}, // large: face x 3 + mood
        {35, 29, 40, 46},   {34, 29, 40, 46}, {33, 8, 40, 46},                    // small: by face
        {0, 2063, 800, 600}, {0, 2047, 800, 600}, {0, 2062, 800, 600}, {0, 2066, 800, 600},
        {0, 1977, 25, 25},  {0, 1981, 25, 25},
    };
    for (const Sample& sample : samples) {
        const std::string sBank = (m_dir / "Data/DB" / ("Bank" + std::string(sample.nGroup < 10 ? "0" : "") +
                                                        std::to_string(sample.nGroup)))
                                      .string();
        const std::vector<std::uint8_t> entry = readBankEntry(sBank, sample.nId);
        Picture picture;
        EXPECT_TRUE(picture.parse(entry.data(), entry.size())) << sample.nGroup << ":" << sample.nId;
        EXPECT_EQ(picture.m_nWidth, sample.nWidth) << sample.nGroup << ":" << sample.nId;
        EXPECT_EQ(picture.m_nHeight, sample.nHeight) << sample.nGroup << ":" << sample.nId;
    }
    // Count, then 8-byte names, each ended by a zero within its 8 bytes.
    std::ifstream file(m_dir / "Data/Effect/EffectFaceName.tyf", std::ios::binary);
    const std::vector<std::uint8_t> names{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    ASSERT_GE(names.size(), 4u);
    const std::uint32_t nCount = names[0] | names[1] << 8 | names[2] << 16 | static_cast<std::uint32_t>(names[3]) << 24;
    EXPECT_EQ(nCount, 9u);
    ASSERT_EQ(names.size(), 4 + nCount * 8);
    for (std::uint32_t i = 0; i < nCount; ++i) {
        const auto* pName = names.data() + 4 + i * 8;
        EXPECT_NE(std::find(pName, pName + 8, 0), pName + 8) << i;
        EXPECT_GE(pName[0], 0x81) << i << ": a Big5 name";
    }
}

} // namespace
