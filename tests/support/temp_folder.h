#pragma once
// A fresh folder per test (removed afterwards) and no failure switches left
// over from another test.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/failure.h"

class TempFolderTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        platformSetFailures("");
        // A parameterised test's name holds a '/': one folder, not two.
        std::string sName = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::replace(sName.begin(), sName.end(), '/', '_');
        m_dir = std::filesystem::temp_directory_path() / ("rq5_" + std::to_string(::getpid()) + "_" + sName);
        std::filesystem::remove_all(m_dir);
        std::filesystem::create_directories(m_dir);
    }
    void TearDown() override
    {
        platformSetFailures("");
        std::filesystem::remove_all(m_dir);
    }

    std::string path(const std::string& sRelative) const { return (m_dir / sRelative).string(); }

    static std::string contents(const std::string& sPath)
    {
        std::ifstream in(sPath, std::ios::binary);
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

    std::filesystem::path m_dir;
};
