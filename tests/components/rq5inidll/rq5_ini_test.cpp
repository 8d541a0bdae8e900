/*
 * Drives the RQ5 INI component, loaded by file name, over a binary file of 32-bit words: a record
 * count followed by that many key and value pairs. The tests cover lookup by name, rewriting on
 * SetValue, the defaults file and key table, refusal of files whose count does not fit, and failed
 * writes that leave the old file in place.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "IRQ5INI.h"
#include "platform/failure.h"
#include "temp_folder.h"
#include "win32/module.h"

namespace {

namespace fs = std::filesystem;
using Words = std::vector<std::int32_t>;

class Rq5IniTest : public TempFolderTest
{
protected:
    void SetUp() override
    {
        TempFolderTest::SetUp();
        m_sPath = path("RQ5.ini");
        // Loaded by file name, as the game loads it.
        HMODULE hLibrary = LoadLibraryA("RQ5INIDLL.dll");
        ASSERT_NE(hLibrary, nullptr);
        auto pfnCreate = reinterpret_cast<PFN_CreateInstance>(GetProcAddress(hLibrary, "CreateInstance"));
        ASSERT_NE(pfnCreate, nullptr);
        IKUnknown* pObject = pfnCreate(nullptr);
        ASSERT_NE(pObject, nullptr);
        // QueryInterface gives m_pIni a reference of its own, so the creating reference is
        // released at once and TearDown expects the final Release to reach 0.
        ASSERT_EQ(pObject->QueryInterface(IID_IRQ5INI, reinterpret_cast<void**>(&m_pIni)), K_OK);
        pObject->Release();
    }
    void TearDown() override
    {
        if (m_pIni != nullptr) {
            EXPECT_EQ(m_pIni->Release(), 0);
        }
        TempFolderTest::TearDown();
    }

    void writeWords(const Words& words) const
    {
        std::ofstream out(m_sPath, std::ios::binary);
        // Words go out in the host's byte order with no header, four bytes each.
        out.write(reinterpret_cast<const char*>(words.data()), static_cast<std::streamsize>(words.size() * 4));
    }
    Words readWords() const
    {
        const std::string s = contents(m_sPath);
        // Trailing bytes that do not make a whole word are dropped.
        Words words(s.size() / 4);
        std::memcpy(words.data(), s.data(), words.size() * 4);
        return words;
    }

    std::string m_sPath;
    IRQ5INI* m_pIni = nullptr;
};

TEST_F(Rq5IniTest, ValuesAreReadByNameAndTheLastRecordWins)
{
    // Count 3, then key 6 with 200, key 6 with 210 and key 7 with 31; GetValue gives 210 for the
    // repeated key, while GetAllValues returns all three records in file order.
    writeWords({3, 6, 200, 6, 210, 7, 31});
    ASSERT_EQ(m_pIni->Load(m_sPath.c_str()), K_OK);
    struct Case
    {
        const char* pszName;
        KSTATUS nStatus;
        std::int32_t nValue;
    };
    const Case cases[] = {
        {"m_nGoodsCount", K_OK, 210},
        {"FaceCount", K_OK, 31},
        {"m_nTotalIndustryType", K_FAIL, -5}, // no record with key 2: untouched
        {"GoodsCount", K_FAIL, -5},           // not one of the nine names
        {"facecount", K_FAIL, -5},            // names are case-sensitive
    };
    for (const Case& c : cases) {
        // Preset so that a failed lookup can be seen to leave the output untouched.
        std::int32_t nValue = -5;
        EXPECT_EQ(m_pIni->GetValue(c.pszName, &nValue), c.nStatus) << c.pszName;
        EXPECT_EQ(nValue, c.nValue) << c.pszName;
    }
    std::int32_t* pValues = nullptr;
    std::int32_t* pKeys = nullptr;
    std::int32_t nCount = 0;
    ASSERT_EQ(m_pIni->GetAllValues(&pValues, &pKeys, &nCount), K_OK);
    ASSERT_EQ(nCount, 3);
    EXPECT_EQ(Words(pKeys, pKeys + 3), (Words{6, 6, 7}));
    EXPECT_EQ(Words(pValues, pValues + 3), (Words{200, 210, 31}));
    m_pIni->Free(&pValues);
    m_pIni->Free(&pKeys);
    EXPECT_EQ(pValues, nullptr);
}

TEST_F(Rq5IniTest, SetValueRewritesTheWholeFile)
{
    // Both records with key 7 change to 40, not only the last one, and the rest of the file keeps
    // its layout.
    writeWords({3, 7, 30, 1, 39, 7, 30});
    ASSERT_EQ(m_pIni->Load(m_sPath.c_str()), K_OK);
    EXPECT_EQ(m_pIni->SetValue("FaceCount", 40), K_OK);
    EXPECT_EQ(readWords(), (Words{3, 7, 40, 1, 39, 7, 40}));
    EXPECT_EQ(m_pIni->SetValue("m_nGoodsCount", 1), K_FAIL) << "a key without a record is not added";
    EXPECT_EQ(readWords(), (Words{3, 7, 40, 1, 39, 7, 40}));
    EXPECT_FALSE(fs::exists(m_sPath + ".new"));
}

TEST_F(Rq5IniTest, DefaultsFileAndKeyTable)
{
    ASSERT_EQ(m_pIni->WriteDefaults(m_sPath.c_str()), K_OK);
    // Nine records of two words plus the count word make 19 words, or 76 bytes, with keys 0 to 8
    // in order.
    EXPECT_EQ(fs::file_size(m_sPath), 76u);
    EXPECT_EQ(readWords(), (Words{9, 0, 15, 1, 39, 2, 6, 3, 8, 4, 1, 5, 38, 6, 153, 7, 30, 8, 9}));
    // Writing defaults to a path does not count as loading, so no path is remembered for a null
    // argument.
    EXPECT_EQ(m_pIni->WriteDefaults(nullptr), K_FAIL) << "no path given and none loaded";

    const char* const* ppszNames = nullptr;
    const std::int32_t* pKeys = nullptr;
    std::int32_t nCount = 0;
    ASSERT_EQ(m_pIni->GetKeyTable(&ppszNames, &pKeys, &nCount), K_OK);
    ASSERT_EQ(nCount, 9);
    EXPECT_STREQ(ppszNames[0], "m_nGroundCellCount");
    EXPECT_STREQ(ppszNames[8], "CheatFaceCount");
    EXPECT_EQ(pKeys[8], 8);
}

TEST_F(Rq5IniTest, UnfitFilesAreRefusedAndNothingIsOverwritten)
{
    const std::vector<Words> bad = {
        {5, 1, 2},     // count larger than the file
        {-1},          // negative count
        {0x20000000},  // a count whose size would wrap
    };
    for (const Words& words : bad) {
        writeWords(words);
        EXPECT_EQ(m_pIni->Load(m_sPath.c_str()), K_FAIL);
        std::int32_t nValue = 0;
        EXPECT_EQ(m_pIni->GetValue("m_nShelfCount", &nValue), K_FAIL);
        EXPECT_EQ(m_pIni->SetValue("m_nShelfCount", 3), K_FAIL);
        EXPECT_EQ(readWords(), words) << "a refused file is left as it is";
    }
    fs::remove(m_sPath);
    EXPECT_EQ(m_pIni->Load(m_sPath.c_str()), K_FAIL);
    std::ofstream(m_sPath, std::ios::binary).write("\x01\x00", 2);
    EXPECT_EQ(m_pIni->Load(m_sPath.c_str()), K_FAIL) << "shorter than its count";
}

TEST_F(Rq5IniTest, FailedWritesAreReportedAndKeepTheOldFile)
{
    writeWords({1, 8, 9});
    ASSERT_EQ(m_pIni->Load(m_sPath.c_str()), K_OK);
    platformSetFailures("WriteFile");
    EXPECT_EQ(m_pIni->SetValue("CheatFaceCount", 12), K_FAIL);
    // A file has been loaded here, so WriteDefaults(nullptr) targets it, and the WriteFile switch
    // makes it fail.
    EXPECT_EQ(m_pIni->WriteDefaults(nullptr), K_FAIL);
    EXPECT_EQ(readWords(), (Words{1, 8, 9}));
    EXPECT_FALSE(fs::exists(m_sPath + ".new"));
    platformSetFailures("");
    // Once the switch is cleared the same call succeeds, so the failed write left the loaded state
    // usable.
    EXPECT_EQ(m_pIni->SetValue("CheatFaceCount", 12), K_OK);
    EXPECT_EQ(readWords(), (Words{1, 8, 12}));
}

} // namespace
