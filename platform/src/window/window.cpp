/*
 * Implements a subset of the Win32 window and message API. Each window is a KPlatformWindow kept
 * until the process ends, and its address serves as the HWND. Registered classes map lowercase
 * names to window procedures, and one mutex-guarded queue holds posted messages until PeekMessageA
 * takes them. Window procedures are always called with the mutex released, after procedureOf
 * checks that the window is still live, so a procedure may post, send or destroy in turn. The
 * first window created without a parent becomes the main window, which is the target of
 * platformPostToMainWindow and the only window ShowWindow shows.
 */
#include <sys/time.h>

#include <algorithm>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "display/window_display.h"
#include "platform/display.h"
#include "platform/failure.h"
#include "platform/log.h"
#include "text_util.h"
#include "win32/time.h"
#include "window/main_window.h"

struct KPlatformWindow
{
    std::string sClassName;
    std::string sTitle;
    WNDPROC pfnProc = nullptr;
    // Set by DestroyWindow; the object itself is kept, so handle lookups see a dead window rather
    // than freed memory.
    bool bDestroyed = false;
};

namespace {

// More pending messages than this means nobody takes them; the oldest input
// messages make room, so that a close is never lost behind them.
constexpr std::size_t kQueueLimit = 512;

struct WindowSystem
{
    std::mutex mutex;
    std::vector<std::pair<std::string, WNDPROC>> classes; // lowercase name
    // Windows live as long as the process: a stale HWND stays a valid object.
    std::vector<std::unique_ptr<KPlatformWindow>> windows;
    // Cleared when the main window is destroyed; the next window created without a parent takes
    // its place.
    HWND hMainWindow = nullptr;
    std::deque<MSG> queue;
    // bQuitPosted is cleared when PeekMessageA removes WM_QUIT; bQuitEverPosted is never cleared
    // and backs platformQuitPosted.
    bool bQuitPosted = false;
    bool bQuitEverPosted = false;
    int nQuitCode = 0;
    // Display count for ShowCursor, starting at 0; the pointer is shown while the count is 0 or
    // more.
    int nCursorCount = 0;
};

WindowSystem& windowSystem()
{
    // A function-local static is constructed on first use, and C++ makes that initialisation
    // thread-safe.
    static WindowSystem s_system;
    return s_system;
}

// Only messages in these key and mouse ranges may be evicted when the queue is full.
bool isInputMessage(UINT nMessage)
{
    return (nMessage >= WM_KEYDOWN && nMessage <= WM_KEYUP) ||
           (nMessage >= WM_MOUSEMOVE && nMessage <= WM_MOUSEWHEEL);
}

// The caller must hold the mutex. Handles are compared by address only, so an unknown pointer is
// reported as not live and is never dereferenced.
bool isLiveWindowLocked(WindowSystem& system, HWND hWnd)
{
    return std::any_of(system.windows.begin(), system.windows.end(),
                       [hWnd](const auto& pWindow) { return pWindow.get() == hWnd && !pWindow->bDestroyed; });
}

// The lock is held only for the lookup, so the caller can run the procedure unlocked; std::mutex
// is not recursive, and a procedure that calls back in would otherwise deadlock.
WNDPROC procedureOf(HWND hWnd)
{
    WindowSystem& system = windowSystem();
    std::lock_guard lock(system.mutex);
    return isLiveWindowLocked(system, hWnd) ? hWnd->pfnProc : nullptr;
}

void postLocked(WindowSystem& system, const MSG& msg)
{
    // Motion is a state, not a history: the newest position replaces a
    // waiting one, as the system pointer does.
    if (msg.message == WM_MOUSEMOVE) {
        for (MSG& waiting : system.queue) {
            if (waiting.message == WM_MOUSEMOVE && waiting.hwnd == msg.hwnd) {
                waiting = msg;
                return;
            }
        }
    }
    // When the queue is full, the oldest input message is evicted; a new message is dropped only
    // when all 512 waiting messages are non-input.
    if (system.queue.size() >= kQueueLimit) {
        const auto it = std::find_if(system.queue.begin(), system.queue.end(),
                                     [](const MSG& waiting) { return isInputMessage(waiting.message); });
        if (it == system.queue.end()) {
            platformLog("window message queue full: message 0x%x dropped", msg.message);
            return;
        }
        system.queue.erase(it);
    }
    system.queue.push_back(msg);
}

MSG makeMessage(HWND hWnd, UINT nMessage, WPARAM wParam, LPARAM lParam)
{
    // The time comes from timeGetTime, and the cursor position is always 0,0.
    return MSG{hWnd, nMessage, wParam, lParam, timeGetTime(), POINT{0, 0}};
}

} // namespace

ATOM RegisterClassA(const WNDCLASSA* pClass)
{
    if (pClass == nullptr || pClass->lpszClassName == nullptr || pClass->lpfnWndProc == nullptr ||
        platformShouldFail("RegisterClassA")) {
        return 0;
    }
    WindowSystem& system = windowSystem();
    std::lock_guard lock(system.mutex);
    const std::string sName = lowercase(pClass->lpszClassName);
    for (const auto& entry : system.classes) {
        if (entry.first == sName) {
            return 0; // already registered, as in Windows
        }
    }
    system.classes.emplace_back(sName, pClass->lpfnWndProc);
    // Atoms count up from 0xC001 in registration order.
    return static_cast<ATOM>(0xC000 + system.classes.size());
}

HWND CreateWindowExA(DWORD, LPCSTR pszClassName, LPCSTR pszTitle, DWORD, int, int, int, int, HWND hParent, HMENU,
                     HINSTANCE, LPVOID)
{
    if (pszClassName == nullptr || platformShouldFail("CreateWindowExA")) {
        return nullptr;
    }
    WindowSystem& system = windowSystem();
    HWND hWnd = nullptr;
    {
        std::lock_guard lock(system.mutex);
        const std::string sName = lowercase(pszClassName);
        const auto it = std::find_if(system.classes.begin(), system.classes.end(),
                                     [&sName](const auto& entry) { return entry.first == sName; });
        if (it == system.classes.end()) {
            platformLog("CreateWindowExA: window class \"%s\" is not registered", pszClassName);
            return nullptr;
        }
        auto pWindow = std::make_unique<KPlatformWindow>();
        pWindow->sClassName = pszClassName;
        pWindow->sTitle = pszTitle != nullptr ? pszTitle : "";
        pWindow->pfnProc = it->second;
        hWnd = pWindow.get();
        system.windows.push_back(std::move(pWindow));
        if (system.hMainWindow == nullptr && hParent == nullptr) {
            system.hMainWindow = hWnd;
        }
    }
    return hWnd;
}

BOOL ShowWindow(HWND hWnd, int nShowCommand)
{
    if (hWnd == nullptr || procedureOf(hWnd) == nullptr) {
        return FALSE;
    }
    // Only the main window reaches the display, and any command except SW_HIDE shows it.
    if (hWnd == platformMainWindow() && nShowCommand != SW_HIDE) {
        displayShowWindow(hWnd->sTitle);
    }
    return FALSE; // the window was not visible before
}

BOOL UpdateWindow(HWND hWnd)
{
    return procedureOf(hWnd) != nullptr ? TRUE : FALSE;
}

BOOL DestroyWindow(HWND hWnd)
{
    const WNDPROC pfnProc = procedureOf(hWnd);
    if (pfnProc == nullptr) {
        return FALSE;
    }
    // WM_DESTROY is delivered before the window is marked destroyed, with no lock held, so the
    // procedure can still use its handle.
    pfnProc(hWnd, WM_DESTROY, 0, 0);
    WindowSystem& system = windowSystem();
    std::lock_guard lock(system.mutex);
    hWnd->bDestroyed = true;
    if (system.hMainWindow == hWnd) {
        system.hMainWindow = nullptr;
    }
    // Messages still pending for the window are discarded along with it.
    std::erase_if(system.queue, [hWnd](const MSG& msg) { return msg.hwnd == hWnd; });
    return TRUE;
}

HWND FindWindowA(LPCSTR pszClassName, LPCSTR pszTitle)
{
    WindowSystem& system = windowSystem();
    std::lock_guard lock(system.mutex);
    for (const auto& pWindow : system.windows) {
        if (pWindow->bDestroyed) {
            continue;
        }
        // The game asks every frame for a window that is never there: no
        // string is made for the comparison.
        const bool bTitle = pszTitle == nullptr || pWindow->sTitle == pszTitle;
        if (bTitle && (pszClassName == nullptr || equalsIgnoringCase(pszClassName, pWindow->sClassName))) {
            return pWindow.get();
        }
    }
    return nullptr;
}

BOOL PeekMessageA(MSG* pMsg, HWND hWnd, UINT nMin, UINT nMax, UINT nRemove)
{
    if (pMsg == nullptr) {
        return FALSE;
    }
    WindowSystem& system = windowSystem();
    std::lock_guard lock(system.mutex);
    // A filter of 0,0 accepts every message number.
    const bool bAnyNumber = nMin == 0 && nMax == 0;
    for (auto it = system.queue.begin(); it != system.queue.end(); ++it) {
        const bool bWindow = hWnd == nullptr || it->hwnd == hWnd;
        const bool bNumber = bAnyNumber || (it->message >= nMin && it->message <= nMax);
        if (bWindow && bNumber) {
            *pMsg = *it;
            if ((nRemove & PM_REMOVE) != 0) {
                // erase invalidates it, but the function returns immediately after.
                system.queue.erase(it);
            }
            return TRUE;
        }
    }
    // WM_QUIT is reported only when no queued message matches, so messages posted earlier are
    // delivered first; PM_NOREMOVE leaves the quit pending.
    if (system.bQuitPosted && (bAnyNumber || (WM_QUIT >= nMin && WM_QUIT <= nMax))) {
        *pMsg = makeMessage(nullptr, WM_QUIT, static_cast<WPARAM>(system.nQuitCode), 0);
        if ((nRemove & PM_REMOVE) != 0) {
            system.bQuitPosted = false;
        }
        return TRUE;
    }
    return FALSE;
}

BOOL TranslateMessage(const MSG* pMsg)
{
    // Reports key messages as translated, but no character message is ever posted.
    return pMsg != nullptr && (pMsg->message == WM_KEYDOWN || pMsg->message == WM_KEYUP) ? TRUE : FALSE;
}

LRESULT DispatchMessageA(const MSG* pMsg)
{
    if (pMsg == nullptr) {
        return 0;
    }
    const WNDPROC pfnProc = procedureOf(pMsg->hwnd);
    return pfnProc != nullptr ? pfnProc(pMsg->hwnd, pMsg->message, pMsg->wParam, pMsg->lParam) : 0;
}

BOOL PostMessageA(HWND hWnd, UINT nMessage, WPARAM wParam, LPARAM lParam)
{
    WindowSystem& system = windowSystem();
    std::lock_guard lock(system.mutex);
    // A null hWnd is still queued; DispatchMessageA ignores such a message because procedureOf
    // finds no procedure for null.
    if (hWnd != nullptr && !isLiveWindowLocked(system, hWnd)) {
        return FALSE;
    }
    postLocked(system, makeMessage(hWnd, nMessage, wParam, lParam));
    return TRUE;
}

LRESULT SendMessageA(HWND hWnd, UINT nMessage, WPARAM wParam, LPARAM lParam)
{
    const WNDPROC pfnProc = procedureOf(hWnd);
    return pfnProc != nullptr ? pfnProc(hWnd, nMessage, wParam, lParam) : 0;
}

LRESULT DefWindowProcA(HWND hWnd, UINT nMessage, WPARAM wParam, LPARAM)
{
    if (nMessage == WM_CLOSE) {
        DestroyWindow(hWnd);
    } else if (nMessage == WM_SYSCOMMAND && (wParam & 0xFFF0) == SC_CLOSE) {
        PostMessageA(hWnd, WM_CLOSE, 0, 0);
    }
    return 0;
}

void PostQuitMessage(int nExitCode)
{
    WindowSystem& system = windowSystem();
    std::lock_guard lock(system.mutex);
    system.bQuitPosted = true;
    system.bQuitEverPosted = true;
    system.nQuitCode = nExitCode;
}

bool platformQuitPosted()
{
    WindowSystem& system = windowSystem();
    std::lock_guard lock(system.mutex);
    return system.bQuitEverPosted;
}

HICON LoadIconA(HINSTANCE, LPCSTR)
{
    static int s_nIcon;
    // Each loader returns the address of its own static int: one non-null handle shared by all of
    // its calls.
    return &s_nIcon;
}

HCURSOR LoadCursorA(HINSTANCE, LPCSTR)
{
    static int s_nCursor;
    return &s_nCursor;
}

int ShowCursor(BOOL bShow)
{
    WindowSystem& system = windowSystem();
    int nCount = 0;
    {
        std::lock_guard lock(system.mutex);
        // For example, two hides starting from 0 bring the count to -2, and the pointer stays
        // hidden until there have been two shows.
        nCount = system.nCursorCount += bShow ? 1 : -1;
    }
    displayShowPointer(nCount >= 0);
    return nCount;
}

BOOL SetCursorPos(int x, int y)
{
    displayWarpPointer(x, y);
    return TRUE;
}

int GetSystemMetrics(int nIndex)
{
    int nWidth = 0;
    int nHeight = 0;
    platformDesktopSize(&nWidth, &nHeight);
    switch (nIndex) {
    case SM_CXSCREEN:
        return nWidth;
    case SM_CYSCREEN:
        return nHeight;
    default:
        // Only the screen width and height are answered; any other index is reported as
        // unsupported and returns 0.
        platformUnsupported("GetSystemMetrics with this index");
        return 0;
    }
}

void platformPostToMainWindow(UINT nMessage, WPARAM wParam, LPARAM lParam)
{
    WindowSystem& system = windowSystem();
    std::lock_guard lock(system.mutex);
    // Messages are dropped while there is no main window.
    if (system.hMainWindow != nullptr) {
        postLocked(system, makeMessage(system.hMainWindow, nMessage, wParam, lParam));
    }
}

HWND platformMainWindow()
{
    WindowSystem& system = windowSystem();
    std::lock_guard lock(system.mutex);
    return system.hMainWindow;
}
