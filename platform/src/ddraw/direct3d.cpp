/*
 * The Direct3D 7 object. It holds a reference to the DirectDraw object that made it from
 * construction to destruction. It reports the software device through EnumDevices and lists 16-
 * and 32-bit depth formats for that device alone. Each enumerator returns DDERR_GENERIC when
 * platformShouldFail is true for its name. A query for IDirectDraw7 is handed on to the held
 * DirectDraw object.
 */
#include "direct3d.h"

#include <new>

#include "direct_draw.h"
#include "platform/failure.h"

namespace {

DDPIXELFORMAT depthFormat(DWORD nBits)
{
    DDPIXELFORMAT format{};
    format.dwSize = sizeof(DDPIXELFORMAT);
    format.dwFlags = DDPF_ZBUFFER;
    format.dwZBufferBitDepth = nBits;
    // 32 bits is handled apart because shifting a 32-bit 1u left by 32 is undefined. 16 bits gives
    // the mask 0xFFFF.
    format.dwZBitMask = nBits == 32 ? 0xFFFFFFFFu : (1u << nBits) - 1u;
    return format;
}

} // namespace

IDirect3D7* createDirect3D(IDirectDraw7* pDirectDraw)
{
    // With nothrow, a failed allocation returns null rather than throwing.
    return new (std::nothrow) Direct3DObject(pDirectDraw);
}

Direct3DObject::Direct3DObject(IDirectDraw7* pDirectDraw) : m_pDirectDraw(pDirectDraw)
{
    m_pDirectDraw->AddRef();
}

Direct3DObject::~Direct3DObject()
{
    m_pDirectDraw->Release();
}

HRESULT Direct3DObject::QueryInterface(REFIID riid, void** ppv)
{
    if (ppv == nullptr) {
        return E_POINTER;
    }
    *ppv = nullptr;
    if (riid == IID_IDirect3D7) {
        AddRef();
        *ppv = static_cast<IDirect3D7*>(this);
        return S_OK;
    }
    if (riid == IID_IDirectDraw7) {
        // Hands back the DirectDraw object through its own QueryInterface, so that object's count
        // takes the reference.
        return m_pDirectDraw->QueryInterface(riid, ppv);
    }
    return E_NOINTERFACE;
}

HRESULT Direct3DObject::EnumDevices(LPD3DENUMDEVICESCALLBACK7 pfnCallback, LPVOID pContext)
{
    if (pfnCallback == nullptr) {
        return DDERR_INVALIDPARAMS;
    }
    if (platformShouldFail("EnumDevices")) {
        return DDERR_GENERIC;
    }
    char szDescription[] = "Software rasteriser of the platform layer";
    char szName[] = "RGB Emulation";
    D3DDEVICEDESC7 desc = describeSoftwareDevice();
    pfnCallback(szDescription, szName, &desc, pContext);
    return DD_OK;
}

HRESULT Direct3DObject::EnumZBufferFormats(REFCLSID rclsidDevice, LPD3DENUMPIXELFORMATSCALLBACK pfnCallback,
                                           LPVOID pContext)
{
    // Only the GUID of the software device is accepted.
    if (pfnCallback == nullptr || rclsidDevice != describeSoftwareDevice().deviceGUID) {
        return DDERR_INVALIDPARAMS;
    }
    if (platformShouldFail("EnumZBufferFormats")) {
        return DDERR_GENERIC;
    }
    // Offers 16 bits, then 32; a cancel from the callback stops the list.
    for (DWORD nBits : {16u, 32u}) {
        DDPIXELFORMAT format = depthFormat(nBits);
        if (pfnCallback(&format, pContext) == DDENUMRET_CANCEL) {
            break;
        }
    }
    return DD_OK;
}
