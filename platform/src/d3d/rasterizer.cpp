/*
 * Rasterizes triangles into a colour and depth buffer held in plain memory. rasterizeTriangle
 * clips the clip-space vertices against the view volume, maps each survivor to the screen with
 * toScreen, fans the clipped polygon into triangles and hands each one to fillTriangle.
 * fillTriangle culls, walks a clamped bounding box row by row and tests each pixel centre against
 * three edge functions with a top-left rule. Attributes are interpolated as screen planes after
 * division by w and divided back per pixel for perspective correction. Texels come from a wrapped
 * texture, optionally bilinear and from a per-triangle mip level of the chain buildMipLevels
 * makes; clearRect packs its colour the same way as the triangles do.
 */
#include "d3d/rasterizer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace rq5d3d
{
namespace
{

// Each of the six clip planes adds at most one vertex to a convex polygon, so a triangle ends with
// at most 9 vertices; 12 also caps the output inside clipPolygon.
constexpr int kMaxClipped = 12;
// The number of floats in RasterVertex (13), so lerp can treat a vertex as a flat float array;
// this holds only while every member is a float.
constexpr int kAttributes = sizeof(RasterVertex) / sizeof(float);

// A vertex after the perspective divide: screen position and depth, 1/w and
// the attributes divided by w.
struct ScreenVertex
{
    // x and y are pixels, z is already mapped into the viewport depth range, and the colour and
    // texture fields below are each divided by w.
    float x, y, z, invW;
    float r, g, b, a, sr, sg, sb, u, v;
};

// A signed distance that is zero or more inside the volume; plane indices 0 to 5 match the loop in
// clipPolygon, and any index from 5 up gives the y <= w plane.
float planeDistance(const RasterVertex& v, int nPlane)
{
    switch (nPlane) {
    case 0: return v.z;
    case 1: return v.w - v.z;
    case 2: return v.w + v.x;
    case 3: return v.w - v.x;
    case 4: return v.w + v.y;
    default: return v.w - v.y;
    }
}

// Interpolates every field, w and the colours included, in clip space, where a linear blend is
// still correct before the perspective divide.
RasterVertex lerp(const RasterVertex& a, const RasterVertex& b, float t)
{
    float fa[kAttributes];
    float fb[kAttributes];
    std::memcpy(fa, &a, sizeof(a));
    std::memcpy(fb, &b, sizeof(b));
    for (int i = 0; i < kAttributes; ++i) {
        fa[i] += (fb[i] - fa[i]) * t;
    }
    RasterVertex out;
    std::memcpy(&out, fa, sizeof(out));
    return out;
}

// Sutherland-Hodgman against the six planes of the clip volume
// (0 <= z <= w, -w <= x, y <= w). Returns the vertex count.
int clipPolygon(RasterVertex* pPoly, int nCount)
{
    // Holds the polygon clipped by the current plane before it is copied back over pPoly.
    RasterVertex scratch[kMaxClipped];
    // Stops early once a plane leaves no vertices.
    for (int nPlane = 0; nPlane < 6 && nCount > 0; ++nPlane) {
        int nOut = 0;
        for (int i = 0; i < nCount; ++i) {
            const RasterVertex& a = pPoly[i];
            const RasterVertex& b = pPoly[(i + 1) % nCount];
            const float da = planeDistance(a, nPlane);
            const float db = planeDistance(b, nPlane);
            // A vertex exactly on the plane (distance 0) counts as inside and is kept.
            if (da >= 0.0f) {
                scratch[nOut++] = a;
            }
            // An edge that crosses the plane adds its crossing point: with da = 2 and db = -1, t =
            // 2 / 3, two thirds of the way from a to b, where the distance is 0.
            if ((da >= 0.0f) != (db >= 0.0f) && nOut < kMaxClipped) {
                scratch[nOut++] = lerp(a, b, da / (da - db));
            }
        }
        nCount = std::min(nOut, kMaxClipped);
        std::copy(scratch, scratch + nCount, pPoly);
    }
    return nCount;
}

// Maps x/w from -1..1 across the viewport width, and y/w flipped so that +1 is the top row. With
// nViewX 0, width 640 and x/w 0, the screen x is 320. Depth goes from 0..1 into fMinZ..fMaxZ. The
// attributes are divided by w so they interpolate linearly on screen; fillTriangle multiplies them
// back by the interpolated w.
ScreenVertex toScreen(const RasterVertex& v, const RasterSettings& s)
{
    const float invW = 1.0f / v.w;
    ScreenVertex o;
    o.x = static_cast<float>(s.nViewX) + (v.x * invW + 1.0f) * 0.5f * static_cast<float>(s.nViewWidth);
    o.y = static_cast<float>(s.nViewY) + (1.0f - v.y * invW) * 0.5f * static_cast<float>(s.nViewHeight);
    o.z = s.fMinZ + v.z * invW * (s.fMaxZ - s.fMinZ);
    o.invW = invW;
    o.r = v.r * invW;
    o.g = v.g * invW;
    o.b = v.b * invW;
    o.a = v.a * invW;
    o.sr = v.sr * invW;
    o.sg = v.sg * invW;
    o.sb = v.sb * invW;
    o.u = v.u * invW;
    o.v = v.v * invW;
    return o;
}

// Wraps any integer coordinate, negative ones included: with the mask, x = -1 on a width of 8
// gives 7, and on the remainder path the added width corrects a negative remainder.
std::uint32_t texel(const RasterTexture& t, int x, int y)
{
    // Wrap addressing: a mask for the usual power-of-two sizes, else a
    // remainder.
    if ((t.nWidth & (t.nWidth - 1)) == 0 && (t.nHeight & (t.nHeight - 1)) == 0) {
        return t.pTexels[(y & (t.nHeight - 1)) * t.nWidth + (x & (t.nWidth - 1))];
    }
    x %= t.nWidth;
    y %= t.nHeight;
    if (x < 0) {
        x += t.nWidth;
    }
    if (y < 0) {
        y += t.nHeight;
    }
    return t.pTexels[y * t.nWidth + x];
}

// Blends two ARGB texels, f/256 of the way from a to b, two channels at a
// time.
std::uint32_t blend(std::uint32_t a, std::uint32_t b, std::uint32_t f)
{
    // Red and blue sit 16 bits apart, so each product (at most 255 * 256) fits without touching
    // the other; the shift by 8 divides by 256. f runs from 0 (all a) to 256 (all b).
    const std::uint32_t rb = (((a & 0xff00ffu) * (256 - f) + (b & 0xff00ffu) * f) >> 8) & 0xff00ffu;
    // Alpha and green are shifted down first, so the products already land in their own bit places
    // and the mask alone does the divide by 256.
    const std::uint32_t ag = (((a >> 8) & 0xff00ffu) * (256 - f) + ((b >> 8) & 0xff00ffu) * f) & 0xff00ff00u;
    return rb | ag;
}

// The fraction of a wrapped coordinate, 0 for one that is not finite.
float wrapped(float f)
{
    // -0.25 gives 0.75. An infinity or NaN makes the difference NaN and fails the test, and a tiny
    // negative value whose fraction rounds up to 1.0 also gives 0.
    const float fFraction = f - std::floor(f);
    return fFraction >= 0.0f && fFraction < 1.0f ? fFraction : 0.0f;
}

// The texel colour at (u, v) as red, green, blue and alpha from 0 to 255.
void sample(const RasterTexture& t, bool bBilinear, float u, float v, float out[4])
{
    // Bilinear sampling moves back half a texel so that texel centres get full weight: u = 0 on a
    // width of 4 gives fx = -0.5, blending texel 3 (wrapped from -1) and texel 0 half and half.
    const float fx = wrapped(u) * static_cast<float>(t.nWidth) - (bBilinear ? 0.5f : 0.0f);
    const float fy = wrapped(v) * static_cast<float>(t.nHeight) - (bBilinear ? 0.5f : 0.0f);
    const float x0f = std::floor(fx);
    const float y0f = std::floor(fy);
    const int x0 = static_cast<int>(x0f);
    const int y0 = static_cast<int>(y0f);
    std::uint32_t n = 0;
    if (bBilinear) {
        // The fractions become weights from 0 to 255 for blend.
        const auto tx = static_cast<std::uint32_t>((fx - x0f) * 256.0f);
        const auto ty = static_cast<std::uint32_t>((fy - y0f) * 256.0f);
        n = blend(blend(texel(t, x0, y0), texel(t, x0 + 1, y0), tx),
                  blend(texel(t, x0, y0 + 1), texel(t, x0 + 1, y0 + 1), tx), ty);
    } else {
        n = texel(t, x0, y0);
    }
    // Unpacks the ARGB word into the red, green, blue, alpha order of out.
    out[0] = static_cast<float>((n >> 16) & 0xffu);
    out[1] = static_cast<float>((n >> 8) & 0xffu);
    out[2] = static_cast<float>(n & 0xffu);
    out[3] = static_cast<float>(n >> 24);
}

// The threshold in [0, 1) that decides whether a colour between two levels
// of a 16-bit format rounds up: 0.5 rounds to the nearest, the 4x4 ordered
// pattern spreads the steps over neighbouring pixels.
float ditherThreshold(bool bDither, int x, int y)
{
    static constexpr std::uint8_t kBayer[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
    // The pattern turns into thresholds (n + 0.5) / 16, from 1/32 to 31/32.
    return bDither ? (static_cast<float>(kBayer[y & 3][x & 3]) + 0.5f) / 16.0f : 0.5f;
}

// Packs colours clamped to 0..1 into the target format. XRGB8888 ignores the threshold and always
// rounds to the nearest level. A level is the colour scaled to nMax, plus the threshold,
// truncated: 0.5 into 31 levels gives 15.5 + 0.5 = 16, while a threshold of 1/32 gives 15. The
// 16-bit words leave the top bit clear, and 8888 sets alpha to 0xff.
std::uint32_t pack(float r, float g, float b, TargetFormat eFormat, float fThreshold = 0.5f)
{
    if (eFormat == TargetFormat::XRGB8888) {
        fThreshold = 0.5f;
    }
    const auto level = [fThreshold](float f, int nMax) {
        const float c = f > 0.0f ? (f < 1.0f ? f : 1.0f) : 0.0f; // not a number gives 0
        return static_cast<std::uint32_t>(c * static_cast<float>(nMax) + fThreshold);
    };
    switch (eFormat) {
    case TargetFormat::RGB565: return (level(r, 31) << 11) | (level(g, 63) << 5) | level(b, 31);
    case TargetFormat::XRGB1555: return (level(r, 31) << 10) | (level(g, 31) << 5) | level(b, 31);
    default: return 0xff000000u | (level(r, 255) << 16) | (level(g, 255) << 8) | level(b, 255);
    }
}

// Multiplies in ptrdiff_t so a large row offset cannot overflow int and a negative pitch steps
// backwards.
std::uint8_t* rowOf(const RasterTarget& target, int y)
{
    return target.pColor + static_cast<std::ptrdiff_t>(y) * target.nPitch;
}

// Writes through memcpy so that no aligned 16- or 32-bit store is needed; the 16-bit formats keep
// the low half of nPixel, in native byte order.
void store(std::uint8_t* pRow, int x, std::uint32_t nPixel, TargetFormat eFormat)
{
    if (eFormat == TargetFormat::XRGB8888) {
        std::memcpy(pRow + 4 * x, &nPixel, 4);
    } else {
        const auto nWord = static_cast<std::uint16_t>(nPixel);
        std::memcpy(pRow + 2 * x, &nWord, 2);
    }
}

// The mip level whose texels come nearest to one per pixel over this
// triangle (twice the screen area is given).
const RasterTexture* mipLevel(const RasterTexture& top, const ScreenVertex& a, const ScreenVertex& b,
                              const ScreenVertex& c, float fDoubleArea)
{
    // Undoes the divide by w from toScreen to get the plain texture coordinates at each vertex.
    const float ua = a.u / a.invW, va = a.v / a.invW;
    const float ub = b.u / b.invW, vb = b.v / b.invW;
    const float uc = c.u / c.invW, vc = c.v / c.invW;
    const float fTexelArea = std::fabs((ub - ua) * (vc - va) - (uc - ua) * (vb - va)) *
                             static_cast<float>(top.nWidth) * static_cast<float>(top.nHeight);
    // Both areas are doubled, so the factor of two cancels out of the ratio.
    float fRatio = fTexelArea / fDoubleArea; // texels per pixel
    const RasterTexture* pLevel = &top;
    // Each level down quarters the texels; stop at the nearest one.
    while (pLevel->pSmaller != nullptr && fRatio > 2.0f) {
        // A ratio of 10 becomes 2.5 one level down and 0.625 two levels down, where the loop
        // stops.
        pLevel = pLevel->pSmaller;
        fRatio *= 0.25f;
    }
    return pLevel;
}

bool isTopLeft(float dx, float dy)
{
    // Screen y grows downward; for clockwise triangles a top edge runs
    // right (dy == 0, dx > 0) and a left edge runs up (dy < 0).
    return (dy == 0.0f && dx > 0.0f) || dy < 0.0f;
}

void fillTriangle(const RasterTarget& target, const RasterSettings& s, const ScreenVertex& a, ScreenVertex b,
                  ScreenVertex c, const ScreenVertex& flat)
{
    // Twice the signed screen area of the triangle.
    float area = (b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y);
    // Skips degenerate triangles and those with infinite or NaN positions.
    if (area == 0.0f || !std::isfinite(area)) {
        return;
    }
    // On screen (y down) a positive area is a clockwise triangle.
    if ((s.eCull == CullMode::CounterClockwise && area < 0.0f) || (s.eCull == CullMode::Clockwise && area > 0.0f)) {
        return;
    }
    // Swapping the vertices makes every remaining triangle clockwise, so all three edge functions
    // below are positive inside whatever the cull mode.
    if (area < 0.0f) {
        std::swap(b, c);
        area = -area;
    }
    // The pixel bounding box, clamped to both the viewport and the target; the max bounds are
    // exclusive.
    const int nMinX = std::max({s.nViewX, 0, static_cast<int>(std::floor(std::min({a.x, b.x, c.x})))});
    const int nMaxX = std::min({s.nViewX + s.nViewWidth, target.nWidth,
                                static_cast<int>(std::ceil(std::max({a.x, b.x, c.x})))});
    const int nMinY = std::max({s.nViewY, 0, static_cast<int>(std::floor(std::min({a.y, b.y, c.y})))});
    const int nMaxY = std::min({s.nViewY + s.nViewHeight, target.nHeight,
                                static_cast<int>(std::ceil(std::max({a.y, b.y, c.y})))});
    if (nMinX >= nMaxX || nMinY >= nMaxY) {
        return;
    }
    const ScreenVertex* v[3] = {&a, &b, &c};
    // Edge i is opposite vertex i; its function is positive inside.
    float ex[3], ey[3], ec[3];
    bool bInclusive[3];
    // For the edge from p to q, E = ex*x + ey*y + ec is zero on the line. At any point the three
    // values sum to the area, so E_i / area is the weight of vertex i.
    for (int i = 0; i < 3; ++i) {
        const ScreenVertex& p = *v[(i + 1) % 3];
        const ScreenVertex& q = *v[(i + 2) % 3];
        ex[i] = -(q.y - p.y);
        ey[i] = q.x - p.x;
        ec[i] = -(ex[i] * p.x + ey[i] * p.y);
        bInclusive[i] = isTopLeft(q.x - p.x, q.y - p.y);
    }
    const float invArea = 1.0f / area;
    // Per vertex: depth, 1/w, diffuse rgba, specular rgb and u, v (indices 0 to 10); the twelfth
    // column is zero padding.
    const float fields[3][12] = {
        {a.z, a.invW, a.r, a.g, a.b, a.a, a.sr, a.sg, a.sb, a.u, a.v, 0.0f},
        {b.z, b.invW, b.r, b.g, b.b, b.a, b.sr, b.sg, b.sb, b.u, b.v, 0.0f},
        {c.z, c.invW, c.r, c.g, c.b, c.a, c.sr, c.sg, c.sb, c.u, c.v, 0.0f},
    };
    // Each attribute as a plane over the screen: its value at vertex a and
    // its steps along x and y (small numbers, so no precision is lost).
    constexpr int kFields = 11;
    // The screen gradient of each attribute, taken from the edge weights divided by the area.
    float ddx[kFields];
    float ddy[kFields];
    float rowStart[kFields];
    for (int k = 0; k < kFields; ++k) {
        ddx[k] = (fields[0][k] * ex[0] + fields[1][k] * ex[1] + fields[2][k] * ex[2]) * invArea;
        ddy[k] = (fields[0][k] * ey[0] + fields[1][k] * ey[1] + fields[2][k] * ey[2]) * invArea;
    }
    // Texturing needs a texture with texels and a colour op other than Diffuse.
    const bool bTexture = s.pTexture != nullptr && s.pTexture->pTexels != nullptr && s.eColorOp != ColorOp::Diffuse;
    // The mip level is chosen once per triangle; without mipmapping, pLevel is the top level.
    const RasterTexture* pLevel = bTexture && s.bMipmap ? mipLevel(*s.pTexture, a, b, c, area) : s.pTexture;
    for (int y = nMinY; y < nMaxY; ++y) {
        const float py = static_cast<float>(y) + 0.5f;
        for (int k = 0; k < kFields; ++k) {
            // With this start, at(k) equals the value at a plus ddx * (px - a.x) + ddy * (py -
            // a.y).
            rowStart[k] = fields[0][k] + ddy[k] * (py - a.y) - ddx[k] * a.x;
        }
        std::uint8_t* pRow = rowOf(target, y);
        // The depth buffer is packed at nWidth floats per row, unlike the colour pitch.
        float* pDepthRow = target.pDepth + static_cast<std::ptrdiff_t>(y) * target.nWidth;
        // The span of this row inside all three edges, widened by a pixel;
        // the exact test below still decides each pixel.
        float fLeft = static_cast<float>(nMinX);
        float fRight = static_cast<float>(nMaxX);
        for (int i = 0; i < 3; ++i) {
            const float fRow = ey[i] * py + ec[i];
            // Where ex > 0 the edge function grows with x, so pixels left of its zero at -fRow /
            // ex are outside, and the reverse holds where ex < 0. A horizontal edge (ex == 0) sets
            // no x bound. The 1.5-pixel margin absorbs rounding.
            if (ex[i] > 0.0f) {
                fLeft = std::max(fLeft, -fRow / ex[i] - 1.5f);
            } else if (ex[i] < 0.0f) {
                fRight = std::min(fRight, -fRow / ex[i] + 1.5f);
            }
        }
        // When an edge misses this row entirely, these keep the bounds inside the box, so the span
        // comes out empty instead of inverted.
        fLeft = std::min(fLeft, static_cast<float>(nMaxX));
        fRight = std::max(fRight, static_cast<float>(nMinX));
        const int nSpanLeft = std::max(nMinX, static_cast<int>(fLeft));
        const int nSpanRight = std::min(nMaxX, static_cast<int>(fRight));
        for (int x = nSpanLeft; x < nSpanRight; ++x) {
            const float px = static_cast<float>(x) + 0.5f;
            float w[3];
            bool bInside = true;
            for (int i = 0; i < 3 && bInside; ++i) {
                w[i] = ex[i] * px + ey[i] * py + ec[i];
                // A pixel centre lying exactly on an edge is drawn only for top and left edges.
                // The neighbouring triangle runs the shared edge the other way, so exactly one of
                // the two draws it.
                bInside = w[i] > 0.0f || (w[i] == 0.0f && bInclusive[i]);
            }
            if (!bInside) {
                continue;
            }
            auto at = [&](int k) { return rowStart[k] + ddx[k] * px; };
            const float z = at(0);
            // Smaller depth is nearer; the test passes for depths equal to or nearer than the
            // stored one.
            if (s.bDepthTest && z > pDepthRow[x]) {
                continue;
            }
            // The interpolated 1/w inverted back to w; multiplying an attribute divided by w by it
            // gives the perspective-correct value.
            const float wPixel = 1.0f / at(1);
            float col[4];
            float specular[3];
            if (s.bGouraud) {
                for (int k = 0; k < 4; ++k) {
                    col[k] = at(2 + k) * wPixel;
                }
                for (int k = 0; k < 3; ++k) {
                    specular[k] = at(6 + k) * wPixel;
                }
            } else {
                // The flat vertex's own w undoes toScreen's divide, giving that vertex's original
                // colour across the whole triangle.
                const float fw = 1.0f / flat.invW;
                const float fc[7] = {flat.r, flat.g, flat.b, flat.a, flat.sr, flat.sg, flat.sb};
                for (int k = 0; k < 4; ++k) {
                    col[k] = fc[k] * fw;
                }
                for (int k = 0; k < 3; ++k) {
                    specular[k] = fc[4 + k] * fw;
                }
            }
            // Only red, green and blue are clamped before the texture combine.
            for (int k = 0; k < 3; ++k) {
                col[k] = std::clamp(col[k], 0.0f, 1.0f);
            }
            if (bTexture) {
                float t[4];
                sample(*pLevel, s.bBilinear, at(9) * wPixel, at(10) * wPixel, t);
                for (int k = 0; k < 3; ++k) {
                    // Texture replaces the colour with the texel, and Modulate multiplies the two.
                    const float fTexel = t[k] * (1.0f / 255.0f);
                    col[k] = s.eColorOp == ColorOp::Modulate ? col[k] * fTexel : fTexel;
                }
            }
            if (s.bSpecular) {
                for (int k = 0; k < 3; ++k) {
                    // Specular is added after texturing; a sum above 1 is clamped by pack.
                    col[k] += std::clamp(specular[k], 0.0f, 1.0f);
                }
            }
            store(pRow, x, pack(col[0], col[1], col[2], target.eFormat, ditherThreshold(s.bDither, x, y)),
                  target.eFormat);
            // Depth is written only for pixels that passed coverage and the depth test.
            if (s.bDepthWrite) {
                pDepthRow[x] = z;
            }
        }
    }
}

} // namespace

void rasterizeTriangle(const RasterTarget& target, const RasterSettings& settings, const RasterVertex& v0,
                       const RasterVertex& v1, const RasterVertex& v2)
{
    // Sized for the growth that clipping can cause.
    RasterVertex poly[kMaxClipped] = {v0, v1, v2};
    const int nCount = clipPolygon(poly, 3);
    // Fewer than three vertices means the triangle lay wholly outside the volume.
    if (nCount < 3) {
        return;
    }
    ScreenVertex screen[kMaxClipped];
    for (int i = 0; i < nCount; ++i) {
        screen[i] = toScreen(poly[i], settings);
    }
    // Flat shading takes the colour of the triangle's first vertex.
    const ScreenVertex flat = toScreen(v0.w > 0.0f ? v0 : poly[0], settings);
    // The clipped polygon is convex, so a fan from vertex 0 covers it: n vertices give n - 2
    // triangles, each culled separately.
    for (int i = 1; i + 1 < nCount; ++i) {
        fillTriangle(target, settings, screen[0], screen[i], screen[i + 1], flat);
    }
}

void buildMipLevels(const std::uint32_t* pTop, int nWidth, int nHeight,
                    std::vector<std::vector<std::uint32_t>>& levels)
{
    // Starts from empty, so levels holds only this chain and non-power-of-two sizes return none.
    levels.clear();
    const auto isPowerOfTwo = [](int n) { return n > 0 && (n & (n - 1)) == 0; };
    if (!isPowerOfTwo(nWidth) || !isPowerOfTwo(nHeight)) {
        return;
    }
    const std::uint32_t* pAbove = pTop;
    // Halves until 1 x 1: 8 x 2 gives 4 x 1, 2 x 1 and 1 x 1, three levels.
    while (nWidth > 1 || nHeight > 1) {
        const int nNextWidth = std::max(nWidth / 2, 1);
        const int nNextHeight = std::max(nHeight / 2, 1);
        std::vector<std::uint32_t> level(static_cast<std::size_t>(nNextWidth) * nNextHeight);
        for (int y = 0; y < nNextHeight; ++y) {
            for (int x = 0; x < nNextWidth; ++x) {
                // The two by two texels above (one by two at an edge of one).
                const int x0 = std::min(2 * x, nWidth - 1), x1 = std::min(2 * x + 1, nWidth - 1);
                const int y0 = std::min(2 * y, nHeight - 1), y1 = std::min(2 * y + 1, nHeight - 1);
                const std::uint32_t quad[4] = {pAbove[y0 * nWidth + x0], pAbove[y0 * nWidth + x1],
                                               pAbove[y1 * nWidth + x0], pAbove[y1 * nWidth + x1]};
                std::uint32_t nOut = 0;
                for (int nShift = 0; nShift < 32; nShift += 8) {
                    // Starting at 2 rounds the divide by four to the nearest: 1 + 2 + 2 + 2 = 7
                    // gives 9 / 4 = 2. Each byte, alpha included, is averaged on its own.
                    std::uint32_t nSum = 2;
                    for (std::uint32_t n : quad) {
                        nSum += (n >> nShift) & 0xffu;
                    }
                    nOut |= (nSum / 4) << nShift;
                }
                level[static_cast<std::size_t>(y) * nNextWidth + x] = nOut;
            }
        }
        levels.push_back(std::move(level));
        // The next pass reads the level just added, from its own buffer.
        pAbove = levels.back().data();
        nWidth = nNextWidth;
        nHeight = nNextHeight;
    }
}

void clearRect(const RasterTarget& target, int x1, int y1, int x2, int y2, bool bColor, std::uint32_t nArgb,
               bool bDepth, float fDepth)
{
    // Clamps to the target; a rectangle that ends up empty writes nothing.
    x1 = std::max(x1, 0);
    y1 = std::max(y1, 0);
    x2 = std::min(x2, target.nWidth);
    y2 = std::min(y2, target.nHeight);
    // The alpha byte is dropped, and pack runs with its default threshold, so clears are never
    // dithered.
    const std::uint32_t nPixel = pack(static_cast<float>((nArgb >> 16) & 0xffu) / 255.0f,
                                      static_cast<float>((nArgb >> 8) & 0xffu) / 255.0f,
                                      static_cast<float>(nArgb & 0xffu) / 255.0f, target.eFormat);
    for (int y = y1; y < y2; ++y) {
        if (bColor) {
            std::uint8_t* pRow = rowOf(target, y);
            for (int x = x1; x < x2; ++x) {
                store(pRow, x, nPixel, target.eFormat);
            }
        }
        if (bDepth) {
            float* pDepthRow = target.pDepth + static_cast<std::ptrdiff_t>(y) * target.nWidth;
            std::fill(pDepthRow + x1, pDepthRow + x2, fDepth);
        }
    }
}

} // namespace rq5d3d
