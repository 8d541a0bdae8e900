/*
 * Three chart controls and a line drawer for 16-bit screen-colour buffers. drawLine16 steps along
 * the longer axis and plots each point with a one-pixel, plus-shaped or 3×3 pen. PieChart copies
 * its slices, loads a drawing library on each render, lets its export fill a 24-bit buffer and
 * converts that into its picture. SkillChart draws three triangles beside crossing axes from three
 * 0-100 values. PortraitStrip shows a window of up to PORTRAIT_SLOTS pictures from a list it
 * scrolls with wrap-around.
 */
#include "ui/charts.h"

#include <algorithm>
#include <cstdlib>

#include "ICanvas.h"
#include "ui/screen_colour.h"
#include "win32/module.h"

namespace {

// On a 67-wide buffer, point (67, 5) lands at (0, 6).
void plot(std::uint16_t* pBuffer, std::int32_t nWidth, std::int32_t nHeight, std::int32_t x, std::int32_t y,
          std::uint16_t nColour)
{
    // Offsets, not columns: a pen pixel beside an edge lands on the next row.
    const std::int64_t nOffset = static_cast<std::int64_t>(y) * nWidth + x;
    if (nOffset >= 0 && nOffset < static_cast<std::int64_t>(nWidth) * nHeight) {
        pBuffer[nOffset] = nColour;
    }
}

void plotPen(std::uint16_t* pBuffer, std::int32_t nWidth, std::int32_t nHeight, std::int32_t x, std::int32_t y,
             std::uint16_t nColour, std::uint8_t nPen)
{
    // Bit 0 wins over bit 1, so pen 3 draws the plus.
    if ((nPen & 1) != 0) {
        static constexpr std::int32_t kPlus[5][2] = {{0, 0}, {-1, 0}, {1, 0}, {0, -1}, {0, 1}};
        for (const auto& d : kPlus) {
            plot(pBuffer, nWidth, nHeight, x + d[0], y + d[1], nColour);
        }
    } else if ((nPen & 2) != 0) {
        for (std::int32_t dy = -1; dy <= 1; ++dy) {
            for (std::int32_t dx = -1; dx <= 1; ++dx) {
                plot(pBuffer, nWidth, nHeight, x + dx, y + dy, nColour);
            }
        }
    } else {
        plot(pBuffer, nWidth, nHeight, x, y, nColour);
    }
}

} // namespace

void drawLine16(std::uint16_t* pBuffer, std::int32_t nWidth, std::int32_t nHeight, std::int32_t x0, std::int32_t y0,
                std::int32_t x1, std::int32_t y1, std::uint16_t nColour, std::uint8_t nPen)
{
    const auto inside = [&](std::int32_t x, std::int32_t y) { return x >= 0 && x < nWidth && y >= 0 && y < nHeight; };
    // A line with either end outside the buffer is not drawn at all, not clipped. Pen pixels
    // beside an edge still pass through plot's offset check.
    if (pBuffer == nullptr || !inside(x0, y0) || !inside(x1, y1)) {
        return;
    }
    const std::int32_t dx = std::abs(x1 - x0);
    const std::int32_t dy = std::abs(y1 - y0);
    const std::int32_t sx = x1 >= x0 ? 1 : -1;
    const std::int32_t sy = y1 >= y0 ? 1 : -1;
    std::int32_t nError = 0;
    std::int32_t x = x0;
    std::int32_t y = y0;
    // The loop runs dx + 1 (or dy + 1) times, moving one pixel along the longer axis each time.
    if (dx > dy) {
        for (std::int32_t i = 0; i <= dx; ++i) {
            plotPen(pBuffer, nWidth, nHeight, x, y, nColour, nPen);
            x += sx;
            nError += dy;
            if (nError > dx) {
                nError -= dx;
                y += sy;
            }
        }
    } else {
        for (std::int32_t i = 0; i <= dy; ++i) {
            plotPen(pBuffer, nWidth, nHeight, x, y, nColour, nPen);
            y += sy;
            nError += dx;
            if (nError > 0) {
                nError -= dy;
                x += sx;
            }
        }
    }
}

// ---- PieChart

PieChart::PieChart()
{
    m_nKind = KIND_CHART;
}

// render returns with the pixel buffer still allocated when the library does not load; it is freed
// here or at the next render.
PieChart::~PieChart()
{
    delete[] m_params.pPixels;
}

void PieChart::setSlices(std::uint32_t nCount, const std::uint32_t* pValues, const std::uint32_t* pColours)
{
    // Copies the caller's arrays, which must each hold nCount items, so m_params points at storage
    // the chart owns until the next setSlices.
    m_values.assign(pValues, pValues + nCount);
    m_colours.assign(pColours, pColours + nCount);
    m_params.nCount = nCount;
    m_params.pValues = m_values.data();
    m_params.pColours = m_colours.data();
}

void PieChart::setSize(std::uint32_t nWidth, std::uint32_t nHeight)
{
    m_params.nWidth = nWidth;
    m_params.nHeight = nHeight;
}

void PieChart::render()
{
    // Clears the old picture first, so after any failure below m_pPicture is null and nothing is
    // shown.
    delete[] m_params.pPixels;
    m_params.pPixels = nullptr;
    m_picture.clear();
    m_pPicture = nullptr;
    const std::size_t nPixels = static_cast<std::size_t>(m_params.nWidth) * m_params.nHeight;
    if (nPixels == 0) {
        return;
    }
    m_params.pPixels = new std::uint8_t[nPixels * 3]();
    // The library is loaded and freed on every render, and the drawer must return 0 to count as
    // success.
    HMODULE hLibrary = LoadLibraryA(PIE_VIEW_LIBRARY);
    if (hLibrary == nullptr) {
        return;
    }
    auto pfnDrawPie = reinterpret_cast<PFN_BCB_DrawPie>(GetProcAddress(hLibrary, PIE_VIEW_EXPORT));
    const bool bDrawn = pfnDrawPie != nullptr && pfnDrawPie(&m_params) == 0;
    FreeLibrary(hLibrary);
    if (bDrawn) {
        std::vector<std::uint16_t> screen(nPixels);
        for (std::size_t i = 0; i < nPixels; ++i) {
            const std::uint8_t* p = m_params.pPixels + i * 3;
            // Each pixel's bytes are read in reverse order, byte 2 going first to rgbToScreen.
            screen[i] = rgbToScreen(p[2], p[1], p[0]);
        }
        m_picture.createFromPixels(screen.data(), m_params.nWidth, m_params.nHeight, 0);
        m_pPicture = &m_picture;
    }
    delete[] m_params.pPixels;
    m_params.pPixels = nullptr;
}

// ---- SkillChart

namespace {

constexpr std::int32_t SKILL_SIZE = 67;

// Fills column x from row nFrom towards nTo while the pixels are background.
void fillColumn(std::vector<std::uint16_t>& pixels, std::int32_t x, std::int32_t nFrom, std::int32_t nTo,
                std::uint16_t nBack, std::uint16_t nColour)
{
    // Stops at the first pixel that is not background, so an upward fill ends on the slanted edge
    // drawn before it. It also stops at the border. nTo is included.
    const std::int32_t nStep = nTo >= nFrom ? 1 : -1;
    for (std::int32_t y = nFrom; y != nTo + nStep; y += nStep) {
        if (x < 0 || x >= SKILL_SIZE || y < 0 || y >= SKILL_SIZE) {
            return;
        }
        std::uint16_t& p = pixels[static_cast<std::size_t>(y * SKILL_SIZE + x)];
        if (p != nBack) {
            return;
        }
        p = nColour;
    }
}

} // namespace

SkillChart::SkillChart()
{
    m_nKind = KIND_CHART;
}

void SkillChart::render()
{
    // Clamping is in place, so the stored values change too.
    for (std::int32_t& v : m_nValues) {
        v = std::clamp(v, 0, 100);
    }
    // Each value becomes an arm of 0-32 pixels: 100 gives 32, 50 gives 16 and 3 gives 0.
    const std::int32_t a = m_nValues[0] * 32 / 100;
    const std::int32_t b = m_nValues[1] * 32 / 100;
    const std::int32_t c = m_nValues[2] * 32 / 100;
    // Serves as the empty colour for fillColumn and is also passed to createFromPixels.
    const std::uint16_t nBack = rgbToScreen(100, 250, 0);
    const std::uint16_t nBlack = rgbToScreen(0, 0, 0);
    const std::uint16_t nArea1 = rgbToScreen(255, 255, 181);
    const std::uint16_t nArea2 = rgbToScreen(255, 215, 214);
    const std::uint16_t nArea3 = rgbToScreen(181, 231, 255);
    std::vector<std::uint16_t> pixels(SKILL_SIZE * SKILL_SIZE, nBack);
    std::uint16_t* p = pixels.data();
    drawLine16(p, SKILL_SIZE, SKILL_SIZE, 33, 0, 33, 66, nBlack, 0);
    drawLine16(p, SKILL_SIZE, SKILL_SIZE, 0, 33, 66, 33, nBlack, 0);
    // Upper-right triangle, a across and b up. The slanted edge is drawn before the column fills
    // so that each fill stops on it. Triangles start one pixel off each axis (row 32 or 34, column
    // 32 or 34), so they never meet the black axis pixels.
    drawLine16(p, SKILL_SIZE, SKILL_SIZE, 34 + a, 32, 34, 32 - b, nArea1, 0);
    for (std::int32_t x = 34; x <= 34 + a; ++x) {
        fillColumn(pixels, x, 32, 32 - b, nBack, nArea1);
    }
    // Upper-left triangle, c across and b up.
    drawLine16(p, SKILL_SIZE, SKILL_SIZE, 32, 32 - b, 32 - c, 32, nArea2, 0);
    for (std::int32_t x = 32; x >= 32 - c; --x) {
        fillColumn(pixels, x, 32, 32 - b, nBack, nArea2);
    }
    // Lower-left triangle, c across and a down, filled from row 34 downward.
    drawLine16(p, SKILL_SIZE, SKILL_SIZE, 32 - c, 34, 32, 34 + a, nArea3, 0);
    for (std::int32_t x = 32; x >= 32 - c; --x) {
        fillColumn(pixels, x, 34, 34 + a, nBack, nArea3);
    }
    m_picture.createFromPixels(p, SKILL_SIZE, SKILL_SIZE, nBack);
    m_pPicture = &m_picture;
}

// ---- PortraitStrip

PortraitStrip::PortraitStrip()
{
    m_nKind = KIND_CHART;
}

void PortraitStrip::addEntry(Picture* pPicture, std::int8_t nTag, std::uint8_t bDim)
{
    auto* pEntry = new PortraitEntry;
    pEntry->m_pPicture = pPicture;
    pEntry->m_nTag = nTag;
    pEntry->m_bDim = bDim;
    m_entries.append(pEntry);
}

void PortraitStrip::scrollBack()
{
    if (m_entries.getCount() <= PORTRAIT_SLOTS) {
        return;
    }
    // Walks from the head to the node before the first shown one, wrapping from the head to the
    // tail. With A B C D E, first shown C becomes B and A becomes E.
    ListNode* pFirst = m_pFirstShown != nullptr ? m_pFirstShown : m_entries.getHead();
    ListNode* pPrevious = m_entries.getTail();
    for (ListNode* p = m_entries.getHead(); p != pFirst; p = p->getNext()) {
        pPrevious = p;
    }
    m_pFirstShown = static_cast<PortraitEntry*>(pPrevious);
}

void PortraitStrip::scrollForward()
{
    if (m_entries.getCount() <= PORTRAIT_SLOTS) {
        return;
    }
    ListNode* pFirst = m_pFirstShown != nullptr ? m_pFirstShown : m_entries.getHead();
    // Wraps from the tail back to the head.
    ListNode* pNext = pFirst->getNext();
    m_pFirstShown = static_cast<PortraitEntry*>(pNext != nullptr ? pNext : m_entries.getHead());
}

void PortraitStrip::draw(Panel*, Control*, ICanvas* pCanvas, std::int32_t, std::int32_t, const DrawEffect* pEffect)
{
    // Set lazily: the first draw after entries exist starts at the head.
    if (m_pFirstShown == nullptr) {
        m_pFirstShown = static_cast<PortraitEntry*>(m_entries.getHead());
    }
    if (pCanvas == nullptr || m_pFirstShown == nullptr) {
        return;
    }
    // Only a list longer than the slots wraps. For a strip of three slots with A B C D shown from
    // D, the slots show D, A, B. A shorter list leaves slots empty.
    const bool bWrap = m_entries.getCount() > PORTRAIT_SLOTS;
    const DrawEffect dim{DRAWEFFECT_ALPHA, 0, 128, nullptr};
    ListNode* p = m_pFirstShown;
    for (std::int32_t k = 0; k < PORTRAIT_SLOTS && p != nullptr; ++k) {
        const auto* pEntry = static_cast<const PortraitEntry*>(p);
        // An entry without a picture still takes its slot.
        if (pEntry->m_pPicture != nullptr) {
            const std::int32_t x = m_positions[k][0];
            const std::int32_t y = m_positions[k][1];
            pCanvas->Draw(x, y, pEntry->m_pPicture, pEffect);
            if (pEntry->m_bDim != 0) {
                Picture black;
                // A black picture of the portrait's size, drawn over it with alpha 128, made anew
                // for each dimmed portrait.
                black.createSolid(static_cast<std::uint32_t>(pEntry->m_pPicture->m_nWidth),
                                  static_cast<std::uint32_t>(pEntry->m_pPicture->m_nHeight), 0);
                pCanvas->Draw(x, y, &black, &dim);
            }
        }
        p = p->getNext();
        if (p == nullptr && bWrap) {
            p = m_entries.getHead();
        }
    }
}
