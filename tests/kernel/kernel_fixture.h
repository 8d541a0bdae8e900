#pragma once
// A kernel started in this process on the sample data in the folder the
// program is placed in (rq5_test OWN_FOLDER), with its message boxes
// recorded instead of shown. A test may change the set there: the next test
// of the same process finds it put back. In a program that is not placed
// every test fails at once, before the set beside it is touched.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "kernel/game_kernel.h"
#include "sample_data_folder.h"

class KernelFixture : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Makes the kernel as the program entry does; Init is left to the test.
    GameKernel& makeKernel();
    std::int32_t initKernel();
    // Releases the kernel (its shutdown runs).
    void releaseKernel();

    // The placed program's folder: its sample set, where the kernel looks.
    std::filesystem::path m_dataFolder;
    std::filesystem::path m_previousFolder;
    GameKernel* m_pKernel = nullptr;
    HWND m_hWnd = nullptr;
    // "caption: text" of every message box.
    std::vector<std::string> m_boxes;
};
