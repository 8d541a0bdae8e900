/*
 * Declares both geometry classes. Each implements the shared geometry interface plus its own, and
 * holds a counted reference to the Device3D it draws through. NormalGeometry keeps the
 * strided-data record handed to Direct3D, with one byte vector per entry for copied arrays.
 * OptimizeGeometry keeps its vertex buffer, the write pointer from its lock and the interleaved
 * layout that Create fixes.
 */
#pragma once
// The two geometries: plain arrays drawn strided, and a device vertex buffer.
#include <vector>

#include "INormalGeometry.h"
#include "IOptimizeGeometry.h"
#include "k3d_object.h"

class Device3D;

class NormalGeometry : public KComponent<INormalGeometry, IID_IGeometry, IID_INormalGeometry>
{
public:
    explicit NormalGeometry(Device3D* pDevice);
    ~NormalGeometry() override;

    DWORD GetFormat() override { return m_nFormat; }
    DWORD GetVertexCount() override { return m_nVertexCount; }
    KSTATUS Draw(IShape* pShape) override;
    KSTATUS SetFormat(BYTE nFlags, DWORD nFormat, DWORD nVertexCount) override;
    KSTATUS SetPositions(const void* pData, DWORD nStride) override { return setEntry(kPosition, pData, nStride); }
    KSTATUS SetNormals(const void* pData, DWORD nStride) override { return setEntry(kNormal, pData, nStride); }
    KSTATUS SetDiffuse(const void* pData, DWORD nStride) override { return setEntry(kDiffuse, pData, nStride); }
    KSTATUS SetTexCoords(DWORD nSet, const void* pData, DWORD nStride) override;
    KSTATUS GetPositions(void** ppData) override { return getEntry(kPosition, ppData); }
    KSTATUS GetNormals(void** ppData) override { return getEntry(kNormal, ppData); }
    KSTATUS GetDiffuse(void** ppData) override { return getEntry(kDiffuse, ppData); }
    KSTATUS GetTexCoords(DWORD nSet, void** ppData) override;

private:
    // Entries of the strided data: position, normal, diffuse, specular, sets.
    static constexpr int kPosition = 0;
    static constexpr int kNormal = 1;
    static constexpr int kDiffuse = 2;
    static constexpr int kFirstTexture = 4;
    // Index 3 has no setter. The texture sets follow it, so every entry index is also an index
    // into m_copies.
    static constexpr int kEntries = 4 + D3DDP_MAXTEXCOORD;

    D3DDP_PTRSTRIDE& entry(int nEntry);
    KSTATUS setEntry(int nEntry, const void* pData, DWORD nStride);
    KSTATUS getEntry(int nEntry, void** ppData);

    // Nonzero once SetFormat has seen bit 0; from then on the setters copy instead of borrowing.
    BYTE m_bCopy = 0;
    Device3D* m_pDevice;
    DWORD m_nVertexCount = 0;
    DWORD m_nFormat = 0;
    DWORD m_nFVF = 0;
    // Passed by address to each strided draw. Its pointers refer either to caller memory or to
    // m_copies.
    D3DDRAWPRIMITIVESTRIDEDDATA m_strided{};
    // A slot pointing here depends on this vector's storage, so the vector is only replaced whole,
    // through swap.
    std::vector<std::uint8_t> m_copies[kEntries];
};

class OptimizeGeometry : public KComponent<IOptimizeGeometry, IID_IGeometry, IID_IOptimizeGeometry>
{
public:
    explicit OptimizeGeometry(Device3D* pDevice);
    ~OptimizeGeometry() override;

    DWORD GetFormat() override { return m_nFormat; }
    DWORD GetVertexCount() override { return m_nVertexCount; }
    KSTATUS Draw(IShape* pShape) override;
    KSTATUS Create(DWORD nFormat, DWORD nVertexCount) override;
    KSTATUS Optimize() override;
    KSTATUS SetPositions(const float* pPositions) override;
    KSTATUS SetBlendWeights(const float* pWeights) override;
    KSTATUS SetNormals(const float* pNormals) override;
    KSTATUS SetDiffuse(const DWORD* pColors) override;
    KSTATUS SetTexCoords(DWORD nSet, const float* pCoords) override;
    DWORD GetFVF() override { return m_nFVF; }

private:
    KSTATUS scatter(const void* pSource, DWORD nElementSize, DWORD nOffset, DWORD nNeededBit);

    // Create sets m_bCreated and Optimize sets m_bOptimized. The setters need the first and not
    // the second.
    BYTE m_bCreated = 0;
    BYTE m_bOptimized = 0;
    // Non-null only while the buffer is locked, between Create and Optimize.
    std::uint8_t* m_pVertices = nullptr;
    Device3D* m_pDevice;
    IDirect3DVertexBuffer7* m_pBuffer = nullptr;
    DWORD m_nVertexCount = 0;
    DWORD m_nFormat = 0;
    DWORD m_nFVF = 0;
    // Bytes per interleaved vertex. The offsets below are measured from the start of each vertex.
    DWORD m_nVertexSize = 0;
    DWORD m_nWeightCount = 0;
    DWORD m_nTextureSets = 0;
    DWORD m_nWeightOffset = 0;
    DWORD m_nNormalOffset = 0;
    DWORD m_nDiffuseOffset = 0;
    DWORD m_nTexCoordOffset = 0;
};
