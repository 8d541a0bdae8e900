#pragma once
// The software Direct3D 7 device and the objects around it, plus a recording
// device that logs every call for tests of exact call sequences.
//
// Every object comes with one reference held by the caller. Failure switches
// (platform/failure.h) make single calls fail: "CreateSurface", "Lock",
// "Blt", "CreateSurface:texture", "CreateVertexBuffer".
#include <cstdint>
#include <string>
#include <vector>

#include "win32/d3d7.h"

// A texture surface in plain memory: 16-, 24- or 32-bit RGB, or DXT1 to
// DXT5 (with DDSD_LINEARSIZE), optionally with a mipmap count (only the top
// level is kept). Blt converts between all of them and decodes DXT blocks.
// DDSD_WIDTH, DDSD_HEIGHT and DDSD_PIXELFORMAT are needed. The DirectDraw
// stand-in makes its texture surfaces here.
HRESULT platformCreateMemorySurface(const DDSURFACEDESC2& desc, IDirectDrawSurface7** ppSurface);

// A vertex buffer in plain memory (IDirect3D7::CreateVertexBuffer).
HRESULT platformCreateVertexBuffer(const D3DVERTEXBUFFERDESC& desc, IDirect3DVertexBuffer7** ppBuffer);

// The software device (IDirect3D7::CreateDevice) rendering into the target
// (RGB565, X1R5G5B5 or 32-bit RGB) with its own depth buffer of the target's
// size. Offers the texture formats R5G6B5, X1R5G5B5, A1R5G5B5 and A4R4G4B4.
// GetDirect3D hands out pDirect3D, which the device holds.
HRESULT platformCreateSoftwareDevice(IDirect3D7* pDirect3D, IDirectDrawSurface7* pTarget,
                                     IDirect3DDevice7** ppDevice);

// Logs every call as one line, for example "SetRenderState(7,1)",
// "SetTransform(2)", "SetLight(0)", "Clear(0,3,0xff7f0000)", "DrawStrided(4,36)".
// Calls go on to the inner device when there is one; without one they
// succeed, and a 640x480 render target and the Direct3D object are made
// through the DirectDraw stand-in on demand.
class RecordingDevice : public IDirect3DDevice7
{
public:
    const std::vector<std::string>& calls() const { return m_calls; }
    void clearCalls() { m_calls.clear(); }
    // Makes every later call with that name (the part before "(") fail.
    void failCall(const std::string& name) { m_failing.push_back(name); }
    void clearFailures() { m_failing.clear(); }
    // Replaces the formats EnumTextureFormats offers.
    void setOfferedFormats(const std::vector<DDPIXELFORMAT>& formats)
    {
        m_formats = formats;
        m_bOwnFormats = true;
    }
    // Hands out this Direct3D object (held) from GetDirect3D in place of
    // the inner device's or the stand-in's.
    void setDirect3D(IDirect3D7* pDirect3D)
    {
        if (pDirect3D != nullptr) {
            pDirect3D->AddRef();
        }
        if (m_pGivenDirect3D != nullptr) {
            m_pGivenDirect3D->Release();
        }
        m_pGivenDirect3D = pDirect3D;
    }
    // The data last passed to SetLight for that index, and the last material.
    const D3DLIGHT7* lastLight(DWORD dwIndex) const;
    const D3DMATERIAL7& lastMaterial() const { return m_material; }
    const D3DMATRIX* lastTransform(D3DTRANSFORMSTATETYPE eState) const;
    const D3DVIEWPORT7& lastViewport() const { return m_viewport; }
    // The surface last bound to stage 0 (held by the recorder), or null.
    IDirectDrawSurface7* lastTexture() const { return m_pTexture; }
    bool inScene() const { return m_bInScene; }

protected:
    std::vector<std::string> m_calls;
    std::vector<std::string> m_failing;
    std::vector<DDPIXELFORMAT> m_formats;
    bool m_bOwnFormats = false;
    std::vector<std::pair<DWORD, D3DLIGHT7>> m_lights;
    std::vector<std::pair<int, D3DMATRIX>> m_transforms;
    D3DMATERIAL7 m_material{};
    D3DVIEWPORT7 m_viewport{};
    bool m_bInScene = false;
    IDirectDrawSurface7* m_pTexture = nullptr;
    IDirect3D7* m_pGivenDirect3D = nullptr;
};

// pInner may be null. The inner device gets a reference.
HRESULT platformCreateRecordingDevice(IDirect3DDevice7* pInner, RecordingDevice** ppDevice);
