/*
 * Shape holds the geometry, material and texture it refers to, plus an index array and drawing
 * parameters, and Draw passes the shape itself to its geometry. The setters refuse null and store
 * through k3dHold, while the destructor releases all three. The public getters add a reference,
 * unlike material() and texture().
 */
#include "shape.h"

#include <algorithm>

Shape::~Shape()
{
    KSafeRelease(m_pGeometry);
    KSafeRelease(m_pMaterial);
    KSafeRelease(m_pTexture);
}

KSTATUS Shape::SetMaterial(IMaterial* pMaterial)
{
    if (pMaterial == nullptr) {
        return K_FAIL;
    }
    // Since null is refused, a shape whose texture was set cannot go back to none, which is the
    // case drawItems unbinds for.
    k3dHold(m_pMaterial, pMaterial);
    return K_OK;
}

KSTATUS Shape::SetTexture(ITexture* pTexture)
{
    if (pTexture == nullptr) {
        return K_FAIL;
    }
    k3dHold(m_pTexture, pTexture);
    return K_OK;
}

KSTATUS Shape::SetDrawParameters(BYTE nParameter, DWORD nValue)
{
    // Both are kept, but GetDrawParameter returns only the value.
    m_nDrawParameter = nParameter;
    m_nDrawValue = nValue;
    return K_OK;
}

KSTATUS Shape::SetGeometry(IGeometry* pGeometry)
{
    if (pGeometry == nullptr) {
        return K_FAIL;
    }
    k3dHold(m_pGeometry, pGeometry);
    return K_OK;
}

KSTATUS Shape::GetGeometry(IGeometry** ppGeometry)
{
    if (ppGeometry == nullptr) {
        return K_FAIL;
    }
    *ppGeometry = m_pGeometry;
    if (m_pGeometry != nullptr) {
        m_pGeometry->AddRef();
    }
    return K_OK;
}

IMaterial* Shape::GetMaterial()
{
    if (m_pMaterial != nullptr) {
        m_pMaterial->AddRef();
    }
    return m_pMaterial;
}

ITexture* Shape::GetTexture()
{
    if (m_pTexture != nullptr) {
        m_pTexture->AddRef();
    }
    return m_pTexture;
}

KSTATUS Shape::SetPrimitiveType(DWORD nType)
{
    m_nPrimitiveType = nType;
    return K_OK;
}

KSTATUS Shape::SetIndices(const WORD* pIndices, DWORD nStart, DWORD nCount)
{
    if (pIndices == nullptr && nCount != 0) {
        return K_FAIL;
    }
    // The sum is taken in 64 bits so a large nStart cannot wrap: 0xFFFFFFFF plus 2 would be 1 in
    // 32 bits.
    const std::uint64_t nEnd = static_cast<std::uint64_t>(nStart) + nCount;
    if (nEnd > 0x100000u) {
        return K_FAIL;
    }
    // The array grows but never shrinks. On an empty array, SetIndices(p, 4, 2) gives six entries:
    // four zeros, then p[0] and p[1].
    if (m_indices.size() < nEnd) {
        try {
            m_indices.resize(static_cast<std::size_t>(nEnd), 0);
        } catch (const std::bad_alloc&) {
            return K_FAIL;
        }
    }
    // With a null pointer nCount is zero here, so the copy is of an empty range.
    std::copy(pIndices, pIndices + nCount, m_indices.begin() + nStart);
    return K_OK;
}

KSTATUS Shape::GetIndices(DWORD* pCount, WORD** ppIndices)
{
    if (pCount == nullptr || ppIndices == nullptr) {
        return K_FAIL;
    }
    *pCount = static_cast<DWORD>(m_indices.size());
    *ppIndices = m_indices.empty() ? nullptr : m_indices.data();
    return K_OK;
}

KSTATUS Shape::Draw()
{
    // Without geometry there is nothing to draw, and the call fails.
    return m_pGeometry == nullptr ? K_FAIL : m_pGeometry->Draw(this);
}
