#pragma once
// The logo editor's drawing: 25 x 25 cells, each blank or one of 24 palette
// colours, the tools and brushes that change them, one level of undo and the
// 24 sample slots kept as 50 x 50 picture files (each cell a 2 x 2 block).
#include <array>
#include <cstdint>
#include <string>

#include "pictures/picsource.h"

constexpr std::int32_t LOGO_SIDE = 25;
constexpr std::int32_t LOGO_CELL_COUNT = LOGO_SIDE * LOGO_SIDE;
constexpr std::int32_t LOGO_COLOUR_COUNT = 24;
constexpr std::int32_t LOGO_SAMPLE_COUNT = 24;
constexpr std::int32_t LOGO_SAMPLE_SIDE = 50;
constexpr std::int32_t LOGO_BLANK = -1;

// Red, green, blue of palette colour k.
extern const std::uint8_t LOGO_PALETTE[LOGO_COLOUR_COUNT][3];

using LogoCells = std::array<std::int32_t, LOGO_CELL_COUNT>;

enum class LogoTool
{
    Pen,
    Eraser,
    Fill,
};

// The palette as screen pixels: colours 0-23, then white (blank).
struct LogoPixels
{
    std::uint16_t anColour[LOGO_COLOUR_COUNT + 1] = {};
    // From 2 x 2 solid pictures of each colour, as the swatches are made.
    static LogoPixels make();
};

// A 50 x 50 picture of the cells, each cell a 2 x 2 block, blank cells white.
void renderCells(const LogoCells& cells, const LogoPixels& pixels, Picture& picture);
// Cell (r, c) from the pixel at column 2c of row 2r + 1: white and unknown
// colours are blank. False (cells untouched) unless the picture is 50 x 50
// with one full span per row.
bool pictureToCellIndices(const Picture& picture, const LogoPixels& pixels, LogoCells& cells);
// Whether the picture has the samples' layout: 50 rows of one 50-pixel span.
bool isSampleLayout(const Picture& picture);
// The 25 x 25 logo of a 50 x 50 picture: pixel (x, y) from (2x, 2y + 1),
// white made transparent.
void makeLogoPicture(const Picture& work, const LogoPixels& pixels, Picture& logo);

class LogoDrawing
{
public:
    LogoDrawing() { m_cells.fill(LOGO_BLANK); m_snapshot.fill(LOGO_BLANK); }

    // Pen or eraser on cells (r .. r + s - 1, c .. c + s - 1), cut at the edge.
    void applyBrush(std::int32_t nColumn, std::int32_t nRow);
    // Four-neighbour fill of the region of the cell's colour (blank counts
    // as one colour) with the current colour.
    void floodFill(std::int32_t nColumn, std::int32_t nRow);
    // A press on a cell: the undo snapshot, then the fill tool acts.
    void pressCell(std::int32_t nColumn, std::int32_t nRow);
    // The release of a press on a cell: the pen or eraser acts there unless
    // the stroke already painted.
    void clickCell(std::int32_t nColumn, std::int32_t nRow, bool bPainting);
    void clear();
    // One level: the cells (or, after a save into a slot, that slot's shown
    // picture) come back; false when there is nothing to undo.
    bool undo(Picture* pSamples);
    // Whether undo has something to bring back.
    bool canUndo() const { return m_bUndoAvailable != 0; }
    // The cells saved into slot k's picture (backup kept for undo).
    void saveIntoSlot(std::int32_t nSlot, Picture* pSamples, const LogoPixels& pixels, Picture& backup);
    // Slot k's picture read into the cells; false when it has another layout.
    bool loadFromSlot(const Picture& sample, const LogoPixels& pixels);
    // The undo snapshot of the cells (every press, clear and sample load).
    void takeSnapshot();

    LogoCells m_cells;
    LogoCells m_snapshot;
    std::int32_t m_nColour = 0;
    std::int32_t m_nBrush = 1;
    LogoTool m_eTool = LogoTool::Pen;
    std::uint8_t m_bUndoAvailable = 0;
    std::uint8_t m_bUndone = 0;
    std::uint8_t m_bSampleOverwritten = 0;
    std::int32_t m_nSlot = 0;
    // The slot's picture before the last save into it.
    Picture m_undoSample;
};

// "LogoEditor\Sample\Sample<k>.tyf".
std::string logoSamplePath(std::int32_t nSlot);
// The sample of slot k from its file; a missing file, or one without the
// samples' layout, gives a white 50 x 50 picture and false.
bool loadLogoSample(std::int32_t nSlot, Picture& sample);
