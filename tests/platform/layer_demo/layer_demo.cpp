// A small program on the platform layer, shaped like the game: its own
// WinMain, one window, a frame loop that takes one message per frame, a
// message box on the right button, and an end through WM_QUIT.
#include <cstdio>
#include <string>
#include <vector>

#include "platform/display.h"
#include "platform/script_state.h"
#include "win32/messagebox.h"
#include "win32/time.h"
#include "win32/window.h"
#include "win32/winmain.h"

namespace {

// The frame is drawn at this fixed size whatever the window's size. It is presented with a pitch
// of kWidth * 2 bytes, since each RGB565 pixel takes two.
constexpr int kWidth = 800;
constexpr int kHeight = 600;
// RGB565 values: blue fills the low five bits, and yellow sets all of red (0xf800) and green
// (0x7e0).
constexpr std::uint16_t kBlue = 0x001F;
constexpr std::uint16_t kYellow = 0xFFE0;

// Shared state: the window procedure writes it as messages arrive, and drawFrame, DemoQueries and
// the closing printout read it.
struct DemoState
{
    int nClicks = 0;
    int nLastX = -1;
    int nLastY = -1;
    // The MessageBox result, 0 until the right button has been pressed.
    int nAnswer = 0;
};

DemoState g_state;

LRESULT demoWindowProc(HWND hWnd, UINT nMessage, WPARAM wParam, LPARAM lParam)
{
    switch (nMessage) {
    case WM_LBUTTONDOWN:
        ++g_state.nClicks;
        // lParam packs the click position as two 16-bit halves; casting each to a signed 16-bit
        // value keeps a negative coordinate negative.
        g_state.nLastX = static_cast<std::int16_t>(lParam & 0xFFFF);
        g_state.nLastY = static_cast<std::int16_t>((lParam >> 16) & 0xFFFF);
        return 0;
    case WM_RBUTTONDOWN:
        // "確定離開" in Big5, as the game's texts are.
        g_state.nAnswer = MessageBoxA(hWnd, "\xBD\x54\xA9\x77\xC2\xF7\xB6\x7D", "RQ5", MB_YESNO);
        if (g_state.nAnswer == IDYES) {
            // Destroying the window sends WM_DESTROY, whose PostQuitMessage queues the WM_QUIT
            // that ends the loop in WinMain.
            DestroyWindow(hWnd);
        }
        return 0;
    case WM_DESTROY:
        PostQuitMessage(0);
        break;
    default:
        break;
    }
    return DefWindowProcA(hWnd, nMessage, wParam, lParam);
}

// Fills the top half blue and the bottom half black, then draws an 11x11 yellow square centred on
// the last click, clipped to the frame.
void drawFrame(std::vector<std::uint16_t>& pixels)
{
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            pixels[static_cast<std::size_t>(y * kWidth + x)] = y < kHeight / 2 ? kBlue : 0;
        }
    }
    // A yellow square where the last click landed.
    for (int y = g_state.nLastY - 5; y <= g_state.nLastY + 5; ++y) {
        for (int x = g_state.nLastX - 5; x <= g_state.nLastX + 5; ++x) {
            if (x >= 0 && x < kWidth && y >= 0 && y < kHeight) {
                pixels[static_cast<std::size_t>(y * kWidth + x)] = kYellow;
            }
        }
    }
}

// What a script's expect lines ask the demo: `clicks`, `answer` and the
// word `screen` (always "demo").
class DemoQueries : public IScriptStateQueries
{
public:
    bool checkQuery(const std::vector<std::string>& words, std::string& sError) const override
    {
        // Only a single word naming one of the three queries is accepted.
        const bool bKnown = words.size() == 1 && (words[0] == "clicks" || words[0] == "answer" || words[0] == "screen");
        if (!bKnown) {
            sError = "no such query";
        }
        return bKnown;
    }
    bool answerQuery(const std::vector<std::string>& words, ScriptStateValue& value,
                     std::string& sError) const override
    {
        if (!checkQuery(words, sError)) {
            return false;
        }
        value.bWord = words[0] == "screen";
        value.sText = value.bWord ? "demo" : "";
        // Every query other than clicks, screen included, reports the answer as its number.
        value.nNumber = words[0] == "clicks" ? g_state.nClicks : g_state.nAnswer;
        return true;
    }
};

} // namespace

int WinMain(HINSTANCE hInstance, HINSTANCE, LPSTR, int nShowCommand)
{
    WNDCLASSA windowClass{};
    windowClass.style = CS_VREDRAW | CS_HREDRAW;
    windowClass.lpfnWndProc = demoWindowProc;
    windowClass.hInstance = hInstance;
    windowClass.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    windowClass.lpszClassName = "RQ5";
    RegisterClassA(&windowClass);
    HWND hWnd = CreateWindowExA(WS_EX_APPWINDOW, "RQ5", "RQ5", WS_POPUP, 0, 0, GetSystemMetrics(SM_CXSCREEN),
                                GetSystemMetrics(SM_CYSCREEN), nullptr, nullptr, hInstance, nullptr);
    if (hWnd == nullptr) {
        return 1;
    }
    ShowWindow(hWnd, nShowCommand);
    UpdateWindow(hWnd);
    ShowCursor(FALSE);

    // The queries object lives on WinMain's stack, so its pointer is cleared after the loop,
    // before the object goes away.
    const DemoQueries queries;
    platformSetScriptStateQueries(&queries);
    std::vector<std::uint16_t> pixels(static_cast<std::size_t>(kWidth * kHeight));
    const DWORD nStart = timeGetTime();
    int nFrames = 0;
    for (bool bRunning = true; bRunning;) {
        drawFrame(pixels);
        platformPresentFrame(pixels.data(), kWidth * 2, kWidth, kHeight, PlatformPixelFormat::RGB565);
        ++nFrames;
        MSG msg{};
        // Only one message is taken per frame, so a burst of input is spread over several frames.
        // WM_QUIT is still dispatched, and the loop ends after this frame's sleep.
        if (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (msg.message == WM_QUIT) {
                bRunning = false;
            }
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        }
        // A 16 ms sleep paces the loop at roughly 60 frames a second.
        Sleep(16);
    }
    platformSetScriptStateQueries(nullptr);
    ShowCursor(TRUE);
    std::printf("frames %d time %u clicks %d at %d,%d answer %d\n", nFrames,
                static_cast<unsigned>(timeGetTime() - nStart), g_state.nClicks, g_state.nLastX, g_state.nLastY,
                g_state.nAnswer);
    return 0;
}
