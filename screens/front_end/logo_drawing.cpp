/*
 * Converts between the editor's 25 x 25 cell grid and pictures, and holds LogoDrawing's editing
 * and undo logic. Colours are compared as screen pixels: LogoPixels stores each palette colour as
 * the canvas encodes it. Rendering writes exactly those values, and reading back matches against
 * them. Sample pictures are 50 x 50, with each cell a 2 x 2 block; reading and making the final
 * logo sample one pixel per block. LogoDrawing keeps a single undo level that brings back either
 * the cells, from the snapshot, or the last overwritten slot picture, chosen by
 * m_bSampleOverwritten.
 */
#include "screens/front_end/logo_drawing.h"

#include <cstdio>
#include <cstring>
#include <vector>

#include "platform/log.h"
#include "screens/front_end/front_end_ids.h"

// Entry k is the colour of palette button k and of swatch k.
const std::uint8_t LOGO_PALETTE[LOGO_COLOUR_COUNT][3] = {
    {255, 14, 14},   {255, 251, 14}, {255, 102, 0},  {255, 191, 139}, {255, 119, 131}, {255, 0, 99},
    {145, 216, 255}, {0, 190, 251},  {40, 40, 255},  {119, 10, 143},  {242, 192, 255}, {156, 188, 253},
    {224, 255, 170}, {154, 232, 50}, {0, 176, 59},   {94, 166, 0},    {0, 122, 57},    {33, 12, 107},
    {168, 119, 52},  {105, 64, 24},  {142, 7, 16},   {255, 251, 251}, {115, 115, 115}, {42, 35, 34},
};

namespace {

constexpr std::uint32_t kWhite = 0xFFFFFF;

std::uint32_t colourRef(const std::uint8_t* pRgb)
{
    // Packs red into the low byte, as 0x00BBGGRR: {255, 14, 14} gives 0x0E0EFF.
    return pRgb[0] | (static_cast<std::uint32_t>(pRgb[1]) << 8) | (static_cast<std::uint32_t>(pRgb[2]) << 16);
}

std::uint16_t firstPixel(const Picture& picture)
{
    std::uint16_t nPixel = 0;
    // Decodes only the top-left pixel into a one-pixel buffer, which for a solid picture is its
    // colour as the canvas stores it.
    picture.decodeToPixels(&nPixel, 1, 1, 0);
    return nPixel;
}

bool inside(std::int32_t nColumn, std::int32_t nRow)
{
    return nColumn >= 0 && nColumn < LOGO_SIDE && nRow >= 0 && nRow < LOGO_SIDE;
}

} // namespace

LogoPixels LogoPixels::make()
{
    // Built by the same solid-picture path as the editor's swatches, so the stored values equal
    // what rendered pictures hold. White goes last, at index 24, and stands for blank.
    LogoPixels pixels;
    Picture swatch;
    for (std::int32_t k = 0; k < LOGO_COLOUR_COUNT; ++k) {
        swatch.createSolid(2, 2, colourRef(LOGO_PALETTE[k]));
        pixels.anColour[k] = firstPixel(swatch);
    }
    swatch.createSolid(2, 2, kWhite);
    pixels.anColour[LOGO_COLOUR_COUNT] = firstPixel(swatch);
    return pixels;
}

void renderCells(const LogoCells& cells, const LogoPixels& pixels, Picture& picture)
{
    std::vector<std::uint16_t> buffer(LOGO_SAMPLE_SIDE * LOGO_SAMPLE_SIDE);
    for (std::int32_t y = 0; y < LOGO_SAMPLE_SIDE; ++y) {
        for (std::int32_t x = 0; x < LOGO_SAMPLE_SIDE; ++x) {
            // Pixel (x, y) takes cell (y / 2, x / 2): pixel (7, 3) reads row 1, column 3, which is
            // cell 28.
            const std::int32_t nCell = cells[static_cast<std::size_t>((y / 2) * LOGO_SIDE + x / 2)];
            // Any value outside 0-23, LOGO_BLANK included, renders white.
            buffer[static_cast<std::size_t>(y * LOGO_SAMPLE_SIDE + x)] =
                pixels.anColour[nCell >= 0 && nCell < LOGO_COLOUR_COUNT ? nCell : LOGO_COLOUR_COUNT];
        }
    }
    // A key no palette pixel equals: every pixel stays, one span a row.
    picture.createFromPixels(buffer.data(), LOGO_SAMPLE_SIDE, LOGO_SAMPLE_SIDE, 0);
}

bool isSampleLayout(const Picture& picture)
{
    // Requires exact 50 x 50 size, 50 spans and pixel data. Each span must then start at x 0 on
    // the next row and be a full 50 pixels wide.
    if (picture.m_nWidth != LOGO_SAMPLE_SIDE || picture.m_nHeight != LOGO_SAMPLE_SIDE ||
        picture.m_nSpanCount != static_cast<std::uint32_t>(LOGO_SAMPLE_SIDE) || picture.m_pData == nullptr) {
        return false;
    }
    bool bRows = true;
    std::uint32_t nRow = 0;
    picture.forEachSpan([&](std::uint32_t x, std::uint32_t y, std::uint32_t n, const std::uint8_t*) {
        bRows = bRows && x == 0 && y == nRow && n == static_cast<std::uint32_t>(LOGO_SAMPLE_SIDE);
        ++nRow;
    });
    return bRows;
}

bool pictureToCellIndices(const Picture& picture, const LogoPixels& pixels, LogoCells& cells)
{
    if (!isSampleLayout(picture)) {
        return false;
    }
    std::vector<std::uint16_t> buffer(LOGO_SAMPLE_SIDE * LOGO_SAMPLE_SIDE);
    picture.decodeToPixels(buffer.data(), LOGO_SAMPLE_SIDE, LOGO_SAMPLE_SIDE, pixels.anColour[LOGO_COLOUR_COUNT]);
    for (std::int32_t r = 0; r < LOGO_SIDE; ++r) {
        for (std::int32_t c = 0; c < LOGO_SIDE; ++c) {
            // Cell (r, c) reads row 2r + 1, column 2c: cell (0, 3) reads row 1, column 6.
            // makeLogoPicture samples the same way.
            const std::uint16_t nPixel = buffer[static_cast<std::size_t>((2 * r + 1) * LOGO_SAMPLE_SIDE + 2 * c)];
            std::int32_t nIndex = LOGO_BLANK;
            // A white pixel skips the search and stays blank. Otherwise the first matching palette
            // entry wins, and an unmatched colour leaves the cell blank.
            for (std::int32_t k = 0; k < LOGO_COLOUR_COUNT && nPixel != pixels.anColour[LOGO_COLOUR_COUNT]; ++k) {
                if (pixels.anColour[k] == nPixel) {
                    nIndex = k;
                    break;
                }
            }
            cells[static_cast<std::size_t>(r * LOGO_SIDE + c)] = nIndex;
        }
    }
    return true;
}

void makeLogoPicture(const Picture& work, const LogoPixels& pixels, Picture& logo)
{
    const std::uint16_t nWhite = pixels.anColour[LOGO_COLOUR_COUNT];
    // Pre-filled with white, so anything the decode does not write reads as blank.
    std::vector<std::uint16_t> source(LOGO_SAMPLE_SIDE * LOGO_SAMPLE_SIDE, nWhite);
    work.decodeToPixels(source.data(), LOGO_SAMPLE_SIDE, LOGO_SAMPLE_SIDE, nWhite);
    std::vector<std::uint16_t> half(LOGO_CELL_COUNT);
    for (std::int32_t y = 0; y < LOGO_SIDE; ++y) {
        for (std::int32_t x = 0; x < LOGO_SIDE; ++x) {
            half[static_cast<std::size_t>(y * LOGO_SIDE + x)] =
                source[static_cast<std::size_t>((2 * y + 1) * LOGO_SAMPLE_SIDE + 2 * x)];
        }
    }
    logo.createFromPixels(half.data(), LOGO_SIDE, LOGO_SIDE, nWhite);
}

void LogoDrawing::applyBrush(std::int32_t nColumn, std::int32_t nRow)
{
    // The eraser writes blank; otherwise the current colour is written. The square grows right and
    // down from the cell, so a size-3 brush at (24, 24) changes only cell (24, 24).
    const std::int32_t nValue = m_eTool == LogoTool::Eraser ? LOGO_BLANK : m_nColour;
    for (std::int32_t r = nRow; r < nRow + m_nBrush; ++r) {
        for (std::int32_t c = nColumn; c < nColumn + m_nBrush; ++c) {
            if (inside(c, r)) {
                m_cells[static_cast<std::size_t>(r * LOGO_SIDE + c)] = nValue;
            }
        }
    }
}

void LogoDrawing::floodFill(std::int32_t nColumn, std::int32_t nRow)
{
    if (!inside(nColumn, nRow)) {
        return;
    }
    const std::int32_t nTarget = m_cells[static_cast<std::size_t>(nRow * LOGO_SIDE + nColumn)];
    // Filling a region with its own colour returns at once. Otherwise the recoloured cells would
    // still match nTarget and be pushed again forever.
    if (nTarget == m_nColour) {
        return;
    }
    // An explicit stack instead of recursion. A cell may be pushed several times; the check below
    // skips those already recoloured.
    std::vector<std::int32_t> pending{nRow * LOGO_SIDE + nColumn};
    while (!pending.empty()) {
        const std::int32_t nCell = pending.back();
        pending.pop_back();
        if (m_cells[static_cast<std::size_t>(nCell)] != nTarget) {
            continue;
        }
        m_cells[static_cast<std::size_t>(nCell)] = m_nColour;
        const std::int32_t r = nCell / LOGO_SIDE;
        const std::int32_t c = nCell % LOGO_SIDE;
        const std::int32_t neighbours[4][2] = {{c - 1, r}, {c + 1, r}, {c, r - 1}, {c, r + 1}};
        for (const auto& n : neighbours) {
            if (inside(n[0], n[1])) {
                pending.push_back(n[1] * LOGO_SIDE + n[0]);
            }
        }
    }
}

void LogoDrawing::takeSnapshot()
{
    // Every snapshot re-arms undo as a cell undo rather than a sample undo.
    m_snapshot = m_cells;
    m_bUndoAvailable = 1;
    m_bUndone = 0;
    m_bSampleOverwritten = 0;
}

void LogoDrawing::pressCell(std::int32_t nColumn, std::int32_t nRow)
{
    // A snapshot is taken on every press, even if the release then changes nothing. Undo therefore
    // returns to the state before the latest press.
    takeSnapshot();
    if (m_eTool == LogoTool::Fill) {
        floodFill(nColumn, nRow);
    }
}

void LogoDrawing::clickCell(std::int32_t nColumn, std::int32_t nRow, bool bPainting)
{
    // The pen or eraser acts at release only when no drag painted. The fill tool has already acted
    // at the press.
    if (!bPainting && m_eTool != LogoTool::Fill) {
        applyBrush(nColumn, nRow);
    }
}

void LogoDrawing::clear()
{
    takeSnapshot();
    m_cells.fill(LOGO_BLANK);
}

bool LogoDrawing::undo(Picture* pSamples)
{
    // Two undos in a row: the second returns false. The level is spent until the next snapshot or
    // save.
    if (m_bUndoAvailable == 0 || m_bUndone != 0) {
        m_bUndone = 1;
        return false;
    }
    if (m_bSampleOverwritten != 0) {
        // Only the slot shown comes back; its file keeps what was saved.
        if (pSamples != nullptr) {
            pSamples[m_nSlot] = m_undoSample;
        }
        m_bSampleOverwritten = 0;
    } else {
        m_cells = m_snapshot;
    }
    m_bUndoAvailable = 0;
    m_bUndone = 1;
    return true;
}

void LogoDrawing::saveIntoSlot(std::int32_t nSlot, Picture* pSamples, const LogoPixels& pixels, Picture& backup)
{
    // Keeps the slot's old picture for undo. The cells are not snapshotted here, so the next undo
    // restores this slot instead of the cells.
    backup = pSamples[nSlot];
    m_undoSample = backup;
    m_nSlot = nSlot;
    m_bUndoAvailable = 1;
    m_bSampleOverwritten = 1;
    m_bUndone = 0;
    renderCells(m_cells, pixels, pSamples[nSlot]);
}

bool LogoDrawing::loadFromSlot(const Picture& sample, const LogoPixels& pixels)
{
    LogoCells cells;
    // A picture with another layout leaves the cells and the undo state untouched.
    if (!pictureToCellIndices(sample, pixels, cells)) {
        return false;
    }
    takeSnapshot();
    m_cells = cells;
    return true;
}

std::string logoSamplePath(std::int32_t nSlot)
{
    char szPath[64];
    // The 64-byte buffer holds the format with any int slot number.
    std::snprintf(szPath, sizeof szPath, front_end_ids::LOGO_SAMPLE_FORMAT, static_cast<int>(nSlot));
    return szPath;
}

bool loadLogoSample(std::int32_t nSlot, Picture& sample)
{
    const std::string sPath = logoSamplePath(nSlot);
    // Succeeds only when the file loads and has the sample layout.
    if (sample.loadFile(sPath.c_str()) && isSampleLayout(sample)) {
        return true;
    }
    // Logged once per path, and only when something was read; a file that fails to load stays
    // silent.
    if (sample.m_pData != nullptr) {
        // Another size or layout would be read past its rows: refused.
        platformLogOnce(sPath.c_str(), "%s is not a 50 x 50 sample logo: shown blank\n", sPath.c_str());
    }
    // Any failure leaves a white sample, which reads back as all blank cells.
    sample.createSolid(LOGO_SAMPLE_SIDE, LOGO_SAMPLE_SIDE, kWhite);
    return false;
}
