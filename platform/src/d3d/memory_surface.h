#pragma once
// A texture surface in plain memory, in any format the software device reads.
#include <cstdint>
#include <vector>

#include "com_object.h"
#include "win32/d3d7.h"
#include "d3d/pixel_format.h"

namespace rq5d3d
{

class MemorySurface : public ComObject<IDirectDrawSurface7>
{
public:
    // Null when the format or size is not one this surface can hold.
    static MemorySurface* create(const DDSURFACEDESC2& desc);

    HRESULT QueryInterface(REFIID riid, void** ppOut) override;
    HRESULT AddAttachedSurface(IDirectDrawSurface7* pSurface) override;
    HRESULT Blt(RECT* pDestRect, IDirectDrawSurface7* pSource, RECT* pSourceRect, DWORD dwFlags,
                DDBLTFX* pBltFx) override;
    HRESULT Flip(IDirectDrawSurface7* pTarget, DWORD dwFlags) override;
    HRESULT GetAttachedSurface(DDSCAPS2* pCaps, IDirectDrawSurface7** ppSurface) override;
    HRESULT GetColorKey(DWORD dwFlags, DDCOLORKEY* pKey) override;
    HRESULT GetPixelFormat(DDPIXELFORMAT* pFormat) override;
    HRESULT GetSurfaceDesc(DDSURFACEDESC2* pDesc) override;
    HRESULT IsLost() override { return DD_OK; }
    HRESULT Lock(RECT* pRect, DDSURFACEDESC2* pDesc, DWORD dwFlags, HANDLE hEvent) override;
    HRESULT Restore() override { return DD_OK; }
    HRESULT SetColorKey(DWORD dwFlags, DDCOLORKEY* pKey) override;
    HRESULT Unlock(RECT* pRect) override;

private:
    MemorySurface() = default;
    DDSURFACEDESC2 m_desc{};
    SurfaceFormat m_eFormat = SurfaceFormat::Unknown;
    std::vector<std::uint8_t> m_bytes;
    bool m_bLocked = false;
};

} // namespace rq5d3d
