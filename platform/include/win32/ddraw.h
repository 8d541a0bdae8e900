#pragma once
// The DirectDraw 7 stand-in: display driver and mode enumeration, surfaces in
// memory with Lock/Unlock, Flip, Blt, colour keys, pixel formats and lost
// surfaces, and the Direct3D 7 enumeration reached from the DirectDraw
// object. Only the calls the game, its canvas, the video component and the 3D
// hosts make are declared. A Flip of the primary surface, and any blit onto
// it, hands the frame to the platform display (window or headless mailbox).
//
// The display's pixel format is RGB565, or RGB555 when the environment
// variable RQ5_DISPLAY_FORMAT is "RGB555" when the DirectDraw object is made.
// Tests make chosen calls fail through platformShouldFail (platform/failure.h):
// see docs/display.md for the switch names.
#include "win32/com.h"
#include "win32/types.h"

struct KPlatformMonitor;
using HMONITOR = KPlatformMonitor*;
using COLORREF = DWORD;

class IDirectDraw;
class IDirectDraw7;
class IDirectDrawSurface7;
class IDirect3D7;
// Made by the Direct3D device of the 3D layer.
class IDirect3DDevice7;
class IDirect3DVertexBuffer7;

// ---------------------------------------------------------------------------
// Interface and device ids

// IID_IDirectDraw7 has the value the game's callers know; the other ids are
// this layer's own.
constexpr IID IID_IDirectDraw7 = {0x15E65EC0, 0x3B9C, 0x11D2, {0xB9, 0x2F, 0x00, 0x60, 0x97, 0x97, 0xEA, 0x5B}};
constexpr IID IID_IDirectDraw = {0x52513501, 0x0D0D, 0x4B51, {0x80, 0x01, 0x52, 0x51, 0x35, 0x00, 0x00, 0x01}};
constexpr IID IID_IDirectDrawSurface7 = {0x52513502, 0x0D0D, 0x4B51, {0x80, 0x01, 0x52, 0x51, 0x35, 0x00, 0x00, 0x02}};
constexpr IID IID_IDirect3D7 = {0x52513503, 0x0D0D, 0x4B51, {0x80, 0x01, 0x52, 0x51, 0x35, 0x00, 0x00, 0x03}};
// The Direct3D devices: the stand-in lists the software one.
constexpr IID IID_IDirect3DRGBDevice = {0x52513510, 0x0D0D, 0x4B51, {0x80, 0x01, 0x52, 0x51, 0x35, 0x00, 0x00, 0x10}};
constexpr IID IID_IDirect3DHALDevice = {0x52513511, 0x0D0D, 0x4B51, {0x80, 0x01, 0x52, 0x51, 0x35, 0x00, 0x00, 0x11}};
constexpr IID IID_IDirect3DTnLHalDevice = {0x52513512, 0x0D0D, 0x4B51, {0x80, 0x01, 0x52, 0x51, 0x35, 0x00, 0x00, 0x12}};

// ---------------------------------------------------------------------------
// Results

constexpr HRESULT MakeDDResult(DWORD nCode)
{
    return static_cast<HRESULT>(0x88760000u | nCode);
}

constexpr HRESULT DD_OK = 0;
constexpr HRESULT DD_FALSE = S_FALSE;
constexpr HRESULT DDERR_GENERIC = E_FAIL;
constexpr HRESULT DDERR_INVALIDPARAMS = E_INVALIDARG;
constexpr HRESULT DDERR_OUTOFMEMORY = E_OUTOFMEMORY;
constexpr HRESULT DDERR_UNSUPPORTED = E_NOTIMPL;
constexpr HRESULT DDERR_INVALIDCAPS = MakeDDResult(100);
constexpr HRESULT DDERR_INVALIDMODE = MakeDDResult(120);
constexpr HRESULT DDERR_INVALIDOBJECT = MakeDDResult(130);
constexpr HRESULT DDERR_INVALIDPIXELFORMAT = MakeDDResult(145);
constexpr HRESULT DDERR_INVALIDRECT = MakeDDResult(150);
constexpr HRESULT DDERR_NOCOOPERATIVELEVELSET = MakeDDResult(212);
constexpr HRESULT DDERR_NOEXCLUSIVEMODE = MakeDDResult(225);
constexpr HRESULT DDERR_NOTFOUND = MakeDDResult(255);
constexpr HRESULT DDERR_OUTOFVIDEOMEMORY = MakeDDResult(380);
constexpr HRESULT DDERR_COLORKEYNOTSET = MakeDDResult(400);
constexpr HRESULT DDERR_SURFACEALREADYATTACHED = MakeDDResult(410);
constexpr HRESULT DDERR_SURFACEBUSY = MakeDDResult(430);
constexpr HRESULT DDERR_SURFACELOST = MakeDDResult(450);
constexpr HRESULT DDERR_UNSUPPORTEDFORMAT = MakeDDResult(510);
constexpr HRESULT DDERR_PRIMARYSURFACEALREADYEXISTS = MakeDDResult(564);
constexpr HRESULT DDERR_NOTFLIPPABLE = MakeDDResult(582);
constexpr HRESULT DDERR_NOTLOCKED = MakeDDResult(584);
constexpr HRESULT DDERR_UNSUPPORTEDMODE = MakeDDResult(590);

// Enumeration callbacks return one of these to go on or stop.
constexpr HRESULT DDENUMRET_CANCEL = 0;
constexpr HRESULT DDENUMRET_OK = 1;

// ---------------------------------------------------------------------------
// Flags

// DirectDrawEnumerateExA
constexpr DWORD DDENUM_ATTACHEDSECONDARYDEVICES = 0x1;
constexpr DWORD DDENUM_DETACHEDSECONDARYDEVICES = 0x2;
constexpr DWORD DDENUM_NONDISPLAYDEVICES = 0x4;

// SetCooperativeLevel
constexpr DWORD DDSCL_FULLSCREEN = 0x1;
constexpr DWORD DDSCL_ALLOWREBOOT = 0x2;
constexpr DWORD DDSCL_NORMAL = 0x8;
constexpr DWORD DDSCL_EXCLUSIVE = 0x10;
constexpr DWORD DDSCL_MULTITHREADED = 0x800;

// EnumDisplayModes
constexpr DWORD DDEDM_REFRESHRATES = 0x1;

// DDSURFACEDESC2::dwFlags: which fields are valid
constexpr DWORD DDSD_CAPS = 0x1;
constexpr DWORD DDSD_HEIGHT = 0x2;
constexpr DWORD DDSD_WIDTH = 0x4;
constexpr DWORD DDSD_PITCH = 0x8;
constexpr DWORD DDSD_BACKBUFFERCOUNT = 0x20;
constexpr DWORD DDSD_LPSURFACE = 0x800;
constexpr DWORD DDSD_PIXELFORMAT = 0x1000;
constexpr DWORD DDSD_CKSRCBLT = 0x10000;
constexpr DWORD DDSD_MIPMAPCOUNT = 0x20000;
constexpr DWORD DDSD_REFRESHRATE = 0x40000;
constexpr DWORD DDSD_LINEARSIZE = 0x80000;

// DDSCAPS2::dwCaps
constexpr DWORD DDSCAPS_BACKBUFFER = 0x4;
constexpr DWORD DDSCAPS_COMPLEX = 0x8;
constexpr DWORD DDSCAPS_FLIP = 0x10;
constexpr DWORD DDSCAPS_FRONTBUFFER = 0x20;
constexpr DWORD DDSCAPS_OFFSCREENPLAIN = 0x40;
constexpr DWORD DDSCAPS_PRIMARYSURFACE = 0x200;
constexpr DWORD DDSCAPS_SYSTEMMEMORY = 0x800;
constexpr DWORD DDSCAPS_TEXTURE = 0x1000;
constexpr DWORD DDSCAPS_3DDEVICE = 0x2000;
constexpr DWORD DDSCAPS_VIDEOMEMORY = 0x4000;
constexpr DWORD DDSCAPS_ZBUFFER = 0x20000;
constexpr DWORD DDSCAPS_MIPMAP = 0x400000;
constexpr DWORD DDSCAPS_LOCALVIDMEM = 0x10000000;
// DDSCAPS2::dwCaps2
constexpr DWORD DDSCAPS2_TEXTUREMANAGE = 0x10;

// DDPIXELFORMAT::dwFlags
constexpr DWORD DDPF_ALPHAPIXELS = 0x1;
constexpr DWORD DDPF_FOURCC = 0x4;
constexpr DWORD DDPF_RGB = 0x40;
constexpr DWORD DDPF_ZBUFFER = 0x400;

// Lock
constexpr DWORD DDLOCK_WAIT = 0x1;
constexpr DWORD DDLOCK_READONLY = 0x10;
constexpr DWORD DDLOCK_WRITEONLY = 0x20;
constexpr DWORD DDLOCK_NOSYSLOCK = 0x800;

// Blt
constexpr DWORD DDBLT_COLORFILL = 0x400;
constexpr DWORD DDBLT_KEYSRC = 0x8000;
constexpr DWORD DDBLT_WAIT = 0x1000000;

// Flip
constexpr DWORD DDFLIP_WAIT = 0x1;

// SetColorKey
constexpr DWORD DDCKEY_SRCBLT = 0x8;

// DDCAPS::dwCaps
constexpr DWORD DDCAPS_BLT = 0x40;
constexpr DWORD DDCAPS_BLTSTRETCH = 0x200;
constexpr DWORD DDCAPS_COLORKEY = 0x400000;
constexpr DWORD DDCAPS_BLTCOLORFILL = 0x4000000;

// Bit depths in D3DDEVICEDESC7
constexpr DWORD DDBD_16 = 0x400;
constexpr DWORD DDBD_24 = 0x200;
constexpr DWORD DDBD_32 = 0x100;

// ---------------------------------------------------------------------------
// Records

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

struct DDPIXELFORMAT
{
    DWORD dwSize;
    DWORD dwFlags;
    DWORD dwFourCC;
    union {
        DWORD dwRGBBitCount;
        DWORD dwZBufferBitDepth;
    };
    union {
        DWORD dwRBitMask;
        DWORD dwStencilBitDepth;
    };
    union {
        DWORD dwGBitMask;
        DWORD dwZBitMask;
    };
    union {
        DWORD dwBBitMask;
        DWORD dwStencilBitMask;
    };
    union {
        DWORD dwRGBAlphaBitMask;
        DWORD dwRGBZBitMask;
    };
};
static_assert(sizeof(DDPIXELFORMAT) == 32);

struct DDSURFACEDESC2
{
    DWORD dwSize;
    DWORD dwFlags;
    DWORD dwHeight;
    DWORD dwWidth;
    union {
        LONG lPitch;
        DWORD dwLinearSize;
    };
    union {
        DWORD dwBackBufferCount;
        DWORD dwDepth;
    };
    union {
        DWORD dwMipMapCount;
        DWORD dwRefreshRate;
    };
    DWORD dwAlphaBitDepth;
    DWORD dwReserved;
    LPVOID lpSurface;
    DDCOLORKEY ddckCKDestOverlay;
    DDCOLORKEY ddckCKDestBlt;
    DDCOLORKEY ddckCKSrcOverlay;
    DDCOLORKEY ddckCKSrcBlt;
    DDPIXELFORMAT ddpfPixelFormat;
    DDSCAPS2 ddsCaps;
    DWORD dwTextureStage;
};

// The blit effects the stand-in reads: the fill value of DDBLT_COLORFILL.
struct DDBLTFX
{
    DWORD dwSize;
    DWORD dwDDFX;
    DWORD dwROP;
    DWORD dwFillColor;
    DDCOLORKEY ddckDestColorkey;
    DDCOLORKEY ddckSrcColorkey;
};

// Driver capabilities; the size the game passes is 380 bytes.
struct DDCAPS
{
    DWORD dwSize;
    DWORD dwCaps;
    DWORD dwCaps2;
    DWORD dwCKeyCaps;
    DWORD dwFXCaps;
    DWORD dwPalCaps;
    DWORD dwVidMemTotal;
    DWORD dwVidMemFree;
    DDSCAPS2 ddsCaps;
    BYTE reserved[380 - 8 * 4 - sizeof(DDSCAPS2)];
};
static_assert(sizeof(DDCAPS) == 380);

struct D3DPRIMCAPS
{
    DWORD dwSize;
    DWORD dwMiscCaps;
    DWORD dwRasterCaps;
    DWORD dwZCmpCaps;
    DWORD dwSrcBlendCaps;
    DWORD dwDestBlendCaps;
    DWORD dwAlphaCmpCaps;
    DWORD dwShadeCaps;
    DWORD dwTextureCaps;
    DWORD dwTextureFilterCaps;
    DWORD dwTextureBlendCaps;
    DWORD dwTextureAddressCaps;
    DWORD dwStippleWidth;
    DWORD dwStippleHeight;
};

struct D3DDEVICEDESC7
{
    DWORD dwDevCaps;
    D3DPRIMCAPS dpcLineCaps;
    D3DPRIMCAPS dpcTriCaps;
    DWORD dwDeviceRenderBitDepth;
    DWORD dwDeviceZBufferBitDepth;
    DWORD dwMinTextureWidth;
    DWORD dwMinTextureHeight;
    DWORD dwMaxTextureWidth;
    DWORD dwMaxTextureHeight;
    DWORD dwMaxTextureRepeat;
    DWORD dwMaxTextureAspectRatio;
    DWORD dwMaxAnisotropy;
    float dvGuardBandLeft;
    float dvGuardBandTop;
    float dvGuardBandRight;
    float dvGuardBandBottom;
    float dvExtentsAdjust;
    DWORD dwStencilCaps;
    DWORD dwFVFCaps;
    DWORD dwTextureOpCaps;
    WORD wMaxTextureBlendStages;
    WORD wMaxSimultaneousTextures;
    DWORD dwMaxActiveLights;
    float dvMaxVertexW;
    GUID deviceGUID;
    WORD wMaxUserClipPlanes;
    WORD wMaxVertexBlendMatrices;
    DWORD dwVertexProcessingCaps;
    DWORD dwReserved1;
    DWORD dwReserved2;
    DWORD dwReserved3;
    DWORD dwReserved4;
};
static_assert(sizeof(D3DDEVICEDESC7) == 236);

struct D3DVERTEXBUFFERDESC
{
    DWORD dwSize;
    DWORD dwCaps;
    DWORD dwFVF;
    DWORD dwNumVertices;
};

// ---------------------------------------------------------------------------
// Callbacks

using LPDDENUMCALLBACKEXA = BOOL (*)(GUID* pGuid, LPSTR pszDescription, LPSTR pszName, LPVOID pContext,
                                     HMONITOR hMonitor);
using LPDDENUMMODESCALLBACK2 = HRESULT (*)(DDSURFACEDESC2* pMode, LPVOID pContext);
using LPD3DENUMDEVICESCALLBACK7 = HRESULT (*)(LPSTR pszDescription, LPSTR pszName, D3DDEVICEDESC7* pDesc,
                                               LPVOID pContext);
using LPD3DENUMPIXELFORMATSCALLBACK = HRESULT (*)(DDPIXELFORMAT* pFormat, LPVOID pContext);

// ---------------------------------------------------------------------------
// Interfaces

// The first DirectDraw interface: the stand-in's object answers it only to be
// asked for IDirectDraw7.
class IDirectDraw : public IUnknown
{
};

class IDirectDraw7 : public IUnknown
{
public:
    virtual HRESULT CreateSurface(DDSURFACEDESC2* pDesc, IDirectDrawSurface7** ppSurface, IUnknown* pOuter) = 0;
    // Calls back for each display mode (16-bit modes, 800x600 among them, and
    // the desktop's size) until the callback returns DDENUMRET_CANCEL.
    virtual HRESULT EnumDisplayModes(DWORD nFlags, DDSURFACEDESC2* pTemplate, LPVOID pContext,
                                     LPDDENUMMODESCALLBACK2 pfnCallback) = 0;
    virtual HRESULT GetCaps(DDCAPS* pDriverCaps, DDCAPS* pEmulationCaps) = 0;
    virtual HRESULT GetDisplayMode(DDSURFACEDESC2* pDesc) = 0;
    virtual HRESULT SetCooperativeLevel(HWND hWnd, DWORD nFlags) = 0;
    virtual HRESULT SetDisplayMode(DWORD nWidth, DWORD nHeight, DWORD nBitsPerPixel, DWORD nRefreshRate,
                                   DWORD nFlags) = 0;
    virtual HRESULT RestoreDisplayMode() = 0;
    virtual HRESULT RestoreAllSurfaces() = 0;
};

class IDirectDrawSurface7 : public IUnknown
{
public:
    virtual HRESULT AddAttachedSurface(IDirectDrawSurface7* pSurface) = 0;
    // Colour fill (DDBLT_COLORFILL), copy, or stretch (nearest pixel) when
    // the rectangles differ in size; DDBLT_KEYSRC skips source pixels within
    // the source's colour key. Null rectangles mean the whole surface.
    virtual HRESULT Blt(RECT* pDestRect, IDirectDrawSurface7* pSource, RECT* pSourceRect, DWORD nFlags,
                        DDBLTFX* pFx) = 0;
    virtual HRESULT Flip(IDirectDrawSurface7* pTarget, DWORD nFlags) = 0;
    virtual HRESULT GetAttachedSurface(DDSCAPS2* pCaps, IDirectDrawSurface7** ppSurface) = 0;
    virtual HRESULT GetColorKey(DWORD nFlags, DDCOLORKEY* pKey) = 0;
    virtual HRESULT GetPixelFormat(DDPIXELFORMAT* pFormat) = 0;
    virtual HRESULT GetSurfaceDesc(DDSURFACEDESC2* pDesc) = 0;
    virtual HRESULT IsLost() = 0;
    // pDesc->dwSize must be sizeof(DDSURFACEDESC2); fills it with the
    // pointer (at the rectangle's corner when one is given) and the pitch.
    virtual HRESULT Lock(RECT* pRect, DDSURFACEDESC2* pDesc, DWORD nFlags, HANDLE hEvent) = 0;
    virtual HRESULT Restore() = 0;
    virtual HRESULT SetColorKey(DWORD nFlags, DDCOLORKEY* pKey) = 0;
    virtual HRESULT Unlock(RECT* pRect) = 0;
};

class IDirect3D7 : public IUnknown
{
public:
    virtual HRESULT EnumDevices(LPD3DENUMDEVICESCALLBACK7 pfnCallback, LPVOID pContext) = 0;
    virtual HRESULT CreateDevice(REFCLSID rclsid, IDirectDrawSurface7* pRenderTarget,
                                 IDirect3DDevice7** ppDevice) = 0;
    virtual HRESULT CreateVertexBuffer(D3DVERTEXBUFFERDESC* pDesc, IDirect3DVertexBuffer7** ppBuffer,
                                       DWORD nFlags) = 0;
    virtual HRESULT EnumZBufferFormats(REFCLSID rclsidDevice, LPD3DENUMPIXELFORMATSCALLBACK pfnCallback,
                                       LPVOID pContext) = 0;
};

// ---------------------------------------------------------------------------
// Entry points

// Calls back once for the one display driver, the primary (a null GUID).
HRESULT DirectDrawEnumerateExA(LPDDENUMCALLBACKEXA pfnCallback, LPVOID pContext, DWORD nFlags);
// pGuid null (or all zero) names the primary display driver.
HRESULT DirectDrawCreate(GUID* pGuid, IDirectDraw** ppDirectDraw, IUnknown* pOuter);
// riid must be IID_IDirectDraw7.
HRESULT DirectDrawCreateEx(GUID* pGuid, LPVOID* ppDirectDraw, REFIID riid, IUnknown* pOuter);
