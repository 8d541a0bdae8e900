/*
 * Tests the file component made through the loader, which keeps ten numbered slots, 0 to 9, each
 * holding one open file in a read or write mode. A file is opened into a slot the caller names,
 * and Read, Write, Seek, GetHandle and Close then work by slot number; reading a write slot or
 * writing a read slot fails. Platform failure injection forces WriteFile and CreateFileA to fail,
 * to check that errors reach the caller. Releasing the component closes whatever is still open.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "IKFile32.h"
#include "loader_client.h"
#include "platform/failure.h"
#include "temp_folder.h"
#include "win32/files.h"

namespace {

namespace fs = std::filesystem;

class KoraFile32Test : public TempFolderTest
{
protected:
    void SetUp() override
    {
        TempFolderTest::SetUp();
        // Made through the loader, as the settings code does.
        m_pFile = static_cast<IKFile32*>(makeThroughLoader(IID_IKFile32, nullptr));
        ASSERT_NE(m_pFile, nullptr);
    }
    void TearDown() override
    {
        if (m_pFile != nullptr) {
            // Release must reach 0 because the fixture holds the only reference.
            EXPECT_EQ(m_pFile->Release(), 0);
        }
        TempFolderTest::TearDown();
    }

    IKFile32* m_pFile = nullptr;
};

TEST_F(KoraFile32Test, SettingsLikeFileWritesAndReadsBack)
{
    const std::string sPath = path("System.setting");
    const std::uint16_t nSlot = m_pFile->FindFreeSlot();
    ASSERT_EQ(nSlot, 0);
    ASSERT_EQ(m_pFile->Open(FILEMODE_WRITE, sPath.c_str(), nSlot), K_OK);
    EXPECT_EQ(m_pFile->GetMode(nSlot), FILEMODE_WRITE);
    // Three 4-byte values make 12 bytes: seeking to offset 4 lands on the second value, 5.
    const std::int32_t values[3] = {50, 5, 77};
    for (std::int32_t n : values) {
        EXPECT_EQ(m_pFile->Write(nSlot, &n, 4), K_OK);
    }
    EXPECT_EQ(m_pFile->Read(nSlot, nullptr, 0), K_FAIL) << "no reading from a write slot";
    EXPECT_NE(m_pFile->Close(nSlot), FALSE);
    EXPECT_EQ(m_pFile->GetMode(nSlot), FILEMODE_FREE);

    ASSERT_EQ(m_pFile->Open(FILEMODE_READ, sPath.c_str(), 3), K_OK);
    EXPECT_EQ(m_pFile->Write(3, values, 4), K_FAIL) << "no writing to a read slot";
    std::int32_t nRead = 0;
    std::uint32_t nPosition = 99;
    // nPosition starts at 99 so that the check shows Seek really wrote the new offset.
    EXPECT_EQ(m_pFile->Seek(3, 4, KFILESEEK_BEGIN, &nPosition), K_OK);
    EXPECT_EQ(nPosition, 4u);
    EXPECT_EQ(m_pFile->Read(3, &nRead, 4), K_OK);
    EXPECT_EQ(nRead, 5);
    EXPECT_NE(m_pFile->GetHandle(3), nullptr);
    // Only 4 bytes are left: an 8-byte read is refused and touches nothing.
    std::int32_t pair[2] = {-1, -2};
    EXPECT_EQ(m_pFile->Read(3, pair, 8), K_FAIL);
    EXPECT_EQ(pair[0], -1);
    EXPECT_EQ(m_pFile->Read(3, &nRead, 4), K_OK);
    EXPECT_EQ(nRead, 77);
}

TEST_F(KoraFile32Test, SlotsAreTakenInOrderAndNotTwice)
{
    const std::string sPath = path("a.bin");
    std::ofstream(sPath) << "x";
    ASSERT_EQ(m_pFile->Open(FILEMODE_READ, sPath.c_str(), 0), K_OK);
    ASSERT_EQ(m_pFile->Open(FILEMODE_READ, sPath.c_str(), 1), K_OK);
    EXPECT_EQ(m_pFile->FindFreeSlot(), 2);
    // A refused open on a taken slot leaves that slot in read mode and creates no file.
    EXPECT_EQ(m_pFile->Open(FILEMODE_WRITE, path("b.bin").c_str(), 0), K_FAIL) << "slot 0 is taken";
    EXPECT_EQ(m_pFile->GetMode(0), FILEMODE_READ);
    EXPECT_FALSE(fs::exists(path("b.bin")));
    // Slots 2 to 9 fill the rest; with all ten taken, FindFreeSlot gives KFILE32_NO_SLOT.
    for (std::uint16_t nSlot = 2; nSlot < 10; ++nSlot) {
        ASSERT_EQ(m_pFile->Open(FILEMODE_READ, sPath.c_str(), nSlot), K_OK);
    }
    EXPECT_EQ(m_pFile->FindFreeSlot(), KFILE32_NO_SLOT);
    // Mode 13 uses no slot, so it works with every slot taken.
    EXPECT_EQ(m_pFile->Open(FILEMODE_TEST, sPath.c_str(), 0), K_OK);
    EXPECT_EQ(m_pFile->Open(FILEMODE_TEST, path("missing").c_str(), 0), K_FAIL);
    EXPECT_EQ(m_pFile->GetMode(0), FILEMODE_READ);
    // The release in TearDown closes all ten.
}

TEST_F(KoraFile32Test, ModesOnMissingAndExistingFiles)
{
    EXPECT_EQ(m_pFile->Open(FILEMODE_READ, path("missing").c_str(), 4), K_FAIL);
    EXPECT_EQ(m_pFile->GetMode(4), FILEMODE_FREE);

    const std::string sExisting = path("hundred.bin");
    std::ofstream(sExisting, std::ios::binary) << std::string(100, 'o');
    // Write-existing neither truncates nor appends: the ten bytes replace the start of the 100,
    // and the other 90 remain.
    ASSERT_EQ(m_pFile->Open(FILEMODE_WRITE_EXISTING, sExisting.c_str(), 0), K_OK);
    EXPECT_EQ(m_pFile->Write(0, "0123456789", 10), K_OK);
    m_pFile->Close(0);
    EXPECT_EQ(contents(sExisting), "0123456789" + std::string(90, 'o'));

    // The same mode creates the file when it is missing.
    ASSERT_EQ(m_pFile->Open(FILEMODE_WRITE_EXISTING, path("new.bin").c_str(), 0), K_OK);
    m_pFile->Close(0);
    EXPECT_TRUE(fs::exists(path("new.bin")));

    // An unknown mode such as 99 reports success but leaves slot 0 free.
    EXPECT_EQ(m_pFile->Open(99, sExisting.c_str(), 0), K_OK) << "other modes open nothing";
    EXPECT_EQ(m_pFile->GetMode(0), FILEMODE_FREE);
}

TEST_F(KoraFile32Test, OutOfRangeSlotsAndFailedWritesAreReported)
{
    // Slot 10 lies past the last of the ten, so GetMode answers -1 and GetHandle answers null.
    EXPECT_EQ(m_pFile->GetMode(10), -1);
    EXPECT_EQ(m_pFile->GetHandle(10), nullptr);
    EXPECT_EQ(m_pFile->Open(FILEMODE_WRITE, path("x").c_str(), 10), K_FAIL);
    EXPECT_EQ(m_pFile->Seek(5, 0, KFILESEEK_BEGIN, nullptr), K_FAIL) << "free slot";
    EXPECT_EQ(m_pFile->Close(5), FALSE);

    ASSERT_EQ(m_pFile->Open(FILEMODE_WRITE, path("full.bin").c_str(), 0), K_OK);
    platformSetFailures("WriteFile");
    EXPECT_EQ(m_pFile->Write(0, "abcd", 4), K_FAIL);
    // The failure is keyed to this one path, so only the open of locked.bin fails, and slot 1
    // stays free.
    platformSetFailures(("CreateFileA:" + path("locked.bin")).c_str());
    EXPECT_EQ(m_pFile->Open(FILEMODE_WRITE, path("locked.bin").c_str(), 1), K_FAIL);
    EXPECT_EQ(m_pFile->GetMode(1), FILEMODE_FREE);
}

} // namespace
