/*
 * Fades the screen in or out. Each step redraws the caller's frame, covers it with the full-screen
 * black picture at the current alpha and presents the result. Both fades return at once when there
 * is no canvas.
 */
#include "screens/new_game/screen_fade.h"

#include "ICanvas.h"
#include "kernel/game_kernel.h"
#include "pictures/picsource.h"

namespace {

void drawFadeFrame(GameKernel& kernel, const Picture& black, const std::function<void()>& drawFrame,
                   std::uint16_t nAlpha)
{
    // The caller's frame goes first so the black cover is blended over it before presenting.
    drawFrame();
    const DrawEffect effect{DRAWEFFECT_ALPHA, 0, nAlpha, nullptr};
    kernel.m_pCanvas->Draw(0, 0, &black, &effect);
    kernel.presentFrame();
}

} // namespace

void fadeInFromBlack(GameKernel& kernel, const Picture& black, const std::function<void()>& drawFrame)
{
    if (kernel.m_pCanvas == nullptr) {
        return;
    }
    // 42 frames; a higher alpha is darker, and the fade stops at 3 rather than 0.
    for (std::int32_t nAlpha = 249; nAlpha >= 3; nAlpha -= 6) {
        drawFadeFrame(kernel, black, drawFrame, static_cast<std::uint16_t>(nAlpha));
    }
}

void fadeOutToBlack(GameKernel& kernel, const Picture& black, const std::function<void()>& drawFrame)
{
    if (kernel.m_pCanvas == nullptr) {
        return;
    }
    // 43 frames, stopping at 252 rather than 255.
    for (std::int32_t nAlpha = 0; nAlpha <= 252; nAlpha += 6) {
        drawFadeFrame(kernel, black, drawFrame, static_cast<std::uint16_t>(nAlpha));
    }
}
