#pragma once
// A vertex buffer in plain memory. Locking hands out the vertices until the
// buffer is optimised; from then on only the device reads them.
#include <cstdint>
#include <vector>

#include "com_object.h"
#include "win32/d3d7.h"

namespace rq5d3d
{

class VertexBuffer : public ComObject<IDirect3DVertexBuffer7>
{
public:
    static VertexBuffer* create(const D3DVERTEXBUFFERDESC& desc);

    HRESULT Lock(DWORD dwFlags, void** ppData, DWORD* pdwSize) override;
    HRESULT Unlock() override;
    HRESULT Optimize(IDirect3DDevice7* pDevice, DWORD dwFlags) override;
    HRESULT GetVertexBufferDesc(D3DVERTEXBUFFERDESC* pDesc) override;

    // For the device's draws: null while the buffer is locked.
    const std::uint8_t* vertices() const { return m_bLocked ? nullptr : m_bytes.data(); }
    std::uint32_t stride() const { return m_nStride; }
    const D3DVERTEXBUFFERDESC& desc() const { return m_desc; }

private:
    VertexBuffer() = default;
    D3DVERTEXBUFFERDESC m_desc{};
    std::uint32_t m_nStride = 0;
    std::vector<std::uint8_t> m_bytes;
    bool m_bLocked = false;
    bool m_bOptimized = false;
};

// Size of one vertex of that format, 0 for a format the device cannot read.
std::uint32_t vertexSize(DWORD dwFVF);

} // namespace rq5d3d
