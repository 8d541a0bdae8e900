/*
 * Tests how Windows-style paths resolve against a temporary folder filled in SetUp. Backslashes,
 * doubled separators, a leading dot and any letter case resolve to the spelling on disk and return
 * true. Missing parts keep the caller's spelling and return false. With no base, resolution starts
 * from the working directory, and the program directory matches GetModuleFileNameA.
 */
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "platform/paths.h"
#include "temp_folder.h"
#include "win32/module.h"

namespace fs = std::filesystem;

namespace {

class PathResolverTest : public TempFolderTest
{
protected:
    // Creates one existing directory pair and three one-byte files, so the cases have real entries
    // to match against.
    void SetUp() override
    {
        TempFolderTest::SetUp();
        fs::create_directories(m_dir / "Data" / "DB");
        fs::create_directories(m_dir / "Data" / "Music");
        std::ofstream(m_dir / "Data" / "DB" / "MainDB.dbt") << "x";
        std::ofstream(m_dir / "Data" / "Music" / "1.xfx") << "x";
        std::ofstream(m_dir / "Logo.tyf") << "x";
    }
};

TEST_F(PathResolverTest, WindowsPathsFindTheFileThatExists)
{
    struct Case { const char* pszPath; const char* pszExpected; };
    const Case cases[] = {
        {"Data\\DB\\MainDB.dbt", "Data/DB/MainDB.dbt"},
        {"Data/Music/1.xfx", "Data/Music/1.xfx"},
        {"data\\music\\1.XFX", "Data/Music/1.xfx"},
        {"LOGO.TYF", "Logo.tyf"},
        {"Data\\\\DB\\MAINDB.DBT", "Data/DB/MainDB.dbt"},
        {".\\Data\\DB", "Data/DB"},
    };
    const std::string sBase = m_dir.string();
    for (const Case& c : cases) {
        std::string sResolved;
        EXPECT_TRUE(platformResolvePath(c.pszPath, sResolved, sBase.c_str())) << c.pszPath;
        EXPECT_EQ(sResolved, (m_dir / c.pszExpected).string()) << c.pszPath;
    }
}

TEST_F(PathResolverTest, MissingPartsKeepTheirSpellingForCreation)
{
    std::string sResolved;
    const std::string sBase = m_dir.string();
    // Data and DB exist, so they take the spelling on disk, while New.tmp keeps the caller's. The
    // result is false because the file is absent.
    EXPECT_FALSE(platformResolvePath("data\\db\\New.tmp", sResolved, sBase.c_str()));
    EXPECT_EQ(sResolved, (m_dir / "Data/DB/New.tmp").string());
    EXPECT_FALSE(platformResolvePath("GameProgress\\Save1", sResolved, sBase.c_str()));
    EXPECT_EQ(sResolved, (m_dir / "GameProgress/Save1").string());
    // A null path returns false even without a base.
    EXPECT_FALSE(platformResolvePath(nullptr, sResolved));
}

TEST_F(PathResolverTest, RelativeToWorkingDirectoryAndBesideProgram)
{
    const fs::path old = fs::current_path();
    // Without a base, the working directory is used and the result stays relative. The old
    // directory is restored afterwards.
    fs::current_path(m_dir);
    std::string sResolved;
    EXPECT_TRUE(platformResolvePath("DATA\\db\\maindb.DBT", sResolved));
    EXPECT_EQ(sResolved, "Data/DB/MainDB.dbt");
    fs::current_path(old);

    char szProgram[4096];
    ASSERT_GT(GetModuleFileNameA(nullptr, szProgram, sizeof(szProgram)), 0u);
    EXPECT_EQ(fs::path(szProgram).parent_path().string(), platformProgramDirectory());
    EXPECT_TRUE(platformResolveBesideProgram(fs::path(szProgram).filename().string().c_str(), sResolved));
    char szSmall[4];
    // A 4-byte buffer takes 3 characters and a terminator, and the call returns 3.
    EXPECT_EQ(GetModuleFileNameA(nullptr, szSmall, sizeof(szSmall)), 3u);
    EXPECT_EQ(szSmall[3], '\0');
}

} // namespace
