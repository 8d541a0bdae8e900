#pragma once
// The plain Win32 value and handle types that the game code is written in.
#include <cstdint>

using BYTE = std::uint8_t;
using WORD = std::uint16_t;
using DWORD = std::uint32_t;
using LONG = std::int32_t;
using ULONG = std::uint32_t;
using UINT = std::uint32_t;
using INT = std::int32_t;
using BOOL = std::int32_t;
using HRESULT = std::int32_t;
using LPVOID = void*;
using LPCVOID = const void*;
using LPSTR = char*;
using LPCSTR = const char*;
using WPARAM = std::uintptr_t;
using LPARAM = std::intptr_t;
using LRESULT = std::intptr_t;

constexpr BOOL TRUE = 1;
constexpr BOOL FALSE = 0;
constexpr DWORD MAX_PATH = 260;

// Handles are opaque pointers to types only the platform layer defines.
struct KPlatformModule;
struct KPlatformWindow;
struct KPlatformHandle;
using HMODULE = KPlatformModule*;
using HINSTANCE = KPlatformModule*;
using HWND = KPlatformWindow*;
using HANDLE = KPlatformHandle*;
// Icons, cursors, brushes and menus are accepted and never drawn by the layer.
using HICON = void*;
using HCURSOR = void*;
using HBRUSH = void*;
using HMENU = void*;
using ATOM = WORD;

struct POINT
{
    LONG x;
    LONG y;
};

struct FILETIME
{
    DWORD dwLowDateTime; // 100-nanosecond intervals since 1 January 1601 UTC
    DWORD dwHighDateTime;
};

struct SYSTEMTIME
{
    WORD wYear;
    WORD wMonth;     // 1..12
    WORD wDayOfWeek; // 0 Sunday
    WORD wDay;
    WORD wHour;
    WORD wMinute;
    WORD wSecond;
    WORD wMilliseconds;
};

using FARPROC = void (*)();

// A rectangle; right and bottom are exclusive.
struct RECT
{
    LONG left;
    LONG top;
    LONG right;
    LONG bottom;
};
using LPRECT = RECT*;
