/*
 * Implements DirectDraw surfaces held in memory. Each surface owns a pixel buffer whose rows are
 * padded to 8 bytes and registers itself with the shared DisplayState. A primary hands its own
 * buffer to the frame presenter in place, without copying. Every path that writes pixels first
 * calls platformFrameWillChange, so the presenter can copy a frame it still points at. It then
 * renews the surface's version and content stamp from one global counter, which lets Blt spot and
 * skip a copy identical to the previous one. Flip rotates buffers along the back-buffer chain.
 * platformShouldFail lets tests force failures per call and per surface kind.
 */
#include "surface.h"

#include <algorithm>
#include <atomic>
#include <cstring>

#include "blit_rows.h"
#include "platform/display.h"
#include "platform/failure.h"
#include "platform/surface_content.h"

namespace {

// Rows start on 8-byte boundaries, as display memory often does: callers must
// advance by the pitch, never by width x bytes per pixel.
LONG pitchFor(DWORD nWidth, DWORD nBytesPerPixel)
{
    // For example, a width of 3 at 2 bytes per pixel is 6 bytes, and (6 + 7) & ~7 gives a pitch of
    // 8.
    const DWORD nRow = nWidth * nBytesPerPixel;
    return static_cast<LONG>((nRow + 7u) & ~7u);
}

// The counter starts at 1, and every constructor calls changed(). A surface's version is therefore
// never 0, so a default LastBlit, whose versions are all 0, can never match.
std::atomic<std::uint64_t> g_nNextVersion{1};

bool sameRect(const RECT& a, const RECT& b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

RECT wholeRect(DWORD nWidth, DWORD nHeight)
{
    return RECT{0, 0, static_cast<LONG>(nWidth), static_cast<LONG>(nHeight)};
}

} // namespace

const char* surfaceKindName(SurfaceKind eKind)
{
    switch (eKind) {
    case SurfaceKind::Primary:
        return "primary";
    case SurfaceKind::BackBuffer:
        return "backbuffer";
    case SurfaceKind::OffScreen:
        return "offscreen";
    case SurfaceKind::Texture:
        return "texture";
    case SurfaceKind::ZBuffer:
        return "zbuffer";
    }
    // Reached only for a value outside the named kinds.
    return "surface";
}

DirectDrawSurface::DirectDrawSurface(std::shared_ptr<DisplayState> pDisplay, SurfaceKind eKind, DWORD nCaps,
                                     DWORD nWidth, DWORD nHeight, const DDPIXELFORMAT& format)
    : m_pDisplay(std::move(pDisplay)), m_eKind(eKind), m_nCaps(nCaps), m_nWidth(nWidth), m_nHeight(nHeight),
      m_nPitch(pitchFor(nWidth, format.dwRGBBitCount / 8)), m_format(format),
      m_pixels(static_cast<std::size_t>(m_nPitch) * nHeight, 0)
{
    if (m_eKind == SurfaceKind::Primary) {
        m_pDisplay->m_bPrimaryExists = true;
    }
    // A new surface takes fresh numbers, so it never looks like the source or result of an earlier
    // blit, or like another surface's content.
    changed();
    contentWritten();
    // The registry stores the raw pointer; the destructor removes it again.
    m_pDisplay->addSurface(this);
}

DirectDrawSurface::~DirectDrawSurface()
{
    // If the presenter still views this buffer, it copies the frame now, before the vector frees
    // the memory.
    platformFrameWillChange(m_pixels.data());
    // Each attached surface was given a reference when attached, and it is dropped here.
    for (DirectDrawSurface* pAttached : m_attached) {
        pAttached->Release();
    }
    if (m_eKind == SurfaceKind::Primary) {
        m_pDisplay->m_bPrimaryExists = false;
    }
    m_pDisplay->removeSurface(this);
}

HRESULT DirectDrawSurface::QueryInterface(REFIID riid, void** ppv)
{
    if (ppv == nullptr) {
        return E_POINTER;
    }
    *ppv = nullptr;
    // Only IDirectDrawSurface7 is answered; every other interface ID gets E_NOINTERFACE with *ppv
    // cleared.
    if (riid != IID_IDirectDrawSurface7) {
        return E_NOINTERFACE;
    }
    AddRef();
    *ppv = static_cast<IDirectDrawSurface7*>(this);
    return S_OK;
}

void DirectDrawSurface::attachBackBuffer(DirectDrawSurface* pBack)
{
    // No AddRef here: the pointer is stored as given and released once in the destructor, like the
    // other attached surfaces.
    m_attached.push_back(pBack);
}

HRESULT DirectDrawSurface::AddAttachedSurface(IDirectDrawSurface7* pSurface)
{
    if (pSurface == nullptr || pSurface == this) {
        return DDERR_INVALIDPARAMS;
    }
    auto* pOther = static_cast<DirectDrawSurface*>(pSurface);
    // Attaching the same surface twice is refused, so the destructor never releases it twice.
    if (std::find(m_attached.begin(), m_attached.end(), pOther) != m_attached.end()) {
        return DDERR_SURFACEALREADYATTACHED;
    }
    // Only z-buffers attach this way; back buffers come in through attachBackBuffer.
    if (pOther->m_eKind != SurfaceKind::ZBuffer) {
        return DDERR_INVALIDCAPS;
    }
    pOther->AddRef();
    m_attached.push_back(pOther);
    return DD_OK;
}

HRESULT DirectDrawSurface::GetAttachedSurface(DDSCAPS2* pCaps, IDirectDrawSurface7** ppSurface)
{
    if (pCaps == nullptr || ppSurface == nullptr) {
        return DDERR_INVALIDPARAMS;
    }
    *ppSurface = nullptr;
    if (platformShouldFail("GetAttachedSurface", surfaceKindName(m_eKind))) {
        return DDERR_NOTFOUND;
    }
    for (DirectDrawSurface* pAttached : m_attached) {
        // A surface matches when its caps contain every requested bit, and the first match in
        // attach order wins. A request for no caps bits matches the first attached surface.
        if ((pAttached->m_nCaps & pCaps->dwCaps) == pCaps->dwCaps) {
            pAttached->AddRef();
            *ppSurface = pAttached;
            return DD_OK;
        }
    }
    return DDERR_NOTFOUND;
}

HRESULT DirectDrawSurface::checkUsable() const
{
    // A lost surface reports lost even while locked, because that check comes first.
    if (m_bLost) {
        return DDERR_SURFACELOST;
    }
    if (m_bLocked) {
        return DDERR_SURFACEBUSY;
    }
    return DD_OK;
}

bool DirectDrawSurface::isWholeRectInside(const RECT& rect) const
{
    // Right and bottom are exclusive. On a 640x480 surface, {0, 0, 640, 480} is inside, {0, 0,
    // 641, 480} is not, and an empty rectangle such as left == right is refused.
    return rect.left >= 0 && rect.top >= 0 && rect.left < rect.right && rect.top < rect.bottom &&
           rect.right <= static_cast<LONG>(m_nWidth) && rect.bottom <= static_cast<LONG>(m_nHeight);
}

HRESULT DirectDrawSurface::Blt(RECT* pDestRect, IDirectDrawSurface7* pSource, RECT* pSourceRect, DWORD nFlags,
                               DDBLTFX* pFx)
{
    // The injected failure comes before any check, so a test can fail even a Blt that would be
    // refused.
    if (platformShouldFail("Blt", surfaceKindName(m_eKind))) {
        return DDERR_GENERIC;
    }
    // A null destination means the whole surface.
    const RECT dest = pDestRect != nullptr ? *pDestRect : wholeRect(m_nWidth, m_nHeight);
    if (!isWholeRectInside(dest)) {
        return DDERR_INVALIDRECT;
    }
    if (const HRESULT hr = checkUsable(); FAILED(hr)) {
        return hr;
    }
    // The display may still show these pixels: it keeps them first.
    platformFrameWillChange(m_pixels.data());
    // Stays an error when a colour fill has no DDBLTFX, or when a copy has no source.
    HRESULT hr = DDERR_INVALIDPARAMS;
    if ((nFlags & DDBLT_COLORFILL) != 0) {
        if (pFx != nullptr) {
            // The fill value is written as a raw pixel of getBytesPerPixel() bytes, with no format
            // conversion.
            hr = colorFill(dest, pFx->dwFillColor);
            changed();
            contentWritten();
        }
    } else if (pSource != nullptr) {
        auto& source = static_cast<DirectDrawSurface&>(*pSource);
        const RECT sourceRect = pSourceRect != nullptr ? *pSourceRect : wholeRect(source.m_nWidth, source.m_nHeight);
        // The source's version is taken before the copy. If the source changes later, its new
        // version stops this record from matching.
        LastBlit blit{&source, source.m_nVersion, 0, dest, sourceRect, (nFlags & DDBLT_KEYSRC) != 0};
        // A repeat needs the same source at the same version, no write to this surface since that
        // blit, the same rectangles and the same keying. A video frame blitted again unchanged
        // skips the copy but is still presented.
        if (repeatsLastBlit(blit)) {
            presentIfPrimary();
            return DD_OK;
        }
        hr = copyFrom(dest, source, sourceRect, blit.bKeyed);
        if (SUCCEEDED(hr)) {
            changed();
            contentWritten();
            // Recorded after changed(), so any later write here renews m_nVersion and the next
            // identical Blt copies again.
            blit.nVersionAfter = m_nVersion;
            m_lastBlit = blit;
        }
    }
    if (SUCCEEDED(hr)) {
        presentIfPrimary();
    }
    return hr;
}

void DirectDrawSurface::changed()
{
    // fetch_add returns the value before the increment. The counter is shared, so no two surfaces
    // or writes get the same number.
    m_nVersion = g_nNextVersion.fetch_add(1);
}

void DirectDrawSurface::contentWritten()
{
    m_nContentStamp = g_nNextVersion.fetch_add(1);
}

bool DirectDrawSurface::repeatsLastBlit(const LastBlit& blit) const
{
    return m_lastBlit.pSource == blit.pSource && m_lastBlit.nSourceVersion == blit.nSourceVersion &&
           m_lastBlit.nVersionAfter == m_nVersion && sameRect(m_lastBlit.dest, blit.dest) &&
           sameRect(m_lastBlit.source, blit.source) && m_lastBlit.bKeyed == blit.bKeyed;
}

HRESULT DirectDrawSurface::colorFill(const RECT& dest, DWORD nValue)
{
    // The caller has already checked that dest lies inside the surface, so pixelAt and the row
    // count stay within the buffer.
    fillArea(BlitArea{pixelAt(dest.left, dest.top), m_nPitch, dest.right - dest.left, dest.bottom - dest.top},
             getBytesPerPixel(), nValue);
    return DD_OK;
}

HRESULT DirectDrawSurface::copyFrom(const RECT& dest, DirectDrawSurface& source, const RECT& sourceRect, bool bKeyed)
{
    // Only the source rectangle is checked here; Blt has already checked the destination.
    if (!source.isWholeRectInside(sourceRect)) {
        return DDERR_INVALIDRECT;
    }
    if (const HRESULT hr = source.checkUsable(); FAILED(hr)) {
        return hr;
    }
    // Bit count and the red and green masks are compared, which tells 555 from 565; the blue mask
    // is the same in both formats.
    if (source.m_format.dwRGBBitCount != m_format.dwRGBBitCount ||
        source.m_format.dwRBitMask != m_format.dwRBitMask || source.m_format.dwGBitMask != m_format.dwGBitMask) {
        return DDERR_INVALIDPIXELFORMAT;
    }
    // A keyed blit needs a source key set through SetColorKey.
    if (bKeyed && !source.m_sourceKey) {
        return DDERR_COLORKEYNOTSET;
    }
    // A copy within one surface reads from a snapshot, so overlap is harmless.
    std::vector<std::uint8_t> snapshot;
    const std::uint8_t* pSourceBase = source.m_pixels.data();
    if (&source == this) {
        // Copies the whole buffer, not just the rectangle, so reads never see rows already
        // written.
        snapshot = m_pixels;
        pSourceBase = snapshot.data();
    }
    const BlitArea to{pixelAt(dest.left, dest.top), m_nPitch, dest.right - dest.left, dest.bottom - dest.top};
    // Uses this surface's bytes per pixel for the source offset; the bit-count check above makes
    // the two sizes equal.
    const BlitSourceArea from{pSourceBase + sourceRect.top * source.m_nPitch + sourceRect.left * getBytesPerPixel(),
                              source.m_nPitch, sourceRect.right - sourceRect.left, sourceRect.bottom - sourceRect.top};
    copyArea(to, from, getBytesPerPixel(), bKeyed ? &*source.m_sourceKey : nullptr);
    return DD_OK;
}

HRESULT DirectDrawSurface::Flip(IDirectDrawSurface7* pTarget, DWORD /*nFlags*/)
{
    // Back buffers in attach order; the first one is the one the next flip shows.
    std::vector<DirectDrawSurface*> chain;
    for (DirectDrawSurface* pAttached : m_attached) {
        if (pAttached->m_eKind == SurfaceKind::BackBuffer) {
            chain.push_back(pAttached);
        }
    }
    // Only a primary with at least one back buffer can flip.
    if (m_eKind != SurfaceKind::Primary || chain.empty()) {
        return DDERR_NOTFLIPPABLE;
    }
    // An explicit target must be the first back buffer; null means the same.
    if (pTarget != nullptr && pTarget != chain.front()) {
        return DDERR_INVALIDPARAMS;
    }
    if (platformShouldFail("Flip")) {
        return DDERR_GENERIC;
    }
    if (const HRESULT hr = checkUsable(); FAILED(hr)) {
        return hr;
    }
    for (DirectDrawSurface* pBack : chain) {
        if (const HRESULT hr = pBack->checkUsable(); FAILED(hr)) {
            return hr;
        }
    }
    // The front takes the first back buffer's memory, each back buffer the
    // next one's, and the last the old front's.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        m_pixels.swap((*it)->m_pixels);
        // The stamp travels with its memory, so it still names what each buffer holds.
        std::swap(m_nContentStamp, (*it)->m_nContentStamp);
        (*it)->changed();
    }
    // Every surface in the chain gets a new version, so a later Blt into any of them is not taken
    // for a repeat.
    changed();
    presentIfPrimary();
    return DD_OK;
}

void DirectDrawSurface::presentIfPrimary()
{
    // Only 16-bit primaries go to the presenter, which reads two bytes per pixel.
    if (m_eKind != SurfaceKind::Primary || m_format.dwRGBBitCount != 16) {
        return;
    }
    // In place: every write to these pixels first tells the display.
    platformPresentFrameInPlace(m_pixels.data(), m_nPitch, static_cast<int>(m_nWidth), static_cast<int>(m_nHeight),
                                m_pDisplay->getFormat());
}

HRESULT DirectDrawSurface::GetColorKey(DWORD nFlags, DDCOLORKEY* pKey)
{
    // Only the source blit key is kept; any other flag is refused.
    if (pKey == nullptr || nFlags != DDCKEY_SRCBLT) {
        return DDERR_INVALIDPARAMS;
    }
    if (!m_sourceKey) {
        return DDERR_COLORKEYNOTSET;
    }
    *pKey = *m_sourceKey;
    return DD_OK;
}

HRESULT DirectDrawSurface::SetColorKey(DWORD nFlags, DDCOLORKEY* pKey)
{
    if (nFlags != DDCKEY_SRCBLT) {
        return DDERR_INVALIDPARAMS;
    }
    // Tested before the key changes, so a forced failure leaves the key as it was.
    if (platformShouldFail("SetColorKey", surfaceKindName(m_eKind))) {
        return DDERR_GENERIC;
    }
    changed(); // blits from it give other pixels now
    if (pKey == nullptr) {
        m_sourceKey.reset();
    } else {
        m_sourceKey = *pKey;
    }
    return DD_OK;
}

HRESULT DirectDrawSurface::GetPixelFormat(DDPIXELFORMAT* pFormat)
{
    if (pFormat == nullptr) {
        return DDERR_INVALIDPARAMS;
    }
    *pFormat = m_format;
    return DD_OK;
}

HRESULT DirectDrawSurface::GetSurfaceDesc(DDSURFACEDESC2* pDesc)
{
    // The caller must set dwSize; this check also guards Lock's call below.
    if (pDesc == nullptr || pDesc->dwSize != sizeof(DDSURFACEDESC2)) {
        return DDERR_INVALIDPARAMS;
    }
    // Zeroes everything first, so fields not filled here read as 0.
    std::memset(pDesc, 0, sizeof(DDSURFACEDESC2));
    pDesc->dwSize = sizeof(DDSURFACEDESC2);
    pDesc->dwFlags = DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT | DDSD_PITCH | DDSD_PIXELFORMAT;
    pDesc->dwWidth = m_nWidth;
    pDesc->dwHeight = m_nHeight;
    pDesc->lPitch = m_nPitch;
    pDesc->ddpfPixelFormat = m_format;
    pDesc->ddsCaps.dwCaps = m_nCaps;
    if (m_sourceKey) {
        pDesc->dwFlags |= DDSD_CKSRCBLT;
        pDesc->ddckCKSrcBlt = *m_sourceKey;
    }
    return DD_OK;
}

HRESULT DirectDrawSurface::IsLost()
{
    // A forced loss stays until Restore clears it, and Blt, Lock and Flip then fail through
    // checkUsable.
    if (platformShouldFail("IsLost", surfaceKindName(m_eKind))) {
        m_bLost = true;
    }
    return m_bLost ? DDERR_SURFACELOST : DD_OK;
}

HRESULT DirectDrawSurface::Restore()
{
    if (platformShouldFail("Restore", surfaceKindName(m_eKind))) {
        return DDERR_GENERIC;
    }
    m_bLost = false;
    contentWritten(); // restored display memory holds nothing known
    // A flip chain is restored as a whole.
    for (DirectDrawSurface* pAttached : m_attached) {
        // Each attached surface, z-buffer included, is found usable again along with this one.
        pAttached->m_bLost = false;
        pAttached->contentWritten();
    }
    return DD_OK;
}

HRESULT DirectDrawSurface::Lock(RECT* pRect, DDSURFACEDESC2* pDesc, DWORD nFlags, HANDLE /*hEvent*/)
{
    if (pDesc == nullptr || pDesc->dwSize != sizeof(DDSURFACEDESC2)) {
        return DDERR_INVALIDPARAMS;
    }
    const RECT rect = pRect != nullptr ? *pRect : wholeRect(m_nWidth, m_nHeight);
    if (!isWholeRectInside(rect)) {
        return DDERR_INVALIDRECT;
    }
    if (platformShouldFail("Lock", surfaceKindName(m_eKind))) {
        return DDERR_GENERIC;
    }
    if (const HRESULT hr = checkUsable(); FAILED(hr)) {
        return hr;
    }
    // A read-only lock keeps the version, so an identical Blt after it can still be skipped.
    if ((nFlags & DDLOCK_READONLY) == 0) {
        platformFrameWillChange(m_pixels.data());
        changed();
        contentWritten();
    }
    // Cannot fail here, because dwSize was checked above.
    GetSurfaceDesc(pDesc);
    pDesc->dwFlags |= DDSD_LPSURFACE;
    // Points at the rectangle's top-left pixel; rows below it are reached by adding lPitch.
    pDesc->lpSurface = pixelAt(rect.left, rect.top);
    // While set, Blt, Flip and another Lock return DDERR_SURFACEBUSY. Unlock ignores its
    // rectangle.
    m_bLocked = true;
    return DD_OK;
}

HRESULT DirectDrawSurface::Unlock(RECT* /*pRect*/)
{
    if (!m_bLocked) {
        return DDERR_NOTLOCKED;
    }
    m_bLocked = false;
    return DD_OK;
}

std::uint64_t platformSurfaceContentStamp(IDirectDrawSurface7* pSurface)
{
    // A surface of another type gives 0.
    const auto* pOurs = dynamic_cast<const DirectDrawSurface*>(pSurface);
    return pOurs != nullptr ? pOurs->getContentStamp() : 0;
}
