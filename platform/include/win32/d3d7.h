/*
 * Declares the Direct3D 7 records, enumerations, constants and the vertex-buffer and device
 * interfaces that the engine hands its drawing through, on top of the DirectDraw declarations it
 * includes. The engine fills plain records such as matrices, lights, materials and viewports and
 * passes them by pointer to the device's setters. It then draws indexed primitives either from
 * separate attribute streams, each a pointer and a stride, or from a vertex buffer it has locked
 * and filled. A flexible-vertex-format word says which attributes a vertex carries and how many
 * texture-coordinate sets it has.
 */
#pragma once
// The Direct3D 7 immediate-mode calls, types and states that the 3D engine
// uses, declared for our software device (platform/src/d3d). Only these are
// offered: anything else fails loudly.
#include <cstdint>

#include "win32/ddraw.h"
#include "win32/types.h"

using D3DVALUE = float;
using D3DCOLOR = DWORD;

struct D3DVECTOR
{
    float x;
    float y;
    float z;
};

// Row-major, used with row vectors: p' = p * M.
struct D3DMATRIX
{
    // A point transforms as p' = p * M, so for the point (x, y, z, 1) the new x is x*_11 + y*_21 +
    // z*_31 + _41. A translation therefore sits in _41, _42 and _43.
    float _11, _12, _13, _14;
    float _21, _22, _23, _24;
    float _31, _32, _33, _34;
    float _41, _42, _43, _44;
};

struct D3DCOLORVALUE
{
    float r;
    float g;
    float b;
    float a;
};

struct D3DRECT
{
    LONG x1;
    LONG y1;
    LONG x2;
    LONG y2;
};

// dwX and dwY are the top-left pixel of the viewport and dwWidth and dwHeight its size. dvMinZ and
// dvMaxZ bound the depth range that drawn points are mapped into.
struct D3DVIEWPORT7
{
    DWORD dwX;
    DWORD dwY;
    DWORD dwWidth;
    DWORD dwHeight;
    float dvMinZ;
    float dvMaxZ;
};

enum D3DLIGHTTYPE : std::int32_t
{
    D3DLIGHT_POINT = 1,
    D3DLIGHT_SPOT = 2,
    D3DLIGHT_DIRECTIONAL = 3,
};

struct D3DLIGHT7
{
    // Holds a D3DLIGHTTYPE value as a plain 32-bit integer, so the record's layout does not depend
    // on how big the compiler makes an enum.
    std::int32_t dltType;
    D3DCOLORVALUE dcvDiffuse;
    D3DCOLORVALUE dcvSpecular;
    D3DCOLORVALUE dcvAmbient;
    D3DVECTOR dvPosition;
    D3DVECTOR dvDirection;
    float dvRange;
    float dvFalloff;
    float dvAttenuation0;
    float dvAttenuation1;
    float dvAttenuation2;
    float dvTheta;
    float dvPhi;
};

struct D3DMATERIAL7
{
    D3DCOLORVALUE dcvDiffuse;
    D3DCOLORVALUE dcvAmbient;
    D3DCOLORVALUE dcvSpecular;
    D3DCOLORVALUE dcvEmissive;
    float dvPower;
};

// Attribute i of a stream is read at lpvData plus i * dwStride bytes. With a stride of 12, the
// position of vertex 3 starts 36 bytes in.
struct D3DDP_PTRSTRIDE
{
    void* lpvData;
    DWORD dwStride;
};

constexpr int D3DDP_MAXTEXCOORD = 8;

// Each attribute has its own pointer and stride, and the format word passed with the record
// decides which members are read. At most D3DDP_MAXTEXCOORD sets of texture coordinates fit.
struct D3DDRAWPRIMITIVESTRIDEDDATA
{
    D3DDP_PTRSTRIDE position;
    D3DDP_PTRSTRIDE normal;
    D3DDP_PTRSTRIDE diffuse;
    D3DDP_PTRSTRIDE specular;
    D3DDP_PTRSTRIDE textureCoords[D3DDP_MAXTEXCOORD];
};

enum D3DPRIMITIVETYPE : std::int32_t
{
    D3DPT_POINTLIST = 1,
    D3DPT_LINELIST = 2,
    D3DPT_LINESTRIP = 3,
    D3DPT_TRIANGLELIST = 4,
    D3DPT_TRIANGLESTRIP = 5,
    D3DPT_TRIANGLEFAN = 6,
};

enum D3DTRANSFORMSTATETYPE : std::int32_t
{
    D3DTRANSFORMSTATE_WORLD = 1,
    D3DTRANSFORMSTATE_VIEW = 2,
    D3DTRANSFORMSTATE_PROJECTION = 3,
    D3DTRANSFORMSTATE_WORLD1 = 4,
    D3DTRANSFORMSTATE_WORLD2 = 5,
    D3DTRANSFORMSTATE_WORLD3 = 6,
};

enum D3DRENDERSTATETYPE : std::int32_t
{
    D3DRENDERSTATE_TEXTUREPERSPECTIVE = 4,
    D3DRENDERSTATE_ZENABLE = 7,
    D3DRENDERSTATE_FILLMODE = 8,
    D3DRENDERSTATE_SHADEMODE = 9,
    D3DRENDERSTATE_ZWRITEENABLE = 14,
    D3DRENDERSTATE_ALPHATESTENABLE = 15,
    D3DRENDERSTATE_CULLMODE = 22,
    D3DRENDERSTATE_DITHERENABLE = 26,
    D3DRENDERSTATE_ALPHABLENDENABLE = 27,
    D3DRENDERSTATE_SPECULARENABLE = 29,
    D3DRENDERSTATE_COLORKEYENABLE = 41,
    D3DRENDERSTATE_CLIPPING = 136,
    D3DRENDERSTATE_LIGHTING = 137,
    D3DRENDERSTATE_AMBIENT = 139,
    D3DRENDERSTATE_COLORVERTEX = 141,
};

enum D3DTEXTURESTAGESTATETYPE : std::int32_t
{
    D3DTSS_COLOROP = 1,
    D3DTSS_COLORARG1 = 2,
    D3DTSS_COLORARG2 = 3,
    D3DTSS_MAGFILTER = 16,
    D3DTSS_MINFILTER = 17,
    D3DTSS_MIPFILTER = 18,
};

constexpr DWORD D3DZB_FALSE = 0;
constexpr DWORD D3DZB_TRUE = 1;
constexpr DWORD D3DCULL_NONE = 1;
constexpr DWORD D3DCULL_CW = 2;
constexpr DWORD D3DCULL_CCW = 3;
constexpr DWORD D3DFILL_SOLID = 3;
constexpr DWORD D3DSHADE_FLAT = 1;
constexpr DWORD D3DSHADE_GOURAUD = 2;
constexpr DWORD D3DTFN_POINT = 1;
constexpr DWORD D3DTFN_LINEAR = 2;
constexpr DWORD D3DTFG_POINT = 1;
constexpr DWORD D3DTFG_LINEAR = 2;
constexpr DWORD D3DTFP_NONE = 1;
constexpr DWORD D3DTFP_POINT = 2;
constexpr DWORD D3DTFP_LINEAR = 3;
constexpr DWORD D3DTA_DIFFUSE = 0;
constexpr DWORD D3DTA_CURRENT = 1;
constexpr DWORD D3DTA_TEXTURE = 2;
constexpr DWORD D3DTOP_DISABLE = 1;
constexpr DWORD D3DTOP_SELECTARG1 = 2;
constexpr DWORD D3DTOP_SELECTARG2 = 3;
constexpr DWORD D3DTOP_MODULATE = 4;

// These are bits and may be combined, for example D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER clears colour
// and depth in one call.
constexpr DWORD D3DCLEAR_TARGET = 0x1;
constexpr DWORD D3DCLEAR_ZBUFFER = 0x2;

constexpr DWORD D3DFVF_XYZ = 0x2;
constexpr DWORD D3DFVF_XYZB1 = 0x6;
constexpr DWORD D3DFVF_XYZB2 = 0x8;
constexpr DWORD D3DFVF_XYZB3 = 0xa;
// The position kinds are compared as values of (fvf & D3DFVF_POSITION_MASK), not tested bit by
// bit. D3DFVF_XYZB1 (0x6) contains the bit of D3DFVF_XYZ (0x2), so testing fvf & D3DFVF_XYZ would
// match it too.
constexpr DWORD D3DFVF_POSITION_MASK = 0xe;
constexpr DWORD D3DFVF_NORMAL = 0x10;
constexpr DWORD D3DFVF_DIFFUSE = 0x40;
constexpr DWORD D3DFVF_SPECULAR = 0x80;
// The texture-set count is (fvf & D3DFVF_TEXCOUNT_MASK) >> D3DFVF_TEXCOUNT_SHIFT. For D3DFVF_XYZ |
// D3DFVF_NORMAL | D3DFVF_TEX1 = 0x112 this gives 1 set, and the position kind is 0x112 & 0xe =
// 0x2.
constexpr DWORD D3DFVF_TEXCOUNT_MASK = 0xf00;
constexpr DWORD D3DFVF_TEXCOUNT_SHIFT = 8;
constexpr DWORD D3DFVF_TEX1 = 0x100;

constexpr HRESULT D3D_OK = 0;
// The value is negative as an HRESULT, so FAILED() is true for it.
constexpr HRESULT D3DERR_INVALIDCALL = static_cast<HRESULT>(0x887602b8u);

// Pixel formats the texture classes of the engine also name.
constexpr DWORD DDPF_PALETTEINDEXED4 = 0x8;
constexpr DWORD DDPF_PALETTEINDEXED8 = 0x20;

// Packs a into the lowest byte and d into the highest, so MAKEFOURCC('A','B','C','D') is
// 0x44434241. Each char goes through BYTE first so that a char above 127 cannot sign-extend into
// the higher bytes.
constexpr DWORD MAKEFOURCC(char a, char b, char c, char d)
{
    return static_cast<DWORD>(static_cast<BYTE>(a)) | (static_cast<DWORD>(static_cast<BYTE>(b)) << 8) |
           (static_cast<DWORD>(static_cast<BYTE>(c)) << 16) | (static_cast<DWORD>(static_cast<BYTE>(d)) << 24);
}

// Lock returns a pointer to the buffer's vertices and their size, and Unlock ends the writing.
// DrawIndexedPrimitiveVB then reads them starting at its dwStartVertex.
class IDirect3DVertexBuffer7 : public IUnknown
{
public:
    virtual HRESULT Lock(DWORD dwFlags, void** ppData, DWORD* pdwSize) = 0;
    virtual HRESULT Unlock() = 0;
    virtual HRESULT Optimize(IDirect3DDevice7* pDevice, DWORD dwFlags) = 0;
    virtual HRESULT GetVertexBufferDesc(D3DVERTEXBUFFERDESC* pDesc) = 0;
};

class IDirect3DDevice7 : public IUnknown
{
public:
    virtual HRESULT GetDirect3D(IDirect3D7** ppDirect3D) = 0;
    virtual HRESULT EnumTextureFormats(LPD3DENUMPIXELFORMATSCALLBACK pfnCallback, void* pContext) = 0;
    virtual HRESULT GetRenderTarget(IDirectDrawSurface7** ppSurface) = 0;
    virtual HRESULT BeginScene() = 0;
    virtual HRESULT EndScene() = 0;
    virtual HRESULT Clear(DWORD dwCount, D3DRECT* pRects, DWORD dwFlags, D3DCOLOR dwColor, float dvZ,
                          DWORD dwStencil) = 0;
    virtual HRESULT SetTransform(D3DTRANSFORMSTATETYPE eState, D3DMATRIX* pMatrix) = 0;
    virtual HRESULT SetViewport(D3DVIEWPORT7* pViewport) = 0;
    virtual HRESULT SetMaterial(D3DMATERIAL7* pMaterial) = 0;
    virtual HRESULT SetLight(DWORD dwIndex, D3DLIGHT7* pLight) = 0;
    virtual HRESULT LightEnable(DWORD dwIndex, BOOL bEnable) = 0;
    virtual HRESULT SetRenderState(D3DRENDERSTATETYPE eState, DWORD dwValue) = 0;
    virtual HRESULT SetTexture(DWORD dwStage, IDirectDrawSurface7* pTexture) = 0;
    virtual HRESULT SetTextureStageState(DWORD dwStage, D3DTEXTURESTAGESTATETYPE eState, DWORD dwValue) = 0;
    // The indices are 16-bit, so one call can reach at most 65536 vertices, and dwIndexCount
    // counts indices rather than primitives. For example, a triangle list of 12 indices draws 4
    // triangles.
    virtual HRESULT DrawIndexedPrimitiveStrided(D3DPRIMITIVETYPE eType, DWORD dwFVF,
                                                D3DDRAWPRIMITIVESTRIDEDDATA* pData, DWORD dwVertexCount,
                                                WORD* pIndices, DWORD dwIndexCount, DWORD dwFlags) = 0;
    virtual HRESULT DrawIndexedPrimitiveVB(D3DPRIMITIVETYPE eType, IDirect3DVertexBuffer7* pBuffer,
                                           DWORD dwStartVertex, DWORD dwVertexCount, WORD* pIndices,
                                           DWORD dwIndexCount, DWORD dwFlags) = 0;
};
