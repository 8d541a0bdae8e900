// The world seen isometrically: blocks for shelves, counters, fixtures and
// buildings, ground tiles, and cars.
#include <algorithm>
#include <vector>

#include "art_kit.h"

namespace {

// The corners of a block's top face, and its height: the top (T), right
// (R), bottom (B) and left (L) corners.
struct IsoCorners
{
    // Side-face height in pixels, never below 0; the side faces hang this far below the top face's
    // corners.
    ArtPoint t;
    ArtPoint r;
    ArtPoint b;
    ArtPoint l;
    int nHeight;
};

// Places the top face in the box whose top-left is (x, y): a cell is nCellWidth wide and a quarter
// of that tall, and each axis counts at least one cell. With nCellWidth 32, nCellsX 2 and nCellsY
// 1, hw is 16 and hh 8, giving t (x+16, y), r (x+48, y+16), b (x+32, y+24) and l (x, y+8).
IsoCorners isoCorners(int x, int y, const ArtBlock& block)
{
    const int hw = block.nCellWidth / 2;
    const int hh = block.nCellWidth / 4;
    const int cx = std::max(1, block.nCellsX);
    const int cy = std::max(1, block.nCellsY);
    return {{x + cy * hw, y},
            {x + (cx + cy) * hw, y + cx * hh},
            {x + cx * hw, y + (cx + cy) * hh},
            {x, y + cy * hh},
            std::max(0, block.nHeight)};
}

ArtPoint down(ArtPoint p, int n)
{
    return {p.x, p.y + n};
}

// A point on a side face: u thousandths of the way from a to b, v pixels
// above the ground.
ArtPoint onFace(ArtPoint a, ArtPoint b, int nHeight, int u, int v)
{
    // u runs 0 to 1000 and truncates through integer division; adding nHeight drops from the
    // top-face edge to the ground, then v lifts back up. With a (0, 8), b (32, 24), nHeight 20, u
    // 500 and v 0 the point is (16, 36).
    return {a.x + (b.x - a.x) * u / 1000, a.y + (b.y - a.y) * u / 1000 + nHeight - v};
}

// Shelf boards across a side face, goods of many colours on each.
void decorateShelf(ArtCanvas& c, ArtPoint a, ArtPoint b, int nHeight, std::uint16_t nBoard)
{
    static constexpr std::uint16_t kGoods[] = {artRgb(220, 60, 50), artRgb(40, 140, 220), artRgb(250, 200, 40),
                                               artRgb(60, 170, 80), artRgb(240, 240, 240)};
    // nItem carries on across boards, so with eight goods a board and five colours each board
    // starts three colours further on.
    int nItem = 0;
    // A board every 9 pixels from 2 above the ground, while 8 pixels of goods still fit below the
    // top edge: nHeight 30 gives boards at 2, 11 and 20.
    for (int v = 2; v + 8 <= nHeight; v += 9) {
        const ArtPoint p = onFace(a, b, nHeight, 60, v);
        const ArtPoint q = onFace(a, b, nHeight, 940, v);
        c.line(p.x, p.y, q.x, q.y, nBoard);
        // Goods at 100, 210 and so on to 870 thousandths, eight per board, each 3x5 and standing
        // one pixel above its board.
        for (int u = 100; u < 900; u += 110) {
            const ArtPoint g = onFace(a, b, nHeight, u, v + 1);
            c.fillRect(g.x, g.y - 5, 3, 5, kGoods[nItem++ % std::size(kGoods)]);
        }
    }
}

void decorateWindows(ArtCanvas& c, ArtPoint a, ArtPoint b, int nHeight, std::uint16_t nGlass)
{
    // Rows every 11 pixels from 8 up, stopping 4 short of the top; columns from 120 to 840 in
    // steps of 180, five a row. nHeight 40 gives rows at 8, 19 and 30.
    for (int v = 8; v + 6 <= nHeight - 4; v += 11) {
        for (int u = 120; u < 900; u += 180) {
            // g is the pane's top, six above v, and the 5-pixel rect runs down from there.
            const ArtPoint g = onFace(a, b, nHeight, u, v + 6);
            c.fillRect(g.x, g.y, 3, 5, nGlass);
        }
    }
}

void decorateDoor(ArtCanvas& c, ArtPoint a, ArtPoint b, int nHeight, std::uint16_t nGlass)
{
    // The glass spans 150 to 850 thousandths of the face and stops 4 short of the top edge, with
    // the top never below 2; a 1x6 handle sits at 780 thousandths, half way up.
    const int nTop = std::max(2, nHeight - 4);
    c.fillPolygon({onFace(a, b, nHeight, 150, 2), onFace(a, b, nHeight, 850, 2), onFace(a, b, nHeight, 850, nTop),
                   onFace(a, b, nHeight, 150, nTop)},
                  nGlass);
    const ArtPoint h = onFace(a, b, nHeight, 780, nHeight / 2);
    c.fillRect(h.x, h.y - 3, 1, 6, artRgb(60, 60, 60));
}

void drawLabelOnTop(ArtCanvas& c, const IsoCorners& k, const std::string& sLabel)
{
    if (sLabel.empty()) {
        return;
    }
    // The label must fit in two thirds of the top face's width at size 12, and the face must be at
    // least 12 tall, or nothing is drawn. It is centred over the middle two thirds, between t.y
    // and b.y.
    const int nWidth = (k.r.x - k.l.x) * 2 / 3;
    if (artTextWidth(sLabel, 12) > nWidth || k.b.y - k.t.y < 12) {
        return;
    }
    c.drawTextCentred(k.l.x + (k.r.x - k.l.x - nWidth) / 2, k.t.y, nWidth, k.b.y - k.t.y, sLabel, kArtInk, 12);
}

} // namespace

int artIsoBlockWidth(const ArtBlock& block)
{
    // Equals r.x - l.x from isoCorners, with the same one-cell minimum per axis.
    return (std::max(1, block.nCellsX) + std::max(1, block.nCellsY)) * (block.nCellWidth / 2);
}

int artIsoBlockHeight(const ArtBlock& block)
{
    // Top-face depth plus side height, plus one row for the bottom edge lines drawn at b.y + h.
    return (std::max(1, block.nCellsX) + std::max(1, block.nCellsY)) * (block.nCellWidth / 4) +
           std::max(0, block.nHeight) + 1;
}

// Paints back to front: left face, right face, top face, then detail for the kind, then edge lines
// over everything and the label last. All four shades come from block.nColour through artShade
// with factors 118, 85, 62 and 30.
void drawArtIsoBlock(ArtCanvas& c, int x, int y, const ArtBlock& block)
{
    const IsoCorners k = isoCorners(x, y, block);
    const int h = k.nHeight;
    const std::uint16_t nTop = artShade(block.nColour, 118);
    const std::uint16_t nLeft = artShade(block.nColour, 85);
    const std::uint16_t nRight = artShade(block.nColour, 62);
    const std::uint16_t nEdge = artShade(block.nColour, 30);
    const std::vector<ArtPoint> left{k.l, k.b, down(k.b, h), down(k.l, h)};
    const std::vector<ArtPoint> right{k.b, k.r, down(k.r, h), down(k.b, h)};
    const std::vector<ArtPoint> top{k.t, k.r, k.b, k.l};
    c.fillPolygon(left, nLeft);
    c.fillPolygon(right, nRight);
    c.fillPolygon(top, nTop);
    const std::uint16_t nGlass = artRgb(170, 215, 240);
    switch (block.eKind) {
    case ArtBlockKind::Plain:
        break;
    case ArtBlockKind::Shelf:
        decorateShelf(c, k.l, k.b, h, nEdge);
        decorateShelf(c, k.b, k.r, h, nEdge);
        break;
    case ArtBlockKind::Counter: {
        // A till on the top face, nearer its left end.
        const ArtPoint m{(k.l.x * 2 + k.r.x) / 3, (k.t.y + k.b.y) / 2};
        // A 9x8 case with a 7x3 screen inset one pixel, both standing above m.
        c.fillRect(m.x - 4, m.y - 8, 9, 8, artRgb(70, 70, 80));
        c.fillRect(m.x - 3, m.y - 7, 7, 3, artRgb(120, 220, 120));
        // A band 3 to 6 pixels below the top edge along the whole left face.
        c.fillPolygon({onFace(k.l, k.b, h, 0, h - 3), onFace(k.l, k.b, h, 1000, h - 3), onFace(k.l, k.b, h, 1000, h - 6),
                       onFace(k.l, k.b, h, 0, h - 6)},
                      artShade(block.nColour, 110));
        break;
    }
    case ArtBlockKind::Fixture:
        // Fixtures get a door on the left face only; buildings get windows on both faces, each
        // face in its own glass colour.
        decorateDoor(c, k.l, k.b, h, nGlass);
        break;
    case ArtBlockKind::Building:
        decorateWindows(c, k.l, k.b, h, artRgb(250, 235, 150));
        decorateWindows(c, k.b, k.r, h, artRgb(220, 205, 120));
        break;
    }
    c.outlinePolygon(top, nEdge);
    c.line(k.l.x, k.l.y, k.l.x, k.l.y + h, nEdge);
    c.line(k.b.x, k.b.y, k.b.x, k.b.y + h, nEdge);
    // The right-hand vertical sits at r.x - 1 because r.x equals x plus artIsoBlockWidth, one past
    // the last column of a canvas sized by artIsoBlock.
    c.line(k.r.x - 1, k.r.y, k.r.x - 1, k.r.y + h, nEdge);
    c.line(k.l.x, k.l.y + h, k.b.x, k.b.y + h, nEdge);
    c.line(k.b.x, k.b.y + h, k.r.x - 1, k.r.y + h, nEdge);
    drawLabelOnTop(c, k, block.sLabel);
}

Picture artIsoBlock(const ArtBlock& block)
{
    // The canvas is exactly the block's bounding box, so drawing at the origin fills it.
    ArtCanvas canvas(artIsoBlockWidth(block), artIsoBlockHeight(block));
    drawArtIsoBlock(canvas, 0, 0, block);
    return canvas.toPicture();
}

void drawArtGroundTile(ArtCanvas& c, int x, int y, int w, int h, ArtGround eGround)
{
    // The tile is the diamond inscribed in the w x h box at (x, y). The first switch picks the
    // fill and, for zones, a one-character glyph; the second adds markings over that fill.
    const std::vector<ArtPoint> diamond{{x + w / 2, y}, {x + w, y + h / 2}, {x + w / 2, y + h}, {x, y + h / 2}};
    const ArtPoint mid{x + w / 2, y + h / 2};
    std::uint16_t nFill = artRgb(96, 170, 80);
    const char* pszZone = nullptr;
    switch (eGround) {
    case ArtGround::Grass:
        break;
    case ArtGround::RoadAlongX:
    case ArtGround::RoadAlongY:
    case ArtGround::Crossing:
        nFill = artRgb(92, 92, 100);
        break;
    case ArtGround::Pavement:
        nFill = artRgb(196, 190, 180);
        break;
    case ArtGround::Residential:
        nFill = artRgb(196, 226, 140);
        pszZone = "住";
        break;
    case ArtGround::Commercial:
        nFill = artRgb(150, 196, 236);
        pszZone = "商";
        break;
    case ArtGround::Industrial:
        nFill = artRgb(216, 184, 120);
        pszZone = "工";
        break;
    case ArtGround::Water:
        nFill = artRgb(70, 130, 210);
        break;
    }
    c.fillPolygon(diamond, nFill);
    const std::uint16_t nMark = artRgb(250, 250, 240);
    const std::uint16_t nKerb = artRgb(200, 200, 196);
    // Splits a to b into eighths and draws the even ones, giving four dashes with gaps between.
    const auto dashed = [&](ArtPoint a, ArtPoint b) {
        for (int i = 0; i < 8; i += 2) {
            const ArtPoint p{a.x + (b.x - a.x) * i / 8, a.y + (b.y - a.y) * i / 8};
            const ArtPoint q{a.x + (b.x - a.x) * (i + 1) / 8, a.y + (b.y - a.y) * (i + 1) / 8};
            c.line(p.x, p.y, q.x, q.y, nMark);
        }
    };
    switch (eGround) {
    case ArtGround::Grass:
        for (int i = 0; i < 6; ++i) {
            // Six tufts scattered by multiples of 37 and 23, wrapped into the middle half of the
            // width and third of the height; with w 64 the x offsets from mid.x - 16 are 0, 5, 10,
            // 15, 20 and 25.
            c.fillRect(mid.x - w / 4 + (i * 37) % (w / 2), mid.y - h / 6 + (i * 23) % (h / 3), 2, 1,
                       artRgb(70, 140, 60));
        }
        break;
    case ArtGround::RoadAlongX:
        // The centre dashes follow the upper-left to lower-right diagonal; the kerbs follow the
        // two diamond edges parallel to it, inset a pixel or two.
        dashed({x + w / 4, y + h / 4}, {x + 3 * w / 4, y + 3 * h / 4});
        c.line(x + w / 2, y + 1, x + w - 2, y + h / 2, nKerb);
        c.line(x + 2, y + h / 2, x + w / 2, y + h - 1, nKerb);
        break;
    case ArtGround::RoadAlongY:
        dashed({x + 3 * w / 4, y + h / 4}, {x + w / 4, y + 3 * h / 4});
        c.line(x + 2, y + h / 2, x + w / 2, y + 1, nKerb);
        c.line(x + w / 2, y + h - 1, x + w - 2, y + h / 2, nKerb);
        break;
    case ArtGround::Crossing:
        // A small diamond one fifth of the tile's size around the centre.
        c.outlinePolygon({{mid.x, mid.y - h / 5}, {mid.x + w / 5, mid.y}, {mid.x, mid.y + h / 5}, {mid.x - w / 5, mid.y}},
                         nMark);
        break;
    case ArtGround::Pavement:
        c.line(x + w / 4, y + 3 * h / 4, x + 3 * w / 4, y + h / 4, artShade(nFill, 85));
        c.line(x + w / 4, y + h / 4, x + 3 * w / 4, y + 3 * h / 4, artShade(nFill, 85));
        break;
    case ArtGround::Water:
        c.line(mid.x - w / 6, mid.y - 2, mid.x, mid.y - 4, artRgb(180, 210, 250));
        c.line(mid.x, mid.y + 3, mid.x + w / 6, mid.y + 1, artRgb(180, 210, 250));
        break;
    default:
        break;
    }
    // The glyph appears only on tiles at least 16 tall, at size h - 4 capped at 16.
    if (pszZone != nullptr && h >= 16) {
        c.drawTextCentred(x, y, w, h, pszZone, artShade(nFill, 45), std::min(16, h - 4));
    }
    // The outline goes last so no marking covers the edge.
    c.outlinePolygon(diamond, artShade(nFill, 75));
}

Picture artGroundTile(ArtGround eGround, int w, int h)
{
    // One extra row because the diamond's bottom corner lies at y + h.
    ArtCanvas canvas(w, h + 1);
    drawArtGroundTile(canvas, 0, 0, w, h, eGround);
    return canvas.toPicture();
}

Picture artCar(int nDirection, std::uint16_t nBody, int w, int h)
{
    ArtCanvas c(w, h);
    // Even directions lay the body two cells along x, odd ones two along y.
    const bool bAlongX = nDirection % 2 == 0;
    ArtBlock body;
    body.nCellsX = bAlongX ? 2 : 1;
    body.nCellsY = bAlongX ? 1 : 2;
    // Two thirds of w rounded down to a multiple of 4, at least 8, so the half and quarter widths
    // divide exactly: w 24 gives 16, hw 8 and hh 4.
    body.nCellWidth = std::max(8, (w * 2 / 3) & ~3);
    body.nHeight = std::max(3, h / 5);
    body.nColour = nBody;
    // Stands the body's bounding box on the canvas bottom.
    const int nBodyTop = h - artIsoBlockHeight(body);
    // The cabin: a glass block one cell square at the middle of the body.
    ArtBlock cabin = body;
    cabin.nCellsX = 1;
    cabin.nCellsY = 1;
    cabin.nHeight = std::max(2, h / 6);
    cabin.nColour = artRgb(150, 200, 230);
    const IsoCorners k = isoCorners(0, nBodyTop, body);
    const int hw = body.nCellWidth / 2;
    const int hh = body.nCellWidth / 4;
    // Centres the one-cell cabin's base on the body's top face. For w 24, h 16 along x, body t is
    // (8, 0), cabinTop is (4, 0), and both the body top and the cabin base centre at (12, 6).
    const ArtPoint cabinTop = bAlongX ? ArtPoint{k.t.x - hw + hw / 2, k.t.y + hh / 2 - cabin.nHeight}
                                      : ArtPoint{k.t.x - hw - hw / 2, k.t.y + hh / 2 - cabin.nHeight};
    drawArtIsoBlock(c, 0, nBodyTop, body);
    drawArtIsoBlock(c, cabinTop.x, cabinTop.y, cabin);
    // The cabin's roof in the body's colour.
    const IsoCorners roof = isoCorners(cabinTop.x, cabinTop.y, cabin);
    // Uses factor 118, the shade drawArtIsoBlock gives the body's top face.
    c.fillPolygon({roof.t, roof.r, roof.b, roof.l}, artShade(nBody, 118));
    // The end face seen: the right face is the +x end, the left face the +y
    // end. Going that way it shows headlights, else tail lights.
    const bool bFront = nDirection < 2;
    // Directions 0 and 1 show headlights; every other direction shows tail lights.
    const std::uint16_t nLight = bFront ? artRgb(255, 240, 120) : artRgb(230, 30, 30);
    const ArtPoint a = bAlongX ? k.b : k.l;
    const ArtPoint b = bAlongX ? k.r : k.b;
    for (int u : {200, 800}) {
        // Two 2x2 lights at 200 and 800 thousandths, just below the end face's top edge.
        const ArtPoint p = onFace(a, b, k.nHeight, u, k.nHeight - 1);
        c.fillRect(p.x - 1, p.y, 2, 2, nLight);
    }
    // Wheels under the long side.
    const ArtPoint s0 = bAlongX ? k.l : k.b;
    const ArtPoint s1 = bAlongX ? k.b : k.r;
    for (int u : {220, 780}) {
        // At ground level on the other visible face, at 220 and 780 thousandths, as radius-2
        // ellipses raised one pixel.
        const ArtPoint p = onFace(s0, s1, k.nHeight, u, 0);
        c.fillEllipse(p.x, p.y - 1, 2, 2, artRgb(30, 30, 30));
    }
    return c.toPicture();
}

// ---- inside a store

Picture artFloorTile(std::uint16_t nColour, int nPattern, int w, int h)
{
    ArtCanvas c(w, h);
    const std::vector<ArtPoint> diamond{{w / 2, 0}, {w - 1, h / 2}, {w / 2, h - 1}, {0, h / 2}};
    c.fillPolygon(diamond, nColour);
    const std::uint16_t nLine = artShade(nColour, 80);
    // Lines along the two grid axes through the tile, as tiles or planks show.
    const int nSteps = nPattern == 1 ? 2 : nPattern == 2 ? 4 : 0;
    for (int i = 1; i < nSteps; ++i) {
        // a lies on the top-to-left edge and b on the right-to-bottom edge, i/nSteps of the way
        // along, so the line runs parallel to the top-to-right edge.
        const ArtPoint a{w / 2 - i * w / (2 * nSteps), i * h / (2 * nSteps)};
        const ArtPoint b{w - 1 - i * w / (2 * nSteps), h / 2 + i * h / (2 * nSteps)};
        c.line(a.x, a.y, b.x, b.y, nLine);
        if (nPattern == 1) {
            // The crossing line for pattern 1, from the top-to-right edge to the left-to-bottom
            // edge.
            c.line(w / 2 + i * w / (2 * nSteps), i * h / (2 * nSteps), i * w / (2 * nSteps), h / 2 + i * h / (2 * nSteps),
                   nLine);
        }
    }
    if (nPattern == 3) {
        c.fillEllipse(w / 2, h / 2, w / 8, h / 8, artShade(nColour, 120));
    }
    c.outlinePolygon(diamond, artShade(nColour, 65));
    return c.toPicture();
}

Picture artCellMarker(std::uint16_t nColour, int w, int h, bool bFilled)
{
    ArtCanvas c(w, h);
    const std::vector<ArtPoint> diamond{{w / 2, 0}, {w - 1, h / 2}, {w / 2, h - 1}, {0, h / 2}};
    // Filled markers get a shade-130 interior; the inner diamond, inset one or two pixels, doubles
    // the border.
    if (bFilled) {
        c.fillPolygon(diamond, artShade(nColour, 130));
    }
    c.outlinePolygon(diamond, nColour);
    const std::vector<ArtPoint> inner{{w / 2, 1}, {w - 3, h / 2}, {w / 2, h - 2}, {2, h / 2}};
    c.outlinePolygon(inner, nColour);
    return c.toPicture();
}

void drawArtWallSlab(ArtCanvas& c, int x, int y, const ArtBlock& block, ArtWallKind eKind, bool bFaceAlongY)
{
    const IsoCorners k = isoCorners(x, y, block);
    const int h = k.nHeight;
    // The face the store's inside sees: +x for a wall along y, +y otherwise.
    const ArtPoint a = bFaceAlongY ? k.b : k.l;
    const ArtPoint b = bFaceAlongY ? k.r : k.b;
    const std::uint16_t nGlass = artRgb(170, 215, 240);
    const std::uint16_t nFrame = artRgb(70, 70, 80);
    // Glass kinds draw no block, only a pane on one face; the other kinds draw the whole block and
    // then overlay the inside face.
    switch (eKind) {
    case ArtWallKind::Solid:
    case ArtWallKind::Window:
    case ArtWallKind::Doorway:
    case ArtWallKind::Pillar:
        drawArtIsoBlock(c, x, y, block);
        break;
    case ArtWallKind::Glass:
    case ArtWallKind::GlassDoor:
        // A pane in a frame: clear glass, the frame's posts and rails.
        c.fillPolygon({onFace(a, b, h, 0, 0), onFace(a, b, h, 1000, 0), onFace(a, b, h, 1000, h), onFace(a, b, h, 0, h)},
                      nGlass);
        break;
    }
    auto pane = [&](int u0, int u1, int v0, int v1, std::uint16_t nColour) {
        c.fillPolygon({onFace(a, b, h, u0, v0), onFace(a, b, h, u1, v0), onFace(a, b, h, u1, v1), onFace(a, b, h, u0, v1)},
                      nColour);
    };
    switch (eKind) {
    case ArtWallKind::Window:
        // Glass from a quarter of the height up to 12 below the top, split by a vertical bar at
        // the middle.
        pane(120, 880, h / 4, h - 12, nGlass);
        c.line(onFace(a, b, h, 500, 0).x, onFace(a, b, h, 500, h - 12).y, onFace(a, b, h, 500, 0).x,
               onFace(a, b, h, 500, h / 4).y, nFrame);
        break;
    case ArtWallKind::Doorway:
        // A dark opening from 150 to 850 thousandths, three quarters of the wall high.
        pane(150, 850, 0, h * 3 / 4, artRgb(60, 50, 45));
        break;
    case ArtWallKind::Glass:
    case ArtWallKind::GlassDoor:
        // Posts at the two ends and the middle, the far one held at 995 so it stands just inside
        // the face; each rises h from the ground, 2 pixels thick, and a top rail joins them.
        for (int u : {0, 500, 1000}) {
            const ArtPoint p = onFace(a, b, h, std::min(u, 995), 0);
            c.line(p.x, p.y, p.x, p.y - h, nFrame, 2);
        }
        c.line(onFace(a, b, h, 0, h).x, onFace(a, b, h, 0, h).y, onFace(a, b, h, 1000, h).x, onFace(a, b, h, 1000, h).y,
               nFrame, 2);
        if (eKind == ArtWallKind::GlassDoor) {
            const ArtPoint p = onFace(a, b, h, 380, h / 2);
            c.fillRect(p.x, p.y - 4, 3, 8, nFrame);
        }
        break;
    case ArtWallKind::Pillar:
        // A darker strip over the middle 40 percent of the face.
        pane(300, 700, 0, h, artShade(block.nColour, 70));
        break;
    case ArtWallKind::Solid:
        break;
    }
}

Picture artMoodBubble(int nMood, int w, int h)
{
    ArtCanvas c(w, h);
    // The radius comes from the smaller side less 2, and the disc sits at the top so the tail can
    // reach the bottom row.
    const int r = std::min(w, h) / 2 - 2;
    const int cx = w / 2;
    const int cy = r + 1;
    c.fillPolygon({{cx - 3, cy + r - 2}, {cx + 3, cy + r - 2}, {cx - 1, h - 1}}, artRgb(255, 255, 255));
    c.fillEllipse(cx, cy, r, r, artRgb(255, 255, 255));
    static constexpr std::uint16_t kFace[] = {artRgb(250, 210, 60), artRgb(120, 210, 90), artRgb(230, 90, 80)};
    // The colour index clamps to 0..2, but the mouth tests exact values, so an out-of-range mood
    // gets an end colour with a flat mouth.
    const std::uint16_t nFace = kFace[std::clamp(nMood, 0, 2)];
    c.fillEllipse(cx, cy, r - 2, r - 2, nFace);
    const std::uint16_t nInk = artRgb(40, 30, 30);
    c.fillRect(cx - r / 3 - 1, cy - r / 3, 2, 2, nInk);
    c.fillRect(cx + r / 3 - 1, cy - r / 3, 2, 2, nInk);
    const int m = cy + r / 3;
    // Mood 1 sets the mouth's ends above its middle; mood 2 sets them below.
    if (nMood == 1) {
        c.line(cx - r / 2, m - 1, cx, m + 1, nInk);
        c.line(cx, m + 1, cx + r / 2, m - 1, nInk);
    } else if (nMood == 2) {
        c.line(cx - r / 2, m + 1, cx, m - 1, nInk);
        c.line(cx, m - 1, cx + r / 2, m + 1, nInk);
    } else {
        c.line(cx - r / 2, m, cx + r / 2, m, nInk);
    }
    c.outlineShapes(artRgb(30, 30, 30));
    return c.toPicture();
}

Picture artUmbrella(std::uint16_t nColour, int w, int h)
{
    ArtCanvas c(w, h);
    const int cx = w / 2;
    const int r = w / 2 - 2;
    // A dome: the upper half of an ellipse, its rim scalloped.
    for (int y = 0; y <= h / 2; ++y) {
        const int dy = h / 2 - y;
        for (int x = -r; x <= r; ++x) {
            // Integer form of x²/r² + dy²/b² <= 1 with b = h/2, avoiding division; colours
            // alternate every 6 columns, drawn one row below y.
            if (x * x * (h / 2) * (h / 2) + dy * dy * r * r <= r * r * (h / 2) * (h / 2)) {
                c.set(cx + x, y + 1, ((x + r) / 6) % 2 == 0 ? nColour : artShade(nColour, 75));
            }
        }
    }
    // A 2-pixel pole from the dome's base to two rows above the bottom.
    c.line(cx, h / 2, cx, h - 2, artRgb(60, 50, 40), 2);
    c.outlineShapes(artRgb(30, 30, 30));
    return c.toPicture();
}

Picture artDirtSpot(int nKind, int w, int h)
{
    ArtCanvas c(w, h);
    static constexpr std::uint16_t kDirt[] = {artRgb(120, 90, 60), artRgb(150, 140, 60), artRgb(90, 90, 100)};
    // Kinds outside 0..2 take the nearest colour; only kind 1 gets the wrapper.
    const std::uint16_t nColour = kDirt[std::clamp(nKind, 0, 2)];
    const int cx = w / 2;
    const int cy = h / 2;
    c.fillEllipse(cx, cy, w / 5, h / 5, nColour);
    c.fillEllipse(cx - w / 6, cy + 1, w / 10, h / 8, artShade(nColour, 85));
    c.fillEllipse(cx + w / 6, cy - 1, w / 12, h / 9, artShade(nColour, 115));
    if (nKind == 1) {
        // Litter: a crumpled wrapper on the spot.
        c.fillRect(cx - 2, cy - 3, 5, 4, artRgb(230, 230, 220));
    }
    return c.toPicture();
}
