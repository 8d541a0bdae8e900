#pragma once
// Vertex data of a shape. The format word: GEOF_* bits and, in the high 16
// bits, the number of weights (with GEOF_WEIGHTS) or of texture sets (with
// GEOF_TEXCOORD).
#include "IShape.h"
#include "K3DExport.h"

constexpr std::uint32_t IID_IGeometry = KInterfaceId(0x2c, 0x5458);

constexpr DWORD GEOF_NORMAL = 0x2;
constexpr DWORD GEOF_DIFFUSE = 0x4;
constexpr DWORD GEOF_TEXCOORD = 0x10;
constexpr DWORD GEOF_WEIGHTS = 0x20;

constexpr DWORD geometryFormat(DWORD nBits, DWORD nCount) { return nBits | (nCount << 16); }

class K3D_API IGeometry : public IKUnknown
{
public:
    virtual DWORD GetFormat() = 0;
    virtual DWORD GetVertexCount() = 0;
    virtual KSTATUS Draw(IShape* pShape) = 0;
};
