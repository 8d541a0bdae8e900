#pragma once
// A Direct3D material for shapes; all colours and the power start at 0.
#include "K3DExport.h"

constexpr std::uint32_t IID_IMaterial = KInterfaceId(0x2c, 0x5443);

class K3D_API IMaterial : public IKUnknown
{
public:
    virtual void SetDiffuse(const D3DCOLORVALUE& color) = 0;
    virtual void SetSpecular(const D3DCOLORVALUE& color) = 0;
    virtual void SetAmbient(const D3DCOLORVALUE& color) = 0;
    virtual void SetEmissive(const D3DCOLORVALUE& color) = 0;
    virtual void SetPower(float fPower) = 0;
    virtual void SetFlag(BYTE nFlag) = 0;
    virtual BYTE GetFlag() = 0;
};
