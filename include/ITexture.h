#pragma once
// A texture surface made by ITrelvik3D::CreateTexture.
#include "K3DExport.h"

constexpr std::uint32_t IID_ITexture = KInterfaceId(0x2c, 0x5438);

class K3D_API ITexture : public IKUnknown
{
public:
    virtual void SetFlag(BYTE nFlag) = 0;
    virtual BYTE GetFlag() = 0;
};
