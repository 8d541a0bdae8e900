#pragma once
// The rasterizer core of the software device, on plain memory buffers:
// clipping in homogeneous space, viewport mapping, culling, depth test,
// Gouraud colours, perspective-correct texture coordinates, bilinear
// filtering and the modulate combine into a 16- or 32-bit colour buffer.
#include <cstdint>
#include <vector>

namespace rq5d3d
{

// One transformed, lit vertex: clip-space position, diffuse and specular
// colours (0 to 1, not yet clamped) and texture set 0.
struct RasterVertex
{
    float x, y, z, w;
    float r, g, b, a;
    float sr, sg, sb;
    float u, v;
};

enum class TargetFormat
{
    RGB565,
    XRGB1555,
    XRGB8888,
};

struct RasterTarget
{
    std::uint8_t* pColor = nullptr; // rows nPitch bytes apart
    std::int32_t nPitch = 0;
    TargetFormat eFormat = TargetFormat::RGB565;
    float* pDepth = nullptr; // nWidth * nHeight values, 0 near to 1 far
    int nWidth = 0;
    int nHeight = 0;
};

struct RasterTexture
{
    const std::uint32_t* pTexels = nullptr; // ARGB, rows top down
    int nWidth = 0;
    int nHeight = 0;
    // The next smaller mip level (half the size), or null.
    const RasterTexture* pSmaller = nullptr;
};

// Mip levels below the top one, each a box-filtered half of the one above,
// down to one texel; only for power-of-two sizes (otherwise none).
void buildMipLevels(const std::uint32_t* pTop, int nWidth, int nHeight,
                    std::vector<std::vector<std::uint32_t>>& levels);

enum class CullMode
{
    None,
    Clockwise,
    CounterClockwise,
};

enum class ColorOp
{
    Diffuse,  // no texture or stage 0 disabled: the vertex colour
    Texture,  // the texel alone
    Modulate, // texel times vertex colour
};

struct RasterSettings
{
    int nViewX = 0, nViewY = 0, nViewWidth = 0, nViewHeight = 0;
    float fMinZ = 0.0f, fMaxZ = 1.0f;
    bool bDepthTest = true;
    bool bDepthWrite = true;
    CullMode eCull = CullMode::CounterClockwise;
    bool bGouraud = true;
    bool bSpecular = true;
    bool bBilinear = true;
    bool bDither = false; // ordered dither into 16-bit targets
    bool bMipmap = false; // each triangle samples the level nearest its size on screen
    ColorOp eColorOp = ColorOp::Diffuse;
    const RasterTexture* pTexture = nullptr;
};

void rasterizeTriangle(const RasterTarget& target, const RasterSettings& settings, const RasterVertex& v0,
                       const RasterVertex& v1, const RasterVertex& v2);

// Fills a rectangle (right and bottom exclusive, clipped to the target) with
// a colour (ARGB) and/or a depth.
void clearRect(const RasterTarget& target, int x1, int y1, int x2, int y2, bool bColor, std::uint32_t nArgb,
               bool bDepth, float fDepth);

} // namespace rq5d3d
