// The world seen isometrically: blocks for shelves, counters, fixtures and
// buildings, ground tiles, and cars.
#include <algorithm>
#include <vector>

#include "art_kit.h"

namespace {

constexpr std::uint16_t kWhite = artRgb(255, 255, 255);

// The corners of a block's top face, and its height: the top (T), right
// (R), bottom (B) and left (L) corners.
struct IsoCorners
{
    ArtPoint t;
    ArtPoint r;
    ArtPoint b;
    ArtPoint l;
    int nHeight;
};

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
    return {a.x + (b.x - a.x) * u / 1000, a.y + (b.y - a.y) * u / 1000 + nHeight - v};
}

// Shelf boards across a side face, goods of many colours on each.
void decorateShelf(ArtCanvas& c, ArtPoint a, ArtPoint b, int nHeight, std::uint16_t nBoard)
{
    static constexpr std::uint16_t kGoods[] = {artRgb(220, 60, 50), artRgb(40, 140, 220), artRgb(250, 200, 40),
                                               artRgb(60, 170, 80), artRgb(240, 240, 240)};
    int nItem = 0;
    for (int v = 2; v + 8 <= nHeight; v += 9) {
        const ArtPoint p = onFace(a, b, nHeight, 60, v);
        const ArtPoint q = onFace(a, b, nHeight, 940, v);
        c.line(p.x, p.y, q.x, q.y, nBoard);
        for (int u = 100; u < 900; u += 110) {
            const ArtPoint g = onFace(a, b, nHeight, u, v + 1);
            c.fillRect(g.x, g.y - 5, 3, 5, kGoods[nItem++ % std::size(kGoods)]);
        }
    }
}

void decorateWindows(ArtCanvas& c, ArtPoint a, ArtPoint b, int nHeight, std::uint16_t nGlass)
{
    for (int v = 8; v + 6 <= nHeight - 4; v += 11) {
        for (int u = 120; u < 900; u += 180) {
            const ArtPoint g = onFace(a, b, nHeight, u, v + 6);
            c.fillRect(g.x, g.y, 3, 5, nGlass);
        }
    }
}

void decorateDoor(ArtCanvas& c, ArtPoint a, ArtPoint b, int nHeight, std::uint16_t nGlass)
{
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
    const int nWidth = (k.r.x - k.l.x) * 2 / 3;
    if (artTextWidth(sLabel, 12) > nWidth || k.b.y - k.t.y < 12) {
        return;
    }
    c.drawTextCentred(k.l.x + (k.r.x - k.l.x - nWidth) / 2, k.t.y, nWidth, k.b.y - k.t.y, sLabel, kArtInk, 12);
}

} // namespace

int artIsoBlockWidth(const ArtBlock& block)
{
    return (std::max(1, block.nCellsX) + std::max(1, block.nCellsY)) * (block.nCellWidth / 2);
}

int artIsoBlockHeight(const ArtBlock& block)
{
    return (std::max(1, block.nCellsX) + std::max(1, block.nCellsY)) * (block.nCellWidth / 4) +
           std::max(0, block.nHeight) + 1;
}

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
        c.fillRect(m.x - 4, m.y - 8, 9, 8, artRgb(70, 70, 80));
        c.fillRect(m.x - 3, m.y - 7, 7, 3, artRgb(120, 220, 120));
        c.fillPolygon({onFace(k.l, k.b, h, 0, h - 3), onFace(k.l, k.b, h, 1000, h - 3), onFace(k.l, k.b, h, 1000, h - 6),
                       onFace(k.l, k.b, h, 0, h - 6)},
                      artShade(block.nColour, 110));
        break;
    }
    case ArtBlockKind::Fixture:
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
    c.line(k.r.x - 1, k.r.y, k.r.x - 1, k.r.y + h, nEdge);
    c.line(k.l.x, k.l.y + h, k.b.x, k.b.y + h, nEdge);
    c.line(k.b.x, k.b.y + h, k.r.x - 1, k.r.y + h, nEdge);
    drawLabelOnTop(c, k, block.sLabel);
}

Picture artIsoBlock(const ArtBlock& block)
{
    ArtCanvas canvas(artIsoBlockWidth(block), artIsoBlockHeight(block));
    drawArtIsoBlock(canvas, 0, 0, block);
    return canvas.toPicture();
}

void drawArtGroundTile(ArtCanvas& c, int x, int y, int w, int h, ArtGround eGround)
{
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
            c.fillRect(mid.x - w / 4 + (i * 37) % (w / 2), mid.y - h / 6 + (i * 23) % (h / 3), 2, 1,
                       artRgb(70, 140, 60));
        }
        break;
    case ArtGround::RoadAlongX:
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
    if (pszZone != nullptr && h >= 16) {
        c.drawTextCentred(x, y, w, h, pszZone, artShade(nFill, 45), std::min(16, h - 4));
    }
    c.outlinePolygon(diamond, artShade(nFill, 75));
}

Picture artGroundTile(ArtGround eGround, int w, int h)
{
    ArtCanvas canvas(w, h + 1);
    drawArtGroundTile(canvas, 0, 0, w, h, eGround);
    return canvas.toPicture();
}

Picture artCar(int nDirection, std::uint16_t nBody, int w, int h)
{
    ArtCanvas c(w, h);
    const bool bAlongX = nDirection % 2 == 0;
    ArtBlock body;
    body.nCellsX = bAlongX ? 2 : 1;
    body.nCellsY = bAlongX ? 1 : 2;
    body.nCellWidth = std::max(8, (w * 2 / 3) & ~3);
    body.nHeight = std::max(3, h / 5);
    body.nColour = nBody;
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
    const ArtPoint cabinTop = bAlongX ? ArtPoint{k.t.x - hw + hw / 2, k.t.y + hh / 2 - cabin.nHeight}
                                      : ArtPoint{k.t.x - hw - hw / 2, k.t.y + hh / 2 - cabin.nHeight};
    drawArtIsoBlock(c, 0, nBodyTop, body);
    drawArtIsoBlock(c, cabinTop.x, cabinTop.y, cabin);
    // The cabin's roof in the body's colour.
    const IsoCorners roof = isoCorners(cabinTop.x, cabinTop.y, cabin);
    c.fillPolygon({roof.t, roof.r, roof.b, roof.l}, artShade(nBody, 118));
    // The end face seen: the right face is the +x end, the left face the +y
    // end. Going that way it shows headlights, else tail lights.
    const bool bFront = nDirection < 2;
    const std::uint16_t nLight = bFront ? artRgb(255, 240, 120) : artRgb(230, 30, 30);
    const ArtPoint a = bAlongX ? k.b : k.l;
    const ArtPoint b = bAlongX ? k.r : k.b;
    for (int u : {200, 800}) {
        const ArtPoint p = onFace(a, b, k.nHeight, u, k.nHeight - 1);
        c.fillRect(p.x - 1, p.y, 2, 2, nLight);
    }
    // Wheels under the long side.
    const ArtPoint s0 = bAlongX ? k.l : k.b;
    const ArtPoint s1 = bAlongX ? k.b : k.r;
    for (int u : {220, 780}) {
        const ArtPoint p = onFace(s0, s1, k.nHeight, u, 0);
        c.fillEllipse(p.x, p.y - 1, 2, 2, artRgb(30, 30, 30));
    }
    return c.toPicture();
}
