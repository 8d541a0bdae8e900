/*
 * Provides a 5-6-5 canvas for drawing sample art, with colour helpers and label text. ArtCanvas
 * keeps row-major pixels in which kArtClear marks empty space. set and fillRect clip every write,
 * and the other shapes are built on them, so off-canvas coordinates are dropped. Text uses fonts
 * that are opened once per size and weight, after converting UTF-8 to Big5, and each label string
 * is recorded in a shared set.
 */
#include "art_canvas.h"

#include <algorithm>
#include <cstdlib>
#include <cstdio>
#include <map>
#include <memory>
#include <utility>

#include "platform/big5.h"
#include "platform/font.h"

namespace {

// Opening the font file is the slow part of drawing a label: each size is
// opened once for the whole build.
PlatformFont* artFont(int nCell, int nWeight)
{
    // Weights of 600 and above share the 700 font, and all others use the 400 one. A failed open
    // leaves a null entry, so later calls for that key retry and print the warning again.
    static std::map<std::pair<int, int>, std::unique_ptr<PlatformFont>> fonts;
    auto& pFont = fonts[{nCell, nWeight >= 600 ? 700 : 400}];
    if (pFont == nullptr) {
        pFont = PlatformFont::open(nCell, nWeight >= 600 ? 700 : 400);
        if (pFont == nullptr) {
            std::fprintf(stderr, "rq5-sampledata: the font cannot be opened, pictures have no labels\n");
        }
    }
    return pFont.get();
}

unsigned red(std::uint16_t n)
{
    return (n >> 11 & 0x1F) * 255 / 31;
}

unsigned green(std::uint16_t n)
{
    return (n >> 5 & 0x3F) * 255 / 63;
}

unsigned blue(std::uint16_t n)
{
    return (n & 0x1F) * 255 / 31;
}

} // namespace

// Up to 100 percent, each channel is scaled toward black, and a negative percent acts as 0. Above
// 100, the excess mixes toward white, capped at full white, so 160 is a 60 percent blend with
// white.
std::uint16_t artShade(std::uint16_t nColour, int nPercent)
{
    if (nPercent > 100) {
        return artMix(nColour, artRgb(255, 255, 255), std::min(100, nPercent - 100));
    }
    const auto scale = [nPercent](unsigned c) { return c * static_cast<unsigned>(std::max(0, nPercent)) / 100; };
    return artRgb(scale(red(nColour)), scale(green(nColour)), scale(blue(nColour)));
}

std::uint16_t artMix(std::uint16_t a, std::uint16_t b, int nPercent)
{
    // Takes an integer weighted average per channel: 0 percent keeps a, and 100 gives b.
    const auto mix = [nPercent](unsigned x, unsigned y) {
        return (x * static_cast<unsigned>(100 - nPercent) + y * static_cast<unsigned>(nPercent)) / 100;
    };
    return artRgb(mix(red(a), red(b)), mix(green(a), green(b)), mix(blue(a), blue(b)));
}

ArtCanvas::ArtCanvas(int nWidth, int nHeight, std::uint16_t nFill)
    : m_nWidth(std::max(0, nWidth)),
      m_nHeight(std::max(0, nHeight)),
      m_pixels(static_cast<std::size_t>(m_nWidth) * static_cast<std::size_t>(m_nHeight), nFill)
{
}

ArtCanvas::ArtCanvas(const Picture& picture) : ArtCanvas(picture.m_nWidth, picture.m_nHeight)
{
    if (!m_pixels.empty()) {
        picture.decodeToPixels(m_pixels.data(), static_cast<std::uint32_t>(m_nWidth),
                               static_cast<std::uint32_t>(m_nHeight), kArtClear);
    }
}

std::uint16_t ArtCanvas::at(int x, int y) const
{
    // Reads outside the canvas return kArtClear, so paste and neighbour tests treat off-canvas
    // space as empty.
    if (x < 0 || y < 0 || x >= m_nWidth || y >= m_nHeight) {
        return kArtClear;
    }
    return m_pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(m_nWidth) + static_cast<std::size_t>(x)];
}

void ArtCanvas::set(int x, int y, std::uint16_t nColour)
{
    if (x >= 0 && y >= 0 && x < m_nWidth && y < m_nHeight) {
        m_pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(m_nWidth) + static_cast<std::size_t>(x)] =
            nColour;
    }
}

void ArtCanvas::fillRect(int x, int y, int w, int h, std::uint16_t nColour)
{
    // The loop bounds are clipped first, so a huge rectangle costs only its visible part, and a
    // zero or negative w or h draws nothing.
    for (int yy = std::max(0, y); yy < std::min(m_nHeight, y + h); ++yy) {
        for (int xx = std::max(0, x); xx < std::min(m_nWidth, x + w); ++xx) {
            set(xx, yy, nColour);
        }
    }
}

void ArtCanvas::frameRect(int x, int y, int w, int h, std::uint16_t nColour, int nThickness)
{
    fillRect(x, y, w, nThickness, nColour);
    fillRect(x, y + h - nThickness, w, nThickness, nColour);
    fillRect(x, y, nThickness, h, nColour);
    fillRect(x + w - nThickness, y, nThickness, h, nColour);
}

void ArtCanvas::fillGradient(int x, int y, int w, int h, std::uint16_t nTop, std::uint16_t nBottom)
{
    for (int row = 0; row < h; ++row) {
        // Row percentages run evenly from top to bottom, so h = 5 gives 0, 25, 50, 75 and 100; a
        // single row takes nTop.
        fillRect(x, y + row, w, 1, artMix(nTop, nBottom, h > 1 ? row * 100 / (h - 1) : 0));
    }
}

void ArtCanvas::fillRoundRect(int x, int y, int w, int h, int nRadius, std::uint16_t nColour)
{
    for (int row = 0; row < h; ++row) {
        // dy is the distance to the nearer of the top and bottom edges. With radius 3, rows are
        // trimmed by 3, 2 and 1 pixels on each side, so the corners are straight 45-degree cuts.
        const int dy = std::min(row, h - 1 - row);
        const int nCut = dy < nRadius ? nRadius - dy : 0;
        fillRect(x + nCut, y + row, w - 2 * nCut, 1, nColour);
    }
}

void ArtCanvas::bevel(int x, int y, int w, int h, bool bRaised, std::uint16_t nFace, int nThickness)
{
    const std::uint16_t nLight = artShade(nFace, 160);
    const std::uint16_t nDark = artShade(nFace, 55);
    for (int i = 0; i < nThickness; ++i) {
        const std::uint16_t nTopLeft = bRaised ? nLight : nDark;
        const std::uint16_t nBottomRight = bRaised ? nDark : nLight;
        // The bottom and right strips are drawn after the top and left ones, so they win at the
        // two corners where they meet.
        fillRect(x + i, y + i, w - 2 * i, 1, nTopLeft);
        fillRect(x + i, y + i, 1, h - 2 * i, nTopLeft);
        fillRect(x + i, y + h - 1 - i, w - 2 * i, 1, nBottomRight);
        fillRect(x + w - 1 - i, y + i, 1, h - 2 * i, nBottomRight);
    }
}

void ArtCanvas::line(int x0, int y0, int x1, int y1, std::uint16_t nColour, int nThickness)
{
    const int dx = std::abs(x1 - x0);
    const int dy = -std::abs(y1 - y0);
    const int sx = x0 < x1 ? 1 : -1;
    const int sy = y0 < y1 ? 1 : -1;
    // This is the error term of an all-direction Bresenham walk: x, y or both step on each pass,
    // and the end point is included.
    int nError = dx + dy;
    // Centres the square stamp on the path: thickness 4 puts 1 pixel before the point and 2 after
    // it.
    const int nBefore = (nThickness - 1) / 2;
    for (;;) {
        fillRect(x0 - nBefore, y0 - nBefore, nThickness, nThickness, nColour);
        if (x0 == x1 && y0 == y1) {
            break;
        }
        const int e2 = 2 * nError;
        if (e2 >= dy) {
            nError += dy;
            x0 += sx;
        }
        if (e2 <= dx) {
            nError += dx;
            y0 += sy;
        }
    }
}

void ArtCanvas::fillPolygon(const std::vector<ArtPoint>& points, std::uint16_t nColour)
{
    if (points.size() < 3) {
        return;
    }
    int nTop = points[0].y;
    int nBottom = points[0].y;
    for (const ArtPoint& p : points) {
        nTop = std::min(nTop, p.y);
        nBottom = std::max(nBottom, p.y);
    }
    std::vector<double> crossings;
    // Scans rows from the topmost vertex up to but not including the bottommost one, clipped to
    // the canvas.
    for (int y = std::max(0, nTop); y < std::min(m_nHeight, nBottom); ++y) {
        // Rows are sampled through their pixel centres.
        const double yc = y + 0.5;
        crossings.clear();
        for (std::size_t i = 0; i < points.size(); ++i) {
            const ArtPoint& a = points[i];
            const ArtPoint& b = points[(i + 1) % points.size()];
            // The half-open test counts a vertex on the sample row once and skips horizontal
            // edges, which keeps the division below from being by zero.
            if ((a.y <= yc && yc < b.y) || (b.y <= yc && yc < a.y)) {
                crossings.push_back(a.x + (yc - a.y) * (b.x - a.x) / (b.y - a.y));
            }
        }
        std::sort(crossings.begin(), crossings.end());
        for (std::size_t i = 0; i + 1 < crossings.size(); i += 2) {
            // Sorted crossings are paired for even-odd filling and rounded to the nearest pixel,
            // and each span excludes nTo: crossings at 2.3 and 7.6 fill x = 2 to 7.
            const int nFrom = static_cast<int>(crossings[i] + 0.5);
            const int nTo = static_cast<int>(crossings[i + 1] + 0.5);
            fillRect(nFrom, y, nTo - nFrom, 1, nColour);
        }
    }
}

void ArtCanvas::outlinePolygon(const std::vector<ArtPoint>& points, std::uint16_t nColour)
{
    for (std::size_t i = 0; i < points.size(); ++i) {
        const ArtPoint& a = points[i];
        const ArtPoint& b = points[(i + 1) % points.size()];
        line(a.x, a.y, b.x, b.y, nColour);
    }
}

void ArtCanvas::fillEllipse(int nCentreX, int nCentreY, int nRadiusX, int nRadiusY, std::uint16_t nColour)
{
    // Radii below 1 count as 1 for the test only, while the scan still covers the raw radius;
    // 64-bit products keep the fourth-power terms from overflowing.
    const long long rx = std::max(1, nRadiusX);
    const long long ry = std::max(1, nRadiusY);
    // The test below means dx*dx/(rx*rx) + dy*dy/(ry*ry) <= 1 + 1/(rx*ry). With both radii at 10,
    // the pixel at offset (10, 1) passes, since 1 + 0.01 <= 1.01.
    for (int y = nCentreY - nRadiusY; y <= nCentreY + nRadiusY; ++y) {
        for (int x = nCentreX - nRadiusX; x <= nCentreX + nRadiusX; ++x) {
            const long long dx = x - nCentreX;
            const long long dy = y - nCentreY;
            // A quarter pixel of slack rounds the outline.
            if (4 * (dx * dx * ry * ry + dy * dy * rx * rx) <= 4 * rx * rx * ry * ry + rx * ry * 4) {
                set(x, y, nColour);
            }
        }
    }
}

void ArtCanvas::outlineShapes(std::uint16_t nColour)
{
    // Tests read this snapshot, so outline pixels set during the scan don't count as drawn, and
    // the ring stays one pixel wide around every pixel that isn't clear.
    const std::vector<std::uint16_t> before = m_pixels;
    const auto drawn = [&](int x, int y) {
        return x >= 0 && y >= 0 && x < m_nWidth && y < m_nHeight &&
               before[static_cast<std::size_t>(y) * static_cast<std::size_t>(m_nWidth) + static_cast<std::size_t>(x)] !=
                   kArtClear;
    };
    for (int y = 0; y < m_nHeight; ++y) {
        for (int x = 0; x < m_nWidth; ++x) {
            if (!drawn(x, y) && (drawn(x - 1, y) || drawn(x + 1, y) || drawn(x, y - 1) || drawn(x, y + 1))) {
                set(x, y, nColour);
            }
        }
    }
}

namespace {

std::set<std::string>& drawnTexts()
{
    static std::set<std::string> texts;
    return texts;
}

} // namespace

const std::set<std::string>& artDrawnTexts()
{
    return drawnTexts();
}

int ArtCanvas::drawText(int x, int y, const std::string& sUtf8, std::uint16_t nColour, int nCell, int nWeight)
{
    // The text is recorded before the font check, so the set lists every requested label even when
    // nothing gets drawn.
    drawnTexts().insert(sUtf8);
    PlatformFont* pFont = artFont(nCell, nWeight);
    if (pFont == nullptr || m_pixels.empty()) {
        return 0;
    }
    const PlatformPixels16 target{m_pixels.data(), m_nWidth, m_nHeight, m_nWidth};
    return pFont->draw(target, x, y, big5Text(sUtf8.c_str()), nColour);
}

ArtPoint ArtCanvas::drawTextCentred(int x, int y, int w, int h, const std::string& sUtf8, std::uint16_t nColour,
                                    int nCell, int nWeight)
{
    const int nFit = artFittingCell(sUtf8, w, nCell, nWeight);
    // Horizontal centring uses the measured width at the fitted size, and vertical centring uses
    // the cell size; the returned point is the top-left passed to drawText.
    const ArtPoint at{x + (w - artTextWidth(sUtf8, nFit, nWeight)) / 2, y + (h - nFit) / 2};
    drawText(at.x, at.y, sUtf8, nColour, nFit, nWeight);
    return at;
}

void ArtCanvas::drawSmallPrint(const std::string& sText, std::uint16_t nColour)
{
    constexpr int kCell = 11;
    // The text is right-aligned 2 pixels in from the right edge and placed one cell plus 1 pixel
    // up from the bottom, at cell 11.
    drawText(m_nWidth - 2 - artTextWidth(sText, kCell), m_nHeight - 1 - kCell, sText, nColour, kCell);
}

void ArtCanvas::paste(const ArtCanvas& other, int x, int y)
{
    for (int yy = 0; yy < other.height(); ++yy) {
        for (int xx = 0; xx < other.width(); ++xx) {
            // kArtClear pixels in the source are transparent, and set clips the rest.
            const std::uint16_t n = other.at(xx, yy);
            if (n != kArtClear) {
                set(x + xx, y + yy, n);
            }
        }
    }
}

Picture ArtCanvas::toPicture() const
{
    Picture picture;
    picture.createFromPixels(m_pixels.data(), static_cast<std::uint32_t>(m_nWidth),
                             static_cast<std::uint32_t>(m_nHeight), kArtClear);
    return picture;
}

int artTextWidth(const std::string& sUtf8, int nCell, int nWeight)
{
    PlatformFont* pFont = artFont(nCell, nWeight);
    return pFont == nullptr ? 0 : pFont->measure(big5Text(sUtf8.c_str()));
}

int artFittingCell(const std::string& sUtf8, int nWidth, int nCell, int nWeight)
{
    // Tries the requested cell, then 14, then 12, skipping any size larger than requested, so with
    // cell 10 only 10 is tried.
    for (int nTry : {nCell, 14, 12}) {
        if (nTry <= nCell && artTextWidth(sUtf8, nTry, nWeight) <= nWidth) {
            return nTry;
        }
    }
    // If nothing fits, returns 12 anyway, or the requested cell if that is smaller.
    return std::min(nCell, 12);
}
