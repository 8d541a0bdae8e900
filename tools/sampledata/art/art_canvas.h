#pragma once
// A picture being drawn for the sample data: RGB565 pixels where 0 is clear
// (the pictures' transparent key), a few shapes, and text in the game's own
// font. Texts are written as readable UTF-8 and drawn as Big5, as the game
// draws its texts.
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "pictures/picsource.h"

constexpr std::uint16_t kArtClear = 0x0000;
// The ink of labels: as dark as a colour can be without being the key.
constexpr std::uint16_t kArtInk = 0x0001;

// An RGB565 colour from 8-bit channels; black becomes kArtInk, since black
// is the transparent key.
constexpr std::uint16_t artRgb(unsigned r, unsigned g, unsigned b)
{
    const auto n = static_cast<std::uint16_t>((r >> 3) << 11 | (g >> 2) << 5 | (b >> 3));
    return n == kArtClear ? kArtInk : n;
}

// The colour at nPercent of its brightness (above 100 lightens towards white).
std::uint16_t artShade(std::uint16_t nColour, int nPercent);
// nPercent of b mixed into a.
std::uint16_t artMix(std::uint16_t a, std::uint16_t b, int nPercent);

struct ArtPoint
{
    int x = 0;
    int y = 0;
};

class ArtCanvas
{
public:
    ArtCanvas(int nWidth, int nHeight, std::uint16_t nFill = kArtClear);
    // A picture's pixels, clear where it is transparent.
    explicit ArtCanvas(const Picture& picture);

    int width() const { return m_nWidth; }
    int height() const { return m_nHeight; }
    const std::vector<std::uint16_t>& pixels() const { return m_pixels; }
    // Pixels outside the canvas read as clear and are never written.
    std::uint16_t at(int x, int y) const;
    void set(int x, int y, std::uint16_t nColour);

    void fillRect(int x, int y, int w, int h, std::uint16_t nColour);
    void frameRect(int x, int y, int w, int h, std::uint16_t nColour, int nThickness = 1);
    // A top-to-bottom blend between two colours.
    void fillGradient(int x, int y, int w, int h, std::uint16_t nTop, std::uint16_t nBottom);
    // A rectangle with corners cut by nRadius, left clear.
    void fillRoundRect(int x, int y, int w, int h, int nRadius, std::uint16_t nColour);
    // Raised (light top-left, dark bottom-right) or sunk edges nThickness wide.
    void bevel(int x, int y, int w, int h, bool bRaised, std::uint16_t nFace, int nThickness = 2);
    void line(int x0, int y0, int x1, int y1, std::uint16_t nColour, int nThickness = 1);
    void fillPolygon(const std::vector<ArtPoint>& points, std::uint16_t nColour);
    void outlinePolygon(const std::vector<ArtPoint>& points, std::uint16_t nColour);
    void fillEllipse(int nCentreX, int nCentreY, int nRadiusX, int nRadiusY, std::uint16_t nColour);
    // Every clear pixel next to a drawn one becomes nColour: a rim that keeps
    // a shape readable on any background.
    void outlineShapes(std::uint16_t nColour);

    // Text in the game's font (cell height nCell, bold from weight 600),
    // the top left of its first cell at (x, y). Returns its width.
    int drawText(int x, int y, const std::string& sUtf8, std::uint16_t nColour, int nCell = 16, int nWeight = 400);
    // The text centred in a box, in the largest cell of nCell, 14, 12 that
    // fits its width; returns where its first cell went.
    ArtPoint drawTextCentred(int x, int y, int w, int h, const std::string& sUtf8, std::uint16_t nColour,
                             int nCell = 16, int nWeight = 400);
    // A data id or file name in small print at the bottom-right corner.
    void drawSmallPrint(const std::string& sText, std::uint16_t nColour);

    // Another canvas's drawn pixels at (x, y).
    void paste(const ArtCanvas& other, int x, int y);
    Picture toPicture() const;

private:
    int m_nWidth;
    int m_nHeight;
    std::vector<std::uint16_t> m_pixels;
};

// Every text any canvas has drawn so far: the builder lists them, so that
// tests can read what the pictures say.
const std::set<std::string>& artDrawnTexts();

// The width of a text in the game's font at a cell height.
int artTextWidth(const std::string& sUtf8, int nCell = 16, int nWeight = 400);
// The cell drawTextCentred picks for a text in a width.
int artFittingCell(const std::string& sUtf8, int nWidth, int nCell = 16, int nWeight = 400);
