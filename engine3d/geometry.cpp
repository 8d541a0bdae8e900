/*
 * Implements the two geometry kinds on top of Device3D, and each holds a device reference from
 * construction to destruction. NormalGeometry turns a format word into a flexible vertex format in
 * SetFormat. Its setters then point strided slots either at caller arrays or, when copying was
 * asked for, at private copies. OptimizeGeometry lays out one interleaved vertex in Create,
 * creates a vertex buffer and keeps it locked. Its setters scatter packed arrays into that buffer,
 * and Optimize unlocks and optimizes it, after which no setter succeeds. Both Draw methods take
 * the index list and primitive type from the shape.
 */
#include "geometry.h"

#include <cstring>

#include "device3d.h"

namespace
{

// The high 16 bits of a format word carry one count, shared by blend weights and texture sets:
// 0x00020000 gives 2.
DWORD formatCount(DWORD nFormat) { return nFormat >> 16; }

// Indexed by weight count: 0 leaves plain XYZ and 3 selects XYZB3.
constexpr DWORD kBlendPositions[4] = {D3DFVF_XYZ, D3DFVF_XYZB1, D3DFVF_XYZB2, D3DFVF_XYZB3};

// Any failed HRESULT becomes K_FAIL, and the specific code is dropped.
KSTATUS drawStatus(HRESULT hr) { return FAILED(hr) ? K_FAIL : K_OK; }

} // namespace

NormalGeometry::NormalGeometry(Device3D* pDevice) : m_pDevice(pDevice) { m_pDevice->AddRef(); }

NormalGeometry::~NormalGeometry() { m_pDevice->Release(); }

KSTATUS NormalGeometry::SetFormat(BYTE nFlags, DWORD nFormat, DWORD nVertexCount)
{
    // The vertex format comes from this word alone, so that a second call
    // does not keep bits of the first.
    const DWORD nCount = formatCount(nFormat);
    DWORD nFVF = D3DFVF_XYZ;
    if ((nFormat & GEOF_WEIGHTS) != 0) {
        // The call is rejected before any member changes, so a failed call keeps the previous
        // format.
        if (nCount > 3) {
            return K_FAIL;
        }
        nFVF = kBlendPositions[nCount];
    }
    if ((nFormat & GEOF_NORMAL) != 0) {
        nFVF |= D3DFVF_NORMAL;
    }
    if ((nFormat & GEOF_DIFFUSE) != 0) {
        nFVF |= D3DFVF_DIFFUSE;
    }
    if ((nFormat & GEOF_TEXCOORD) != 0) {
        if (nCount > 4) {
            return K_FAIL;
        }
        // The same count names the texture sets: a count of 2 writes 2 into the FVF texture-count
        // field.
        nFVF |= nCount << D3DFVF_TEXCOUNT_SHIFT;
    }
    m_nFVF = nFVF;
    m_nVertexCount = nVertexCount;
    m_nFormat = nFormat;
    // Bit 0 turns copying on for later setter calls. A call without it leaves copying as it was.
    if ((nFlags & 1u) != 0) {
        m_bCopy = 1;
    }
    return K_OK;
}

// Texture entries map to set nEntry - kFirstTexture. The public callers check the set against
// D3DDP_MAXTEXCOORD first.
D3DDP_PTRSTRIDE& NormalGeometry::entry(int nEntry)
{
    switch (nEntry) {
    case kPosition: return m_strided.position;
    case kNormal: return m_strided.normal;
    case kDiffuse: return m_strided.diffuse;
    default: return m_strided.textureCoords[nEntry - kFirstTexture];
    }
}

KSTATUS NormalGeometry::setEntry(int nEntry, const void* pData, DWORD nStride)
{
    D3DDP_PTRSTRIDE& slot = entry(nEntry);
    // Without copying, the slot keeps the caller's pointer, which must stay valid until drawing. A
    // null pointer empties the slot in either mode.
    if (m_bCopy == 0 || pData == nullptr) {
        slot.lpvData = const_cast<void*>(pData);
        slot.dwStride = nStride;
        return K_OK;
    }
    // The copy covers stride times the current vertex count, so SetFormat must come first: stride
    // 12 with 100 vertices copies 1200 bytes.
    const std::size_t nBytes = static_cast<std::size_t>(nStride) * m_nVertexCount;
    std::vector<std::uint8_t> copy;
    // A failed allocation is reported as K_FAIL and leaves both the slot and its old copy
    // untouched.
    try {
        copy.assign(static_cast<const std::uint8_t*>(pData), static_cast<const std::uint8_t*>(pData) + nBytes);
    } catch (const std::bad_alloc&) {
        return K_FAIL;
    }
    // The swap installs the new bytes, and the old copy is freed when copy leaves scope; the slot
    // is then pointed at the new storage.
    m_copies[nEntry].swap(copy);
    slot.lpvData = m_copies[nEntry].data();
    slot.dwStride = nStride;
    return K_OK;
}

KSTATUS NormalGeometry::getEntry(int nEntry, void** ppData)
{
    if (ppData == nullptr) {
        return K_FAIL;
    }
    *ppData = entry(nEntry).lpvData;
    return K_OK;
}

KSTATUS NormalGeometry::SetTexCoords(DWORD nSet, const void* pData, DWORD nStride)
{
    if (nSet >= D3DDP_MAXTEXCOORD) {
        return K_FAIL;
    }
    return setEntry(kFirstTexture + static_cast<int>(nSet), pData, nStride);
}

KSTATUS NormalGeometry::GetTexCoords(DWORD nSet, void** ppData)
{
    if (nSet >= D3DDP_MAXTEXCOORD) {
        return K_FAIL;
    }
    return getEntry(kFirstTexture + static_cast<int>(nSet), ppData);
}

KSTATUS NormalGeometry::Draw(IShape* pShape)
{
    DWORD nCount = 0;
    WORD* pIndices = nullptr;
    // A null shape or a failed GetIndices returns before anything is drawn.
    if (pShape == nullptr || KFailed(pShape->GetIndices(&nCount, &pIndices))) {
        return K_FAIL;
    }
    return drawStatus(m_pDevice->d3d()->DrawIndexedPrimitiveStrided(
        static_cast<D3DPRIMITIVETYPE>(pShape->GetPrimitiveType()), m_nFVF, &m_strided, m_nVertexCount, pIndices,
        nCount, 0));
}

OptimizeGeometry::OptimizeGeometry(Device3D* pDevice) : m_pDevice(pDevice) { m_pDevice->AddRef(); }

OptimizeGeometry::~OptimizeGeometry()
{
    // Created but not optimized means the buffer is still locked from Create, so it is unlocked
    // before release.
    if (m_pBuffer != nullptr && m_pVertices != nullptr && m_bOptimized == 0) {
        m_pBuffer->Unlock();
    }
    KSafeRelease(m_pBuffer);
    m_pDevice->Release();
}

KSTATUS OptimizeGeometry::Create(DWORD nFormat, DWORD nVertexCount)
{
    // Create runs only once, and a buffer left over from an earlier call also blocks it.
    if (m_bCreated != 0 || m_pBuffer != nullptr) {
        return K_FAIL;
    }
    const DWORD nCount = formatCount(nFormat);
    DWORD nFVF = D3DFVF_XYZ;
    // 12 bytes: three float coordinates at offset 0.
    DWORD nSize = 12;
    DWORD nWeights = 0;
    DWORD nSets = 0;
    DWORD nWeightOffset = 0;
    DWORD nNormalOffset = 0;
    DWORD nDiffuseOffset = 0;
    DWORD nTexOffset = 0;
    if ((nFormat & GEOF_WEIGHTS) != 0) {
        if (nCount > 3) {
            return K_FAIL;
        }
        nFVF = kBlendPositions[nCount];
        nWeights = nCount;
        nWeightOffset = nSize;
        // Fields are packed in FVF order. With count 1 and the weight, normal, diffuse and texture
        // bits: weight at 12, normal at 16, diffuse at 28, texture coordinates at 32, 40 bytes in
        // all.
        nSize += 4 * nCount;
    }
    if ((nFormat & GEOF_NORMAL) != 0) {
        nFVF |= D3DFVF_NORMAL;
        nNormalOffset = nSize;
        nSize += 12;
    }
    if ((nFormat & GEOF_DIFFUSE) != 0) {
        nFVF |= D3DFVF_DIFFUSE;
        nDiffuseOffset = nSize;
        nSize += 4;
    }
    if ((nFormat & GEOF_TEXCOORD) != 0) {
        // This layout holds only one texture set, and since weights share the count, setting both
        // bits limits weights to 1. A count of 0 adds no texture field.
        if (nCount > 1) {
            return K_FAIL;
        }
        if (nCount == 1) {
            nFVF |= D3DFVF_TEX1;
            nSets = 1;
            nTexOffset = nSize;
            nSize += 8;
        }
    }
    IDirect3D7* pDirect3D = nullptr;
    if (FAILED(m_pDevice->d3d()->GetDirect3D(&pDirect3D))) {
        return K_FAIL;
    }
    D3DVERTEXBUFFERDESC desc{sizeof(D3DVERTEXBUFFERDESC), 0, nFVF, nVertexCount};
    const HRESULT hr = pDirect3D->CreateVertexBuffer(&desc, &m_pBuffer, 0);
    // The Direct3D object is needed only to create the buffer, so its reference is dropped at
    // once.
    pDirect3D->Release();
    if (FAILED(hr) || m_pBuffer == nullptr) {
        m_pBuffer = nullptr;
        return K_FAIL;
    }
    m_nFVF = nFVF;
    m_nVertexSize = nSize;
    m_nVertexCount = nVertexCount;
    m_nFormat = nFormat;
    m_nWeightCount = nWeights;
    m_nTextureSets = nSets;
    m_nWeightOffset = nWeightOffset;
    m_nNormalOffset = nNormalOffset;
    m_nDiffuseOffset = nDiffuseOffset;
    m_nTexCoordOffset = nTexOffset;
    void* pVertices = nullptr;
    // The buffer stays locked for writing until Optimize. If locking fails, m_bCreated stays 0, so
    // the setters and Optimize refuse.
    if (FAILED(m_pBuffer->Lock(DDLOCK_WAIT | DDLOCK_WRITEONLY, &pVertices, nullptr)) || pVertices == nullptr) {
        return K_FAIL;
    }
    m_pVertices = static_cast<std::uint8_t*>(pVertices);
    m_bCreated = 1;
    return K_OK;
}

KSTATUS OptimizeGeometry::Optimize()
{
    if (m_bCreated == 0 || m_bOptimized != 0 || FAILED(m_pBuffer->Unlock())) {
        return K_FAIL;
    }
    // The buffer is marked unlocked before Optimize is tried, so writing ends even if optimizing
    // fails.
    m_bOptimized = 1;
    m_pVertices = nullptr;
    return FAILED(m_pBuffer->Optimize(m_pDevice->d3d(), 0)) ? K_FAIL : K_OK;
}

KSTATUS OptimizeGeometry::scatter(const void* pSource, DWORD nElementSize, DWORD nOffset, DWORD nNeededBit)
{
    // A zero nNeededBit means the field is always present, as positions are.
    if (m_bCreated == 0 || m_bOptimized != 0 || pSource == nullptr || nElementSize == 0 ||
        (nNeededBit != 0 && (m_nFormat & nNeededBit) == 0)) {
        return K_FAIL;
    }
    const auto* pBytes = static_cast<const std::uint8_t*>(pSource);
    // Copies vertex i from the packed source into its interleaved slot: with a 40-byte vertex, the
    // normal of vertex 2 lands at 2*40+16 = 96.
    for (DWORD i = 0; i < m_nVertexCount; ++i) {
        std::memcpy(m_pVertices + static_cast<std::size_t>(i) * m_nVertexSize + nOffset,
                    pBytes + static_cast<std::size_t>(i) * nElementSize, nElementSize);
    }
    return K_OK;
}

KSTATUS OptimizeGeometry::SetPositions(const float* pPositions) { return scatter(pPositions, 12, 0, 0); }

KSTATUS OptimizeGeometry::SetBlendWeights(const float* pWeights)
{
    // A weight count of 0 gives an element size of 0, which scatter rejects.
    return scatter(pWeights, 4 * m_nWeightCount, m_nWeightOffset, GEOF_WEIGHTS);
}

KSTATUS OptimizeGeometry::SetNormals(const float* pNormals) { return scatter(pNormals, 12, m_nNormalOffset, GEOF_NORMAL); }

KSTATUS OptimizeGeometry::SetDiffuse(const DWORD* pColors) { return scatter(pColors, 4, m_nDiffuseOffset, GEOF_DIFFUSE); }

KSTATUS OptimizeGeometry::SetTexCoords(DWORD nSet, const float* pCoords)
{
    // Only set 0 exists, and only when Create added it.
    if (nSet != 0 || m_nTextureSets == 0) {
        return K_FAIL;
    }
    return scatter(pCoords, 8, m_nTexCoordOffset, GEOF_TEXCOORD);
}

KSTATUS OptimizeGeometry::Draw(IShape* pShape)
{
    DWORD nCount = 0;
    WORD* pIndices = nullptr;
    if (pShape == nullptr || m_pBuffer == nullptr || KFailed(pShape->GetIndices(&nCount, &pIndices))) {
        return K_FAIL;
    }
    // Draws the whole buffer, starting at vertex 0.
    return drawStatus(m_pDevice->d3d()->DrawIndexedPrimitiveVB(
        static_cast<D3DPRIMITIVETYPE>(pShape->GetPrimitiveType()), m_pBuffer, 0, m_nVertexCount, pIndices, nCount, 0));
}
