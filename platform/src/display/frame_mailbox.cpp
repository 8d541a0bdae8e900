#include <cstdlib>
#include <cstring>
#include <mutex>

#include "display/window_display.h"
#include "headless/script.h"
#include "platform/clock.h"
#include "platform/display.h"

namespace {

// The newest frame: either a view of its owner's memory (kept until the
// owner says it will change) or the mailbox's own copy.
struct FrameMailbox
{
    std::mutex mutex;
    PlatformFrameView view;
    const void* pReferenced = nullptr; // the owner's memory while viewed in place
    std::vector<std::uint8_t> ownCopy;
    bool bHasFrame = false;
    std::uint64_t nCount = 0;

    // Copies the frame in view into the mailbox's own storage.
    void keepOwnCopyLocked()
    {
        const auto nRow = static_cast<std::size_t>(view.nWidth) * 2;
        ownCopy.resize(nRow * static_cast<std::size_t>(view.nHeight));
        const std::uint8_t* pRow = view.pPixels;
        for (int y = 0; y < view.nHeight; ++y) {
            std::memcpy(&ownCopy[static_cast<std::size_t>(y) * nRow], pRow, nRow);
            pRow += view.nPitch;
        }
        view.pPixels = ownCopy.data();
        view.nPitch = static_cast<int>(nRow);
        pReferenced = nullptr;
    }
};

FrameMailbox& mailbox()
{
    static FrameMailbox s_mailbox;
    return s_mailbox;
}

bool isFrameShape(const void* pPixels, int nPitch, int nWidth, int nHeight)
{
    return pPixels != nullptr && nWidth > 0 && nHeight > 0 && nPitch >= nWidth * 2;
}

void storeView(const void* pPixels, int nPitch, int nWidth, int nHeight, PlatformPixelFormat eFormat, bool bCopy)
{
    FrameMailbox& box = mailbox();
    std::lock_guard lock(box.mutex);
    box.view = PlatformFrameView{static_cast<const std::uint8_t*>(pPixels), nPitch, nWidth, nHeight, eFormat};
    box.pReferenced = pPixels;
    if (bCopy) {
        box.keepOwnCopyLocked();
    }
    box.bHasFrame = true;
    ++box.nCount;
}

// The frame counts as shown now: time moves on, the script takes its next
// step, and the window shows it when it can.
void frameShown()
{
    platformClockFrameShown();
    scriptFrameShown();
    displayFrameReady();
    displayPaceFrame();
}

} // namespace

bool platformIsHeadless()
{
    static const bool s_bHeadless = [] {
        const char* pszValue = std::getenv("RQ5_HEADLESS");
        return pszValue != nullptr && std::strcmp(pszValue, "1") == 0;
    }();
    return s_bHeadless;
}

bool platformFrameGoesUnseen()
{
    static const bool s_bSkipUnseen = [] {
        const char* pszValue = std::getenv("RQ5_SKIP_UNSEEN_FRAMES");
        return pszValue != nullptr && std::strcmp(pszValue, "1") == 0;
    }();
    return s_bSkipUnseen && platformIsHeadless() && scriptOnlyCountsNextFrame();
}

void platformPresentFrame(const void* pPixels, int nPitch, int nWidth, int nHeight, PlatformPixelFormat eFormat)
{
    if (!isFrameShape(pPixels, nPitch, nWidth, nHeight)) {
        return;
    }
    storeView(pPixels, nPitch, nWidth, nHeight, eFormat, true);
    frameShown();
}

void platformPresentFrameInPlace(const void* pPixels, int nPitch, int nWidth, int nHeight,
                                 PlatformPixelFormat eFormat)
{
    if (!isFrameShape(pPixels, nPitch, nWidth, nHeight)) {
        return;
    }
    storeView(pPixels, nPitch, nWidth, nHeight, eFormat, false);
    frameShown();
}

void platformFrameWillChange(const void* pPixels)
{
    FrameMailbox& box = mailbox();
    std::lock_guard lock(box.mutex);
    if (pPixels != nullptr && box.pReferenced == pPixels) {
        box.keepOwnCopyLocked();
    }
}

bool platformReadLastFrame(const std::function<void(const PlatformFrameView&)>& read)
{
    FrameMailbox& box = mailbox();
    std::lock_guard lock(box.mutex);
    if (!box.bHasFrame) {
        return false;
    }
    read(box.view);
    return true;
}

bool platformGetLastFrame(PlatformFrame& frame)
{
    return platformReadLastFrame([&frame](const PlatformFrameView& view) {
        frame.pixels.resize(static_cast<std::size_t>(view.nWidth) * static_cast<std::size_t>(view.nHeight));
        const std::uint8_t* pRow = view.pPixels;
        for (int y = 0; y < view.nHeight; ++y) {
            std::memcpy(&frame.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(view.nWidth)], pRow,
                        static_cast<std::size_t>(view.nWidth) * 2);
            pRow += view.nPitch;
        }
        frame.nWidth = view.nWidth;
        frame.nHeight = view.nHeight;
        frame.eFormat = view.eFormat;
    });
}

std::uint64_t platformFrameCount()
{
    FrameMailbox& box = mailbox();
    std::lock_guard lock(box.mutex);
    return box.nCount;
}
