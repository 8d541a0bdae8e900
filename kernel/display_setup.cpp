// The display set-up: driver, mode, surfaces, then the screen pixel format.
#include "canvas/kdx.h"
#include "kernel/game_kernel.h"
#include "platform/big5.h"
#include "kernel/screen_format.h"

namespace {

// Caption of every message box that display set-up shows.
constexpr const char* DISPLAY_CAPTION = "InitDisplaySystem";
constexpr DWORD COOPERATIVE_LEVEL = DDSCL_EXCLUSIVE | DDSCL_FULLSCREEN | DDSCL_ALLOWREBOOT | DDSCL_MULTITHREADED;

// Only an entry with the same width, the same height and 16 bits per pixel counts; other depths at
// that size do not.
bool hasMode(LinkedList& modes, std::int32_t nWidth, std::int32_t nHeight)
{
    for (ListNode* pNode = modes.getHead(); pNode != nullptr; pNode = pNode->getNext()) {
        const DDSURFACEDESC2& desc = static_cast<VideoModeEntry*>(pNode)->m_desc;
        if (desc.dwWidth == static_cast<DWORD>(nWidth) && desc.dwHeight == static_cast<DWORD>(nHeight) &&
            desc.ddpfPixelFormat.dwRGBBitCount == 16) {
            return true;
        }
    }
    return false;
}

} // namespace

// Only 16-bit formats with one of two mask layouts are accepted: 0x7C00/0x03E0/0x001F (5-5-5) or
// 0xF800/0x07E0/0x001F (5-6-5). Any other masks are Unsupported.
ScreenFormat classifyScreenFormat(const DDPIXELFORMAT& format)
{
    if (format.dwRGBBitCount != 16) {
        return ScreenFormat::Unsupported;
    }
    if (format.dwRBitMask == 0x7C00 && format.dwGBitMask == 0x03E0 && format.dwBBitMask == 0x001F) {
        return ScreenFormat::RGB555;
    }
    if (format.dwRBitMask == 0xF800 && format.dwGBitMask == 0x07E0 && format.dwBBitMask == 0x001F) {
        return ScreenFormat::RGB565;
    }
    return ScreenFormat::Unsupported;
}

void setScreenFormat(ScreenFormat eFormat)
{
    // Only 5-5-5 is told apart; any other value sets the 5-6-5 path, so callers pass a supported
    // format.
    setScreenRGB555(eFormat == ScreenFormat::RGB555);
}

bool GameKernel::InitDisplaySystem()
{
    // 1-2. The primary display driver; an empty list stops here too.
    LinkedList drivers;
    // The list owns its entries, so it is emptied on this way out too.
    if (kdxGetDDrawDrivers(DDENUM_DETACHEDSECONDARYDEVICES, &drivers) < 0 || drivers.getHead() == nullptr) {
        drivers.deleteAll();
        return false;
    }
    // The driver entry is used before the list is emptied on the next line.
    const std::int32_t nCreate = kdxCreateDDraw(static_cast<DDrawDriverEntry*>(drivers.getHead()), &m_pDirectDraw);
    drivers.deleteAll();
    if (nCreate < 0) {
        return false;
    }
    // 3-4. The 800x600x16 mode when the driver lists it.
    LinkedList modes;
    if (kdxGetVideoModes(m_pDirectDraw, &modes) < 0) {
        modes.deleteAll();
        return false;
    }
    // Compares against the kernel's screen size (800 x 600 unless Init set another); the mode list
    // is freed before any further step.
    const bool bModeListed = hasMode(modes, m_nScreenWidth, m_nScreenHeight);
    modes.deleteAll();
    // When the mode is not listed, the cooperative level and mode switch are skipped and the
    // surfaces are made on the current display mode.
    if (bModeListed) {
        if (FAILED(m_pDirectDraw->SetCooperativeLevel(m_hWnd, COOPERATIVE_LEVEL))) {
            m_messageBox(m_hWnd, big5Text("設定繪圖系統合作層次失敗（SetCooperativeLevel() failed）, 遊戲將結束!!"),
                         DISPLAY_CAPTION, MB_OK);
            return false;
        }
        if (FAILED(m_pDirectDraw->SetDisplayMode(static_cast<DWORD>(m_nScreenWidth),
                                                 static_cast<DWORD>(m_nScreenHeight), 16, 0, 0))) {
            m_messageBox(m_hWnd, big5Text("切換顯示模式失敗（SetDisplayMode() failed）, 遊戲將結束!!"),
                         DISPLAY_CAPTION, MB_OK);
            return false;
        }
    }
    // 5. A flip chain with one back buffer.
    m_bBlitPresent = 0;
    if (kdxCreateFrameBufferExclusive(m_pDirectDraw, 1, &m_pFrontSurface, &m_pBackSurface) >= 0) {
        return true;
    }
    // 6. Too little display memory: a plain primary and a back buffer in
    // system memory that the present step blits.
    m_messageBox(m_hWnd, big5Text("您的顯示卡記憶體可能低於2MB!!"), DISPLAY_CAPTION, MB_OK);
    // A count of 0 makes the primary surface alone, with no attached back buffer.
    if (kdxCreateFrameBufferExclusive(m_pDirectDraw, 0, &m_pFrontSurface, nullptr) < 0) {
        m_messageBox(m_hWnd, big5Text("建立第一繪圖頁失敗（front surface failed）, 遊戲將結束!!"), DISPLAY_CAPTION,
                     MB_OK);
        return false;
    }
    if (kdxCreateOffScreenSurface(m_pDirectDraw, &m_pBackSurface, m_nScreenWidth, m_nScreenHeight, 0) < 0) {
        m_messageBox(m_hWnd, big5Text("建立第二繪圖頁失敗（back surface failed）, 遊戲將結束!!"), DISPLAY_CAPTION,
                     MB_OK);
        return false;
    }
    // Tells the present step to blit the system-memory back surface instead of flipping.
    m_bBlitPresent = 1;
    return true;
}

bool GameKernel::chooseScreenFormat()
{
    // Prefers the back surface, the one that is drawn on; the lock only serves to fill desc with
    // the pixel format.
    IDirectDrawSurface7* pSurface = m_pBackSurface != nullptr ? m_pBackSurface : m_pFrontSurface;
    DDSURFACEDESC2 desc{};
    desc.dwSize = sizeof desc;
    if (pSurface == nullptr || FAILED(pSurface->Lock(nullptr, &desc, DDLOCK_WAIT | DDLOCK_NOSYSLOCK, nullptr))) {
        return false;
    }
    const ScreenFormat eFormat = classifyScreenFormat(desc.ddpfPixelFormat);
    // Unlocked before the result is acted on, on both the success and the Unsupported paths.
    pSurface->Unlock(nullptr);
    if (eFormat == ScreenFormat::Unsupported) {
        return false;
    }
    setScreenFormat(eFormat);
    return true;
}
