/*
 * Keeps the screen's RGB555 choice in one atomic flag, read from any thread. The picture pixel
 * type, the canvas interface id and the colour converter are derived from it on each call, so they
 * follow the latest setScreenRGB555.
 */
#include "pictures/screen_pixel_format.h"

#include <atomic>

#include "CanvasPicture.h"
#include "InterfaceIds.h"

namespace {

// Set once at start-up, read from any thread.
std::atomic<bool> s_bScreenRGB555{false};

} // namespace

void setScreenRGB555(bool bRGB555)
{
    s_bScreenRGB555 = bRGB555;
}

bool isScreenRGB555()
{
    return s_bScreenRGB555;
}

std::uint32_t screenPixelType()
{
    return isScreenRGB555() ? PF_RGB555 : PF_RGB565;
}

std::uint32_t screenCanvasInterfaceId()
{
    return isScreenRGB555() ? IID_ICanvas15 : IID_ICanvas;
}

PFN_RGB888ToScreen screenColourConverter()
{
    return isScreenRGB555() ? RGB888_RGB555 : RGB888_RGB565;
}
