/*
 * Declares the texture and shape components. A Texture owns one DirectDraw surface, which
 * CreateTexture creates straight into surfaceSlot and the destructor releases. A Shape is a
 * ListNode that drawItems reaches through render items; there it reads the material and texture
 * without references before calling Draw. The four reserved calls always fail.
 */
#pragma once
#include <vector>

#include "IGeometry.h"
#include "IShape.h"
#include "ITexture.h"
#include "canvas/linked_list.h"
#include "k3d_object.h"

class Texture : public KComponent<ITexture, IID_ITexture>
{
public:
    ~Texture() override { KSafeRelease(m_pSurface); }
    void SetFlag(BYTE nFlag) override { m_nFlag = nFlag; }
    BYTE GetFlag() override { return m_nFlag; }

    IDirectDrawSurface7* surface() const { return m_pSurface; }
    // Address of the surface pointer, so that CreateSurface writes the new surface straight into
    // the texture.
    IDirectDrawSurface7** surfaceSlot() { return &m_pSurface; }

private:
    // Null until CreateTexture fills it; drawItems then binds null for the shape.
    IDirectDrawSurface7* m_pSurface = nullptr;
    BYTE m_nFlag = 0;
};

class Shape : public KComponent<IShape, IID_IShape>, public ListNode
{
public:
    ~Shape() override;

    KSTATUS SetMaterial(IMaterial* pMaterial) override;
    KSTATUS SetTexture(ITexture* pTexture) override;
    KSTATUS SetDrawParameters(BYTE nParameter, DWORD nValue) override;
    // Returns only the value half of SetDrawParameters.
    DWORD GetDrawParameter() override { return m_nDrawValue; }
    KSTATUS SetGeometry(IGeometry* pGeometry) override;
    KSTATUS GetGeometry(IGeometry** ppGeometry) override;
    IMaterial* GetMaterial() override;
    ITexture* GetTexture() override;
    KSTATUS SetPrimitiveType(DWORD nType) override;
    DWORD GetPrimitiveType() override { return m_nPrimitiveType; }
    KSTATUS SetIndices(const WORD* pIndices, DWORD nStart, DWORD nCount) override;
    KSTATUS Reserved1(DWORD) override { return K_FAIL; }
    KSTATUS Reserved2(DWORD, DWORD) override { return K_FAIL; }
    KSTATUS Reserved3(DWORD) override { return K_FAIL; }
    KSTATUS Reserved4(DWORD, DWORD) override { return K_FAIL; }
    DWORD GetIndexCount() override { return static_cast<DWORD>(m_indices.size()); }
    KSTATUS GetIndices(DWORD* pCount, WORD** ppIndices) override;
    KSTATUS Draw() override;

    // For the render pass, without references.
    IMaterial* material() const { return m_pMaterial; }
    ITexture* texture() const { return m_pTexture; }

private:
    IGeometry* m_pGeometry = nullptr;
    IMaterial* m_pMaterial = nullptr;
    ITexture* m_pTexture = nullptr;
    // Indices written by SetIndices; unwritten gaps hold zero.
    std::vector<WORD> m_indices;
    DWORD m_nPrimitiveType = 0;
    // Stored, but no shown getter returns it.
    BYTE m_nDrawParameter = 0;
    DWORD m_nDrawValue = 0;
};
