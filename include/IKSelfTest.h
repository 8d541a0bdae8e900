#pragma once
// The loader's self-test component: a minimal library that proves the loader
// end to end.
#include "KUnknown.h"

constexpr std::uint32_t IID_IKSelfTest = KInterfaceId(0x2c, 0x0001);

class IKSelfTest : public IKUnknown
{
public:
    // How many self-test objects are alive in the library.
    virtual std::int32_t GetLiveCount() = 0;
};
