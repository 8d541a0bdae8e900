/*
 * TempFolderTest gives each test a ScratchFolder named after the test, made in SetUp and removed
 * in TearDown. Failure switches are cleared both before the test and after it. The helpers build
 * paths inside the folder and read or write whole files in binary.
 */
#pragma once
// A fresh folder per test (removed afterwards) and no failure switches left
// over from another test.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/failure.h"
#include "scratch_folder.h"

class TempFolderTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        platformSetFailures("");
        // A parameterised test's name holds a '/': one folder, not two.
        std::string sName = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::replace(sName.begin(), sName.end(), '/', '_');
        // A folder that cannot be made throws ScratchError, which fails the test in SetUp.
        m_pFolder = std::make_unique<ScratchFolder>(sName);
        m_dir = m_pFolder->path();
    }
    void TearDown() override
    {
        platformSetFailures("");
        m_pFolder.reset();
    }

    std::string path(const std::string& sRelative) const { return (m_dir / sRelative).string(); }

    static std::string contents(const std::string& sPath)
    {
        std::ifstream in(sPath, std::ios::binary);
        // A file that cannot be opened reads as an empty string.
        return {std::istreambuf_iterator<char>(in), {}};
    }
    static std::vector<std::uint8_t> contentBytes(const std::string& sPath)
    {
        const std::string s = contents(sPath);
        return {s.begin(), s.end()};
    }
    static void writeText(const std::string& sPath, const std::string& sText)
    {
        std::ofstream(sPath, std::ios::binary) << sText;
    }

    std::unique_ptr<ScratchFolder> m_pFolder;
    std::filesystem::path m_dir;
};
