#pragma once
// The input component (keyboard and mouse), polled once per frame. Reads
// between two polls see the last poll.
#include <cstdint>

#include "KUnknown.h"

struct KPlatformWindow;
struct KPlatformModule;

class IKDirectInput : public IKUnknown
{
public:
    // Window, module instance and the screen size that positions are given in.
    virtual KSTATUS Init(KPlatformWindow* hWnd, KPlatformModule* hInstance, std::int32_t nWidth,
                         std::int32_t nHeight) = 0;
    virtual KSTATUS Acquire() = 0;
    // Polls keyboard and mouse; a press and release since the last poll
    // reads as held for this one poll.
    virtual void Update() = 0;
    // 1 while the key (DirectInput scan code) is held, else 0.
    virtual std::uint8_t IsKeyDown(std::uint8_t nScanCode) = 0;
    // Nonzero while button 1 (left) or 2 (right) is held.
    virtual std::uint8_t IsButtonClicked(std::int32_t nButton) = 0;
    // Wheel movement gathered by the last Update, 120 per notch.
    virtual std::int32_t GetWheelDelta() = 0;
    // x in the low 16 bits, y in the high 16 bits, both signed.
    virtual std::uint32_t GetMousePosition() = 0;
    // Bit 0 left, bit 1 right.
    virtual std::uint8_t GetButtons() = 0;
    virtual KSTATUS SetMousePosition(std::int32_t x, std::int32_t y) = 0;
    // Mouse speed: 5 is one to one, 1 slowest, 10 fastest.
    virtual void SetSensitivity(std::uint8_t nSensitivity) = 0;
    // 256 bytes by scan code, bit 0x80 while the key is down.
    virtual std::uint8_t* GetKeyboardState() = 0;
    // Nonzero while the button byte equals nState: 0 no button, 1 left only,
    // 2 right only, 3 both.
    virtual std::uint8_t IsButtonDown(std::int32_t nState) = 0;
};
