#pragma once
// A DirectDraw surface in plain memory.
#include <cstdint>
#include <vector>

#include "d3d/com_object.h"
#include "d3d/pixel_format.h"

namespace rq5d3d
{

class MemorySurface : public ComObject<IDirectDrawSurface7>
{
public:
    // Null when the format or size is not one this surface can hold.
    static MemorySurface* create(const DDSURFACEDESC2& desc);

    HRESULT Blt(RECT* pDestRect, IDirectDrawSurface7* pSource, RECT* pSourceRect, DWORD dwFlags,
                void* pBltFx) override;
    HRESULT GetSurfaceDesc(DDSURFACEDESC2* pDesc) override;
    HRESULT Lock(RECT* pRect, DDSURFACEDESC2* pDesc, DWORD dwFlags, HANDLE hEvent) override;
    HRESULT Unlock(RECT* pRect) override;

private:
    MemorySurface() = default;
    DDSURFACEDESC2 m_desc{};
    SurfaceFormat m_eFormat = SurfaceFormat::Unknown;
    std::vector<std::uint8_t> m_bytes;
    bool m_bLocked = false;
};

} // namespace rq5d3d
