// The recording device: logs each call, then hands it to the inner device or
// answers it itself.
#include <algorithm>
#include <cstdio>
#include <new>

#include "com_object.h"
#include "d3d/pixel_format.h"
#include "platform/d3d_software.h"

// SetLight appends every call, so searching from the end returns the most recent light for
// dwIndex, or null when that index was never set.
const D3DLIGHT7* RecordingDevice::lastLight(DWORD dwIndex) const
{
    for (auto it = m_lights.rbegin(); it != m_lights.rend(); ++it) {
        if (it->first == dwIndex) {
            return &it->second;
        }
    }
    return nullptr;
}

// Returns the newest matrix recorded for eState by SetTransform, or null when that state was never
// set.
const D3DMATRIX* RecordingDevice::lastTransform(D3DTRANSFORMSTATETYPE eState) const
{
    for (auto it = m_transforms.rbegin(); it != m_transforms.rend(); ++it) {
        if (it->first == eState) {
            return &it->second;
        }
    }
    return nullptr;
}

namespace rq5d3d
{
namespace
{

// Builds the logged form of a call with each value run through std::to_string: line("SetLight", 2)
// gives "SetLight(2)", and a call with no values gives "GetDirect3D()".
template <class... T>
std::string line(const char* pszName, T... values)
{
    std::string s = pszName;
    s += '(';
    bool bFirst = true;
    ((s += (bFirst ? "" : ","), s += std::to_string(values), bFirst = false), ...);
    s += ')';
    return s;
}

// Answers each IDirect3DDevice7 method it overrides by logging the call, then either forwarding it
// to the inner device or, when there is none, answering it itself.
class Recorder : public ComObject<RecordingDevice>
{
public:
    // Keeps its own reference to the inner device for the recorder's lifetime.
    explicit Recorder(IDirect3DDevice7* pInner) : m_pInner(pInner)
    {
        if (m_pInner != nullptr) {
            m_pInner->AddRef();
        }
    }

    // Releases every interface the recorder still holds a reference to.
    ~Recorder() override
    {
        if (m_pInner != nullptr) {
            m_pInner->Release();
        }
        if (m_pTarget != nullptr) {
            m_pTarget->Release();
        }
        if (m_pDirect3D != nullptr) {
            m_pDirect3D->Release();
        }
        if (m_pTexture != nullptr) {
            m_pTexture->Release();
        }
        if (m_pDirectDraw != nullptr) {
            m_pDirectDraw->Release();
        }
    }


    HRESULT GetDirect3D(IDirect3D7** ppDirect3D) override
    {
        // Every method logs before doing anything else, so a call is recorded even when it is made
        // to fail.
        if (record(line("GetDirect3D"))) {
            return D3DERR_INVALIDCALL;
        }
        // A Direct3D object supplied beforehand takes precedence over the inner device and over
        // the one created here.
        if (m_pGivenDirect3D != nullptr && ppDirect3D != nullptr) {
            m_pGivenDirect3D->AddRef();
            *ppDirect3D = m_pGivenDirect3D;
            return D3D_OK;
        }
        if (m_pInner != nullptr) {
            return m_pInner->GetDirect3D(ppDirect3D);
        }
        // Without an inner device, the recorder makes its own DirectDraw and Direct3D objects on
        // first use and hands out a new reference each time.
        if (ppDirect3D == nullptr || !makeDirectDraw()) {
            return D3DERR_INVALIDCALL;
        }
        m_pDirect3D->AddRef();
        *ppDirect3D = m_pDirect3D;
        return D3D_OK;
    }

    HRESULT EnumTextureFormats(LPD3DENUMPIXELFORMATSCALLBACK pfnCallback, void* pContext) override
    {
        if (record(line("EnumTextureFormats"))) {
            return D3DERR_INVALIDCALL;
        }
        // The device's own format list is used whenever it is marked as owned; otherwise the inner
        // device answers.
        if (!m_bOwnFormats && m_pInner != nullptr) {
            return m_pInner->EnumTextureFormats(pfnCallback, pContext);
        }
        if (!m_bOwnFormats) {
            // Lists every known format from RGB565 through DXT5, and only once, because of the
            // flag set below.
            for (int i = static_cast<int>(SurfaceFormat::RGB565); i <= static_cast<int>(SurfaceFormat::DXT5); ++i) {
                m_formats.push_back(describePixelFormat(static_cast<SurfaceFormat>(i)));
            }
            m_bOwnFormats = true;
        }
        // The callback gets a copy of each format, so it cannot change the stored list, and
        // returning DDENUMRET_CANCEL stops the enumeration.
        for (DDPIXELFORMAT format : m_formats) {
            if (pfnCallback(&format, pContext) == DDENUMRET_CANCEL) {
                break;
            }
        }
        return D3D_OK;
    }

    HRESULT GetRenderTarget(IDirectDrawSurface7** ppSurface) override
    {
        if (record(line("GetRenderTarget"))) {
            return D3DERR_INVALIDCALL;
        }
        if (m_pInner != nullptr) {
            return m_pInner->GetRenderTarget(ppSurface);
        }
        if (ppSurface == nullptr || !makeDirectDraw()) {
            return D3DERR_INVALIDCALL;
        }
        // Creates one 640 x 480 RGB565 offscreen surface on first request and hands the same
        // surface back afterwards, with a new reference each time.
        if (m_pTarget == nullptr) {
            DDSURFACEDESC2 desc{};
            desc.dwSize = sizeof(desc);
            desc.dwFlags = DDSD_WIDTH | DDSD_HEIGHT | DDSD_PIXELFORMAT | DDSD_CAPS;
            desc.dwWidth = 640;
            desc.dwHeight = 480;
            desc.ddpfPixelFormat = describePixelFormat(SurfaceFormat::RGB565);
            desc.ddsCaps.dwCaps = DDSCAPS_OFFSCREENPLAIN | DDSCAPS_3DDEVICE;
            const HRESULT hr = m_pDirectDraw->CreateSurface(&desc, &m_pTarget, nullptr);
            if (FAILED(hr)) {
                return hr;
            }
        }
        m_pTarget->AddRef();
        *ppSurface = m_pTarget;
        return D3D_OK;
    }

    HRESULT BeginScene() override
    {
        if (record(line("BeginScene"))) {
            return D3DERR_INVALIDCALL;
        }
        // Without an inner device, a second BeginScene before EndScene fails. The scene flag
        // changes only on success.
        const HRESULT hr = m_pInner != nullptr ? m_pInner->BeginScene() : (m_bInScene ? D3DERR_INVALIDCALL : D3D_OK);
        if (SUCCEEDED(hr)) {
            m_bInScene = true;
        }
        return hr;
    }

    HRESULT EndScene() override
    {
        if (record(line("EndScene"))) {
            return D3DERR_INVALIDCALL;
        }
        // Without an inner device, EndScene outside a scene fails.
        const HRESULT hr = m_pInner != nullptr ? m_pInner->EndScene() : (m_bInScene ? D3D_OK : D3DERR_INVALIDCALL);
        if (SUCCEEDED(hr)) {
            m_bInScene = false;
        }
        return hr;
    }

    HRESULT Clear(DWORD dwCount, D3DRECT* pRects, DWORD dwFlags, D3DCOLOR dwColor, float dvZ, DWORD dwStencil) override
    {
        char szColor[16];
        std::snprintf(szColor, sizeof(szColor), "0x%08x", dwColor);
        // The colour is added in hex before the closing parenthesis: one rect with flags 3 and red
        // logs as "Clear(1,3,0x00ff0000)".
        std::string call = line("Clear", dwCount, dwFlags);
        call.insert(call.size() - 1, std::string(",") + szColor);
        if (record(call)) {
            return D3DERR_INVALIDCALL;
        }
        return m_pInner != nullptr ? m_pInner->Clear(dwCount, pRects, dwFlags, dwColor, dvZ, dwStencil) : D3D_OK;
    }

    HRESULT SetTransform(D3DTRANSFORMSTATETYPE eState, D3DMATRIX* pMatrix) override
    {
        if (record(line("SetTransform", static_cast<int>(eState)))) {
            return D3DERR_INVALIDCALL;
        }
        if (pMatrix != nullptr) {
            // Every matrix is kept in call order for lastTransform; a null matrix is logged but
            // not stored.
            m_transforms.emplace_back(eState, *pMatrix);
        }
        return m_pInner != nullptr ? m_pInner->SetTransform(eState, pMatrix) : D3D_OK;
    }

    HRESULT SetViewport(D3DVIEWPORT7* pViewport) override
    {
        // A null viewport is logged and stored as all zeros, while the inner device still gets the
        // null pointer.
        const D3DVIEWPORT7 v = pViewport != nullptr ? *pViewport : D3DVIEWPORT7{};
        if (record(line("SetViewport", v.dwX, v.dwY, v.dwWidth, v.dwHeight))) {
            return D3DERR_INVALIDCALL;
        }
        m_viewport = v;
        return m_pInner != nullptr ? m_pInner->SetViewport(pViewport) : D3D_OK;
    }

    HRESULT SetMaterial(D3DMATERIAL7* pMaterial) override
    {
        if (record(line("SetMaterial"))) {
            return D3DERR_INVALIDCALL;
        }
        if (pMaterial != nullptr) {
            m_material = *pMaterial;
        }
        return m_pInner != nullptr ? m_pInner->SetMaterial(pMaterial) : D3D_OK;
    }

    HRESULT SetLight(DWORD dwIndex, D3DLIGHT7* pLight) override
    {
        if (record(line("SetLight", dwIndex))) {
            return D3DERR_INVALIDCALL;
        }
        if (pLight != nullptr) {
            m_lights.emplace_back(dwIndex, *pLight);
        }
        return m_pInner != nullptr ? m_pInner->SetLight(dwIndex, pLight) : D3D_OK;
    }

    HRESULT LightEnable(DWORD dwIndex, BOOL bEnable) override
    {
        if (record(line("LightEnable", dwIndex, bEnable))) {
            return D3DERR_INVALIDCALL;
        }
        return m_pInner != nullptr ? m_pInner->LightEnable(dwIndex, bEnable) : D3D_OK;
    }

    HRESULT SetRenderState(D3DRENDERSTATETYPE eState, DWORD dwValue) override
    {
        if (record(line("SetRenderState", static_cast<int>(eState), dwValue))) {
            return D3DERR_INVALIDCALL;
        }
        return m_pInner != nullptr ? m_pInner->SetRenderState(eState, dwValue) : D3D_OK;
    }

    HRESULT SetTexture(DWORD dwStage, IDirectDrawSurface7* pTexture) override
    {
        if (record(line("SetTexture", dwStage))) {
            return D3DERR_INVALIDCALL;
        }
        // The new texture gets its reference before the old one is released, so setting the same
        // texture again never lets its count reach zero.
        if (pTexture != nullptr) {
            pTexture->AddRef();
        }
        if (m_pTexture != nullptr) {
            m_pTexture->Release();
        }
        m_pTexture = pTexture;
        return m_pInner != nullptr ? m_pInner->SetTexture(dwStage, pTexture) : D3D_OK;
    }

    HRESULT SetTextureStageState(DWORD dwStage, D3DTEXTURESTAGESTATETYPE eState, DWORD dwValue) override
    {
        if (record(line("SetTextureStageState", dwStage, static_cast<int>(eState), dwValue))) {
            return D3DERR_INVALIDCALL;
        }
        return m_pInner != nullptr ? m_pInner->SetTextureStageState(dwStage, eState, dwValue) : D3D_OK;
    }

    HRESULT DrawIndexedPrimitiveStrided(D3DPRIMITIVETYPE eType, DWORD dwFVF, D3DDRAWPRIMITIVESTRIDEDDATA* pData,
                                        DWORD dwVertexCount, WORD* pIndices, DWORD dwIndexCount,
                                        DWORD dwFlags) override
    {
        // Logged under the short name "DrawStrided", which is the name the failing list must use;
        // the VB variant below logs as "DrawVB".
        if (record(line("DrawStrided", static_cast<int>(eType), dwFVF, dwVertexCount, dwIndexCount))) {
            return D3DERR_INVALIDCALL;
        }
        return m_pInner != nullptr ? m_pInner->DrawIndexedPrimitiveStrided(eType, dwFVF, pData, dwVertexCount, pIndices,
                                                                           dwIndexCount, dwFlags)
                                   : D3D_OK;
    }

    HRESULT DrawIndexedPrimitiveVB(D3DPRIMITIVETYPE eType, IDirect3DVertexBuffer7* pBuffer, DWORD dwStartVertex,
                                   DWORD dwVertexCount, WORD* pIndices, DWORD dwIndexCount, DWORD dwFlags) override
    {
        if (record(line("DrawVB", static_cast<int>(eType), dwStartVertex, dwVertexCount, dwIndexCount))) {
            return D3DERR_INVALIDCALL;
        }
        return m_pInner != nullptr ? m_pInner->DrawIndexedPrimitiveVB(eType, pBuffer, dwStartVertex, dwVertexCount,
                                                                      pIndices, dwIndexCount, dwFlags)
                                   : D3D_OK;
    }

private:
    // The DirectDraw and Direct3D objects a device without an inner one hands out.
    bool makeDirectDraw()
    {
        // Already created; once a Direct3D object exists, repeated calls create nothing new.
        if (m_pDirect3D != nullptr) {
            return true;
        }
        void* pDirectDraw = nullptr;
        if (FAILED(DirectDrawCreateEx(nullptr, &pDirectDraw, IID_IDirectDraw7, nullptr))) {
            return false;
        }
        m_pDirectDraw = static_cast<IDirectDraw7*>(pDirectDraw);
        void* pDirect3D = nullptr;
        if (FAILED(m_pDirectDraw->QueryInterface(IID_IDirect3D7, &pDirect3D))) {
            return false;
        }
        m_pDirect3D = static_cast<IDirect3D7*>(pDirect3D);
        return true;
    }

    // Logs the call; true when the test made calls of that name fail.
    bool record(const std::string& call)
    {
        // The failure check compares only the text before '(', so "SetLight(2)" matches "SetLight"
        // whatever the values.
        m_calls.push_back(call);
        const std::string name = call.substr(0, call.find('('));
        return std::find(m_failing.begin(), m_failing.end(), name) != m_failing.end();
    }

    IDirect3DDevice7* m_pInner;
    IDirectDrawSurface7* m_pTarget = nullptr;
    IDirectDraw7* m_pDirectDraw = nullptr;
    IDirect3D7* m_pDirect3D = nullptr;
};

} // namespace
} // namespace rq5d3d

// Returns DDERR_OUTOFMEMORY if the allocation fails and D3DERR_INVALIDCALL for a null out pointer;
// pInner may be null for a device that answers every call itself.
HRESULT platformCreateRecordingDevice(IDirect3DDevice7* pInner, RecordingDevice** ppDevice)
{
    if (ppDevice == nullptr) {
        return D3DERR_INVALIDCALL;
    }
    *ppDevice = new (std::nothrow) rq5d3d::Recorder(pInner);
    return *ppDevice != nullptr ? D3D_OK : DDERR_OUTOFMEMORY;
}
