#include <cstdlib>
#include <cstring>
#include <mutex>

#include "display/window_display.h"
#include "headless/script.h"
#include "platform/clock.h"
#include "platform/display.h"

namespace {

struct FrameMailbox
{
    std::mutex mutex;
    PlatformFrame frame;
    bool bHasFrame = false;
    std::uint64_t nCount = 0;
};

FrameMailbox& mailbox()
{
    static FrameMailbox s_mailbox;
    return s_mailbox;
}

void storeFrame(const void* pPixels, int nPitch, int nWidth, int nHeight, PlatformPixelFormat eFormat);

} // namespace

bool platformIsHeadless()
{
    static const bool s_bHeadless = [] {
        const char* pszValue = std::getenv("RQ5_HEADLESS");
        return pszValue != nullptr && std::strcmp(pszValue, "1") == 0;
    }();
    return s_bHeadless;
}

void platformPresentFrame(const void* pPixels, int nPitch, int nWidth, int nHeight, PlatformPixelFormat eFormat)
{
    if (pPixels == nullptr || nWidth <= 0 || nHeight <= 0 || nPitch < nWidth * 2) {
        return;
    }
    storeFrame(pPixels, nPitch, nWidth, nHeight, eFormat);
    // The frame counts as shown now: time moves on, the script takes its
    // next step, and the window shows it when it can.
    platformClockFrameShown();
    scriptFrameShown();
    displayFrameReady();
}

namespace {

void storeFrame(const void* pPixels, int nPitch, int nWidth, int nHeight, PlatformPixelFormat eFormat)
{
    FrameMailbox& box = mailbox();
    std::lock_guard lock(box.mutex);
    box.frame.pixels.resize(static_cast<std::size_t>(nWidth) * static_cast<std::size_t>(nHeight));
    const auto* pRow = static_cast<const std::uint8_t*>(pPixels);
    for (int y = 0; y < nHeight; ++y) {
        std::memcpy(&box.frame.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(nWidth)], pRow,
                    static_cast<std::size_t>(nWidth) * 2);
        pRow += nPitch;
    }
    box.frame.nWidth = nWidth;
    box.frame.nHeight = nHeight;
    box.frame.eFormat = eFormat;
    box.bHasFrame = true;
    ++box.nCount;
}

} // namespace

bool platformGetLastFrame(PlatformFrame& frame)
{
    FrameMailbox& box = mailbox();
    std::lock_guard lock(box.mutex);
    if (!box.bHasFrame) {
        return false;
    }
    frame = box.frame;
    return true;
}

std::uint64_t platformFrameCount()
{
    FrameMailbox& box = mailbox();
    std::lock_guard lock(box.mutex);
    return box.nCount;
}
