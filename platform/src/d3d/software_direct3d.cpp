// The software Direct3D object, its DirectDraw object and vertex buffers.
#include <new>

#include "d3d/memory_surface.h"
#include "d3d/vertex_buffer.h"
#include "platform/d3d_software.h"
#include "platform/failure.h"
#include "platform/log.h"

namespace rq5d3d
{

// Byte size of one vertex: 12 to 24 bytes for the position depending on blend weights, 12 for a
// normal, 4 each for diffuse and specular, and 8 per texture coordinate set. XYZ|NORMAL|TEX1 gives
// 12+12+8=32. An unknown position format or more than 8 sets gives 0.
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
    // A stride of 0 means the layout cannot be read. Vertex counts must be between 1 and 65536.
    if (nStride == 0 || desc.dwNumVertices == 0 || desc.dwNumVertices > 65536) {
        return nullptr;
    }
    VertexBuffer* pBuffer = new (std::nothrow) VertexBuffer();
    if (pBuffer != nullptr) {
        pBuffer->m_desc = desc;
        pBuffer->m_nStride = nStride;
        // The vertex bytes start out zero-filled.
        pBuffer->m_bytes.assign(static_cast<std::size_t>(nStride) * desc.dwNumVertices, 0);
    }
    return pBuffer;
}

HRESULT VertexBuffer::Lock(DWORD dwFlags, void** ppData, DWORD* pdwSize)
{
    (void)dwFlags;
    // A buffer can be locked only once at a time and never after Optimize. The lock also fails
    // when platformShouldFail says this call should fail.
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
    if (!m_bLocked) {
        return D3DERR_INVALIDCALL;
    }
    m_bLocked = false;
    return D3D_OK;
}

HRESULT VertexBuffer::Optimize(IDirect3DDevice7* pDevice, DWORD dwFlags)
{
    (void)dwFlags;
    if (pDevice == nullptr || m_bLocked || m_bOptimized) {
        return D3DERR_INVALIDCALL;
    }
    // The flag is one-way: Lock fails from now on, while the device keeps reading the vertices.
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

namespace
{

class SoftwareDirectDraw : public ComObject<IDirectDraw7>
{
public:
    HRESULT CreateSurface(DDSURFACEDESC2* pDesc, IDirectDrawSurface7** ppSurface, IUnknown* pOuter) override
    {
        // Aggregation is refused. The description is handed on to the memory surface factory.
        if (pDesc == nullptr || pOuter != nullptr) {
            return DDERR_INVALIDPARAMS;
        }
        return platformCreateMemorySurface(*pDesc, ppSurface);
    }
};

class SoftwareDirect3D : public ComObject<IDirect3D7>
{
public:
    // The Direct3D object owns one DirectDraw object for its whole lifetime.
    SoftwareDirect3D() : m_pDirectDraw(new SoftwareDirectDraw()) {}
    ~SoftwareDirect3D() override { m_pDirectDraw->Release(); }

    HRESULT QueryInterface(const GUID& riid, void** ppOut) override
    {
        if (ppOut == nullptr) {
            return DDERR_INVALIDPARAMS;
        }
        *ppOut = nullptr;
        // Only IID_IDirectDraw7 is answered, with an added reference on the owned object. Any
        // other query leaves *ppOut null.
        if (!(riid == IID_IDirectDraw7)) {
            return E_NOINTERFACE;
        }
        m_pDirectDraw->AddRef();
        *ppOut = static_cast<IDirectDraw7*>(m_pDirectDraw);
        return D3D_OK;
    }

    HRESULT CreateVertexBuffer(D3DVERTEXBUFFERDESC* pDesc, IDirect3DVertexBuffer7** ppBuffer, DWORD dwFlags) override
    {
        (void)dwFlags;
        if (pDesc == nullptr || ppBuffer == nullptr) {
            return D3DERR_INVALIDCALL;
        }
        *ppBuffer = nullptr;
        // When platformShouldFail says so, the call reports out of memory before the description
        // is examined.
        if (platformShouldFail("CreateVertexBuffer")) {
            return DDERR_OUTOFMEMORY;
        }
        *ppBuffer = VertexBuffer::create(*pDesc);
        // A description the buffer cannot hold is reported as INVALIDCALL.
        return *ppBuffer != nullptr ? D3D_OK : D3DERR_INVALIDCALL;
    }

private:
    SoftwareDirectDraw* m_pDirectDraw;
};

} // namespace
} // namespace rq5d3d

HRESULT platformCreateSoftwareDirect3D(IDirect3D7** ppDirect3D)
{
    if (ppDirect3D == nullptr) {
        return DDERR_INVALIDPARAMS;
    }
    *ppDirect3D = new (std::nothrow) rq5d3d::SoftwareDirect3D();
    return *ppDirect3D != nullptr ? D3D_OK : DDERR_OUTOFMEMORY;
}
