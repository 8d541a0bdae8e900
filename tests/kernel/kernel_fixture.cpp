#include "kernel_fixture.h"

#include "InterfaceIds.h"
#include "kernel/program_entry.h"
#include "own_program_folder.h"
#include "platform/failure.h"
#include "platform/paths.h"
#include "win32/window.h"

void KernelFixture::SetUp()
{
    platformSetFailures("");
    m_dataFolder = platformProgramDirectory();
    // Anywhere else the sample set refreshed below may be the player's.
    ASSERT_TRUE(isPlacedRun()) << "the kernel fixture runs only placed in a folder of its own "
                               << "(rq5_test OWN_FOLDER), not from " << m_dataFolder;
    // The first test finds the set as placed; a later one in the same
    // process, whatever the test before it changed.
    static bool s_bSetUsed = false;
    if (s_bSetUsed) {
        ASSERT_TRUE(refreshSampleData(m_dataFolder)) << m_dataFolder;
    }
    s_bSetUsed = true;
    m_previousFolder = std::filesystem::current_path();
    std::filesystem::current_path(m_dataFolder);
}

void KernelFixture::TearDown()
{
    releaseKernel();
    // The window outlives the test unless destroyed, and the first left
    // standing stays the main window that input goes to. Its destruction
    // posts the quit the game leaves on; the queue is emptied of it and of
    // what the test left there. (That a quit was once posted stays known to
    // the process; no kernel test reads it.)
    DestroyWindow(m_hWnd);
    MSG msg{};
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    }
    platformSetFailures("");
    if (!m_previousFolder.empty()) {
        std::filesystem::current_path(m_previousFolder);
    }
}

GameKernel& KernelFixture::makeKernel()
{
    registerMainWindowClass(nullptr);
    m_hWnd = CreateWindowExA(WS_EX_APPWINDOW, "RQ5", "RQ5", WS_POPUP, 0, 0, 800, 600, nullptr, nullptr, nullptr,
                             nullptr);
    EXPECT_NE(m_hWnd, nullptr);
    IKUnknown* pObject = CreateInstance();
    void* pKernel = nullptr;
    EXPECT_EQ(pObject->QueryInterface(IID_IRQ5Kernel, &pKernel), K_OK);
    EXPECT_EQ(pObject->Release(), 1);
    m_pKernel = static_cast<GameKernel*>(static_cast<IRQ5Kernel*>(pKernel));
    m_pKernel->m_messageBox = [this](HWND, const char* pszText, const char* pszCaption, UINT) {
        m_boxes.push_back(std::string(pszCaption) + ": " + pszText);
        return 1;
    };
    return *m_pKernel;
}

std::int32_t KernelFixture::initKernel()
{
    if (m_pKernel == nullptr) {
        makeKernel();
    }
    const KernelStartRecord record{nullptr, m_hWnd, 800, 600, 0, 0};
    return m_pKernel->Init(&record);
}

void KernelFixture::releaseKernel()
{
    if (m_pKernel != nullptr) {
        EXPECT_EQ(m_pKernel->Release(), 0);
        m_pKernel = nullptr;
    }
}
