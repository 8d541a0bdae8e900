/*
 * Implements the 3D device object over an IDirect3DDevice7. CreateInstance wraps the device,
 * gathers its texture formats, reads the render target's size and sets the starting render and
 * texture-stage states before handing the object out. The Create methods make cameras, lights,
 * shapes, materials and geometries. Added lights are kept in a list, each with a device light
 * index, and indices freed by RemoveLight wait in a free list to be handed out again before new
 * ones. Render items and clear rectangles are appended to vectors, and two attachment slots hold
 * one object each.
 */
#include "device3d.h"

#include <cstring>

#include "coordinate_frame.h"
#include "geometry.h"
#include "matrix_stack.h"
#include "scene_objects.h"
#include "shape.h"

namespace
{

// A device light index waiting to be handed out again.
class LightIndexNode : public ListNode
{
public:
    explicit LightIndexNode(DWORD nIndex) : m_nIndex(nIndex) {}
    DWORD m_nIndex;
};

template <class T>
KSTATUS appendExactly(std::vector<T>& items, const T* pItems, DWORD nCount)
{
    // A null array is allowed only with a count of 0, which appends nothing.
    if (pItems == nullptr && nCount != 0) {
        return K_FAIL;
    }
    try {
        // Once capacity suffices, insert cannot reallocate, so the reserve is the only allocation
        // that can fail, and a failure leaves the list unchanged.
        if (items.capacity() < items.size() + nCount) {
            // Grown to exactly what is needed, as the lists only ever grow.
            std::vector<T> grown;
            grown.reserve(items.size() + nCount);
            grown.assign(items.begin(), items.end());
            items.swap(grown);
        }
    } catch (const std::bad_alloc&) {
        return K_FAIL;
    }
    items.insert(items.end(), pItems, pItems + nCount);
    return K_OK;
}

} // namespace

Device3D::Device3D(IDirect3DDevice7* pDevice) : m_pDevice(pDevice) { m_pDevice->AddRef(); }

Device3D::~Device3D()
{
    m_pDevice->Release();
    m_freeLightIndices.deleteAll();
    ListNode* pNode = m_lights.getHead();
    while (pNode != nullptr) {
        // The next node is read before Release, which may destroy the light and its links;
        // clearing the owner first lets a surviving light join another device.
        ListNode* pNext = pNode->getNext();
        auto* pLight = static_cast<Light*>(pNode);
        pLight->setOwner(nullptr);
        pLight->Release();
        pNode = pNext;
    }
    m_lights.reset();
    KSafeRelease(m_pAttachments[0]);
    KSafeRelease(m_pAttachments[1]);
}

bool Device3D::initialise()
{
    // The formats are gathered into m_formats through the enumTextureFormat callback; a failed
    // enumeration fails the whole object.
    if (FAILED(m_pDevice->EnumTextureFormats(enumTextureFormat, &m_formats))) {
        return false;
    }
    IDirectDrawSurface7* pTarget = nullptr;
    if (FAILED(m_pDevice->GetRenderTarget(&pTarget)) || pTarget == nullptr) {
        return false;
    }
    DDSURFACEDESC2 desc{};
    desc.dwSize = sizeof(desc);
    // GetRenderTarget returned a counted reference, which is given back as soon as the description
    // is read and before its result is checked.
    const HRESULT hr = pTarget->GetSurfaceDesc(&desc);
    pTarget->Release();
    if (FAILED(hr)) {
        return false;
    }
    m_nWidth = desc.dwWidth;
    m_nHeight = desc.dwHeight;

    struct State
    {
        D3DRENDERSTATETYPE eState;
        DWORD nValue;
    };
    static constexpr State kFirstStates[] = {
        {D3DRENDERSTATE_ZENABLE, D3DZB_TRUE},          {D3DRENDERSTATE_CULLMODE, D3DCULL_CCW},
        {D3DRENDERSTATE_FILLMODE, D3DFILL_SOLID},      {D3DRENDERSTATE_SHADEMODE, D3DSHADE_GOURAUD},
        {D3DRENDERSTATE_ZWRITEENABLE, 1},              {D3DRENDERSTATE_SPECULARENABLE, 1},
        {D3DRENDERSTATE_CLIPPING, 1},                  {D3DRENDERSTATE_ALPHATESTENABLE, 0},
        {D3DRENDERSTATE_ALPHABLENDENABLE, 0},          {D3DRENDERSTATE_DITHERENABLE, 1},
        {D3DRENDERSTATE_COLORKEYENABLE, 0},            {D3DRENDERSTATE_TEXTUREPERSPECTIVE, 1},
    };
    struct StageState
    {
        DWORD nStage;
        D3DTEXTURESTAGESTATETYPE eState;
        DWORD nValue;
    };
    // Stage 0 multiplies the texture by the diffuse colour with linear filtering, and disabling
    // stage 1 ends the stage cascade after it.
    static constexpr StageState kStageStates[] = {
        {0, D3DTSS_MINFILTER, D3DTFN_LINEAR}, {0, D3DTSS_MAGFILTER, D3DTFG_LINEAR},
        {0, D3DTSS_MIPFILTER, D3DTFP_LINEAR}, {0, D3DTSS_COLORARG1, D3DTA_TEXTURE},
        {0, D3DTSS_COLOROP, D3DTOP_MODULATE}, {0, D3DTSS_COLORARG2, D3DTA_DIFFUSE},
        {1, D3DTSS_COLOROP, D3DTOP_DISABLE},
    };
    static constexpr State kLastStates[] = {
        {D3DRENDERSTATE_LIGHTING, 1},
        {D3DRENDERSTATE_COLORVERTEX, 1},
        {D3DRENDERSTATE_AMBIENT, 0xff333333u},
    };
    // The results are not looked at: a device that refuses one still draws.
    for (const State& s : kFirstStates) {
        m_pDevice->SetRenderState(s.eState, s.nValue);
    }
    for (const StageState& s : kStageStates) {
        m_pDevice->SetTextureStageState(s.nStage, s.eState, s.nValue);
    }
    for (const State& s : kLastStates) {
        m_pDevice->SetRenderState(s.eState, s.nValue);
    }
    return true;
}

KSTATUS Device3D::CreateCamera(ICammera** ppCamera) { return k3dCreate<Camera>(ppCamera); }
KSTATUS Device3D::CreateLight(ILight** ppLight) { return k3dCreate<Light>(ppLight); }
KSTATUS Device3D::CreateShape(IShape** ppShape) { return k3dCreate<Shape>(ppShape); }
KSTATUS Device3D::CreateMaterial(IMaterial** ppMaterial) { return k3dCreate<Material>(ppMaterial); }

KSTATUS Device3D::CreateGeometry(DWORD nKind, IGeometry** ppGeometry)
{
    if (ppGeometry == nullptr) {
        return K_FAIL;
    }
    *ppGeometry = nullptr;
    // Kind 0 makes an OptimizeGeometry and kind 1 a NormalGeometry, both given this device; any
    // other kind fails with the out pointer null.
    if (nKind == 0) {
        return k3dCreate<OptimizeGeometry>(ppGeometry, this);
    }
    if (nKind == 1) {
        return k3dCreate<NormalGeometry>(ppGeometry, this);
    }
    return K_FAIL;
}

KSTATUS Device3D::AddLight(ILight* pLightIf)
{
    auto* pLight = dynamic_cast<Light*>(pLightIf);
    // A light listed already (here or in another device) is refused: one
    // list node cannot sit in two lists.
    if (pLight == nullptr || pLight->owner() != nullptr) {
        return K_FAIL;
    }
    // The index is taken only once the device accepted the light, so a
    // failed call leaves it free for the next light.
    ListNode* pFree = m_freeLightIndices.getHead();
    // Free indices come back first: with lights at 0, 1 and 2 and light 1 removed, the next light
    // gets 1 and m_nNextLightIndex stays at 3.
    const DWORD nIndex = pFree != nullptr ? static_cast<LightIndexNode*>(pFree)->m_nIndex : m_nNextLightIndex;
    if (FAILED(m_pDevice->SetLight(nIndex, &pLight->data())) ||
        FAILED(m_pDevice->LightEnable(nIndex, pLight->enabled() ? TRUE : FALSE))) {
        return K_FAIL;
    }
    // Only now is the index taken from the free list or the counter.
    pLight->setIndex(nIndex);
    if (pFree != nullptr) {
        m_freeLightIndices.remove(pFree);
        delete pFree;
    } else {
        ++m_nNextLightIndex;
    }
    m_lights.append(pLight);
    pLight->setOwner(this);
    // The list's reference, given back by RemoveLight or the destructor.
    pLight->AddRef();
    return K_OK;
}

KSTATUS Device3D::RemoveLight(ILight* pLightIf)
{
    auto* pLight = dynamic_cast<Light*>(pLightIf);
    // A light owned by another device, or not listed here, is refused.
    if (pLight == nullptr || pLight->owner() != this || !m_lights.remove(pLight)) {
        return K_FAIL;
    }
    pLight->setOwner(nullptr);
    const DWORD nIndex = pLight->index();
    if (nIndex > m_nNextLightIndex) {
        return K_FAIL;
    }
    m_pDevice->LightEnable(nIndex, FALSE);
    pLight->Release();
    // The index goes to the back of the free list, while AddLight takes from the head.
    m_freeLightIndices.append(new LightIndexNode(nIndex));
    return K_OK;
}

DWORD Device3D::GetEnabledLightCount()
{
    DWORD nCount = 0;
    for (ListNode* pNode = m_lights.getHead(); pNode != nullptr; pNode = pNode->getNext()) {
        if (static_cast<Light*>(pNode)->enabled()) {
            ++nCount;
        }
    }
    return nCount;
}

KSTATUS Device3D::AddRenderItems(RenderItem** ppItems, DWORD nCount)
{
    return appendExactly(m_renderItems, ppItems, nCount);
}

KSTATUS Device3D::AddClearRects(const D3DRECT* pRects, DWORD nCount)
{
    return appendExactly(m_clearRects, pRects, nCount);
}

KSTATUS Device3D::SetFlag(BYTE nFlag)
{
    m_nFlag = nFlag;
    return K_OK;
}

KSTATUS Device3D::SetAttachment(DWORD nPlace, IKUnknown* pObject)
{
    // Only places 0 and 1 exist, and null is refused, so a filled slot can be replaced but not
    // emptied.
    if (pObject == nullptr || nPlace > 1) {
        return K_FAIL;
    }
    k3dHold(m_pAttachments[nPlace], pObject);
    return K_OK;
}

KSTATUS Device3D::GetAttachment(DWORD nPlace, IKUnknown** ppObject)
{
    if (ppObject == nullptr || nPlace > 1) {
        return K_FAIL;
    }
    *ppObject = m_pAttachments[nPlace];
    if (*ppObject != nullptr) {
        (*ppObject)->AddRef();
    }
    return K_OK;
}

KSTATUS Device3D::SetClearColor(float fRed, float fGreen, float fBlue, float fAlpha)
{
    m_clearColor[0] = fRed;
    m_clearColor[1] = fGreen;
    m_clearColor[2] = fBlue;
    m_clearColor[3] = fAlpha;
    return K_OK;
}

KSTATUS Device3D::SetClearDepth(float fDepth, DWORD nStencil)
{
    m_fClearDepth = fDepth;
    m_nClearStencil = nStencil;
    return K_OK;
}

ITrelvik3D* CreateInstance(IDirect3DDevice7* pDevice)
{
    if (pDevice == nullptr) {
        return nullptr;
    }
    // new (std::nothrow) returns null instead of throwing, and the constructor takes a reference
    // on the device.
    auto* pObject = new (std::nothrow) Device3D(pDevice);
    if (pObject == nullptr) {
        return nullptr;
    }
    pObject->AddRef();
    if (!pObject->initialise()) {
        // Gives back the reference just taken, so a failed start returns null.
        pObject->Release();
        return nullptr;
    }
    return pObject;
}

IMatrixStack* CreateMatrixStack(DWORD nCapacity)
{
    IMatrixStack* pStack = nullptr;
    if (KFailed(k3dCreate<MatrixStack>(&pStack))) {
        return nullptr;
    }
    // A stack that cannot reserve nCapacity is released and null is returned.
    if (KFailed(pStack->Reserve(nCapacity))) {
        pStack->Release();
        return nullptr;
    }
    return pStack;
}
