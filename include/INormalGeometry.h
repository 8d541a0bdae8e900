#pragma once
// Geometry in plain arrays, drawn with strided indexed primitives. Without
// the copy flag the arrays stay the caller's and must outlive the geometry's
// use; with it the geometry keeps copies of stride x vertex count bytes.
#include "IGeometry.h"

constexpr std::uint32_t IID_INormalGeometry = KInterfaceId(0x2c, 0x545a);

class K3D_API INormalGeometry : public IGeometry
{
public:
    // Sets the vertex format from this word alone (earlier calls leave no
    // bits behind); bit 0 of nFlags switches copying on.
    virtual KSTATUS SetFormat(BYTE nFlags, DWORD nFormat, DWORD nVertexCount) = 0;
    virtual KSTATUS SetPositions(const void* pData, DWORD nStride) = 0;
    virtual KSTATUS SetNormals(const void* pData, DWORD nStride) = 0;
    virtual KSTATUS SetDiffuse(const void* pData, DWORD nStride) = 0;
    virtual KSTATUS SetTexCoords(DWORD nSet, const void* pData, DWORD nStride) = 0;
    virtual KSTATUS GetPositions(void** ppData) = 0;
    virtual KSTATUS GetNormals(void** ppData) = 0;
    virtual KSTATUS GetDiffuse(void** ppData) = 0;
    virtual KSTATUS GetTexCoords(DWORD nSet, void** ppData) = 0;
};
