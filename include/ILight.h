#pragma once
// A Direct3D light. Its position and direction come from its frame at every
// render; a new light is disabled and has type 0, which no device accepts.
#include "I3DObject.h"

constexpr std::uint32_t IID_ILight = KInterfaceId(0x2c, 0x5448);

class K3D_API ILight : public I3DObject
{
public:
    virtual void Enable(BYTE bEnabled) = 0;
    virtual void SetType(std::int32_t nType) = 0;
    virtual void GetType(std::int32_t* pOut) = 0;
    virtual void SetDiffuse(const D3DCOLORVALUE& color) = 0;
    virtual void GetDiffuse(D3DCOLORVALUE* pOut) = 0;
    virtual void SetSpecular(const D3DCOLORVALUE& color) = 0;
    virtual void GetSpecular(D3DCOLORVALUE* pOut) = 0;
    virtual void SetAmbient(const D3DCOLORVALUE& color) = 0;
    virtual void GetAmbient(D3DCOLORVALUE* pOut) = 0;
    virtual void SetRange(float fRange) = 0;
    virtual void GetRange(float* pOut) = 0;
    virtual void SetAttenuation(float a0, float a1, float a2) = 0;
    virtual void GetAttenuation(float* pA0, float* pA1, float* pA2) = 0;
    virtual void SetTheta(float fTheta) = 0;
    virtual void GetTheta(float* pOut) = 0;
    virtual void SetPhi(float fPhi) = 0;
    virtual void GetPhi(float* pOut) = 0;
    virtual void SetFalloff(float fFalloff) = 0;
    virtual void GetFalloff(float* pOut) = 0;
};
