/*
 * Declares the camera, light and material components. Cameras and lights share FramedObject, which
 * stores the coordinate frame that places them in the scene. Render reads a camera's viewport and
 * matrices through accessors that return references, and sendLights walks lights through their
 * ListNode links, reading each one's device index, enabled flag and D3DLIGHT7 data. Materials hold
 * the D3DMATERIAL7 that drawItems passes to SetMaterial.
 */
#pragma once
// Camera, light and material.
#include "ICammera.h"
#include "ILight.h"
#include "IMaterial.h"
#include "canvas/linked_list.h"
#include "k3d_object.h"

// SetFrame and GetFrame of cameras and lights.
template <class TInterface, std::uint32_t kId>
class FramedObject : public KComponent<TInterface, IID_I3DObject, kId>
{
public:
    // A null frame is refused, so once a frame is set it cannot be cleared through this call.
    KSTATUS SetFrame(ICoordinate* pFrame) override
    {
        if (pFrame == nullptr) {
            return K_FAIL;
        }
        k3dHold(m_pFrame, pFrame);
        return K_OK;
    }

    // Hands out the frame with an added reference, which the caller releases; with no frame set it
    // writes null and still returns K_OK.
    KSTATUS GetFrame(ICoordinate** ppFrame) override
    {
        if (ppFrame == nullptr) {
            return K_FAIL;
        }
        *ppFrame = m_pFrame;
        if (m_pFrame != nullptr) {
            m_pFrame->AddRef();
        }
        return K_OK;
    }

    // Adds no reference; for the engine's own calls such as buildView and sendLights.
    ICoordinate* frame() const { return m_pFrame; }

protected:
    // Releases what SetFrame stored, so the object keeps its frame alive until it is destroyed.
    ~FramedObject() override { KSafeRelease(m_pFrame); }

private:
    ICoordinate* m_pFrame = nullptr;
};

class Camera : public FramedObject<ICammera, IID_ICammera>
{
public:
    Camera();
    void SetViewport(DWORD x, DWORD y, DWORD nWidth, DWORD nHeight, float fMinZ, float fMaxZ) override;
    void SetProjection(float fFovX, float fFovY, float fNear, float fFar) override;

    // The view from the frame's stored position, direction and up vector;
    // false without a frame.
    bool buildView();
    // Returned as non-const references that Render passes straight to the device.
    D3DVIEWPORT7& viewport() { return m_viewport; }
    D3DMATRIX& viewMatrix() { return m_view; }
    D3DMATRIX& projectionMatrix() { return m_projection; }

private:
    D3DVIEWPORT7 m_viewport{};
    // Set to identity by the constructor, then overwritten by each buildView.
    D3DMATRIX m_view;
    // Zero until SetProjection fills it.
    D3DMATRIX m_projection{};
};

class Light : public FramedObject<ILight, IID_ILight>, public ListNode
{
public:
    Light();
    // Stored as given; enabled() treats any nonzero byte as on.
    void Enable(BYTE bEnabled) override { m_bEnabled = bEnabled; }
    void SetType(std::int32_t nType) override { m_light.dltType = nType; }
    void GetType(std::int32_t* pOut) override;
    void SetDiffuse(const D3DCOLORVALUE& color) override { m_light.dcvDiffuse = color; }
    void GetDiffuse(D3DCOLORVALUE* pOut) override;
    void SetSpecular(const D3DCOLORVALUE& color) override { m_light.dcvSpecular = color; }
    void GetSpecular(D3DCOLORVALUE* pOut) override;
    void SetAmbient(const D3DCOLORVALUE& color) override { m_light.dcvAmbient = color; }
    void GetAmbient(D3DCOLORVALUE* pOut) override;
    void SetRange(float fRange) override { m_light.dvRange = fRange; }
    void GetRange(float* pOut) override;
    void SetAttenuation(float a0, float a1, float a2) override;
    void GetAttenuation(float* pA0, float* pA1, float* pA2) override;
    void SetTheta(float fTheta) override { m_light.dvTheta = fTheta; }
    void GetTheta(float* pOut) override;
    void SetPhi(float fPhi) override { m_light.dvPhi = fPhi; }
    void GetPhi(float* pOut) override;
    void SetFalloff(float fFalloff) override { m_light.dvFalloff = fFalloff; }
    void GetFalloff(float* pOut) override;

    // Mutable, because sendLights writes world position and direction back into it before sending
    // a copy.
    D3DLIGHT7& data() { return m_light; }
    // Light slot number used in SetLight and LightEnable.
    DWORD index() const { return m_nIndex; }
    void setIndex(DWORD nIndex) { m_nIndex = nIndex; }
    // A disabled light is switched off on the device, but it stays in the list.
    bool enabled() const { return m_bEnabled != 0; }
    // The device this light is listed in, or null.
    const void* owner() const { return m_pOwner; }
    void setOwner(const void* pOwner) { m_pOwner = pOwner; }

private:
    // Zero-initialised, so the type, colours, range and attenuation are zero until set.
    D3DLIGHT7 m_light{};
    DWORD m_nIndex = 0;
    BYTE m_bEnabled = 0;
    const void* m_pOwner = nullptr;
};

class Material : public KComponent<IMaterial, IID_IMaterial>
{
public:
    void SetDiffuse(const D3DCOLORVALUE& color) override { m_material.dcvDiffuse = color; }
    void SetSpecular(const D3DCOLORVALUE& color) override { m_material.dcvSpecular = color; }
    void SetAmbient(const D3DCOLORVALUE& color) override { m_material.dcvAmbient = color; }
    void SetEmissive(const D3DCOLORVALUE& color) override { m_material.dcvEmissive = color; }
    void SetPower(float fPower) override { m_material.dvPower = fPower; }
    void SetFlag(BYTE nFlag) override { m_nFlag = nFlag; }
    BYTE GetFlag() override { return m_nFlag; }

    // Passed to the device's SetMaterial; drawItems skips the call when consecutive shapes share
    // the material.
    D3DMATERIAL7& data() { return m_material; }

private:
    // Only stored and returned by SetFlag and GetFlag.
    BYTE m_nFlag = 0;
    D3DMATERIAL7 m_material{};
};
