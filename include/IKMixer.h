#pragma once
// The mixer component: the program's own output volume (the desktop's is
// never touched).
#include <cstdint>

#include "KUnknown.h"
#include "win32/types.h"

// The options slider's full range; 100 is the sound as recorded.
constexpr std::int32_t MIXER_VOLUME_MAX = 200;

class IKMixer : public IKUnknown
{
public:
    // Volume 0-200 (above 100 louder); values outside are clamped.
    virtual KSTATUS SetVolume(std::int32_t nVolume) = 0;
    // The volume 0-100.
    virtual std::int32_t GetVolume() = 0;
    virtual KSTATUS Init(HWND hWnd) = 0;
};
