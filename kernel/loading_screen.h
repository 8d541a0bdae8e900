#pragma once
// The screen shown while a game is built or loaded: a thread of its own
// redraws a blinking figure, a progress bar and a caption and presents them,
// while the main thread works and only moves the bar and changes the caption.
#include <array>
#include <atomic>
#include <cstdint>

#include "pictures/picsource.h"
#include "platform/critical_section.h"
#include "win32/threads.h"

class GameKernel;

constexpr std::uint32_t LOADING_CAPTION_SIZE = 100;
// Thread states: running, asked to stop, done.
constexpr std::uint8_t LOADING_THREAD_RUNNING = 1;
constexpr std::uint8_t LOADING_THREAD_STOP = 0;
constexpr std::uint8_t LOADING_THREAD_DONE = 255;

class LoadingScreen
{
public:
    LoadingScreen() = default;
    // Stops the thread (only when it was started) and frees the pictures.
    ~LoadingScreen();
    LoadingScreen(const LoadingScreen&) = delete;
    LoadingScreen& operator=(const LoadingScreen&) = delete;

    // The opening animation, then the animator thread; 0 when a picture
    // cannot be loaded (no thread is started then).
    std::int32_t show(GameKernel* pKernel, std::int32_t nMaximum);
    void advance(std::int32_t nStep);
    std::int32_t getPosition() const { return m_nPosition.load(); }
    // Keeps at most 99 bytes of the text.
    void setCaption(const char* pszText);
    // The caption as it is now (a copy, taken whole).
    std::array<char, LOADING_CAPTION_SIZE> getCaption() const;
    void redraw();
    bool startThread();
    void stopThread();
    bool isThreadStarted() const { return m_hThread != nullptr; }
    static DWORD animatorThread(LPVOID pLoadingScreen);
    // Width of the bar for the current position.
    std::uint32_t getBarWidth() const;

private:
    // One picture control of the panel: a picture at (0, 0), shown or not.
    struct PictureControl
    {
        const Picture* pPicture = nullptr;
        bool bVisible = true;
    };
    void drawPanel();
    void presentPanelFrame();
    void switchFigures();

    GameKernel* m_pKernel = nullptr;
    // Opening frames 2047-2052 / 2055-2060, then the blinking pairs 2053-2054 / 2061-2062.
    std::array<Picture, 8> m_framesA;
    std::array<Picture, 8> m_framesB;
    // Pictures 2063-2066.
    std::array<Picture, 4> m_extras;
    std::int32_t m_nMaximum = 0;
    std::atomic<std::int32_t> m_nPosition{0};
    mutable PlatformCriticalSection m_captionLock;
    std::array<char, LOADING_CAPTION_SIZE> m_szCaption{};
    std::atomic<std::uint8_t> m_bDirty{0};
    // The panel in drawing order: extra 2063, extras 2065 and 2066, figure A, figure B.
    std::array<PictureControl, 5> m_panel;
    std::uint32_t m_nFigureFrame = 0;
    Picture m_barPicture;
    Picture m_captionPicture;
    std::atomic<std::uint8_t> m_nThreadState{LOADING_THREAD_STOP};
    HANDLE m_hThread = nullptr;
};
