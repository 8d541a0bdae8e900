/*
 * Draws city sprites (ground and road cells, buildings with shadows, selection frames and cars)
 * into 16-bit surfaces whose unset pixels hold a transparent key, and returns each as a TyfEntry
 * holding the picture and an anchor offset. Colours start as 0xRRGGBB values, pass through lit for
 * the time of day and are packed to 5-6-5 by rgb. Shapes go down through a scanline polygon fill
 * and a stepped line, both clipped by Surface::plot. Cells are 64x32 diamonds anchored at their
 * bottom corner, and buildings scale that geometry by their footprint.
 */
#include "city_art.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Every Surface starts filled with this value, and createFromPixels receives it as the transparent
// colour.
constexpr std::uint16_t kKey = 0x0000;

// A 16-bit drawing surface with a transparent key, hot spot aside.
struct Surface
{
    std::int32_t nWidth;
    std::int32_t nHeight;
    std::vector<std::uint16_t> pixels;

    Surface(std::int32_t w, std::int32_t h) : nWidth(w), nHeight(h), pixels(static_cast<std::size_t>(w * h), kKey) {}
    void plot(std::int32_t x, std::int32_t y, std::uint16_t c)
    {
        if (x >= 0 && y >= 0 && x < nWidth && y < nHeight) {
            // Out-of-range points are dropped; a colour equal to the key becomes 0x0001 so a drawn
            // pixel never turns transparent.
            pixels[static_cast<std::size_t>(y * nWidth + x)] = c == kKey ? 0x0001 : c;
        }
    }
    Picture picture() const
    {
        Picture result;
        result.createFromPixels(pixels.data(), static_cast<std::uint32_t>(nWidth), static_cast<std::uint32_t>(nHeight),
                                kKey);
        return result;
    }
};

struct Pt
{
    double x;
    double y;
};

std::uint16_t rgb(std::uint32_t c)
{
    const std::uint32_t r = (c >> 16) & 0xFF;
    const std::uint32_t g = (c >> 8) & 0xFF;
    const std::uint32_t b = c & 0xFF;
    // Keeps the top 5, 6 and 5 bits of red, green and blue: 0xFFFFFF packs to 0xFFFF, 0x808080 to
    // 0x8410.
    return static_cast<std::uint16_t>((r >> 3) << 11 | (g >> 2) << 5 | (b >> 3));
}

// The colour under the light of a time of day; lit windows glow at night.
std::uint32_t lit(std::uint32_t c, CityLight light, double fShade = 1.0)
{
    // fShade scales first; Evening then warms and Night darkens and adds blue, while other lights
    // pass through. 0x808080 at night gives red 38, green 40, blue 82 after clamping and
    // truncation.
    double r = ((c >> 16) & 0xFF) * fShade;
    double g = ((c >> 8) & 0xFF) * fShade;
    double b = (c & 0xFF) * fShade;
    if (light == CityLight::Evening) {
        r = r * 0.95 + 30;
        g = g * 0.75 + 10;
        b = b * 0.55;
    } else if (light == CityLight::Night) {
        r = r * 0.30;
        g = g * 0.32;
        b = b * 0.45 + 25;
    }
    auto clamp = [](double v) { return static_cast<std::uint32_t>(std::clamp(v, 0.0, 255.0)); };
    return clamp(r) << 16 | clamp(g) << 8 | clamp(b);
}

// Fills a convex polygon.
void fillPolygon(Surface& s, const std::vector<Pt>& pts, std::uint16_t c)
{
    double yMin = 1e9;
    double yMax = -1e9;
    for (const Pt& p : pts) {
        yMin = std::min(yMin, p.y);
        yMax = std::max(yMax, p.y);
    }
    for (std::int32_t y = static_cast<std::int32_t>(std::floor(yMin)); y <= static_cast<std::int32_t>(std::ceil(yMax));
         ++y) {
        // Each row is sampled at its centre.
        const double fy = y + 0.5;
        double xL = 1e9;
        double xR = -1e9;
        for (std::size_t i = 0; i < pts.size(); ++i) {
            const Pt& a = pts[i];
            const Pt& b = pts[(i + 1) % pts.size()];
            // The half-open test counts a shared vertex once and skips horizontal edges, which
            // would also divide by zero.
            if ((fy >= a.y && fy < b.y) || (fy >= b.y && fy < a.y)) {
                const double x = a.x + (fy - a.y) * (b.x - a.x) / (b.y - a.y);
                xL = std::min(xL, x);
                xR = std::max(xR, x);
            }
        }
        // The span runs from the leftmost to the rightmost crossing, right end exclusive, so only
        // convex shapes fill correctly; a row with no crossing keeps xL above xR and plots
        // nothing.
        for (std::int32_t x = static_cast<std::int32_t>(std::lround(xL)); x < static_cast<std::int32_t>(std::lround(xR));
             ++x) {
            s.plot(x, y, c);
        }
    }
}

void drawLine(Surface& s, Pt a, Pt b, std::uint16_t c, std::int32_t nThick = 1)
{
    // Steps one more than the longer axis extent and plots nSteps + 1 points, so both ends are
    // hit; extra thickness stacks upward.
    const std::int32_t nSteps = static_cast<std::int32_t>(std::max(std::fabs(b.x - a.x), std::fabs(b.y - a.y))) + 1;
    for (std::int32_t i = 0; i <= nSteps; ++i) {
        const double t = static_cast<double>(i) / nSteps;
        const std::int32_t x = static_cast<std::int32_t>(std::lround(a.x + (b.x - a.x) * t));
        const std::int32_t y = static_cast<std::int32_t>(std::lround(a.y + (b.y - a.y) * t));
        for (std::int32_t k = 0; k < nThick; ++k) {
            s.plot(x, y - k, c);
        }
    }
}

// The diamond of one cell with its bottom corner at (cx, cy).
std::vector<Pt> diamond(double cx, double cy)
{
    // diamond(32, 32) exactly fills a 64x32 surface.
    return {{cx, cy}, {cx - 32, cy - 16}, {cx, cy - 32}, {cx + 32, cy - 16}};
}

TyfEntry entryOf(const Surface& s, std::int32_t ox, std::int32_t oy)
{
    TyfEntry entry;
    // Offsets are stored truncated to 16 bits.
    entry.nFirstValue = static_cast<std::uint16_t>(ox);
    entry.nSecondValue = static_cast<std::uint16_t>(oy);
    entry.main = s.picture();
    return entry;
}

} // namespace

TyfEntry drawGroundCell(std::int32_t nZone, CityLight light)
{
    static const std::uint32_t kZoneColours[] = {0x8C8C84, 0xA8946C, 0x6CB050, 0xD8C890};
    Surface s(64, 32);
    // The zone index clamps to 0..3.
    const std::uint32_t nBase = kZoneColours[std::clamp(nZone, 0, 3)];
    fillPolygon(s, diamond(32, 32), rgb(lit(nBase, light)));
    // A faint border so that plots read as plots.
    const std::uint16_t nEdge = rgb(lit(nBase, light, 0.8));
    // Only the two upper edges get the border line.
    drawLine(s, {0, 16}, {32, 0}, nEdge);
    drawLine(s, {32, 0}, {63, 16}, nEdge);
    return entryOf(s, 32, 32);
}

TyfEntry drawRoadCell(std::int32_t nShape, CityLight light)
{
    // Shape 0 runs along x with kerbs, 1 along y with kerbs, 2 draws both centre lines without
    // kerbs; any other shape is bare asphalt.
    Surface s(64, 32);
    fillPolygon(s, diamond(32, 32), rgb(lit(0x505058, light)));
    const std::uint16_t nLine = rgb(lit(0xF0E8A0, light));
    const std::uint16_t nKerb = rgb(lit(0xC8C8C8, light));
    // Kerbs along the road's sides and a dashed centre line.
    if (nShape == 0 || nShape == 2) { // along x: from upper left to lower right
        if (nShape == 0) {
            drawLine(s, {0, 16}, {32, 0}, nKerb);
            drawLine(s, {32, 32}, {63, 16}, nKerb);
        }
        // i takes 0 and 2: dashes (16, 8)-(24, 12) and (32, 16)-(40, 20).
        for (std::int32_t i = 0; i < 4; i += 2) {
            drawLine(s, {16 + 8.0 * i, 8 + 4.0 * i}, {24 + 8.0 * i, 12 + 4.0 * i}, nLine);
        }
    }
    if (nShape == 1 || nShape == 2) { // along y: from upper right to lower left
        if (nShape == 1) {
            drawLine(s, {32, 0}, {63, 16}, nKerb);
            drawLine(s, {0, 16}, {32, 32}, nKerb);
        }
        for (std::int32_t i = 0; i < 4; i += 2) {
            drawLine(s, {48 - 8.0 * i, 8 + 4.0 * i}, {40 - 8.0 * i, 12 + 4.0 * i}, nLine);
        }
    }
    return entryOf(s, 32, 32);
}

namespace {

// Corners of a footprint of w x d cells with its anchor's bottom corner at
// (ax, ay): bottom, left, top, right.
struct Footprint
{
    Pt bottom, left, top, right;
};

Footprint footprintAt(double ax, double ay, std::int32_t w, std::int32_t d)
{
    // Left is w cells up-left of the bottom corner, right d cells up-right, top both; w 2, d 1 at
    // (64, 92) gives left (0, 60), top (32, 44), right (96, 76).
    return {{ax, ay}, {ax - 32.0 * w, ay - 16.0 * w}, {ax - 32.0 * w + 32.0 * d, ay - 16.0 * (w + d)},
            {ax + 32.0 * d, ay - 16.0 * d}};
}

Pt up(Pt p, double h)
{
    return {p.x, p.y - h};
}

void drawWindows(Surface& s, Pt from, Pt to, double h, std::uint16_t c, bool bStore)
{
    // Rows of windows along a wall from 'from' to 'to' (bottom edge).
    const double len = std::hypot(to.x - from.x, to.y - from.y);
    // One column per 12 pixels of wall length and one row per 14 pixels of height above 8, each at
    // least one.
    const std::int32_t nCols = std::max(1, static_cast<std::int32_t>(len / 12));
    const std::int32_t nRows = std::max(1, static_cast<std::int32_t>((h - 8) / 14));
    for (std::int32_t r = 0; r < nRows; ++r) {
        for (std::int32_t k = 0; k < nCols; ++k) {
            // Each window starts 0.35 into its column, 6 pixels above the wall's foot plus 14 per
            // row, and is a 5-pixel-wide parallelogram along the wall, 10 tall for stores, else 7.
            const double t = (k + 0.35) / nCols;
            const Pt base{from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t - 6 - r * 14.0};
            const double dy = (to.y - from.y) / len * 5;
            const double dx = (to.x - from.x) / len * 5;
            fillPolygon(s, {{base.x, base.y}, {base.x + dx, base.y + dy}, {base.x + dx, base.y + dy - (bStore ? 10 : 7)},
                            {base.x, base.y - (bStore ? 10 : 7)}},
                        c);
        }
    }
}

} // namespace

TyfEntry drawBuilding(const CityBuildingLook& look, CityLight light)
{
    const std::int32_t w = look.nWidth;
    const std::int32_t d = look.nDepth;
    const std::int32_t nW = (w + d) * 32;
    // Footprint plus wall height plus 4 rows: w 2, d 1, height 40 gives 96 x 92, anchored at (64,
    // 92).
    const std::int32_t nH = (w + d) * 16 + static_cast<std::int32_t>(look.nHeight) + 4;
    Surface s(nW, nH);
    const Footprint f = footprintAt(32.0 * w, nH, w, d);
    const double h = look.nHeight;
    // The plot under the building.
    fillPolygon(s, {f.bottom, f.left, f.top, f.right}, rgb(lit(look.bGreen ? 0x58A040 : 0xB0A898, light)));
    if (look.bGreen) {
        // Trees: dark green round tops on short trunks.
        for (std::int32_t i = 0; i < w * d * 3; ++i) {
            // Trees scatter by multiples of 37 and 61 modulo 100, three per cell, before the
            // walls, so walls paint over those they overlap.
            const double u = (i * 37 % 100) / 100.0;
            const double v = (i * 61 % 100) / 100.0;
            const Pt p{f.left.x + (f.bottom.x - f.left.x) * u + (f.top.x - f.left.x) * v * 0.9,
                       f.left.y + (f.bottom.y - f.left.y) * u + (f.top.y - f.left.y) * v * 0.9};
            drawLine(s, p, up(p, 6), rgb(lit(0x704820, light)), 2);
            fillPolygon(s, {{p.x - 5, p.y - 8}, {p.x, p.y - 15}, {p.x + 5, p.y - 8}, {p.x, p.y - 5}},
                        rgb(lit(0x206818, light)));
        }
    }
    // Walls: the left face lit, the right face in shade; then the roof.
    fillPolygon(s, {f.left, f.bottom, up(f.bottom, h), up(f.left, h)}, rgb(lit(look.nWall, light)));
    fillPolygon(s, {f.bottom, f.right, up(f.right, h), up(f.bottom, h)}, rgb(lit(look.nWall, light, 0.7)));
    fillPolygon(s, {up(f.bottom, h), up(f.left, h), up(f.top, h), up(f.right, h)}, rgb(lit(look.nRoof, light)));
    const std::uint16_t nEdge = rgb(lit(0x303030, light));
    drawLine(s, f.bottom, up(f.bottom, h), nEdge);
    drawLine(s, up(f.left, h), up(f.bottom, h), nEdge);
    drawLine(s, up(f.bottom, h), up(f.right, h), nEdge);
    // Windows need at least 14 pixels of wall; at night the glass takes a fixed colour instead of
    // one darkened by lit.
    if (h >= 14) {
        // Windows: dark by day, lit at night.
        const std::uint16_t nGlass = rgb(light == CityLight::Night ? 0xF8E070 : lit(0x90B8D8, light));
        // Chain buildings, nChain >= 0, get the taller store windows.
        drawWindows(s, f.left, f.bottom, h, nGlass, look.nChain >= 0);
        drawWindows(s, f.bottom, f.right, h, nGlass, look.nChain >= 0);
    }
    if (look.nChain >= 0) {
        // The chain's sign band across the top of the front walls, in the
        // chain's colour (its roof's).
        const std::uint16_t nSign = rgb(lit(look.nRoof, light));
        // The band runs 2 to 8 pixels below the roof edge on both front walls.
        fillPolygon(s, {up(f.left, h - 2), up(f.bottom, h - 2), up(f.bottom, h - 8), up(f.left, h - 8)}, nSign);
        fillPolygon(s, {up(f.bottom, h - 2), up(f.right, h - 2), up(f.right, h - 8), up(f.bottom, h - 8)}, nSign);
    }
    TyfEntry entry = entryOf(s, 32 * w, nH);
    // The shadow: a dark band on the ground along the foot of the right wall
    // (the rest of a cast shadow would lie hidden behind the building).
    Surface shadow(nW, nH);
    // A separate surface of the same size, returned in entry.second: a wedge from the right wall's
    // foot reaching 10 pixels below the right corner and 20 along from the bottom corner.
    fillPolygon(shadow, {f.bottom, f.right, {f.right.x, f.right.y + 10}, {f.bottom.x + 20, f.bottom.y}},
                rgb(light == CityLight::Night ? 0x101020 : 0x202020));
    entry.second = shadow.picture();
    return entry;
}

TyfEntry drawBuildingFrame(const CityBuildingLook& look)
{
    const std::int32_t w = look.nWidth;
    const std::int32_t d = look.nDepth;
    const std::int32_t nW = (w + d) * 32;
    const std::int32_t nH = (w + d) * 16 + static_cast<std::int32_t>(look.nHeight) + 4;
    Surface s(nW, nH);
    // One row higher than drawBuilding so the bottom corner's line stays inside the surface.
    const Footprint f = footprintAt(32.0 * w, nH - 1, w, d);
    const double h = look.nHeight;
    const std::uint16_t c = rgb(0xFFE020);
    // Nine edges: both front ground edges, all four roof edges and three verticals; the back
    // ground edges and back vertical are left out.
    for (auto [a, b] : {std::pair{f.left, f.bottom}, {f.bottom, f.right}, {up(f.left, h), up(f.bottom, h)},
                        {up(f.bottom, h), up(f.right, h)}, {up(f.left, h), up(f.top, h)}, {up(f.top, h), up(f.right, h)},
                        {f.left, up(f.left, h)}, {f.bottom, up(f.bottom, h)}, {f.right, up(f.right, h)}}) {
        drawLine(s, a, b, c, 2);
    }
    return entryOf(s, 32 * w, nH);
}

TyfEntry drawFrameEdge(std::int32_t nType, std::int32_t nEdge)
{
    Surface s(64, 34);
    const std::uint16_t c = rgb(nType == 0 ? 0x30F030 : 0xF03030);
    // The four diamond edges inset one pixel in a 64x34 surface so 2-pixel lines fit; nEdge picks
    // one and must be 0..3.
    const Pt corners[4][2] = {{{1, 17}, {32, 1}}, {{32, 1}, {63, 17}}, {{1, 17}, {32, 33}}, {{32, 33}, {63, 17}}};
    drawLine(s, corners[nEdge][0], corners[nEdge][1], c, 2);
    return entryOf(s, 32, 33);
}

TyfEntry drawCar(std::int32_t nKind, std::int32_t nDirection)
{
    static const std::uint32_t kBodies[] = {0xD02828, 0x2848D0, 0xE8E8E8, 0xE0C020, 0x30A040, 0x202020};
    Surface s(24, 16);
    // The body's long axis follows the direction of travel on the screen.
    static const Pt kAxes[8] = {{0, -1}, {-2, -1}, {-1, 0}, {-2, 1}, {0, 1}, {2, 1}, {1, 0}, {2, -1}};
    // The low 3 bits pick one of eight screen directions.
    const Pt a = kAxes[nDirection & 7];
    const double len = std::hypot(a.x, a.y);
    // u is the half-length along travel, scaled 9 across and 5 down; v the half-width at right
    // angles, 5 and 3. Direction 2 gives u (-9, 0) and v (0, -3), an 18x6 box around (12, 9).
    const Pt u{a.x / len * 9, a.y / len * 5};
    const Pt v{-a.y / len * 5, a.x / len * 3};
    const Pt c{12, 9};
    const std::uint32_t nBody = kBodies[nKind % 6];
    fillPolygon(s, {{c.x - u.x - v.x, c.y - u.y - v.y}, {c.x + u.x - v.x, c.y + u.y - v.y},
                    {c.x + u.x + v.x, c.y + u.y + v.y}, {c.x - u.x + v.x, c.y - u.y + v.y}},
                rgb(nBody));
    // The cabin: a darker, smaller box lifted above the body.
    fillPolygon(s, {{c.x - u.x * 0.4 - v.x * 0.7, c.y - 3 - u.y * 0.4 - v.y * 0.7},
                    {c.x + u.x * 0.3 - v.x * 0.7, c.y - 3 + u.y * 0.3 - v.y * 0.7},
                    {c.x + u.x * 0.3 + v.x * 0.7, c.y - 3 + u.y * 0.3 + v.y * 0.7},
                    {c.x - u.x * 0.4 + v.x * 0.7, c.y - 3 - u.y * 0.4 + v.y * 0.7}},
                rgb(0x304050));
    // Anchored at the body's centre.
    return entryOf(s, 12, 9);
}
