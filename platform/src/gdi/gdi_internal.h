#pragma once
// The objects behind the GDI handles.
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/font.h"
#include "win32/gdi.h"

struct KPlatformGdiObject
{
    enum class Kind
    {
        Font,
        Brush,
        Bitmap,
    };

    explicit KPlatformGdiObject(Kind eKindIn) : eKind(eKindIn) {}
    KPlatformGdiObject(const KPlatformGdiObject&) = delete;
    KPlatformGdiObject& operator=(const KPlatformGdiObject&) = delete;

    Kind eKind;
    bool bStock = false;
    std::atomic<int> nSelections{0}; // DCs that hold it

    // Font: the logical font, and the rasteriser made from it on first use.
    LOGFONTA logFont{};
    std::unique_ptr<PlatformFont> pFont;
    std::mutex fontMutex;

    // Brush.
    COLORREF nColour = 0;

    // Bitmap: 16-bit rows, nPitch bytes apart in memory.
    int nWidth = 0;
    int nHeight = 0;
    int nPitch = 0;
    bool bTopDown = true;
    DWORD masks[3] = {0x7C00, 0x03E0, 0x001F};
    std::vector<std::uint8_t> bits;

    // The rasteriser of a font object; null when the font cannot be read.
    PlatformFont* font();
    // The bitmap's pixels with rows top to bottom; none for the stock 1x1
    // bitmap, which shows nothing.
    PlatformPixels16 pixels();
    std::uint16_t toPixel(COLORREF nColour) const;
};

struct KPlatformDC
{
    KPlatformGdiObject* pFont = nullptr;
    KPlatformGdiObject* pBrush = nullptr;
    KPlatformGdiObject* pBitmap = nullptr;
    COLORREF nTextColour = 0x000000;
    COLORREF nBkColour = 0xFFFFFF;
    int nBkMode = OPAQUE;
};

// The living object or DC behind a handle; null for any other handle.
KPlatformGdiObject* gdiObject(HGDIOBJ hObject);
KPlatformDC* gdiDC(HDC hdc);

// Fills [left, right) x [top, bottom) of the DC's bitmap, clipped to it.
void gdiFillPixels(KPlatformDC& dc, const RECT& rect, COLORREF nColour);
