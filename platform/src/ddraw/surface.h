#pragma once
// A DirectDraw surface held in memory.
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "display_state.h"

enum class SurfaceKind
{
    Primary,
    BackBuffer,
    OffScreen,
    Texture,
    ZBuffer,
};

// The name tests use in failure switches ("Lock:primary").
const char* surfaceKindName(SurfaceKind eKind);

class DirectDrawSurface final : public ComObject<IDirectDrawSurface7>
{
public:
    DirectDrawSurface(std::shared_ptr<DisplayState> pDisplay, SurfaceKind eKind, DWORD nCaps, DWORD nWidth,
                      DWORD nHeight, const DDPIXELFORMAT& format);

    HRESULT QueryInterface(REFIID riid, void** ppv) override;
    HRESULT AddAttachedSurface(IDirectDrawSurface7* pSurface) override;
    HRESULT Blt(RECT* pDestRect, IDirectDrawSurface7* pSource, RECT* pSourceRect, DWORD nFlags,
                DDBLTFX* pFx) override;
    HRESULT Flip(IDirectDrawSurface7* pTarget, DWORD nFlags) override;
    HRESULT GetAttachedSurface(DDSCAPS2* pCaps, IDirectDrawSurface7** ppSurface) override;
    HRESULT GetColorKey(DWORD nFlags, DDCOLORKEY* pKey) override;
    HRESULT GetPixelFormat(DDPIXELFORMAT* pFormat) override;
    HRESULT GetSurfaceDesc(DDSURFACEDESC2* pDesc) override;
    HRESULT IsLost() override;
    HRESULT Lock(RECT* pRect, DDSURFACEDESC2* pDesc, DWORD nFlags, HANDLE hEvent) override;
    HRESULT Restore() override;
    HRESULT SetColorKey(DWORD nFlags, DDCOLORKEY* pKey) override;
    HRESULT Unlock(RECT* pRect) override;

    // Links a back buffer into this primary's flip chain (holding it).
    void attachBackBuffer(DirectDrawSurface* pBack);
    void markLost() { m_bLost = true; }
    // The bytes of one pixel.
    DWORD getBytesPerPixel() const { return m_format.dwRGBBitCount / 8; }
    std::uint64_t getContentStamp() const { return m_nContentStamp; }

private:
    ~DirectDrawSurface() override;

    bool isWholeRectInside(const RECT& rect) const;
    std::uint8_t* pixelAt(LONG x, LONG y) { return m_pixels.data() + y * m_nPitch + x * getBytesPerPixel(); }
    HRESULT checkUsable() const;
    HRESULT colorFill(const RECT& dest, DWORD nValue);
    HRESULT copyFrom(const RECT& dest, DirectDrawSurface& source, const RECT& sourceRect, bool bKeyed);
    void presentIfPrimary();

    std::shared_ptr<DisplayState> m_pDisplay;
    SurfaceKind m_eKind;
    DWORD m_nCaps;
    DWORD m_nWidth;
    DWORD m_nHeight;
    LONG m_nPitch;
    DDPIXELFORMAT m_format;
    std::vector<std::uint8_t> m_pixels;
    bool m_bLocked = false;
    bool m_bLost = false;
    std::optional<DDCOLORKEY> m_sourceKey;
    // Changes with every write to the pixels (numbers are never reused, not
    // even by another surface), so a blit that would write what the last one
    // wrote is seen and skipped: a video frame shown for several frames is
    // blitted once.
    std::uint64_t m_nVersion = 0;
    struct LastBlit
    {
        const DirectDrawSurface* pSource = nullptr;
        std::uint64_t nSourceVersion = 0;
        std::uint64_t nVersionAfter = 0;
        RECT dest{};
        RECT source{};
        bool bKeyed = false;
    };
    LastBlit m_lastBlit;
    // Names what the memory holds: renewed (from the same numbers) with
    // every write to it, and exchanged with the memory by a flip.
    std::uint64_t m_nContentStamp = 0;
    void changed();
    void contentWritten();
    bool repeatsLastBlit(const LastBlit& blit) const;
    // Surfaces attached to this one (back buffers, z-buffer), each held.
    std::vector<DirectDrawSurface*> m_attached;
};
