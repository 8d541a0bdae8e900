/*
 * Keeps one shared record of synthetic keyboard and mouse input. The platformInput* calls update
 * it under its mutex and then post the matching window message. platformPollInput hands the game a
 * snapshot and clears what each poll consumes. A key or button pressed and let go between two
 * polls still shows as held in the next poll, and button releases and repeat presses are tracked
 * so each click reads as held, then released. Relative motion is scaled by a sensitivity setting,
 * and fractional pixels are kept for later moves.
 */
#include <algorithm>
#include <cstring>
#include <mutex>

#include "display/window_display.h"
#include "platform/input.h"
#include "win32/window.h"
#include "window/main_window.h"

namespace {

constexpr int kScreenWidth = 800;
constexpr int kScreenHeight = 600;
constexpr int kWheelPerNotch = 120;
// Sensitivity at which one unit of relative motion moves one pixel; the setting is clamped to 1 to
// 10.
constexpr int kNormalSensitivity = 5;

struct InputState
{
    std::mutex mutex;
    // Keys held now, indexed by scan code.
    bool abKeyDown[256] = {};
    // Keys that went down since the last poll, so a short tap is not lost.
    bool abKeyPressed[256] = {};
    // Bit n is button n: 0 left, 1 right, 2 middle, as platformInputButton maps them.
    std::uint8_t nButtonsDown = 0;
    std::uint8_t nButtonsPressed = 0;
    // What the last poll showed.
    std::uint8_t nButtonsSeen = 0;
    // Held in the last poll and let go since (or already up then): that
    // release is still to be shown.
    std::uint8_t nButtonsReleased = 0;
    // Pressed again before that release was shown: the press waits for the
    // poll after, so that two clicks never read as one long hold.
    std::uint8_t nButtonsDeferred = 0;
    int x = kScreenWidth / 2;
    int y = kScreenHeight / 2;
    int nWheel = 0;
    int nSensitivity = kNormalSensitivity;
    // Fractions of a pixel left over by scaled relative motion.
    int nRemainderX = 0;
    int nRemainderY = 0;
};

InputState& inputState()
{
    static InputState s_state;
    return s_state;
}

// Caller holds the mutex; x goes in the low word and y in the high word, as mouse messages expect.
LPARAM packedPositionLocked(const InputState& state)
{
    return MAKELPARAM(state.x, state.y);
}

// Moves by a scaled step; the remainder keeps slow motion from being lost.
int scaledStep(int nDelta, int nSensitivity, int& nRemainder)
{
    // Example at sensitivity 3: one unit gives 3, so step 0 and remainder 3; the next unit gives
    // 6, so step 1 and remainder 1. Division truncates toward zero, so a negative move keeps a
    // negative remainder.
    const int nScaled = nDelta * nSensitivity + nRemainder;
    const int nStep = nScaled / kNormalSensitivity;
    nRemainder = nScaled - nStep * kNormalSensitivity;
    return nStep;
}

} // namespace

void platformPollInput(PlatformInputPoll& poll)
{
    InputState& state = inputState();
    std::lock_guard lock(state.mutex);
    // A key reads as down (0x80) when it is held or was tapped since the last poll; the tap flag
    // is consumed here.
    for (int i = 0; i < 256; ++i) {
        poll.keys[i] = state.abKeyDown[i] || state.abKeyPressed[i] ? 0x80 : 0;
        state.abKeyPressed[i] = false;
    }
    // Trace of a click between polls: the press sets Pressed and Down and the release clears Down,
    // so this poll shows the button held. Released then gets the bit, and the next poll shows it
    // up. A deferred press is hidden here so that this poll shows the release first.
    poll.nButtons = static_cast<std::uint8_t>((state.nButtonsDown | state.nButtonsPressed) & ~state.nButtonsDeferred);
    // Deferred presses become ordinary presses for the next poll.
    state.nButtonsPressed = state.nButtonsDeferred;
    state.nButtonsDeferred = 0;
    // Buttons shown as held but already up; a press that comes before the next poll is deferred.
    state.nButtonsReleased = static_cast<std::uint8_t>(poll.nButtons & ~state.nButtonsDown);
    state.nButtonsSeen = poll.nButtons;
    poll.x = state.x;
    poll.y = state.y;
    poll.nWheel = state.nWheel;
    // The wheel is a running total since the last poll and is cleared once read.
    state.nWheel = 0;
}

void platformInputKey(std::uint8_t nScanCode, bool bDown)
{
    InputState& state = inputState();
    {
        std::lock_guard lock(state.mutex);
        if (bDown) {
            // Pressed stays set after a release, so a tap between polls is still seen.
            state.abKeyPressed[nScanCode] = true;
        }
        state.abKeyDown[nScanCode] = bDown;
    }
    // Windows carries the scan code in bits 16-23 of lParam.
    platformPostToMainWindow(bDown ? WM_KEYDOWN : WM_KEYUP, nScanCode, static_cast<LPARAM>(nScanCode) << 16);
}

void platformInputButton(int nButton, bool bDown)
{
    static constexpr UINT kDown[] = {WM_LBUTTONDOWN, WM_RBUTTONDOWN, WM_MBUTTONDOWN};
    static constexpr UINT kUp[] = {WM_LBUTTONUP, WM_RBUTTONUP, WM_MBUTTONUP};
    // Only left, right and middle are handled; any other number is dropped with no message.
    if (nButton < 0 || nButton > 2) {
        return;
    }
    InputState& state = inputState();
    LPARAM nPosition = 0;
    {
        std::lock_guard lock(state.mutex);
        const auto nBit = static_cast<std::uint8_t>(1u << nButton);
        if (bDown) {
            // The previous release has not been shown yet, so this press waits one poll.
            if ((state.nButtonsReleased & nBit) != 0) {
                state.nButtonsDeferred |= nBit;
            } else {
                state.nButtonsPressed |= nBit;
            }
            state.nButtonsDown |= nBit;
        } else if ((state.nButtonsDown & nBit) != 0) {
            state.nButtonsDown &= static_cast<std::uint8_t>(~nBit);
            // Only a release of a button the last poll showed needs to be shown; a button that was
            // never shown just clears Down.
            state.nButtonsReleased |= static_cast<std::uint8_t>(nBit & state.nButtonsSeen);
        }
        nPosition = packedPositionLocked(state);
    }
    // The message is posted after the lock is released, using the position read under it.
    platformPostToMainWindow(bDown ? kDown[nButton] : kUp[nButton], 0, nPosition);
}

void platformInputMouseTo(int x, int y)
{
    InputState& state = inputState();
    LPARAM nPosition = 0;
    {
        std::lock_guard lock(state.mutex);
        state.x = std::clamp(x, 0, kScreenWidth - 1);
        state.y = std::clamp(y, 0, kScreenHeight - 1);
        nPosition = packedPositionLocked(state);
    }
    platformPostToMainWindow(WM_MOUSEMOVE, 0, nPosition);
}

void platformInputMouseBy(int dx, int dy)
{
    InputState& state = inputState();
    int x = 0;
    int y = 0;
    {
        std::lock_guard lock(state.mutex);
        // The new spot is computed under the lock; platformInputMouseTo then clamps it, stores it
        // and posts the move.
        x = state.x + scaledStep(dx, state.nSensitivity, state.nRemainderX);
        y = state.y + scaledStep(dy, state.nSensitivity, state.nRemainderY);
    }
    platformInputMouseTo(x, y);
}

void platformInputWheel(int nNotches)
{
    InputState& state = inputState();
    LPARAM nPosition = 0;
    {
        std::lock_guard lock(state.mutex);
        // Each notch adds 120 to the total the next poll returns. The message carries only this
        // call's delta, as a signed 16-bit value in the high word of wParam.
        state.nWheel += nNotches * kWheelPerNotch;
        nPosition = packedPositionLocked(state);
    }
    platformPostToMainWindow(WM_MOUSEWHEEL, static_cast<WPARAM>(static_cast<WORD>(nNotches * kWheelPerNotch)) << 16,
                             nPosition);
}

void platformInputReleaseAll()
{
    InputState& state = inputState();
    std::lock_guard lock(state.mutex);
    // Pressed flags are kept, so keys tapped since the last poll still show once. No key-up or
    // button-up messages are posted.
    std::fill(std::begin(state.abKeyDown), std::end(state.abKeyDown), false);
    // Held buttons that the last poll showed are marked so their release is shown, as in
    // platformInputButton.
    state.nButtonsReleased |= static_cast<std::uint8_t>(state.nButtonsDown & state.nButtonsSeen);
    state.nButtonsDown = 0;
}

void platformSetMousePosition(int x, int y)
{
    InputState& state = inputState();
    {
        std::lock_guard lock(state.mutex);
        state.x = std::clamp(x, 0, kScreenWidth - 1);
        state.y = std::clamp(y, 0, kScreenHeight - 1);
        // Leftover fractions from earlier relative motion are dropped so they do not nudge the new
        // spot. No move message is posted.
        state.nRemainderX = 0;
        state.nRemainderY = 0;
    }
    displayWarpPointer(x, y);
}

void platformSetMouseSensitivity(int nSensitivity)
{
    InputState& state = inputState();
    std::lock_guard lock(state.mutex);
    state.nSensitivity = std::clamp(nSensitivity, 1, 10);
}
