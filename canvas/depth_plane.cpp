/*
 * Owns the depth plane's buffer: init allocates width × height bytes and fills them with 255
 * through fill, and destroy releases them.
 */
#include "depth_plane.h"

#include <cstring>
#include <new>

#include "KStatus.h"
#include "platform/failure.h"

std::int32_t DepthPlane::init(std::int32_t nWidth, std::int32_t nHeight)
{
    destroy();
    if (nWidth < 0 || nHeight < 0) {
        return K_FAIL;
    }
    const std::size_t nBytes = static_cast<std::size_t>(nWidth) * static_cast<std::size_t>(nHeight);
    // Fails as a lost allocation would when platformShouldFail returns true for this site.
    if (platformShouldFail("CanvasAlloc", "depth")) {
        return K_FAIL;
    }
    // A zero-size plane still gets one byte, so m_pData is non-null and fill succeeds while
    // writing nothing.
    m_pData.reset(new (std::nothrow) std::uint8_t[nBytes > 0 ? nBytes : 1]);
    if (!m_pData) {
        return K_FAIL;
    }
    m_nWidth = nWidth;
    m_nHeight = nHeight;
    return fill(0xFF);
}

std::int32_t DepthPlane::fill(std::uint32_t nValue)
{
    if (!m_pData) {
        return K_FAIL;
    }
    std::memset(m_pData.get(), static_cast<int>(nValue & 0xFFu),
                static_cast<std::size_t>(m_nWidth) * static_cast<std::size_t>(m_nHeight));
    return K_OK;
}

void DepthPlane::destroy()
{
    m_pData.reset();
    m_nWidth = 0;
    m_nHeight = 0;
}
