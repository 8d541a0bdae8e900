/*
 * The DirectDraw object and the DirectDrawCreate, DirectDrawCreateEx and DirectDrawEnumerateExA
 * entry points. The object owns a DisplayState and shares it with every surface it creates. That
 * state holds the mode, the cooperative flags and the window, and lets methods reach all surfaces.
 * SetCooperativeLevel with exclusive mode must come before SetDisplayMode or a flip-chain primary.
 * A mode change marks every surface lost until RestoreAllSurfaces or the surface's Restore is
 * called. Most methods check their parameters, then return an error when platformShouldFail is
 * true for their name, then act.
 */
#include "direct_draw.h"

#include <cstring>
#include <new>
#include <string>

#include "platform/d3d_software.h"
#include "platform/failure.h"
#include "platform/log.h"
#include "surface.h"

namespace {

// Reported as the refresh rate of every mode; the rate asked for in SetDisplayMode is ignored.
constexpr DWORD kRefreshRate = 60;
// Reported as both total and free video memory in GetCaps, whatever surfaces exist.
constexpr DWORD kVideoMemory = 16u * 1024u * 1024u;

// Both create functions reject any GUID other than null or one equal to kZero.
bool isPrimaryGuid(const GUID* pGuid)
{
    static constexpr GUID kZero{};
    return pGuid == nullptr || *pGuid == kZero;
}

// Bit counts accepted for a pixel format given with a memory surface.
bool isSupportedDepth(DWORD nBits)
{
    return nBits == 16 || nBits == 24 || nBits == 32;
}

} // namespace

// Surfaces receive this shared pointer, so they see later mode and cooperative changes.
DirectDrawObject::DirectDrawObject() : m_pDisplay(std::make_shared<DisplayState>()) {}

HRESULT DirectDrawObject::QueryInterface(REFIID riid, void** ppv)
{
    if (ppv == nullptr) {
        return E_POINTER;
    }
    *ppv = nullptr;
    // Each query makes a new Direct3D object, whose constructor adds a reference to this object. A
    // null result means allocation failed.
    if (riid == IID_IDirect3D7) {
        if (platformShouldFail("QueryInterface", "IDirect3D7")) {
            return E_NOINTERFACE;
        }
        *ppv = createDirect3D(this);
        return *ppv != nullptr ? S_OK : E_OUTOFMEMORY;
    }
    if (riid == IID_IDirectDraw7) {
        if (platformShouldFail("QueryInterface", "IDirectDraw7")) {
            return E_NOINTERFACE;
        }
        *ppv = static_cast<IDirectDraw7*>(this);
    } else if (riid == IID_IDirectDraw) {
        *ppv = static_cast<IDirectDraw*>(this);
    } else {
        return E_NOINTERFACE;
    }
    // Both DirectDraw interfaces return this object itself with one added reference.
    AddRef();
    return S_OK;
}

DDSURFACEDESC2 DirectDrawObject::describeMode(DWORD nWidth, DWORD nHeight) const
{
    DDSURFACEDESC2 mode{};
    mode.dwSize = sizeof(DDSURFACEDESC2);
    mode.dwFlags = DDSD_WIDTH | DDSD_HEIGHT | DDSD_PITCH | DDSD_PIXELFORMAT | DDSD_REFRESHRATE;
    mode.dwWidth = nWidth;
    mode.dwHeight = nHeight;
    // Two bytes per pixel, the only depth SetDisplayMode accepts, so 640 wide gives a pitch of
    // 1280.
    mode.lPitch = static_cast<LONG>(nWidth * 2);
    mode.dwRefreshRate = kRefreshRate;
    mode.ddpfPixelFormat = m_pDisplay->getPixelFormat();
    return mode;
}

HRESULT DirectDrawObject::EnumDisplayModes(DWORD /*nFlags*/, DDSURFACEDESC2* /*pTemplate*/, LPVOID pContext,
                                           LPDDENUMMODESCALLBACK2 pfnCallback)
{
    if (pfnCallback == nullptr) {
        return DDERR_INVALIDPARAMS;
    }
    if (platformShouldFail("EnumDisplayModes")) {
        return DDERR_GENERIC;
    }
    // The flags and template are ignored, so every listed mode is offered unless a per-size
    // failure hook skips it.
    for (const DisplayMode& mode : listDisplayModes()) {
        // "EnumDisplayModes:640x480" leaves that mode out of the list.
        const std::string sSize = std::to_string(mode.nWidth) + "x" + std::to_string(mode.nHeight);
        if (platformShouldFail("EnumDisplayModes", sSize.c_str())) {
            continue;
        }
        DDSURFACEDESC2 desc = describeMode(mode.nWidth, mode.nHeight);
        if (pfnCallback(&desc, pContext) == DDENUMRET_CANCEL) {
            break;
        }
    }
    return DD_OK;
}

HRESULT DirectDrawObject::GetCaps(DDCAPS* pDriverCaps, DDCAPS* pEmulationCaps)
{
    if (pDriverCaps == nullptr && pEmulationCaps == nullptr) {
        return DDERR_INVALIDPARAMS;
    }
    if (platformShouldFail("GetCaps")) {
        return DDERR_GENERIC;
    }
    // Either pointer may be null, but each one given must have dwSize set. If the second is wrong
    // after the first is filled, the call fails with the first already written.
    for (DDCAPS* pCaps : {pDriverCaps, pEmulationCaps}) {
        if (pCaps == nullptr) {
            continue;
        }
        if (pCaps->dwSize != sizeof(DDCAPS)) {
            return DDERR_INVALIDPARAMS;
        }
        std::memset(pCaps, 0, sizeof(DDCAPS));
        pCaps->dwSize = sizeof(DDCAPS);
        // Driver and emulation caps are filled identically.
        pCaps->dwCaps = DDCAPS_BLT | DDCAPS_BLTSTRETCH | DDCAPS_COLORKEY | DDCAPS_BLTCOLORFILL;
        pCaps->dwVidMemTotal = kVideoMemory;
        pCaps->dwVidMemFree = kVideoMemory;
        pCaps->ddsCaps.dwCaps = DDSCAPS_BACKBUFFER | DDSCAPS_COMPLEX | DDSCAPS_FLIP | DDSCAPS_OFFSCREENPLAIN |
                                DDSCAPS_PRIMARYSURFACE | DDSCAPS_SYSTEMMEMORY | DDSCAPS_TEXTURE |
                                DDSCAPS_3DDEVICE | DDSCAPS_VIDEOMEMORY | DDSCAPS_ZBUFFER;
    }
    return DD_OK;
}

HRESULT DirectDrawObject::GetDisplayMode(DDSURFACEDESC2* pDesc)
{
    if (pDesc == nullptr || pDesc->dwSize != sizeof(DDSURFACEDESC2)) {
        return DDERR_INVALIDPARAMS;
    }
    *pDesc = describeMode(m_pDisplay->m_mode.nWidth, m_pDisplay->m_mode.nHeight);
    return DD_OK;
}

HRESULT DirectDrawObject::SetCooperativeLevel(HWND hWnd, DWORD nFlags)
{
    const bool bExclusive = (nFlags & DDSCL_EXCLUSIVE) != 0;
    const bool bFullScreen = (nFlags & DDSCL_FULLSCREEN) != 0;
    const bool bNormal = (nFlags & DDSCL_NORMAL) != 0;
    // Exclusive and full screen go together; normal excludes both.
    if (bExclusive != bFullScreen || bNormal == bExclusive || (bExclusive && hWnd == nullptr)) {
        return DDERR_INVALIDPARAMS;
    }
    if (platformShouldFail("SetCooperativeLevel")) {
        return DDERR_GENERIC;
    }
    m_pDisplay->m_nCooperativeFlags = nFlags;
    m_pDisplay->m_hWnd = hWnd;
    return DD_OK;
}

HRESULT DirectDrawObject::SetDisplayMode(DWORD nWidth, DWORD nHeight, DWORD nBitsPerPixel, DWORD /*nRefreshRate*/,
                                         DWORD /*nFlags*/)
{
    // The checks run in this order: exclusive level, failure hook, depth, listed size.
    if ((m_pDisplay->m_nCooperativeFlags & DDSCL_EXCLUSIVE) == 0) {
        return DDERR_NOEXCLUSIVEMODE;
    }
    if (platformShouldFail("SetDisplayMode")) {
        return DDERR_GENERIC;
    }
    if (nBitsPerPixel != 16) {
        return DDERR_UNSUPPORTEDMODE;
    }
    bool bListed = false;
    // The whole list is scanned; any entry matching both width and height is accepted.
    for (const DisplayMode& mode : listDisplayModes()) {
        bListed = bListed || (mode.nWidth == nWidth && mode.nHeight == nHeight);
    }
    if (!bListed) {
        return DDERR_INVALIDMODE;
    }
    // Surfaces keep their own sizes; they are only marked lost.
    m_pDisplay->m_mode = {nWidth, nHeight};
    // A mode change loses every surface's memory, as on a real display.
    m_pDisplay->forEachSurface([](DirectDrawSurface* pSurface) { pSurface->markLost(); });
    return DD_OK;
}

HRESULT DirectDrawObject::RestoreDisplayMode()
{
    int nWidth = 0;
    int nHeight = 0;
    platformDesktopSize(&nWidth, &nHeight);
    // Neither cooperative level nor surfaces are touched: nothing is marked lost here.
    m_pDisplay->m_mode = {static_cast<DWORD>(nWidth), static_cast<DWORD>(nHeight)};
    return DD_OK;
}

HRESULT DirectDrawObject::RestoreAllSurfaces()
{
    HRESULT hrResult = DD_OK;
    // Every surface is restored even after one fails, and any failure gives DDERR_GENERIC.
    m_pDisplay->forEachSurface([&hrResult](DirectDrawSurface* pSurface) {
        if (FAILED(pSurface->Restore())) {
            hrResult = DDERR_GENERIC;
        }
    });
    return hrResult;
}

HRESULT DirectDrawObject::CreateSurface(DDSURFACEDESC2* pDesc, IDirectDrawSurface7** ppSurface, IUnknown* pOuter)
{
    if (ppSurface == nullptr) {
        return DDERR_INVALIDPARAMS;
    }
    *ppSurface = nullptr;
    if (pDesc == nullptr || pDesc->dwSize != sizeof(DDSURFACEDESC2) || pOuter != nullptr ||
        (pDesc->dwFlags & DDSD_CAPS) == 0) {
        return DDERR_INVALIDPARAMS;
    }
    // The primary-surface cap alone picks the path; other caps are judged by the creator.
    if ((pDesc->ddsCaps.dwCaps & DDSCAPS_PRIMARYSURFACE) != 0) {
        return createPrimary(*pDesc, ppSurface);
    }
    return createMemorySurface(*pDesc, ppSurface);
}

HRESULT DirectDrawObject::createPrimary(const DDSURFACEDESC2& desc, IDirectDrawSurface7** ppSurface)
{
    const DWORD nCaps = desc.ddsCaps.dwCaps;
    // The back-buffer count is read only when its flag is set. FLIP needs at least one back buffer
    // plus COMPLEX, and any back buffer needs FLIP.
    const DWORD nBackBuffers = (desc.dwFlags & DDSD_BACKBUFFERCOUNT) != 0 ? desc.dwBackBufferCount : 0;
    const bool bFlipChain = (nCaps & DDSCAPS_FLIP) != 0;
    if (bFlipChain != (nBackBuffers > 0) || (bFlipChain && (nCaps & DDSCAPS_COMPLEX) == 0)) {
        return DDERR_INVALIDCAPS;
    }
    if (bFlipChain && (m_pDisplay->m_nCooperativeFlags & DDSCL_EXCLUSIVE) == 0) {
        return DDERR_NOEXCLUSIVEMODE;
    }
    if (platformShouldFail("CreateSurface", bFlipChain ? "flipchain" : "primary")) {
        return DDERR_OUTOFVIDEOMEMORY;
    }
    // This comes after the failure hook, so an injected failure reports out of video memory even
    // if a primary exists.
    if (m_pDisplay->m_bPrimaryExists) {
        return DDERR_PRIMARYSURFACEALREADYEXISTS;
    }
    const DisplayMode mode = m_pDisplay->m_mode;
    const DDPIXELFORMAT format = m_pDisplay->getPixelFormat();
    // Asking for system memory adds nothing; otherwise the surface is also marked video and local
    // video memory.
    const DWORD nMemory = (nCaps & DDSCAPS_SYSTEMMEMORY) != 0 ? 0 : DDSCAPS_VIDEOMEMORY | DDSCAPS_LOCALVIDMEM;
    auto* pPrimary = new (std::nothrow) DirectDrawSurface(
        m_pDisplay, SurfaceKind::Primary, nCaps | nMemory | (bFlipChain ? DDSCAPS_FRONTBUFFER : 0), mode.nWidth,
        mode.nHeight, format);
    if (pPrimary == nullptr) {
        return DDERR_OUTOFMEMORY;
    }
    // Back buffers drop the primary and front-buffer caps; only the first carries
    // DDSCAPS_BACKBUFFER.
    const DWORD nBackCaps = (nCaps & ~(DDSCAPS_PRIMARYSURFACE | DDSCAPS_FRONTBUFFER)) | nMemory;
    for (DWORD i = 0; i < nBackBuffers; ++i) {
        auto* pBack = new (std::nothrow) DirectDrawSurface(
            m_pDisplay, SurfaceKind::BackBuffer, nBackCaps | (i == 0 ? DDSCAPS_BACKBUFFER : 0), mode.nWidth,
            mode.nHeight, format);
        if (pBack == nullptr) {
            // Earlier back buffers are already attached to the primary when it is released here.
            pPrimary->Release();
            return DDERR_OUTOFMEMORY;
        }
        pPrimary->attachBackBuffer(pBack);
    }
    *ppSurface = pPrimary;
    return DD_OK;
}

HRESULT DirectDrawObject::createMemorySurface(const DDSURFACEDESC2& desc, IDirectDrawSurface7** ppSurface)
{
    const DWORD nCaps = desc.ddsCaps.dwCaps;
    // Both dimensions must be given and lie in 1 to 16384.
    if ((desc.dwFlags & (DDSD_WIDTH | DDSD_HEIGHT)) != (DDSD_WIDTH | DDSD_HEIGHT) || desc.dwWidth == 0 ||
        desc.dwHeight == 0 || desc.dwWidth > 16384 || desc.dwHeight > 16384) {
        return DDERR_INVALIDPARAMS;
    }
    // Only a texture with an explicit format goes to the 3D layer; one without a format stays here
    // with the display's format.
    if ((nCaps & DDSCAPS_TEXTURE) != 0 && (desc.dwFlags & DDSD_PIXELFORMAT) != 0) {
        // Textures (compressed, mipmapped, converted by Blt) belong to the 3D layer.
        return platformCreateMemorySurface(desc, ppSurface);
    }
    SurfaceKind eKind = SurfaceKind::OffScreen;
    // A depth cap wins over a texture cap when both are set.
    if ((nCaps & DDSCAPS_ZBUFFER) != 0) {
        eKind = SurfaceKind::ZBuffer;
    } else if ((nCaps & DDSCAPS_TEXTURE) != 0) {
        eKind = SurfaceKind::Texture;
    }
    DDPIXELFORMAT format = m_pDisplay->getPixelFormat();
    if ((desc.dwFlags & DDSD_PIXELFORMAT) != 0) {
        format = desc.ddpfPixelFormat;
        if ((format.dwFlags & DDPF_FOURCC) != 0) {
            platformUnsupported("IDirectDraw7::CreateSurface with a compressed (four-character code) format");
            return DDERR_UNSUPPORTEDFORMAT;
        }
        const bool bDepth = (format.dwFlags & DDPF_ZBUFFER) != 0;
        // dwRGBBitCount shares a union with dwZBufferBitDepth, so depth formats are also limited
        // to 16, 24 or 32 bits. The depth flag must match the z-buffer cap, and other formats must
        // be RGB.
        if (bDepth != (eKind == SurfaceKind::ZBuffer) || (!bDepth && (format.dwFlags & DDPF_RGB) == 0) ||
            !isSupportedDepth(format.dwRGBBitCount)) {
            return DDERR_INVALIDPIXELFORMAT;
        }
    } else if (eKind == SurfaceKind::ZBuffer) {
        return DDERR_INVALIDPIXELFORMAT;
    }
    // A mipmap count of 0 or 1 is accepted as a single level.
    if ((desc.dwFlags & DDSD_MIPMAPCOUNT) != 0 && desc.dwMipMapCount > 1) {
        platformUnsupported("IDirectDraw7::CreateSurface with mipmap levels");
        return DDERR_UNSUPPORTED;
    }
    if (platformShouldFail("CreateSurface", surfaceKindName(eKind))) {
        return (nCaps & DDSCAPS_VIDEOMEMORY) != 0 ? DDERR_OUTOFVIDEOMEMORY : DDERR_OUTOFMEMORY;
    }
    // A surface asking for neither memory is placed in video memory; an explicit request is kept
    // as given.
    const DWORD nMemory = (nCaps & (DDSCAPS_SYSTEMMEMORY | DDSCAPS_VIDEOMEMORY)) != 0 ? 0 : DDSCAPS_VIDEOMEMORY;
    auto* pSurface = new (std::nothrow)
        DirectDrawSurface(m_pDisplay, eKind, nCaps | nMemory, desc.dwWidth, desc.dwHeight, format);
    if (pSurface == nullptr) {
        return DDERR_OUTOFMEMORY;
    }
    *ppSurface = pSurface;
    return DD_OK;
}

HRESULT DirectDrawEnumerateExA(LPDDENUMCALLBACKEXA pfnCallback, LPVOID pContext, DWORD /*nFlags*/)
{
    if (pfnCallback == nullptr) {
        return DDERR_INVALIDPARAMS;
    }
    if (platformShouldFail("DirectDrawEnumerateExA")) {
        return DDERR_GENERIC;
    }
    char szDescription[] = "Primary Display Driver";
    char szName[] = "display";
    // The one device is reported with a null GUID, which isPrimaryGuid accepts; the callback's
    // return value is ignored.
    pfnCallback(nullptr, szDescription, szName, pContext, nullptr);
    return DD_OK;
}

HRESULT DirectDrawCreate(GUID* pGuid, IDirectDraw** ppDirectDraw, IUnknown* pOuter)
{
    if (ppDirectDraw == nullptr) {
        return DDERR_INVALIDPARAMS;
    }
    *ppDirectDraw = nullptr;
    if (pOuter != nullptr || !isPrimaryGuid(pGuid)) {
        return DDERR_INVALIDPARAMS;
    }
    if (platformShouldFail("DirectDrawCreate")) {
        return DDERR_GENERIC;
    }
    auto* pObject = new (std::nothrow) DirectDrawObject();
    if (pObject == nullptr) {
        return DDERR_OUTOFMEMORY;
    }
    *ppDirectDraw = pObject;
    return DD_OK;
}

HRESULT DirectDrawCreateEx(GUID* pGuid, LPVOID* ppDirectDraw, REFIID riid, IUnknown* pOuter)
{
    if (ppDirectDraw == nullptr) {
        return DDERR_INVALIDPARAMS;
    }
    *ppDirectDraw = nullptr;
    if (riid != IID_IDirectDraw7 || pOuter != nullptr || !isPrimaryGuid(pGuid)) {
        return DDERR_INVALIDPARAMS;
    }
    if (platformShouldFail("DirectDrawCreateEx")) {
        return DDERR_GENERIC;
    }
    auto* pObject = new (std::nothrow) DirectDrawObject();
    if (pObject == nullptr) {
        return DDERR_OUTOFMEMORY;
    }
    *ppDirectDraw = static_cast<IDirectDraw7*>(pObject);
    return DD_OK;
}
