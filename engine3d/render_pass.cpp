// One frame of the registered scene: camera, lights, clear, render items.
#include "Math3D.h"
#include "coordinate_frame.h"
#include "device3d.h"
#include "scene_objects.h"
#include "shape.h"

namespace
{

constexpr D3DTRANSFORMSTATETYPE kWorldStates[4] = {D3DTRANSFORMSTATE_WORLD, D3DTRANSFORMSTATE_WORLD1,
                                                   D3DTRANSFORMSTATE_WORLD2, D3DTRANSFORMSTATE_WORLD3};

D3DCOLOR clearColor(const float* pColor)
{
    // Components belong in 0 to 1; others are held to that range, as a
    // float out of the integer range has no defined conversion.
    const auto channel = [](float f) {
        const float fScaled = f >= 0.0f ? (f <= 1.0f ? f * 255.0f : 255.0f) : 0.0f;
        return static_cast<D3DCOLOR>(fScaled);
    };
    return 0xff000000u | (channel(pColor[0]) << 16) | (channel(pColor[1]) << 8) | channel(pColor[2]);
}

} // namespace

KSTATUS Device3D::sendLights()
{
    for (ListNode* pNode = m_lights.getHead(); pNode != nullptr; pNode = pNode->getNext()) {
        auto* pLight = static_cast<Light*>(pNode);
        const DWORD nIndex = pLight->index();
        if (!pLight->enabled()) {
            if (FAILED(m_pDevice->LightEnable(nIndex, FALSE))) {
                return K_FAIL;
            }
            continue;
        }
        auto* pFrame = dynamic_cast<CoordinateFrame*>(pLight->frame());
        if (pFrame == nullptr) {
            continue;
        }
        // Position and direction both in world space: the frame's origin and
        // its forward axis through its world matrix.
        D3DLIGHT7& data = pLight->data();
        const D3DMATRIX& world = pFrame->worldMatrix();
        data.dvPosition = {world._41, world._42, world._43};
        if (data.dltType == D3DLIGHT_SPOT || data.dltType == D3DLIGHT_DIRECTIONAL) {
            D3DVECTOR direction = transformDirection({0, 0, 1}, world);
            vectorNormalize(direction);
            data.dvDirection = direction;
        }
        // The frame's scale widens the reach; the light keeps its own range.
        D3DLIGHT7 sent = data;
        sent.dvRange = data.dvRange * (world._11 + world._22 + world._33) / 3.0f;
        if (FAILED(m_pDevice->SetLight(nIndex, &sent)) || FAILED(m_pDevice->LightEnable(nIndex, TRUE))) {
            return K_FAIL;
        }
    }
    return K_OK;
}

KSTATUS Device3D::drawItems()
{
    Material* pLastMaterial = nullptr;
    ITexture* pLastTexture = nullptr;
    bool bTextureSet = false;
    for (RenderItem* pItem : m_renderItems) {
        if (pItem == nullptr) {
            continue;
        }
        if (pItem->m_ppMatrices != nullptr && pItem->m_nMatrixCount >= 1 && pItem->m_nMatrixCount <= 4) {
            for (DWORD i = 0; i < pItem->m_nMatrixCount; ++i) {
                m_pDevice->SetTransform(kWorldStates[i], pItem->m_ppMatrices[i]);
            }
        }
        auto* pShape = dynamic_cast<Shape*>(pItem->m_pShape);
        if (pShape == nullptr) {
            continue;
        }
        auto* pMaterial = dynamic_cast<Material*>(pShape->material());
        if (pMaterial != nullptr && pMaterial != pLastMaterial) {
            if (FAILED(m_pDevice->SetMaterial(&pMaterial->data()))) {
                return K_FAIL;
            }
            pLastMaterial = pMaterial;
        }
        // The device keeps its texture from the frame before, so the first
        // shape of a frame always sets one; a shape without a texture unbinds
        // it, or it would be drawn with the texture of the shape before.
        ITexture* pTextureIf = pShape->texture();
        if (!bTextureSet || pTextureIf != pLastTexture) {
            auto* pTexture = dynamic_cast<Texture*>(pTextureIf);
            IDirectDrawSurface7* pSurface = pTexture != nullptr ? pTexture->surface() : nullptr;
            if (FAILED(m_pDevice->SetTexture(0, pSurface))) {
                return K_FAIL;
            }
            pLastTexture = pTextureIf;
            bTextureSet = true;
        }
        pShape->Draw();
    }
    return K_OK;
}

KSTATUS Device3D::Render(ICammera* pCameraIf)
{
    auto* pCamera = dynamic_cast<Camera*>(pCameraIf);
    if (pCamera == nullptr || !pCamera->buildView()) {
        return K_FAIL;
    }
    if (FAILED(m_pDevice->SetViewport(&pCamera->viewport())) ||
        FAILED(m_pDevice->SetTransform(D3DTRANSFORMSTATE_VIEW, &pCamera->viewMatrix())) ||
        FAILED(m_pDevice->SetTransform(D3DTRANSFORMSTATE_PROJECTION, &pCamera->projectionMatrix()))) {
        return K_FAIL;
    }
    if (KFailed(sendLights())) {
        return K_FAIL;
    }
    m_pDevice->BeginScene();
    m_pDevice->Clear(static_cast<DWORD>(m_clearRects.size()), m_clearRects.empty() ? nullptr : m_clearRects.data(),
                     D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, clearColor(m_clearColor), m_fClearDepth, m_nClearStencil);
    // A failure stops the frame, but the scene is closed all the same, so
    // that the next frame can open one.
    const KSTATUS nResult = drawItems();
    m_pDevice->EndScene();
    return nResult;
}
