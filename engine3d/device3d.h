/*
 * Declares Device3D, the ITrelvik3D component built around one IDirect3DDevice7, together with the
 * table of texture pixel formats it keeps for that device. Geometries and other objects reach the
 * device through d3d() and the format table through formats(). Device3D itself keeps the
 * scene-wide state: the light list, the clear colour, depth, stencil and rectangles, the queued
 * render items, one flag byte and two attachment slots.
 */
#pragma once
#include <vector>

#include "ITrelvik3D.h"
#include "canvas/linked_list.h"
#include "k3d_object.h"

// The pixel formats a device offers, sorted into the classes textures use.
struct TextureFormatTable
{
    static constexpr int kEntries = 13;
    struct Entry
    {
        BYTE m_bPresent;
        DDPIXELFORMAT m_format;
    };
    Entry m_entries[kEntries];
    DWORD m_nCount;
};

// The EnumTextureFormats callback: sorts one offered format into the table.
HRESULT enumTextureFormat(DDPIXELFORMAT* pFormat, void* pTable);
// Copies the kind's format; false when the device lacks it.
bool findTextureFormat(const TextureFormatTable& table, DWORD nKind, DDPIXELFORMAT& format);

class Device3D : public KComponent<ITrelvik3D, IID_ITrelvik3D>
{
public:
    explicit Device3D(IDirect3DDevice7* pDevice);
    ~Device3D() override;

    // Steps 4 to 6 of creation: formats, target size, fixed states.
    bool initialise();

    // Each reserved slot does nothing and returns K_FAIL.
    KSTATUS Reserved1(DWORD, DWORD) override { return K_FAIL; }
    KSTATUS CreateCamera(ICammera** ppCamera) override;
    KSTATUS CreateLight(ILight** ppLight) override;
    KSTATUS CreateGeometry(DWORD nKind, IGeometry** ppGeometry) override;
    KSTATUS CreateShape(IShape** ppShape) override;
    KSTATUS CreateMaterial(IMaterial** ppMaterial) override;
    KSTATUS CreateTexture(const TextureDesc* pDesc, ITexture** ppTexture) override;
    KSTATUS Render(ICammera* pCamera) override;
    KSTATUS AddLight(ILight* pLight) override;
    KSTATUS RemoveLight(ILight* pLight) override;
    // Counts every light in m_lights, enabled or not; GetEnabledLightCount gives the narrower
    // count.
    DWORD GetLightCount() override { return m_lights.getCount(); }
    DWORD GetEnabledLightCount() override;
    KSTATUS Reserved2(DWORD, DWORD) override { return K_FAIL; }
    KSTATUS Reserved3(DWORD, DWORD) override { return K_FAIL; }
    KSTATUS AddRenderItems(RenderItem** ppItems, DWORD nCount) override;
    KSTATUS SetFlag(BYTE nFlag) override;
    BYTE GetFlag() override { return m_nFlag; }
    KSTATUS SetAttachment(DWORD nPlace, IKUnknown* pObject) override;
    KSTATUS GetAttachment(DWORD nPlace, IKUnknown** ppObject) override;
    KSTATUS SetClearColor(float fRed, float fGreen, float fBlue, float fAlpha) override;
    KSTATUS AddClearRects(const D3DRECT* pRects, DWORD nCount) override;
    KSTATUS SetClearDepth(float fDepth, DWORD nStencil) override;
    KSTATUS Reserved4(DWORD) override { return K_FAIL; }
    KSTATUS Reserved5(DWORD, DWORD) override { return K_FAIL; }

    // Returns the stored pointer without AddRef. Geometries draw through it, so callers do not
    // Release it.
    IDirect3DDevice7* d3d() const { return m_pDevice; }
    const TextureFormatTable& formats() const { return m_formats; }
    // Reports the vector's capacity, not the number of items it holds.
    DWORD renderItemCapacity() const { return static_cast<DWORD>(m_renderItems.capacity()); }

private:
    KSTATUS sendLights();
    KSTATUS drawItems();

    IDirect3DDevice7* m_pDevice;
    DWORD m_nWidth = 0;
    DWORD m_nHeight = 0;
    LinkedList m_lights;
    DWORD m_nNextLightIndex = 0;
    LinkedList m_freeLightIndices;
    std::vector<D3DRECT> m_clearRects;
    float m_clearColor[4] = {0, 0, 0, 0};
    // Until the setters change them, clearing uses depth 1.0, stencil 0 and an all-zero colour.
    float m_fClearDepth = 1.0f;
    DWORD m_nClearStencil = 0;
    std::vector<RenderItem*> m_renderItems;
    TextureFormatTable m_formats{};
    BYTE m_nFlag = 0;
    // Two attachment slots, both empty at construction.
    IKUnknown* m_pAttachments[2] = {nullptr, nullptr};
};
