/*
 * Backs the GDI handle calls with heap objects and DCs whose handles are their own addresses. Each
 * created object and DC is recorded in a handle table. gdiObject and gdiDC accept only recorded
 * addresses or the stock objects, so a deleted or foreign handle resolves to null. Each DC holds
 * one font, one brush and one bitmap, and nSelections counts the DCs holding an object so
 * DeleteObject can refuse one still in use. Colours become 16-bit pixels through the bitmap's
 * channel masks, and drawing writes directly into the bitmap's byte vector.
 */
#include <algorithm>
#include <bit>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <unordered_set>
#include <utility>

#include "gdi_internal.h"
#include "platform/log.h"

namespace {

constexpr int kDefaultFontHeight = PlatformFont::kDefaultCellHeight;

// The stock objects: made once, never freed.
struct StockObjects
{
    // Stock fonts get normal weight and zero height, and font() turns zero height into the default
    // cell height.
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
        // Although the 1x1 bitmap has four bytes, pixels() still returns nothing for it because it
        // is stock.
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
    // Built on first use; a function-local static is initialised once even with several threads.
    static StockObjects s_stock;
    return s_stock;
}

// Only the three fonts can be reached by number; any other number gives null.
KPlatformGdiObject* stockFont(int nObject)
{
    StockObjects& objects = stock();
    return nObject == SYSTEM_FONT         ? &objects.systemFont
           : nObject == SYSTEM_FIXED_FONT ? &objects.fixedFont
           : nObject == DEFAULT_GUI_FONT  ? &objects.guiFont
                                          : nullptr;
}

// The handles the layer gave out and has not yet taken back.
class HandleTable
{
public:
    void add(const void* pHandle)
    {
        std::lock_guard lock(m_mutex);
        m_live.insert(pHandle);
    }
    void remove(const void* pHandle)
    {
        std::lock_guard lock(m_mutex);
        m_live.erase(pHandle);
    }
    bool contains(const void* pHandle)
    {
        std::lock_guard lock(m_mutex);
        return m_live.count(pHandle) != 0;
    }

private:
    std::mutex m_mutex;
    std::unordered_set<const void*> m_live;
};

HandleTable& objectTable()
{
    static HandleTable s_table;
    return s_table;
}

HandleTable& dcTable()
{
    static HandleTable s_table;
    return s_table;
}

// Records a new object so later handle lookups accept it.
KPlatformGdiObject* registered(KPlatformGdiObject* pObject)
{
    objectTable().add(pObject);
    return pObject;
}

// Scales an 8-bit channel to a mask's width and moves it into place. For 0x7C00 the shift is 10
// and the width 5, so 255 becomes 31 and then 0x7C00. A 6-bit mask such as 0x07E0 keeps the top
// six bits, and a zero mask drops the channel.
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

KPlatformGdiObject* gdiObject(HGDIOBJ hObject)
{
    StockObjects& objects = stock();
    // Stock objects are never put in the table, so they are matched by address first.
    for (KPlatformGdiObject* pStock :
         {&objects.systemFont, &objects.fixedFont, &objects.guiFont, &objects.whiteBrush, &objects.defaultBitmap}) {
        if (hObject == pStock) {
            return pStock;
        }
    }
    // Any pointer not in the table, such as a deleted object, gives null.
    return hObject != nullptr && objectTable().contains(hObject) ? static_cast<KPlatformGdiObject*>(hObject) : nullptr;
}

KPlatformDC* gdiDC(HDC hdc)
{
    return hdc != nullptr && dcTable().contains(hdc) ? static_cast<KPlatformDC*>(hdc) : nullptr;
}

PlatformFont* KPlatformGdiObject::font()
{
    std::lock_guard lock(fontMutex);
    if (pFont == nullptr) {
        // lfHeight is taken as the cell height whatever its sign, and 0 means the default. A
        // failed open leaves pFont null, so each later call tries again.
        const LONG nHeight = logFont.lfHeight == 0 ? kDefaultFontHeight : std::labs(logFont.lfHeight);
        pFont = PlatformFont::open(static_cast<int>(nHeight), logFont.lfWeight == 0 ? FW_NORMAL : logFont.lfWeight);
    }
    return pFont.get();
}

PlatformPixels16 KPlatformGdiObject::pixels()
{
    PlatformPixels16 view;
    // Stock bitmaps, including the 1x1 default, have no pixels to draw on.
    if (bits.empty() || bStock) {
        return view;
    }
    // nPitch is in bytes and pixels are 16 bits wide, so it is halved.
    const int nPitchPixels = nPitch / 2;
    // A bottom-up bitmap stores its last row first. The view starts at the last stored row and
    // steps back with a negative pitch, so row 0 of the view is the top of the image.
    std::uint8_t* pFirstRow = bTopDown ? bits.data() : bits.data() + static_cast<std::size_t>(nHeight - 1) * nPitch;
    view.pPixels = reinterpret_cast<std::uint16_t*>(pFirstRow);
    view.nWidth = nWidth;
    view.nHeight = nHeight;
    view.nPitch = bTopDown ? nPitchPixels : -nPitchPixels;
    return view;
}

std::uint16_t KPlatformGdiObject::toPixel(COLORREF nColour) const
{
    // COLORREF holds red in the low byte, then green, then blue.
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
    KPlatformGdiObject* pObject = gdiObject(hObject);
    if (pObject == nullptr || pv == nullptr || cb <= 0) {
        return 0;
    }
    if (pObject->eKind != KPlatformGdiObject::Kind::Font) {
        return platformUnsupported("GetObjectA (other than a font)"), 0;
    }
    // Copies at most one LOGFONTA and returns the number of bytes copied; a smaller cb gets a
    // truncated copy.
    const std::size_t nBytes = std::min(static_cast<std::size_t>(cb), sizeof(LOGFONTA));
    std::memcpy(pv, &pObject->logFont, nBytes);
    return static_cast<int>(nBytes);
}

HFONT CreateFontIndirectA(const LOGFONTA* pLogFont)
{
    if (pLogFont == nullptr) {
        return nullptr;
    }
    auto* pFont = new KPlatformGdiObject(KPlatformGdiObject::Kind::Font);
    // The logical font is copied; its rasteriser is made only when font() is first called.
    pFont->logFont = *pLogFont;
    return registered(pFont);
}

HBRUSH CreateSolidBrush(COLORREF nColour)
{
    auto* pBrush = new KPlatformGdiObject(KPlatformGdiObject::Kind::Brush);
    // The top byte of the colour is dropped.
    pBrush->nColour = nColour & 0xFFFFFF;
    return registered(pBrush);
}

HBITMAP CreateDIBSection(HDC, const BITMAPINFO* pInfo, UINT nUsage, void** ppvBits, HANDLE hSection, DWORD nOffset)
{
    // Cleared first, so every failure leaves the caller's pointer null.
    if (ppvBits != nullptr) {
        *ppvBits = nullptr;
    }
    // Only DIB_RGB_COLORS with the bitmap's own memory is accepted.
    if (pInfo == nullptr || nUsage != DIB_RGB_COLORS || hSection != nullptr || nOffset != 0) {
        return nullptr;
    }
    const BITMAPINFOHEADER& header = pInfo->bmiHeader;
    if (header.biBitCount != 16 || (header.biCompression != BI_RGB && header.biCompression != BI_BITFIELDS)) {
        return platformUnsupported("CreateDIBSection (other than 16 bits a pixel)"), nullptr;
    }
    constexpr std::int64_t kMaxSide = 16384;
    const std::int64_t nHeight = std::abs(static_cast<std::int64_t>(header.biHeight));
    // Each side is limited to 16384 pixels, so the buffer holds at most 32768 x 16384 bytes, 512
    // MiB.
    if (header.biWidth <= 0 || header.biWidth > kMaxSide || nHeight == 0 || nHeight > kMaxSide) {
        return nullptr;
    }
    auto* pBitmap = new KPlatformGdiObject(KPlatformGdiObject::Kind::Bitmap);
    pBitmap->nWidth = header.biWidth;
    pBitmap->nHeight = static_cast<int>(nHeight);
    // Rows are padded to four bytes: a width of 3 needs 6 bytes and gets 8.
    pBitmap->nPitch = (header.biWidth * 2 + 3) & ~3;
    // A negative biHeight means the rows are stored top down.
    pBitmap->bTopDown = header.biHeight < 0;
    if (header.biCompression == BI_BITFIELDS) {
        // BI_BITFIELDS puts the red, green and blue masks as three DWORDs where the colour table
        // would be; BI_RGB keeps the 5-5-5 masks.
        std::memcpy(pBitmap->masks, pInfo->bmiColors, sizeof pBitmap->masks);
    }
    pBitmap->bits.assign(static_cast<std::size_t>(pBitmap->nPitch) * static_cast<std::size_t>(nHeight), 0);
    if (ppvBits != nullptr) {
        *ppvBits = pBitmap->bits.data();
    }
    // The caller's pointer into bits stays usable until DeleteObject frees the object.
    return registered(pBitmap);
}

BOOL DeleteObject(HGDIOBJ hObject)
{
    KPlatformGdiObject* pObject = gdiObject(hObject);
    if (pObject == nullptr) {
        return FALSE;
    }
    // Stock objects are reported as deleted but are kept.
    if (pObject->bStock) {
        return TRUE;
    }
    // An object still selected into any DC is kept, and the call fails.
    if (pObject->nSelections > 0) {
        platformLog("DeleteObject: the object is still selected into a DC\n");
        return FALSE;
    }
    objectTable().remove(pObject);
    delete pObject;
    return TRUE;
}

// The argument is ignored. Every new DC starts with the system font, the white brush and the 1x1
// stock bitmap, each counted as selected.
HDC CreateCompatibleDC(HDC)
{
    auto* pDC = new KPlatformDC;
    pDC->pFont = stockFont(SYSTEM_FONT);
    pDC->pBrush = &stock().whiteBrush;
    pDC->pBitmap = &stock().defaultBitmap;
    for (KPlatformGdiObject* pObject : {pDC->pFont, pDC->pBrush, pDC->pBitmap}) {
        ++pObject->nSelections;
    }
    dcTable().add(pDC);
    return pDC;
}

BOOL DeleteDC(HDC hdc)
{
    KPlatformDC* pDC = gdiDC(hdc);
    if (pDC == nullptr) {
        return FALSE;
    }
    // Releases the DC's hold on its three objects but deletes none of them.
    for (KPlatformGdiObject* pObject : {pDC->pFont, pDC->pBrush, pDC->pBitmap}) {
        --pObject->nSelections;
    }
    dcTable().remove(pDC);
    delete pDC;
    return TRUE;
}

HGDIOBJ SelectObject(HDC hdc, HGDIOBJ hObject)
{
    KPlatformDC* pDC = gdiDC(hdc);
    KPlatformGdiObject* pObject = gdiObject(hObject);
    if (pDC == nullptr || pObject == nullptr) {
        return nullptr;
    }
    // The object's kind picks which of the three slots it replaces.
    KPlatformGdiObject** pSlot = pObject->eKind == KPlatformGdiObject::Kind::Font    ? &pDC->pFont
                                 : pObject->eKind == KPlatformGdiObject::Kind::Brush ? &pDC->pBrush
                                                                                      : &pDC->pBitmap;
    KPlatformGdiObject* pOld = *pSlot;
    // Selecting the object already in the slot adds one and removes one, leaving its count
    // unchanged.
    ++pObject->nSelections;
    --pOld->nSelections;
    *pSlot = pObject;
    return pOld;
}

COLORREF SetTextColor(HDC hdc, COLORREF nColour)
{
    KPlatformDC* pDC = gdiDC(hdc);
    if (pDC == nullptr) {
        return 0xFFFFFFFF;
    }
    // Returns the previous colour; a bad DC gives 0xFFFFFFFF.
    return std::exchange(pDC->nTextColour, nColour & 0xFFFFFF);
}

COLORREF SetBkColor(HDC hdc, COLORREF nColour)
{
    KPlatformDC* pDC = gdiDC(hdc);
    if (pDC == nullptr) {
        return 0xFFFFFFFF;
    }
    return std::exchange(pDC->nBkColour, nColour & 0xFFFFFF);
}

int SetBkMode(HDC hdc, int nMode)
{
    KPlatformDC* pDC = gdiDC(hdc);
    // Only OPAQUE and TRANSPARENT are accepted; the previous mode is returned, or 0 on failure.
    if (pDC == nullptr || (nMode != OPAQUE && nMode != TRANSPARENT)) {
        return 0;
    }
    return std::exchange(pDC->nBkMode, nMode);
}

void gdiFillPixels(KPlatformDC& dc, const RECT& rect, COLORREF nColour)
{
    const PlatformPixels16 target = dc.pBitmap->pixels();
    if (target.pPixels == nullptr) {
        return;
    }
    const std::uint16_t nPixel = dc.pBitmap->toPixel(nColour);
    // Clamped to the bitmap; a rectangle that is empty or lies fully outside fills nothing.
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
    KPlatformDC* pDC = gdiDC(hdc);
    KPlatformGdiObject* pBrush = gdiObject(hBrush);
    // The handle must be a live brush, and its colour is converted with the masks of the DC's
    // bitmap.
    if (pDC == nullptr || pRect == nullptr || pBrush == nullptr || pBrush->eKind != KPlatformGdiObject::Kind::Brush) {
        return 0;
    }
    gdiFillPixels(*pDC, *pRect, pBrush->nColour);
    return 1;
}
