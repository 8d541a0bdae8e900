// The Direct3D device side of the Direct3D object: what the device offers and
// how it is made. The device itself belongs to the 3D layer.
#include "direct3d.h"
#include "platform/d3d_software.h"

D3DDEVICEDESC7 describeSoftwareDevice()
{
    D3DDEVICEDESC7 desc{};
    desc.dwDeviceRenderBitDepth = DDBD_16 | DDBD_32;
    desc.dwDeviceZBufferBitDepth = DDBD_16 | DDBD_32;
    desc.dwMinTextureWidth = 1;
    desc.dwMinTextureHeight = 1;
    desc.dwMaxTextureWidth = 1024;
    desc.dwMaxTextureHeight = 1024;
    desc.wMaxTextureBlendStages = 1;
    desc.wMaxSimultaneousTextures = 1;
    desc.dwMaxActiveLights = 8;
    desc.deviceGUID = IID_IDirect3DRGBDevice;
    return desc;
}

HRESULT Direct3DObject::CreateDevice(REFCLSID /*rclsid*/, IDirectDrawSurface7* pRenderTarget,
                                     IDirect3DDevice7** ppDevice)
{
    // Every device id gets the software device of the 3D layer.
    return platformCreateSoftwareDevice(this, pRenderTarget, ppDevice);
}

HRESULT Direct3DObject::CreateVertexBuffer(D3DVERTEXBUFFERDESC* pDesc, IDirect3DVertexBuffer7** ppBuffer,
                                           DWORD /*nFlags*/)
{
    if (pDesc == nullptr) {
        if (ppBuffer != nullptr) {
            *ppBuffer = nullptr;
        }
        return DDERR_INVALIDPARAMS;
    }
    return platformCreateVertexBuffer(*pDesc, ppBuffer);
}
