#pragma once
// A kernel started in this process on a fresh copy of the sample data, with
// its message boxes recorded instead of shown.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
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

    std::unique_ptr<ScratchFolder> m_pData;
    std::filesystem::path m_previousFolder;
    GameKernel* m_pKernel = nullptr;
    HWND m_hWnd = nullptr;
    // "caption: text" of every message box.
    std::vector<std::string> m_boxes;
};
