#include <algorithm>
#include <bit>
#include <cstdlib>
#include <cstring>

#include "gdi_internal.h"
#include "platform/log.h"

namespace {

constexpr int kDefaultFontHeight = PlatformFont::kDefaultCellHeight;

// The stock objects: made once, never freed.
struct StockObjects
{
    StockObjects()
    {
        for (KPlatformGdiObject* pFont : {&systemFont, &fixedFont, &guiFont}) {
            pFont->bStock = true;
            pFont->logFont.lfWeight = FW_NORMAL;
        }
        whiteBrush.bStock = true;
        whiteBrush.nColour = 0xFFFFFF;
        // A memory DC starts with a 1x1 bitmap, as on the system.
        defaultBitmap.bStock = true;
        defaultBitmap.nWidth = 1;
        defaultBitmap.nHeight = 1;
        defaultBitmap.nPitch = 4;
        defaultBitmap.bits.assign(4, 0);
    }

    KPlatformGdiObject systemFont{KPlatformGdiObject::Kind::Font};
    KPlatformGdiObject fixedFont{KPlatformGdiObject::Kind::Font};
    KPlatformGdiObject guiFont{KPlatformGdiObject::Kind::Font};
    KPlatformGdiObject whiteBrush{KPlatformGdiObject::Kind::Brush};
    KPlatformGdiObject defaultBitmap{KPlatformGdiObject::Kind::Bitmap};
};

StockObjects& stock()
{
    static StockObjects s_stock;
    return s_stock;
}

HGDIOBJ stockFont(int nObject)
{
    StockObjects& objects = stock();
    return nObject == SYSTEM_FONT         ? &objects.systemFont
           : nObject == SYSTEM_FIXED_FONT ? &objects.fixedFont
           : nObject == DEFAULT_GUI_FONT  ? &objects.guiFont
                                          : nullptr;
}

std::uint16_t channelToMask(std::uint32_t nChannel, DWORD nMask)
{
    if (nMask == 0) {
        return 0;
    }
    const int nShift = std::countr_zero(nMask);
    const int nBits = std::popcount(nMask);
    const std::uint32_t nValue = nBits >= 8 ? nChannel << (nBits - 8) : nChannel >> (8 - nBits);
    return static_cast<std::uint16_t>((nValue << nShift) & nMask);
}

} // namespace

PlatformFont* KPlatformGdiObject::font()
{
    std::lock_guard lock(fontMutex);
    if (pFont == nullptr) {
        const LONG nHeight = logFont.lfHeight == 0 ? kDefaultFontHeight : std::labs(logFont.lfHeight);
        pFont = PlatformFont::open(static_cast<int>(nHeight), logFont.lfWeight == 0 ? FW_NORMAL : logFont.lfWeight);
    }
    return pFont.get();
}

PlatformPixels16 KPlatformGdiObject::pixels()
{
    PlatformPixels16 view;
    if (bits.empty() || bStock) {
        return view;
    }
    const int nPitchPixels = nPitch / 2;
    std::uint8_t* pFirstRow = bTopDown ? bits.data() : bits.data() + static_cast<std::size_t>(nHeight - 1) * nPitch;
    view.pPixels = reinterpret_cast<std::uint16_t*>(pFirstRow);
    view.nWidth = nWidth;
    view.nHeight = nHeight;
    view.nPitch = bTopDown ? nPitchPixels : -nPitchPixels;
    return view;
}

std::uint16_t KPlatformGdiObject::toPixel(COLORREF nColour) const
{
    const std::uint32_t nRed = nColour & 0xFF;
    const std::uint32_t nGreen = (nColour >> 8) & 0xFF;
    const std::uint32_t nBlue = (nColour >> 16) & 0xFF;
    return static_cast<std::uint16_t>(channelToMask(nRed, masks[0]) | channelToMask(nGreen, masks[1]) |
                                      channelToMask(nBlue, masks[2]));
}

HGDIOBJ GetStockObject(int nObject)
{
    HGDIOBJ hObject = stockFont(nObject);
    if (hObject == nullptr) {
        platformUnsupported("GetStockObject (other than a font)");
    }
    return hObject;
}

int GetObjectA(HGDIOBJ hObject, int cb, LPVOID pv)
{
    if (hObject == nullptr || pv == nullptr || cb <= 0) {
        return 0;
    }
    if (hObject->eKind != KPlatformGdiObject::Kind::Font) {
        return platformUnsupported("GetObjectA (other than a font)"), 0;
    }
    const std::size_t nBytes = std::min(static_cast<std::size_t>(cb), sizeof(LOGFONTA));
    std::memcpy(pv, &hObject->logFont, nBytes);
    return static_cast<int>(nBytes);
}

HFONT CreateFontIndirectA(const LOGFONTA* pLogFont)
{
    if (pLogFont == nullptr) {
        return nullptr;
    }
    auto* pFont = new KPlatformGdiObject(KPlatformGdiObject::Kind::Font);
    pFont->logFont = *pLogFont;
    return pFont;
}

HBRUSH CreateSolidBrush(COLORREF nColour)
{
    auto* pBrush = new KPlatformGdiObject(KPlatformGdiObject::Kind::Brush);
    pBrush->nColour = nColour & 0xFFFFFF;
    return pBrush;
}

HBITMAP CreateDIBSection(HDC, const BITMAPINFO* pInfo, UINT nUsage, void** ppvBits, HANDLE hSection, DWORD nOffset)
{
    if (ppvBits != nullptr) {
        *ppvBits = nullptr;
    }
    if (pInfo == nullptr || nUsage != DIB_RGB_COLORS || hSection != nullptr || nOffset != 0) {
        return nullptr;
    }
    const BITMAPINFOHEADER& header = pInfo->bmiHeader;
    if (header.biBitCount != 16 || (header.biCompression != BI_RGB && header.biCompression != BI_BITFIELDS)) {
        return platformUnsupported("CreateDIBSection (other than 16 bits a pixel)"), nullptr;
    }
    constexpr LONG kMaxSide = 16384;
    const LONG nHeight = header.biHeight < 0 ? -static_cast<std::int64_t>(header.biHeight) : header.biHeight;
    if (header.biWidth <= 0 || header.biWidth > kMaxSide || nHeight <= 0 || nHeight > kMaxSide) {
        return nullptr;
    }
    auto* pBitmap = new KPlatformGdiObject(KPlatformGdiObject::Kind::Bitmap);
    pBitmap->nWidth = header.biWidth;
    pBitmap->nHeight = nHeight;
    pBitmap->nPitch = (header.biWidth * 2 + 3) & ~3;
    pBitmap->bTopDown = header.biHeight < 0;
    if (header.biCompression == BI_BITFIELDS) {
        std::memcpy(pBitmap->masks, pInfo->bmiColors, sizeof pBitmap->masks);
    }
    pBitmap->bits.assign(static_cast<std::size_t>(pBitmap->nPitch) * static_cast<std::size_t>(nHeight), 0);
    if (ppvBits != nullptr) {
        *ppvBits = pBitmap->bits.data();
    }
    return pBitmap;
}

BOOL DeleteObject(HGDIOBJ hObject)
{
    if (hObject == nullptr) {
        return FALSE;
    }
    if (hObject->bStock) {
        return TRUE;
    }
    if (hObject->nSelections > 0) {
        platformLog("DeleteObject: the object is still selected into a DC\n");
        return FALSE;
    }
    delete hObject;
    return TRUE;
}

HDC CreateCompatibleDC(HDC)
{
    auto* pDC = new KPlatformDC;
    pDC->hFont = stockFont(SYSTEM_FONT);
    pDC->hBrush = &stock().whiteBrush;
    pDC->hBitmap = &stock().defaultBitmap;
    return pDC;
}

BOOL DeleteDC(HDC hdc)
{
    if (hdc == nullptr) {
        return FALSE;
    }
    for (HGDIOBJ hObject : {hdc->hFont, hdc->hBrush, hdc->hBitmap}) {
        --hObject->nSelections;
    }
    delete hdc;
    return TRUE;
}

HGDIOBJ SelectObject(HDC hdc, HGDIOBJ hObject)
{
    if (hdc == nullptr || hObject == nullptr) {
        return nullptr;
    }
    HGDIOBJ* pSlot = hObject->eKind == KPlatformGdiObject::Kind::Font    ? &hdc->hFont
                     : hObject->eKind == KPlatformGdiObject::Kind::Brush ? &hdc->hBrush
                                                                          : &hdc->hBitmap;
    HGDIOBJ hOld = *pSlot;
    ++hObject->nSelections;
    --hOld->nSelections;
    *pSlot = hObject;
    return hOld;
}

COLORREF SetTextColor(HDC hdc, COLORREF nColour)
{
    if (hdc == nullptr) {
        return 0xFFFFFFFF;
    }
    const COLORREF nOld = hdc->nTextColour;
    hdc->nTextColour = nColour & 0xFFFFFF;
    return nOld;
}

COLORREF SetBkColor(HDC hdc, COLORREF nColour)
{
    if (hdc == nullptr) {
        return 0xFFFFFFFF;
    }
    const COLORREF nOld = hdc->nBkColour;
    hdc->nBkColour = nColour & 0xFFFFFF;
    return nOld;
}

int SetBkMode(HDC hdc, int nMode)
{
    if (hdc == nullptr || (nMode != OPAQUE && nMode != TRANSPARENT)) {
        return 0;
    }
    const int nOld = hdc->nBkMode;
    hdc->nBkMode = nMode;
    return nOld;
}

void gdiFillPixels(HDC hdc, const RECT& rect, COLORREF nColour)
{
    HGDIOBJ hBitmap = hdc->hBitmap;
    const PlatformPixels16 target = hBitmap->pixels();
    if (target.pPixels == nullptr) {
        return;
    }
    const std::uint16_t nPixel = hBitmap->toPixel(nColour);
    const LONG nLeft = std::max<LONG>(rect.left, 0);
    const LONG nTop = std::max<LONG>(rect.top, 0);
    const LONG nRight = std::min<LONG>(rect.right, target.nWidth);
    const LONG nBottom = std::min<LONG>(rect.bottom, target.nHeight);
    for (LONG y = nTop; y < nBottom; ++y) {
        for (LONG x = nLeft; x < nRight; ++x) {
            target.pPixels[static_cast<std::ptrdiff_t>(y) * target.nPitch + x] = nPixel;
        }
    }
}

int FillRect(HDC hdc, const RECT* pRect, HBRUSH hBrush)
{
    if (hdc == nullptr || pRect == nullptr || hBrush == nullptr || hBrush->eKind != KPlatformGdiObject::Kind::Brush) {
        return 0;
    }
    gdiFillPixels(hdc, *pRect, hBrush->nColour);
    return 1;
}
