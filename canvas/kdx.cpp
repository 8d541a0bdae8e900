// The kdx functions. Built twice: plainly, for the canvas libraries and the
// game program, and with KDX_DRAWBRIDGE=1 for the drawbridge library, whose
// surfaces also ask for 3D use and display memory and whose colour matching
// reports a failed lock.
#include <bit>
#include <cstring>

#include "canvas/kdx.h"
#include "kdx_callbacks.h"
#include "win32/messagebox.h"

#if KDX_DRAWBRIDGE
// Only the drawbridge build sets these: kExtraSurfaceCaps goes into every surface made here except
// the z-buffer, while kFrameBufferMemory goes only into the exclusive primary.
constexpr DWORD kExtraSurfaceCaps = DDSCAPS_3DDEVICE;
constexpr DWORD kFrameBufferMemory = DDSCAPS_VIDEOMEMORY;
#else
// In the plain build both are zero, so OR-ing them into a caps word changes nothing.
constexpr DWORD kExtraSurfaceCaps = 0;
constexpr DWORD kFrameBufferMemory = 0;
#endif

namespace {

// One count per kind of enumeration, kept between calls; an enumeration into
// an empty list starts its count again.
std::uint32_t s_nDriverCount = 0;
std::uint32_t s_nModeCount = 0;
std::uint32_t s_nZFormatCount = 0;
std::uint32_t s_nDeviceCount = 0;

// Only DD_OK counts as success. Any other result, including a non-zero success code, becomes -1.
std::int32_t status(HRESULT hr)
{
    return hr == DD_OK ? 0 : -1;
}

// The kdxGet functions refuse a null list before they enumerate, so the callbacks use the context
// without checking it.
LinkedList* listOf(LPVOID pContext)
{
    return static_cast<LinkedList*>(pContext);
}

// The count belongs to the kind of enumeration, not to the list. If a first enumeration adds 10
// nodes, the count is 10. A second enumeration into the same list, now holding 10 nodes, goes on
// from 10, so the limit covers both runs. An enumeration into a fresh empty list starts again from
// 0.
void restartCountWhenEmpty(const LinkedList* pList, std::uint32_t& nCount)
{
    if (pList->getCount() == 0) {
        nCount = 0;
    }
}

// Copies at most 63 characters and always ends the text.
void copyName(char (&szTarget)[64], const char* pszSource)
{
    std::memset(szTarget, 0, sizeof(szTarget));
    if (pszSource != nullptr) {
        std::strncpy(szTarget, pszSource, sizeof(szTarget) - 1);
    }
}

// DirectDraw needs the description zeroed and dwSize set before use. Callers fill in width, height
// or pixel format afterwards.
DDSURFACEDESC2 describeSurface(DWORD nFlags, DWORD nCaps)
{
    DDSURFACEDESC2 desc{};
    desc.dwSize = sizeof(desc);
    desc.dwFlags = nFlags;
    desc.ddsCaps.dwCaps = nCaps;
    return desc;
}

// The channel value c (0..255) placed into the bits of mask.
DWORD placeChannel(std::uint8_t c, DWORD nMask)
{
    if (nMask == 0) {
        return 0;
    }
    // The shift is the mask's lowest set bit and the width is its number of set bits. For the red
    // mask 0xF800 the shift is 11 and the width is 5.
    const int nShift = std::countr_zero(nMask);
    const int nBits = std::popcount(nMask);
    DWORD nValue = c;
    // A narrow channel keeps the byte's top bits. With 5 bits, c = 255 gives 255 >> 3 = 31, and 31
    // << 11 = 0xF800.
    if (nBits <= 8) {
        nValue >>= 8 - nBits;
    } else {
        // Wider channels repeat the byte's bits downwards.
        DWORD nWide = 0;
        for (int nFilled = 0; nFilled < nBits; nFilled += 8) {
            nWide = (nWide << 8) | c;
        }
        // For a 10-bit mask the loop builds (c << 8) | c as 16 bits, and (10 + 7) / 8 * 8 - 10 =
        // 6. So c = 255 gives 0xFFFF >> 6 = 0x3FF.
        nValue = nWide >> ((nBits + 7) / 8 * 8 - nBits);
    }
    return (nValue << nShift) & nMask;
}

// The surface's native value of the colour, from its pixel masks. The
// surface is locked, as a caller's use of the value would need it to be.
bool matchColour(IDirectDrawSurface7* pSurface, COLORREF nColour, DWORD& nValue, HRESULT& hrLock)
{
    if (pSurface == nullptr) {
        hrLock = DDERR_INVALIDPARAMS;
        return false;
    }
    DDSURFACEDESC2 desc{};
    desc.dwSize = sizeof(desc);
    // The lock fills desc, including ddpfPixelFormat, which the masks below are read from.
    // DDLOCK_WAIT waits while the surface is busy instead of failing at once.
    hrLock = pSurface->Lock(nullptr, &desc, DDLOCK_WAIT | DDLOCK_NOSYSLOCK, nullptr);
    if (FAILED(hrLock)) {
#if KDX_DRAWBRIDGE
        DDSURFACEDESC2 surfaceDesc{};
        surfaceDesc.dwSize = sizeof(surfaceDesc);
        // This only chooses which message to show. Its result is not checked, and the function
        // still returns false.
        pSurface->GetSurfaceDesc(&surfaceDesc);
        const bool bPrimary = (surfaceDesc.ddsCaps.dwCaps & DDSCAPS_PRIMARYSURFACE) != 0;
        MessageBoxA(nullptr, bPrimary ? "Failed to lock Primary Surface!" : "Failed to lock NON-PRIMARY Surface!",
                    "KDX ERROR", MB_OK);
#endif
        return false;
    }
    const DDPIXELFORMAT& format = desc.ddpfPixelFormat;
    // COLORREF keeps red in bits 0-7, green in bits 8-15 and blue in bits 16-23. For a 565
    // surface, white gives 0xF800 | 0x07E0 | 0x001F = 0xFFFF.
    nValue = placeChannel(static_cast<std::uint8_t>(nColour), format.dwRBitMask) |
             placeChannel(static_cast<std::uint8_t>(nColour >> 8), format.dwGBitMask) |
             placeChannel(static_cast<std::uint8_t>(nColour >> 16), format.dwBBitMask);
    // Shifting 1u by 32 is undefined, so a 32-bit format skips this mask. A 16-bit format is cut
    // to 0xFFFF.
    if (format.dwRGBBitCount < 32) {
        nValue &= (1u << format.dwRGBBitCount) - 1u;
    }
    // The value is already computed, so the surface is unlocked before returning and no caller is
    // left holding the lock.
    pSurface->Unlock(nullptr);
    return true;
}

} // namespace

BOOL kdxDriverCallback(GUID* pGuid, LPSTR pszDescription, LPSTR pszName, LPVOID pContext, HMONITOR hMonitor)
{
    LinkedList* pList = listOf(pContext);
    restartCountWhenEmpty(pList, s_nDriverCount);
    IDirectDraw* pFirst = nullptr;
    // A driver that cannot be opened is skipped but not counted. Returning TRUE lets the
    // enumeration go on to the next driver.
    if (FAILED(DirectDrawCreate(pGuid, &pFirst, nullptr))) {
        return TRUE;
    }
    IDirectDraw7* pDirectDraw = nullptr;
    // The first interface is released at once, because the IDirectDraw7 holds its own reference.
    // That one is also released below, since the entry keeps only the driver's caps, not the
    // object.
    const HRESULT hrQuery = pFirst->QueryInterface(IID_IDirectDraw7, reinterpret_cast<void**>(&pDirectDraw));
    pFirst->Release();
    if (FAILED(hrQuery)) {
        return TRUE;
    }
    auto* pEntry = new DDrawDriverEntry();
    // GetCaps needs a zeroed DDCAPS with dwSize set. The first pointer receives the driver's
    // hardware caps, and the emulation caps are not asked for.
    std::memset(&pEntry->m_hardwareCaps, 0, sizeof(DDCAPS));
    pEntry->m_hardwareCaps.dwSize = sizeof(DDCAPS);
    if (FAILED(pDirectDraw->GetCaps(&pEntry->m_hardwareCaps, nullptr))) {
        delete pEntry;
        pDirectDraw->Release();
        return TRUE;
    }
    // A null GUID becomes the all-zero GUID, so an entry never holds a null.
    pEntry->m_guid = pGuid != nullptr ? *pGuid : GUID{};
    copyName(pEntry->m_szName, pszName);
    copyName(pEntry->m_szDescription, pszDescription);
    pEntry->m_hMonitor = hMonitor;
    pList->append(pEntry);
    pDirectDraw->Release();
    ++s_nDriverCount;
    // The count is checked after appending, so returning FALSE ends the enumeration once the 256th
    // driver since the last restart is listed.
    return s_nDriverCount < KDX_ENUM_LIMIT ? TRUE : FALSE;
}

HRESULT kdxModeCallback(DDSURFACEDESC2* pMode, LPVOID pContext)
{
    LinkedList* pList = listOf(pContext);
    restartCountWhenEmpty(pList, s_nModeCount);
    // The count is checked before appending, so at most 256 modes are listed. A null mode ends the
    // enumeration instead of being skipped.
    if (pMode == nullptr || s_nModeCount >= KDX_ENUM_LIMIT) {
        return DDENUMRET_CANCEL;
    }
    auto* pEntry = new VideoModeEntry();
    pEntry->m_desc = *pMode;
    pList->append(pEntry);
    ++s_nModeCount;
    return DDENUMRET_OK;
}

HRESULT kdxZFormatCallback(DDPIXELFORMAT* pFormat, LPVOID pContext)
{
    LinkedList* pList = listOf(pContext);
    restartCountWhenEmpty(pList, s_nZFormatCount);
    if (pFormat == nullptr || s_nZFormatCount >= KDX_ENUM_LIMIT) {
        return DDENUMRET_CANCEL;
    }
    auto* pEntry = new ZBufferFormatEntry();
    pEntry->m_format = *pFormat;
    pList->append(pEntry);
    ++s_nZFormatCount;
    return DDENUMRET_OK;
}

HRESULT kdxDeviceCallback(LPSTR pszDescription, LPSTR pszName, D3DDEVICEDESC7* pDesc, LPVOID pContext)
{
    LinkedList* pList = listOf(pContext);
    restartCountWhenEmpty(pList, s_nDeviceCount);
    // A device without a description is skipped and not counted, and the enumeration goes on.
    if (pDesc == nullptr) {
        return DDENUMRET_OK;
    }
    auto* pEntry = new D3DDeviceEntry();
    copyName(pEntry->m_szName, pszName);
    copyName(pEntry->m_szDescription, pszDescription);
    pEntry->m_desc = *pDesc;
    pList->append(pEntry);
    ++s_nDeviceCount;
    // The enumeration is cancelled once the count reaches 255.
    return s_nDeviceCount != KDX_D3D_DEVICE_LIMIT ? DDENUMRET_OK : DDENUMRET_CANCEL;
}

std::int32_t kdxGetDDrawDrivers(DWORD nFlags, LinkedList* pList)
{
    if (pList == nullptr) {
        return -1;
    }
    // nFlags is passed to DirectDrawEnumerateExA unchanged. The status reflects only the
    // enumeration's own result, so drivers skipped by the callback do not make it fail.
    return status(DirectDrawEnumerateExA(kdxDriverCallback, pList, nFlags));
}

std::int32_t kdxCreateDDraw(const DDrawDriverEntry* pEntry, IDirectDraw7** ppDirectDraw)
{
    if (pEntry == nullptr || ppDirectDraw == nullptr) {
        return -1;
    }
    // This is copied to a local because pEntry is const, while DirectDrawCreateEx takes a
    // non-const GUID pointer.
    GUID guid = pEntry->m_guid;
    return status(DirectDrawCreateEx(&guid, reinterpret_cast<LPVOID*>(ppDirectDraw), IID_IDirectDraw7, nullptr));
}

std::int32_t kdxGetVideoModes(IDirectDraw7* pDirectDraw, LinkedList* pList)
{
    if (pDirectDraw == nullptr || pList == nullptr) {
        return -1;
    }
    // With DDEDM_REFRESHRATES, one resolution at several refresh rates gives one entry per rate,
    // and each counts toward the limit of 256.
    return status(pDirectDraw->EnumDisplayModes(DDEDM_REFRESHRATES, nullptr, pList, kdxModeCallback));
}

std::int32_t kdxCreateFrameBufferExclusive(IDirectDraw7* pDirectDraw, std::int32_t nBackBuffers,
                                           IDirectDrawSurface7** ppFront, IDirectDrawSurface7** ppBack)
{
    if (pDirectDraw == nullptr || ppFront == nullptr || (nBackBuffers > 0 && ppBack == nullptr)) {
        return -1;
    }
    // Unlike kdxCreateFrameBufferNormal, the exclusive primary also gets kFrameBufferMemory.
    const DWORD nPrimaryCaps = DDSCAPS_PRIMARYSURFACE | kExtraSurfaceCaps | kFrameBufferMemory;
    if (nBackBuffers <= 0) {
        DDSURFACEDESC2 desc = describeSurface(DDSD_CAPS, nPrimaryCaps);
        return status(pDirectDraw->CreateSurface(&desc, ppFront, nullptr));
    }
    DDSURFACEDESC2 desc =
        describeSurface(DDSD_CAPS | DDSD_BACKBUFFERCOUNT, nPrimaryCaps | DDSCAPS_FLIP | DDSCAPS_COMPLEX);
    desc.dwBackBufferCount = static_cast<DWORD>(nBackBuffers);
    if (FAILED(pDirectDraw->CreateSurface(&desc, ppFront, nullptr))) {
        return -1;
    }
    DDSCAPS2 caps{};
    caps.dwCaps = DDSCAPS_BACKBUFFER;
    // This fetches the back buffer attached to the front. When nBackBuffers is above 1, the others
    // are reached through the chain, not returned here.
    if (FAILED((*ppFront)->GetAttachedSurface(&caps, ppBack))) {
        // A primary left behind would stop the caller's plain-primary retry.
        (*ppFront)->Release();
        *ppFront = nullptr;
        return -1;
    }
    return 0;
}

std::int32_t kdxCreateFrameBufferNormal(IDirectDraw7* pDirectDraw, IDirectDrawSurface7** ppSurface)
{
    if (pDirectDraw == nullptr || ppSurface == nullptr) {
        return -1;
    }
    DDSURFACEDESC2 desc = describeSurface(DDSD_CAPS, DDSCAPS_PRIMARYSURFACE | kExtraSurfaceCaps);
    return status(pDirectDraw->CreateSurface(&desc, ppSurface, nullptr));
}

std::int32_t kdxCreateOffScreenSurface(IDirectDraw7* pDirectDraw, IDirectDrawSurface7** ppSurface,
                                       std::int32_t nWidth, std::int32_t nHeight, std::uint8_t bVideoMemory)
{
    if (pDirectDraw == nullptr || ppSurface == nullptr || nWidth <= 0 || nHeight <= 0) {
        return -1;
    }
    // Any non-zero byte selects display memory, and zero selects system memory.
    const DWORD nMemory = bVideoMemory != 0 ? DDSCAPS_VIDEOMEMORY : DDSCAPS_SYSTEMMEMORY;
    DDSURFACEDESC2 desc =
        describeSurface(DDSD_CAPS | DDSD_HEIGHT | DDSD_WIDTH, DDSCAPS_OFFSCREENPLAIN | nMemory | kExtraSurfaceCaps);
    desc.dwWidth = static_cast<DWORD>(nWidth);
    desc.dwHeight = static_cast<DWORD>(nHeight);
    if (FAILED(pDirectDraw->CreateSurface(&desc, ppSurface, nullptr))) {
        return -1;
    }
    DDBLTFX fx{};
    fx.dwSize = sizeof(fx);
    // The new surface is cleared with a colour-fill blit. If the fill fails, the surface is
    // released and *ppSurface set to null, so failure leaves no surface held.
    fx.dwFillColor = 0x7000;
    if (FAILED((*ppSurface)->Blt(nullptr, nullptr, nullptr, DDBLT_COLORFILL | DDBLT_WAIT, &fx))) {
        (*ppSurface)->Release();
        *ppSurface = nullptr;
        return -1;
    }
    return 0;
}

std::int32_t kdxGetZBufferFormats(IDirect3D7* pDirect3D, const D3DDeviceEntry* pDevice, LinkedList* pList)
{
    if (pDirect3D == nullptr || pDevice == nullptr || pList == nullptr) {
        return -1;
    }
    return status(pDirect3D->EnumZBufferFormats(pDevice->m_desc.deviceGUID, kdxZFormatCallback, pList));
}

std::int32_t kdxCreateZBuffer(IDirectDraw7* pDirectDraw, IDirectDrawSurface7** ppSurface,
                              const ZBufferFormatEntry* pFormat, std::int32_t nWidth, std::int32_t nHeight)
{
    if (pDirectDraw == nullptr || ppSurface == nullptr || pFormat == nullptr || nWidth <= 0 || nHeight <= 0) {
        return -1;
    }
    // The z-buffer always goes in display memory and takes neither build-dependent caps value. Its
    // pixel format is copied whole from the enumerated entry.
    DDSURFACEDESC2 desc = describeSurface(DDSD_CAPS | DDSD_HEIGHT | DDSD_WIDTH | DDSD_PIXELFORMAT,
                                          DDSCAPS_ZBUFFER | DDSCAPS_VIDEOMEMORY);
    desc.dwWidth = static_cast<DWORD>(nWidth);
    desc.dwHeight = static_cast<DWORD>(nHeight);
    desc.ddpfPixelFormat = pFormat->m_format;
    return status(pDirectDraw->CreateSurface(&desc, ppSurface, nullptr));
}

std::int32_t kdxCreateD3D(IDirectDraw7* pDirectDraw, IDirect3D7** ppDirect3D)
{
    if (pDirectDraw == nullptr || ppDirect3D == nullptr) {
        return -1;
    }
    // QueryInterface on the DirectDraw object gives the Direct3D interface tied to that same
    // object.
    return status(pDirectDraw->QueryInterface(IID_IDirect3D7, reinterpret_cast<void**>(ppDirect3D)));
}

std::int32_t kdxGetD3DDrivers(IDirect3D7* pDirect3D, LinkedList* pList)
{
    if (pDirect3D == nullptr || pList == nullptr) {
        return -1;
    }
    return status(pDirect3D->EnumDevices(kdxDeviceCallback, pList));
}

std::int32_t kdxCreateD3DDevice(IDirect3D7* pDirect3D, const GUID* pDeviceGuid, IDirectDrawSurface7* pRenderTarget,
                                IDirect3DDevice7** ppDevice)
{
    if (pDirect3D == nullptr || pDeviceGuid == nullptr) {
        return -1;
    }
    return status(pDirect3D->CreateDevice(*pDeviceGuid, pRenderTarget, ppDevice));
}

DWORD kdxColorMatch(IDirectDrawSurface7* pSurface, COLORREF nColour)
{
    DWORD nValue = 0;
    HRESULT hrLock = DD_OK;
    // The lock's result is dropped here. Callers see only KDX_COLOR_MATCH_FAILED.
    return matchColour(pSurface, nColour, nValue, hrLock) ? nValue : KDX_COLOR_MATCH_FAILED;
}

HRESULT kdxSetColorKey(IDirectDrawSurface7* pSurface, COLORREF nColour)
{
    DWORD nValue = 0;
    HRESULT hrLock = DD_OK;
    // A null surface fails inside matchColour with DDERR_INVALIDPARAMS, so SetColorKey is never
    // called on null.
    if (!matchColour(pSurface, nColour, nValue, hrLock)) {
        return hrLock;
    }
    // The low and high values are equal, so exactly one pixel value is transparent in source
    // blits.
    DDCOLORKEY key{nValue, nValue};
    return pSurface->SetColorKey(DDCKEY_SRCBLT, &key);
}

BOOL kdxFillColor(IDirectDrawSurface7* pSurface, std::uint8_t r, std::uint8_t g, std::uint8_t b)
{
    DWORD nValue = 0;
    HRESULT hrLock = DD_OK;
    // kdxRgb puts r in the low byte, which is the layout matchColour reads.
    if (!matchColour(pSurface, kdxRgb(r, g, b), nValue, hrLock)) {
        return FALSE;
    }
    DDBLTFX fx{};
    fx.dwSize = sizeof(fx);
    fx.dwFillColor = nValue;
    return SUCCEEDED(pSurface->Blt(nullptr, nullptr, nullptr, DDBLT_COLORFILL | DDBLT_WAIT, &fx)) ? TRUE : FALSE;
}
