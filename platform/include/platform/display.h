#pragma once
// The display seam: finished 16-bit frames go to the window (or, headless, to
// a mailbox that tests and screenshots read).
#include <cstdint>
#include <functional>
#include <vector>

enum class PlatformPixelFormat
{
    RGB565,
    RGB555,
};

// True when RQ5_HEADLESS=1: no window, no sound device, a virtual clock.
bool platformIsHeadless();

// True when nobody will read the frame being made now: headless, run by a
// script that only counts this frame (it falls inside a `wait`). Always false
// with RQ5_DRAW_EVERY_FRAME=1, so that the two ways can be compared.
bool platformFrameGoesUnseen();

// Hands a finished frame to the display. The pixels are copied, so the caller
// may reuse its buffer at once. Any thread may call it.
void platformPresentFrame(const void* pPixels, int nPitch, int nWidth, int nHeight, PlatformPixelFormat eFormat);

// The same without a copy: the display keeps the newest frame by reference.
// The owner must call platformFrameWillChange with the same pointer before it
// writes to or frees that memory; the display then takes its own copy if it
// still holds that frame. A shown frame thus costs no copy at all unless a
// screenshot or the window reads it (the window copies it into its texture).
void platformPresentFrameInPlace(const void* pPixels, int nPitch, int nWidth, int nHeight,
                                 PlatformPixelFormat eFormat);
void platformFrameWillChange(const void* pPixels);

// A frame nobody reads (see platformFrameGoesUnseen) that its maker did not
// draw: it counts for the clock and the script as a shown frame does, while
// the display keeps the frame shown before.
void platformPresentUnseenFrame();

// A copy of the newest presented frame; false before the first one.
struct PlatformFrame
{
    std::vector<std::uint16_t> pixels; // nWidth * nHeight, rows top to bottom
    int nWidth = 0;
    int nHeight = 0;
    PlatformPixelFormat eFormat = PlatformPixelFormat::RGB565;
};
bool platformGetLastFrame(PlatformFrame& frame);

// The newest presented frame in place, for the time of the call (the
// display's lock is held meanwhile): rows nPitch bytes apart. False, without
// calling, before the first frame.
struct PlatformFrameView
{
    const std::uint8_t* pPixels = nullptr;
    int nPitch = 0;
    int nWidth = 0;
    int nHeight = 0;
    PlatformPixelFormat eFormat = PlatformPixelFormat::RGB565;
};
bool platformReadLastFrame(const std::function<void(const PlatformFrameView&)>& read);

// How many frames have been presented since start.
std::uint64_t platformFrameCount();
// How many of them held other pixels (or another size or format) than the
// frame before: only these reach the window.
std::uint64_t platformChangedFrameCount();

// The desktop's size in pixels (headless: 800x600).
void platformDesktopSize(int* pnWidth, int* pnHeight);
