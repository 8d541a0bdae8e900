#pragma once
// The Direct3D 7 object reached from a DirectDraw object.
#include "display_state.h"

class Direct3DObject final : public ComObject<IDirect3D7>
{
public:
    explicit Direct3DObject(IDirectDraw7* pDirectDraw);

    HRESULT QueryInterface(REFIID riid, void** ppv) override;
    HRESULT EnumDevices(LPD3DENUMDEVICESCALLBACK7 pfnCallback, LPVOID pContext) override;
    // In direct3d_device.cpp, with the device itself.
    HRESULT CreateDevice(REFCLSID rclsid, IDirectDrawSurface7* pRenderTarget, IDirect3DDevice7** ppDevice) override;
    HRESULT CreateVertexBuffer(D3DVERTEXBUFFERDESC* pDesc, IDirect3DVertexBuffer7** ppBuffer, DWORD nFlags) override;
    HRESULT EnumZBufferFormats(REFCLSID rclsidDevice, LPD3DENUMPIXELFORMATSCALLBACK pfnCallback,
                               LPVOID pContext) override;

    IDirectDraw7* getDirectDraw() const { return m_pDirectDraw; }

private:
    ~Direct3DObject() override;

    // Held for the object's life.
    IDirectDraw7* m_pDirectDraw;
};

// What the software device offers (direct3d_device.cpp).
D3DDEVICEDESC7 describeSoftwareDevice();
