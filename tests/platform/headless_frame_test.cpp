// Headless, frames go to no window: nothing is spared by comparing a frame
// with the one before, so nothing is compared, while every frame still
// counts and the newest one is what a shot reads, byte for byte.
#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "platform/display.h"

namespace {

constexpr int kWidth = 4;
constexpr int kHeight = 3;

std::vector<std::uint16_t> makeFrame(std::uint16_t nPixel)
{
    return std::vector<std::uint16_t>(static_cast<std::size_t>(kWidth * kHeight), nPixel);
}

TEST(HeadlessFrame, FramesAreNotComparedYetCountAndTheNewestIsKeptExactly)
{
    ASSERT_TRUE(platformIsHeadless());
    std::vector<std::uint16_t> grey = makeFrame(0x4242);
    const std::vector<std::uint16_t> white = makeFrame(0xFFFF);
    const std::uint64_t nFramesBefore = platformFrameCount();
    const std::uint64_t nChangedBefore = platformChangedFrameCount();

    platformPresentFrame(grey.data(), kWidth * 2, kWidth, kHeight, PlatformPixelFormat::RGB565);
    platformPresentFrame(white.data(), kWidth * 2, kWidth, kHeight, PlatformPixelFormat::RGB565);
    platformPresentFrame(white.data(), kWidth * 2, kWidth, kHeight, PlatformPixelFormat::RGB565);
    // In place, then written after its owner said so: the shot keeps what was shown.
    platformPresentFrameInPlace(grey.data(), kWidth * 2, kWidth, kHeight, PlatformPixelFormat::RGB565);
    platformFrameWillChange(grey.data());
    grey[5] = 0x0001;

    EXPECT_EQ(platformFrameCount() - nFramesBefore, 4u) << "every frame counts for the clock and the script";
    EXPECT_EQ(platformChangedFrameCount() - nChangedBefore, 0u)
        << "no frame goes to a window, so none is compared with the one before";
    PlatformFrame last;
    ASSERT_TRUE(platformGetLastFrame(last));
    EXPECT_EQ(last.nWidth, kWidth);
    EXPECT_EQ(last.nHeight, kHeight);
    EXPECT_EQ(last.pixels, makeFrame(0x4242));
}

} // namespace
