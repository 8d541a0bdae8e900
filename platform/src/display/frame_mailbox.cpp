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
    std::uint64_t nChangedCount = 0;

    // Whether a frame of this shape holds other pixels than the one in view.
    // The frame in view is still readable here: its owner announces a write
    // before making it, and a flip hands over other memory.
    bool differsFromViewLocked(const void* pPixels, int nPitch, int nWidth, int nHeight,
                               PlatformPixelFormat eFormat) const
    {
        if (!bHasFrame || view.nWidth != nWidth || view.nHeight != nHeight || view.eFormat != eFormat) {
            return true;
        }
        const auto nRow = static_cast<std::size_t>(nWidth) * 2;
        const auto* pNew = static_cast<const std::uint8_t*>(pPixels);
        const std::uint8_t* pOld = view.pPixels;
        for (int y = 0; y < nHeight; ++y) {
            if (std::memcmp(pNew, pOld, nRow) != 0) {
                return true;
            }
            pNew += nPitch;
            pOld += view.nPitch;
        }
        return false;
    }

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

// Keeps the frame; true when it differs from the one kept before. Only a
// window is spared by an unchanged frame: headless, where frames go to no
// window, nothing is compared and no frame counts as changed.
bool storeView(const void* pPixels, int nPitch, int nWidth, int nHeight, PlatformPixelFormat eFormat, bool bCopy)
{
    FrameMailbox& box = mailbox();
    std::lock_guard lock(box.mutex);
    const bool bChanged =
        !platformIsHeadless() && box.differsFromViewLocked(pPixels, nPitch, nWidth, nHeight, eFormat);
    box.view = PlatformFrameView{static_cast<const std::uint8_t*>(pPixels), nPitch, nWidth, nHeight, eFormat};
    box.pReferenced = pPixels;
    if (bCopy) {
        box.keepOwnCopyLocked();
    }
    box.bHasFrame = true;
    ++box.nCount;
    if (bChanged) {
        ++box.nChangedCount;
    }
    return bChanged;
}

// The frame counts as shown now: time moves on, the script takes its next
// step, and the window shows it when it can. A window already showing these
// very pixels is left alone: an idle screen costs no upload and no present.
void frameShown(bool bChanged)
{
    platformClockFrameShown();
    scriptFrameShown();
    if (bChanged) {
        displayFrameReady();
    }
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
    static const bool s_bDrawEveryFrame = [] {
        const char* pszValue = std::getenv("RQ5_DRAW_EVERY_FRAME");
        return pszValue != nullptr && std::strcmp(pszValue, "1") == 0;
    }();
    return !s_bDrawEveryFrame && platformIsHeadless() && scriptOnlyCountsNextFrame();
}

void platformPresentFrame(const void* pPixels, int nPitch, int nWidth, int nHeight, PlatformPixelFormat eFormat)
{
    if (!isFrameShape(pPixels, nPitch, nWidth, nHeight)) {
        return;
    }
    frameShown(storeView(pPixels, nPitch, nWidth, nHeight, eFormat, true));
}

void platformPresentFrameInPlace(const void* pPixels, int nPitch, int nWidth, int nHeight,
                                 PlatformPixelFormat eFormat)
{
    if (!isFrameShape(pPixels, nPitch, nWidth, nHeight)) {
        return;
    }
    frameShown(storeView(pPixels, nPitch, nWidth, nHeight, eFormat, false));
}

void platformPresentUnseenFrame()
{
    {
        FrameMailbox& box = mailbox();
        std::lock_guard lock(box.mutex);
        ++box.nCount;
    }
    frameShown(false);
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

std::uint64_t platformChangedFrameCount()
{
    FrameMailbox& box = mailbox();
    std::lock_guard lock(box.mutex);
    return box.nChangedCount;
}
