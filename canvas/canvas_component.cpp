// The canvas component, built once per pixel format: KoraCanvas (RGB565,
// ICanvas) and KoraCanvas15 (RGB555, ICanvas15, with CANVAS_RGB555=1).
#include <algorithm>
#include <cstring>
#include <memory>
#include <new>

#include "ICanvas.h"
#include "KComponent.h"
#include "canvas/pixel_convert.h"
#include "canvas_draw.h"
#include "changed_tiles.h"
#include "copy_targets.h"
#include "depth_plane.h"
#include "platform/failure.h"
#include "platform/surface_content.h"
#include "win32/ddraw.h"

namespace {

#if CANVAS_RGB555
using CanvasInterface = ICanvas15;
constexpr std::uint32_t kCanvasId = IID_ICanvas15;
constexpr auto kConvertRgb888 = RGB888_RGB555;
#else
using CanvasInterface = ICanvas;
constexpr std::uint32_t kCanvasId = IID_ICanvas;
constexpr auto kConvertRgb888 = RGB888_RGB565;
#endif

class Canvas final : public KComponent<CanvasInterface, kCanvasId>
{
public:
    KSTATUS Create(const CanvasDesc* pDesc) override;
    KSTATUS FillRect(const FillRectDesc* pDesc) override;
    KSTATUS SetClipRect(const RECT* pRect) override;
    KSTATUS Draw(std::int32_t x, std::int32_t y, const PictureBase* pPicture, const DrawEffect* pEffect) override;
    KSTATUS GetBuffer(std::uint16_t** ppPixels) override;
    KSTATUS CopyToSurface(IDirectDrawSurface7* pSurface) override;
    std::int32_t GetWidth() override { return m_nWidth; }
    std::int32_t GetHeight() override { return m_nHeight; }

private:
    void dropBuffers();
    DrawTarget target() const;
    KSTATUS drawBackdrop(std::int32_t x, std::int32_t y, const PictureBase& picture);
    void markCopyTargets(std::int32_t x, std::int32_t y, const PictureBase& picture);
    // Only a canvas holding a backdrop puts anything back: without one the
    // next backdrop is drawn whole, so the marks would go unread.
    void markBackdropChanged(std::int64_t nLeft, std::int64_t nTop, std::int64_t nRight, std::int64_t nBottom)
    {
        if (m_backdrop.pPicture != nullptr) {
            m_changed.mark(nLeft, nTop, nRight, nBottom);
        }
    }

    // The picture last drawn as a backdrop, by what identifies its pixels,
    // and the clip it was drawn in; every pixel it covers inside that clip
    // and outside the changed tiles still holds its value.
    struct Backdrop
    {
        const PictureBase* pPicture = nullptr;
        const void* pPixels = nullptr;
        std::uint32_t nDataSize = 0;
        std::uint32_t nSpanCount = 0;
        std::int32_t nPitch = 0;
        std::int32_t x = 0;
        std::int32_t y = 0;
        LONG nClipLeft = 0;
        LONG nClipTop = 0;
        LONG nClipRight = 0;
        LONG nClipBottom = 0;
        bool operator==(const Backdrop&) const = default;
    };
    static Backdrop backdropOf(std::int32_t x, std::int32_t y, const PictureBase& picture, const RECT& clip);

    std::unique_ptr<std::uint16_t[]> m_pPixels;
    std::int32_t m_nWidth = 0;
    std::int32_t m_nHeight = 0;
    RECT m_clip{0, 0, 0, 0};
    std::unique_ptr<DepthPlane> m_pDepthPlane;
    // Made with the depth plane: only depth-tested draws use it.
    std::unique_ptr<SpanPairMemo> m_pPairs;
    ChangedTiles m_changed;
    Backdrop m_backdrop;
    // What each surface memory copied into lately lacks of the canvas.
    CopyTargets m_copyTargets;
};

void Canvas::dropBuffers()
{
    m_pPixels.reset();
    m_pDepthPlane.reset();
    m_pPairs.reset();
    m_nWidth = 0;
    m_nHeight = 0;
    m_clip = RECT{0, 0, 0, 0};
    m_changed.resize(0, 0);
    m_backdrop = Backdrop{};
    m_copyTargets.reset(0, 0);
}

KSTATUS Canvas::Create(const CanvasDesc* pDesc)
{
    if (pDesc == nullptr) {
        return K_FAIL;
    }
    dropBuffers();
    if (pDesc->width < 0 || pDesc->height < 0) {
        return K_FAIL;
    }
    const std::size_t nPixels = static_cast<std::size_t>(pDesc->width) * static_cast<std::size_t>(pDesc->height);
    if (platformShouldFail("CanvasAlloc", "pixels")) {
        return K_FAIL;
    }
    m_pPixels.reset(new (std::nothrow) std::uint16_t[nPixels > 0 ? nPixels : 1]);
    if (!m_pPixels) {
        return K_FAIL;
    }
    if ((pDesc->flags & CANVAS_DEPTH_PLANE) != 0) {
        m_pDepthPlane.reset(new (std::nothrow) DepthPlane());
        m_pPairs.reset(new (std::nothrow) SpanPairMemo());
        if (!m_pDepthPlane || !m_pPairs || KFailed(m_pDepthPlane->init(pDesc->width, pDesc->height))) {
            dropBuffers();
            return K_FAIL;
        }
    }
    m_nWidth = pDesc->width;
    m_nHeight = pDesc->height;
    m_clip = RECT{0, 0, m_nWidth, m_nHeight};
    m_changed.resize(m_nWidth, m_nHeight);
    m_copyTargets.reset(m_nWidth, m_nHeight);
    return K_OK;
}

KSTATUS Canvas::FillRect(const FillRectDesc* pDesc)
{
    if (pDesc == nullptr) {
        return K_FAIL;
    }
    const std::int64_t nLeft = std::max<std::int64_t>(pDesc->x, 0);
    const std::int64_t nTop = std::max<std::int64_t>(pDesc->y, 0);
    const std::int64_t nRight = std::min<std::int64_t>(static_cast<std::int64_t>(pDesc->x) + pDesc->width, m_nWidth);
    const std::int64_t nBottom =
        std::min<std::int64_t>(static_cast<std::int64_t>(pDesc->y) + pDesc->height, m_nHeight);
    if (nLeft >= nRight || nTop >= nBottom) {
        return K_OK;
    }
    markBackdropChanged(nLeft, nTop, nRight, nBottom);
    m_copyTargets.markChanged(nLeft, nTop, nRight, nBottom);
    const std::uint8_t rgb[3] = {pDesc->r, pDesc->g, pDesc->b};
    std::uint16_t nPixel = 0;
    kConvertRgb888(&nPixel, rgb, 1);
    // One row is built once and copied into every row of the rectangle.
    const std::size_t nCount = static_cast<std::size_t>(nRight - nLeft);
    std::uint16_t* pFirst = m_pPixels.get() + nTop * m_nWidth + nLeft;
    std::fill_n(pFirst, nCount, nPixel);
    for (std::int64_t y = nTop + 1; y < nBottom; ++y) {
        std::memcpy(m_pPixels.get() + y * m_nWidth + nLeft, pFirst, nCount * sizeof(std::uint16_t));
    }
    return K_OK;
}

KSTATUS Canvas::SetClipRect(const RECT* pRect)
{
    if (pRect == nullptr) {
        return K_FAIL;
    }
    m_clip.left = std::clamp<LONG>(pRect->left, 0, m_nWidth);
    m_clip.top = std::clamp<LONG>(pRect->top, 0, m_nHeight);
    m_clip.right = std::clamp<LONG>(pRect->right, m_clip.left, m_nWidth);
    m_clip.bottom = std::clamp<LONG>(pRect->bottom, m_clip.top, m_nHeight);
    return K_OK;
}

DrawTarget Canvas::target() const
{
    return DrawTarget{m_pPixels.get(), m_nWidth, m_nHeight, m_clip,
                      m_pDepthPlane ? m_pDepthPlane->getData() : nullptr, m_pPairs.get()};
}

KSTATUS Canvas::Draw(std::int32_t x, std::int32_t y, const PictureBase* pPicture, const DrawEffect* pEffect)
{
    if (!m_pPixels) {
        return K_FAIL;
    }
    if (pPicture == nullptr) {
        const bool bClear =
            pEffect != nullptr && pEffect->depth != nullptr && (pEffect->depth->flags & DEPTH_CLEAR) != 0;
        if (!bClear || !m_pDepthPlane) {
            return K_FAIL;
        }
        clearDepthPlane(target(), *pEffect->depth);
        return K_OK;
    }
    if (pEffect != nullptr && pEffect->mode == DRAWEFFECT_BACKDROP) {
        return drawBackdrop(x, y, *pPicture);
    }
    if (pPicture == m_backdrop.pPicture) {
        // The backdrop's own picture drawn plainly: its pixels may have
        // changed in place, so the next put-back copies it whole.
        m_backdrop = Backdrop{};
    }
    markCopyTargets(x, y, *pPicture);
    // Marked whether or not the draw succeeds: a failed one may have drawn a part.
    markBackdropChanged(std::max<std::int64_t>(x, m_clip.left), std::max<std::int64_t>(y, m_clip.top),
                        std::min<std::int64_t>(static_cast<std::int64_t>(x) + pPicture->m_nWidth, m_clip.right),
                        std::min<std::int64_t>(static_cast<std::int64_t>(y) + pPicture->m_nHeight, m_clip.bottom));
    return drawPicture(target(), x, y, *pPicture, pEffect);
}

Canvas::Backdrop Canvas::backdropOf(std::int32_t x, std::int32_t y, const PictureBase& picture, const RECT& clip)
{
    Backdrop backdrop{&picture, nullptr, 0, 0, 0, x, y, clip.left, clip.top, clip.right, clip.bottom};
    if (picture.m_nType == PICTYPE_SPAN) {
        const auto& spans = static_cast<const SpanPicture&>(picture);
        backdrop.pPixels = spans.m_pData;
        backdrop.nDataSize = spans.m_nDataSize;
        backdrop.nSpanCount = spans.m_nSpanCount;
    } else if (picture.m_nType == PICTYPE_RAW) {
        const auto& raw = static_cast<const RawPicture&>(picture);
        backdrop.pPixels = raw.m_pPixels;
        backdrop.nPitch = raw.m_nPitch;
    }
    return backdrop;
}

// A draw writes nothing outside the clip and the picture's rectangle.
void Canvas::markCopyTargets(std::int32_t x, std::int32_t y, const PictureBase& picture)
{
    m_copyTargets.markChanged(std::max<std::int64_t>(m_clip.left, x), std::max<std::int64_t>(m_clip.top, y),
                              std::min<std::int64_t>(m_clip.right, static_cast<std::int64_t>(x) + picture.m_nWidth),
                              std::min<std::int64_t>(m_clip.bottom, static_cast<std::int64_t>(y) + picture.m_nHeight));
}

KSTATUS Canvas::drawBackdrop(std::int32_t x, std::int32_t y, const PictureBase& picture)
{
    const Backdrop backdrop = backdropOf(x, y, picture, m_clip);
    KSTATUS nResult = K_OK;
    if (backdrop == m_backdrop) {
        // Only the changed tiles, and of them only what the clip lets through.
        m_changed.forEachRun([&](const RECT& tiles) {
            const RECT part{std::max(tiles.left, m_clip.left), std::max(tiles.top, m_clip.top),
                            std::min(tiles.right, m_clip.right), std::min(tiles.bottom, m_clip.bottom)};
            if (part.left >= part.right || part.top >= part.bottom) {
                return;
            }
            m_copyTargets.markChanged(part.left, part.top, part.right, part.bottom);
            DrawTarget partTarget = target();
            partTarget.clip = part;
            if (KFailed(drawPicture(partTarget, x, y, picture, nullptr))) {
                nResult = K_FAIL;
            }
        });
    } else {
        markCopyTargets(x, y, picture);
        nResult = drawPicture(target(), x, y, picture, nullptr);
    }
    if (KFailed(nResult)) {
        // Whatever it drew, the canvas holds no known backdrop.
        m_changed.markAll();
        m_backdrop = Backdrop{};
        return nResult;
    }
    m_changed.clear();
    m_backdrop = backdrop;
    return K_OK;
}

KSTATUS Canvas::GetBuffer(std::uint16_t** ppPixels)
{
    if (ppPixels == nullptr) {
        return K_FAIL;
    }
    // Whoever holds the buffer may write anywhere in it.
    m_changed.markAll();
    // Whoever has the buffer may write anywhere in it.
    m_copyTargets.markAllChanged();
    *ppPixels = m_pPixels.get();
    return K_OK;
}

KSTATUS Canvas::CopyToSurface(IDirectDrawSurface7* pSurface)
{
    if (pSurface == nullptr || !m_pPixels) {
        return K_FAIL;
    }
    // Memory that still holds an earlier copy gets only what changed since.
    const std::uint64_t nStampBefore = platformSurfaceContentStamp(pSurface);
    DDSURFACEDESC2 desc{};
    desc.dwSize = sizeof(desc);
    if (FAILED(pSurface->Lock(nullptr, &desc, DDLOCK_WAIT, nullptr))) {
        return K_FAIL;
    }
    // A surface smaller than the canvas, or not 16-bit, would be overrun.
    const bool bFits = desc.ddpfPixelFormat.dwRGBBitCount == 16 && desc.dwWidth >= static_cast<DWORD>(m_nWidth) &&
                       desc.dwHeight >= static_cast<DWORD>(m_nHeight) && desc.lPitch >= m_nWidth * 2;
    if (bFits) {
        auto* pBase = static_cast<std::uint8_t*>(desc.lpSurface);
        const std::size_t nPitch = static_cast<std::size_t>(desc.lPitch);
        const std::uint16_t* pPixels = m_pPixels.get();
        const std::size_t nWidth = static_cast<std::size_t>(m_nWidth);
        m_copyTargets.forEachMissingPart(nStampBefore, [&](std::int32_t y, std::int32_t nLeft, std::int32_t nRight) {
            const auto nRow = static_cast<std::size_t>(y);
            const auto nFrom = static_cast<std::size_t>(nLeft);
            std::memcpy(pBase + nRow * nPitch + nFrom * sizeof(std::uint16_t), pPixels + nRow * nWidth + nFrom,
                        static_cast<std::size_t>(nRight - nLeft) * sizeof(std::uint16_t));
        });
    }
    const HRESULT hrUnlock = pSurface->Unlock(nullptr);
    const bool bCopied = bFits && SUCCEEDED(hrUnlock);
    if (bCopied) {
        m_copyTargets.copied(nStampBefore, platformSurfaceContentStamp(pSurface));
    }
    return bCopied ? K_OK : K_FAIL;
}

} // namespace

K_EXPORT IKUnknown* CreateInstance(void* /*pIgnored*/)
{
    return KCreateComponent<Canvas>();
}
