/*
 * Keeps a texture as a zero-filled byte vector plus the DDSURFACEDESC2 that describes it, building
 * both in create from a validated description. Lock hands that buffer out to one holder at a time
 * until Unlock. Blt decodes a whole memory source to 32-bit ARGB with the pixel_format helpers,
 * then re-encodes it into this surface with nearest-neighbour scaling. Attachments, flips, colour
 * keys, partial locks and blit effects are passed to platformUnsupported.
 * platformCreateMemorySurface is the outside entry that wraps create and turns its null into an
 * error code.
 */
#include "d3d/memory_surface.h"

#include <new>

#include "platform/d3d_software.h"
#include "platform/failure.h"
#include "platform/log.h"

namespace rq5d3d
{
namespace
{

// Null means the whole surface. Otherwise the rectangle is copied and accepted only when it is
// non-empty and lies inside the surface, with right and bottom exclusive: on a 4x4 surface
// {0,0,4,4} passes, {0,0,5,4} and {2,0,2,4} fail.
bool wholeOrNull(const RECT* pRect, std::uint32_t nWidth, std::uint32_t nHeight, RECT& out)
{
    if (pRect == nullptr) {
        out = {0, 0, static_cast<LONG>(nWidth), static_cast<LONG>(nHeight)};
        return true;
    }
    out = *pRect;
    return out.left >= 0 && out.top >= 0 && out.left < out.right && out.top < out.bottom &&
           out.right <= static_cast<LONG>(nWidth) && out.bottom <= static_cast<LONG>(nHeight);
}

} // namespace

MemorySurface* MemorySurface::create(const DDSURFACEDESC2& desc)
{
    // Width, height and pixel format must all be flagged, and each side must lie in 1..8192, so
    // the pitch and block-size arithmetic below stays well inside 32 bits.
    const DWORD dwNeeded = DDSD_WIDTH | DDSD_HEIGHT | DDSD_PIXELFORMAT;
    if ((desc.dwFlags & dwNeeded) != dwNeeded || desc.dwWidth == 0 || desc.dwHeight == 0 ||
        desc.dwWidth > 8192 || desc.dwHeight > 8192) {
        return nullptr;
    }
    const SurfaceFormat eFormat = classifyPixelFormat(desc.ddpfPixelFormat);
    if (eFormat == SurfaceFormat::Unknown) {
        return nullptr;
    }
    // With nothrow, a failed allocation comes back as a null surface instead of an exception.
    MemorySurface* pSurface = new (std::nothrow) MemorySurface();
    if (pSurface == nullptr) {
        return nullptr;
    }
    pSurface->m_eFormat = eFormat;
    pSurface->m_desc = desc;
    // The stored description never carries a pointer: only the copy handed out by Lock gets
    // lpSurface.
    pSurface->m_desc.dwSize = sizeof(DDSURFACEDESC2);
    pSurface->m_desc.lpSurface = nullptr;
    pSurface->m_desc.ddpfPixelFormat.dwSize = sizeof(DDPIXELFORMAT);
    std::size_t nBytes = 0;
    if (isCompressed(eFormat)) {
        // Compressed surfaces describe their size as one linear byte count. For example, DXT1 at
        // 10x6 is 3x2 blocks of 8 bytes, 48 bytes in all.
        pSurface->m_desc.dwFlags = (desc.dwFlags & ~DDSD_PITCH) | DDSD_LINEARSIZE;
        pSurface->m_desc.dwLinearSize = compressedSize(eFormat, desc.dwWidth, desc.dwHeight);
        nBytes = pSurface->m_desc.dwLinearSize;
    } else {
        // Rows are padded to four bytes, as display memory would be.
        const std::uint32_t nPitch = (desc.dwWidth * bytesPerPixel(eFormat) + 3u) & ~3u;
        // For example, RGB888 at width 5 gives 15 bytes, rounded up to a pitch of 16.
        pSurface->m_desc.dwFlags = (desc.dwFlags & ~DDSD_LINEARSIZE) | DDSD_PITCH;
        pSurface->m_desc.lPitch = static_cast<LONG>(nPitch);
        nBytes = static_cast<std::size_t>(nPitch) * desc.dwHeight;
    }
    pSurface->m_bytes.assign(nBytes, 0);
    return pSurface;
}

HRESULT MemorySurface::QueryInterface(REFIID riid, void** ppOut)
{
    if (ppOut == nullptr) {
        return E_POINTER;
    }
    *ppOut = nullptr;
    // The only id answered is IID_IDirectDrawSurface7; the caller gets an added reference.
    if (!(riid == IID_IDirectDrawSurface7)) {
        return E_NOINTERFACE;
    }
    AddRef();
    *ppOut = static_cast<IDirectDrawSurface7*>(this);
    return DD_OK;
}

// Textures have no attachments, flips or colour keys here.
HRESULT MemorySurface::AddAttachedSurface(IDirectDrawSurface7*)
{
    return platformUnsupported("IDirectDrawSurface7::AddAttachedSurface on a texture");
}

HRESULT MemorySurface::Flip(IDirectDrawSurface7*, DWORD)
{
    return platformUnsupported("IDirectDrawSurface7::Flip on a texture");
}

// A texture has no attached surfaces, so the out pointer is nulled and the search fails.
HRESULT MemorySurface::GetAttachedSurface(DDSCAPS2*, IDirectDrawSurface7** ppSurface)
{
    if (ppSurface != nullptr) {
        *ppSurface = nullptr;
    }
    return DDERR_NOTFOUND;
}

// No colour key can ever be set, so none is reported.
HRESULT MemorySurface::GetColorKey(DWORD, DDCOLORKEY*) { return DDERR_COLORKEYNOTSET; }

HRESULT MemorySurface::SetColorKey(DWORD, DDCOLORKEY*)
{
    return platformUnsupported("IDirectDrawSurface7::SetColorKey on a texture");
}

HRESULT MemorySurface::GetPixelFormat(DDPIXELFORMAT* pFormat)
{
    if (pFormat == nullptr) {
        return DDERR_INVALIDPARAMS;
    }
    *pFormat = m_desc.ddpfPixelFormat;
    return DD_OK;
}

HRESULT MemorySurface::GetSurfaceDesc(DDSURFACEDESC2* pDesc)
{
    if (pDesc == nullptr) {
        return DDERR_INVALIDPARAMS;
    }
    *pDesc = m_desc;
    return DD_OK;
}

// Only whole-surface locks are taken; dwFlags and hEvent are ignored. A second Lock before Unlock
// returns DDERR_SURFACEBUSY. The buffer is sized once in create and never resized, so the pointer
// keeps its address for the surface's life.
HRESULT MemorySurface::Lock(RECT* pRect, DDSURFACEDESC2* pDesc, DWORD dwFlags, HANDLE hEvent)
{
    (void)dwFlags;
    (void)hEvent;
    if (pDesc == nullptr) {
        return DDERR_INVALIDPARAMS;
    }
    if (pRect != nullptr) {
        return platformUnsupported("IDirectDrawSurface7::Lock of a part of a surface");
    }
    if (m_bLocked || platformShouldFail("Lock", "texture")) {
        return DDERR_SURFACEBUSY;
    }
    m_bLocked = true;
    *pDesc = m_desc;
    pDesc->lpSurface = m_bytes.data();
    return DD_OK;
}

// The rectangle is ignored; unlocking a surface that is not locked gives DDERR_GENERIC.
HRESULT MemorySurface::Unlock(RECT* pRect)
{
    (void)pRect;
    if (!m_bLocked) {
        return DDERR_GENERIC;
    }
    m_bLocked = false;
    return DD_OK;
}

// Flags are ignored. The source must be another MemorySurface, found by dynamic_cast. The
// destination must be uncompressed, since encodePixel cannot write blocks.
HRESULT MemorySurface::Blt(RECT* pDestRect, IDirectDrawSurface7* pSourceIf, RECT* pSourceRect, DWORD dwFlags,
                           DDBLTFX* pBltFx)
{
    (void)dwFlags;
    if (pBltFx != nullptr) {
        return platformUnsupported("IDirectDrawSurface7::Blt with effects");
    }
    auto* pSource = dynamic_cast<MemorySurface*>(pSourceIf);
    if (pSource == nullptr || isCompressed(m_eFormat)) {
        return platformUnsupported("IDirectDrawSurface7::Blt without a memory source or into a compressed surface");
    }
    // Neither surface may be locked, because a lock holder may still be writing the bytes being
    // read or written here.
    if (m_bLocked || pSource->m_bLocked || platformShouldFail("Blt", "texture")) {
        return DDERR_SURFACEBUSY;
    }
    RECT dst;
    RECT src;
    if (!wholeOrNull(pDestRect, m_desc.dwWidth, m_desc.dwHeight, dst) ||
        !wholeOrNull(pSourceRect, pSource->m_desc.dwWidth, pSource->m_desc.dwHeight, src)) {
        return DDERR_INVALIDPARAMS;
    }
    // Decoding the whole source keeps compressed sources simple: blocks are
    // only meaningful as a whole.
    const std::uint32_t nSrcWidth = pSource->m_desc.dwWidth;
    std::vector<std::uint32_t> argb(static_cast<std::size_t>(nSrcWidth) * pSource->m_desc.dwHeight);
    decodeSurface(pSource->m_eFormat, pSource->m_bytes.data(), pSource->m_desc.lPitch, nSrcWidth,
                  pSource->m_desc.dwHeight, argb.data());
    // Nearest-neighbour scaling: each destination texel takes the source texel at the same
    // fraction of the rectangle. Source width 4 into width 2 reads x 0 and 2; source width 2 into
    // width 4 reads 0, 0, 1, 1.
    const int nBytes = bytesPerPixel(m_eFormat);
    const LONG nDstW = dst.right - dst.left;
    const LONG nDstH = dst.bottom - dst.top;
    for (LONG y = 0; y < nDstH; ++y) {
        const LONG sy = src.top + y * (src.bottom - src.top) / nDstH;
        std::uint8_t* pRow = m_bytes.data() + static_cast<std::ptrdiff_t>(dst.top + y) * m_desc.lPitch;
        for (LONG x = 0; x < nDstW; ++x) {
            const LONG sx = src.left + x * (src.right - src.left) / nDstW;
            encodePixel(m_eFormat, argb[static_cast<std::size_t>(sy) * nSrcWidth + sx], pRow + (dst.left + x) * nBytes);
        }
    }
    return DD_OK;
}

} // namespace rq5d3d

// A null out pointer gives DDERR_INVALIDPARAMS. A failure chosen by platformShouldFail gives
// DDERR_OUTOFMEMORY. A description that create rejects gives DDERR_INVALIDPARAMS with the out
// pointer left null.
HRESULT platformCreateMemorySurface(const DDSURFACEDESC2& desc, IDirectDrawSurface7** ppSurface)
{
    if (ppSurface == nullptr) {
        return DDERR_INVALIDPARAMS;
    }
    *ppSurface = nullptr;
    if (platformShouldFail("CreateSurface", "texture")) {
        return DDERR_OUTOFMEMORY;
    }
    *ppSurface = rq5d3d::MemorySurface::create(desc);
    return *ppSurface != nullptr ? DD_OK : DDERR_INVALIDPARAMS;
}
