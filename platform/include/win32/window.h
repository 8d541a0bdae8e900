#pragma once
// Window classes, windows and the message queue. There is one queue for the
// whole process: window, keyboard and mouse events land there in the order
// they happen, and any thread may take them.
#include "win32/types.h"

using WNDPROC = LRESULT (*)(HWND hWnd, UINT nMessage, WPARAM wParam, LPARAM lParam);

struct MSG
{
    HWND hwnd;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    DWORD time;
    POINT pt;
};

struct WNDCLASSA
{
    UINT style;
    WNDPROC lpfnWndProc;
    int cbClsExtra;
    int cbWndExtra;
    HINSTANCE hInstance;
    HICON hIcon;
    HCURSOR hCursor;
    HBRUSH hbrBackground;
    LPCSTR lpszMenuName;
    LPCSTR lpszClassName;
};

struct COPYDATASTRUCT
{
    std::uintptr_t dwData;
    DWORD cbData;
    LPVOID lpData;
};

// Messages the program sends, takes or handles.
constexpr UINT WM_NULL = 0x0000;
constexpr UINT WM_DESTROY = 0x0002;
constexpr UINT WM_CLOSE = 0x0010;
constexpr UINT WM_QUIT = 0x0012;
constexpr UINT WM_COPYDATA = 0x004A;
constexpr UINT WM_KEYFIRST = 0x0100;
constexpr UINT WM_KEYDOWN = 0x0100;
constexpr UINT WM_KEYUP = 0x0101;
constexpr UINT WM_KEYLAST = 0x0109;
constexpr UINT WM_SYSCOMMAND = 0x0112;
constexpr UINT WM_MOUSEFIRST = 0x0200;
constexpr UINT WM_MOUSEMOVE = 0x0200;
constexpr UINT WM_LBUTTONDOWN = 0x0201;
constexpr UINT WM_LBUTTONUP = 0x0202;
constexpr UINT WM_RBUTTONDOWN = 0x0204;
constexpr UINT WM_RBUTTONUP = 0x0205;
constexpr UINT WM_MBUTTONDOWN = 0x0207;
constexpr UINT WM_MBUTTONUP = 0x0208;
constexpr UINT WM_MOUSEWHEEL = 0x020A;
constexpr UINT WM_MOUSELAST = 0x020A;

constexpr WPARAM SC_CLOSE = 0xF060;
constexpr WPARAM SC_SCREENSAVE = 0xF140;

// Mouse messages carry the position packed like the input component's.
constexpr LPARAM MAKELPARAM(int nLow, int nHigh)
{
    return static_cast<LPARAM>(static_cast<DWORD>((nLow & 0xFFFF) | ((nHigh & 0xFFFF) << 16)));
}

constexpr UINT PM_NOREMOVE = 0;
constexpr UINT PM_REMOVE = 1;

constexpr UINT CS_VREDRAW = 0x0001;
constexpr UINT CS_HREDRAW = 0x0002;
constexpr DWORD WS_POPUP = 0x80000000u;
constexpr DWORD WS_EX_APPWINDOW = 0x00040000u;

constexpr int SW_HIDE = 0;
constexpr int SW_SHOWNORMAL = 1;
constexpr int SW_SHOW = 5;

constexpr int SM_CXSCREEN = 0;
constexpr int SM_CYSCREEN = 1;

// Resource names given by number.
inline LPCSTR MAKEINTRESOURCEA(WORD nId)
{
    return reinterpret_cast<LPCSTR>(static_cast<std::uintptr_t>(nId));
}
inline LPCSTR const IDC_ARROW = MAKEINTRESOURCEA(32512);

ATOM RegisterClassA(const WNDCLASSA* pClass);
// The first top-level window made is the main window: it receives the
// keyboard, mouse and close messages and owns the display.
HWND CreateWindowExA(DWORD dwExStyle, LPCSTR pszClassName, LPCSTR pszTitle, DWORD dwStyle, int x, int y,
                     int nWidth, int nHeight, HWND hParent, HMENU hMenu, HINSTANCE hInstance, LPVOID pParam);
BOOL ShowWindow(HWND hWnd, int nShowCommand);
BOOL UpdateWindow(HWND hWnd);
// Sends WM_DESTROY to the window's procedure; the window is gone afterwards.
BOOL DestroyWindow(HWND hWnd);
// The window of that class and title (either may be null: any); null when
// none exists. There is no trace window, so "TMainFrame" finds nothing.
HWND FindWindowA(LPCSTR pszClassName, LPCSTR pszTitle);

// Takes the oldest message for hWnd (null: any window) whose number lies in
// [nMin, nMax] (both 0: any). WM_QUIT comes once the queue holds nothing
// else that matches, whichever window was asked for, so that a loop peeking
// for its own window sees the quit too. Any thread may call it.
BOOL PeekMessageA(MSG* pMsg, HWND hWnd, UINT nMin, UINT nMax, UINT nRemove);
// Character messages are not made: the game reads keys through its input
// component. Returns whether the message was a key message.
BOOL TranslateMessage(const MSG* pMsg);
LRESULT DispatchMessageA(const MSG* pMsg);
BOOL PostMessageA(HWND hWnd, UINT nMessage, WPARAM wParam, LPARAM lParam);
// Calls the window's procedure at once, on the calling thread; 0 when the
// window does not exist.
LRESULT SendMessageA(HWND hWnd, UINT nMessage, WPARAM wParam, LPARAM lParam);
// WM_CLOSE destroys the window; WM_SYSCOMMAND SC_CLOSE posts WM_CLOSE; the
// rest is ignored with 0.
LRESULT DefWindowProcA(HWND hWnd, UINT nMessage, WPARAM wParam, LPARAM lParam);
void PostQuitMessage(int nExitCode);

HICON LoadIconA(HINSTANCE hInstance, LPCSTR pszName);
HCURSOR LoadCursorA(HINSTANCE hInstance, LPCSTR pszName);
// The system pointer: hidden while the count is below 0, as in Windows.
int ShowCursor(BOOL bShow);
// Moves the system pointer only; the game's own cursor follows the input
// component.
BOOL SetCursorPos(int x, int y);
// SM_CXSCREEN and SM_CYSCREEN: the desktop size. Other indices fail loudly
// with 0.
int GetSystemMetrics(int nIndex);
