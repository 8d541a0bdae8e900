/*
 * Declares, inside namespace rq5dd, the DirectDraw 7 records, result codes, flags and surface
 * interfaces that the 3D device and engine compile against. Using-declarations then lift the types
 * to global names. The numeric values match the full declarations in ddraw.h and com.h, so a
 * result or flag tested by a caller means the same thing under either header. Here the
 * pixel-format and surface-description fields are plain members, and only the pitch and linear
 * size share storage.
 */
#pragma once
// The few DirectDraw 7 surface calls the 3D device and the 3D engine need,
// until the DirectDraw stand-in lands. Kept in a namespace of its own so that
// it can never clash with the stand-in in one program; the global names below
// are what the device and the engine are written against.
#include <cstdint>

#include "win32/types.h"

namespace rq5dd
{

struct GUID
{
    std::uint32_t Data1;
    std::uint16_t Data2;
    std::uint16_t Data3;
    std::uint8_t Data4[8];
};

// Compares field by field rather than by memory, so two GUIDs are equal exactly when all sixteen
// bytes of data agree.
inline bool operator==(const GUID& a, const GUID& b)
{
    if (a.Data1 != b.Data1 || a.Data2 != b.Data2 || a.Data3 != b.Data3) {
        return false;
    }
    for (int i = 0; i < 8; ++i) {
        if (a.Data4[i] != b.Data4[i]) {
            return false;
        }
    }
    return true;
}

struct RECT
{
    LONG left;
    LONG top;
    LONG right;
    LONG bottom;
};

struct DDPIXELFORMAT
{
    DWORD dwSize;
    DWORD dwFlags;
    DWORD dwFourCC;
    DWORD dwRGBBitCount;
    DWORD dwRBitMask;
    DWORD dwGBitMask;
    DWORD dwBBitMask;
    DWORD dwRGBAlphaBitMask;
};

struct DDCOLORKEY
{
    DWORD dwColorSpaceLowValue;
    DWORD dwColorSpaceHighValue;
};

struct DDSCAPS2
{
    DWORD dwCaps;
    DWORD dwCaps2;
    DWORD dwCaps3;
    DWORD dwCaps4;
};

struct DDSURFACEDESC2
{
    DWORD dwSize;
    DWORD dwFlags;
    DWORD dwHeight;
    DWORD dwWidth;
    // Which member is meaningful follows the DDSD_PITCH or DDSD_LINEARSIZE flag in dwFlags. The
    // pitch gives the bytes from one row to the next, and the linear size gives a whole compressed
    // surface's bytes.
    union {
        LONG lPitch;
        DWORD dwLinearSize;
    };
    DWORD dwBackBufferCount;
    DWORD dwMipMapCount;
    DWORD dwAlphaBitDepth;
    DWORD dwReserved;
    void* lpSurface;
    DDCOLORKEY ddckCKDestOverlay;
    DDCOLORKEY ddckCKDestBlt;
    DDCOLORKEY ddckCKSrcOverlay;
    DDCOLORKEY ddckCKSrcBlt;
    DDPIXELFORMAT ddpfPixelFormat;
    DDSCAPS2 ddsCaps;
    DWORD dwTextureStage;
};

// The destructor is protected, so an object is ended through Release and never by deleting an
// interface pointer.
class IUnknown
{
public:
    virtual HRESULT QueryInterface(const GUID& riid, void** ppOut) = 0;
    virtual ULONG AddRef() = 0;
    virtual ULONG Release() = 0;

protected:
    virtual ~IUnknown() = default;
};

class IDirectDrawSurface7 : public IUnknown
{
public:
    // pBltFx is left untyped because this header declares no blit-effects record.
    virtual HRESULT Blt(RECT* pDestRect, IDirectDrawSurface7* pSource, RECT* pSourceRect, DWORD dwFlags,
                        void* pBltFx) = 0;
    virtual HRESULT GetSurfaceDesc(DDSURFACEDESC2* pDesc) = 0;
    virtual HRESULT Lock(RECT* pRect, DDSURFACEDESC2* pDesc, DWORD dwFlags, HANDLE hEvent) = 0;
    virtual HRESULT Unlock(RECT* pRect) = 0;
};

class IDirectDraw7 : public IUnknown
{
public:
    virtual HRESULT CreateSurface(DDSURFACEDESC2* pDesc, IDirectDrawSurface7** ppSurface, IUnknown* pOuter) = 0;
};

} // namespace rq5dd

using rq5dd::DDPIXELFORMAT;
using rq5dd::DDSCAPS2;
using rq5dd::DDSURFACEDESC2;
using rq5dd::GUID;
using rq5dd::IDirectDraw7;
using rq5dd::IDirectDrawSurface7;
using rq5dd::IUnknown;
using rq5dd::RECT;
using REFIID = const GUID&;

constexpr HRESULT DD_OK = 0;
// These equal E_FAIL, E_INVALIDARG and E_OUTOFMEMORY in com.h.
constexpr HRESULT DDERR_GENERIC = static_cast<HRESULT>(0x80004005u);
constexpr HRESULT DDERR_INVALIDPARAMS = static_cast<HRESULT>(0x80070057u);
constexpr HRESULT DDERR_OUTOFMEMORY = static_cast<HRESULT>(0x8007000Eu);
// Equals 0x88760000 | 430, the code that ddraw.h builds with MakeDDResult(430).
constexpr HRESULT DDERR_SURFACEBUSY = static_cast<HRESULT>(0x887601AEu);
constexpr HRESULT E_NOINTERFACE = static_cast<HRESULT>(0x80004002u);

// A result fails when it is negative as a signed 32-bit value, so 0x80004005 fails and both 0 and
// 1 succeed.
constexpr bool FAILED(HRESULT hr) { return hr < 0; }
constexpr bool SUCCEEDED(HRESULT hr) { return hr >= 0; }

// {15E65EC0-3B9C-11D2-B92F-00609797EA5B}
constexpr GUID IID_IDirectDraw7 = {0x15e65ec0u, 0x3b9cu, 0x11d2u, {0xb9, 0x2f, 0x00, 0x60, 0x97, 0x97, 0xea, 0x5b}};

constexpr DWORD DDSD_CAPS = 0x1;
constexpr DWORD DDSD_HEIGHT = 0x2;
constexpr DWORD DDSD_WIDTH = 0x4;
constexpr DWORD DDSD_PITCH = 0x8;
constexpr DWORD DDSD_PIXELFORMAT = 0x1000;
constexpr DWORD DDSD_MIPMAPCOUNT = 0x20000;
constexpr DWORD DDSD_LINEARSIZE = 0x80000;

constexpr DWORD DDSCAPS_COMPLEX = 0x8;
constexpr DWORD DDSCAPS_TEXTURE = 0x1000;
constexpr DWORD DDSCAPS_SYSTEMMEMORY = 0x800;
constexpr DWORD DDSCAPS_MIPMAP = 0x400000;
constexpr DWORD DDSCAPS2_TEXTUREMANAGE = 0x10;

constexpr DWORD DDPF_ALPHAPIXELS = 0x1;
constexpr DWORD DDPF_FOURCC = 0x4;
constexpr DWORD DDPF_PALETTEINDEXED4 = 0x8;
constexpr DWORD DDPF_PALETTEINDEXED8 = 0x20;
constexpr DWORD DDPF_RGB = 0x40;

constexpr DWORD DDLOCK_WAIT = 0x1;
constexpr DWORD DDLOCK_WRITEONLY = 0x20;
constexpr DWORD DDBLT_WAIT = 0x1000000;

// Typed DWORD here, while ddraw.h types them as HRESULT, but the values are the same.
constexpr DWORD DDENUMRET_CANCEL = 0;
constexpr DWORD DDENUMRET_OK = 1;

// Packs the same way as the d3d7.h version, so MAKEFOURCC('D','X','T','1') gives 0x31545844 under
// either header.
constexpr DWORD MAKEFOURCC(char a, char b, char c, char d)
{
    return static_cast<DWORD>(static_cast<std::uint8_t>(a)) | (static_cast<DWORD>(static_cast<std::uint8_t>(b)) << 8) |
           (static_cast<DWORD>(static_cast<std::uint8_t>(c)) << 16) |
           (static_cast<DWORD>(static_cast<std::uint8_t>(d)) << 24);
}
