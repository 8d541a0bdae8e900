#pragma once
// What the render pass draws: a geometry, a material, a texture, a
// primitive type and 16-bit vertex indices.
#include "IMaterial.h"
#include "ITexture.h"
#include "K3DExport.h"

constexpr std::uint32_t IID_IShape = KInterfaceId(0x2c, 0x543c);

class IGeometry;

class K3D_API IShape : public IKUnknown
{
public:
    // Null gives -1. Otherwise the held material (if any) is released and
    // the new one held with a reference.
    virtual KSTATUS SetMaterial(IMaterial* pMaterial) = 0;
    // The same rule for the texture.
    virtual KSTATUS SetTexture(ITexture* pTexture) = 0;
    // Kept for the caller; the engine gives them no meaning.
    virtual KSTATUS SetDrawParameters(BYTE nParameter, DWORD nValue) = 0;
    virtual DWORD GetDrawParameter() = 0;
    virtual KSTATUS SetGeometry(IGeometry* pGeometry) = 0;
    virtual KSTATUS GetGeometry(IGeometry** ppGeometry) = 0;
    // With a reference, or null.
    virtual IMaterial* GetMaterial() = 0;
    virtual ITexture* GetTexture() = 0;
    virtual KSTATUS SetPrimitiveType(DWORD nType) = 0;
    virtual DWORD GetPrimitiveType() = 0;
    // Copies nCount indices to positions nStart onward, growing the array to
    // nStart + nCount when needed; the index count never shrinks, and
    // positions skipped over hold 0.
    virtual KSTATUS SetIndices(const WORD* pIndices, DWORD nStart, DWORD nCount) = 0;
    virtual KSTATUS Reserved1(DWORD nA) = 0;
    virtual KSTATUS Reserved2(DWORD nA, DWORD nB) = 0;
    virtual KSTATUS Reserved3(DWORD nA) = 0;
    virtual KSTATUS Reserved4(DWORD nA, DWORD nB) = 0;
    virtual DWORD GetIndexCount() = 0;
    virtual KSTATUS GetIndices(DWORD* pCount, WORD** ppIndices) = 0;
    virtual KSTATUS Draw() = 0;
};
