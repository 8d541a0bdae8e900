/*
 * Turns strided vertex data into rasterizer vertices. Each position goes through the world matrix
 * and then the combined view-projection matrix into clip coordinates, with w kept and no divide.
 * With lighting on, the world-space position and normal are lit by the enabled lights against the
 * material, as ambient, Lambert diffuse, half-vector specular and emissive terms; without lighting
 * the vertex colour is copied. The first texture coordinate set is copied unchanged. Matrices are
 * row-major and multiply row vectors, so the product a times b applies a first.
 */
#include "d3d/vertex_pipeline.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

namespace rq5d3d
{
namespace
{

struct Vec3
{
    float x, y, z;
};

Vec3 operator-(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
Vec3 operator+(Vec3 a, Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
float dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
float length(Vec3 a) { return std::sqrt(dot(a, a)); }

Vec3 normalized(Vec3 a)
{
    const float f = length(a);
    return f > 0.0f ? Vec3{a.x / f, a.y / f, a.z / f} : a;
}

// The sixteen D3DMATRIX floats are contiguous from _11, so row i starts 4*i floats later.
const float* row(const D3DMATRIX& m, int i) { return &m._11 + 4 * i; }

// A row vector times the matrix, with w taken as 1; the fourth column is not used.
Vec3 transformPoint(Vec3 p, const D3DMATRIX& m)
{
    return {p.x * m._11 + p.y * m._21 + p.z * m._31 + m._41, p.x * m._12 + p.y * m._22 + p.z * m._32 + m._42,
            p.x * m._13 + p.y * m._23 + p.z * m._33 + m._43};
}

// Normals go through the inverse transpose of the world's 3x3 part, which
// is its cofactor matrix up to a scale that the normalisation removes.
Vec3 transformNormal(Vec3 n, const D3DMATRIX& m)
{
    const float* r0 = row(m, 0);
    const float* r1 = row(m, 1);
    const float* r2 = row(m, 2);
    const float c[3][3] = {
        {r1[1] * r2[2] - r1[2] * r2[1], r1[2] * r2[0] - r1[0] * r2[2], r1[0] * r2[1] - r1[1] * r2[0]},
        {r2[1] * r0[2] - r2[2] * r0[1], r2[2] * r0[0] - r2[0] * r0[2], r2[0] * r0[1] - r2[1] * r0[0]},
        {r0[1] * r1[2] - r0[2] * r1[1], r0[2] * r1[0] - r0[0] * r1[2], r0[0] * r1[1] - r0[1] * r1[0]},
    };
    const float fDet = r0[0] * c[0][0] + r0[1] * c[0][1] + r0[2] * c[0][2];
    Vec3 out{n.x * c[0][0] + n.y * c[1][0] + n.z * c[2][0], n.x * c[0][1] + n.y * c[1][1] + n.z * c[2][1],
             n.x * c[0][2] + n.y * c[1][2] + n.z * c[2][2]};
    // Cofactors equal the determinant times the inverse transpose, so a negative determinant would
    // reverse the normal. For a mirror scale of (-1,1,1), the determinant is -1 and normal (1,0,0)
    // stays (1,0,0) until this flip turns it to (-1,0,0).
    if (fDet < 0.0f) {
        out = {-out.x, -out.y, -out.z};
    }
    return normalized(out);
}

// The eye position in world space: the view matrix is a rotation followed
// by a translation, so the eye is -t times the transposed rotation.
Vec3 eyePosition(const D3DMATRIX& v)
{
    const Vec3 t{v._41, v._42, v._43};
    return {-(t.x * v._11 + t.y * v._12 + t.z * v._13), -(t.x * v._21 + t.y * v._22 + t.z * v._23),
            -(t.x * v._31 + t.y * v._32 + t.z * v._33)};
}

struct Rgb
{
    float r, g, b;
};

Rgb fromArgb(std::uint32_t n)
{
    // The alpha byte is dropped, and each channel byte from 0 to 255 maps to 0 to 1.
    return {static_cast<float>((n >> 16) & 0xffu) / 255.0f, static_cast<float>((n >> 8) & 0xffu) / 255.0f,
            static_cast<float>(n & 0xffu) / 255.0f};
}

void addScaled(Rgb& acc, const D3DCOLORVALUE& c, float f)
{
    acc.r += c.r * f;
    acc.g += c.g * f;
    acc.b += c.b * f;
}

struct LitColor
{
    Rgb diffuse;
    float alpha;
    Rgb specular;
};

LitColor light(const LightingSetup& s, Vec3 p, Vec3 n, Vec3 eye, const D3DCOLORVALUE& diffuseMaterial)
{
    // The accumulation starts from the global ambient colour.
    Rgb ambient = fromArgb(s.nAmbient);
    Rgb diffuse{0, 0, 0};
    Rgb specular{0, 0, 0};
    for (const D3DLIGHT7& l : s.lights) {
        Vec3 toLight;
        float fAtten = 1.0f;
        float fSpot = 1.0f;
        if (l.dltType == D3DLIGHT_DIRECTIONAL) {
            toLight = normalized({-l.dvDirection.x, -l.dvDirection.y, -l.dvDirection.z});
        } else {
            const Vec3 d = Vec3{l.dvPosition.x, l.dvPosition.y, l.dvPosition.z} - p;
            const float fDist = length(d);
            // Point and spot lights beyond their range add nothing, not even ambient.
            if (fDist > l.dvRange) {
                continue;
            }
            const float fDenominator = l.dvAttenuation0 + l.dvAttenuation1 * fDist + l.dvAttenuation2 * fDist * fDist;
            // For example, attenuation 1, 0.5 and 0 at distance 2 give a denominator of 2 and a
            // factor of 0.5. A denominator that is not positive means no attenuation.
            fAtten = fDenominator > 0.0f ? 1.0f / fDenominator : 1.0f;
            toLight = normalized(d);
            if (l.dltType == D3DLIGHT_SPOT) {
                const Vec3 axis = normalized({l.dvDirection.x, l.dvDirection.y, l.dvDirection.z});
                // rho is the cosine between the spot axis and the direction from the light to the
                // vertex. Theta and phi are full cone angles, so they are halved. With theta 60°
                // and phi 90°, inner is 0.866 and outer is 0.707; a rho of 0.787 gives a ramp of
                // 0.5, raised to the falloff power.
                const float fRho = -dot(axis, toLight);
                const float fInner = std::cos(l.dvTheta * 0.5f);
                const float fOuter = std::cos(l.dvPhi * 0.5f);
                if (fRho <= fOuter) {
                    fSpot = 0.0f;
                } else if (fRho < fInner) {
                    const float fRamp = (fRho - fOuter) / (fInner - fOuter);
                    fSpot = l.dvFalloff == 1.0f ? fRamp : std::pow(fRamp, l.dvFalloff);
                }
            }
        }
        const float fScale = fAtten * fSpot;
        // A light's ambient is added before the facing test, so vertices facing away still receive
        // it.
        addScaled(ambient, l.dcvAmbient, fScale);
        const float fLambert = dot(n, toLight);
        // Vertices facing away get no diffuse or specular. A zero normal always ends up here.
        if (fLambert <= 0.0f) {
            continue;
        }
        addScaled(diffuse, l.dcvDiffuse, fLambert * fScale);
        if (s.bSpecular && s.material.dvPower > 0.0f) {
            // The half vector lies between the direction to the eye and the direction to the
            // light.
            const Vec3 h = normalized(normalized(eye - p) + toLight);
            const float fHighlight = std::max(dot(n, h), 0.0f);
            addScaled(specular, l.dcvSpecular, std::pow(fHighlight, s.material.dvPower) * fScale);
        }
    }
    const D3DMATERIAL7& m = s.material;
    LitColor out;
    // Nothing is clamped here, so the sums can exceed 1.
    out.diffuse = {m.dcvAmbient.r * ambient.r + diffuseMaterial.r * diffuse.r + m.dcvEmissive.r,
                   m.dcvAmbient.g * ambient.g + diffuseMaterial.g * diffuse.g + m.dcvEmissive.g,
                   m.dcvAmbient.b * ambient.b + diffuseMaterial.b * diffuse.b + m.dcvEmissive.b};
    out.alpha = diffuseMaterial.a;
    out.specular = {m.dcvSpecular.r * specular.r, m.dcvSpecular.g * specular.g, m.dcvSpecular.b * specular.b};
    return out;
}

template <class T>
T readAt(const std::uint8_t* pBase, std::uint32_t nStride, std::uint32_t i)
{
    T value;
    // memcpy reads at any stride and alignment without breaking aliasing rules.
    std::memcpy(&value, pBase + static_cast<std::size_t>(i) * nStride, sizeof(T));
    return value;
}

} // namespace

D3DMATRIX multiply(const D3DMATRIX& a, const D3DMATRIX& b)
{
    D3DMATRIX out;
    float* pOut = &out._11;
    for (int i = 0; i < 4; ++i) {
        for (int j = 0; j < 4; ++j) {
            float f = 0.0f;
            for (int k = 0; k < 4; ++k) {
                // Each output element is the sum over k of a[i][k] times b[k][j].
                f += row(a, i)[k] * row(b, k)[j];
            }
            pOut[4 * i + j] = f;
        }
    }
    return out;
}

void processVertices(const VertexInputs& in, std::uint32_t nCount, const D3DMATRIX& world, const D3DMATRIX& view,
                     const D3DMATRIX& projection, const LightingSetup& lighting, std::vector<RasterVertex>& out)
{
    // The combined matrix applies view and then projection. It and the eye position are computed
    // once per call, not once per vertex.
    const D3DMATRIX viewProjection = multiply(view, projection);
    const Vec3 eye = eyePosition(view);
    // Resizing reuses the caller's storage from earlier draws.
    out.resize(nCount);
    for (std::uint32_t i = 0; i < nCount; ++i) {
        const Vec3 p = transformPoint(readAt<Vec3>(in.pPosition, in.nPositionStride, i), world);
        RasterVertex& v = out[i];
        const D3DMATRIX& m = viewProjection;
        v.x = p.x * m._11 + p.y * m._21 + p.z * m._31 + m._41;
        v.y = p.x * m._12 + p.y * m._22 + p.z * m._32 + m._42;
        v.z = p.x * m._13 + p.y * m._23 + p.z * m._33 + m._43;
        v.w = p.x * m._14 + p.y * m._24 + p.z * m._34 + m._44;

        // Without diffuse input a vertex is opaque white.
        D3DCOLORVALUE vertexColor{1.0f, 1.0f, 1.0f, 1.0f};
        if (in.pDiffuse != nullptr) {
            const std::uint32_t n = readAt<std::uint32_t>(in.pDiffuse, in.nDiffuseStride, i);
            const Rgb c = fromArgb(n);
            vertexColor = {c.r, c.g, c.b, static_cast<float>(n >> 24) / 255.0f};
        }
        if (lighting.bLighting) {
            // With colour vertices on, a vertex's own colour stands for the
            // material's diffuse colour.
            const D3DCOLORVALUE& diffuseMaterial =
                lighting.bColorVertex && in.pDiffuse != nullptr ? vertexColor : lighting.material.dcvDiffuse;
            const bool bNormals = in.pNormal != nullptr;
            // Without normals the normal is zero, so only ambient and emissive light reach the
            // vertex.
            const Vec3 n = bNormals ? transformNormal(readAt<Vec3>(in.pNormal, in.nNormalStride, i), world) : Vec3{0, 0, 0};
            const LitColor lit = light(lighting, p, n, eye, diffuseMaterial);
            v.r = lit.diffuse.r;
            v.g = lit.diffuse.g;
            v.b = lit.diffuse.b;
            v.a = lit.alpha;
            v.sr = lit.specular.r;
            v.sg = lit.specular.g;
            v.sb = lit.specular.b;
        } else {
            v.r = vertexColor.r;
            v.g = vertexColor.g;
            v.b = vertexColor.b;
            v.a = vertexColor.a;
            // Unlit vertices carry no specular colour.
            v.sr = v.sg = v.sb = 0.0f;
        }
        if (in.pTexCoord != nullptr) {
            const auto uv = readAt<std::array<float, 2>>(in.pTexCoord, in.nTexCoordStride, i);
            v.u = uv[0];
            v.v = uv[1];
        } else {
            // Without texture input the coordinates are 0,0.
            v.u = v.v = 0.0f;
        }
    }
}

} // namespace rq5d3d
