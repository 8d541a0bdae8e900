/*
 * Builds a camera's projection and view matrices and holds a light's settings. Device3D::Render
 * first calls buildView, which reads the position and orientation of the camera's frame, then
 * sends the viewport and both matrices to the device. The light getters copy a field out only
 * through a non-null pointer.
 */
#include "scene_objects.h"

#include <cmath>

#include "Math3D.h"
#include "coordinate_frame.h"

Camera::Camera() { matrixIdentity(m_view); }

void Camera::SetViewport(DWORD x, DWORD y, DWORD nWidth, DWORD nHeight, float fMinZ, float fMaxZ)
{
    m_viewport = {x, y, nWidth, nHeight, fMinZ, fMaxZ};
}

void Camera::SetProjection(float fFovX, float fFovY, float fNear, float fFar)
{
    m_projection = D3DMATRIX{};
    // Each scale is the cotangent of half the field angle; a zero angle divides by a zero sine.
    m_projection._11 = std::cos(fFovX * 0.5f) / std::sin(fFovX * 0.5f);
    m_projection._22 = std::cos(fFovY * 0.5f) / std::sin(fFovY * 0.5f);
    // Needs fFar different from fNear. With near 1 and far 11, q is 1.1 and _43 is -1.1, so z 1
    // maps to depth 0 and z 11 to 11 over w 11, which is 1, as _34 copies z into w.
    const float q = fFar / (fFar - fNear);
    m_projection._33 = q;
    m_projection._43 = -q * fNear;
    m_projection._34 = 1.0f;
}

bool Camera::buildView()
{
    ICoordinate* pFrame = frame();
    D3DVECTOR p;
    D3DVECTOR d;
    D3DVECTOR u;
    if (pFrame == nullptr || KFailed(pFrame->GetPosition(nullptr, &p)) ||
        KFailed(pFrame->GetOrientation(nullptr, &d, &u))) {
        return false;
    }
    // The frame stores its place relative to its parent; a camera on a child
    // frame views from the world place the parent's last update gives it.
    const auto* pCoordinate = dynamic_cast<const CoordinateFrame*>(pFrame);
    if (const CoordinateFrame* pParent = pCoordinate != nullptr ? pCoordinate->parent() : nullptr) {
        p = transformPoint(p, pParent->worldMatrix());
        d = transformDirection(d, pParent->worldMatrix());
        u = transformDirection(u, pParent->worldMatrix());
    }
    // The up vector is rebuilt from d and r, so an up that is not perpendicular to d still gives
    // orthogonal axes.
    D3DVECTOR r = vectorCross(u, d);
    D3DVECTOR upright = vectorCross(d, r);
    vectorNormalize(r);
    vectorNormalize(upright);
    vectorNormalize(d);
    matrixIdentity(m_view);
    m_view._11 = r.x;
    m_view._21 = r.y;
    m_view._31 = r.z;
    m_view._12 = upright.x;
    m_view._22 = upright.y;
    m_view._32 = upright.z;
    m_view._13 = d.x;
    m_view._23 = d.y;
    m_view._33 = d.z;
    // Translation is minus the position along each axis: at p (0, 0, -5) with d (0, 0, 1), _43 is
    // 5.
    m_view._41 = -vectorDot(r, p);
    m_view._42 = -vectorDot(upright, p);
    m_view._43 = -vectorDot(d, p);
    return true;
}

// Light data starts zeroed, with a default direction along +z.
Light::Light() { m_light.dvDirection = {0, 0, 1}; }

namespace
{

template <class T>
void copyOut(T* pOut, const T& value)
{
    // A null pointer writes nothing, so callers can ask for just the values they need.
    if (pOut != nullptr) {
        *pOut = value;
    }
}

} // namespace

void Light::GetType(std::int32_t* pOut) { copyOut(pOut, m_light.dltType); }
void Light::GetDiffuse(D3DCOLORVALUE* pOut) { copyOut(pOut, m_light.dcvDiffuse); }
void Light::GetSpecular(D3DCOLORVALUE* pOut) { copyOut(pOut, m_light.dcvSpecular); }
void Light::GetAmbient(D3DCOLORVALUE* pOut) { copyOut(pOut, m_light.dcvAmbient); }
void Light::GetRange(float* pOut) { copyOut(pOut, m_light.dvRange); }
void Light::GetTheta(float* pOut) { copyOut(pOut, m_light.dvTheta); }
void Light::GetPhi(float* pOut) { copyOut(pOut, m_light.dvPhi); }
void Light::GetFalloff(float* pOut) { copyOut(pOut, m_light.dvFalloff); }

void Light::SetAttenuation(float a0, float a1, float a2)
{
    m_light.dvAttenuation0 = a0;
    m_light.dvAttenuation1 = a1;
    m_light.dvAttenuation2 = a2;
}

void Light::GetAttenuation(float* pA0, float* pA1, float* pA2)
{
    copyOut(pA0, m_light.dvAttenuation0);
    copyOut(pA1, m_light.dvAttenuation1);
    copyOut(pA2, m_light.dvAttenuation2);
}
