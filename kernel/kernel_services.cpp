// The kernel's services: data-bank lookups, the screen capture, filling,
// edge detectors, the press kept for the running game, the cursor, trace texts
// and video playback.
#include <cstdio>
#include <cstring>
#include <string>
#include <utility>

#include "ICanvas.h"
#include "IDBAccess.h"
#include "IKDirectInput.h"
#include "IKDirectMedia.h"
#include "IKDirectSound.h"
#include "InterfaceIds.h"
#include "canvas/kdx.h"
#include "kernel/component_factory.h"
#include "kernel/game_kernel.h"
#include "kernel/program_entry.h"
#include "pictures/pictures.h"
#include "platform/log.h"
#include "win32/ddraw.h"
#include "win32/window.h"

namespace {

// An alpha equal to this value draws the capture opaque, with no effect.
constexpr std::uint16_t CAPTURE_OPAQUE = 65535;
constexpr std::uint16_t TRANSLUCENT_CURSOR_ALPHA = 150;
constexpr std::int32_t TRANSLUCENT_CURSOR = 9;
// The trace buffer holds one extra byte for the terminating zero.
constexpr std::size_t TRACE_TEXT_SIZE = 255;

} // namespace

// Looks up (group, id) in the main bank and hands the bytes to fn only when the read succeeds. The
// buffer is freed right after, so fn must not keep the pointer. A zero-length entry still calls fn
// with n = 0.
bool GameKernel::withEntry(std::int32_t nGroup, std::int32_t nId,
                           const std::function<void(const std::uint8_t*, std::size_t)>& fn)
{
    if (m_pDataBank == nullptr) {
        return false;
    }
    const DBKey key{nGroup, nId};
    DBBuffer buffer{nullptr, 0};
    const bool bRead = !KFailed(m_pDataBank->ReadEntry(&key, &buffer, -1)) && buffer.pData != nullptr &&
                       buffer.nLength >= 0;
    if (bRead) {
        fn(buffer.pData, static_cast<std::size_t>(buffer.nLength));
    }
    // FreeBuffer also runs after a failed read.
    m_pDataBank->FreeBuffer(&buffer);
    return bRead;
}

// The game goes on without an entry it cannot read, as it would without the
// entry; the damage is logged once per entry, not at every frame that asks.
bool GameKernel::reportUnreadable(const char* pszKind, std::int32_t nGroup, std::int32_t nId, bool bRead)
{
    // platformLogOnce is keyed on this text, so a key like "bank text 5 3" is logged only the
    // first time it occurs.
    if (!bRead) {
        char szKey[64];
        std::snprintf(szKey, sizeof szKey, "bank %s %d %d", pszKind, nGroup, nId);
        platformLogOnce(szKey, "%s: the %s of group %d, id %d cannot be read", MAIN_DATA_BANK, pszKind, nGroup, nId);
    }
    return bRead;
}

// Names the group's own file when the bank can report its path, and otherwise a "<bank> group N"
// label. FreeString runs whenever a bank exists, also when GetPath failed.
void GameKernel::noteDamagedGroup(std::int32_t nGroup, const char* pszWhy)
{
    std::string sPath = std::string(MAIN_DATA_BANK) + " group " + std::to_string(nGroup);
    char* pszPath = nullptr;
    if (m_pDataBank != nullptr && !KFailed(m_pDataBank->GetPath(nGroup, &pszPath, -1)) && pszPath != nullptr) {
        sPath = pszPath;
    }
    if (m_pDataBank != nullptr) {
        m_pDataBank->FreeString(&pszPath);
    }
    platformLogDamagedFile(sPath.c_str(), pszWhy);
}

// An entry shorter than four bytes counts as unreadable and leaves *pnOut untouched. memcpy takes
// the host byte order.
bool GameKernel::loadValue(std::int32_t nGroup, std::int32_t nId, std::int32_t* pnOut)
{
    bool bLongEnough = false;
    const bool bRead = withEntry(nGroup, nId, [&](const std::uint8_t* p, std::size_t n) {
        if (n >= sizeof(std::int32_t)) {
            std::memcpy(pnOut, p, sizeof(std::int32_t));
            bLongEnough = true;
        }
    });
    return reportUnreadable("value", nGroup, nId, bRead && bLongEnough);
}

bool GameKernel::loadString(std::int32_t nGroup, std::int32_t nId, std::string& sOut)
{
    const bool bRead = withEntry(nGroup, nId, [&](const std::uint8_t* p, std::size_t n) {
        sOut.assign(reinterpret_cast<const char*>(p), n);
        sOut = sOut.c_str(); // the text ends at its first zero
    });
    return reportUnreadable("text", nGroup, nId, bRead);
}

bool GameKernel::loadPicture(std::int32_t nGroup, std::int32_t nId, Picture* pPicture)
{
    bool bParsed = false;
    // Parses into a temporary, so an entry that fails to parse leaves *pPicture as it was.
    withEntry(nGroup, nId, [&](const std::uint8_t* p, std::size_t n) {
        Picture parsed;
        if (parsed.parse(p, n)) {
            *pPicture = parsed;
            bParsed = true;
        }
    });
    return reportUnreadable("picture", nGroup, nId, bParsed);
}

bool GameKernel::loadPictureSet(std::int32_t nGroup, std::int32_t nId, PictureSet* pSet)
{
    bool bParsed = false;
    withEntry(nGroup, nId, [&](const std::uint8_t* p, std::size_t n) {
        bParsed = pSet->parse(p, n) != nullptr;
    });
    return reportUnreadable("picture set", nGroup, nId, bParsed);
}

bool GameKernel::captureScreen()
{
    return m_pScreenCapture != nullptr && m_pCanvas != nullptr && !KFailed(m_pScreenCapture->captureCanvas(m_pCanvas));
}

bool GameKernel::drawCapturedScreen(std::uint8_t nFlags, std::uint16_t nAlpha)
{
    if (m_pCanvas == nullptr || m_pScreenCapture == nullptr) {
        return false;
    }
    // Bit 0 clears the screen to black first, so a translucent capture is blended over black
    // rather than over the last frame.
    if ((nFlags & 1) != 0) {
        fillScreen(0);
    }
    if (nAlpha == CAPTURE_OPAQUE) {
        m_pCanvas->Draw(0, 0, m_pScreenCapture, nullptr);
    } else {
        const DrawEffect effect{DRAWEFFECT_ALPHA, 0, nAlpha, nullptr};
        m_pCanvas->Draw(0, 0, m_pScreenCapture, &effect);
    }
    return true;
}

bool GameKernel::fillScreen(std::uint32_t nColour)
{
    if (m_pCanvas == nullptr) {
        return false;
    }
    // The low three bytes of nColour go to the first three fields, low byte first: 0x123456 passes
    // 0x56, 0x34, 0x12. The rectangle covers the whole screen.
    const FillRectDesc fill{static_cast<std::uint8_t>(nColour), static_cast<std::uint8_t>(nColour >> 8),
                            static_cast<std::uint8_t>(nColour >> 16), 0, 0, 0, m_nScreenWidth, m_nScreenHeight};
    m_pCanvas->FillRect(&fill);
    return true;
}

namespace {

// Gives true once, on the call where the input goes from down to up. The caller's latch keeps the
// state between calls, one latch for each key or button. Down, then up on the next call, gives
// false (latch 1) and then true (latch 0).
bool releasedEdge(bool bDown, std::uint8_t* pLatch)
{
    if (bDown && *pLatch == 0) {
        *pLatch = 1;
        return false;
    }
    if (!bDown && *pLatch == 1) {
        *pLatch = 0;
        return true;
    }
    return false;
}

} // namespace

// Without an input component nothing is held and nothing is let go.
bool GameKernel::isKeyReleased(std::uint8_t nScanCode, std::uint8_t* pLatch)
{
    return m_pInput != nullptr && releasedEdge(m_pInput->IsKeyDown(nScanCode) != 0, pLatch);
}

bool GameKernel::isMouseButtonReleased(std::uint8_t nState, std::uint8_t* pLatch)
{
    // The button bits must equal nState exactly. While nState is latched, pressing a second button
    // makes the bits differ, so that call reads as a release.
    return m_pInput != nullptr && releasedEdge(m_pInput->GetButtons() == nState, pLatch);
}

bool GameKernel::drawCursor(std::int32_t nCursor, std::uint8_t bTranslucent)
{
    if (nCursor < 0 || nCursor >= m_nCursorCount || m_pCanvas == nullptr) {
        return false;
    }
    const std::uint32_t nPosition = m_pInput->GetMousePosition();
    // The position packs x in the low 16 bits and y in the high 16 bits, each signed: 0xFFFE0010
    // gives x 16, y -2.
    std::int32_t x = static_cast<std::int16_t>(nPosition & 0xFFFF);
    std::int32_t y = static_cast<std::int16_t>(nPosition >> 16);
    // These cursors are drawn offset from the mouse point by fixed amounts; every other cursor has
    // its top-left corner at the point.
    if (nCursor == 1 || nCursor == 2) {
        x -= 12;
        y -= 2;
    } else if (nCursor == 6 || nCursor == 7) {
        x -= 17;
    }
    const DrawEffect effect{DRAWEFFECT_ALPHA, 0, TRANSLUCENT_CURSOR_ALPHA, nullptr};
    const bool bAlpha = bTranslucent != 0 || nCursor == TRANSLUCENT_CURSOR;
    m_pCanvas->Draw(x, y, m_ppCursors[nCursor], bAlpha ? &effect : nullptr);
    return true;
}

void GameKernel::trace(const char* pszLabel)
{
    // Tracing reaches only a running window with this class and title; without one the call does
    // nothing.
    HWND hTrace = FindWindowA("TMainFrame", "TRACE Window");
    if (hTrace == nullptr) {
        return;
    }
    char szText[TRACE_TEXT_SIZE + 1] = {};
    // strncpy pads the rest of the buffer with zeros, and cbData always sends 255 bytes.
    std::strncpy(szText, pszLabel, TRACE_TEXT_SIZE);
    COPYDATASTRUCT data{0, static_cast<DWORD>(TRACE_TEXT_SIZE), szText};
    SendMessageA(hTrace, WM_COPYDATA, reinterpret_cast<WPARAM>(m_hWnd), reinterpret_cast<LPARAM>(&data));
}

void GameKernel::dropQueuedInputMessages()
{
    MSG msg{};
    // Empties the keyboard messages, then the mouse messages, for this window only; other messages
    // stay queued.
    while (PeekMessageA(&msg, m_hWnd, WM_KEYFIRST, WM_KEYLAST, PM_REMOVE)) {
    }
    while (PeekMessageA(&msg, m_hWnd, WM_MOUSEFIRST, WM_MOUSELAST, PM_REMOVE)) {
    }
}

void GameKernel::keepPressForGame(const KeptPress& press)
{
    // Only the first press is kept, until takeKeptPress collects it. A zero button mask stands for
    // an empty slot.
    if (m_keptPress.nButtons == 0) {
        m_keptPress = press;
    }
}

bool GameKernel::takeKeptPress(KeptPress& press)
{
    if (m_keptPress.nButtons == 0) {
        return false;
    }
    // exchange hands the press over and empties the slot, so each press is taken once.
    press = std::exchange(m_keptPress, KeptPress{});
    return true;
}

bool GameKernel::playVideo(const char* pszFile, std::int32_t w1, std::int32_t h1, std::int32_t w2, std::int32_t h2)
{
    // The component loader must be ready before createComponent.
    loadComponentLoader();
    IKDirectMedia* pMedia = createComponent<IKDirectMedia>(IID_IKDirectMedia);
    if (pMedia == nullptr) {
        return false;
    }
    pMedia->SetDevices(m_pDirectDraw, m_pDirectSound != nullptr ? m_pDirectSound->GetDirectSound() : nullptr);
    // Centres the output: on an 800x600 screen, a 640x480 target starts at (80, 60).
    RECT shown{(m_nScreenWidth - w2) / 2, (m_nScreenHeight - h2) / 2, 0, 0};
    shown.right = shown.left + w2;
    shown.bottom = shown.top + h2;
    // When the source size equals the target size, DrawAt draws at the corner; otherwise DrawRect
    // draws into the centred rectangle.
    const bool bUnscaled = w1 == w2 && h1 == h2;
    if (!pMedia->Play(pszFile, 0)) {
        pMedia->Release();
        return false;
    }
    kdxFillColor(m_pFrontSurface, 0, 0, 0);
    // A press the polled input already used (the click that skipped the
    // intro) must not end this video through the message it also queued.
    dropQueuedInputMessages();
    // The loop runs until the media stops playing or g_bVideoPlaying becomes 0, restoring surfaces
    // and handling one message each pass.
    g_bVideoPlaying = 1;
    while (pMedia->IsPlaying() && g_bVideoPlaying != 0) {
        restoreLostSurfaces();
        if (bUnscaled) {
            pMedia->DrawAt(shown.left, shown.top, m_pFrontSurface);
        } else {
            pMedia->DrawRect(&shown, m_pFrontSurface);
        }
        processOneMessage();
    }
    m_pInput->Update();
    pMedia->KillThread();
    // The money display is off for the one black frame presented after the video, then restored.
    const std::uint8_t bSavedMoney = m_bShowMoney;
    m_bShowMoney = 0;
    fillScreen(0);
    presentFrame();
    m_bShowMoney = bSavedMoney;
    pMedia->Release();
    return true;
}
