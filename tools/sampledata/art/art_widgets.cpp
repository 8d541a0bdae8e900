// Buttons, panels, screen backgrounds, digits and cursors.
#include <algorithm>
#include <string>

#include "art_kit.h"

namespace {

constexpr std::uint16_t kWhite = artRgb(255, 255, 255);
constexpr std::uint16_t kDisabledGrey = artRgb(176, 176, 176);

// A tick mark whose left end is at (x, y + h / 2).
void drawTick(ArtCanvas& canvas, int x, int y, int h, std::uint16_t nColour)
{
    // The stem is a third of h. With h 9, the stroke goes down from (x, y + 4) to (x + 3, y + 7),
    // then up to (x + 9, y + 1).
    const int nStem = h / 3;
    canvas.line(x, y + h / 2, x + nStem, y + h / 2 + nStem, nColour, 2);
    canvas.line(x + nStem, y + h / 2 + nStem, x + 2 * nStem + 3, y + 1, nColour, 2);
}

} // namespace

void drawArtTickBox(ArtCanvas& canvas, int x, int y, int nSide, bool bTicked)
{
    canvas.fillRect(x, y, nSide, nSide, artRgb(255, 255, 255));
    canvas.frameRect(x, y, nSide, nSide, artRgb(60, 60, 70));
    if (bTicked) {
        // The tick is inset 2 from the left and 1 from the top, and drawn at nSide - 3 high, so it
        // stays inside the frame.
        drawTick(canvas, x + 2, y + 1, nSide - 3, artRgb(20, 110, 30));
    }
}

ArtPoint drawArtButton(ArtCanvas& canvas, int x, int y, int w, int h, const std::string& sLabel, ArtButtonLook eLook,
                       std::uint16_t nFace)
{
    // Each look changes only the fill, ink, raised state and label shift. Normal keeps nFace and
    // kArtInk raised with no shift. Pressed and Checked sink the bevel and move the label 1 pixel
    // right and down.
    std::uint16_t nFill = nFace;
    std::uint16_t nInk = kArtInk;
    bool bRaised = true;
    int nShift = 0;
    switch (eLook) {
    case ArtButtonLook::Normal:
        break;
    case ArtButtonLook::Lit:
        nFill = artShade(nFace, 135);
        break;
    case ArtButtonLook::Pressed:
        nFill = artShade(nFace, 85);
        bRaised = false;
        nShift = 1;
        break;
    case ArtButtonLook::Disabled:
        nFill = artMix(nFace, kDisabledGrey, 70);
        // The disabled ink is taken from the disabled fill through artShade rather than kArtInk,
        // so the label follows the greyed face.
        nInk = artShade(nFill, 55);
        break;
    case ArtButtonLook::Checked:
        nFill = artMix(nFace, artRgb(120, 200, 120), 45);
        bRaised = false;
        nShift = 1;
        break;
    }
    // A dark rim with its corner pixels cut, then the face inside it.
    canvas.fillRoundRect(x, y, w, h, 1, artShade(nFace, 30));
    canvas.fillGradient(x + 1, y + 1, w - 2, h - 2, artShade(nFill, 112), nFill);
    // Buttons at least 20 tall get a 2-pixel bevel; smaller ones, like the 24-by-90 sample on the
    // contact sheet, still qualify, but anything under 20 gets 1.
    canvas.bevel(x + 1, y + 1, w - 2, h - 2, bRaised, nFill, h >= 20 ? 2 : 1);
    int nLabelX = x + 3;
    int nLabelW = w - 6;
    if (eLook == ArtButtonLook::Checked) {
        // The box is centred vertically, 4 pixels in from the left, and the label area gives up
        // the box's side plus 2 pixels so the text never covers it.
        drawArtTickBox(canvas, x + 4, y + (h - kArtTickBoxSide) / 2, kArtTickBoxSide, true);
        nLabelX += kArtTickBoxSide + 2;
        nLabelW -= kArtTickBoxSide + 2;
    }
    // The button returns whatever drawTextCentred reports for the label in its shifted area.
    return canvas.drawTextCentred(nLabelX + nShift, y + nShift, nLabelW, h, sLabel, nInk);
}

Picture artButton(int w, int h, const std::string& sLabel, ArtButtonLook eLook, std::uint16_t nFace)
{
    ArtCanvas canvas(w, h);
    drawArtButton(canvas, 0, 0, w, h, sLabel, eLook, nFace);
    return canvas.toPicture();
}

Picture artPlacedButton(int nPanelWidth, int nPanelHeight, int x, int y, int w, int h, const std::string& sLabel,
                        ArtButtonLook eLook)
{
    ArtCanvas canvas(nPanelWidth, nPanelHeight);
    // A pressed placed button moves the whole button 2 pixels on the panel-sized canvas. Together
    // with drawArtButton's own 1-pixel label shift, the label moves 3 in all.
    const int nShift = eLook == ArtButtonLook::Pressed ? 2 : 0;
    drawArtButton(canvas, x + nShift, y + nShift, w, h, sLabel, eLook);
    return canvas.toPicture();
}

void drawArtTitleBar(ArtCanvas& canvas, int x, int y, int w, int h, const std::string& sTitle)
{
    canvas.fillGradient(x, y, w, h, artShade(kArtTitleBar, 130), kArtTitleBar);
    canvas.fillRect(x, y + h - 1, w, 1, artShade(kArtTitleBar, 60));
    // The cell is the largest artFittingCell allows up to 16, for the width less 8 pixels each
    // side. It is centred vertically, so with h 24 and cell 16 the text starts at y + 4.
    const int nCell = artFittingCell(sTitle, w - 16, 16, 700);
    canvas.drawText(x + 8, y + (h - nCell) / 2, sTitle, kWhite, nCell, 700);
}

void drawArtPanel(ArtCanvas& canvas, int x, int y, int w, int h, const std::string& sTitle, std::uint16_t nFill)
{
    // The panel is an outer rim at radius 3, the fill inset 1 at radius 2, then a 1-pixel bevel
    // inset 2. A title bar, when there is one, is inset 4 and at most 24 tall.
    canvas.fillRoundRect(x, y, w, h, 3, artShade(nFill, 30));
    canvas.fillRoundRect(x + 1, y + 1, w - 2, h - 2, 2, nFill);
    canvas.bevel(x + 2, y + 2, w - 4, h - 4, true, nFill, 1);
    if (!sTitle.empty()) {
        drawArtTitleBar(canvas, x + 4, y + 4, w - 8, std::min(24, h - 8), sTitle);
    }
}

Picture artPanel(int w, int h, const std::string& sTitle, std::uint16_t nFill)
{
    ArtCanvas canvas(w, h);
    drawArtPanel(canvas, 0, 0, w, h, sTitle, nFill);
    return canvas.toPicture();
}

Picture artSelectionBar(int w, int h)
{
    ArtCanvas canvas(w, h);
    // The bar has a dark rounded rim and a blue gradient inset by 1 pixel; it has no label.
    canvas.fillRoundRect(0, 0, w, h, 2, artRgb(30, 40, 90));
    canvas.fillGradient(1, 1, w - 2, h - 2, artRgb(80, 100, 170), artRgb(40, 56, 120));
    return canvas.toPicture();
}

Picture artScreenBackground(int w, int h, const std::string& sName, std::uint16_t nColour)
{
    ArtCanvas canvas(w, h);
    canvas.fillGradient(0, 0, w, h, artShade(nColour, 125), artShade(nColour, 80));
    const std::uint16_t nGrid = artShade(nColour, 92);
    // Grid lines fall every 40 pixels starting at 40, so no line is drawn on the left or top edge.
    for (int x = 40; x < w; x += 40) {
        canvas.fillRect(x, 0, 1, h, nGrid);
    }
    for (int y = 40; y < h; y += 40) {
        canvas.fillRect(0, y, w, 1, nGrid);
    }
    // The heading band is a quarter of the height, capped at 48: 130 tall gives 32, and 600 tall
    // gives 48. It is drawn over the grid, so no grid lines show inside it.
    const int nBand = std::min(48, h / 4);
    canvas.fillGradient(0, 0, w, nBand, artShade(nColour, 55), artShade(nColour, 40));
    canvas.fillRect(0, nBand, w, 2, artShade(nColour, 150));
    // The heading at 32 pixels when it fits, else at 24 (or smaller).
    const int nCell = artTextWidth(sName, 32, 700) <= w - 16 ? 32 : artFittingCell(sName, w - 16, 24, 700);
    canvas.drawTextCentred(0, 0, w, nBand, sName, kWhite, nCell, 700);
    return canvas.toPicture();
}

Picture artDigit(char cDigit, int w, int h, std::uint16_t nInk)
{
    ArtCanvas canvas(w, h);
    // The digit's cell is as tall as the picture, less the rim.
    const std::string sText(1, cDigit);
    const int nCell = std::max(8, h - 2);
    // With h 20 the cell is 18 and sits 1 pixel down. x centres the measured text width in w.
    canvas.drawText((w - artTextWidth(sText, nCell, 700)) / 2, (h - nCell) / 2, sText, nInk, nCell, 700);
    canvas.outlineShapes(artShade(nInk, 25));
    return canvas.toPicture();
}

Picture artPixelDigit(char cDigit, std::uint16_t nInk)
{
    // Rows of the face, top to bottom, bit 4 the leftmost pixel.
    static constexpr std::uint8_t kFaces[10][7] = {
        {0x0E, 0x11, 0x13, 0x15, 0x19, 0x11, 0x0E}, {0x04, 0x0C, 0x04, 0x04, 0x04, 0x04, 0x0E},
        {0x0E, 0x11, 0x01, 0x02, 0x04, 0x08, 0x1F}, {0x1E, 0x01, 0x01, 0x0E, 0x01, 0x01, 0x1E},
        {0x02, 0x06, 0x0A, 0x12, 0x1F, 0x02, 0x02}, {0x1F, 0x10, 0x1E, 0x01, 0x01, 0x11, 0x0E},
        {0x06, 0x08, 0x10, 0x1E, 0x11, 0x11, 0x0E}, {0x1F, 0x01, 0x02, 0x04, 0x08, 0x08, 0x08},
        {0x0E, 0x11, 0x11, 0x0E, 0x11, 0x11, 0x0E}, {0x0E, 0x11, 0x11, 0x0F, 0x01, 0x02, 0x0C}};
    // The 7-by-9 canvas leaves a 1-pixel border around the 5-by-7 face, which outlineShapes can
    // use for the rim.
    ArtCanvas canvas(7, 9);
    if (cDigit >= '0' && cDigit <= '9') {
        const std::uint8_t* pFace = kFaces[cDigit - '0'];
        for (int y = 0; y < 7; ++y) {
            for (int x = 0; x < 5; ++x) {
                // Column x reads bit 4 - x, so x 0 tests bit 4 and x 4 tests bit 0. Each set bit
                // becomes one pixel offset by (1, 1). Any character outside '0' to '9' leaves the
                // canvas empty.
                if ((pFace[y] >> (4 - x) & 1) != 0) {
                    canvas.set(1 + x, 1 + y, nInk);
                }
            }
        }
    }
    canvas.outlineShapes(artShade(nInk, 25));
    return canvas.toPicture();
}

namespace {

constexpr std::uint16_t kCursorFill = artRgb(255, 255, 255);
constexpr std::uint16_t kCursorSkin = artRgb(255, 226, 190);

void drawArrow(ArtCanvas& canvas, std::uint16_t nFill)
{
    // The arrow's tip is at (0, 0), and the pen, eraser and bucket shapes also start at that
    // corner.
    canvas.fillPolygon({{0, 0}, {0, 18}, {4, 14}, {8, 22}, {11, 21}, {7, 13}, {13, 13}}, nFill);
}

// A hand with its fingertip at (nTipX, nTipY); pressing: the finger bent a
// little and the palm closer.
void drawPointingHand(ArtCanvas& canvas, int nTipX, int nTipY, bool bPressing)
{
    // Pressing shortens the finger from 11 to 8, which raises the palm 3 pixels. With the tip at
    // (12, 2), the palm line is y 13, or y 10 when pressing.
    const int nFinger = bPressing ? 8 : 11;
    canvas.fillRoundRect(nTipX - 1, nTipY, 4, nFinger + 2, 1, kCursorSkin);
    const int nPalmY = nTipY + nFinger;
    for (int i = 0; i < 3; ++i) {
        // Three knuckle fingers sit at x tip+3, +7 and +11, each one pixel lower than the last.
        canvas.fillRoundRect(nTipX + 3 + 4 * i, nPalmY - 3 + i, 4, 8, 1, kCursorSkin);
    }
    canvas.fillRoundRect(nTipX - 5, nPalmY + 3, 4, 7, 1, kCursorSkin); // thumb
    canvas.fillRoundRect(nTipX - 2, nPalmY + 2, 17, 12, 3, kCursorSkin);
}

void drawOpenHand(ArtCanvas& canvas, int nCentreX, bool bGripping)
{
    // With the centre at 17, the fingers start at x 9, 13, 17 and 21. The outer two start 2 lower.
    // Gripping moves their tops from y 1 to 8 and shortens them from 14 to 8.
    const int nFingerTop = bGripping ? 8 : 1;
    for (int i = 0; i < 4; ++i) {
        canvas.fillRoundRect(nCentreX - 8 + 4 * i, nFingerTop + (i == 0 || i == 3 ? 2 : 0), 4,
                             bGripping ? 8 : 14, 1, kCursorSkin);
    }
    canvas.fillRoundRect(nCentreX - 14, bGripping ? 14 : 12, 5, 8, 2, kCursorSkin); // thumb
    canvas.fillRoundRect(nCentreX - 10, bGripping ? 14 : 13, 20, 14, 4, kCursorSkin);
}

void drawShape(ArtCanvas& canvas, int nShape)
{
    // Shape 0 and any number outside 1 to 9 fall through to the plain arrow.
    switch (nShape) {
    case 1:
        drawPointingHand(canvas, 12, 2, false);
        break;
    case 2:
        drawPointingHand(canvas, 12, 2, true);
        break;
    case 3: // a pen, its nib at the hot spot
        canvas.fillPolygon({{0, 0}, {7, 2}, {26, 21}, {21, 26}, {2, 7}}, artRgb(250, 210, 60));
        canvas.fillPolygon({{0, 0}, {5, 1}, {1, 5}}, artRgb(40, 40, 40));
        canvas.fillPolygon({{22, 17}, {26, 21}, {21, 26}, {17, 22}}, artRgb(230, 120, 140));
        break;
    case 4: // an eraser, its corner at the hot spot
        canvas.fillPolygon({{0, 0}, {10, 0}, {26, 16}, {16, 26}, {0, 10}}, artRgb(250, 160, 180));
        canvas.fillPolygon({{0, 0}, {10, 0}, {14, 4}, {4, 14}, {0, 10}}, artRgb(120, 150, 230));
        break;
    case 5: // an hourglass
        canvas.fillRect(2, 0, 18, 3, artRgb(150, 100, 50));
        canvas.fillRect(2, 25, 18, 3, artRgb(150, 100, 50));
        canvas.fillPolygon({{4, 3}, {18, 3}, {11, 14}}, kCursorFill);
        canvas.fillPolygon({{11, 14}, {18, 25}, {4, 25}}, kCursorFill);
        canvas.fillPolygon({{7, 21}, {15, 21}, {17, 25}, {5, 25}}, artRgb(230, 190, 90));
        break;
    case 6:
        drawOpenHand(canvas, 17, false);
        break;
    case 7:
        drawOpenHand(canvas, 17, true);
        break;
    case 8: // a paint bucket pouring at the hot spot
        canvas.fillPolygon({{10, 6}, {26, 12}, {22, 28}, {8, 22}}, artRgb(170, 180, 200));
        canvas.fillPolygon({{10, 6}, {26, 12}, {25, 15}, {9, 9}}, artRgb(60, 120, 230));
        canvas.fillPolygon({{0, 0}, {3, 0}, {11, 7}, {8, 9}, {0, 3}}, artRgb(60, 120, 230));
        break;
    case 9: // the arrow carrying a box
        drawArrow(canvas, kCursorFill);
        canvas.fillRect(14, 16, 12, 10, artRgb(200, 160, 100));
        canvas.fillRect(14, 20, 12, 2, artRgb(150, 110, 60));
        break;
    default:
        drawArrow(canvas, kCursorFill);
        break;
    }
}

} // namespace

Picture artCursor(int nShape)
{
    // Every cursor is drawn on a 32-by-32 canvas.
    ArtCanvas canvas(32, 32);
    drawShape(canvas, nShape);
    // A dark rim keeps every cursor readable on light and dark screens.
    canvas.outlineShapes(kArtInk);
    return canvas.toPicture();
}
