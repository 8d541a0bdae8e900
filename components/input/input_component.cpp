// The input component over the platform's one input state: one poll per
// Update, read back until the next.
#include <cstring>

#include "IKDirectInput.h"
#include "KComponent.h"
#include "platform/failure.h"
#include "platform/input.h"

namespace {

// The frame size the platform poll reports the cursor in. The window size from Init is mapped onto
// it both ways: with Init(1600, 1200), a polled x of 400 reads as 400 * 1600 / 800 = 800.
constexpr std::int32_t kFrameWidth = 800;
constexpr std::int32_t kFrameHeight = 600;

class InputComponent : public KComponent<IKDirectInput, IID_IKDirectInput>
{
public:
    // Zeroed so that reads before the first Update see no keys, no buttons and the cursor at 0,0.
    InputComponent() { std::memset(&m_poll, 0, sizeof(m_poll)); }

    KSTATUS Init(KPlatformWindow*, KPlatformModule*, std::int32_t nWidth, std::int32_t nHeight) override
    {
        // Non-positive sizes are refused, which keeps the divisors in SetMousePosition above zero.
        // A failed Init keeps the 800x600 defaults.
        if (nWidth <= 0 || nHeight <= 0 || platformShouldFail("IKDirectInput::Init")) {
            return K_FAIL;
        }
        m_nWidth = nWidth;
        m_nHeight = nHeight;
        return K_OK;
    }

    KSTATUS Acquire() override { return platformShouldFail("IKDirectInput::Acquire") ? K_FAIL : K_OK; }

    void Update() override { platformPollInput(m_poll); }

    // A key counts as held when the high bit of its state byte is set.
    std::uint8_t IsKeyDown(std::uint8_t nScanCode) override { return (m_poll.keys[nScanCode] & 0x80) != 0 ? 1 : 0; }

    std::uint8_t IsButtonClicked(std::int32_t nButton) override
    {
        // Only buttons 1 and 2 exist: button 1 is bit 0 and button 2 is bit 1; any other number
        // reads as not clicked.
        if (nButton < 1 || nButton > 2) {
            return 0;
        }
        return (m_poll.nButtons & (1u << (nButton - 1))) != 0 ? 1 : 0;
    }

    std::int32_t GetWheelDelta() override { return m_poll.nWheel; }

    std::uint32_t GetMousePosition() override
    {
        const std::int32_t x = m_poll.x * m_nWidth / kFrameWidth;
        const std::int32_t y = m_poll.y * m_nHeight / kFrameHeight;
        // x goes in the low 16 bits and y in the high 16 bits, each cut to 16 bits.
        return static_cast<std::uint32_t>(static_cast<std::uint16_t>(x)) |
               (static_cast<std::uint32_t>(static_cast<std::uint16_t>(y)) << 16);
    }

    std::uint8_t GetButtons() override { return static_cast<std::uint8_t>(m_poll.nButtons & 0x03); }

    KSTATUS SetMousePosition(std::int32_t x, std::int32_t y) override
    {
        // Window to frame: in a 400x300 window, x 200 becomes 200 * 800 / 400 = 400.
        const std::int32_t nFrameX = x * kFrameWidth / m_nWidth;
        const std::int32_t nFrameY = y * kFrameHeight / m_nHeight;
        platformSetMousePosition(nFrameX, nFrameY);
        // Reads before the next Update already see the new place.
        m_poll.x = nFrameX < 0 ? 0 : nFrameX >= kFrameWidth ? kFrameWidth - 1 : nFrameX;
        m_poll.y = nFrameY < 0 ? 0 : nFrameY >= kFrameHeight ? kFrameHeight - 1 : nFrameY;
        return K_OK;
    }

    void SetSensitivity(std::uint8_t nSensitivity) override { platformSetMouseSensitivity(nSensitivity); }

    std::uint8_t* GetKeyboardState() override { return m_poll.keys; }

    // Compares the whole two-bit button mask, so nState 3 means both held and 1 means button 1
    // alone.
    std::uint8_t IsButtonDown(std::int32_t nState) override { return GetButtons() == nState ? 1 : 0; }

private:
    PlatformInputPoll m_poll;
    std::int32_t m_nWidth = kFrameWidth;
    std::int32_t m_nHeight = kFrameHeight;
};

} // namespace

K_EXPORT IKUnknown* CreateInstance(void*)
{
    return KCreateComponent<InputComponent>();
}
