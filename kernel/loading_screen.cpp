// The loading screen and its animator thread.
#include "kernel/loading_screen.h"

#include <algorithm>
#include <cstring>

#include "ICanvas.h"
#include "kernel/game_kernel.h"
#include "platform/display.h"
#include "win32/mmsystem.h"
#include "win32/window.h"

namespace {
constexpr std::int32_t FIRST_FRAME_A = 2047;
constexpr std::int32_t FIRST_FRAME_B = 2055;
constexpr std::int32_t FIRST_EXTRA = 2063;
constexpr std::uint32_t BLINK_FRAME = 6; // 2053/2054 and 2061/2062
// The opening plays figure frames 0, 2 and 4 for 200 ms each, so show blocks its caller for about
// 600 ms before any thread starts.
constexpr std::uint32_t OPENING_FRAMES[] = {0, 2, 4};
constexpr DWORD OPENING_FRAME_MS = 200;
constexpr DWORD FIRST_BLINK_MS = 500;
constexpr DWORD BLINK_MS = 1000;
constexpr DWORD THREAD_STEP_MS = 100;
constexpr std::int32_t BAR_X = 225;
constexpr std::int32_t BAR_Y = 351;
constexpr std::uint32_t BAR_WIDTH = 358;
constexpr std::uint32_t BAR_HEIGHT = 19;
constexpr std::uint32_t BAR_COLOUR = 64000; // green
// 404 is the bar's centre (225 + 358 / 2), and at 353 the caption lies within the bar's height;
// redraw draws it after the bar, so it sits on top.
constexpr std::int32_t CAPTION_CENTRE_X = 404;
constexpr std::int32_t CAPTION_Y = 353;
// Panel slots.
constexpr std::size_t SLOT_EXTRA_2065 = 1;
// These indices must follow the order in which show fills m_panel; slot 0, extra 2063, is never
// addressed by index.
constexpr std::size_t SLOT_EXTRA_2066 = 2;
constexpr std::size_t SLOT_FIGURE_A = 3;
constexpr std::size_t SLOT_FIGURE_B = 4;

// Takes at most one window message of any window.
void pumpOneMessage()
{
    // With no window given, PeekMessageA takes only the calling thread's messages and does not
    // block, so the animator and stopThread each pump their own thread's queue.
    MSG msg{};
    if (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
}
} // namespace

LoadingScreen::~LoadingScreen()
{
    // A screen whose pictures were missing never started its thread: there
    // is nothing to wait for.
    if (isThreadStarted()) {
        stopThread();
    }
}

// A picture that fails to load ends show with 0 before the panel is filled; advance and setCaption
// then redraw on the caller's thread, and drawPanel skips the empty controls.
std::int32_t LoadingScreen::show(GameKernel* pKernel, std::int32_t nMaximum)
{
    m_pKernel = pKernel;
    m_nMaximum = nMaximum;
    for (std::int32_t i = 0; i < 4; ++i) {
        if (!pKernel->loadPicture(0, FIRST_EXTRA + i, &m_extras[static_cast<std::size_t>(i)])) {
            return 0;
        }
    }
    for (std::int32_t i = 0; i < 8; ++i) {
        if (!pKernel->loadPicture(0, FIRST_FRAME_A + i, &m_framesA[static_cast<std::size_t>(i)]) ||
            !pKernel->loadPicture(0, FIRST_FRAME_B + i, &m_framesB[static_cast<std::size_t>(i)])) {
            return 0;
        }
    }
    m_panel = {PictureControl{&m_extras[0], true}, PictureControl{&m_extras[2], false},
               PictureControl{&m_extras[3], false}, PictureControl{&m_framesA[0], true},
               PictureControl{&m_framesB[0], true}};
    for (const std::uint32_t nFrame : OPENING_FRAMES) {
        m_panel[SLOT_FIGURE_A].pPicture = &m_framesA[nFrame];
        m_panel[SLOT_FIGURE_B].pPicture = &m_framesB[nFrame];
        presentPanelFrame();
        Sleep(OPENING_FRAME_MS);
    }
    m_nFigureFrame = BLINK_FRAME;
    m_panel[SLOT_FIGURE_A].pPicture = &m_framesA[BLINK_FRAME];
    m_panel[SLOT_FIGURE_B].pPicture = &m_framesB[BLINK_FRAME];
    m_panel[SLOT_EXTRA_2065].bVisible = true;
    m_panel[SLOT_EXTRA_2066].bVisible = true;
    presentPanelFrame();
    // Headless runs draw on the main thread only, so their frames repeat.
    if (platformIsHeadless()) {
        return 1;
    }
    return startThread() ? 1 : 0;
}

void LoadingScreen::advance(std::int32_t nStep)
{
    m_bDirty = 1;
    // This is clamped from above only: with a maximum of 100, position 98 and a step of 5 give
    // 100. Only advance writes it; the animator only reads it.
    m_nPosition = std::min(m_nPosition.load() + nStep, m_nMaximum);
    if (!isThreadStarted() && m_pKernel != nullptr) {
        redraw();
    }
}

void LoadingScreen::setCaption(const char* pszText)
{
    m_bDirty = 1;
    {
        std::lock_guard lock(m_captionLock);
        // Zeroing first leaves the copied text, cut at 99 bytes, always followed by a terminator
        // in the 100-byte buffer.
        m_szCaption.fill(0);
        if (pszText != nullptr) {
            std::memcpy(m_szCaption.data(), pszText, strnlen(pszText, LOADING_CAPTION_SIZE - 1));
        }
    }
    if (!isThreadStarted() && m_pKernel != nullptr) {
        redraw();
    }
}

std::array<char, LOADING_CAPTION_SIZE> LoadingScreen::getCaption() const
{
    // The copy is taken under the lock, so redraw on the animator thread never sees a caption that
    // setCaption is halfway through.
    std::lock_guard lock(m_captionLock);
    return m_szCaption;
}

std::uint32_t LoadingScreen::getBarWidth() const
{
    if (m_nMaximum <= 0) {
        return 0;
    }
    // This is computed in 64 bits so that position times 358 cannot overflow: position 50 of 100
    // gives 50 * 358 / 100 = 179 pixels, and a negative position gives 0.
    const auto nWidth = static_cast<std::int64_t>(m_nPosition.load()) * BAR_WIDTH / m_nMaximum;
    return static_cast<std::uint16_t>(std::max<std::int64_t>(nWidth, 0));
}

void LoadingScreen::drawPanel()
{
    ICanvas* pCanvas = m_pKernel->m_pCanvas;
    // Each visible control is drawn at (0, 0) in m_panel order, so the figures, drawn last, lie
    // over the extras.
    for (const PictureControl& control : m_panel) {
        if (pCanvas != nullptr && control.bVisible && control.pPicture != nullptr) {
            pCanvas->Draw(0, 0, control.pPicture, nullptr);
        }
    }
}

void LoadingScreen::presentPanelFrame()
{
    drawPanel();
    m_pKernel->presentFrame();
}

void LoadingScreen::redraw()
{
    drawPanel();
    ICanvas* pCanvas = m_pKernel->m_pCanvas;
    const std::uint32_t nBarWidth = getBarWidth();
    if (nBarWidth > 0) {
        m_barPicture.createSolid(nBarWidth, BAR_HEIGHT, BAR_COLOUR);
        if (pCanvas != nullptr) {
            pCanvas->Draw(BAR_X, BAR_Y, &m_barPicture, nullptr);
        }
    }
    const std::array<char, LOADING_CAPTION_SIZE> caption = getCaption();
    if (caption[0] != 0 && m_pKernel->m_pFont != nullptr) {
        m_captionPicture.createText(m_pKernel->m_pFont, caption.data(), 0, 0);
        if (pCanvas != nullptr) {
            pCanvas->Draw(CAPTION_CENTRE_X - m_captionPicture.m_nWidth / 2, CAPTION_Y, &m_captionPicture, nullptr);
        }
    }
    m_pKernel->presentFrame();
}

void LoadingScreen::switchFigures()
{
    m_nFigureFrame = m_nFigureFrame == BLINK_FRAME ? BLINK_FRAME + 1 : BLINK_FRAME;
    m_panel[SLOT_FIGURE_A].pPicture = &m_framesA[m_nFigureFrame];
    m_panel[SLOT_FIGURE_B].pPicture = &m_framesB[m_nFigureFrame];
}

bool LoadingScreen::startThread()
{
    if (isThreadStarted()) {
        return true;
    }
    // This is set before the thread exists: LOADING_THREAD_STOP is 0, the starting state, and the
    // loop would end at once if it saw it.
    m_nThreadState = LOADING_THREAD_RUNNING;
    m_hThread = CreateThread(nullptr, 0, animatorThread, this, 0, nullptr);
    if (m_hThread == nullptr) {
        m_nThreadState = LOADING_THREAD_DONE;
        return false;
    }
    SetThreadPriority(m_hThread, THREAD_PRIORITY_HIGHEST);
    return true;
}

DWORD LoadingScreen::animatorThread(LPVOID pLoadingScreen)
{
    auto& screen = *static_cast<LoadingScreen*>(pLoadingScreen);
    // The first blink comes 500 ms after the start, then one every 1000 ms; adding to nNextBlink
    // rather than to the current time keeps the rhythm from drifting.
    DWORD nNextBlink = timeGetTime() + FIRST_BLINK_MS;
    while (screen.m_nThreadState.load() != LOADING_THREAD_STOP) {
        if (screen.m_pKernel != nullptr) {
            // The signed difference stays correct when timeGetTime wraps past 2^32 milliseconds.
            if (static_cast<std::int32_t>(timeGetTime() - nNextBlink) >= 0) {
                nNextBlink += BLINK_MS;
                screen.switchFigures();
                // The blink's redraw also shows any pending bar or caption change, so the flag is
                // cleared without a second redraw.
                screen.m_bDirty = 0;
                screen.redraw();
            } else if (screen.m_bDirty.exchange(0) != 0) {
                screen.redraw();
            }
        }
        pumpOneMessage();
        Sleep(THREAD_STEP_MS);
    }
    screen.m_nThreadState = LOADING_THREAD_DONE;
    return 0;
}

void LoadingScreen::stopThread()
{
    if (!isThreadStarted()) {
        return;
    }
    m_nThreadState = LOADING_THREAD_STOP;
    // The caller keeps its own messages moving while it waits, until the animator has left its
    // loop and marked itself done.
    while (m_nThreadState.load() != LOADING_THREAD_DONE) {
        pumpOneMessage();
        Sleep(1);
    }
    WaitForSingleObject(m_hThread, INFINITE);
    CloseHandle(m_hThread);
    m_hThread = nullptr;
}

std::int32_t GameKernel::loadViewResources()
{
    if (m_bViewResourcesLoaded == 0) {
        // The store-view sprites (with the fixture table) and the event box.
        m_bViewResourcesUsable = m_sceneEntries.loadViewResources ? m_sceneEntries.loadViewResources(*this)
                                                                  : loadFixtureTable();
        m_bViewResourcesLoaded = 1;
    }
    if (m_pLoadingScreen == nullptr) {
        return 0;
    }
    // The bar moves one step at a time, and each step either marks the screen dirty for the
    // animator or draws at once. With a maximum of 100, it stops at 50, which is 179 pixels.
    while (m_pLoadingScreen->getPosition() < 50) {
        const std::int32_t nBefore = m_pLoadingScreen->getPosition();
        m_pLoadingScreen->advance(1);
        if (m_pLoadingScreen->getPosition() == nBefore) {
            break; // a maximum below 50 is reached
        }
    }
    return m_pLoadingScreen->getPosition();
}
