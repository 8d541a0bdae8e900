#pragma once
// The game's font: Big5 texts rasterised monochrome from the Traditional
// Chinese font's bitmap strikes (outlines, also monochrome, where a strike
// has no bitmap). Never blended: pictures take their transparency from an
// exact colour key, so a soft edge would show as a fringe. Cells are fixed:
// a one-byte character takes half a cell, a two-byte character a whole one.
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

// A 16-bit pixel buffer to draw into.
struct PlatformPixels16
{
    std::uint16_t* pPixels = nullptr;
    int nWidth = 0;
    int nHeight = 0;
    int nPitch = 0; // pixels from one row to the next
};

// Ink as one byte per pixel, 1 where there is ink, rows top to bottom.
struct PlatformInkMask
{
    int nWidth = 0;
    int nHeight = 0;
    std::vector<std::uint8_t> ink;

    bool at(int x, int y) const
    {
        return x >= 0 && y >= 0 && x < nWidth && y < nHeight && ink[static_cast<std::size_t>(y * nWidth + x)] != 0;
    }
};

// The font file's own bitmap of a character, as FreeType hands it over:
// its ink and where it stands from the pen (left) and the baseline (top).
struct PlatformGlyphBitmap
{
    PlatformInkMask mask;
    int nLeft = 0;
    int nTop = 0;
};

class PlatformFont
{
public:
    static constexpr int kDefaultCellHeight = 16;

    // The font at a cell height in pixels and a weight (bold from 600). Null,
    // logged, when the font file cannot be read (RQ5_FONT_FILE names another
    // file; the failure switch "OpenFont" makes it fail).
    static std::unique_ptr<PlatformFont> open(int nCellHeight = kDefaultCellHeight, int nWeight = 400);
    ~PlatformFont();
    PlatformFont(const PlatformFont&) = delete;
    PlatformFont& operator=(const PlatformFont&) = delete;

    int cellHeight() const;
    int singleByteWidth() const;
    int doubleByteWidth() const;
    // Rows from the top of a cell down to the baseline.
    int baseline() const;

    // The ink of one character placed in its cell (single or double width).
    // A character the font lacks is an outlined box.
    PlatformInkMask cell(char32_t nCodePoint, bool bDoubleByte);
    // The font file's bitmap of a character at this font's size; false when
    // the font has no glyph for it.
    bool rawBitmap(char32_t nCodePoint, PlatformGlyphBitmap& bitmap);

    // Width in pixels of a Big5 text, stepped character by character.
    int measure(std::string_view big5) const;
    // Draws the ink of a Big5 text in one colour with the top left of its
    // first cell at (x, y); pixels outside the buffer are never touched.
    // Returns the width stepped over.
    int draw(const PlatformPixels16& target, int x, int y, std::string_view big5, std::uint16_t nColour);

private:
    struct Impl;
    explicit PlatformFont(std::unique_ptr<Impl> pImpl);
    std::unique_ptr<Impl> m_pImpl;
};
