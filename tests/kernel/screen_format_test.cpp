// Which screens the display set-up takes for which pixel format.
#include <gtest/gtest.h>

#include "kernel/screen_format.h"
#include "pictures/picsource.h"

namespace {

// Builds a pixel format with only the size, bit count and RGB masks set; every other field is
// zero.
DDPIXELFORMAT format(DWORD nBits, DWORD nRed, DWORD nGreen, DWORD nBlue)
{
    DDPIXELFORMAT pixelFormat{};
    pixelFormat.dwSize = sizeof pixelFormat;
    pixelFormat.dwRGBBitCount = nBits;
    pixelFormat.dwRBitMask = nRed;
    pixelFormat.dwGBitMask = nGreen;
    pixelFormat.dwBBitMask = nBlue;
    return pixelFormat;
}

// Only 16-bit formats with the 565 or 555 masks, red in the top bits, are taken. Reversed masks or
// any other bit count, even with 16-bit masks, give Unsupported.
TEST(ScreenFormat, Only16BitRGBScreensAreTaken)
{
    const struct {
        DDPIXELFORMAT pixelFormat;
        ScreenFormat eExpected;
    } cases[] = {
        {format(16, 0xF800, 0x07E0, 0x001F), ScreenFormat::RGB565},
        {format(16, 0x7C00, 0x03E0, 0x001F), ScreenFormat::RGB555},
        // A 32-bit desktop, even one whose masks look 16-bit, is neither.
        {format(32, 0xFF0000, 0x00FF00, 0x0000FF), ScreenFormat::Unsupported},
        {format(32, 0xF800, 0x07E0, 0x001F), ScreenFormat::Unsupported},
        {format(24, 0xFF0000, 0x00FF00, 0x0000FF), ScreenFormat::Unsupported},
        {format(16, 0x001F, 0x07E0, 0xF800), ScreenFormat::Unsupported},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(classifyScreenFormat(c.pixelFormat), c.eExpected) << c.pixelFormat.dwRGBBitCount << " bits, red "
                                                                    << std::hex << c.pixelFormat.dwRBitMask;
    }
}

// setScreenFormat changes global screen state that the four getters read. Each format also pins
// its canvas interface id and colour converter, and this test leaves RGB565 selected.
TEST(ScreenFormat, ChoosingAFormatFixesCanvasPictureTypeAndConverter)
{
    setScreenFormat(ScreenFormat::RGB555);
    EXPECT_TRUE(isScreenRGB555());
    EXPECT_EQ(screenPixelType(), PF_RGB555);
    EXPECT_EQ(screenCanvasInterfaceId(), 0x8841051bu);
    EXPECT_EQ(screenColourConverter(), &RGB888_RGB555);
    setScreenFormat(ScreenFormat::RGB565);
    EXPECT_FALSE(isScreenRGB555());
    EXPECT_EQ(screenPixelType(), PF_RGB565);
    EXPECT_EQ(screenCanvasInterfaceId(), 0x8841051au);
    EXPECT_EQ(screenColourConverter(), &RGB888_RGB565);
}

} // namespace
