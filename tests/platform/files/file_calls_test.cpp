/*
 * Tests the Win32 file calls against real files in the temporary folder of the TempFolderTest
 * fixture, whose m_dir, path, writeText and contents helpers set up and read back each file. Paths
 * are given as a Windows program writes them, with backslashes and any case, and must still reach
 * the files on disk. The tests cover open dispositions, reading and writing, seeking and file
 * size, read-only mappings, and folder creation. They also cover renaming, deletion, wildcard
 * search, FILETIME conversion, and the switches that make named calls fail on demand.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/failure.h"
#include "temp_folder.h"
#include "win32/files.h"

namespace {

namespace fs = std::filesystem;

using FileCallsTest = TempFolderTest;

TEST_F(FileCallsTest, WindowsPathsReachFilesWhateverTheirCaseAndSlashes)
{
    std::filesystem::create_directories(m_dir / "Data" / "DB");
    writeText(path("Data/DB/MainDB.dbt"), "bank");
    // The m_dir part stays as on disk; only the part after it changes case and uses backslashes,
    // so each component must be matched without regard to case.
    const std::string sWindows = m_dir.string() + "\\DATA\\db\\maindb.DBT";
    HANDLE h = CreateFileA(sWindows.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    // Zeroed and larger than the file, so after the 4-byte read the text is terminated for
    // EXPECT_STREQ.
    char szText[8] = {};
    DWORD nRead = 0;
    EXPECT_TRUE(ReadFile(h, szText, sizeof(szText), &nRead, nullptr)) << "a short read at the end is success";
    EXPECT_EQ(nRead, 4u);
    EXPECT_STREQ(szText, "bank");
    EXPECT_TRUE(CloseHandle(h));
}

TEST_F(FileCallsTest, DispositionsFollowTheirRules)
{
    const std::string sFile = path("a.bin");
    struct Case
    {
        DWORD dwDisposition;
        bool bExistsBefore;
        bool bOpens;
        // Null where the open is expected to fail, since such a case skips the write.
        const char* pszAfterWrite; // file contents after writing "xy" at the start
    };
    // Each case starts from a file that holds 12345 or does not exist. OPEN_EXISTING on 12345
    // overwrites only the first two bytes, giving xy345, while CREATE_ALWAYS and TRUNCATE_EXISTING
    // empty the file first, giving xy.
    const Case cases[] = {
        {CREATE_NEW, false, true, "xy"},      {CREATE_NEW, true, false, "12345"},
        {CREATE_ALWAYS, true, true, "xy"},    {OPEN_EXISTING, false, false, nullptr},
        {OPEN_EXISTING, true, true, "xy345"}, {OPEN_ALWAYS, false, true, "xy"},
        {TRUNCATE_EXISTING, true, true, "xy"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dwDisposition);
        // Removed first, so each case starts from its own bExistsBefore state and not from what
        // the previous case left.
        fs::remove(sFile);
        if (c.bExistsBefore) {
            writeText(sFile, "12345");
        }
        HANDLE h = CreateFileA(sFile.c_str(), GENERIC_WRITE, 0, nullptr, c.dwDisposition, FILE_ATTRIBUTE_NORMAL, nullptr);
        EXPECT_EQ(h != INVALID_HANDLE_VALUE, c.bOpens);
        if (h == INVALID_HANDLE_VALUE) {
            // A refused open must neither create nor delete the file.
            EXPECT_EQ(fs::exists(sFile), c.bExistsBefore);
            continue;
        }
        DWORD nWritten = 0;
        EXPECT_TRUE(WriteFile(h, "xy", 2, &nWritten, nullptr));
        EXPECT_EQ(nWritten, 2u);
        CloseHandle(h);
        EXPECT_EQ(contents(sFile), c.pszAfterWrite);
    }
}

TEST_F(FileCallsTest, SeekSizeAndMappedViewAgree)
{
    const std::string sFile = path("seek.bin");
    writeText(sFile, "0123456789");
    HANDLE h = CreateFileA(sFile.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    // Seeded with 7, so the check below shows that GetFileSize writes the high half.
    DWORD nHigh = 7;
    EXPECT_EQ(GetFileSize(h, &nHigh), 10u);
    EXPECT_EQ(nHigh, 0u);
    // FILE_END with -3 on a 10-byte file gives 7, then FILE_CURRENT with +1 gives 8, so the next
    // byte read is '8'.
    EXPECT_EQ(SetFilePointer(h, -3, nullptr, FILE_END), 7u);
    EXPECT_EQ(SetFilePointer(h, 1, nullptr, FILE_CURRENT), 8u);
    char c = 0;
    DWORD nRead = 0;
    ASSERT_TRUE(ReadFile(h, &c, 1, &nRead, nullptr));
    EXPECT_EQ(c, '8');
    // A position before the start is refused with INVALID_SET_FILE_POINTER.
    EXPECT_EQ(SetFilePointer(h, -1, nullptr, FILE_BEGIN), INVALID_SET_FILE_POINTER);

    HANDLE hMap = CreateFileMappingA(h, nullptr, PAGE_READONLY, 0, 0, nullptr);
    ASSERT_NE(hMap, nullptr);
    const void* pView = MapViewOfFile(hMap, FILE_MAP_READ, 0, 0, 0);
    ASSERT_NE(pView, nullptr);
    // Both handles are closed before the view is read.
    CloseHandle(hMap);
    CloseHandle(h);
    EXPECT_EQ(std::memcmp(pView, "0123456789", 10), 0) << "a view outlives its handles";
    EXPECT_TRUE(UnmapViewOfFile(pView));
    // A view can be unmapped only once; a second call on the same address fails.
    EXPECT_FALSE(UnmapViewOfFile(pView));
}

TEST_F(FileCallsTest, EmptyFilesDirectoriesAndClosedHandlesAreRefused)
{
    writeText(path("empty.bin"), "");
    HANDLE h = CreateFileA(path("empty.bin").c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    // A zero-length file has nothing to map, so the mapping call returns null.
    EXPECT_EQ(CreateFileMappingA(h, nullptr, PAGE_READONLY, 0, 0, nullptr), nullptr);
    CloseHandle(h);
    // A directory path cannot be opened as a file.
    EXPECT_EQ(CreateFileA(m_dir.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr), INVALID_HANDLE_VALUE);
    EXPECT_FALSE(CloseHandle(INVALID_HANDLE_VALUE));
    DWORD n = 0;
    EXPECT_FALSE(ReadFile(INVALID_HANDLE_VALUE, &n, 4, &n, nullptr));
    EXPECT_FALSE(WriteFile(nullptr, "x", 1, &n, nullptr));
}

TEST_F(FileCallsTest, FolderCallsCreateRenameDeleteAndFind)
{
    EXPECT_TRUE(CreateDirectoryA(path("GameProgress").c_str(), nullptr));
    // Names are matched without regard to case, so the lower-case name finds the folder made
    // above.
    EXPECT_FALSE(CreateDirectoryA(path("gameprogress").c_str(), nullptr)) << "it exists, in another case";
    writeText(path("GameProgress/Progress0.sav"), "old");
    writeText(path("GameProgress/Progress3.sav"), "three");
    writeText(path("GameProgress/new.tmp"), "new");

    // Without MOVEFILE_REPLACE_EXISTING the move is refused because the target exists. With it, a
    // target named in another case replaces the existing file, which keeps its on-disk name
    // Progress0.sav, as the search below shows.
    EXPECT_FALSE(MoveFileExA(path("GameProgress/new.tmp").c_str(), path("GameProgress/Progress0.sav").c_str(), 0));
    EXPECT_TRUE(MoveFileExA(path("GameProgress/new.tmp").c_str(), path("GameProgress/progress0.SAV").c_str(),
                            MOVEFILE_REPLACE_EXISTING));
    EXPECT_EQ(contents(path("GameProgress/Progress0.sav")), "new");

    WIN32_FIND_DATAA data{};
    // The pattern uses a backslash, upper case and ? for one character. It matches both saves but
    // not new.tmp, which was moved away, and returns names as stored on disk.
    HANDLE hFind = FindFirstFileA(path("GameProgress\\PROGRESS?.sav").c_str(), &data);
    ASSERT_NE(hFind, INVALID_HANDLE_VALUE);
    std::vector<std::string> names{data.cFileName};
    while (FindNextFileA(hFind, &data)) {
        names.emplace_back(data.cFileName);
    }
    EXPECT_TRUE(FindClose(hFind));
    // Sorted because the order in which names are found is not part of the check.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"Progress0.sav", "Progress3.sav"}));
    EXPECT_EQ(FindFirstFileA(path("GameProgress/Progress1.sav").c_str(), &data), INVALID_HANDLE_VALUE);

    EXPECT_TRUE(DeleteFileA(path("GameProgress/Progress3.sav").c_str()));
    EXPECT_FALSE(DeleteFileA(path("GameProgress/Progress3.sav").c_str()));
}

TEST_F(FileCallsTest, FileTimesBecomeCalendarDates)
{
    // 2001-02-03 09:05:07.250 UTC in 100 ns ticks since 1601.
    const std::uint64_t nTicks = (981191107ull + 11644473600ull) * 10000000ull + 2500000ull;
    // FILETIME holds the 64-bit tick count as a low and a high DWORD. The 11644473600 seconds move
    // a Unix time to FILETIME's base, and the 2500000 ticks of 100 ns are the 250 ms checked
    // below.
    const FILETIME ft{static_cast<DWORD>(nTicks), static_cast<DWORD>(nTicks >> 32)};
    SYSTEMTIME st{};
    ASSERT_TRUE(FileTimeToSystemTime(&ft, &st));
    EXPECT_EQ(st.wYear, 2001);
    EXPECT_EQ(st.wMonth, 2);
    EXPECT_EQ(st.wDay, 3);
    EXPECT_EQ(st.wDayOfWeek, 6);
    EXPECT_EQ(st.wHour, 9);
    EXPECT_EQ(st.wMinute, 5);
    EXPECT_EQ(st.wSecond, 7);
    EXPECT_EQ(st.wMilliseconds, 250);

    ::setenv("TZ", "UTC-8", 1);
    ::tzset();
    // POSIX TZ names the offset west of UTC, so UTC-8 is eight hours ahead and the local hour is 9
    // + 8 = 17.
    FILETIME local{};
    ASSERT_TRUE(FileTimeToLocalFileTime(&ft, &local));
    ASSERT_TRUE(FileTimeToSystemTime(&local, &st));
    EXPECT_EQ(st.wHour, 17);
}

TEST_F(FileCallsTest, FailureSwitchesMakeEachCallFail)
{
    const std::string sFile = path("f.bin");
    writeText(sFile, "abc");
    // Names in the switch list are comma-separated. CreateFileA is not among them, so the open
    // succeeds while both transfers fail.
    platformSetFailures("WriteFile,ReadFile");
    HANDLE h = CreateFileA(sFile.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    DWORD n = 0;
    char sz[4];
    EXPECT_FALSE(WriteFile(h, "x", 1, &n, nullptr));
    EXPECT_FALSE(ReadFile(h, sz, 3, &n, nullptr));
    CloseHandle(h);
    // A name followed by a colon and a path limits the switch to calls on that one file.
    platformSetFailures(("CreateFileA:" + sFile).c_str());
    EXPECT_EQ(CreateFileA(sFile.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr), INVALID_HANDLE_VALUE);
}

} // namespace
