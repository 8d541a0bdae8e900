#pragma once
// A camera: a viewport and a projection; its view comes from its frame's
// position, direction and up vector at every render.
#include "I3DObject.h"

constexpr std::uint32_t IID_ICammera = KInterfaceId(0x2c, 0x5451);

class K3D_API ICammera : public I3DObject
{
public:
    virtual void SetViewport(DWORD x, DWORD y, DWORD nWidth, DWORD nHeight, float fMinZ, float fMaxZ) = 0;
    // Left-handed perspective with a field of view (radians) per axis.
    virtual void SetProjection(float fFovX, float fFovY, float fNear, float fFar) = 0;
};
