/*
 * Rasterises Big5 text with FreeType into fixed-size one-bit cells and copies them into 16-bit
 * pixel buffers. open loads the face at the requested pixel height and fixes the cell metrics.
 * cell, draw and rawBitmap then render through Impl under its mutex, and cell and draw share a
 * cache of finished cells keyed by code point and width. A single-byte character gets a cell half
 * the height wide, rounded up, and a double-byte one gets a square cell. measure uses only those
 * widths and touches no FreeType state.
 */
#include "platform/font.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstdlib>
#include <mutex>
#include <string>
#include <unordered_map>

#include "platform/big5.h"
#include "platform/failure.h"
#include "platform/log.h"

namespace {

constexpr const char* kDefaultFontFile = "/usr/share/fonts/truetype/arphic/uming.ttc";
// The collection's Traditional Chinese face; a single-face file uses face 0.
constexpr FT_Long kTraditionalFace = 2;
// A requested weight of 600 or more gets the one-pixel smear of embolden.
constexpr int kBoldWeight = 600;

const char* fontFile()
{
    const char* pszFile = std::getenv("RQ5_FONT_FILE");
    return pszFile != nullptr && *pszFile != '\0' ? pszFile : kDefaultFontFile;
}

// Reads pixel (x, y) of a rendered glyph. A mono bitmap packs eight pixels into each byte, most
// significant bit first, so x = 10 reads bit 5 of byte 1. Other modes hold one byte per pixel and
// count as ink from 128 up. pitch may be negative, hence the signed row offset.
bool monoBit(const FT_Bitmap& bitmap, unsigned x, unsigned y)
{
    const unsigned char* pRow = bitmap.buffer + static_cast<std::ptrdiff_t>(y) * bitmap.pitch;
    if (bitmap.pixel_mode == FT_PIXEL_MODE_MONO) {
        return (pRow[x / 8] >> (7 - x % 8)) & 1;
    }
    return pRow[x] >= 128;
}

} // namespace

struct PlatformFont::Impl
{
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    // Cell height in pixels, which is also the width of a double-byte cell.
    int nCellHeight = 0;
    // Rows from the cell top down to the baseline; glyph tops are placed against it.
    int nBaseline = 0;
    bool bBold = false;
    std::mutex mutex; // FreeType faces are not safe for two threads at once
    // Finished cells keyed by the code point shifted left 8 bits, or-ed with the cell width;
    // entries are never removed.
    std::unordered_map<std::uint64_t, PlatformInkMask> cells;

    // Frees whatever open managed to create, so each early return in open releases the face and
    // the library.
    ~Impl()
    {
        if (face != nullptr) {
            FT_Done_Face(face);
        }
        if (library != nullptr) {
            FT_Done_FreeType(library);
        }
    }

    // Loads and renders a glyph monochrome; false when the font lacks it.
    bool render(char32_t nCodePoint)
    {
        // Glyph index 0 is FreeType's missing glyph.
        const FT_UInt nGlyph = FT_Get_Char_Index(face, nCodePoint);
        if (nGlyph == 0) {
            return false;
        }
        // The format check rejects any load that did not end in a bitmap.
        return FT_Load_Glyph(face, nGlyph, FT_LOAD_RENDER | FT_LOAD_MONOCHROME | FT_LOAD_TARGET_MONO) == 0 &&
               face->glyph->format == FT_GLYPH_FORMAT_BITMAP;
    }

    // Builds an nWidth x nCellHeight cell with the glyph offset by bitmap_left and its top row
    // bitmap_top rows above the baseline. For example, baseline 13 and bitmap_top 11 put the first
    // glyph row at cell row 2. Ink that falls outside the cell is dropped.
    PlatformInkMask makeCell(char32_t nCodePoint, int nWidth)
    {
        PlatformInkMask mask;
        mask.nWidth = nWidth;
        mask.nHeight = nCellHeight;
        mask.ink.assign(static_cast<std::size_t>(nWidth * nCellHeight), 0);
        if (nCodePoint < 0x20 || nCodePoint == 0x7F) {
            return mask; // control characters take their place and show nothing
        }
        // A character the font lacks becomes an outlined box rather than blank space.
        if (!render(nCodePoint)) {
            drawMissingBox(mask);
            return mask;
        }
        const FT_GlyphSlot slot = face->glyph;
        const int nLeft = slot->bitmap_left;
        const int nTop = nBaseline - slot->bitmap_top;
        for (unsigned y = 0; y < slot->bitmap.rows; ++y) {
            for (unsigned x = 0; x < slot->bitmap.width; ++x) {
                const int nX = nLeft + static_cast<int>(x);
                const int nY = nTop + static_cast<int>(y);
                if (nX >= 0 && nX < nWidth && nY >= 0 && nY < nCellHeight && monoBit(slot->bitmap, x, y)) {
                    mask.ink[static_cast<std::size_t>(nY * nWidth + nX)] = 1;
                }
            }
        }
        // Bold is applied after clipping, so it never reaches past the cell.
        if (bBold) {
            embolden(mask);
        }
        return mask;
    }

    // Outlines the rectangle from (1, 1) to (width - 2, height - 2), leaving a one-pixel margin;
    // an 8 x 16 cell gets columns 1 to 6 and rows 1 to 14.
    static void drawMissingBox(PlatformInkMask& mask)
    {
        const int nRight = mask.nWidth - 2;
        const int nBottom = mask.nHeight - 2;
        for (int y = 1; y <= nBottom; ++y) {
            for (int x = 1; x <= nRight; ++x) {
                if (y == 1 || y == nBottom || x == 1 || x == nRight) {
                    mask.ink[static_cast<std::size_t>(y * mask.nWidth + x)] = 1;
                }
            }
        }
    }

    // Bold as the system does it for fonts without a bold face: the ink
    // once more, one pixel to the right.
    static void embolden(PlatformInkMask& mask)
    {
        for (int y = 0; y < mask.nHeight; ++y) {
            // Walks right to left, so each pixel takes its left neighbour before that neighbour
            // has been widened. A row 0110 becomes 0111 instead of smearing to the right edge.
            for (int x = mask.nWidth - 1; x > 0; --x) {
                std::uint8_t& ink = mask.ink[static_cast<std::size_t>(y * mask.nWidth + x)];
                ink |= mask.ink[static_cast<std::size_t>(y * mask.nWidth + x - 1)];
            }
        }
    }

    const PlatformInkMask& cachedCell(char32_t nCodePoint, int nWidth)
    {
        // For example, U+4E00 at width 16 gives the key 0x4E0010.
        const std::uint64_t nKey = static_cast<std::uint64_t>(nCodePoint) << 8 | static_cast<std::uint64_t>(nWidth);
        auto it = cells.find(nKey);
        if (it == cells.end()) {
            // A cell is rendered only on its first request; later requests return the stored mask.
            // The returned reference stays valid because unordered_map keeps element addresses
            // across insertions.
            it = cells.emplace(nKey, makeCell(nCodePoint, nWidth)).first;
        }
        return it->second;
    }
};

// Returns null for a height outside 1 to 256, for an injected failure, or for any FreeType error,
// logging the reason except for the injected failure.
std::unique_ptr<PlatformFont> PlatformFont::open(int nCellHeight, int nWeight)
{
    if (nCellHeight <= 0 || nCellHeight > 256) {
        platformLog("font: cell height %d out of range\n", nCellHeight);
        return nullptr;
    }
    if (platformShouldFail("OpenFont")) {
        return nullptr;
    }
    auto pImpl = std::make_unique<Impl>();
    if (FT_Init_FreeType(&pImpl->library) != 0) {
        platformLog("font: FreeType cannot start\n");
        return nullptr;
    }
    const char* pszFile = fontFile();
    // Tries the collection's Traditional Chinese face first, then face 0 for files with fewer
    // faces.
    if (FT_New_Face(pImpl->library, pszFile, kTraditionalFace, &pImpl->face) != 0 &&
        FT_New_Face(pImpl->library, pszFile, 0, &pImpl->face) != 0) {
        platformLog("font: cannot open %s\n", pszFile);
        return nullptr;
    }
    if (FT_Set_Pixel_Sizes(pImpl->face, 0, static_cast<FT_UInt>(nCellHeight)) != 0) {
        platformLog("font: %s has no size %d\n", pszFile, nCellHeight);
        return nullptr;
    }
    pImpl->nCellHeight = nCellHeight;
    const FT_Face face = pImpl->face;
    // Scales the ascender from font units to pixels: an ascender of 880 out of 1000 units at
    // height 16 gives 14. Without units_per_EM the baseline falls at the cell bottom.
    pImpl->nBaseline = face->units_per_EM > 0 ? face->ascender * nCellHeight / face->units_per_EM : nCellHeight;
    pImpl->bBold = nWeight >= kBoldWeight;
    return std::unique_ptr<PlatformFont>(new PlatformFont(std::move(pImpl)));
}

PlatformFont::PlatformFont(std::unique_ptr<Impl> pImpl) : m_pImpl(std::move(pImpl)) {}
PlatformFont::~PlatformFont() = default;

int PlatformFont::cellHeight() const
{
    return m_pImpl->nCellHeight;
}

int PlatformFont::singleByteWidth() const
{
    // Half the height, rounded up, so heights 15 and 16 both give 8.
    return (m_pImpl->nCellHeight + 1) / 2;
}

int PlatformFont::doubleByteWidth() const
{
    return m_pImpl->nCellHeight;
}

int PlatformFont::baseline() const
{
    return m_pImpl->nBaseline;
}

PlatformInkMask PlatformFont::cell(char32_t nCodePoint, bool bDoubleByte)
{
    // The cache and the FreeType face are both used below, so the whole lookup runs under the
    // lock, and the caller gets its own copy of the mask.
    std::lock_guard lock(m_pImpl->mutex);
    return m_pImpl->cachedCell(nCodePoint, bDoubleByte ? doubleByteWidth() : singleByteWidth());
}

// Unlike cell, the glyph is not clipped to a cell, not emboldened and not cached. nLeft and nTop
// keep FreeType's offsets, with nTop counted upward from the baseline.
bool PlatformFont::rawBitmap(char32_t nCodePoint, PlatformGlyphBitmap& bitmap)
{
    std::lock_guard lock(m_pImpl->mutex);
    if (!m_pImpl->render(nCodePoint)) {
        return false;
    }
    const FT_GlyphSlot slot = m_pImpl->face->glyph;
    bitmap.nLeft = slot->bitmap_left;
    bitmap.nTop = slot->bitmap_top;
    bitmap.mask.nWidth = static_cast<int>(slot->bitmap.width);
    bitmap.mask.nHeight = static_cast<int>(slot->bitmap.rows);
    bitmap.mask.ink.assign(static_cast<std::size_t>(bitmap.mask.nWidth * bitmap.mask.nHeight), 0);
    for (unsigned y = 0; y < slot->bitmap.rows; ++y) {
        for (unsigned x = 0; x < slot->bitmap.width; ++x) {
            bitmap.mask.ink[y * slot->bitmap.width + x] = monoBit(slot->bitmap, x, y) ? 1 : 0;
        }
    }
    return true;
}

int PlatformFont::measure(std::string_view big5) const
{
    // Copied into a std::string so the walk has a terminating NUL; an embedded NUL ends the
    // measure early. At height 16, one ASCII byte plus one double-byte character measure 8 + 16 =
    // 24.
    const std::string sText(big5);
    int nWidth = 0;
    for (const char* p = sText.c_str(); *p != '\0'; p += big5CharLength(p)) {
        nWidth += big5CharLength(p) == 2 ? doubleByteWidth() : singleByteWidth();
    }
    return nWidth;
}

// Returns the pen advance in pixels, which equals measure for the same text. target.nPitch counts
// pixels and may be negative.
int PlatformFont::draw(const PlatformPixels16& target, int x, int y, std::string_view big5, std::uint16_t nColour)
{
    const std::string sText(big5);
    std::lock_guard lock(m_pImpl->mutex);
    int nPenX = x;
    for (const char* p = sText.c_str(); *p != '\0'; p += big5CharLength(p)) {
        const bool bDouble = big5CharLength(p) == 2;
        const auto cFirst = static_cast<unsigned char>(p[0]);
        // A lone byte above 0x7F has no character: it shows as a box.
        const char32_t nCodePoint = bDouble ? platformBig5CharToUnicode(cFirst, static_cast<unsigned char>(p[1]))
                                            : (cFirst < 0x80 ? cFirst : 0xFFFF);
        const int nCellWidth = bDouble ? doubleByteWidth() : singleByteWidth();
        // A code point of 0 is swapped for 0xFFFF, the value a lone high byte gets, so it isn't
        // drawn as an empty control-character cell.
        const PlatformInkMask& mask = m_pImpl->cachedCell(nCodePoint == 0 ? 0xFFFF : nCodePoint, nCellWidth);
        for (int nRow = 0; nRow < mask.nHeight; ++nRow) {
            const int nY = y + nRow;
            // Rows and columns outside the target are skipped, so x and y may be negative or past
            // the edges.
            if (nY < 0 || nY >= target.nHeight) {
                continue;
            }
            for (int nCol = 0; nCol < mask.nWidth; ++nCol) {
                const int nX = nPenX + nCol;
                if (nX >= 0 && nX < target.nWidth && mask.ink[static_cast<std::size_t>(nRow * mask.nWidth + nCol)]) {
                    target.pPixels[static_cast<std::ptrdiff_t>(nY) * target.nPitch + nX] = nColour;
                }
            }
        }
        // The pen moves by the full cell width even when the cell falls off the target.
        nPenX += nCellWidth;
    }
    return nPenX - x;
}
