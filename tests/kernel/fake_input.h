#pragma once
// The input component's operations, all idle, on top of a fake's own
// reference counting (TBase derives from IKDirectInput).
#include "IKDirectInput.h"

template <class TBase>
class FakeInputOn : public TBase
{
public:
    using TBase::TBase;
    KSTATUS Init(KPlatformWindow*, KPlatformModule*, std::int32_t, std::int32_t) override { return K_OK; }
    KSTATUS Acquire() override { return K_OK; }
    void Update() override {}
    std::uint8_t IsKeyDown(std::uint8_t) override { return 0; }
    std::uint8_t IsButtonClicked(std::int32_t) override { return 0; }
    std::int32_t GetWheelDelta() override { return 0; }
    std::uint32_t GetMousePosition() override { return 0; }
    std::uint8_t GetButtons() override { return 0; }
    KSTATUS SetMousePosition(std::int32_t, std::int32_t) override { return K_OK; }
    void SetSensitivity(std::uint8_t) override {}
    std::uint8_t* GetKeyboardState() override { return nullptr; }
    std::uint8_t IsButtonDown(std::int32_t) override { return 0; }
};
