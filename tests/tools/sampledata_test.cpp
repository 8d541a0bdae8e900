// The sample-data builder run as scripts run it, and its banks read back
// through the front end made by the loader.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "IDBAccess.h"
#include "IRQ5INI.h"
#include "codec_samples.h"
#include "loader_client.h"
#include "platform/paths.h"
#include "temp_folder.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

int runBuilder(const std::string& sArguments)
{
    const std::string sCommand = "'" + platformProgramDirectory() + "/rq5-sampledata' " + sArguments + " 2>/dev/null";
    const int nStatus = std::system(sCommand.c_str());
    return WIFEXITED(nStatus) ? WEXITSTATUS(nStatus) : -1;
}

class SampleDataTest : public TempFolderTest
{
protected:
    static Bytes fileBytes(const fs::path& path) { return contentBytes(path.string()); }
};

TEST_F(SampleDataTest, WritesTheSameFilesEveryTimeAndKeepsThePlayersLayouts)
{
    ASSERT_EQ(runBuilder("'" + m_dir.string() + "'"), 0);
    for (const char* pszFile : {"RQ5.ini", "Data/DB/MainDB.dbt", "Data/DB/MainDB.db", "Data/DB/Bank30.dbt",
                                "Data/DB/Bank30.db", "Data/DB/Bank99.dbt", "Data/DB/Bank99.db",
                                "Data/DB/RQ5_DATA_TMP_SIZE.stm"}) {
        EXPECT_TRUE(fs::exists(m_dir / pszFile)) << pszFile;
    }
    const Bytes mainIndex = fileBytes(m_dir / "Data/DB/MainDB.db");
    const Bytes samples = fileBytes(m_dir / "Data/DB/Bank99.dbt");
    // The player's saved layouts and their count survive a rebuild.
    std::ofstream(m_dir / "Data/DB/RQ5_DATA_TMP_SIZE.stm", std::ios::binary).write("\x02\0\0\0", 4);
    std::ofstream(m_dir / "Data/DB/Bank30.dbt", std::ios::app) << "designs";
    const Bytes layouts = fileBytes(m_dir / "Data/DB/Bank30.dbt");
    ASSERT_EQ(runBuilder("'" + m_dir.string() + "'"), 0);
    EXPECT_EQ(fileBytes(m_dir / "Data/DB/MainDB.db"), mainIndex);
    EXPECT_EQ(fileBytes(m_dir / "Data/DB/Bank99.dbt"), samples);
    EXPECT_EQ(fileBytes(m_dir / "Data/DB/Bank30.dbt"), layouts);
    EXPECT_EQ(fileBytes(m_dir / "Data/DB/RQ5_DATA_TMP_SIZE.stm"), (Bytes{2, 0, 0, 0}));

    auto* pIni = static_cast<IRQ5INI*>(makeThroughLoader(IID_IRQ5INI, nullptr));
    ASSERT_NE(pIni, nullptr);
    const std::string sIni = (m_dir / "RQ5.ini").string();
    ASSERT_EQ(pIni->Load(sIni.c_str()), K_OK);
    std::int32_t nGoods = 0;
    EXPECT_EQ(pIni->GetValue("m_nGoodsCount", &nGoods), K_OK);
    EXPECT_EQ(nGoods, 153);
    pIni->Release();
}

// Two builds into fresh folders write the same files byte for byte:
// pictures, texts, banks, settings and videos alike.
TEST_F(SampleDataTest, TwoBuildsWriteTheSameBytes)
{
    const fs::path first = m_dir / "first";
    const fs::path second = m_dir / "second";
    ASSERT_EQ(runBuilder("'" + first.string() + "'"), 0);
    ASSERT_EQ(runBuilder("'" + second.string() + "'"), 0);
    std::size_t nFiles = 0;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(first)) {
        if (!entry.is_regular_file()) {
            continue;
        }
        const fs::path relative = fs::relative(entry.path(), first);
        ASSERT_TRUE(fs::exists(second / relative)) << relative;
        EXPECT_TRUE(fileBytes(entry.path()) == fileBytes(second / relative)) << relative;
        ++nFiles;
    }
    std::size_t nSecondFiles = 0;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(second)) {
        nSecondFiles += entry.is_regular_file() ? 1 : 0;
    }
    EXPECT_EQ(nSecondFiles, nFiles);
    EXPECT_GT(nFiles, 30u);
}

TEST_F(SampleDataTest, BadArgumentsAndUnwritableFoldersFail)
{
    EXPECT_EQ(runBuilder(""), 2);
    fs::remove_all(m_dir);
    std::ofstream(m_dir.string()) << "a file, not a folder";
    EXPECT_EQ(runBuilder("'" + m_dir.string() + "'"), 1);
    fs::remove(m_dir);
}

// The game's own place: beside the program, opened by the relative name the
// kernel uses.
TEST_F(SampleDataTest, BanksBesideTheProgramReadBackThroughTheFrontEnd)
{
    ASSERT_EQ(runBuilder("'" + platformProgramDirectory() + "'"), 0);
    auto* pAccess = static_cast<IDBAccess*>(makeThroughLoader(IID_IDBAccess, nullptr));
    ASSERT_NE(pAccess, nullptr);
    ASSERT_EQ(pAccess->Open("Data\\DB\\MainDB"), K_OK);
    for (const CodecSample& sample : codecSamples()) {
        const DBKey key{kCodecSampleBank, sample.nEntry};
        DBBuffer out{nullptr, 0};
        ASSERT_EQ(pAccess->ReadEntry(&key, &out, -1), K_OK) << sample.nEntry;
        EXPECT_TRUE(Bytes(out.pData, out.pData + out.nLength) == sample.data) << sample.nEntry;
        pAccess->FreeBuffer(&out);
    }
    for (std::int32_t nEntry : {kCodecSampleUnknownCodec, kCodecSampleDamaged}) {
        const DBKey key{kCodecSampleBank, nEntry};
        DBBuffer out{nullptr, 0};
        EXPECT_EQ(pAccess->ReadEntry(&key, &out, -1), K_FAIL) << nEntry;
        EXPECT_EQ(out.pData, nullptr);
    }
    IDBBank* pLayouts = nullptr;
    ASSERT_EQ(pAccess->GetBank(30, &pLayouts, -1), K_OK);
    std::int32_t nCount = -1;
    EXPECT_EQ(pLayouts->GetEntryCount(&nCount), K_OK);
    EXPECT_GE(nCount, 0);
    pLayouts->Release();
    EXPECT_EQ(pAccess->Release(), 0);
}

} // namespace
