// Icons: goods, staff ranks, weather, advertising media, toolbar actions
// and company emblems, each a simple shape with its short name under it.
#include <algorithm>
#include <vector>

#include "art_kit.h"

namespace {

constexpr std::uint16_t kWhite = artRgb(255, 255, 255);
constexpr std::uint16_t kDark = artRgb(50, 50, 60);

// Where a shape goes and how large it is: s is the side of its square.
struct Area
{
    int cx;
    int cy;
    int s;
};

// Converts thousandths of the area's side to pixels with integer division, which truncates towards
// zero and so treats both signs alike: with s = 40, 450 gives 18 and -450 gives -18.
int scaled(const Area& a, int nThousandths)
{
    return nThousandths * a.s / 1000;
}

// A point at thousandths of the area's side from its centre; tables of
// these keep the shapes free of floating-point functions.
ArtPoint at(const Area& a, int dx, int dy)
{
    return {a.cx + scaled(a, dx), a.cy + scaled(a, dy)};
}

void rect(ArtCanvas& c, const Area& a, int x0, int y0, int x1, int y1, std::uint16_t n)
{
    const ArtPoint p = at(a, x0, y0);
    const ArtPoint q = at(a, x1, y1);
    // Each side is kept at least one pixel, so a tiny area still shows the part; the corners are
    // expected top-left then bottom-right, since a reversed pair yields a one-pixel strip rather
    // than a swapped rectangle.
    c.fillRect(p.x, p.y, std::max(1, q.x - p.x), std::max(1, q.y - p.y), n);
}

void ellipse(ArtCanvas& c, const Area& a, int dx, int dy, int rx, int ry, std::uint16_t n)
{
    const ArtPoint p = at(a, dx, dy);
    // Radii are kept at least one pixel, so small icons do not lose eyes, wheels or flakes.
    c.fillEllipse(p.x, p.y, std::max(1, scaled(a, rx)), std::max(1, scaled(a, ry)), n);
}

// Each point is mapped from thousandths to pixels before filling, so the shape tables below can
// stay in the area's relative units.
void polygon(ArtCanvas& c, const Area& a, const std::vector<ArtPoint>& thousandths, std::uint16_t n)
{
    std::vector<ArtPoint> points;
    for (const ArtPoint& p : thousandths) {
        points.push_back(at(a, p.x, p.y));
    }
    c.fillPolygon(points, n);
}

// A five-pointed star of radius r (thousandths) around (dx, dy).
void star(ArtCanvas& c, const Area& a, int dx, int dy, int r, std::uint16_t n)
{
    // Ten points alternating between outer tips at radius 1000 and inner corners nearer the
    // centre; y grows downwards, so the first point is the top tip.
    static constexpr ArtPoint kUnit[] = {{0, -1000}, {235, -324}, {951, -309}, {380, 124},  {588, 809},
                                         {0, 400},   {-588, 809}, {-380, 124}, {-951, -309}, {-235, -324}};
    std::vector<ArtPoint> points;
    for (const ArtPoint& p : kUnit) {
        // Scales twice: by r here, still in thousandths, then by the side in polygon. With r = 160
        // the tip at x 951 becomes 152 thousandths, which is 6 pixels on a side of 40.
        points.push_back({dx + p.x * r / 1000, dy + p.y * r / 1000});
    }
    polygon(c, a, points, n);
}

void cloud(ArtCanvas& c, const Area& a, int dy, std::uint16_t n)
{
    // Three overlapping puffs above a flat rectangular base from dy to dy + 130, so every cloud
    // has a level bottom edge.
    ellipse(c, a, -180, dy, 170, 130, n);
    ellipse(c, a, 60, dy - 90, 200, 170, n);
    ellipse(c, a, 230, dy + 10, 150, 120, n);
    rect(c, a, -330, dy, 360, dy + 130, n);
}

// 0xRRGGBB
constexpr std::uint32_t kPalette[] = {0xDC3C32, 0x288CDC, 0x3CAA50, 0xF0AA1E, 0x9650BE, 0x1EAAAA, 0xE66EA0, 0x82643C};

std::uint32_t paletteRgb(int nIndex)
{
    // The unsigned cast makes negative indexes wrap instead of indexing before the table: -1
    // becomes 4294967295, and that modulo 8 is 7.
    return kPalette[static_cast<unsigned>(nIndex) % std::size(kPalette)];
}

std::uint16_t paletteColour(int nIndex)
{
    const std::uint32_t n = paletteRgb(nIndex);
    // Going through artRgb means a palette entry that reduced to the transparent key would still
    // draw as ink.
    return artRgb(n >> 16, (n >> 8) & 0xFF, n & 0xFF);
}

void drawGoods(ArtCanvas& c, const Area& a, int nIndex)
{
    // The tens digit shifts the colour, so the same shape in the next ten looks different: index 7
    // uses palette entry 7, index 17 uses 18, which is entry 2.
    const std::uint16_t n = paletteColour(nIndex / 10 + nIndex);
    switch (nIndex % 10) {
    case 0: // a bottle
        rect(c, a, -90, -450, 90, -300, n);
        polygon(c, a, {{-90, -300}, {90, -300}, {200, -150}, {200, 450}, {-200, 450}, {-200, -150}}, n);
        // The white band is drawn after the body so it lies across it as a label.
        rect(c, a, -200, 0, 200, 200, kWhite);
        break;
    case 1: // a snack bag
        polygon(c, a, {{-300, -420}, {300, -420}, {260, 0}, {320, 420}, {-320, 420}, {-260, 0}}, n);
        ellipse(c, a, 0, 30, 150, 130, artRgb(250, 220, 90));
        break;
    case 2: // a noodle cup
        polygon(c, a, {{-330, -300}, {330, -300}, {230, 420}, {-230, 420}}, n);
        rect(c, a, -360, -380, 360, -300, kWhite);
        rect(c, a, -250, -80, 250, 40, kWhite);
        break;
    case 3: // a loaf
        ellipse(c, a, 0, -80, 400, 260, artRgb(210, 150, 80));
        rect(c, a, -400, -80, 400, 280, artRgb(210, 150, 80));
        rect(c, a, -320, 0, 320, 40, artRgb(240, 200, 130));
        break;
    case 4: // a milk carton
        polygon(c, a, {{-250, -200}, {0, -420}, {250, -200}}, artRgb(230, 230, 240));
        rect(c, a, -250, -200, 250, 430, artRgb(245, 245, 250));
        rect(c, a, -250, 50, 250, 250, n);
        break;
    case 5: // a magazine
        rect(c, a, -300, -420, 300, 420, n);
        rect(c, a, -230, -330, 230, -230, kWhite);
        rect(c, a, -230, -120, 100, 250, artShade(n, 150));
        break;
    case 6: // a rice ball
        polygon(c, a, {{0, -400}, {400, 330}, {-400, 330}}, kWhite);
        rect(c, a, -220, 100, 220, 330, artRgb(30, 60, 40));
        break;
    case 7: // a can
        rect(c, a, -230, -380, 230, 380, n);
        ellipse(c, a, 0, -380, 230, 70, artRgb(200, 200, 210));
        rect(c, a, -230, -100, 230, 60, kWhite);
        break;
    case 8: // a wrapped sweet
        ellipse(c, a, 0, 0, 220, 170, n);
        polygon(c, a, {{-200, 0}, {-450, -200}, {-450, 200}}, artShade(n, 130));
        polygon(c, a, {{200, 0}, {450, -200}, {450, 200}}, artShade(n, 130));
        break;
    default: // a box
        // Three faces of one colour read as a solid: the top lightened to 140 per cent, the left
        // as is, the right darkened to 70 per cent.
        polygon(c, a, {{-350, -150}, {0, -350}, {350, -150}, {0, 50}}, artShade(n, 140));
        polygon(c, a, {{-350, -150}, {0, 50}, {0, 420}, {-350, 220}}, n);
        polygon(c, a, {{0, 50}, {350, -150}, {350, 220}, {0, 420}}, artShade(n, 70));
        break;
    }
}

void drawWeather(ArtCanvas& c, const Area& a, int nIndex)
{
    const std::uint16_t nSun = artRgb(250, 200, 40);
    const std::uint16_t nCloud = artRgb(235, 240, 245);
    switch (nIndex % 5) {
    case 0: {
        // Eight ray directions in thousandths, 707 standing for the diagonals; each ray runs from
        // 300 to 450 thousandths, outside the sun's disc of radius 250.
        static constexpr ArtPoint kRays[] = {{1000, 0}, {707, 707}, {0, 1000}, {-707, 707},
                                             {-1000, 0}, {-707, -707}, {0, -1000}, {707, -707}};
        for (const ArtPoint& r : kRays) {
            const ArtPoint p = at(a, r.x * 300 / 1000, r.y * 300 / 1000);
            const ArtPoint q = at(a, r.x * 450 / 1000, r.y * 450 / 1000);
            c.line(p.x, p.y, q.x, q.y, nSun, 2);
        }
        ellipse(c, a, 0, 0, 250, 250, nSun);
        break;
    }
    case 1:
        ellipse(c, a, 180, -150, 200, 200, nSun);
        cloud(c, a, 50, nCloud);
        break;
    case 2:
        cloud(c, a, -100, artRgb(190, 200, 215));
        // Four streaks start at x -300, -100, 100 and 300 below the cloud, each slanting down to
        // the left.
        for (int i = 0; i < 4; ++i) {
            const ArtPoint p = at(a, -300 + 200 * i, 150);
            c.line(p.x, p.y, p.x - scaled(a, 80), p.y + scaled(a, 250), artRgb(50, 110, 230), 2);
        }
        break;
    case 3:
        cloud(c, a, -150, artRgb(130, 130, 150));
        polygon(c, a, {{50, 0}, {-150, 250}, {0, 250}, {-100, 470}, {200, 170}, {50, 170}, {150, 0}}, nSun);
        break;
    default:
        cloud(c, a, -150, nCloud);
        for (int i = 0; i < 5; ++i) {
            // Flakes alternate between two heights (200 and 350) by whether i is even, so the five
            // do not sit in one row.
            ellipse(c, a, -320 + 160 * i, 200 + (i % 2) * 150, 50, 50, kWhite);
        }
        break;
    }
}

// Like rect, takes its ends in thousandths; the default thickness is 2 pixels, as the icon
// outlines use.
void lineAt(ArtCanvas& c, const Area& a, int x0, int y0, int x1, int y1, std::uint16_t n, int nThickness = 2)
{
    const ArtPoint p = at(a, x0, y0);
    const ArtPoint q = at(a, x1, y1);
    c.line(p.x, p.y, q.x, q.y, n, nThickness);
}

// A person from the waist up, head at (dx, dy).
void bust(ArtCanvas& c, const Area& a, int dx, int dy, std::uint16_t nClothes)
{
    // Shoulders first, then the head over their top, then a hair band over the top of the head;
    // this order lets each part overlap the one before.
    polygon(c, a, {{dx - 300, dy + 620}, {dx - 250, dy + 250}, {dx + 250, dy + 250}, {dx + 300, dy + 620}}, nClothes);
    ellipse(c, a, dx, dy, 170, 170, artRgb(255, 220, 180));
    rect(c, a, dx - 170, dy - 170, dx + 170, dy - 80, artRgb(60, 40, 30));
}

// The advertising media in the game's order: coupon, e-mail, flyer, hot-air
// balloon, radio, newspaper, bus, television, public service, store manager
// for a day.
void drawMedia(ArtCanvas& c, const Area& a, int nIndex)
{
    const std::uint16_t nRed = artRgb(220, 60, 50);
    switch (nIndex % 10) {
    case 0: // a coupon with a cut line and a per-cent sign
        rect(c, a, -430, -250, 430, 250, artRgb(250, 215, 110));
        // Dashes at y -220, -130, -40, 50 and 140 make a five-piece cut line; 230 stops the loop.
        for (int y = -220; y < 220; y += 90) {
            rect(c, a, 150, y, 180, y + 50, kDark);
        }
        ellipse(c, a, -260, -100, 70, 70, nRed);
        ellipse(c, a, -40, 110, 70, 70, nRed);
        lineAt(c, a, -60, -170, -240, 180, nRed, 3);
        break;
    case 1: // an envelope with an @
        rect(c, a, -420, -270, 420, 290, kWhite);
        lineAt(c, a, -420, -270, 0, 60, kDark);
        lineAt(c, a, 420, -270, 0, 60, kDark);
        // The frame starts at the envelope's top-left corner and spans 840 by 560 thousandths, the
        // same size as the rectangle filled above.
        c.frameRect(at(a, -420, -270).x, at(a, -420, -270).y, scaled(a, 840), scaled(a, 560), kDark);
        ellipse(c, a, 250, 170, 120, 120, artRgb(40, 140, 220));
        ellipse(c, a, 250, 170, 50, 50, kWhite);
        break;
    case 2: // a printed leaflet
        polygon(c, a, {{-300, -400}, {280, -430}, {330, 400}, {-250, 430}}, artRgb(250, 240, 150));
        polygon(c, a, {{-200, -300}, {190, -320}, {200, -140}, {-180, -120}}, nRed);
        // Five text lines, from y -40 to 320 in steps of 90.
        for (int y = -40; y < 330; y += 90) {
            rect(c, a, -180, y, 200, y + 35, artRgb(120, 110, 90));
        }
        break;
    case 3: // a hot-air balloon
        ellipse(c, a, 0, -170, 330, 300, nRed);
        rect(c, a, -60, -460, 60, 120, artRgb(250, 210, 60));
        lineAt(c, a, -200, 60, -90, 300, kDark);
        lineAt(c, a, 200, 60, 90, 300, kDark);
        rect(c, a, -110, 300, 110, 450, artRgb(150, 100, 50));
        break;
    case 4: // a radio
        rect(c, a, -420, -200, 420, 330, artRgb(180, 110, 60));
        ellipse(c, a, -170, 60, 180, 180, kDark);
        rect(c, a, 80, -120, 350, 20, artRgb(240, 230, 180));
        lineAt(c, a, 250, -200, 420, -460, kDark);
        break;
    case 5: // a newspaper
        rect(c, a, -400, -330, 400, 330, kWhite);
        rect(c, a, -340, -270, 340, -150, kDark);
        // Five rows of text in two columns, either side of a gap around the centre.
        for (int y = -90; y < 300; y += 80) {
            rect(c, a, -340, y, -30, y + 30, artRgb(140, 140, 150));
            rect(c, a, 30, y, 340, y + 30, artRgb(140, 140, 150));
        }
        break;
    case 6: // a bus with a poster along its side
        rect(c, a, -460, -280, 460, 250, artRgb(60, 150, 90));
        // Four windows, at x -400, -200, 0 and 200.
        for (int x = -400; x < 400; x += 200) {
            rect(c, a, x, -220, x + 150, -70, artRgb(190, 225, 245));
        }
        rect(c, a, -400, -20, 400, 160, artRgb(250, 210, 60));
        rect(c, a, -300, 30, 300, 110, nRed);
        ellipse(c, a, -260, 270, 90, 90, kDark);
        ellipse(c, a, 260, 270, 90, 90, kDark);
        break;
    case 7: // a television
        rect(c, a, -420, -250, 420, 330, kDark);
        rect(c, a, -350, -190, 250, 270, artRgb(90, 170, 230));
        ellipse(c, a, 320, 0, 40, 40, nRed);
        lineAt(c, a, 0, -250, -200, -450, kDark);
        lineAt(c, a, 0, -250, 200, -450, kDark);
        break;
    case 8: // a heart held by two hands
        ellipse(c, a, -170, -150, 210, 210, artRgb(230, 80, 120));
        ellipse(c, a, 170, -150, 210, 210, artRgb(230, 80, 120));
        polygon(c, a, {{-370, -60}, {370, -60}, {0, 330}}, artRgb(230, 80, 120));
        rect(c, a, -440, 300, -120, 430, artRgb(255, 220, 180));
        rect(c, a, 120, 300, 440, 430, artRgb(255, 220, 180));
        break;
    default: // a person in the store's apron with a star on the badge
        bust(c, a, 0, -200, artRgb(40, 110, 200));
        rect(c, a, -150, 120, 150, 420, artRgb(250, 150, 40));
        star(c, a, 0, 230, 130, artRgb(250, 230, 80));
        break;
    }
}

// Toolbar actions: 0 point, 1 build, 2 store, 3 staff, 4 goods, 5 money,
// 6 chart, 7 advertising, 8 calendar, 9 exit, 10 shelves, 11 options,
// 12 closing a store, 13 title, 14 save, 15 load.
void drawTool(ArtCanvas& c, const Area& a, int nIndex)
{
    // Sixteen actions; any index wraps to one of them, and 15 and up to the next multiple fall to
    // the folder.
    switch (nIndex % 16) {
    case 0: // point
        polygon(c, a, {{-250, -400}, {-250, 250}, {-90, 100}, {50, 400}, {170, 340}, {30, 50}, {250, 50}}, kWhite);
        break;
    case 1: // build: a hammer
        rect(c, a, -60, -200, 60, 430, artRgb(170, 110, 60));
        rect(c, a, -350, -400, 350, -200, artRgb(120, 120, 130));
        break;
    case 2: // a store
        polygon(c, a, {{-420, -80}, {0, -420}, {420, -80}}, artRgb(220, 60, 50));
        rect(c, a, -350, -80, 350, 400, kWhite);
        rect(c, a, -100, 120, 100, 400, artRgb(90, 150, 220));
        break;
    case 3: // staff
        ellipse(c, a, 0, -230, 170, 170, artRgb(255, 220, 180));
        polygon(c, a, {{-330, 420}, {-280, 50}, {280, 50}, {330, 420}}, artRgb(40, 110, 200));
        break;
    case 4: // goods
        // Reuses the goods box (shape 9); its colour works out as palette entry 1, since 9 / 10 +
        // 9 is 9.
        drawGoods(c, a, 9);
        break;
    case 5: // money
        ellipse(c, a, 0, 0, 400, 400, artRgb(240, 190, 40));
        ellipse(c, a, 0, 0, 310, 310, artRgb(250, 215, 90));
        rect(c, a, -40, -250, 40, 250, artRgb(170, 120, 20));
        break;
    case 6: // a chart
        rect(c, a, -400, 380, 400, 420, kDark);
        rect(c, a, -330, 80, -150, 380, artRgb(220, 60, 50));
        rect(c, a, -90, -150, 90, 380, artRgb(60, 170, 80));
        rect(c, a, 150, -380, 330, 380, artRgb(40, 140, 220));
        break;
    case 7: // advertising: a loudspeaker
        polygon(c, a, {{-350, -120}, {-100, -120}, {350, -400}, {350, 400}, {-100, 120}, {-350, 120}},
                artRgb(230, 90, 60));
        break;
    case 8: // a calendar
        rect(c, a, -380, -330, 380, 400, kWhite);
        rect(c, a, -380, -330, 380, -150, artRgb(220, 60, 50));
        for (int i = 0; i < 6; ++i) {
            // i % 3 picks one of three columns and i / 3 one of two rows, giving a grid of six day
            // squares.
            rect(c, a, -300 + (i % 3) * 220, -60 + (i / 3) * 200, -180 + (i % 3) * 220, 60 + (i / 3) * 200, kDark);
        }
        break;
    case 9: // an exit door
        rect(c, a, -300, -420, 300, 420, artRgb(150, 90, 50));
        rect(c, a, -220, -340, 220, 420, artRgb(40, 40, 50));
        polygon(c, a, {{-220, -340}, {150, -250}, {150, 420}, {-220, 420}}, artRgb(190, 120, 70));
        polygon(c, a, {{260, -60}, {440, 40}, {260, 140}}, artRgb(250, 210, 60));
        break;
    case 10: // shelves with goods on them
        rect(c, a, -400, -420, 400, 420, artRgb(170, 120, 70));
        // Three shelves, at y -380, -120 and 140. Five goods per shelf, x -320 to 200. The colour
        // index (x + y) / 130 + 8 varies along the diagonal; at the top-left it is -700 / 130 + 8,
        // which is 3.
        for (int y = -380; y < 380; y += 260) {
            rect(c, a, -340, y, 340, y + 200, artRgb(235, 225, 205));
            for (int x = -320; x < 300; x += 130) {
                rect(c, a, x, y + 60, x + 100, y + 200, paletteColour((x + y) / 130 + 8));
            }
        }
        break;
    case 11: { // a gear
        const std::uint16_t nGear = artRgb(200, 205, 215);
        static constexpr ArtPoint kTeeth[] = {{0, -1000}, {707, -707}, {1000, 0}, {707, 707},
                                              {0, 1000},  {-707, 707}, {-1000, 0}, {-707, -707}};
        for (const ArtPoint& t : kTeeth) {
            // Eight tooth discs centred at 330 thousandths; the body disc of radius 320 is drawn
            // over them, so only the outer part of each tooth, out to 440, stays visible.
            ellipse(c, a, t.x * 330 / 1000, t.y * 330 / 1000, 110, 110, nGear);
        }
        ellipse(c, a, 0, 0, 320, 320, nGear);
        ellipse(c, a, 0, 0, 130, 130, artRgb(90, 120, 160));
        break;
    }
    case 12: // a store with a red cross over it
        // Recurses once into the store drawing, then lays two thick red diagonals over it.
        drawTool(c, a, 2);
        lineAt(c, a, -380, -380, 380, 380, artRgb(230, 30, 30), 4);
        lineAt(c, a, 380, -380, -380, 380, artRgb(230, 30, 30), 4);
        break;
    case 13: // the title: a house for the start, an arrow back to it
        polygon(c, a, {{-400, -60}, {0, -420}, {400, -60}}, artRgb(250, 210, 60));
        rect(c, a, -300, -60, 300, 400, kWhite);
        rect(c, a, -80, 160, 80, 400, artRgb(150, 90, 50));
        polygon(c, a, {{-460, 200}, {-250, 40}, {-250, 360}}, artRgb(60, 200, 90));
        break;
    case 14: // a diskette: saving
        rect(c, a, -380, -400, 380, 400, artRgb(40, 70, 150));
        rect(c, a, -220, -400, 220, -130, artRgb(200, 205, 215));
        rect(c, a, 80, -360, 160, -170, artRgb(40, 70, 150));
        rect(c, a, -280, 40, 280, 400, kWhite);
        polygon(c, a, {{-100, 120}, {100, 120}, {100, 200}, {200, 200}, {0, 360}, {-200, 200}, {-100, 200}},
                artRgb(220, 60, 50));
        break;
    default: // an open folder with a page coming out: loading
        rect(c, a, -420, -260, -60, -160, artRgb(220, 170, 60));
        rect(c, a, -420, -180, 420, 380, artRgb(220, 170, 60));
        rect(c, a, -260, -380, 260, 100, kWhite);
        polygon(c, a, {{-100, -120}, {100, -120}, {100, -200}, {200, -200}, {0, -360}, {-200, -200}, {-100, -200}},
                artRgb(60, 170, 80));
        // The folder's front flap is drawn after the page, so the page seems to come out of the
        // folder.
        polygon(c, a, {{-420, 0}, {440, 0}, {360, 380}, {-420, 380}}, artRgb(240, 195, 80));
        break;
    }
}

void drawLogo(ArtCanvas& c, const Area& a, int nIndex)
{
    const std::uint16_t nMain = paletteColour(nIndex);
    // The two colours never share a palette entry, since that would need 2 × nIndex ≡ 3 (mod 8),
    // which cannot hold for an even left side; e.g. index 1 gives entries 1 and 0.
    const std::uint16_t nSecond = paletteColour(nIndex * 3 + 5);
    ellipse(c, a, 0, 0, 470, 470, nMain);
    switch (nIndex % 6) {
    case 0:
        star(c, a, 0, 20, 380, kWhite);
        break;
    case 1:
        polygon(c, a, {{0, -380}, {380, 0}, {0, 380}, {-380, 0}}, kWhite);
        polygon(c, a, {{0, -220}, {220, 0}, {0, 220}, {-220, 0}}, nSecond);
        break;
    case 2:
        ellipse(c, a, 0, 0, 320, 320, kWhite);
        ellipse(c, a, 0, 0, 200, 200, nSecond);
        break;
    case 3:
        polygon(c, a, {{0, -380}, {360, 300}, {-360, 300}}, kWhite);
        break;
    case 4:
        for (int y = -300; y < 300; y += 200) {
            rect(c, a, -380, y, 380, y + 110, kWhite);
        }
        break;
    default:
        rect(c, a, -280, -280, 280, 280, kWhite);
        star(c, a, 0, 20, 230, nSecond);
        break;
    }
}

std::uint16_t tileColour(ArtIconKind eKind)
{
    switch (eKind) {
    case ArtIconKind::Goods:
        return artRgb(246, 240, 224);
    case ArtIconKind::StaffRank:
        return artRgb(60, 80, 130);
    case ArtIconKind::Weather:
        return artRgb(140, 190, 235);
    case ArtIconKind::Media:
        return artRgb(236, 228, 245);
    case ArtIconKind::Tool:
        return artRgb(90, 120, 160);
    case ArtIconKind::Logo:
        break;
    }
    // Emblems have no tile; drawArtIcon reads this clear result as "draw no tile".
    return kArtClear;
}

} // namespace

void drawArtIcon(ArtCanvas& canvas, int x, int y, int w, int h, ArtIconKind eKind, int nIndex,
                 const std::string& sLabel)
{
    const std::uint16_t nTile = tileColour(eKind);
    if (nTile != kArtClear) {
        // A one-pixel rim at 45 per cent brightness, then the tile itself inset by one pixel with
        // a smaller corner.
        canvas.fillRoundRect(x, y, w, h, 3, artShade(nTile, 45));
        canvas.fillRoundRect(x + 1, y + 1, w - 2, h - 2, 2, nTile);
    }
    // No label leaves no text row; otherwise the row is 14 pixels from a height of 60 up, else 12.
    // For h = 48 the row is 12 and the shape gets 48 - 12 - 4 = 32.
    const int nLabelCell = sLabel.empty() ? 0 : (h >= 60 ? 14 : 12);
    const int nShapeH = h - nLabelCell - 4;
    // The shape is centred in the space above the label, and its side is the smaller of that
    // height and the width less 6; a 48 by 48 labelled icon gets a 32-pixel shape centred 18
    // pixels from the top.
    drawArtIconShape(canvas, x + w / 2, y + 2 + nShapeH / 2, std::min(w - 6, nShapeH), eKind, nIndex);
    if (!sLabel.empty()) {
        // Staff-rank and tool tiles are dark, so their labels are white; the others use the ink
        // colour.
        const bool bDarkTile = eKind == ArtIconKind::StaffRank || eKind == ArtIconKind::Tool;
        canvas.drawTextCentred(x + 1, y + h - nLabelCell - 2, w - 2, nLabelCell, sLabel,
                               bDarkTile ? kWhite : kArtInk, nLabelCell);
    }
}

void drawArtIconShape(ArtCanvas& canvas, int nCentreX, int nCentreY, int nSide, ArtIconKind eKind, int nIndex)
{
    const Area area{nCentreX, nCentreY, nSide};
    switch (eKind) {
    case ArtIconKind::Goods:
        drawGoods(canvas, area, nIndex);
        break;
    case ArtIconKind::StaffRank: {
        // Index 0 shows one star and anything from 4 up shows five; negative indexes still show
        // one.
        const int nStars = std::clamp(nIndex + 1, 1, 5);
        for (int i = 0; i < nStars; ++i) {
            // Rows of up to three stars.
            const int nRow = i / 3;
            const int nInRow = std::min(3, nStars - nRow * 3);
            // Rows of three are centred by their own count. With five stars, row 0 (y -170) puts
            // stars at -330, 0 and 330; row 1 (y 160) holds two, at -165 and 165. With three or
            // fewer, one row at y 0.
            star(canvas, area, (i % 3) * 330 - (nInRow - 1) * 165, nStars > 3 ? -170 + nRow * 330 : 0, 160,
                 artRgb(250, 200, 40));
        }
        break;
    }
    case ArtIconKind::Weather:
        drawWeather(canvas, area, nIndex);
        break;
    case ArtIconKind::Media:
        drawMedia(canvas, area, nIndex);
        break;
    case ArtIconKind::Tool:
        drawTool(canvas, area, nIndex);
        break;
    case ArtIconKind::Logo:
        drawLogo(canvas, area, nIndex);
        break;
    }
}

std::uint32_t artLogoRgb(int nIndex)
{
    // The same entry drawLogo uses for the emblem's main disc, given in 24-bit form before the
    // RGB565 reduction.
    return paletteRgb(nIndex);
}

Picture artIcon(int w, int h, ArtIconKind eKind, int nIndex, const std::string& sLabel)
{
    // The canvas starts clear, so only the tile and the drawing are opaque in the picture.
    ArtCanvas canvas(w, h);
    drawArtIcon(canvas, 0, 0, w, h, eKind, nIndex, sLabel);
    return canvas.toPicture();
}
