#pragma once
// The 3D engine's device object over the caller's Direct3D 7 device.
//
// Library entry points (IK3D.so):
//   CreateInstance(IDirect3DDevice7*) -> ITrelvik3D* with one reference, or
//     null; the device is held with a reference.
//   CreateCoordinate() -> a new root ICoordinate with one reference.
//   CreateMatrixStack(nCapacity) -> an IMatrixStack with one reference and
//     nCapacity entries (the base entry the identity), or null.
#include "ICammera.h"
#include "IGeometry.h"
#include "ILight.h"
#include "IMaterial.h"
#include "IShape.h"
#include "ITexture.h"
#include "K3DExport.h"

constexpr std::uint32_t IID_ITrelvik3D = KInterfaceId(0x2c, 0x545c);

// Owned by the caller: the device keeps only its address and adds no
// reference to it or its shape. Both must stay alive while listed, which is
// for the device's whole life: the render list only grows.
struct RenderItem
{
    D3DMATRIX** m_ppMatrices; // 1 to 4 world matrices (WORLD, WORLD1..3)
    DWORD m_nMatrixCount;     // any other count keeps the matrices set before
    IShape* m_pShape;
};

// A caller's block of pixels for CreateTexture. Textures are square.
struct TextureDesc
{
    const void* m_pPixels;
    DWORD m_nEdge;
    DWORD m_nUnused;
    DWORD m_nMipLevels; // 0 for none; only the top level gets pixels
    DWORD m_nKind;      // 3 R5G6B5 .. 8 32-bit, 9 .. 13 DXT1 .. DXT5
    BYTE m_bAlpha;      // picks the stand-in format of a DXT kind
};

constexpr DWORD TEXTURE_KIND_R5G6B5 = 3;
constexpr DWORD TEXTURE_KIND_X1R5G5B5 = 4;
constexpr DWORD TEXTURE_KIND_A1R5G5B5 = 5;
constexpr DWORD TEXTURE_KIND_A4R4G4B4 = 6;
constexpr DWORD TEXTURE_KIND_R8G8B8 = 7;
constexpr DWORD TEXTURE_KIND_32BIT = 8;
constexpr DWORD TEXTURE_KIND_DXT1 = 9;

class K3D_API ITrelvik3D : public IKUnknown
{
public:
    virtual KSTATUS Reserved1(DWORD nA, DWORD nB) = 0;
    virtual KSTATUS CreateCamera(ICammera** ppCamera) = 0;
    virtual KSTATUS CreateLight(ILight** ppLight) = 0;
    // Kind 0 an IOptimizeGeometry, kind 1 an INormalGeometry.
    virtual KSTATUS CreateGeometry(DWORD nKind, IGeometry** ppGeometry) = 0;
    virtual KSTATUS CreateShape(IShape** ppShape) = 0;
    virtual KSTATUS CreateMaterial(IMaterial** ppMaterial) = 0;
    virtual KSTATUS CreateTexture(const TextureDesc* pDesc, ITexture** ppTexture) = 0;
    // One frame: viewport, view and projection, lights, clear, every render
    // item. On a failure the scene is closed again before -1 is returned.
    virtual KSTATUS Render(ICammera* pCamera) = 0;
    // Device light indices start at 0 and are reused oldest-first.
    virtual KSTATUS AddLight(ILight* pLight) = 0;
    virtual KSTATUS RemoveLight(ILight* pLight) = 0;
    virtual DWORD GetLightCount() = 0;
    virtual DWORD GetEnabledLightCount() = 0;
    virtual KSTATUS Reserved2(DWORD nA, DWORD nB) = 0;
    virtual KSTATUS Reserved3(DWORD nA, DWORD nB) = 0;
    virtual KSTATUS AddRenderItems(RenderItem** ppItems, DWORD nCount) = 0;
    virtual KSTATUS SetFlag(BYTE nFlag) = 0;
    virtual BYTE GetFlag() = 0;
    // Places 0 and 1 hold any object with a reference until replaced or the
    // device is destroyed.
    virtual KSTATUS SetAttachment(DWORD nPlace, IKUnknown* pObject) = 0;
    virtual KSTATUS GetAttachment(DWORD nPlace, IKUnknown** ppObject) = 0;
    virtual KSTATUS SetClearColor(float fRed, float fGreen, float fBlue, float fAlpha) = 0;
    virtual KSTATUS AddClearRects(const D3DRECT* pRects, DWORD nCount) = 0;
    virtual KSTATUS SetClearDepth(float fDepth, DWORD nStencil) = 0;
    virtual KSTATUS Reserved4(DWORD nA) = 0;
    virtual KSTATUS Reserved5(DWORD nA, DWORD nB) = 0;
};

extern "C" {
K3D_API ITrelvik3D* CreateInstance(IDirect3DDevice7* pDevice);
K3D_API ICoordinate* CreateCoordinate();
K3D_API IMatrixStack* CreateMatrixStack(DWORD nCapacity);
}

using PFN_K3DCreateInstance = ITrelvik3D* (*)(IDirect3DDevice7* pDevice);
