#pragma once
// GDI text pictures: a stock font drawn into a 16-bit DIB section through a
// memory DC. Only the calls the picture library's system-font text makes.
// Texts are Big5; fonts are the game's own font at the asked height.
#include "win32/types.h"

using COLORREF = DWORD; // 0x00BBGGRR

// Handles are checked against the layer's table of living objects: a stale
// or foreign handle fails the call.
using HDC = void*;
using HGDIOBJ = void*;
using HFONT = void*;
using HBITMAP = void*;
using HBRUSH = void*;

// A logical font: what GetObjectA reads of a font and CreateFontIndirectA
// makes one from. A height of 0 is the font's own (16 pixels); a negative
// height is taken as its size. Weight 0 is normal, 600 and above bold.
struct LOGFONTA
{
    LONG lfHeight;
    LONG lfWidth;
    LONG lfWeight;
    char lfFaceName[32];
};

struct BITMAPINFOHEADER
{
    DWORD biSize; // 40
    LONG biWidth;
    LONG biHeight; // negative: rows top-down
    WORD biPlanes;
    WORD biBitCount;
    DWORD biCompression;
    DWORD biSizeImage;
    LONG biXPelsPerMeter;
    LONG biYPelsPerMeter;
    DWORD biClrUsed;
    DWORD biClrImportant;
};
static_assert(sizeof(BITMAPINFOHEADER) == 40);

// The header and, with BI_BITFIELDS, the red, green and blue masks.
struct BITMAPINFO
{
    BITMAPINFOHEADER bmiHeader;
    DWORD bmiColors[3];
};

// Stock fonts: every one is the game's font at its own height.
constexpr int SYSTEM_FONT = 13;
constexpr int SYSTEM_FIXED_FONT = 16;
constexpr int DEFAULT_GUI_FONT = 17;

constexpr LONG FW_NORMAL = 400;
constexpr LONG FW_BOLD = 700;

constexpr DWORD BI_RGB = 0; // 16 bits: 5-5-5
constexpr DWORD BI_BITFIELDS = 3;
constexpr UINT DIB_RGB_COLORS = 0;

constexpr int TRANSPARENT = 1;
constexpr int OPAQUE = 2;

// DrawTextA formats.
constexpr UINT DT_LEFT = 0x0;
constexpr UINT DT_TOP = 0x0;
constexpr UINT DT_CENTER = 0x1;
constexpr UINT DT_RIGHT = 0x2;
constexpr UINT DT_VCENTER = 0x4;
constexpr UINT DT_BOTTOM = 0x8;
constexpr UINT DT_SINGLELINE = 0x20;
constexpr UINT DT_NOCLIP = 0x100;
constexpr UINT DT_CALCRECT = 0x400;
constexpr UINT DT_NOPREFIX = 0x800;

HGDIOBJ GetStockObject(int nObject);
// Copies a font's LOGFONTA into pv (cb bytes at most); returns the bytes copied.
int GetObjectA(HGDIOBJ hObject, int cb, LPVOID pv);
HFONT CreateFontIndirectA(const LOGFONTA* pLogFont);
HBRUSH CreateSolidBrush(COLORREF nColour);
// A 16-bit DIB section (BI_RGB or BI_BITFIELDS); *ppvBits receives its rows,
// each padded to a multiple of four bytes. Section and offset must be 0.
HBITMAP CreateDIBSection(HDC hdc, const BITMAPINFO* pInfo, UINT nUsage, void** ppvBits, HANDLE hSection,
                         DWORD nOffset);
// An object still selected into a DC is not deleted (FALSE); stock objects
// stay (TRUE).
BOOL DeleteObject(HGDIOBJ hObject);

// A memory DC (hdc null: compatible with the screen).
HDC CreateCompatibleDC(HDC hdc);
BOOL DeleteDC(HDC hdc);
// Selects a font, brush or bitmap; returns the one of that kind it replaces.
HGDIOBJ SelectObject(HDC hdc, HGDIOBJ hObject);
COLORREF SetTextColor(HDC hdc, COLORREF nColour);
COLORREF SetBkColor(HDC hdc, COLORREF nColour);
int SetBkMode(HDC hdc, int nMode);
// Fills the rectangle less its right column and bottom row.
int FillRect(HDC hdc, const RECT* pRect, HBRUSH hBrush);
// Draws a Big5 text (nCount bytes, -1: up to the terminator) into the
// rectangle, or with DT_CALCRECT only measures it: right and bottom become
// left + text width and top + text height. Without DT_SINGLELINE line feeds
// start new lines; without DT_NOPREFIX "&x" underlines x and "&&" shows "&".
// Returns the text height, 0 on failure.
int DrawTextA(HDC hdc, LPCSTR pszText, int nCount, RECT* pRect, UINT nFormat);
