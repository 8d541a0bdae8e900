/*
 * Runs the SDL window on the thread that calls displayRun, while the game runs on a second thread
 * started there. Other threads reach the window only through posted tasks and custom SDL events,
 * which wake the event wait. When a frame is flagged ready, the display thread reads the newest
 * frame from the mailbox, uploads it into a streaming texture and scales it to the window. Window,
 * keyboard and mouse events become platform input calls. Scripted input travels the same queue,
 * followed by mark events that count how much has been taken. A message box runs on the display
 * thread while the caller waits on a future.
 */
#include "display/window_display.h"

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <future>
#include <mutex>
#include <thread>
#include <vector>

#include "dialog/big5_text.h"
#include "platform/clock.h"
#include "platform/display.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/program.h"
#include "platform/stop_signals.h"
#include "win32/messagebox.h"

namespace {

struct Display
{
    // True from SDL setup until the program thread is joined; tasks posted while false are
    // dropped.
    std::atomic<bool> bActive{false};
    std::atomic<bool> bProgramDone{false};
    // Set by displayFrameReady and cleared by the loop, so many frames between two passes cause
    // one present.
    std::atomic<bool> bFrameWaiting{false};
    // 0 until displayRun registers the event types.
    Uint32 nWakeEvent = 0;
    // Follows each piece of scripted input in the queue: when the display
    // thread takes it, the input before it has been taken too.
    Uint32 nInputMarkEvent = 0;
    // Scripted inputs whose mark was queued; compared with nInputTaken by displayPushedInputTaken.
    std::atomic<std::uint64_t> nInputPushed{0};
    std::atomic<std::uint64_t> nInputTaken{0};
    std::mutex mutex;
    std::deque<std::function<void()>> tasks;
    // Used until displayRun reads the desktop mode.
    int nDesktopWidth = 800;
    int nDesktopHeight = 600;
    std::atomic<int> nRefreshHz{60};
    // When the next frame may be shown, as a flip waits for the refresh.
    std::mutex pacingMutex;
    // Starts at the clock's epoch, so the first paced frame restarts the schedule from now.
    std::chrono::steady_clock::time_point nextRefresh{};

    // Display thread only.
    SDL_Window* pWindow = nullptr;
    SDL_Renderer* pRenderer = nullptr;
    SDL_Texture* pTexture = nullptr;
    int nTextureWidth = 0;
    int nTextureHeight = 0;
    PlatformPixelFormat eTextureFormat = PlatformPixelFormat::RGB565;
    bool bPointerShown = true; // what the program asked for last
    bool bHaveWarp = false;
    int nWarpX = 0;
    int nWarpY = 0;
};

Display& display()
{
    static Display s_display;
    return s_display;
}

void wake()
{
    Display& d = display();
    SDL_Event event{};
    event.type = d.nWakeEvent;
    // Any pushed event ends SDL_WaitEventTimeout early in displayRun's loop.
    SDL_PushEvent(&event);
}

void postTask(std::function<void()> task)
{
    Display& d = display();
    if (!d.bActive) {
        return;
    }
    {
        std::lock_guard lock(d.mutex);
        d.tasks.push_back(std::move(task));
    }
    wake();
}

void runTasks()
{
    Display& d = display();
    // Each task runs outside the lock, so a task can post another without deadlock. Tasks added
    // meanwhile run in the same call.
    for (;;) {
        std::function<void()> task;
        {
            std::lock_guard lock(d.mutex);
            if (d.tasks.empty()) {
                return;
            }
            task = std::move(d.tasks.front());
            d.tasks.pop_front();
        }
        task();
    }
}

// The game draws its own cursor where the system pointer is (scaled to the
// frame), so a click lands where the pointer shows, also after the pointer
// left the window and came back.
void applyPointer()
{
    Display& d = display();
    SDL_ShowCursor(d.bPointerShown ? SDL_ENABLE : SDL_DISABLE);
}

void openWindow(const std::string& sTitle)
{
    Display& d = display();
    // Opened once; later calls keep the existing window and its title.
    if (d.pWindow != nullptr) {
        return;
    }
    const char* pszWindowed = std::getenv("RQ5_WINDOWED");
    const bool bWindowed = pszWindowed != nullptr && std::strcmp(pszWindowed, "1") == 0;
    // RQ5_WINDOWED=1 gives a resizable 800x600 window; otherwise fullscreen at the desktop size.
    const Uint32 nFlags = bWindowed ? SDL_WINDOW_RESIZABLE : SDL_WINDOW_FULLSCREEN_DESKTOP;
    d.pWindow = SDL_CreateWindow(sTitle.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                 bWindowed ? 800 : d.nDesktopWidth, bWindowed ? 600 : d.nDesktopHeight, nFlags);
    if (d.pWindow == nullptr) {
        platformLog("cannot open the window: %s", SDL_GetError());
        return;
    }
    // Set before the renderer and its textures exist, so frame scaling uses linear filtering.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    d.pRenderer = SDL_CreateRenderer(d.pWindow, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (d.pRenderer == nullptr) {
        // Without an accelerated renderer with vsync, falls back to software.
        d.pRenderer = SDL_CreateRenderer(d.pWindow, -1, SDL_RENDERER_SOFTWARE);
    }
    if (d.pRenderer == nullptr) {
        platformLog("cannot draw into the window: %s", SDL_GetError());
        return;
    }
    // 800x600 only until the first frame; fitTexture then sets the frame's size.
    SDL_RenderSetLogicalSize(d.pRenderer, 800, 600);
    applyPointer();
    SDL_SetRenderDrawColor(d.pRenderer, 0, 0, 0, 255);
    SDL_RenderClear(d.pRenderer);
    SDL_RenderPresent(d.pRenderer);
}

// Makes the streaming texture fit frames of this size and format.
bool fitTexture(Display& d, const PlatformFrameView& frame)
{
    if (d.pTexture != nullptr && d.nTextureWidth == frame.nWidth && d.nTextureHeight == frame.nHeight &&
        d.eTextureFormat == frame.eFormat) {
        return true;
    }
    if (d.pTexture != nullptr) {
        SDL_DestroyTexture(d.pTexture);
    }
    const Uint32 nFormat = frame.eFormat == PlatformPixelFormat::RGB565 ? SDL_PIXELFORMAT_RGB565 : SDL_PIXELFORMAT_RGB555;
    d.pTexture = SDL_CreateTexture(d.pRenderer, nFormat, SDL_TEXTUREACCESS_STREAMING, frame.nWidth, frame.nHeight);
    if (d.pTexture == nullptr) {
        platformLog("cannot make the frame texture: %s", SDL_GetError());
        return false;
    }
    d.nTextureWidth = frame.nWidth;
    d.nTextureHeight = frame.nHeight;
    d.eTextureFormat = frame.eFormat;
    // With the logical size set to the frame, SDL keeps the aspect with bars, and reports mouse
    // positions in frame pixels.
    SDL_RenderSetLogicalSize(d.pRenderer, frame.nWidth, frame.nHeight);
    int nWindowWidth = 0;
    int nWindowHeight = 0;
    SDL_GetWindowSize(d.pWindow, &nWindowWidth, &nWindowHeight);
    platformLog("window: showing %dx%d frames in %dx%d", frame.nWidth, frame.nHeight, nWindowWidth, nWindowHeight);
    return true;
}

// Shows the newest frame, scaled to fit with its aspect kept. The frame goes
// straight from the mailbox into the texture: one copy.
void presentNewestFrame()
{
    Display& d = display();
    if (d.pWindow == nullptr) {
        openWindow("RQ5");
    }
    if (d.pRenderer == nullptr) {
        return;
    }
    bool bUploaded = false;
    // The upload runs under the mailbox's lock. platformFrameWillChange takes the same lock, so
    // the owner cannot change these pixels mid-copy.
    platformReadLastFrame([&d, &bUploaded](const PlatformFrameView& frame) {
        if (fitTexture(d, frame)) {
            SDL_UpdateTexture(d.pTexture, nullptr, frame.pPixels, frame.nPitch);
            bUploaded = true;
        }
    });
    // No frame yet, or no texture: the window keeps what it last showed.
    if (!bUploaded) {
        return;
    }
    // Clearing first keeps the bars beside a scaled frame black.
    SDL_RenderClear(d.pRenderer);
    SDL_RenderCopy(d.pRenderer, d.pTexture, nullptr, nullptr);
    SDL_RenderPresent(d.pRenderer);
}

int buttonIndex(Uint8 nSdlButton)
{
    switch (nSdlButton) {
    case SDL_BUTTON_LEFT:
        return 0;
    case SDL_BUTTON_RIGHT:
        return 1;
    case SDL_BUTTON_MIDDLE:
        return 2;
    default:
        return -1;
    }
}

// The one place where window events become input state and messages.
void handleEvent(const SDL_Event& event)
{
    Display& d = display();
    // Marks follow scripted input in the queue, so taking one means the input before it has been
    // handled.
    if (event.type == d.nInputMarkEvent) {
        ++d.nInputTaken;
        return;
    }
    switch (event.type) {
    case SDL_QUIT:
        platformRequestClose();
        break;
    case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_CLOSE) {
            platformRequestClose();
        } else if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
            // Releases all held keys and buttons, so nothing stays down in the game while the
            // window does not hear the release.
            platformInputReleaseAll();
        } else if (event.window.event == SDL_WINDOWEVENT_EXPOSED ||
                   event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
            presentNewestFrame();
        }
        break;
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        const bool bDown = event.type == SDL_KEYDOWN;
        // Alt+F4 closes the game and is not passed on as a key.
        if (bDown && event.key.keysym.scancode == SDL_SCANCODE_F4 && (event.key.keysym.mod & KMOD_ALT) != 0) {
            platformRequestClose();
            break;
        }
        // Auto-repeats are dropped; the game sees only presses and releases.
        if (event.key.repeat != 0) {
            break;
        }
        // SDL scancodes are USB usage IDs, as displayPushKey also assumes. A result of 0 means no
        // game scan code, and the key is ignored.
        const std::uint8_t nScanCode = platformScanCodeFromUsbUsage(static_cast<int>(event.key.keysym.scancode));
        if (nScanCode != 0) {
            platformInputKey(nScanCode, bDown);
        }
        break;
    }
    case SDL_MOUSEMOTION:
        // Only the first motion at the warp's position is dropped, after which the flag is
        // cleared.
        if (d.bHaveWarp && event.motion.x == d.nWarpX && event.motion.y == d.nWarpY) {
            d.bHaveWarp = false; // the echo of our own warp, not the player's motion
        } else {
            platformInputMouseTo(event.motion.x, event.motion.y);
        }
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        const int nButton = buttonIndex(event.button.button);
        if (nButton >= 0) {
            platformInputMouseTo(event.button.x, event.button.y);
            platformInputButton(nButton, event.type == SDL_MOUSEBUTTONDOWN);
        }
        break;
    }
    case SDL_MOUSEWHEEL: {
        // Flipped wheels are negated, so a positive count means the same direction under either
        // system setting.
        const int nNotches = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -event.wheel.y : event.wheel.y;
        if (nNotches != 0) {
            platformInputWheel(nNotches);
        }
        break;
    }
    default:
        break;
    }
}

void closeDisplay()
{
    Display& d = display();
    if (d.pTexture != nullptr) {
        SDL_DestroyTexture(d.pTexture);
    }
    if (d.pRenderer != nullptr) {
        SDL_DestroyRenderer(d.pRenderer);
    }
    if (d.pWindow != nullptr) {
        SDL_DestroyWindow(d.pWindow);
    }
    d.pTexture = nullptr;
    d.pRenderer = nullptr;
    d.pWindow = nullptr;
    // SDL shuts down only after all its objects are destroyed.
    SDL_Quit();
}

int showBox(const std::string& sCaption, const std::string& sText, UINT nType)
{
    struct Choice
    {
        int nId;
        const char* pszLabel;
    };
    // Button labels in the game's language, as its players' system shows them.
    std::vector<Choice> choices;
    // The low four bits pick the button set, as in MessageBoxA's firstButton.
    switch (nType & 0x0F) {
    case MB_OKCANCEL:
        choices = {{IDOK, "確定"}, {IDCANCEL, "取消"}};
        break;
    case MB_ABORTRETRYIGNORE:
        choices = {{IDABORT, "中止"}, {IDRETRY, "重試"}, {IDIGNORE, "略過"}};
        break;
    case MB_YESNOCANCEL:
        choices = {{IDYES, "是"}, {IDNO, "否"}, {IDCANCEL, "取消"}};
        break;
    case MB_YESNO:
        choices = {{IDYES, "是"}, {IDNO, "否"}};
        break;
    case MB_RETRYCANCEL:
        choices = {{IDRETRY, "重試"}, {IDCANCEL, "取消"}};
        break;
    default:
        choices = {{IDOK, "確定"}};
        break;
    }
    std::vector<SDL_MessageBoxButtonData> buttons;
    for (std::size_t i = 0; i < choices.size(); ++i) {
        // The first button is Enter's default, which matches what firstButton answers without a
        // display.
        Uint32 nFlags = i == 0 ? SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT : 0;
        if (choices[i].nId == IDCANCEL || choices[i].nId == IDNO || choices.size() == 1) {
            nFlags |= SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT;
        }
        buttons.push_back({nFlags, choices[i].nId, choices[i].pszLabel});
    }
    Uint32 nBoxFlags = SDL_MESSAGEBOX_INFORMATION;
    // The icon is in bits 4 to 7; anything other than error or warning shows as information.
    if ((nType & 0xF0) == MB_ICONERROR) {
        nBoxFlags = SDL_MESSAGEBOX_ERROR;
    } else if ((nType & 0xF0) == MB_ICONWARNING) {
        nBoxFlags = SDL_MESSAGEBOX_WARNING;
    }
    SDL_MessageBoxData data{};
    data.flags = nBoxFlags | SDL_MESSAGEBOX_BUTTONS_LEFT_TO_RIGHT;
    data.window = display().pWindow;
    data.title = sCaption.c_str();
    data.message = sText.c_str();
    data.numbuttons = static_cast<int>(buttons.size());
    data.buttons = buttons.data();
    // The box takes the pointer: show it while the box is up.
    const int nWasShown = SDL_ShowCursor(SDL_QUERY);
    SDL_ShowCursor(SDL_ENABLE);
    int nChosen = -1;
    int nShown = -1;
    // SDL shows the box from a child process and waits for it: a stop
    // signal ends the child, so that the program can quit.
    platformRunEndingChildOnStop([&] { nShown = SDL_ShowMessageBox(&data, &nChosen); });
    // Escape and closing give the only button, or else the last one: Cancel for MB_YESNOCANCEL,
    // Ignore for MB_ABORTRETRYIGNORE.
    const int nEscape = choices.size() == 1 ? choices[0].nId : choices.back().nId;
    // A stop signal is checked first, so a box ended by a signal answers the escape choice rather
    // than 0.
    if (nShown != 0 && platformStopSignalSeen()) {
        platformLog("the message box was closed by a stop signal");
        nChosen = nEscape;
    } else if (nShown != 0) {
        platformLog("cannot show the message box: %s", SDL_GetError());
        nChosen = 0;
    } else if (nChosen < 0) {
        // Closed without a button: the escape choice.
        nChosen = nEscape;
    }
    SDL_ShowCursor(nWasShown);
    // The box took keyboard and mouse, so any key or button held before it is released in the
    // game's state.
    platformInputReleaseAll();
    return nChosen;
}

// What a player without a screen can do. Headless runs show nothing either,
// so they are named only as the scripted runs they are for.
constexpr const char* kNoDisplayHint = "Start the game from a desktop session, or under xvfb-run -a for a virtual "
                                       "screen (scripted runs without a window: docs/headless.md)";

// SDL falls back to a driver that shows nothing when it reaches no screen:
// a window there would run unseen until killed. Asked for by name
// (SDL_VIDEODRIVER), such a driver is meant.
bool isFallbackDriver()
{
    const char* pszAsked = std::getenv("SDL_VIDEODRIVER");
    // A driver named in SDL_VIDEODRIVER is accepted even if it shows nothing.
    if (pszAsked != nullptr && pszAsked[0] != '\0') {
        return false;
    }
    const char* pszDriver = SDL_GetCurrentVideoDriver();
    return pszDriver != nullptr && (std::strcmp(pszDriver, "offscreen") == 0 || std::strcmp(pszDriver, "dummy") == 0);
}

} // namespace

bool displayIsActive()
{
    return display().bActive;
}

void displayShowWindow(const std::string& sTitle)
{
    // Converted on the calling thread; the task keeps its own copy of the string.
    const std::string sUtf8 = big5ToUtf8(sTitle.c_str());
    // A frame shown before the window opened is not sent again until it
    // changes: show it now.
    postTask([sUtf8] {
        openWindow(sUtf8);
        presentNewestFrame();
    });
}

void displayShowPointer(bool bShow)
{
    postTask([bShow] {
        display().bPointerShown = bShow;
        applyPointer();
    });
}

void displayWarpPointer(int x, int y)
{
    postTask([x, y] {
        Display& d = display();
        if (d.pWindow == nullptr || d.pRenderer == nullptr) {
            return;
        }
        int nWindowX = 0;
        int nWindowY = 0;
        // The warp target is given in frame pixels and converted to window pixels. Motion events
        // come back in frame pixels, which is why x and y are stored for the echo check.
        SDL_RenderLogicalToWindow(d.pRenderer, static_cast<float>(x), static_cast<float>(y), &nWindowX, &nWindowY);
        d.bHaveWarp = true;
        d.nWarpX = x;
        d.nWarpY = y;
        SDL_WarpMouseInWindow(d.pWindow, nWindowX, nWindowY);
    });
}

void displayFrameReady()
{
    Display& d = display();
    // exchange lets only the first frame since the last present wake the loop; later ones find the
    // flag already set.
    if (d.bActive && !d.bFrameWaiting.exchange(true)) {
        wake();
    }
}

void displayPaceFrame()
{
    Display& d = display();
    if (!d.bActive) {
        return;
    }
    using Clock = std::chrono::steady_clock;
    // For example, 60 Hz gives 1,000,000 / 60 = 16,666 µs. max(1, ...) keeps a zero rate from
    // dividing by zero.
    const auto period = std::chrono::microseconds(1'000'000 / std::max(1, d.nRefreshHz.load()));
    Clock::time_point wake;
    {
        std::lock_guard lock(d.pacingMutex);
        const Clock::time_point now = Clock::now();
        // A frame late by more than a refresh does not make the next ones
        // hurry to catch up.
        if (d.nextRefresh + period < now) {
            d.nextRefresh = now;
        }
        d.nextRefresh += period;
        wake = d.nextRefresh;
    }
    // The sleep happens outside the lock, so another thread can take its own slot meanwhile.
    std::this_thread::sleep_until(wake);
}

int displayMessageBox(const std::string& sCaption, const std::string& sText, UINT nType)
{
    if (!displayIsActive()) {
        // Returns -1 without a display; MessageBoxA checks displayIsActive first and never gets
        // here then.
        return -1;
    }
    auto pAnswer = std::make_shared<std::promise<int>>();
    std::future<int> answer = pAnswer->get_future();
    // The promise is held by a shared_ptr because std::function needs a copyable task. The caller
    // blocks in get() until the display thread runs the box, so this must not be called on the
    // display thread.
    postTask([pAnswer, sCaption, sText, nType] { pAnswer->set_value(showBox(sCaption, sText, nType)); });
    return answer.get();
}

void displayPushClose()
{
    if (!displayIsActive()) {
        // With no display loop, the close request goes straight through.
        platformRequestClose();
        return;
    }
    SDL_Event event{};
    // A pushed SDL_QUIT reaches handleEvent on the display thread, which requests the close there.
    event.type = SDL_QUIT;
    SDL_PushEvent(&event);
}

// Scripted events carry no window: SDL's renderer then leaves their
// positions in the frame's coordinates instead of scaling them as the
// window's.
bool pushInput(SDL_Event& event)
{
    Display& d = display();
    if (!d.bActive || SDL_PushEvent(&event) != 1) {
        return false;
    }
    SDL_Event mark{};
    mark.type = d.nInputMarkEvent;
    // Counted before the mark is pushed, so the display thread can never count a mark taken before
    // it was counted pushed. If the push fails, the count is undone.
    ++d.nInputPushed;
    if (SDL_PushEvent(&mark) != 1) {
        --d.nInputPushed;
    }
    return true;
}

bool displayPushMouseMotion(int x, int y)
{
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.x = x;
    event.motion.y = y;
    return pushInput(event);
}

bool displayPushMouseButton(int nButton, bool bDown, int x, int y)
{
    static constexpr Uint8 kButtons[] = {SDL_BUTTON_LEFT, SDL_BUTTON_RIGHT, SDL_BUTTON_MIDDLE};
    // 0 is left, 1 right and 2 middle, the same numbering buttonIndex gives back.
    if (nButton < 0 || nButton > 2) {
        return false;
    }
    SDL_Event event{};
    event.type = bDown ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    event.button.button = kButtons[nButton];
    event.button.state = bDown ? SDL_PRESSED : SDL_RELEASED;
    event.button.clicks = 1;
    event.button.x = x;
    event.button.y = y;
    return pushInput(event);
}

bool displayPushKey(std::uint8_t nScanCode, bool bDown)
{
    const int nUsage = platformUsbUsageFromScanCode(nScanCode);
    // A scan code with no USB usage cannot be sent; false tells the script so.
    if (nUsage == 0) {
        return false;
    }
    SDL_Event event{};
    event.type = bDown ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.state = bDown ? SDL_PRESSED : SDL_RELEASED;
    event.key.keysym.scancode = static_cast<SDL_Scancode>(nUsage);
    event.key.keysym.sym = SDL_GetKeyFromScancode(event.key.keysym.scancode);
    return pushInput(event);
}

bool displayPushedInputTaken()
{
    Display& d = display();
    // True once every queued mark has been handled; with nothing pushed, 0 >= 0.
    return d.nInputTaken >= d.nInputPushed;
}

void platformDesktopSize(int* pnWidth, int* pnHeight)
{
    Display& d = display();
    if (pnWidth != nullptr) {
        *pnWidth = d.nDesktopWidth;
    }
    if (pnHeight != nullptr) {
        *pnHeight = d.nDesktopHeight;
    }
}

int displayRun(const std::function<int()>& pfnProgram, const std::function<void()>& pfnIdle)
{
    Display& d = display();
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        platformLog("cannot open the display: %s. %s", SDL_GetError(), kNoDisplayHint);
        return 1;
    }
    if (isFallbackDriver()) {
        platformLog("cannot open the display: no screen was found, only SDL's %s driver, which shows nothing. %s",
                    SDL_GetCurrentVideoDriver(), kNoDisplayHint);
        SDL_Quit();
        return 1;
    }
    SDL_DisplayMode mode{};
    // Only display 0 is read; on failure the 800x600 defaults and 60 Hz stay.
    if (SDL_GetDesktopDisplayMode(0, &mode) == 0 && mode.w > 0 && mode.h > 0) {
        d.nDesktopWidth = mode.w;
        d.nDesktopHeight = mode.h;
        // Xvfb and some drivers give no rate: a common screen's 60 Hz.
        d.nRefreshHz = mode.refresh_rate > 0 ? mode.refresh_rate : 60;
    }
    // Two consecutive event types are registered: the wake event and, one above it, the input
    // mark.
    d.nWakeEvent = SDL_RegisterEvents(2);
    d.nInputMarkEvent = d.nWakeEvent + 1;
    d.bActive = true;
    int nResult = 0;
    // The lambda captures by reference, and join() below keeps nResult and the callables alive
    // until the thread ends.
    std::thread program([&] {
        platformClockSetProgramThread();
        nResult = pfnProgram();
        // Waking after setting the flag ends the wait at once, instead of after up to 100 ms.
        d.bProgramDone = true;
        wake();
    });
    while (!d.bProgramDone) {
        SDL_Event event;
        // Waits up to 100 ms for an event, then drains all pending events before running tasks.
        if (SDL_WaitEventTimeout(&event, 100) != 0) {
            do {
                handleEvent(event);
            } while (SDL_PollEvent(&event) != 0);
        }
        // Tasks run before the frame check, so a window opened by a task shows the waiting frame
        // in the same pass.
        runTasks();
        if (d.bFrameWaiting.exchange(false)) {
            presentNewestFrame();
        }
        // Called on every pass, at least about every 100 ms.
        pfnIdle();
    }
    program.join();
    // Cleared only after the join, so any task posted before the program ended still runs in the
    // runTasks call below.
    d.bActive = false;
    runTasks(); // answers a message box asked for at the very end
    closeDisplay();
    return nResult;
}
