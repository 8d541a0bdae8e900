#pragma once
// The base of cameras and lights: attachment to a coordinate frame.
#include "ICoordinate.h"
#include "K3DExport.h"

constexpr std::uint32_t IID_I3DObject = KInterfaceId(0x2c, 0x544d);

class K3D_API I3DObject : public IKUnknown
{
public:
    virtual KSTATUS SetFrame(ICoordinate* pFrame) = 0;
    // Stores the frame with a reference, or null when there is none.
    virtual KSTATUS GetFrame(ICoordinate** ppFrame) = 0;
};
