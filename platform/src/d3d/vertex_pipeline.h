#pragma once
// Transform and lighting of the software device: world, view and projection
// matrices, and the fixed-function lighting model with the device's lights
// and material (ambient, diffuse, specular with a local viewer, emissive).
#include <cstdint>
#include <vector>

#include "d3d/rasterizer.h"
#include "win32/d3d7.h"

namespace rq5d3d
{

struct ActiveLight
{
    D3DLIGHT7 light;
};

struct VertexInputs
{
    const std::uint8_t* pPosition = nullptr;
    std::uint32_t nPositionStride = 0;
    const std::uint8_t* pNormal = nullptr;
    std::uint32_t nNormalStride = 0;
    const std::uint8_t* pDiffuse = nullptr; // D3DCOLOR per vertex
    std::uint32_t nDiffuseStride = 0;
    const std::uint8_t* pTexCoord = nullptr; // two floats per vertex
    std::uint32_t nTexCoordStride = 0;
};

struct LightingSetup
{
    bool bLighting = true;
    bool bColorVertex = true;
    bool bSpecular = true;
    std::uint32_t nAmbient = 0; // ARGB
    D3DMATERIAL7 material{};
    std::vector<D3DLIGHT7> lights; // the enabled ones
};

// Transforms and lights vertices [0, nCount) into out.
void processVertices(const VertexInputs& in, std::uint32_t nCount, const D3DMATRIX& world, const D3DMATRIX& view,
                     const D3DMATRIX& projection, const LightingSetup& lighting, std::vector<RasterVertex>& out);

D3DMATRIX multiply(const D3DMATRIX& a, const D3DMATRIX& b);

} // namespace rq5d3d
