// The window system and its one message queue.
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "part_in_child.h"
#include "platform/input.h"
#include "platform/program.h"
#include "win32/messagebox.h"
#include "win32/shell.h"
#include "win32/window.h"

namespace {

// Every message the window procedure receives, in arrival order. SetUp clears it after the window
// exists, so the messages sent while creating the window are not counted.
std::vector<UINT> g_handled;
// Whether WM_DESTROY posts a quit. SetUp turns it on for each test; TearDown turns it off before
// destroying the window, so that teardown leaves no WM_QUIT behind.
bool g_bQuitOnDestroy = true;

// Records the message, then hands it to DefWindowProcA. The default handling of WM_CLOSE destroys
// the window, which brings WM_DESTROY here and posts a quit with code 7. That chain is what the
// close test checks.
LRESULT testWindowProc(HWND hWnd, UINT nMessage, WPARAM wParam, LPARAM lParam)
{
    g_handled.push_back(nMessage);
    if (nMessage == WM_DESTROY && g_bQuitOnDestroy) {
        PostQuitMessage(7);
    }
    return DefWindowProcA(hWnd, nMessage, wParam, lParam);
}

class WindowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        WNDCLASSA windowClass{};
        windowClass.lpfnWndProc = testWindowProc;
        windowClass.lpszClassName = "RQ5";
        windowClass.hCursor = LoadCursorA(nullptr, IDC_ARROW);
        RegisterClassA(&windowClass);
        // The class is registered as "RQ5" but created as "rq5". The assertion that follows passes
        // only because class names match in any case, as the FindWindow tests also expect.
        m_hWnd = CreateWindowExA(WS_EX_APPWINDOW, "rq5", "RQ5", WS_POPUP, 0, 0, 800, 600, nullptr, nullptr,
                                 nullptr, nullptr);
        ASSERT_NE(m_hWnd, nullptr);
        g_handled.clear();
        g_bQuitOnDestroy = true;
    }

    // A window lives until destroyed, and the first one left standing stays
    // the main window that input goes to: each test's window goes with it,
    // quietly, and what it left in the queue too.
    void TearDown() override
    {
        g_bQuitOnDestroy = false;
        DestroyWindow(m_hWnd);
        // Passing a null handle removes what is queued for any window and for the thread itself,
        // such as a quit.
        drain();
    }

    // Removes queued messages for hWnd, or for everything when hWnd is null, and returns their ids
    // in order. It stops right after a WM_QUIT.
    static std::vector<UINT> drain(HWND hWnd = nullptr)
    {
        std::vector<UINT> taken;
        MSG msg{};
        while (PeekMessageA(&msg, hWnd, 0, 0, PM_REMOVE)) {
            taken.push_back(msg.message);
            if (msg.message == WM_QUIT) {
                break;
            }
        }
        return taken;
    }

    HWND m_hWnd = nullptr;
};

TEST_F(WindowTest, MessagesComeInOrderAndFiltersSelectThem)
{
    PostMessageA(m_hWnd, WM_KEYDOWN, 1, 0);
    PostMessageA(m_hWnd, WM_LBUTTONDOWN, 0, MAKELPARAM(10, 20));
    PostMessageA(m_hWnd, WM_KEYUP, 1, 0);

    MSG msg{};
    // The filter range from WM_MOUSEMOVE to WM_MOUSEWHEEL skips the key message queued ahead of
    // the click. PM_NOREMOVE leaves the click in place, so the next peek with PM_REMOVE takes that
    // same message.
    ASSERT_TRUE(PeekMessageA(&msg, m_hWnd, WM_MOUSEMOVE, WM_MOUSEWHEEL, PM_NOREMOVE));
    EXPECT_EQ(msg.message, WM_LBUTTONDOWN);
    EXPECT_EQ(msg.lParam, MAKELPARAM(10, 20));
    ASSERT_TRUE(PeekMessageA(&msg, m_hWnd, WM_MOUSEMOVE, WM_MOUSEWHEEL, PM_REMOVE));
    EXPECT_FALSE(PeekMessageA(&msg, m_hWnd, WM_MOUSEMOVE, WM_MOUSEWHEEL, PM_REMOVE));
    // Only the two keys remain, still in the order they were posted.
    EXPECT_EQ(drain(m_hWnd), (std::vector<UINT>{WM_KEYDOWN, WM_KEYUP}));
    EXPECT_FALSE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
}

TEST_F(WindowTest, CloseDestroysTheWindowAndQuitComesLast)
{
    // A quit, once asked for, stays asked for in the process: in a child.
    runPartInChild([this] {
        PostMessageA(m_hWnd, WM_KEYDOWN, 1, 0);
        EXPECT_FALSE(platformQuitRequested());
        // The close is queued behind the key that was posted before it, which is why WM_KEYDOWN is
        // read first.
        platformRequestClose(); // what closing the window or Alt+F4 does
        EXPECT_TRUE(platformQuitRequested());

        MSG msg{};
        ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
        EXPECT_EQ(msg.message, WM_KEYDOWN);
        ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
        ASSERT_EQ(msg.message, WM_CLOSE);
        EXPECT_EQ(msg.hwnd, m_hWnd);
        TranslateMessage(&msg);
        // Dispatching runs testWindowProc for WM_CLOSE. Its default handling then sends
        // WM_DESTROY, so both appear in g_handled in that order.
        DispatchMessageA(&msg);
        EXPECT_EQ(g_handled, (std::vector<UINT>{WM_CLOSE, WM_DESTROY}));

        // WM_QUIT also reaches a loop that peeks for its own window only.
        ASSERT_TRUE(PeekMessageA(&msg, m_hWnd, 0, 0, PM_REMOVE));
        EXPECT_EQ(msg.message, WM_QUIT);
        // The 7 comes from PostQuitMessage in testWindowProc.
        EXPECT_EQ(msg.wParam, 7u);
        EXPECT_FALSE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) << "WM_QUIT is taken once";

        // The destroyed window takes no more messages.
        EXPECT_FALSE(PostMessageA(m_hWnd, WM_KEYDOWN, 1, 0));
        // Sending to the destroyed window returns 0, and nothing reaches the procedure.
        EXPECT_EQ(SendMessageA(m_hWnd, WM_CLOSE, 0, 0), 0);
        EXPECT_EQ(FindWindowA("RQ5", "RQ5"), nullptr);
    });
}

TEST_F(WindowTest, InputEventsReachTheMainWindowAndMotionIsMerged)
{
    // Fifty moves are merged into one WM_MOUSEMOVE that holds only the last position. At i = 49
    // that is (49, 98).
    for (int i = 0; i < 50; ++i) {
        platformInputMouseTo(i, 2 * i);
    }
    platformInputButton(1, true);
    platformInputKey(0x1C, true);
    platformInputWheel(-1);

    std::vector<MSG> taken;
    MSG msg{};
    while (PeekMessageA(&msg, m_hWnd, 0, 0, PM_REMOVE)) {
        taken.push_back(msg);
    }
    ASSERT_EQ(taken.size(), 4u);
    EXPECT_EQ(taken[0].message, WM_MOUSEMOVE);
    EXPECT_EQ(taken[0].lParam, MAKELPARAM(49, 98)) << "the newest position";
    // Button 1 arrives as the right button.
    EXPECT_EQ(taken[1].message, WM_RBUTTONDOWN);
    EXPECT_EQ(taken[2].message, WM_KEYDOWN);
    EXPECT_EQ(taken[2].wParam, 0x1Cu);
    EXPECT_EQ(taken[3].message, WM_MOUSEWHEEL);
    // A wheel step of -1 becomes a delta of -120, read as a signed value from the high word of
    // wParam.
    EXPECT_EQ(static_cast<std::int16_t>(taken[3].wParam >> 16), -120);
    // Releases the button and the key so no held state carries into later tests, then clears away
    // the release messages.
    platformInputButton(1, false);
    platformInputKey(0x1C, false);
    drain();
}

TEST_F(WindowTest, FloodOfInputNeverPushesOutAClose)
{
    // The close asked for stays asked for in the process: in a child.
    runPartInChild([this] {
        // Alternates down and up for key 0x39, giving 2000 input events queued ahead of the close.
        for (int i = 0; i < 2000; ++i) {
            platformInputKey(0x39, (i % 2) == 0);
        }
        platformRequestClose();
        bool bSawClose = false;
        MSG msg{};
        while (PeekMessageA(&msg, m_hWnd, 0, 0, PM_REMOVE)) {
            bSawClose = bSawClose || msg.message == WM_CLOSE;
        }
        EXPECT_TRUE(bSawClose);
    });
}

// The class name matches in any case, the title only exactly.
TEST_F(WindowTest, FindWindowMatchesTheClassInAnyCaseAndTheTitleExactly)
{
    const struct
    {
        const char* pszClass;
        const char* pszTitle;
        bool bFound;
    } cases[] = {
        {"RQ5", "RQ5", true},   {"rQ5", nullptr, true}, {nullptr, "RQ5", true}, {"RQ", nullptr, false},
        {"RQ55", nullptr, false}, {"RQ6", "RQ5", false},  {nullptr, "rq5", false}, {"RQ5", "RQ", false},
    };
    for (const auto& c : cases) {
        // A row with bFound set must find the test's window; every other row must find nothing.
        EXPECT_EQ(FindWindowA(c.pszClass, c.pszTitle), c.bFound ? m_hWnd : nullptr)
            << (c.pszClass ? c.pszClass : "(any)") << " / " << (c.pszTitle ? c.pszTitle : "(any)");
    }
}

TEST_F(WindowTest, TraceTextsGoNowhereAndUnknownMetricsFailLoudly)
{
    // No trace window exists, so the lookup gives null, and WM_COPYDATA sent to that null handle
    // returns 0.
    EXPECT_EQ(FindWindowA("TMainFrame", "TRACE Window"), nullptr);
    char szText[255] = "trace";
    COPYDATASTRUCT data{0, sizeof(szText), szText};
    EXPECT_EQ(SendMessageA(FindWindowA("TMainFrame", "TRACE Window"), WM_COPYDATA, 0,
                           reinterpret_cast<LPARAM>(&data)),
              0);
    // The class in any case, the title exactly.
    EXPECT_EQ(FindWindowA("rq5", nullptr), m_hWnd);
    EXPECT_EQ(FindWindowA("rQ5", "RQ5"), m_hWnd);
    EXPECT_EQ(FindWindowA(nullptr, "RQ5"), m_hWnd);
    for (const auto& [pszClass, pszTitle] : {std::pair{"rq", "RQ5"}, {"rq5x", "RQ5"}, {"RQ5", "rq5"}}) {
        EXPECT_EQ(FindWindowA(pszClass, pszTitle), nullptr) << pszClass << " " << pszTitle;
    }
    // The screen-saver system command is answered with 0.
    EXPECT_EQ(SendMessageA(m_hWnd, WM_SYSCOMMAND, SC_SCREENSAVE, 0), 0);

    // The screen metrics match the window's 800 by 600.
    EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 800);
    EXPECT_EQ(GetSystemMetrics(SM_CYSCREEN), 600);
    testing::internal::CaptureStderr();
    // An unknown metric index returns 0 and writes "not provided" to stderr.
    EXPECT_EQ(GetSystemMetrics(42), 0);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("not provided"), std::string::npos);
    // The display counter goes from 0 to -1 and back to 0, leaving it balanced.
    EXPECT_EQ(ShowCursor(FALSE), -1);
    EXPECT_EQ(ShowCursor(TRUE), 0);
}

TEST_F(WindowTest, SystemPointerMovesLeaveTheGameCursorWhereTheInputPutIt)
{
    // The start-up centres the game's cursor, then parks the system pointer
    // in the corner and hides it.
    platformSetMousePosition(400, 300);
    // The system pointer moves to the corner, yet the poll still reports the 400, 300 that
    // platformSetMousePosition set.
    EXPECT_TRUE(SetCursorPos(800, 600));
    ShowCursor(FALSE);
    PlatformInputPoll poll{};
    platformPollInput(poll);
    EXPECT_EQ(poll.x, 400);
    EXPECT_EQ(poll.y, 300);
    ShowCursor(TRUE);
}

TEST(ShellExecute, OpenIsLoggedHeadlessAndAnythingElseFailsLoudly)
{
    // Reads ShellExecuteA's result as an integer. Above 32 means success; 32 or less means
    // failure.
    auto code = [](HINSTANCE hResult) { return reinterpret_cast<std::uintptr_t>(hResult); };
    testing::internal::CaptureStderr();
    // Run headless, "open" on a URL only logs the line that starts with "would open".
    EXPECT_GT(code(ShellExecuteA(nullptr, "open", "http://example.invalid/", nullptr, nullptr, SW_SHOWNORMAL)), 32u);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("would open http://example.invalid/"), std::string::npos);

    struct Case { const char* pszOperation; const char* pszFile; const char* pszParameters; };
    const Case refused[] = {
        {"print", "a.txt", nullptr},       // not provided
        {"open", "a.txt", "--flag"},       // parameters are not provided
        {"open", "--help", nullptr},       // would read as an option of the opener
        {"open", "", nullptr},
        {nullptr, "a.txt", nullptr},
    };
    for (const Case& c : refused) {
        // Each refused request returns a failure code of 32 or less.
        EXPECT_LE(code(ShellExecuteA(nullptr, c.pszOperation, c.pszFile, c.pszParameters, nullptr, SW_SHOWNORMAL)),
                  32u)
            << (c.pszFile != nullptr ? c.pszFile : "");
    }
}

TEST(MessageBox, HeadlessBoxesAnswerWithTheirFirstButtonAndAreLoggedInUtf8)
{
    struct Case { UINT nType; int nAnswer; };
    const Case cases[] = {{MB_OK, IDOK},          {MB_OKCANCEL, IDOK},    {MB_YESNO, IDYES},
                          {MB_YESNOCANCEL, IDYES}, {MB_RETRYCANCEL, IDRETRY}, {MB_ABORTRETRYIGNORE, IDABORT}};
    for (const Case& c : cases) {
        // Each box type answers with its first button; MB_ICONWARNING does not change the answer.
        EXPECT_EQ(MessageBoxA(nullptr, "text", "caption", c.nType | MB_ICONWARNING), c.nAnswer);
    }
    // "確定離開" in Big5, then a lone lead byte that starts no character.
    testing::internal::CaptureStderr();
    MessageBoxA(nullptr, "\xBD\x54\xA9\x77\xC2\xF7\xB6\x7D \xA4", "ERROR", MB_OK);
    const std::string sLog = testing::internal::GetCapturedStderr();
    // The lone byte at the end is logged as "?" after the converted text.
    EXPECT_NE(sLog.find("\"ERROR\": 確定離開 ?"), std::string::npos) << sLog;
}

} // namespace
