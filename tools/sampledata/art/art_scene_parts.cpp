// The parts the event scenes share, and the dispatch to the scenes by topic.
#include <algorithm>

#include "art_scene.h"

namespace {

// Goods colours on shelves and in baskets.
constexpr std::uint16_t kGoodsColours[] = {artRgb(220, 60, 50),  artRgb(40, 140, 220), artRgb(250, 200, 40),
                                           artRgb(60, 170, 80),  artRgb(240, 240, 235), artRgb(150, 80, 180),
                                           artRgb(240, 130, 40), artRgb(30, 170, 170)};

// Unit directions of the twelve hours, in thousandths (12 o'clock first).
constexpr ArtPoint kHours[] = {{0, -1000}, {500, -866}, {866, -500}, {1000, 0},   {866, 500},   {500, 866},
                               {0, 1000},  {-500, 866}, {-866, 500}, {-1000, 0}, {-866, -500}, {-500, -866}};

} // namespace

namespace scene {

// Draws a ring by testing every pixel of the square around the centre. Comparing the squared
// distance d with r*r + r, rather than r*r, keeps pixels closer than r + 0.5, which rounds the
// edge. The inner test does the same at nInner. Example: r 7 and thickness 3 give nInner 4, so
// pixels with 20 < d <= 56 are set.
void ring(ArtCanvas& c, int cx, int cy, int r, std::uint16_t nColour, int nThickness)
{
    // Clamped at zero, so a thickness of r or more gives a full disc that leaves only the centre
    // pixel unset, because d > 0 fails there.
    const int nInner = std::max(0, r - nThickness);
    for (int dy = -r; dy <= r; ++dy) {
        for (int dx = -r; dx <= r; ++dx) {
            const int d = dx * dx + dy * dy;
            if (d <= r * r + r && d > nInner * nInner + nInner) {
                c.set(cx + dx, cy + dy, nColour);
            }
        }
    }
}


// Paints the wall above nFloor and the floor below it. The last 5 wall rows get a shaded skirting
// strip. Grout goes on last so it stays over the tile colour.
void shopRoom(ArtCanvas& c, int nFloor, std::uint16_t nWall, std::uint16_t nFloorTiles)
{
    c.fillRect(0, 0, kWidth, nFloor, nWall);
    c.fillRect(0, nFloor - 5, kWidth, 5, artShade(nWall, 70));
    c.fillRect(0, nFloor, kWidth, kHeight - nFloor, nFloorTiles);
    const std::uint16_t nGrout = artShade(nFloorTiles, 82);
    // Tiles in perspective: rows closer together towards the wall, joints
    // running to a point above the room.
    for (int nStep = 6, y = nFloor + nStep; y < kHeight; nStep += 4, y += nStep) {
        // The gap grows by 4 on each row. With nFloor 100, joints fall at 106, 116, 130, 148 and
        // so on until kHeight.
        c.line(0, y, kWidth, y, nGrout);
    }
    for (int i = -12; i <= 12; ++i) {
        // There are 25 joints centred on kWidth / 2. Their tops are 24 apart at the floor edge and
        // their bottoms 60 apart at kHeight. For i = 12, the top is 288 right of centre and the
        // bottom is 720 right of centre.
        c.line(kWidth / 2 + i * 24, nFloor, kWidth / 2 + i * 60, kHeight, nGrout);
    }
}

// Draws a wooden frame with a pale back and three levels, each ending in a 4-pixel board.
// nFullTenths sets how many of every ten places hold goods: 0 leaves the shelf empty and 10 or
// more fills it. nPlace is not reset per level, so colours and heights keep cycling from one board
// to the next.
void shelfUnit(ArtCanvas& c, int x, int y, int w, int h, int nFullTenths)
{
    const std::uint16_t nWood = artRgb(165, 115, 65);
    c.fillRect(x, y, w, h, nWood);
    c.fillRect(x + 4, y + 4, w - 8, h - 8, artRgb(232, 222, 200));
    // This is the inner height split into three. Example: h 128 gives levels 40 high.
    const int nLevel = (h - 8) / 3;
    int nPlace = 0;
    for (int l = 0; l < 3; ++l) {
        // This is the top of the board closing level l. With y 0 and nLevel 40, the boards start
        // at 40, 80 and 120.
        const int nBoard = y + 4 + (l + 1) * nLevel - 4;
        c.fillRect(x + 4, nBoard, w - 8, 4, artShade(nWood, 85));
        // Places are 11 wide on a 13-pixel step, starting 7 in and ending at least 6 short of the
        // right edge. Example: w 100 fits places at x + 7, 20, 33, 46, 59 and 72.
        for (int gx = x + 7; gx + 11 <= x + w - 6; gx += 13, ++nPlace) {
            // Spread the filled places over the shelf, not all at one end.
            if ((nPlace * 7 + l * 3) % 10 >= nFullTenths) {
                continue;
            }
            // Heights step down by 0, 3 or 6. With nLevel 40, goods are 28, 25 and 22 tall, and
            // heights stay positive only while nLevel exceeds 18.
            const int nTall = nLevel - 12 - (nPlace % 3) * 3;
            const std::uint16_t nColour = kGoodsColours[static_cast<std::size_t>(nPlace) % std::size(kGoodsColours)];
            c.fillRect(gx, nBoard - nTall, 11, nTall, nColour);
            // The label band sits a third of the way down from the top of each item.
            c.fillRect(gx, nBoard - nTall * 2 / 3, 11, 3, artShade(nColour, 150));
        }
    }
}

// Draws a dark lip 4 pixels wider on each side, then the counter face, its panels and a till that
// stands above y at the right end.
void counter(ArtCanvas& c, int x, int y, int w, int h)
{
    const std::uint16_t nFace = artRgb(120, 150, 190);
    c.fillRect(x - 4, y, w + 8, 7, artRgb(90, 90, 100));
    c.fillRect(x, y + 7, w, h - 7, nFace);
    // Panels are 30 wide on a 40-pixel step and stop before reaching the right edge. Example: w
    // 200 fits panels at x + 10, 50, 90 and 130.
    for (int px = x + 10; px + 30 < x + w; px += 40) {
        c.frameRect(px, y + 14, 30, h - 22, artShade(nFace, 80), 2);
    }
    // The till.
    const int tx = x + w - 46;
    c.fillPolygon({{tx, y}, {tx + 4, y - 22}, {tx + 38, y - 22}, {tx + 42, y}}, artRgb(70, 70, 80));
    c.fillRect(tx + 8, y - 34, 26, 14, artRgb(60, 60, 70));
    c.fillRect(tx + 10, y - 32, 22, 9, artRgb(120, 220, 120));
    // Two rows of three keys, 9 pixels apart.
    for (int k = 0; k < 3; ++k) {
        c.fillRect(tx + 8 + k * 9, y - 17, 6, 4, artRgb(200, 200, 210));
        c.fillRect(tx + 8 + k * 9, y - 11, 6, 4, artRgb(200, 200, 210));
    }
}

// Draws sky down to nGround and pavement below it, with joints every 30 pixels leaning 12 to the
// left. The 2-pixel kerb line goes last so it covers the tops of the joints.
void street(ArtCanvas& c, int nGround, std::uint16_t nSkyTop, std::uint16_t nSkyBottom)
{
    c.fillGradient(0, 0, kWidth, nGround, nSkyTop, nSkyBottom);
    c.fillRect(0, nGround, kWidth, kHeight - nGround, artRgb(200, 195, 185));
    for (int x = 0; x < kWidth; x += 30) {
        c.line(x, nGround, x - 12, kHeight, artRgb(180, 175, 165));
    }
    c.fillRect(0, nGround, kWidth, 2, artRgb(160, 155, 150));
}

// Draws the figure on its own canvas with a one-pixel margin and outlines only that canvas, so the
// scene behind is not outlined. It is then pasted centred on cx with the feet on nFeet. Example:
// nHeight 84 gives a 44 by 86 canvas pasted at cx - 22, nFeet - 85.
void person(ArtCanvas& c, int cx, int nFeet, int nHeight, int nDirection, int nFrame, std::uint16_t nClothes)
{
    const int w = nHeight / 2;
    ArtCanvas figure(w + 2, nHeight + 2);
    drawArtFigure(figure, 1, 1, w, nHeight, nDirection, nFrame, nClothes);
    figure.outlineShapes(artRgb(30, 30, 40));
    c.paste(figure, cx - w / 2 - 1, nFeet - nHeight - 1);
}

void child(ArtCanvas& c, int cx, int nFeet, int nDirection, std::uint16_t nClothes)
{
    // Children use a fixed height of 58 and frame 1.
    person(c, cx, nFeet, 58, nDirection, 1, nClothes);
}

void moodBubble(ArtCanvas& c, int cx, int nBottom, Mood eMood, int nSize)
{
    const ArtCanvas bubble(artMoodBubble(static_cast<int>(eMood), nSize, nSize * 11 / 10));
    // Uses the bubble's own height, so its bottom edge lands on nBottom whatever size
    // artMoodBubble returns.
    c.paste(bubble, cx - nSize / 2, nBottom - bubble.height());
}

// The jagged form is a yellow 24-point star with red text. The plain form is a white ellipse with
// a 2-pixel ink rim and a tail below. The font is 24 when h is at least 36, and 16 otherwise.
void speechBalloon(ArtCanvas& c, int x, int y, int w, int h, const std::string& sText, bool bJagged)
{
    if (bJagged) {
        std::vector<ArtPoint> points;
        // Spikes round the box: out at every other step.
        const int cx = x + w / 2;
        const int cy = y + h / 2;
        for (std::size_t i = 0; i < std::size(kHours); ++i) {
            const ArtPoint& u = kHours[i];
            const ArtPoint& v = kHours[(i + 1) % std::size(kHours)];
            // Outer points follow the twelve hour directions at half the box size plus 8, so the
            // spikes reach 8 pixels past the box.
            points.push_back({cx + u.x * (w / 2 + 8) / 1000, cy + u.y * (h / 2 + 8) / 1000});
            // Inner points lie between two hours. Truncation happens before the 9/10 step.
            // Example: w 120 and h 60 give, between 12 and 1 o'clock, an offset of (13, -24),
            // against the outer point at (0, -38).
            points.push_back({cx + (u.x + v.x) * w / 4 / 1000 * 9 / 10, cy + (u.y + v.y) * h / 4 / 1000 * 9 / 10});
        }
        c.fillPolygon(points, artRgb(255, 240, 120));
        c.outlinePolygon(points, kInk);
    } else {
        // The tail goes first, so the ellipse's rim paints over where the tail joins it.
        c.fillPolygon({{x + w / 3, y + h - 2}, {x + w / 4, y + h + 14}, {x + w / 2, y + h - 2}}, kWhite);
        c.fillEllipse(x + w / 2, y + h / 2, w / 2, h / 2, kInk);
        // Drawing a white ellipse 2 smaller over the ink one leaves a 2-pixel rim.
        c.fillEllipse(x + w / 2, y + h / 2, w / 2 - 2, h / 2 - 2, kWhite);
    }
    c.drawTextCentred(x, y, w, h, sText, bJagged ? kRed : kInk, h >= 36 ? 24 : 16, 700);
}

void storeFront(ArtCanvas& c, int x, int y, int w, int h, std::uint16_t nChain, int nEmblem)
{
    // The sign band is a fifth of the height. Example: h 104 gives 20.
    const int nSign = h / 5;
    // The wall with a roof edge.
    c.fillRect(x - 4, y - 6, w + 8, 6, artShade(nChain, 60));
    c.fillRect(x, y, w, h, artRgb(240, 236, 225));
    c.fillRect(x, y, w, nSign, nChain);
    c.fillRect(x, y + nSign - 4, w, 3, kWhite);
    // A negative nEmblem leaves the sign without the disc and logo.
    if (nEmblem >= 0) {
        c.fillEllipse(x + nSign / 2 + 4, y + nSign / 2, nSign / 2 - 1, nSign / 2 - 1, kWhite);
        drawArtIconShape(c, x + nSign / 2 + 4, y + nSign / 2, nSign - 6, ArtIconKind::Logo, nEmblem);
    }
    for (int k = 0; k < 3; ++k) {
        // Three bars share the sign width right of the emblem, each 6 short of its third. Example:
        // w 150 and nSign 20 give bars at x + 30, 66 and 103, 30 wide each.
        c.fillRect(x + nSign + 10 + k * (w - nSign - 20) / 3, y + nSign / 2 - 2, (w - nSign - 20) / 3 - 6, 4,
               artShade(nChain, 150));
    }
    // The awning: stripes in the chain's colour and white.
    const int nAwning = y + nSign;
    for (int k = 0; k * 16 < w; ++k) {
        const int sx = x + k * 16;
        // Each stripe flares 2 pixels outward at its foot, so neighbours overlap. The last stripe
        // can run past x + w.
        c.fillPolygon({{sx, nAwning}, {sx + 16, nAwning}, {sx + 18, nAwning + 12}, {sx - 2, nAwning + 12}},
                  k % 2 == 0 ? nChain : kWhite);
    }
    // The glass front and its door.
    const int gy = nAwning + 16;
    const int gh = y + h - gy;
    c.fillRect(x + 6, gy, w - 12, gh, artRgb(170, 215, 240));
    for (int k = 0; k < 5; ++k) {
        c.line(x + 10 + k * 14, gy + gh - 4, x + 24 + k * 14, gy + 4, artRgb(210, 235, 250), 2);
    }
    // The door is a fifth of the width but never under 24, centred in the glass.
    const int dw = std::max(24, w / 5);
    c.fillRect(x + w / 2 - dw / 2, gy, dw, gh, artRgb(130, 185, 220));
    c.frameRect(x + 6, gy, w - 12, gh, artRgb(80, 80, 90), 2);
    c.frameRect(x + w / 2 - dw / 2, gy, dw, gh, artRgb(80, 80, 90), 2);
    // The handle sits on the door's centre line, halfway down.
    c.fillRect(x + w / 2 - 2, gy + gh / 2 - 5, 4, 10, artRgb(80, 80, 90));
}

void shutter(ArtCanvas& c, int x, int y, int w, int h)
{
    // Slats are drawn every 7 pixels from 5 down, then a dark bottom rail, then a padlock.
    c.fillRect(x, y, w, h, artRgb(170, 172, 178));
    for (int yy = y + 5; yy < y + h; yy += 7) {
        c.line(x, yy, x + w - 1, yy, artRgb(120, 122, 130));
    }
    c.fillRect(x, y + h - 6, w, 6, artRgb(100, 100, 108));
    // A padlock at the bottom.
    const int cx = x + w / 2;
    const int ly = y + h - 22;
    // The shackle is centred on the top of the lock body. The body is drawn next and hides the
    // ring's lower half, leaving an arch.
    ring(c, cx, ly, 7, artRgb(60, 60, 70), 3);
    c.fillRect(cx - 10, ly, 20, 16, artRgb(210, 170, 40));
    c.fillRect(cx - 2, ly + 5, 4, 6, kInk);
}

void sparkle(ArtCanvas& c, int cx, int cy, int r, std::uint16_t nColour)
{
    // The waist is a quarter of r but at least 1. Example: r 5 gives q 1, a thin four-pointed
    // star.
    const int q = std::max(1, r / 4);
    c.fillPolygon({{cx, cy - r}, {cx + q, cy - q}, {cx + r, cy}, {cx + q, cy + q}, {cx, cy + r}, {cx - q, cy + q},
               {cx - r, cy}, {cx - q, cy - q}},
              nColour);
}

// Two discs r/2 to each side, raised by r/4, plus a triangle from just under their centres down to
// a point at cy + r.
void heart(ArtCanvas& c, int cx, int cy, int r, std::uint16_t nColour)
{
    c.fillEllipse(cx - r / 2, cy - r / 4, r / 2 + 1, r / 2 + 1, nColour);
    c.fillEllipse(cx + r / 2, cy - r / 4, r / 2 + 1, r / 2 + 1, nColour);
    c.fillPolygon({{cx - r - 1, cy - r / 6}, {cx + r + 1, cy - r / 6}, {cx, cy + r}}, nColour);
}

void star(ArtCanvas& c, int cx, int cy, int r, std::uint16_t nColour)
{
    // Outer points are at 1000 and inner points at about 400 thousandths, giving a five-pointed
    // star. Example: r 16 puts the first inner point at (cx + 3, cy - 5).
    static constexpr ArtPoint kUnit[] = {{0, -1000}, {235, -324}, {951, -309}, {380, 124},  {588, 809},
                                         {0, 400},   {-588, 809}, {-380, 124}, {-951, -309}, {-235, -324}};
    std::vector<ArtPoint> points;
    for (const ArtPoint& p : kUnit) {
        points.push_back({cx + p.x * r / 1000, cy + p.y * r / 1000});
    }
    c.fillPolygon(points, nColour);
}

void arrow(ArtCanvas& c, int cx, int cy, int nLength, bool bUp, std::uint16_t nColour)
{
    // d flips every vertical offset, so one list of points draws both directions.
    const int d = bUp ? -1 : 1;
    const int nHalf = nLength / 2;
    const int nHead = nLength * 2 / 5;
    const int nShaft = nLength / 7;
    // Where the head meets the shaft.
    const int nNeck = cy + d * (nHalf - nHead);
    const std::vector<ArtPoint> points{{cx - nShaft, cy - d * nHalf}, {cx + nShaft, cy - d * nHalf},
                                       {cx + nShaft, nNeck},          {cx + nHead * 3 / 4, nNeck},
                                       {cx, cy + d * nHalf},          {cx - nHead * 3 / 4, nNeck},
                                       {cx - nShaft, nNeck}};
    c.fillPolygon(points, nColour);
    c.outlinePolygon(points, artShade(nColour, 50));
}

// Draws 3 by 3 dots at r - 7 for the hours. The hour hand is half the radius and ignores the
// minutes. The minute hand snaps down to a 5-minute mark. Both indices assume non-negative input.
// Example: 15:40 points the hour hand at 3 o'clock and the minute hand at 8 o'clock.
void clock(ArtCanvas& c, int cx, int cy, int r, int nHour, int nMinute)
{
    c.fillEllipse(cx, cy, r, r, artRgb(60, 60, 70));
    c.fillEllipse(cx, cy, r - 3, r - 3, kWhite);
    for (const ArtPoint& u : kHours) {
        c.fillRect(cx + u.x * (r - 7) / 1000 - 1, cy + u.y * (r - 7) / 1000 - 1, 3, 3, kInk);
    }
    const ArtPoint& h = kHours[static_cast<std::size_t>(nHour % 12)];
    const ArtPoint& m = kHours[static_cast<std::size_t>(nMinute / 5 % 12)];
    c.line(cx, cy, cx + h.x * r / 2000, cy + h.y * r / 2000, kInk, 3);
    c.line(cx, cy, cx + m.x * (r - 8) / 1000, cy + m.y * (r - 8) / 1000, kRed, 2);
    c.fillEllipse(cx, cy, 2, 2, kInk);
}

void priceTag(ArtCanvas& c, int x, int y, int w, int h, std::uint16_t nColour, const std::string& sPrice)
{
    // The tag is a pentagon whose point at (x, y + h/2) faces left.
    const std::vector<ArtPoint> tag{{x + w / 4, y}, {x + w, y}, {x + w, y + h}, {x + w / 4, y + h}, {x, y + h / 2}};
    // The string is drawn first so the tag covers its lower end, and the hole is drawn last on
    // top.
    c.line(x + w / 4 - 20, y - 14, x + w / 6, y + h / 2, artRgb(120, 100, 80), 2);
    c.fillPolygon(tag, nColour);
    c.outlinePolygon(tag, artShade(nColour, 50));
    c.fillEllipse(x + w / 6, y + h / 2, 4, 4, kWhite);
    // Text fills the square-ended three quarters, at size 32 when h is at least 44.
    c.drawTextCentred(x + w / 4, y, w * 3 / 4, h, sPrice, kWhite, h >= 44 ? 32 : 24, 700);
}

void cloud(ArtCanvas& c, int cx, int cy, int nSize, std::uint16_t nColour)
{
    // Example: nSize 70 gives side puffs at cx ± 28 (21 by 17) and a centre puff raised 8 (28 by
    // 23).
    c.fillEllipse(cx - nSize * 2 / 5, cy + nSize / 8, nSize * 3 / 10, nSize / 4, nColour);
    c.fillEllipse(cx, cy - nSize / 8, nSize * 2 / 5, nSize / 3, nColour);
    c.fillEllipse(cx + nSize * 2 / 5, cy + nSize / 8, nSize * 3 / 10, nSize / 4, nColour);
    // A rectangle between the side puffs' centres flattens the cloud's underside.
    c.fillRect(cx - nSize * 2 / 5, cy + nSize / 8, nSize * 4 / 5, nSize / 4 + 1, nColour);
}

void sun(ArtCanvas& c, int cx, int cy, int r)
{
    // Rays run from r + 6 to r + 18 before the disc is filled, so they start outside it.
    for (const ArtPoint& u : kHours) {
        c.line(cx + u.x * (r + 6) / 1000, cy + u.y * (r + 6) / 1000, cx + u.x * (r + 18) / 1000,
               cy + u.y * (r + 18) / 1000, kGold, 3);
    }
    c.fillEllipse(cx, cy, r, r, artRgb(250, 180, 30));
    // A highlight half the radius, moved up and to the left.
    c.fillEllipse(cx - r / 4, cy - r / 4, r / 2, r / 2, artRgb(255, 215, 80));
}

void sweatDrop(ArtCanvas& c, int cx, int cy)
{
    // A triangle with its tip 8 above, over a disc of radius 4.
    c.fillPolygon({{cx, cy - 8}, {cx + 4, cy}, {cx - 4, cy}}, artRgb(120, 190, 250));
    c.fillEllipse(cx, cy + 1, 4, 4, artRgb(120, 190, 250));
}

void angerMark(ArtCanvas& c, int cx, int cy, int r)
{
    // Four bent strokes, as a throbbing vein is drawn.
    const std::uint16_t n = artRgb(230, 30, 40);
    // Each pair forms an L: a horizontal stroke from ±r to ±r/3, then a vertical one out to ±r.
    // Example: r 9 puts the bends at offsets of ±3.
    c.line(cx - r, cy - r / 3, cx - r / 3, cy - r / 3, n, 3);
    c.line(cx - r / 3, cy - r / 3, cx - r / 3, cy - r, n, 3);
    c.line(cx + r, cy - r / 3, cx + r / 3, cy - r / 3, n, 3);
    c.line(cx + r / 3, cy - r / 3, cx + r / 3, cy - r, n, 3);
    c.line(cx - r, cy + r / 3, cx - r / 3, cy + r / 3, n, 3);
    c.line(cx - r / 3, cy + r / 3, cx - r / 3, cy + r, n, 3);
    c.line(cx + r, cy + r / 3, cx + r / 3, cy + r / 3, n, 3);
    c.line(cx + r / 3, cy + r / 3, cx + r / 3, cy + r, n, 3);
}

void coin(ArtCanvas& c, int cx, int cy, int r)
{
    c.fillEllipse(cx, cy, r, r, artRgb(200, 150, 20));
    c.fillEllipse(cx, cy, r - 2, r - 2, artRgb(250, 205, 60));
    // The rim is 2 pixels wide. The glyph is size 16 when r is at least 12.
    c.drawTextCentred(cx - r, cy - r, 2 * r, 2 * r, "$", artRgb(170, 120, 10), r >= 12 ? 16 : 12, 700);
}

void burst(ArtCanvas& c, int cx, int cy, int r, std::uint16_t nColour, const std::string& sWord)
{
    std::vector<ArtPoint> points;
    for (std::size_t i = 0; i < std::size(kHours); ++i) {
        const ArtPoint& u = kHours[i];
        const ArtPoint& v = kHours[(i + 1) % std::size(kHours)];
        points.push_back({cx + u.x * r / 1000, cy + u.y * r / 1000});
        // Inner points sit at 7/20 of the two summed directions, about 0.68 of r. Example: r 40
        // gives the point between 12 and 1 o'clock at (cx + 7, cy - 26), against a tip at (cx, cy
        // - 40).
        points.push_back({cx + (u.x + v.x) * r * 7 / 20000, cy + (u.y + v.y) * r * 7 / 20000});
    }
    c.fillPolygon(points, nColour);
    c.outlinePolygon(points, artShade(nColour, 60));
    c.drawTextCentred(cx - r, cy - r, 2 * r, 2 * r, sWord, kWhite, r >= 30 ? 32 : 24, 700);
}

void confetti(ArtCanvas& c, int x, int y, int w, int h, int nCount)
{
    // A fixed seed makes every call lay out the same pattern. Unsigned arithmetic wraps instead of
    // overflowing.
    unsigned nSeed = 12345;
    for (int i = 0; i < nCount; ++i) {
        nSeed = nSeed * 1103515245U + 12345U;
        // Dropping the low 8 bits avoids this generator's short low-bit cycles. w and h must be
        // positive, since the modulo divides by them.
        const int px = x + static_cast<int>((nSeed >> 8) % static_cast<unsigned>(w));
        nSeed = nSeed * 1103515245U + 12345U;
        const int py = y + static_cast<int>((nSeed >> 8) % static_cast<unsigned>(h));
        const std::uint16_t nColour = kGoodsColours[static_cast<std::size_t>(i) % std::size(kGoodsColours)];
        // Even pieces are 5 by 3 flakes and odd ones are slanted 2-pixel strokes. Colours follow
        // the index through the goods colours.
        if (i % 2 == 0) {
            c.fillRect(px, py, 5, 3, nColour);
        } else {
            c.line(px, py, px + 3, py + 5, nColour, 2);
        }
    }
}

} // namespace scene

// Draws into a separate scene canvas, then pastes it at x, y. The store scenes are tried first and
// the season scenes second. The city scenes are drawn only when both return false, so if a value
// is handled by an earlier group, that drawing is kept.
void drawArtEventScene(ArtCanvas& canvas, int x, int y, ArtEventScene eScene)
{
    ArtCanvas scene(kArtEventSceneWidth, kArtEventSceneHeight);
    if (!drawStoreEventScene(scene, eScene) && !drawSeasonEventScene(scene, eScene)) {
        drawCityEventScene(scene, eScene);
    }
    canvas.paste(scene, x, y);
}
