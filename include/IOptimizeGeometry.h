#pragma once
// Geometry in a device vertex buffer: Create (locked for writing), the
// setters, Optimize (drawable, no more writes).
#include "IGeometry.h"

constexpr std::uint32_t IID_IOptimizeGeometry = KInterfaceId(0x2c, 0x5459);

class K3D_API IOptimizeGeometry : public IGeometry
{
public:
    // At most three weights and one texture set.
    virtual KSTATUS Create(DWORD nFormat, DWORD nVertexCount) = 0;
    virtual KSTATUS Optimize() = 0;
    // Tightly packed arrays, one element per vertex.
    virtual KSTATUS SetPositions(const float* pPositions) = 0;
    virtual KSTATUS SetBlendWeights(const float* pWeights) = 0;
    virtual KSTATUS SetNormals(const float* pNormals) = 0;
    virtual KSTATUS SetDiffuse(const DWORD* pColors) = 0;
    virtual KSTATUS SetTexCoords(DWORD nSet, const float* pCoords) = 0;
    virtual DWORD GetFVF() = 0;
};
