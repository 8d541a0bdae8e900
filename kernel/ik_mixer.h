#pragma once
// The outside mixer component: the program's master volume.
#include <cstdint>

#include "KUnknown.h"
#include "win32/types.h"

class IKMixer : public IKUnknown
{
public:
    // Volume 0-100.
    virtual KSTATUS SetVolume(std::int32_t nVolume) = 0;
    virtual std::int32_t GetVolume() = 0;
    virtual KSTATUS Init(HWND hWnd) = 0;
};
