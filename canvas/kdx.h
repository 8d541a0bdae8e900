#pragma once
// The DirectDraw service functions: finding the display driver, listing its
// modes, making the display surfaces, matching colours to a surface's pixel
// values and describing DirectDraw results. Enumerations append their
// results, as list nodes, to a list the caller owns. Unless told otherwise a
// function returns 0 on success and -1 when its DirectDraw call fails.
#include <cstdint>

#include "KUnknown.h"
#include "canvas/linked_list.h"
#include "win32/ddraw.h"

constexpr std::uint32_t KDX_ENUM_LIMIT = 256;
constexpr std::uint32_t KDX_D3D_DEVICE_LIMIT = 255;
constexpr DWORD KDX_COLOR_MATCH_FAILED = 0xFFFFFFFFu;

class DDrawDriverEntry : public ListNode
{
public:
    char m_szName[64];
    char m_szDescription[64];
    // All zero for the primary display driver.
    GUID m_guid;
    DDCAPS m_hardwareCaps;
    HMONITOR m_hMonitor;
};

class VideoModeEntry : public ListNode
{
public:
    DDSURFACEDESC2 m_desc;
};

class ZBufferFormatEntry : public ListNode
{
public:
    DDPIXELFORMAT m_format;
};

class D3DDeviceEntry : public ListNode
{
public:
    char m_szName[64];
    char m_szDescription[64];
    D3DDEVICEDESC7 m_desc;
};

K_EXPORT std::int32_t kdxGetDDrawDrivers(DWORD nFlags, LinkedList* pList);
K_EXPORT std::int32_t kdxCreateDDraw(const DDrawDriverEntry* pEntry, IDirectDraw7** ppDirectDraw);
K_EXPORT std::int32_t kdxGetVideoModes(IDirectDraw7* pDirectDraw, LinkedList* pList);
// With nBackBuffers above 0 a flip chain and its first back buffer; with 0 a
// plain primary surface and *ppBack untouched. On failure nothing is kept.
K_EXPORT std::int32_t kdxCreateFrameBufferExclusive(IDirectDraw7* pDirectDraw, std::int32_t nBackBuffers,
                                                    IDirectDrawSurface7** ppFront, IDirectDrawSurface7** ppBack);
K_EXPORT std::int32_t kdxCreateFrameBufferNormal(IDirectDraw7* pDirectDraw, IDirectDrawSurface7** ppSurface);
// A surface filled with the raw pixel value 0x7000.
K_EXPORT std::int32_t kdxCreateOffScreenSurface(IDirectDraw7* pDirectDraw, IDirectDrawSurface7** ppSurface,
                                                std::int32_t nWidth, std::int32_t nHeight, std::uint8_t bVideoMemory);
K_EXPORT std::int32_t kdxGetZBufferFormats(IDirect3D7* pDirect3D, const D3DDeviceEntry* pDevice, LinkedList* pList);
K_EXPORT std::int32_t kdxCreateZBuffer(IDirectDraw7* pDirectDraw, IDirectDrawSurface7** ppSurface,
                                       const ZBufferFormatEntry* pFormat, std::int32_t nWidth, std::int32_t nHeight);
K_EXPORT std::int32_t kdxCreateD3D(IDirectDraw7* pDirectDraw, IDirect3D7** ppDirect3D);
K_EXPORT std::int32_t kdxGetD3DDrivers(IDirect3D7* pDirect3D, LinkedList* pList);
K_EXPORT std::int32_t kdxCreateD3DDevice(IDirect3D7* pDirect3D, const GUID* pDeviceGuid,
                                         IDirectDrawSurface7* pRenderTarget, IDirect3DDevice7** ppDevice);
// The surface's pixel value for the colour (red in the low byte), from its
// pixel masks; KDX_COLOR_MATCH_FAILED when the surface cannot be locked.
K_EXPORT DWORD kdxColorMatch(IDirectDrawSurface7* pSurface, COLORREF nColour);
// A source colour key of exactly the colour; the DirectDraw result, or the
// failed lock's result when the colour cannot be matched.
K_EXPORT HRESULT kdxSetColorKey(IDirectDrawSurface7* pSurface, COLORREF nColour);
// Fills the whole surface with the colour; TRUE on success (unlike the rest).
K_EXPORT BOOL kdxFillColor(IDirectDrawSurface7* pSurface, std::uint8_t r, std::uint8_t g, std::uint8_t b);
// A constant English description of a DirectDraw result; "0" for codes that
// have none.
K_EXPORT const char* kdxDirectDrawErrorCode(HRESULT nResult);

constexpr COLORREF kdxRgb(std::uint8_t r, std::uint8_t g, std::uint8_t b)
{
    return static_cast<COLORREF>(r) | (static_cast<COLORREF>(g) << 8) | (static_cast<COLORREF>(b) << 16);
}
