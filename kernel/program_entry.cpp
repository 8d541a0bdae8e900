/*
 * Registers the window class, opens a borderless full-screen popup, creates the kernel through its
 * own factory and asks it for its kernel interface. It then starts the kernel at 800 by 600, runs
 * it with the script state queries attached, and releases it. The window procedure clears the
 * video flag on key and mouse presses, quits on destroy and blocks the screensaver.
 */
#include "kernel/program_entry.h"

#include <utility>

#include "InterfaceIds.h"
#include "kernel/game_kernel.h"
#include "kernel/script_state_answers.h"
#include "win32/com_init.h"
#include "win32/window.h"

std::uint8_t g_bVideoPlaying = 0;

namespace {

constexpr WORD PROGRAM_ICON = 103;

} // namespace

IKUnknown* CreateInstance()
{
    // With nothrow, a failed allocation gives nullptr instead of throwing.
    auto* pKernel = new (std::nothrow) GameKernel();
    if (pKernel == nullptr) {
        return nullptr;
    }
    // These default entries are replaced by the ones runKernelInWindow was given.
    pKernel->m_sceneEntries = makeKernelSceneEntries();
    pKernel->AddRef();
    return pKernel;
}

ATOM registerMainWindowClass(HINSTANCE hInstance)
{
    WNDCLASSA windowClass{};
    windowClass.style = CS_VREDRAW | CS_HREDRAW;
    windowClass.lpfnWndProc = mainWindowProc;
    windowClass.hInstance = hInstance;
    windowClass.hIcon = LoadIconA(hInstance, MAKEINTRESOURCEA(PROGRAM_ICON));
    windowClass.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    windowClass.lpszMenuName = "RQ5";
    windowClass.lpszClassName = "RQ5";
    RegisterClassA(&windowClass);
    return 1;
}

int runKernelInWindow(HINSTANCE hInstance, int nShowCommand, SceneEntries entries)
{
    CoInitialize(nullptr);
    HWND hWnd = CreateWindowExA(WS_EX_APPWINDOW, "RQ5", "RQ5", WS_POPUP, 0, 0, GetSystemMetrics(SM_CXSCREEN),
                                GetSystemMetrics(SM_CYSCREEN), nullptr, nullptr, hInstance, nullptr);
    if (hWnd == nullptr) {
        return 0;
    }
    IKUnknown* pObject = CreateInstance();
    if (pObject == nullptr) {
        return 0;
    }
    IRQ5Kernel* pKernel = nullptr;
    const KSTATUS nQuery = pObject->QueryInterface(IID_IRQ5Kernel, reinterpret_cast<void**>(&pKernel));
    // The factory's reference is dropped whether or not the query succeeded.
    pObject->Release();
    if (KFailed(nQuery)) {
        return 0;
    }
    static_cast<GameKernel*>(pKernel)->m_sceneEntries = std::move(entries);
    ShowWindow(hWnd, nShowCommand);
    UpdateWindow(hWnd);
    const KernelStartRecord record{hInstance, hWnd, 800, 600, 0, 0};
    if (pKernel->Init(&record) < 0) {
        // The kernel is released after a failed start-up too: its shutdown
        // puts the master volume back and frees what start-up made.
        pKernel->Release();
        CoUninitialize();
        return 0;
    }
    // The cursor goes to (800, 600), the record's width and height, before it is hidden.
    SetCursorPos(record.nWidth, record.nHeight);
    ShowCursor(FALSE);
    const KernelStateAnswers answers(*static_cast<GameKernel*>(pKernel));
    // The answers object lives on this stack frame, so it is detached right after Run, before it
    // goes out of scope.
    platformSetScriptStateQueries(&answers);
    pKernel->Run();
    platformSetScriptStateQueries(nullptr);
    ShowCursor(TRUE);
    pKernel->Release();
    CoUninitialize();
    return 1;
}

LRESULT mainWindowProc(HWND hWnd, UINT nMessage, WPARAM wParam, LPARAM lParam)
{
    switch (nMessage) {
    case WM_KEYDOWN:
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
        // Falls through to the default handling after the flag is cleared.
        g_bVideoPlaying = 0;
        break;
    case WM_DESTROY:
        PostQuitMessage(0);
        break;
    case WM_SYSCOMMAND:
        // Answering 0 to SC_SCREENSAVE keeps the screensaver from starting; other system commands
        // go to the default handler.
        if (wParam == SC_SCREENSAVE) {
            return 0;
        }
        break;
    default:
        break;
    }
    return DefWindowProcA(hWnd, nMessage, wParam, lParam);
}
