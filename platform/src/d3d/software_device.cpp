// The software Direct3D 7 device: keeps the states the engine sets and
// renders indexed triangles into its 16-bit render target.
#include <algorithm>
#include <map>
#include <new>
#include <vector>

#include "com_object.h"
#include "d3d/pixel_format.h"
#include "d3d/rasterizer.h"
#include "d3d/vertex_buffer.h"
#include "d3d/vertex_pipeline.h"
#include "platform/d3d_software.h"
#include "platform/log.h"

namespace rq5d3d
{
namespace
{

// Identity matrix in the _11 to _44 order of D3DMATRIX. Every transform slot starts out as this
// matrix.
constexpr D3DMATRIX kIdentity = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

// One light slot. It holds the parameters last passed to SetLight and whether LightEnable switched
// the slot on; the two are set independently.
struct DeviceLight
{
    D3DLIGHT7 data{};
    bool bEnabled = false;
};

// The decoded texels of the surface bound to stage 0, made once per scene.
struct TextureCache
{
    // The cache holds its own reference to the bound surface. That reference is released when
    // another surface is bound or when the device is destroyed.
    IDirectDrawSurface7* pSurface = nullptr;
    std::vector<std::uint32_t> texels;
    // The lower levels come from buildMipLevels. levels points into texels and into these vectors,
    // so none of them may be resized without rebuilding levels.
    std::vector<std::vector<std::uint32_t>> mipTexels;
    std::vector<RasterTexture> levels; // the top level first
    // While this is false, the next boundTexture call locks and decodes the surface again.
    // BeginScene and SetTexture clear it.
    bool bValid = false;
};

// The render target formats the rasterizer writes.
bool targetFormat(SurfaceFormat eFormat, TargetFormat& eTarget)
{
    // Both 32-bit layouts are drawn as XRGB8888. Any other format, Unknown included, returns false
    // and leaves eTarget as it was.
    switch (eFormat) {
    case SurfaceFormat::RGB565: eTarget = TargetFormat::RGB565; return true;
    case SurfaceFormat::XRGB1555: eTarget = TargetFormat::XRGB1555; return true;
    case SurfaceFormat::XRGB8888:
    case SurfaceFormat::ARGB8888: eTarget = TargetFormat::XRGB8888; return true;
    default: return false;
    }
}

// Locks the render target for one draw or clear and unlocks it after.
class TargetLock
{
public:
    TargetLock(IDirectDrawSurface7* pSurface, std::vector<float>& depth) : m_pSurface(pSurface)
    {
        DDSURFACEDESC2 desc{};
        desc.dwSize = sizeof(desc);
        if (FAILED(pSurface->Lock(nullptr, &desc, DDLOCK_WAIT, nullptr))) {
            return;
        }
        // The flag is set as soon as Lock succeeds. An unsupported format or a depth buffer of the
        // wrong size still unlocks in the destructor, and ready() stays false.
        m_bLocked = true;
        const SurfaceFormat eFormat = classifyPixelFormat(desc.ddpfPixelFormat);
        const std::size_t nPixels = static_cast<std::size_t>(desc.dwWidth) * desc.dwHeight;
        // The depth buffer is sized once, when the device is created. A 640x480 device holds
        // 307200 floats; a locked surface with any other pixel count is kept locked but gets no
        // target.
        if (!targetFormat(eFormat, m_target.eFormat) || depth.size() != nPixels) {
            return;
        }
        m_target.pColor = static_cast<std::uint8_t*>(desc.lpSurface);
        // Rows are lPitch bytes apart, which can be more than width times pixel size.
        m_target.nPitch = desc.lPitch;
        m_target.pDepth = depth.data();
        m_target.nWidth = static_cast<int>(desc.dwWidth);
        m_target.nHeight = static_cast<int>(desc.dwHeight);
    }
    ~TargetLock()
    {
        if (m_bLocked) {
            m_pSurface->Unlock(nullptr);
        }
    }
    TargetLock(const TargetLock&) = delete;
    TargetLock& operator=(const TargetLock&) = delete;

    // Callers check this before calling target(). It becomes true only when the constructor gets
    // as far as storing the surface pointer.
    bool ready() const { return m_target.pColor != nullptr; }
    const RasterTarget& target() const { return m_target; }

private:
    IDirectDrawSurface7* m_pSurface;
    bool m_bLocked = false;
    RasterTarget m_target;
};

class SoftwareDevice : public ComObject<IDirect3DDevice7>
{
public:
    // The device adds a reference to both the target and the Direct3D object and releases them in
    // its destructor. nWidth and nHeight are the target's size. They fix the depth buffer at one
    // float per pixel, filled with 1.0.
    SoftwareDevice(IDirectDrawSurface7* pTarget, IDirect3D7* pDirect3D, std::uint32_t nWidth, std::uint32_t nHeight)
        : m_nWidth(nWidth), m_nHeight(nHeight), m_pTarget(pTarget), m_pDirect3D(pDirect3D), m_depth(static_cast<std::size_t>(nWidth) * nHeight, 1.0f)
    {
        m_pTarget->AddRef();
        m_pDirect3D->AddRef();
        for (D3DMATRIX& m : m_transforms) {
            m = kIdentity;
        }
        // The first viewport covers the whole target with a depth range of 0 to 1.
        m_viewport = {0, 0, nWidth, nHeight, 0.0f, 1.0f};
        // Only these defaults are written here. Any render state that is never set reads back as 0
        // through renderState().
        m_renderStates[D3DRENDERSTATE_ZENABLE] = D3DZB_TRUE;
        m_renderStates[D3DRENDERSTATE_ZWRITEENABLE] = 1;
        m_renderStates[D3DRENDERSTATE_CULLMODE] = D3DCULL_CCW;
        m_renderStates[D3DRENDERSTATE_SHADEMODE] = D3DSHADE_GOURAUD;
        m_renderStates[D3DRENDERSTATE_LIGHTING] = 1;
        m_renderStates[D3DRENDERSTATE_COLORVERTEX] = 1;
        m_renderStates[D3DRENDERSTATE_FILLMODE] = D3DFILL_SOLID;
        // Stage 0 starts by modulating the texture with the current colour, using point filtering.
        // Stage 1 starts disabled.
        m_stageStates[0][D3DTSS_COLOROP] = D3DTOP_MODULATE;
        m_stageStates[0][D3DTSS_COLORARG1] = D3DTA_TEXTURE;
        m_stageStates[0][D3DTSS_COLORARG2] = D3DTA_CURRENT;
        m_stageStates[0][D3DTSS_MAGFILTER] = D3DTFG_POINT;
        m_stageStates[0][D3DTSS_MINFILTER] = D3DTFN_POINT;
        m_stageStates[1][D3DTSS_COLOROP] = D3DTOP_DISABLE;
    }

    ~SoftwareDevice() override
    {
        if (m_texture.pSurface != nullptr) {
            m_texture.pSurface->Release();
        }
        m_pTarget->Release();
        m_pDirect3D->Release();
    }

    HRESULT GetDirect3D(IDirect3D7** ppDirect3D) override
    {
        if (ppDirect3D == nullptr) {
            return D3DERR_INVALIDCALL;
        }
        // The caller receives an added reference and must release it.
        m_pDirect3D->AddRef();
        *ppDirect3D = m_pDirect3D;
        return D3D_OK;
    }

    HRESULT EnumTextureFormats(LPD3DENUMPIXELFORMATSCALLBACK pfnCallback, void* pContext) override
    {
        if (pfnCallback == nullptr) {
            return D3DERR_INVALIDCALL;
        }
        // Only these four formats are offered as textures. The loop stops as soon as the callback
        // returns DDENUMRET_CANCEL.
        for (SurfaceFormat eFormat : {SurfaceFormat::RGB565, SurfaceFormat::XRGB1555, SurfaceFormat::ARGB1555,
                                      SurfaceFormat::ARGB4444}) {
            DDPIXELFORMAT format = describePixelFormat(eFormat);
            if (pfnCallback(&format, pContext) == DDENUMRET_CANCEL) {
                break;
            }
        }
        return D3D_OK;
    }

    HRESULT GetRenderTarget(IDirectDrawSurface7** ppSurface) override
    {
        if (ppSurface == nullptr) {
            return D3DERR_INVALIDCALL;
        }
        m_pTarget->AddRef();
        *ppSurface = m_pTarget;
        return D3D_OK;
    }

    HRESULT BeginScene() override
    {
        // Scenes do not nest, so a second BeginScene before EndScene fails. draw() rejects any
        // draw made outside a scene.
        if (m_bInScene) {
            return D3DERR_INVALIDCALL;
        }
        m_bInScene = true;
        m_texture.bValid = false; // texels may have changed between scenes
        return D3D_OK;
    }

    HRESULT EndScene() override
    {
        if (!m_bInScene) {
            return D3DERR_INVALIDCALL;
        }
        m_bInScene = false;
        return D3D_OK;
    }

    HRESULT Clear(DWORD dwCount, D3DRECT* pRects, DWORD dwFlags, D3DCOLOR dwColor, float dvZ, DWORD dwStencil) override
    {
        (void)dwStencil;
        // A nonzero count needs rectangles. A count of zero clears the whole viewport.
        if (dwCount != 0 && pRects == nullptr) {
            return D3DERR_INVALIDCALL;
        }
        // The target stays locked for the whole clear. The call fails if the surface cannot be
        // locked or no longer matches the depth buffer.
        TargetLock lock(m_pTarget, m_depth);
        if (!lock.ready()) {
            return D3DERR_INVALIDCALL;
        }
        const bool bColor = (dwFlags & D3DCLEAR_TARGET) != 0;
        const bool bDepth = (dwFlags & D3DCLEAR_ZBUFFER) != 0;
        // The viewport edges become half-open bounds. A viewport at (10,20) sized 100x50 gives x
        // from 10 to 110 and y from 20 to 70.
        const int vx1 = static_cast<int>(m_viewport.dwX);
        const int vy1 = static_cast<int>(m_viewport.dwY);
        const int vx2 = vx1 + static_cast<int>(m_viewport.dwWidth);
        const int vy2 = vy1 + static_cast<int>(m_viewport.dwHeight);
        if (dwCount == 0) {
            clearRect(lock.target(), vx1, vy1, vx2, vy2, bColor, dwColor, bDepth, dvZ);
        }
        for (DWORD i = 0; i < dwCount; ++i) {
            // Rectangles are clipped to the viewport, as the hardware does.
            const D3DRECT& r = pRects[i];
            // For example, a rectangle from (0,0) to (640,480) against that viewport becomes
            // (10,20) to (110,70).
            clearRect(lock.target(), std::max<int>(r.x1, vx1), std::max<int>(r.y1, vy1), std::min<int>(r.x2, vx2),
                      std::min<int>(r.y2, vy2), bColor, dwColor, bDepth, dvZ);
        }
        return D3D_OK;
    }

    HRESULT SetTransform(D3DTRANSFORMSTATETYPE eState, D3DMATRIX* pMatrix) override
    {
        // Only WORLD through WORLD3 are accepted. The state minus one is the slot, so the first
        // three slots are what draw passes on as world, view and projection.
        if (pMatrix == nullptr || eState < D3DTRANSFORMSTATE_WORLD || eState > D3DTRANSFORMSTATE_WORLD3) {
            return D3DERR_INVALIDCALL;
        }
        m_transforms[eState - 1] = *pMatrix;
        return D3D_OK;
    }

    HRESULT SetViewport(D3DVIEWPORT7* pViewport) override
    {
        // The viewport must lie inside the target: on a 640-wide target, dwX 600 with dwWidth 100
        // ends at 700 and is rejected. The depth-range test is written as a negation so that a NaN
        // bound also fails.
        if (pViewport == nullptr || pViewport->dwWidth == 0 || pViewport->dwHeight == 0 ||
            pViewport->dwX + pViewport->dwWidth > width() || pViewport->dwY + pViewport->dwHeight > height() ||
            !(pViewport->dvMinZ >= 0.0f && pViewport->dvMaxZ <= 1.0f && pViewport->dvMinZ <= pViewport->dvMaxZ)) {
            return D3DERR_INVALIDCALL;
        }
        m_viewport = *pViewport;
        return D3D_OK;
    }

    HRESULT SetMaterial(D3DMATERIAL7* pMaterial) override
    {
        if (pMaterial == nullptr) {
            return D3DERR_INVALIDCALL;
        }
        m_material = *pMaterial;
        return D3D_OK;
    }

    HRESULT SetLight(DWORD dwIndex, D3DLIGHT7* pLight) override
    {
        // Only the point, spot and directional types are accepted. Storing into a new index
        // creates a disabled slot; storing into an existing one keeps its enabled flag.
        if (pLight == nullptr || pLight->dltType < D3DLIGHT_POINT || pLight->dltType > D3DLIGHT_DIRECTIONAL) {
            return D3DERR_INVALIDCALL;
        }
        m_lights[dwIndex].data = *pLight;
        return D3D_OK;
    }

    HRESULT LightEnable(DWORD dwIndex, BOOL bEnable) override
    {
        auto it = m_lights.find(dwIndex);
        if (it == m_lights.end()) {
            // As the hardware does, an unknown index gets a default light.
            if (bEnable == FALSE) {
                return D3D_OK;
            }
            // The default is a white directional light shining along +z. Disabling an unknown
            // index stores nothing.
            D3DLIGHT7 light{};
            light.dltType = D3DLIGHT_DIRECTIONAL;
            light.dcvDiffuse = {1, 1, 1, 0};
            light.dvDirection = {0, 0, 1};
            it = m_lights.emplace(dwIndex, DeviceLight{light, false}).first;
        }
        it->second.bEnabled = bEnable != FALSE;
        return D3D_OK;
    }

    HRESULT SetRenderState(D3DRENDERSTATETYPE eState, DWORD dwValue) override
    {
        // Values are stored without any check. A state the device never reads is simply kept.
        m_renderStates[eState] = dwValue;
        return D3D_OK;
    }

    HRESULT SetTexture(DWORD dwStage, IDirectDrawSurface7* pTexture) override
    {
        if (dwStage != 0) {
            return platformUnsupported("IDirect3DDevice7::SetTexture on a stage other than 0");
        }
        // The new surface gets its reference before the old one is released. Binding the surface
        // that is already bound therefore cannot drop its last reference.
        if (pTexture != nullptr) {
            pTexture->AddRef();
        }
        if (m_texture.pSurface != nullptr) {
            m_texture.pSurface->Release();
        }
        m_texture.pSurface = pTexture;
        m_texture.bValid = false;
        return D3D_OK;
    }

    HRESULT SetTextureStageState(DWORD dwStage, D3DTEXTURESTAGESTATETYPE eState, DWORD dwValue) override
    {
        // Only stages 0 and 1 are kept.
        if (dwStage > 1) {
            return D3DERR_INVALIDCALL;
        }
        m_stageStates[dwStage][eState] = dwValue;
        return D3D_OK;
    }

    HRESULT DrawIndexedPrimitiveStrided(D3DPRIMITIVETYPE eType, DWORD dwFVF, D3DDRAWPRIMITIVESTRIDEDDATA* pData,
                                        DWORD dwVertexCount, WORD* pIndices, DWORD dwIndexCount,
                                        DWORD dwFlags) override
    {
        (void)dwFlags;
        // Position data is required. Each other component is taken only when its FVF bit is set.
        if (pData == nullptr || pData->position.lpvData == nullptr) {
            return D3DERR_INVALIDCALL;
        }
        VertexInputs in;
        in.pPosition = static_cast<const std::uint8_t*>(pData->position.lpvData);
        in.nPositionStride = pData->position.dwStride;
        if ((dwFVF & D3DFVF_NORMAL) != 0) {
            in.pNormal = static_cast<const std::uint8_t*>(pData->normal.lpvData);
            in.nNormalStride = pData->normal.dwStride;
        }
        if ((dwFVF & D3DFVF_DIFFUSE) != 0) {
            in.pDiffuse = static_cast<const std::uint8_t*>(pData->diffuse.lpvData);
            in.nDiffuseStride = pData->diffuse.dwStride;
        }
        if ((dwFVF & D3DFVF_TEXCOUNT_MASK) != 0) {
            // Only the first texture coordinate set is read, whatever count the FVF gives.
            in.pTexCoord = static_cast<const std::uint8_t*>(pData->textureCoords[0].lpvData);
            in.nTexCoordStride = pData->textureCoords[0].dwStride;
        }
        // A component that the FVF announces but that has no data is rejected before anything is
        // drawn.
        if (((dwFVF & D3DFVF_NORMAL) != 0 && in.pNormal == nullptr) ||
            ((dwFVF & D3DFVF_DIFFUSE) != 0 && in.pDiffuse == nullptr) ||
            ((dwFVF & D3DFVF_TEXCOUNT_MASK) != 0 && in.pTexCoord == nullptr)) {
            return D3DERR_INVALIDCALL;
        }
        return draw(eType, in, dwVertexCount, pIndices, dwIndexCount);
    }

    HRESULT DrawIndexedPrimitiveVB(D3DPRIMITIVETYPE eType, IDirect3DVertexBuffer7* pBufferIf, DWORD dwStartVertex,
                                   DWORD dwVertexCount, WORD* pIndices, DWORD dwIndexCount, DWORD dwFlags) override
    {
        (void)dwFlags;
        // Only this platform's own buffers can be drawn. A locked buffer reports null vertices and
        // is refused, and so is a range past the end, such as start 90 plus 20 vertices on a
        // 100-vertex buffer.
        auto* pBuffer = dynamic_cast<VertexBuffer*>(pBufferIf);
        if (pBuffer == nullptr || pBuffer->vertices() == nullptr ||
            dwStartVertex + dwVertexCount > pBuffer->desc().dwNumVertices) {
            return D3DERR_INVALIDCALL;
        }
        const DWORD dwFVF = pBuffer->desc().dwFVF;
        const std::uint32_t nStride = pBuffer->stride();
        // Every input pointer starts at dwStartVertex, so indices count from that vertex.
        const std::uint8_t* pBase = pBuffer->vertices() + static_cast<std::size_t>(dwStartVertex) * nStride;
        // Offsets follow FVF order: position, then normal (12 bytes), diffuse (4), specular (4)
        // and texture coordinates. For XYZ|NORMAL|DIFFUSE|TEX1 the stride is 36, with the normal
        // at 12, diffuse at 24 and texture coordinates at 28.
        std::uint32_t nOffset = vertexSize(dwFVF & D3DFVF_POSITION_MASK);
        VertexInputs in;
        in.pPosition = pBase;
        in.nPositionStride = nStride;
        if ((dwFVF & D3DFVF_NORMAL) != 0) {
            in.pNormal = pBase + nOffset;
            in.nNormalStride = nStride;
            nOffset += 12;
        }
        if ((dwFVF & D3DFVF_DIFFUSE) != 0) {
            in.pDiffuse = pBase + nOffset;
            in.nDiffuseStride = nStride;
            nOffset += 4;
        }
        // The specular bytes are only stepped over; their values are not read.
        if ((dwFVF & D3DFVF_SPECULAR) != 0) {
            nOffset += 4;
        }
        if ((dwFVF & D3DFVF_TEXCOUNT_MASK) != 0) {
            in.pTexCoord = pBase + nOffset;
            in.nTexCoordStride = nStride;
        }
        return draw(eType, in, dwVertexCount, pIndices, dwIndexCount);
    }

private:
    DWORD width() const { return m_nWidth; }
    DWORD height() const { return m_nHeight; }

    DWORD renderState(D3DRENDERSTATETYPE eState) const
    {
        auto it = m_renderStates.find(eState);
        // States that were never set read as 0.
        return it == m_renderStates.end() ? 0 : it->second;
    }

    // The stage-0 texture decoded for sampling, or null.
    const RasterTexture* boundTexture()
    {
        if (m_texture.pSurface == nullptr) {
            return nullptr;
        }
        // Decoding happens once per scene and after each SetTexture. On any failure bValid stays
        // false and null is returned. The draw then goes untextured, and the next draw tries the
        // decode again.
        if (!m_texture.bValid) {
            DDSURFACEDESC2 desc{};
            desc.dwSize = sizeof(desc);
            if (FAILED(m_texture.pSurface->Lock(nullptr, &desc, DDLOCK_WAIT, nullptr))) {
                return nullptr;
            }
            const SurfaceFormat eFormat = classifyPixelFormat(desc.ddpfPixelFormat);
            if (eFormat == SurfaceFormat::Unknown) {
                m_texture.pSurface->Unlock(nullptr);
                return nullptr;
            }
            // texels holds the decoded 32-bit values of the top level, one per pixel.
            m_texture.texels.resize(static_cast<std::size_t>(desc.dwWidth) * desc.dwHeight);
            decodeSurface(eFormat, static_cast<const std::uint8_t*>(desc.lpSurface), desc.lPitch, desc.dwWidth,
                          desc.dwHeight, m_texture.texels.data());
            m_texture.pSurface->Unlock(nullptr);
            // Lower levels are made from the top one: the engine fills only that.
            int nWidth = static_cast<int>(desc.dwWidth);
            int nHeight = static_cast<int>(desc.dwHeight);
            buildMipLevels(m_texture.texels.data(), nWidth, nHeight, m_texture.mipTexels);
            m_texture.levels.assign(1, RasterTexture{m_texture.texels.data(), nWidth, nHeight, nullptr});
            for (const std::vector<std::uint32_t>& level : m_texture.mipTexels) {
                // Each level halves the size, rounding down, but never goes below 1. A 64x16
                // texture steps through 32x8, 16x4, 8x2, 4x1, 2x1 and 1x1.
                nWidth = std::max(nWidth / 2, 1);
                nHeight = std::max(nHeight / 2, 1);
                m_texture.levels.push_back(RasterTexture{level.data(), nWidth, nHeight, nullptr});
            }
            // The levels are linked only after every push_back. A reallocation would leave earlier
            // pSmaller pointers dangling.
            for (std::size_t i = 0; i + 1 < m_texture.levels.size(); ++i) {
                m_texture.levels[i].pSmaller = &m_texture.levels[i + 1];
            }
            m_texture.bValid = true;
        }
        return &m_texture.levels.front();
    }

    // The current states are read again on every draw. This call is also where boundTexture
    // decodes the texture when needed.
    RasterSettings rasterSettings()
    {
        RasterSettings s;
        s.nViewX = static_cast<int>(m_viewport.dwX);
        s.nViewY = static_cast<int>(m_viewport.dwY);
        s.nViewWidth = static_cast<int>(m_viewport.dwWidth);
        s.nViewHeight = static_cast<int>(m_viewport.dwHeight);
        s.fMinZ = m_viewport.dvMinZ;
        s.fMaxZ = m_viewport.dvMaxZ;
        s.bDepthTest = renderState(D3DRENDERSTATE_ZENABLE) != D3DZB_FALSE;
        // Depth writes need the depth test to be on as well.
        s.bDepthWrite = s.bDepthTest && renderState(D3DRENDERSTATE_ZWRITEENABLE) != 0;
        const DWORD dwCull = renderState(D3DRENDERSTATE_CULLMODE);
        // Any cull value other than CW and CCW turns culling off.
        s.eCull = dwCull == D3DCULL_CW ? CullMode::Clockwise
                  : dwCull == D3DCULL_CCW ? CullMode::CounterClockwise
                                          : CullMode::None;
        s.bGouraud = renderState(D3DRENDERSTATE_SHADEMODE) != D3DSHADE_FLAT;
        s.bSpecular = renderState(D3DRENDERSTATE_SPECULARENABLE) != 0;
        // Bilinear sampling follows the magnification filter only; the minification filter is
        // never read.
        s.bBilinear = m_stageStates[0][D3DTSS_MAGFILTER] == D3DTFG_LINEAR;
        s.bDither = renderState(D3DRENDERSTATE_DITHERENABLE) != 0;
        const DWORD dwMip = m_stageStates[0][D3DTSS_MIPFILTER];
        // Any mip filter other than point or linear leaves mipmapping off.
        s.bMipmap = dwMip == D3DTFP_POINT || dwMip == D3DTFP_LINEAR;
        s.pTexture = boundTexture();
        const DWORD dwOp = m_stageStates[0][D3DTSS_COLOROP];
        // The colour op is chosen without reading the argument states. No texture, DISABLE or
        // SELECTARG2 use the vertex colour, SELECTARG1 uses the texture, and every other op
        // modulates.
        if (s.pTexture == nullptr || dwOp == D3DTOP_DISABLE || dwOp == D3DTOP_SELECTARG2) {
            s.eColorOp = ColorOp::Diffuse;
        } else if (dwOp == D3DTOP_SELECTARG1) {
            s.eColorOp = ColorOp::Texture;
        } else {
            s.eColorOp = ColorOp::Modulate;
        }
        return s;
    }

    LightingSetup lightingSetup() const
    {
        LightingSetup l;
        l.bLighting = renderState(D3DRENDERSTATE_LIGHTING) != 0;
        l.bColorVertex = renderState(D3DRENDERSTATE_COLORVERTEX) != 0;
        l.bSpecular = renderState(D3DRENDERSTATE_SPECULARENABLE) != 0;
        l.nAmbient = renderState(D3DRENDERSTATE_AMBIENT);
        l.material = m_material;
        // The map is ordered, so enabled lights are passed on in ascending index order.
        for (const auto& [nIndex, light] : m_lights) {
            if (light.bEnabled) {
                l.lights.push_back(light.data);
            }
        }
        return l;
    }

    HRESULT draw(D3DPRIMITIVETYPE eType, const VertexInputs& in, DWORD dwVertexCount, const WORD* pIndices,
                 DWORD dwIndexCount)
    {
        if (!m_bInScene || pIndices == nullptr) {
            return D3DERR_INVALIDCALL;
        }
        if (eType != D3DPT_TRIANGLELIST && eType != D3DPT_TRIANGLESTRIP && eType != D3DPT_TRIANGLEFAN) {
            return platformUnsupported("IDirect3DDevice7 points and lines");
        }
        // Every index is checked before any work starts. One bad index fails the whole call and
        // nothing is drawn.
        for (DWORD i = 0; i < dwIndexCount; ++i) {
            if (pIndices[i] >= dwVertexCount) {
                return D3DERR_INVALIDCALL;
            }
        }
        // All dwVertexCount vertices are transformed and lit, even ones no index uses. The results
        // go into m_vertices, which is reused across draws.
        processVertices(in, dwVertexCount, m_transforms[0], m_transforms[1], m_transforms[2], lightingSetup(),
                        m_vertices);
        // The target is locked only after vertex processing and stays locked until the draw
        // returns.
        TargetLock lock(m_pTarget, m_depth);
        if (!lock.ready()) {
            return D3DERR_INVALIDCALL;
        }
        const RasterSettings settings = rasterSettings();
        auto triangle = [&](DWORD a, DWORD b, DWORD c) {
            rasterizeTriangle(lock.target(), settings, m_vertices[pIndices[a]], m_vertices[pIndices[b]],
                              m_vertices[pIndices[c]]);
        };
        if (eType == D3DPT_TRIANGLELIST) {
            // Indices left over after the last full triangle are ignored. For example, 8 indices
            // draw (0,1,2) and (3,4,5).
            for (DWORD i = 0; i + 2 < dwIndexCount; i += 3) {
                triangle(i, i + 1, i + 2);
            }
        } else if (eType == D3DPT_TRIANGLESTRIP) {
            // Every second triangle of a strip is turned to keep the winding.
            for (DWORD i = 0; i + 2 < dwIndexCount; ++i) {
                // Indices 0 to 4 give the triangles (0,1,2), (2,1,3) and (2,3,4).
                if (i % 2 == 0) {
                    triangle(i, i + 1, i + 2);
                } else {
                    triangle(i + 1, i, i + 2);
                }
            }
        } else {
            // A fan shares its first index, so 4 indices give (0,1,2) and (0,2,3). Fewer than 3
            // indices draw nothing.
            for (DWORD i = 1; i + 1 < dwIndexCount; ++i) {
                triangle(0, i, i + 1);
            }
        }
        return D3D_OK;
    }

    DWORD m_nWidth;
    DWORD m_nHeight;
    IDirectDrawSurface7* m_pTarget;
    IDirect3D7* m_pDirect3D;
    // One depth value per target pixel, stored row after row.
    std::vector<float> m_depth;
    // Indexed by transform state minus one. Slots 0 to 2 feed the vertex pipeline.
    D3DMATRIX m_transforms[6];
    D3DVIEWPORT7 m_viewport{};
    D3DMATERIAL7 m_material{};
    std::map<DWORD, DeviceLight> m_lights;
    std::map<int, DWORD> m_renderStates;
    // Two stages of 32 entries each, indexed directly by the state type.
    DWORD m_stageStates[2][32] = {};
    TextureCache m_texture;
    // Output of processVertices, read through the draw's indices.
    std::vector<RasterVertex> m_vertices;
    bool m_bInScene = false;
};

} // namespace
} // namespace rq5d3d

HRESULT platformCreateSoftwareDevice(IDirect3D7* pDirect3D, IDirectDrawSurface7* pTarget,
                                     IDirect3DDevice7** ppDevice)
{
    // The output is set to null first, so every later failure leaves it null.
    if (ppDevice == nullptr) {
        return D3DERR_INVALIDCALL;
    }
    *ppDevice = nullptr;
    if (pDirect3D == nullptr || pTarget == nullptr) {
        return D3DERR_INVALIDCALL;
    }
    DDSURFACEDESC2 desc{};
    desc.dwSize = sizeof(desc);
    // The device's size comes from this description and never changes afterwards.
    if (FAILED(pTarget->GetSurfaceDesc(&desc))) {
        return D3DERR_INVALIDCALL;
    }
    rq5d3d::TargetFormat eTarget;
    if (!rq5d3d::targetFormat(rq5d3d::classifyPixelFormat(desc.ddpfPixelFormat), eTarget)) {
        return platformUnsupported("a Direct3D device on a surface that is not 16- or 32-bit RGB");
    }
    *ppDevice = new (std::nothrow) rq5d3d::SoftwareDevice(pTarget, pDirect3D, desc.dwWidth, desc.dwHeight);
    // A failed allocation is reported as out of memory.
    return *ppDevice != nullptr ? D3D_OK : DDERR_OUTOFMEMORY;
}
