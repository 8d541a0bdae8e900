// The kernel's release detectors: a key or button counts once, when it is
// let go after being seen down.
#include <gtest/gtest.h>

#include "KStatus.h"
#include "fake_input.h"
#include "kernel/game_kernel.h"

namespace {

class HeldFake : public IKDirectInput
{
public:
    KSTATUS QueryInterface(std::uint32_t, void**) override { return K_FAIL; }
    std::int32_t AddRef() override { return 1; }
    std::int32_t Release() override { return 0; }
};

class ScriptedInput : public FakeInputOn<HeldFake>
{
public:
    std::uint8_t IsKeyDown(std::uint8_t nScanCode) override { return nScanCode == m_nKeyDown ? 1 : 0; }
    std::uint8_t GetButtons() override { return m_nButtons; }

    std::uint8_t m_nKeyDown = 0;
    std::uint8_t m_nButtons = 0;
};

TEST(KernelEdgeDetectors, ReportTheReleaseOnceAfterThePress)
{
    GameKernel kernel;
    ScriptedInput input;
    kernel.m_pInput = &input;
    // Per poll: what is held, and whether the release is reported.
    const struct {
        std::uint8_t nKey;
        std::uint8_t nButtons;
        bool bKeyReleased;
        bool bRightReleased;
    } polls[] = {
        {0, 0, false, false},    // nothing seen yet: no release
        {0x1C, 2, false, false}, // pressed: latched
        {0x1C, 2, false, false}, // still held
        {0, 0, true, true},      // let go: reported once
        {0, 0, false, false},
        {0x01, 1, false, false}, // another key and the left button do not count
        {0, 0, false, false},
        {0x1C, 3, false, false}, // Enter again; both buttons are not "right"
        {0, 2, true, false},     // Enter let go; right alone now held
        {0, 0, false, true},
    };
    std::uint8_t bKeyLatch = 0;
    std::uint8_t bButtonLatch = 0;
    int nPoll = 0;
    for (const auto& p : polls) {
        input.m_nKeyDown = p.nKey;
        input.m_nButtons = p.nButtons;
        EXPECT_EQ(kernel.isKeyReleased(0x1C, &bKeyLatch), p.bKeyReleased) << "poll " << nPoll;
        EXPECT_EQ(kernel.isMouseButtonReleased(2, &bButtonLatch), p.bRightReleased) << "poll " << nPoll;
        ++nPoll;
    }
    kernel.m_pInput = nullptr;
}

TEST(KernelEdgeDetectors, WithoutAnInputComponentNothingIsReleased)
{
    GameKernel kernel;
    ASSERT_EQ(kernel.m_pInput, nullptr);
    std::uint8_t bKeyLatch = 1;
    std::uint8_t bButtonLatch = 1;
    EXPECT_FALSE(kernel.isKeyReleased(0x1C, &bKeyLatch));
    EXPECT_FALSE(kernel.isMouseButtonReleased(2, &bButtonLatch));
}

} // namespace
