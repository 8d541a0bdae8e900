// The bank and data-handle stand-ins as the saved-layout and new-goods code
// uses them: raw banks, added entries, the count file.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>

#include "IDBBank.h"
#include "IDataHandle.h"
#include "bank_files.h"
#include "bank_fixture.h"
#include "bank_format.h"
#include "bank_writer.h"

namespace {

// Reads one entry undecoded through the bank's own Read and Free. A failed read must leave pData
// null and gives an empty vector, so callers cannot tell an empty entry from a failure. Free must
// clear pData.
Bytes readRaw(IDBBank* pBank, std::int32_t nEntry)
{
    DBBuffer buffer{nullptr, 0};
    if (KFailed(pBank->Read(nEntry, &buffer, -1))) {
        EXPECT_EQ(buffer.pData, nullptr);
        return {};
    }
    Bytes bytes(buffer.pData, buffer.pData + buffer.nLength);
    pBank->Free(&buffer);
    EXPECT_EQ(buffer.pData, nullptr);
    return bytes;
}

using BankStandInTest = BankFolderTest;

// Writes an empty bank, appends two entries and reopens it, checking that ids follow append order
// and that contents and count survive the reopen.
TEST_F(BankStandInTest, AddedEntriesKeepTheirOrderAcrossReopening)
{
    ASSERT_TRUE(BankWriter().write(path("Layouts")));
    const Bytes first(1300, 0x11);
    const Bytes second = textBytes("second design");
    {
        // The index is opened as LAYOUTS.DB here and as Layouts.db below, although it was written
        // under the mixed-case base name; both opens must succeed.
        IDBBank* pBank = openBankFiles(path("Layouts.dbt"), path("LAYOUTS.DB"));
        ASSERT_NE(pBank, nullptr);
        std::int32_t nCount = -1;
        ASSERT_EQ(pBank->GetEntryCount(&nCount), K_OK);
        EXPECT_EQ(nCount, 0);
        std::int32_t nId = 0;
        DBBuffer block{const_cast<std::uint8_t*>(first.data()), static_cast<std::int32_t>(first.size())};
        // The first entry added to an empty bank gets id 0, and the next gets id 1.
        ASSERT_EQ(pBank->AddEntry(&block, &nId, -1), K_OK);
        EXPECT_EQ(nId, 0);
        block = {const_cast<std::uint8_t*>(second.data()), static_cast<std::int32_t>(second.size())};
        ASSERT_EQ(pBank->AddEntry(&block, &nId, -1), K_OK);
        EXPECT_EQ(nId, 1);
        DBBuffer empty{nullptr, 0};
        // A buffer with null data and zero length is refused.
        EXPECT_EQ(pBank->AddEntry(&empty, &nId, -1), K_FAIL);
        EXPECT_EQ(readRaw(pBank, 1), second);
        // Release must return 0, meaning no reference remains before the same files are opened
        // again.
        EXPECT_EQ(pBank->Release(), 0);
    }
    IDBBank* pBank = openBankFiles(path("Layouts.dbt"), path("Layouts.db"));
    ASSERT_NE(pBank, nullptr);
    std::int32_t nCount = 0;
    pBank->GetEntryCount(&nCount);
    EXPECT_EQ(nCount, 2);
    EXPECT_EQ(readRaw(pBank, 0), first);
    EXPECT_EQ(readRaw(pBank, 1), second);
    std::int32_t nSize = 0;
    EXPECT_EQ(pBank->GetSize(1, &nSize, -1), K_OK);
    EXPECT_EQ(nSize, static_cast<std::int32_t>(second.size()));
    // After Close the object can still be called, but every read fails, including one given a null
    // buffer.
    pBank->Close();
    EXPECT_EQ(pBank->Read(0, nullptr, -1), K_FAIL);
    EXPECT_TRUE(readRaw(pBank, 0).empty()) << "a closed bank reads nothing";
    pBank->Release();
}

// While WriteFile is made to fail, AddEntry must fail, and a fresh open must still see only the
// one old entry with its old bytes.
TEST_F(BankStandInTest, FailedAppendLeavesTheBankAsItWas)
{
    BankWriter writer;
    writer.setEntry(0, textBytes("kept"));
    ASSERT_TRUE(writer.write(path("B")));
    IDBBank* pBank = openBankFiles(path("B.dbt"), path("B.db"));
    ASSERT_NE(pBank, nullptr);
    const Bytes block = textBytes("lost");
    DBBuffer buffer{const_cast<std::uint8_t*>(block.data()), 4};
    platformSetFailures("WriteFile");
    EXPECT_EQ(pBank->AddEntry(&buffer, nullptr, -1), K_FAIL);
    // The empty list turns the injected failures off before Release and the reopen, so only the
    // append is affected.
    platformSetFailures("");
    pBank->Release();
    pBank = openBankFiles(path("B.dbt"), path("B.db"));
    ASSERT_NE(pBank, nullptr);
    std::int32_t nCount = 0;
    pBank->GetEntryCount(&nCount);
    EXPECT_EQ(nCount, 1);
    EXPECT_EQ(readRaw(pBank, 0), textBytes("kept"));
    pBank->Release();
}

// The count file is a data handle on a path that need not exist. Reading it fails and creates
// nothing, and only the first Write brings the file into being.
TEST_F(BankStandInTest, CountFileIsCreatedByItsFirstWrite)
{
    const std::string sCount = path("RQ5_DATA_TMP_SIZE.stm");
    IDataHandle* pHandle = openDataHandle(sCount);
    ASSERT_NE(pHandle, nullptr) << "a missing file in an existing folder opens";
    std::uint32_t nCount = 7;
    EXPECT_EQ(pHandle->Seek(0), K_OK);
    // Reading four bytes from the file that does not exist yet fails and leaves nCount at 7.
    EXPECT_EQ(pHandle->Read(&nCount, 4), K_FAIL);
    EXPECT_EQ(nCount, 7u);
    EXPECT_FALSE(std::filesystem::exists(sCount)) << "nothing is created by reading";
    nCount = 3;
    EXPECT_EQ(pHandle->Write(&nCount, 4), K_OK);
    EXPECT_EQ(pHandle->Close(), K_OK);
    pHandle->Release();

    pHandle = openDataHandle(sCount);
    ASSERT_NE(pHandle, nullptr);
    nCount = 0;
    EXPECT_EQ(pHandle->Seek(0), K_OK);
    EXPECT_EQ(pHandle->Read(&nCount, 4), K_OK);
    EXPECT_EQ(nCount, 3u);
    // Writing 4 after seeking back to 0 overwrites the stored 3, so the size stays at 4 bytes
    // instead of growing to 8.
    nCount = 4;
    EXPECT_EQ(pHandle->Seek(0), K_OK);
    EXPECT_EQ(pHandle->Write(&nCount, 4), K_OK);
    std::int32_t nSize = 0;
    EXPECT_EQ(pHandle->GetSize(&nSize), K_OK);
    EXPECT_EQ(nSize, 4);
    pHandle->Release();

    // A file inside a folder that does not exist cannot be opened at all.
    EXPECT_EQ(openDataHandle(path("NoFolder/x.stm")), nullptr);
    std::int32_t nMode = 1;
    // Made directly through the loader with mode 1, the handle refuses Open parameters that name
    // mode 2, and then stays unopened.
    auto* pRaw = static_cast<IDataHandle*>(makeThroughLoader(IID_IDataHandle, &nMode));
    ASSERT_NE(pRaw, nullptr);
    const DataHandleOpenParams wrongMode{2, sCount.c_str()};
    EXPECT_EQ(pRaw->Open(&wrongMode), K_FAIL);
    EXPECT_EQ(pRaw->Read(&nCount, 4), K_FAIL) << "not open";
    pRaw->Release();
}

// Each case overwrites one 32-bit field in a fresh copy of the two-entry index and reopens the
// bank. Damage to magic, version or a count the file cannot hold must refuse the open. A bad field
// at offset 20 or 24, or a lowered count, only costs entry 1, and entry 0 must still read.
TEST_F(BankStandInTest, DamagedIndexesAreRefusedOrLimitedToTheirEntry)
{
    BankWriter writer;
    writer.setEntry(0, textBytes("zero"));
    writer.setEntry(1, textBytes("one"));
    ASSERT_TRUE(writer.write(path("D")));
    std::ifstream in(path("D.db"), std::ios::binary);
    const Bytes index{std::istreambuf_iterator<char>(in), {}};
    in.close();

    struct Case
    {
        const char* pszWhat;
        std::size_t nAt;
        std::uint32_t nValue;
        bool bOpens;
        bool bEntry1;
    };
    const Case cases[] = {
        {"magic", 0, 0x58585858u, false, false},
        {"version", 4, 2, false, false},
        {"count past the file", 8, 3, false, false},
        {"huge count", 8, 0xFFFFFFF0u, false, false},
        {"offset past the data", 20, 0x7FFFFFF0u, true, false},
        {"length past the data", 24, 1000, true, false},
        {"offset inside the header", 20, 2, true, false},
        {"count lowered", 8, 1, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszWhat);
        Bytes damaged = index;
        // The damaged copy replaces D.db, while D.dbt keeps its original contents in every case.
        putU32(damaged.data() + c.nAt, c.nValue);
        std::ofstream(path("D.db"), std::ios::binary).write(reinterpret_cast<const char*>(damaged.data()),
                                                           static_cast<std::streamsize>(damaged.size()));
        IDBBank* pBank = openBankFiles(path("D.dbt"), path("D.db"));
        EXPECT_EQ(pBank != nullptr, c.bOpens);
        if (pBank != nullptr) {
            EXPECT_EQ(readRaw(pBank, 0), textBytes("zero"));
            // bEntry1 is false in every case, so entry 1 must read back empty, which is how
            // readRaw reports a failed read.
            EXPECT_EQ(!readRaw(pBank, 1).empty(), c.bEntry1);
            pBank->Release();
        }
    }
}

} // namespace
