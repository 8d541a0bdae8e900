/*
 * Exercises the database access component made through the loader, using a main bank whose entries
 * hold sub-bank paths, each stored behind a codec byte, and sub-bank 3, whose entries cover every
 * codec and several kinds of failure. ReadEntry, GetDecodedSize and ReadEntryInto must agree on
 * status and size for every key. The other tests check that opened sub-banks stay cached until the
 * next Open, and that a failed open is neither cached nor allowed to replace the current main
 * bank. They also check how relative names resolve against the program's folder.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "IDBAccess.h"
#include "bank_fixture.h"
#include "bank_writer.h"
#include "platform/paths.h"
#include "sample_bytes.h"

namespace {

namespace fs = std::filesystem;

// A main bank whose entries name sub-banks, and sub-bank 3 with entries of
// every codec and every failure.
class DBAccessTest : public BankFolderTest
{
protected:
    // In the sub-bank, entry 0 holds raw text and entries 1 to 4 hold the same picture under codec
    // bytes 1 to 4. Entry 5 is a lone codec byte and 6 has an unknown codec byte. Entry 7 is a
    // Huffman stream missing its last 20 bytes, and 8 is left out, so 9 follows a gap.
    void SetUp() override
    {
        BankFolderTest::SetUp();
        m_picture = makePicture565(40, 30, 7);
        BankWriter sub;
        sub.setEntry(0, storedEntry(0, textBytes("ABCD")));
        sub.setEntry(1, storedEntry(1, m_picture));
        sub.setEntry(2, storedEntry(2, m_picture));
        sub.setEntry(3, storedEntry(3, m_picture));
        sub.setEntry(4, storedEntry(4, m_picture));
        sub.setEntry(5, {0});                     // codec 0, no data
        sub.setEntry(6, {7, 1, 2, 3});            // unknown codec byte
        Bytes broken = storedEntry(4, m_picture); // bits cut short
        broken.resize(broken.size() - 20);
        sub.setEntry(7, broken);
        sub.setEntry(9, storedEntry(0, textBytes("after a gap")));
        ASSERT_TRUE(sub.write(path("Sub3")));

        BankWriter main;
        // Main entries 3 and 4 both name Sub3; entry 4 is Huffman-coded and followed by a zero
        // byte and trailing text. Entry 5 names files that do not exist, 6 is empty text, 7 is
        // absent and 8 is a drive-letter path.
        main.setEntry(3, storedEntry(0, textBytes(path("Sub3"))));
        main.setEntry(4, storedEntry(4, textBytes(path("Sub3") + std::string(1, '\0') + "ignored")));
        main.setEntry(5, storedEntry(0, textBytes(path("Missing"))));
        main.setEntry(6, {0});
        main.setEntry(8, storedEntry(0, textBytes("C:\\Games\\Bank")));
        ASSERT_TRUE(main.write(path("MainDB")));
        m_pAccess = makeAccess();
        ASSERT_NE(m_pAccess, nullptr);
        // Open takes the base name without an extension, the same name BankWriter::write was
        // given.
        ASSERT_EQ(m_pAccess->Open(path("MainDB").c_str()), K_OK);
    }
    void TearDown() override
    {
        if (m_pAccess != nullptr) {
            // Release must drop the last reference, so a test that gets banks from GetBank must
            // release each one itself.
            EXPECT_EQ(m_pAccess->Release(), 0);
        }
        BankFolderTest::TearDown();
    }

    static IDBAccess* makeAccess() { return static_cast<IDBAccess*>(makeThroughLoader(IID_IDBAccess, nullptr)); }

    struct Read
    {
        KSTATUS nStatus;
        bool bHasData;
        Bytes bytes;
    };
    // The buffer starts with a non-null dummy pointer and length 99, so a failure must visibly
    // clear both. FreeBuffer is called in every case and must leave pData null.
    Read read(std::int32_t nBank, std::int32_t nEntry) const
    {
        const DBKey key{nBank, nEntry};
        DBBuffer out{reinterpret_cast<std::uint8_t*>(1), 99};
        const KSTATUS nStatus = m_pAccess->ReadEntry(&key, &out, -1);
        Read r{nStatus, out.pData != nullptr, {}};
        if (out.pData != nullptr) {
            r.bytes.assign(out.pData, out.pData + out.nLength);
        } else {
            EXPECT_EQ(out.nLength, 0);
        }
        m_pAccess->FreeBuffer(&out);
        EXPECT_EQ(out.pData, nullptr);
        return r;
    }

    Bytes m_picture;
    IDBAccess* m_pAccess = nullptr;
};

TEST_F(DBAccessTest, EntriesDecodeByTheirCodecByte)
{
    struct Case
    {
        std::int32_t nBank;
        std::int32_t nEntry;
        KSTATUS nStatus;
        Bytes expected;
    };
    const Case cases[] = {
        {3, 0, K_OK, textBytes("ABCD")}, // stored length 5: bytes 1 to 4
        {3, 1, K_OK, m_picture},         {3, 2, K_OK, m_picture}, {3, 3, K_OK, m_picture},
        {3, 4, K_OK, m_picture},         {3, 5, K_OK, {}},
        {3, 9, K_OK, textBytes("after a gap")},
        {4, 2, K_OK, m_picture}, // the same bank through a Huffman-coded path
        {3, 6, K_FAIL, {}},      // unknown codec byte
        {3, 7, K_FAIL, {}},      // corrupt stream
        {3, 8, K_FAIL, {}},      // an id without an entry
        {3, 10, K_FAIL, {}},     // past the last id
        {3, -1, K_FAIL, {}},
        {5, 0, K_FAIL, {}}, // sub-bank files missing
        {6, 0, K_FAIL, {}}, // empty path text
        {7, 0, K_FAIL, {}}, // no main-bank entry
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "bank " << c.nBank << " entry " << c.nEntry);
        const Read r = read(c.nBank, c.nEntry);
        EXPECT_EQ(r.nStatus, c.nStatus);
        // Data may come back only on success, and on failure the size must be 0, because expected
        // is then empty.
        EXPECT_EQ(r.bHasData, c.nStatus == K_OK);
        EXPECT_TRUE(r.bytes == c.expected);

        const DBKey key{c.nBank, c.nEntry};
        std::int32_t nSize = -1;
        EXPECT_EQ(m_pAccess->GetDecodedSize(&key, &nSize, -1), c.nStatus);
        EXPECT_EQ(nSize, static_cast<std::int32_t>(c.expected.size()));
        // One 0xEE guard byte past the expected size catches ReadEntryInto writing beyond the
        // decoded length.
        Bytes into(c.expected.size() + 1, 0xEE);
        EXPECT_EQ(m_pAccess->ReadEntryInto(&key, into.data(), -1), c.nStatus);
        if (c.nStatus == K_OK) {
            EXPECT_TRUE(Bytes(into.begin(), into.end() - 1) == c.expected);
            EXPECT_EQ(into.back(), 0xEE) << "nothing past the decoded size";
        }
    }
}

TEST_F(DBAccessTest, SubBanksOpenOnceAndStayCachedUntilTheNextOpen)
{
    IDBBank* pFirst = nullptr;
    IDBBank* pSecond = nullptr;
    // GetBank and GetBankAgain for the same bank must return the same object, and each is a
    // reference the caller releases.
    ASSERT_EQ(m_pAccess->GetBank(3, &pFirst, -1), K_OK);
    ASSERT_EQ(m_pAccess->GetBankAgain(3, &pSecond, -1), K_OK);
    EXPECT_EQ(pFirst, pSecond);
    pFirst->Release();
    pSecond->Release();
    // The cached bank keeps its files open: it still reads after they are gone.
    fs::rename(path("Sub3.dbt"), path("Moved.dbt"));
    fs::rename(path("Sub3.db"), path("Moved.db"));
    EXPECT_EQ(read(3, 0).nStatus, K_OK);
    // Reopening the main bank empties the cache, so Sub3 is opened afresh and fails because its
    // files were renamed.
    ASSERT_EQ(m_pAccess->Open(path("MainDB").c_str()), K_OK);
    EXPECT_EQ(read(3, 0).nStatus, K_FAIL) << "Open empties the cache";
}

TEST_F(DBAccessTest, BanksThatFailToOpenAreNotCached)
{
    IDBBank* pBank = reinterpret_cast<IDBBank*>(1);
    // A failed GetBank sets the out pointer to null even though it started non-null.
    EXPECT_EQ(m_pAccess->GetBank(5, &pBank, -1), K_FAIL);
    EXPECT_EQ(pBank, nullptr);
    EXPECT_EQ(m_pAccess->GetBank(7, &pBank, -1), K_FAIL) << "no main-bank entry";
    // Files that exist but are no bank fail too, and are not remembered.
    std::ofstream(path("Missing.dbt")) << "not a bank";
    std::ofstream(path("Missing.db")) << "not a bank";
    // Because the failure is not remembered, the same key reads once real bank files replace the
    // junk.
    EXPECT_EQ(m_pAccess->GetBank(5, &pBank, -1), K_FAIL);
    BankWriter later;
    later.setEntry(0, storedEntry(0, textBytes("late")));
    ASSERT_TRUE(later.write(path("Missing")));
    EXPECT_EQ(read(5, 0).bytes, textBytes("late"));
}

TEST_F(DBAccessTest, FailedOpenKeepsThePreviousMainBank)
{
    // None of these opens may replace MainDB: missing files, files too short to be banks, and a
    // null name. Its sub-bank must still read and GetName must still report it.
    EXPECT_EQ(m_pAccess->Open(path("Nothing").c_str()), K_FAIL);
    std::ofstream(path("Bad.dbt")) << "RQ5D";
    std::ofstream(path("Bad.db")) << "RQ5I";
    EXPECT_EQ(m_pAccess->Open(path("Bad").c_str()), K_FAIL);
    EXPECT_EQ(m_pAccess->Open(nullptr), K_FAIL);
    EXPECT_EQ(read(3, 0).bytes, textBytes("ABCD"));
    char* pszName = nullptr;
    ASSERT_EQ(m_pAccess->GetName(&pszName), K_OK);
    EXPECT_EQ(std::string(pszName), path("MainDB"));
    m_pAccess->FreeString(&pszName);
    EXPECT_EQ(pszName, nullptr);
}

TEST_F(DBAccessTest, PathsResolveBesideTheProgramUnlessAbsolute)
{
    char* pszPath = nullptr;
    // GetPath returns a main entry's text: a drive-letter path comes back unchanged, text is cut
    // at its first zero byte, and a missing entry fails with a null result.
    ASSERT_EQ(m_pAccess->GetPath(8, &pszPath, -1), K_OK);
    EXPECT_STREQ(pszPath, "C:\\Games\\Bank") << "a drive letter is absolute";
    m_pAccess->FreeString(&pszPath);
    ASSERT_EQ(m_pAccess->GetPath(4, &pszPath, -1), K_OK);
    EXPECT_EQ(std::string(pszPath), path("Sub3")) << "the text ends at a zero byte";
    m_pAccess->FreeString(&pszPath);
    EXPECT_EQ(m_pAccess->GetPath(7, &pszPath, -1), K_FAIL);
    EXPECT_EQ(pszPath, nullptr);

    // A relative name is taken from the program's folder, backslashes and all:
    // here one that climbs from there into this test's folder, so that
    // nothing is written beside the program.
    const fs::path programFolder = platformProgramDirectory();
    const fs::path banks = m_dir / "Beside";
    fs::create_directories(banks / "DB");
    // The test folder is written relative to the program's folder with backslashes. The name
    // stored in main entry 3 and the name given to Open are built from it the same way.
    std::string sFolder = fs::relative(banks, programFolder).string();
    std::replace(sFolder.begin(), sFolder.end(), '/', '\\');
    BankWriter relative;
    relative.setEntry(3, storedEntry(0, textBytes(sFolder + "\\DB\\Sub")));
    ASSERT_TRUE(relative.write((banks / "DB" / "Main").string()));
    BankWriter sub;
    sub.setEntry(0, storedEntry(0, textBytes("beside")));
    ASSERT_TRUE(sub.write((banks / "DB" / "Sub").string()));
    const std::string sName = sFolder + "\\DB\\Main";
    const KSTATUS nOpen = m_pAccess->Open(sName.c_str());
    const Read r = read(3, 0);
    char* pszName = nullptr;
    m_pAccess->GetName(&pszName);
    const std::string sResolved = pszName != nullptr ? pszName : "";
    m_pAccess->FreeString(&pszName);
    EXPECT_EQ(nOpen, K_OK);
    EXPECT_EQ(r.bytes, textBytes("beside"));
    // The resolved name is the program folder, a slash, and then the name exactly as given, with
    // its backslashes kept.
    EXPECT_EQ(sResolved, programFolder.string() + "/" + sName);
}

TEST_F(DBAccessTest, CodecsThatCannotBeMadeGiveNoDataForTheirEntries)
{
    // Two COMCreateInstance failures are injected only while this access object is made.
    // Afterwards entries 2 and 4 fail, while raw, codec-1 and codec-3 entries still read.
    platformSetFailures("COMCreateInstance:0x88458512,COMCreateInstance:0x8845850a");
    IDBAccess* pAccess = makeAccess();
    platformSetFailures("");
    ASSERT_NE(pAccess, nullptr);
    ASSERT_EQ(pAccess->Open(path("MainDB").c_str()), K_OK);
    struct Case
    {
        std::int32_t nEntry;
        KSTATUS nStatus;
    };
    for (const Case& c : {Case{0, K_OK}, Case{1, K_OK}, Case{2, K_FAIL}, Case{3, K_OK}, Case{4, K_FAIL}}) {
        const DBKey key{3, c.nEntry};
        DBBuffer out{nullptr, 0};
        EXPECT_EQ(pAccess->ReadEntry(&key, &out, -1), c.nStatus) << c.nEntry;
        pAccess->FreeBuffer(&out);
    }
    EXPECT_EQ(pAccess->Release(), 0);
}

} // namespace
