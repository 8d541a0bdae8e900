// DrawTextA over the game's font: lines, alignment, clipping, the opaque
// background box and "&" prefixes.
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "gdi_internal.h"
#include "platform/big5.h"
#include "platform/log.h"

namespace {

// Any flag outside this set makes DrawTextA log it and draw nothing.
constexpr UINT kKnownFormats =
    DT_CENTER | DT_RIGHT | DT_VCENTER | DT_BOTTOM | DT_SINGLELINE | DT_NOCLIP | DT_CALCRECT | DT_NOPREFIX;

struct TextLine
{
    std::string sText;                 // what is drawn, prefixes taken out
    std::vector<std::size_t> underline; // byte offsets of the characters to underline
};

// "&&" shows "&"; "&x" shows x underlined; a last lone "&" shows nothing.
TextLine takePrefixes(const std::string& sRaw, bool bPrefixes)
{
    // "Sa&ve" gives the text "Save" with an underline at offset 2, and "A&&B" gives "A&B" with no
    // underline. The walk steps by whole characters, so only a byte that starts a character is
    // taken as a prefix.
    TextLine line;
    if (!bPrefixes) {
        line.sText = sRaw;
        return line;
    }
    for (const char* p = sRaw.c_str(); *p != '\0';) {
        if (*p == '&') {
            ++p;
            if (*p == '\0') {
                break;
            }
            if (*p != '&') {
                line.underline.push_back(line.sText.size());
            }
        }
        const int nLength = big5CharLength(p);
        line.sText.append(p, static_cast<std::size_t>(nLength));
        p += nLength;
    }
    return line;
}

// Without DT_SINGLELINE, each "\r\n", lone "\r" and lone "\n" ends a line. "a\r\nb\nc" gives three
// lines, and a trailing break adds an empty last line.
std::vector<TextLine> splitLines(const std::string& sText, UINT nFormat)
{
    const bool bPrefixes = (nFormat & DT_NOPREFIX) == 0;
    std::vector<TextLine> lines;
    if (nFormat & DT_SINGLELINE) {
        lines.push_back(takePrefixes(sText, bPrefixes));
        return lines;
    }
    std::size_t nStart = 0;
    for (;;) {
        const std::size_t nEnd = sText.find_first_of("\r\n", nStart);
        // When nEnd is npos the length is huge, so substr takes the rest of the string.
        lines.push_back(takePrefixes(sText.substr(nStart, nEnd - nStart), bPrefixes));
        if (nEnd == std::string::npos) {
            return lines;
        }
        nStart = nEnd + (sText.compare(nEnd, 2, "\r\n") == 0 ? 2 : 1);
    }
}

// The part of the target inside the clip rectangle, with (0, 0) at the
// rectangle's top left.
PlatformPixels16 clipView(const PlatformPixels16& target, LONG nLeft, LONG nTop, LONG nRight, LONG nBottom)
{
    // The rectangle is clamped to the target first, so a view never reaches outside the buffer. An
    // empty intersection returns a view with null pixels and zero size.
    nLeft = std::max<LONG>(nLeft, 0);
    nTop = std::max<LONG>(nTop, 0);
    nRight = std::min<LONG>(nRight, target.nWidth);
    nBottom = std::min<LONG>(nBottom, target.nHeight);
    PlatformPixels16 view;
    if (nRight <= nLeft || nBottom <= nTop) {
        return view;
    }
    view.pPixels = target.pPixels + static_cast<std::ptrdiff_t>(nTop) * target.nPitch + nLeft;
    view.nWidth = nRight - nLeft;
    view.nHeight = nBottom - nTop;
    // Rows of the view still step by the whole target's pitch.
    view.nPitch = target.nPitch;
    return view;
}

void fillView(const PlatformPixels16& view, LONG nLeft, LONG nTop, LONG nRight, LONG nBottom, std::uint16_t nPixel)
{
    // Coordinates are relative to the view, and the box is clipped to it.
    const PlatformPixels16 box = clipView(view, nLeft, nTop, nRight, nBottom);
    for (int y = 0; y < box.nHeight; ++y) {
        std::fill_n(box.pPixels + static_cast<std::ptrdiff_t>(y) * box.nPitch, box.nWidth, nPixel);
    }
}

void drawLine(const KPlatformDC& dc, PlatformFont& font, const PlatformPixels16& view, LONG x, LONG y,
              const TextLine& line)
{
    const int nWidth = font.measure(line.sText);
    // The opaque box covers only the measured line, one cell high. It is filled before the ink so
    // the glyphs land on top.
    if (dc.nBkMode == OPAQUE) {
        fillView(view, x, y, x + nWidth, y + font.cellHeight(), dc.pBitmap->toPixel(dc.nBkColour));
    }
    const std::uint16_t nInk = dc.pBitmap->toPixel(dc.nTextColour);
    font.draw(view, x, y, line.sText, nInk);
    // One row under the baseline but kept inside the cell: baseline 14 in a 16-row cell gives row
    // 15, and baseline 15 also gives row 15.
    const LONG nUnderlineY = y + std::min(font.baseline() + 1, font.cellHeight() - 1);
    for (std::size_t nOffset : line.underline) {
        // Each underline starts at the measured width of the text before its character and spans
        // that character's cell width.
        const LONG nX = x + font.measure(std::string_view(line.sText).substr(0, nOffset));
        const int nLength = big5CharLength(line.sText.c_str() + nOffset);
        const int nCharWidth = nLength == 2 ? font.doubleByteWidth() : font.singleByteWidth();
        fillView(view, nX, nUnderlineY, nX + nCharWidth, nUnderlineY + 1, nInk);
    }
}

} // namespace

int DrawTextA(HDC hdc, LPCSTR pszText, int nCount, RECT* pRect, UINT nFormat)
{
    KPlatformDC* pDC = gdiDC(hdc);
    if (pDC == nullptr || pszText == nullptr || pRect == nullptr) {
        return 0;
    }
    // Beyond this no text shows, and the sums below stay within 32 bits.
    constexpr LONG kLimit = 1 << 28;
    for (LONG nBound : {pRect->left, pRect->top, pRect->right, pRect->bottom}) {
        if (nBound < -kLimit || nBound > kLimit) {
            return 0;
        }
    }
    if (nFormat & ~kKnownFormats) {
        platformLog("DrawTextA: format 0x%x\n", nFormat);
        return platformUnsupported("DrawTextA (word breaks, tabs and other formats)"), 0;
    }
    // The rasteriser is made on first use; if the font cannot be opened, the call draws nothing
    // and returns 0.
    PlatformFont* pFont = pDC->pFont->font();
    if (pFont == nullptr) {
        return 0;
    }
    // A negative count reads up to the NUL; otherwise at most nCount bytes are read, stopping
    // earlier at a NUL.
    const std::size_t nLength = nCount < 0 ? std::strlen(pszText) : strnlen(pszText, static_cast<std::size_t>(nCount));
    const std::vector<TextLine> lines = splitLines(std::string(pszText, nLength), nFormat);
    int nTextWidth = 0;
    for (const TextLine& line : lines) {
        nTextWidth = std::max(nTextWidth, pFont->measure(line.sText));
    }
    const int nLineHeight = pFont->cellHeight();
    const int nTextHeight = nLineHeight * static_cast<int>(lines.size());
    // DT_CALCRECT only resizes the rectangle, keeping left and top, to the widest line and the
    // height of all lines, and draws nothing.
    if (nFormat & DT_CALCRECT) {
        pRect->right = pRect->left + nTextWidth;
        pRect->bottom = pRect->top + nTextHeight;
        return nTextHeight;
    }
    const PlatformPixels16 target = pDC->pBitmap->pixels();
    // The stock 1x1 bitmap has no pixels, so text on a fresh memory DC reports its height without
    // drawing.
    if (target.pPixels == nullptr) {
        return nTextHeight;
    }
    // With DT_NOCLIP the whole bitmap is the view; otherwise drawing is limited to the part inside
    // the rectangle.
    const PlatformPixels16 view = (nFormat & DT_NOCLIP)
                                      ? target
                                      : clipView(target, pRect->left, pRect->top, pRect->right, pRect->bottom);
    if (view.pPixels == nullptr) {
        return nTextHeight;
    }
    // Positions relative to the view's top left.
    const LONG nOriginX = (nFormat & DT_NOCLIP) ? 0 : std::max<LONG>(pRect->left, 0);
    const LONG nOriginY = (nFormat & DT_NOCLIP) ? 0 : std::max<LONG>(pRect->top, 0);
    LONG y = pRect->top;
    // Vertical alignment applies only to single-line text; multiple lines always start at the top.
    if (nFormat & DT_SINGLELINE) {
        if (nFormat & DT_BOTTOM) {
            y = pRect->bottom - nLineHeight;
        } else if (nFormat & DT_VCENTER) {
            y = pRect->top + (pRect->bottom - pRect->top - nLineHeight) / 2;
        }
    }
    for (const TextLine& line : lines) {
        const int nWidth = pFont->measure(line.sText);
        LONG x = pRect->left;
        if (nFormat & DT_CENTER) {
            // With left 0, right 100 and a 36-pixel line, x is 32. A line wider than the rectangle
            // starts left of it.
            x = pRect->left + (pRect->right - pRect->left - nWidth) / 2;
        } else if (nFormat & DT_RIGHT) {
            x = pRect->right - nWidth;
        }
        drawLine(*pDC, *pFont, view, x - nOriginX, y - nOriginY, line);
        y += nLineHeight;
    }
    // The height of all lines, whether or not they fit in the rectangle.
    return nTextHeight;
}
