// Vertex buffers in plain memory.
#include <new>

#include "d3d/vertex_buffer.h"
#include "platform/d3d_software.h"
#include "platform/failure.h"
#include "platform/log.h"

namespace rq5d3d
{

// Same layout rule as above; for instance XYZB1|DIFFUSE|TEX2 gives 16+4+16=36 bytes.
std::uint32_t vertexSize(DWORD dwFVF)
{
    std::uint32_t nSize = 0;
    switch (dwFVF & D3DFVF_POSITION_MASK) {
    case D3DFVF_XYZ: nSize = 12; break;
    case D3DFVF_XYZB1: nSize = 16; break;
    case D3DFVF_XYZB2: nSize = 20; break;
    case D3DFVF_XYZB3: nSize = 24; break;
    default: return 0;
    }
    if ((dwFVF & D3DFVF_NORMAL) != 0) {
        nSize += 12;
    }
    if ((dwFVF & D3DFVF_DIFFUSE) != 0) {
        nSize += 4;
    }
    if ((dwFVF & D3DFVF_SPECULAR) != 0) {
        nSize += 4;
    }
    const DWORD nSets = (dwFVF & D3DFVF_TEXCOUNT_MASK) >> D3DFVF_TEXCOUNT_SHIFT;
    if (nSets > 8) {
        return 0;
    }
    return nSize + 8 * nSets;
}

VertexBuffer* VertexBuffer::create(const D3DVERTEXBUFFERDESC& desc)
{
    const std::uint32_t nStride = vertexSize(desc.dwFVF);
    // Empty buffers and buffers above 65536 vertices are refused.
    if (nStride == 0 || desc.dwNumVertices == 0 || desc.dwNumVertices > 65536) {
        return nullptr;
    }
    VertexBuffer* pBuffer = new (std::nothrow) VertexBuffer();
    if (pBuffer != nullptr) {
        pBuffer->m_desc = desc;
        pBuffer->m_nStride = nStride;
        pBuffer->m_bytes.assign(static_cast<std::size_t>(nStride) * desc.dwNumVertices, 0);
    }
    return pBuffer;
}

HRESULT VertexBuffer::Lock(DWORD dwFlags, void** ppData, DWORD* pdwSize)
{
    (void)dwFlags;
    // Locking fails while already locked, after Optimize, or when platformShouldFail says it
    // should.
    if (ppData == nullptr || m_bLocked || m_bOptimized || platformShouldFail("Lock")) {
        return D3DERR_INVALIDCALL;
    }
    m_bLocked = true;
    *ppData = m_bytes.data();
    if (pdwSize != nullptr) {
        *pdwSize = static_cast<DWORD>(m_bytes.size());
    }
    return D3D_OK;
}

HRESULT VertexBuffer::Unlock()
{
    // Unlocking a buffer that is not locked fails.
    if (!m_bLocked) {
        return D3DERR_INVALIDCALL;
    }
    m_bLocked = false;
    return D3D_OK;
}

HRESULT VertexBuffer::Optimize(IDirect3DDevice7* pDevice, DWORD dwFlags)
{
    (void)dwFlags;
    // Optimize needs a device and a buffer that is unlocked and not yet optimised.
    if (pDevice == nullptr || m_bLocked || m_bOptimized) {
        return D3DERR_INVALIDCALL;
    }
    m_bOptimized = true;
    return D3D_OK;
}

HRESULT VertexBuffer::GetVertexBufferDesc(D3DVERTEXBUFFERDESC* pDesc)
{
    if (pDesc == nullptr) {
        return D3DERR_INVALIDCALL;
    }
    *pDesc = m_desc;
    return D3D_OK;
}

} // namespace rq5d3d

// The output is set to null first. A refused description returns DDERR_INVALIDPARAMS.
HRESULT platformCreateVertexBuffer(const D3DVERTEXBUFFERDESC& desc, IDirect3DVertexBuffer7** ppBuffer)
{
    if (ppBuffer == nullptr) {
        return DDERR_INVALIDPARAMS;
    }
    *ppBuffer = nullptr;
    if (platformShouldFail("CreateVertexBuffer")) {
        return DDERR_OUTOFMEMORY;
    }
    *ppBuffer = rq5d3d::VertexBuffer::create(desc);
    return *ppBuffer != nullptr ? D3D_OK : DDERR_INVALIDPARAMS;
}
