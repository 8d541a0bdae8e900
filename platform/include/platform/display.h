#pragma once
// The display seam: finished 16-bit frames go to the window (or, headless, to
// a mailbox that tests and screenshots read).
#include <cstdint>
#include <vector>

enum class PlatformPixelFormat
{
    RGB565,
    RGB555,
};

// True when RQ5_HEADLESS=1: no window, no sound device, a virtual clock.
bool platformIsHeadless();

// Hands a finished frame to the display. The pixels are copied, so the caller
// may reuse its buffer at once. Any thread may call it.
void platformPresentFrame(const void* pPixels, int nPitch, int nWidth, int nHeight, PlatformPixelFormat eFormat);

// A copy of the newest presented frame; false before the first one.
struct PlatformFrame
{
    std::vector<std::uint16_t> pixels; // nWidth * nHeight, rows top to bottom
    int nWidth = 0;
    int nHeight = 0;
    PlatformPixelFormat eFormat = PlatformPixelFormat::RGB565;
};
bool platformGetLastFrame(PlatformFrame& frame);

// How many frames have been presented since start.
std::uint64_t platformFrameCount();

// The desktop's size in pixels (headless: 800x600).
void platformDesktopSize(int* pnWidth, int* pnHeight);
