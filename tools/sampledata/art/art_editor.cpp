// The store layout editor's tool pictures: facing arrows and wall pieces.
#include "art_kit.h"

namespace {

constexpr std::uint16_t kTile = artRgb(232, 236, 244);
constexpr std::uint16_t kArrow = artRgb(200, 60, 40);
constexpr std::uint16_t kRim = artRgb(60, 70, 90);

} // namespace

void drawArtDirectionArrow(ArtCanvas& canvas, int x, int y, int w, int h, int nDirection)
{
    canvas.fillRoundRect(x, y, w, h, 4, kRim);
    canvas.fillRoundRect(x + 1, y + 1, w - 2, h - 2, 4, kTile);
    // The floor's diamond, faint, so the arrow reads as a direction on the floor.
    const int cx = x + w / 2;
    const int cy = y + h / 2;
    canvas.outlinePolygon({{x + 3, cy}, {cx, y + h / 4}, {x + w - 4, cy}, {cx, y + h - h / 4}}, artRgb(170, 180, 200));
    if (nDirection < 0 || nDirection > 3) {
        canvas.fillEllipse(cx, cy, w / 8, h / 8, kRim);
        return;
    }
    // The shaft runs along the diamond's edge direction; the head at its end.
    static constexpr int kDx[4] = {1, -1, -1, 1};
    static constexpr int kDy[4] = {1, 1, -1, -1};
    const int ex = cx + kDx[nDirection] * (w * 3 / 10);
    const int ey = cy + kDy[nDirection] * (h * 3 / 20);
    const int sx = cx - kDx[nDirection] * (w * 3 / 10);
    const int sy = cy - kDy[nDirection] * (h * 3 / 20);
    canvas.line(sx, sy, ex, ey, kArrow, 3);
    const int bx = ex - kDx[nDirection] * (w / 5);
    const int by = ey - kDy[nDirection] * (h / 10);
    // The head's two barbs stand across the shaft.
    const int px = -kDy[nDirection] * (w / 10);
    const int py = kDx[nDirection] * (h / 10);
    canvas.fillPolygon({{ex, ey}, {bx + px, by + py}, {bx - px, by - py}}, kArrow);
}

void drawArtWallPiece(ArtCanvas& canvas, int x, int y, int w, int h, int nPiece)
{
    constexpr std::uint16_t kWall = artRgb(226, 214, 190);
    constexpr std::uint16_t kWallShade = artRgb(190, 176, 150);
    // A slab leaning as the left wall of the store view: its top edge rises to the right.
    const int nSlope = w / 2;
    canvas.fillPolygon({{x, y + nSlope}, {x + w, y}, {x + w, y + h - nSlope}, {x, y + h}}, kWall);
    canvas.fillPolygon({{x, y + nSlope}, {x + w, y}, {x + w, y + 6}, {x, y + nSlope + 6}}, kWallShade);
    canvas.outlinePolygon({{x, y + nSlope}, {x + w, y}, {x + w, y + h - nSlope}, {x, y + h}}, kRim);
    const int ix = x + w / 4;
    const int iw = w / 2;
    auto along = [&](int dx) { return -dx * nSlope / w; };
    if (nPiece == 1) {
        // A closed window: a glazed pane with a cross bar.
        const int top = y + nSlope + h / 5;
        const int bottom = y + nSlope + h / 2;
        canvas.fillPolygon({{ix, top + along(ix - x)}, {ix + iw, top + along(ix + iw - x)},
                            {ix + iw, bottom + along(ix + iw - x)}, {ix, bottom + along(ix - x)}},
                           artRgb(150, 200, 235));
        canvas.line(ix, (top + bottom) / 2 + along(ix - x), ix + iw, (top + bottom) / 2 + along(ix + iw - x), kRim, 2);
        canvas.line(ix + iw / 2, top + along(iw / 2 + ix - x), ix + iw / 2, bottom + along(iw / 2 + ix - x), kRim, 2);
    } else if (nPiece == 2) {
        // A door frame: a dark opening to the floor with a lintel.
        const int top = y + nSlope + h / 6;
        const int bottom = y + h - 2;
        canvas.fillPolygon({{ix, top + along(ix - x)}, {ix + iw, top + along(ix + iw - x)},
                            {ix + iw, bottom + along(ix + iw - x)}, {ix, bottom + along(ix - x)}},
                           artRgb(70, 60, 50));
        canvas.line(ix - 3, top + along(ix - 3 - x) - 2, ix + iw + 3, top + along(ix + iw + 3 - x) - 2,
                    artRgb(140, 90, 40), 4);
    }
}
