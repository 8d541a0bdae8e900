// The sample-data builder run as scripts run it, and its banks read back
// through the front end made by the loader.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "IDBAccess.h"
#include "IRQ5INI.h"
#include "bank_format.h"
#include "codec_samples.h"
#include "loader_client.h"
#include "platform/big5.h"
#include "platform/paths.h"
#include "sample_names.h"
#include "simulation/rival_manager.h"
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

// A name a player reads: Big5 that converts whole, with no Latin letters or
// digits (half or full width) that would betray a placeholder such as
// "Goods 12" or "貨架 3".
::testing::AssertionResult isPlayerName(const std::string& sBig5)
{
    std::string sUtf8;
    if (sBig5.empty() || !platformBig5ToUtf8(sBig5, sUtf8)) {
        return ::testing::AssertionFailure() << "not a Big5 name: '" << sBig5 << "'";
    }
    for (std::size_t i = 0; i < sUtf8.size(); ++i) {
        const auto c = static_cast<unsigned char>(sUtf8[i]);
        // U+FF10-U+FF5A: full-width digits and letters (EF BC 90 .. EF BD 9A).
        const bool bFullWidth = c == 0xEF && i + 2 < sUtf8.size() &&
                                ((sUtf8[i + 1] == '\xBC' && static_cast<unsigned char>(sUtf8[i + 2]) >= 0x90) ||
                                 sUtf8[i + 1] == '\xBD');
        if (std::isalnum(c) != 0 || bFullWidth) {
            return ::testing::AssertionFailure() << "placeholder-like name: " << sUtf8;
        }
    }
    return ::testing::AssertionSuccess() << sUtf8;
}

std::string entryText(IDBAccess& access, std::int32_t nBank, std::int32_t nEntry)
{
    const DBKey key{nBank, nEntry};
    DBBuffer out{nullptr, 0};
    if (access.ReadEntry(&key, &out, -1) != K_OK || out.pData == nullptr) {
        return std::string();
    }
    std::string sText(reinterpret_cast<const char*>(out.pData), static_cast<std::size_t>(out.nLength));
    access.FreeBuffer(&out);
    return sText;
}

// Every theme, goods and fixture name of the built data reads as a real
// name, and no two in a table are the same.
TEST_F(SampleDataTest, NamesInTheBanksAreChineseNotPlaceholders)
{
    ASSERT_EQ(runBuilder("'" + platformProgramDirectory() + "'"), 0);
    auto* pAccess = static_cast<IDBAccess*>(makeThroughLoader(IID_IDBAccess, nullptr));
    ASSERT_NE(pAccess, nullptr);
    ASSERT_EQ(pAccess->Open("Data\\DB\\MainDB"), K_OK);
    struct NameTable
    {
        const char* pszWhat;
        std::int32_t nBank;
        std::int32_t nCount;
    };
    const NameTable tables[] = {{"theme", 14, 38}, {"goods", 19, 153}, {"fixture", 26, 39}};
    for (const NameTable& table : tables) {
        std::set<std::string> seen;
        for (std::int32_t i = 0; i < table.nCount; ++i) {
            const std::string sName = entryText(*pAccess, table.nBank, i);
            EXPECT_TRUE(isPlayerName(sName)) << table.pszWhat << " " << i;
            EXPECT_TRUE(seen.insert(sName).second) << table.pszWhat << " " << i << " repeats a name";
        }
    }
    EXPECT_EQ(pAccess->Release(), 0);

    // The new goods: entry 5k + 1 of the raw bank NewGoods.ini names.
    const std::string sBank = platformProgramDirectory() + "/Data/DB/NewGoods/Sample";
    const Bytes index = contentBytes(sBank + ".db");
    const Bytes bankData = contentBytes(sBank + ".dbt");
    std::vector<BankRecord> records;
    ASSERT_TRUE(parseBankIndex(index.data(), index.size(), static_cast<std::int64_t>(bankData.size()), records));
    ASSERT_GE(records.size(), 10u);
    for (std::size_t nName = 1; nName < records.size(); nName += 5) {
        const BankRecord& r = records[nName];
        ASSERT_LE(std::size_t{r.nOffset} + r.nLength, bankData.size());
        EXPECT_TRUE(isPlayerName(std::string(bankData.begin() + r.nOffset, bankData.begin() + r.nOffset + r.nLength)))
            << "new goods " << nName / 5;
    }
}

// What the built set shows (its stored texts and every label drawn into its
// pictures and videos) names each staff role, shift, save slot and the game
// itself one way: the name the game's own texts use, never another.
TEST_F(SampleDataTest, EachRoleShiftSlotAndTheGameHaveOneName)
{
    const fs::path list = m_dir / "texts.txt";
    ASSERT_EQ(runBuilder("'" + (m_dir / "set").string() + "' --texts '" + list.string() + "'"), 0);
    std::vector<std::string> texts;
    std::ifstream in(list);
    for (std::string sLine; std::getline(in, sLine);) {
        texts.push_back(sLine);
    }
    ASSERT_GT(texts.size(), 100u);
    auto shownIn = [&](const std::string& sName) {
        std::string sWhere;
        for (const std::string& sText : texts) {
            if (sText.find(sName) != std::string::npos) {
                sWhere += "[" + sText + "] ";
            }
        }
        return sWhere;
    };
    struct Name
    {
        const char* pszName;
        std::vector<const char*> others;
    };
    const Name names[] = {
        {"店長", {"經理"}},
        {"上午班", {"早班"}},
        {"晚班", {}},
        {"夜班", {}},
        {"進度一", {"存檔一"}},
        {"進度三", {"存檔三"}},
        {"進度五", {"存檔五"}},
    };
    for (const Name& name : names) {
        EXPECT_NE(shownIn(name.pszName), "") << name.pszName << " is shown nowhere";
        for (const char* pszOther : name.others) {
            EXPECT_EQ(shownIn(pszOther), "") << "named " << pszOther << " instead of " << name.pszName;
        }
    }
    // The game's name: shown, and never with another ending.
    const std::string sGame = "便利商店連鎖大戰";
    EXPECT_NE(shownIn(sGame), "");
    for (const std::string& sText : texts) {
        const std::size_t n = sText.find("便利商店連鎖");
        EXPECT_TRUE(n == std::string::npos || sText.compare(n, sGame.size(), sGame) == 0) << sText;
    }
}

// The chain menu, rival cards and store buildings name the built-in chains
// as the rivals' news does, each with a logo of its own.
TEST(SampleNamesTest, ChainsAreNamedAsTheNewsNamesThemWithLogosOfTheirOwn)
{
    std::set<int> logos;
    for (std::uint32_t nType = 0; nType < kSampleChainTypes; ++nType) {
        if (nType < 4) {
            EXPECT_EQ(big5Text(sampleChain(nType).pszName), getChainName(nType)) << nType;
        }
        const int nLogo = sampleChain(nType).nLogoIcon;
        EXPECT_TRUE(nLogo < 0 || logos.insert(nLogo).second) << "type " << nType << " shares its logo";
    }
}

} // namespace
