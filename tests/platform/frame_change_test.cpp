// Only a frame with other pixels than the one before reaches the window: an
// idle screen presented 60 times a second costs no upload and no present.
// Run as a windowed program runs (RQ5_HEADLESS=0), with no window opened.
#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "platform/display.h"

namespace {

constexpr int kWidth = 4;
constexpr int kHeight = 3;

// A frame whose rows are nPitch bytes apart; the bytes past each row's pixels
// are filled with nPadding.
std::vector<std::uint8_t> makeFrame(int nPitch, std::uint8_t nPixel, std::uint8_t nPadding)
{
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(nPitch) * kHeight, nPadding);
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth * 2; ++x) {
            bytes[static_cast<std::size_t>(y * nPitch + x)] = nPixel;
        }
    }
    return bytes;
}

// How many of the frames presented during present() counted as changed.
template <typename Present>
std::uint64_t changesDuring(Present present)
{
    const std::uint64_t nBefore = platformChangedFrameCount();
    present();
    return platformChangedFrameCount() - nBefore;
}

void showCopy(const std::vector<std::uint8_t>& frame, int nPitch, int nWidth = kWidth,
              PlatformPixelFormat eFormat = PlatformPixelFormat::RGB565)
{
    platformPresentFrame(frame.data(), nPitch, nWidth, kHeight, eFormat);
}

TEST(FrameChange, ACopiedFrameCountsOnlyWhenItsPixelsShapeOrFormatDiffer)
{
    const std::vector<std::uint8_t> grey = makeFrame(kWidth * 2, 0x42, 0);
    showCopy(grey, kWidth * 2);
    const std::uint64_t nFramesBefore = platformFrameCount();

    EXPECT_EQ(changesDuring([&] { showCopy(grey, kWidth * 2); }), 0u) << "the same pixels again";
    EXPECT_EQ(changesDuring([&] { showCopy(makeFrame(kWidth * 2 + 6, 0x42, 0x99), kWidth * 2 + 6); }), 0u)
        << "the same pixels in wider rows: the bytes past a row are not the picture";

    std::vector<std::uint8_t> dotted = grey;
    dotted[static_cast<std::size_t>(2 * kWidth * 2 + 7)] = 0x43; // the last pixel's high byte
    EXPECT_EQ(changesDuring([&] { showCopy(dotted, kWidth * 2); }), 1u) << "one byte of one pixel differs";
    EXPECT_EQ(changesDuring([&] { showCopy(dotted, kWidth * 2); }), 0u);
    EXPECT_EQ(changesDuring([&] { showCopy(dotted, kWidth * 2, kWidth, PlatformPixelFormat::RGB555); }), 1u)
        << "the same bytes read as other colours";
    EXPECT_EQ(changesDuring([&] { showCopy(dotted, kWidth * 2, kWidth - 1, PlatformPixelFormat::RGB555); }), 1u)
        << "a narrower frame";
    EXPECT_EQ(platformFrameCount() - nFramesBefore, 6u) << "every frame is still shown to the clock and the script";
}

TEST(FrameChange, AFrameShownInPlaceIsComparedWithTheOneItReplaces)
{
    // Two buffers taking turns, as a flipping chain does.
    std::vector<std::uint8_t> front = makeFrame(kWidth * 2, 0x10, 0);
    std::vector<std::uint8_t> back = front;
    auto showInPlace = [](const std::vector<std::uint8_t>& frame) {
        platformPresentFrameInPlace(frame.data(), kWidth * 2, kWidth, kHeight, PlatformPixelFormat::RGB565);
    };
    showInPlace(front);
    EXPECT_EQ(changesDuring([&] { showInPlace(back); }), 0u) << "the other buffer holds the same picture";

    // The buffer on show is written after its owner said so: the display
    // keeps the old picture and sees the new one differ.
    EXPECT_EQ(changesDuring([&] {
                  platformFrameWillChange(back.data());
                  back[0] = 0x11;
                  showInPlace(back);
              }),
              1u);
    EXPECT_EQ(changesDuring([&] {
                  platformFrameWillChange(front.data());
                  front[0] = 0x11;
                  showInPlace(front);
              }),
              0u)
        << "the other buffer drawn alike";
    platformFrameWillChange(front.data());
    platformFrameWillChange(back.data());
}

} // namespace
