/*
 * Draws and times the front-end menus. MenuBackdrop loads the background, the animation frames and
 * a black screen-sized cover, and the free functions draw pictures, fade through that cover and
 * queue voice clips. MenuRegions registers one UI-buffer region per spot and maps a hit region id
 * back to its spot index, so add must succeed before hitTest can return anything but -1, and
 * remove must be called before the screen is left. Each drawing step does nothing while the kernel
 * has no canvas or the picture has no data.
 */
#include "screens/front_end/menu_backdrop.h"

#include "ICanvas.h"
#include "IKDirectInput.h"
#include "kernel/game_kernel.h"
#include "platform/log.h"
#include "screens/front_end/front_end_ids.h"

void MenuBackdrop::load(GameKernel& kernel)
{
    kernel.loadPicture(0, front_end_ids::BACKGROUND, &m_background);
    for (std::int32_t k = 0; k < front_end_ids::ANIMATION_FRAME_COUNT; ++k) {
        kernel.loadPicture(0, front_end_ids::FIRST_ANIMATION_FRAME + k, &m_frames[k]);
    }
    // The cover is a solid black (0) picture the size of the screen, which the fades draw with
    // alpha.
    m_cover.createSolid(static_cast<std::uint32_t>(kernel.m_nScreenWidth),
                        static_cast<std::uint32_t>(kernel.m_nScreenHeight), 0);
}

void MenuBackdrop::drawBackground(GameKernel& kernel) const
{
    drawPicture(kernel, m_background, 0, 0);
}

void MenuBackdrop::drawAnimationFrame(GameKernel& kernel, std::int32_t nFrame) const
{
    // The modulo lets callers pass a running frame counter: frame 12 of ten frames draws frame 2.
    drawPicture(kernel, m_frames[nFrame % front_end_ids::ANIMATION_FRAME_COUNT], 0, 0);
}

void MenuBackdrop::drawStill(GameKernel& kernel) const
{
    fillScreenBlack(kernel);
    drawBackground(kernel);
    drawAnimationFrame(kernel, 0);
}

void fillScreenBlack(GameKernel& kernel)
{
    if (kernel.m_pCanvas != nullptr) {
        const FillRectDesc fill{0, 0, 0, 0, 0, 0, kernel.m_nScreenWidth, kernel.m_nScreenHeight};
        kernel.m_pCanvas->FillRect(&fill);
    }
}

void drawPicture(GameKernel& kernel, const Picture& picture, std::int32_t x, std::int32_t y)
{
    if (kernel.m_pCanvas != nullptr && picture.m_pData != nullptr) {
        kernel.m_pCanvas->Draw(x, y, &picture, nullptr);
    }
}

void drawPictureAlpha(GameKernel& kernel, const Picture& picture, std::int32_t x, std::int32_t y, std::int32_t nAlpha)
{
    if (kernel.m_pCanvas != nullptr && picture.m_pData != nullptr && nAlpha > 0) {
        // Alpha is clamped to 256, so a fade that keeps counting past it stays fully covered, and
        // an alpha of 0 or less draws nothing.
        const DrawEffect effect{DRAWEFFECT_ALPHA, 0, static_cast<std::uint16_t>(nAlpha > 256 ? 256 : nAlpha), nullptr};
        kernel.m_pCanvas->Draw(x, y, &picture, &effect);
    }
}

bool fadeThroughCover(GameKernel& kernel, const Picture& cover, const std::function<void()>& drawStill,
                      std::int32_t nFirst, std::int32_t nStep, std::int32_t nFrames)
{
    // With nFirst 249, nStep -6 and 42 frames, the cover goes 249, 243 and so on down to 3,
    // revealing the still picture. The quit check comes before each frame, so a quit stops the
    // fade at once.
    for (std::int32_t k = 0; k < nFrames; ++k) {
        if (kernel.isQuitRequested()) {
            return false;
        }
        drawStill();
        drawPictureAlpha(kernel, cover, 0, 0, nFirst + k * nStep);
        kernel.presentFrame();
    }
    return !kernel.isQuitRequested();
}

void queueVoiceClips(GameKernel& kernel, const std::int32_t* pClips, std::size_t nCount)
{
    for (std::size_t i = 0; i < nCount; ++i) {
        kernel.pushVoiceClip(pClips[i]);
    }
}

bool MenuRegions::add(GameKernel& kernel, const Picture* const* ppMasks, const std::int32_t* pX,
                      const std::int32_t* pY, std::int32_t nCount)
{
    m_nCount = 0;
    // m_nCount is reset first, so a refused call leaves nothing for remove or hitTest to use. The
    // limit of six is the size of m_regions.
    if (kernel.m_pUIBuffer == nullptr || nCount > 6) {
        return false;
    }
    // All ids are taken before any region is registered, so a refused id returns before any region
    // reaches the buffer.
    for (std::int32_t i = 0; i < nCount; ++i) {
        std::int32_t nId = -1;
        kernel.m_pUIBuffer->AllocRegionId(&nId);
        if (nId < 0) {
            return false;
        }
        m_regions[i] = UIRegion{0, nId, ppMasks[i], pX[i], pY[i]};
    }
    for (std::int32_t i = 0; i < nCount; ++i) {
        // A mask that did not load leaves its spot unhittable.
        kernel.m_pUIBuffer->AddRegion(&m_regions[i]);
    }
    m_nCount = nCount;
    return true;
}

void MenuRegions::remove(GameKernel& kernel)
{
    for (std::int32_t i = 0; i < m_nCount && kernel.m_pUIBuffer != nullptr; ++i) {
        kernel.m_pUIBuffer->RemoveRegion(&m_regions[i]);
    }
    m_nCount = 0;
}

std::int32_t MenuRegions::spotOf(std::int32_t nId) const
{
    for (std::int32_t i = 0; i < m_nCount; ++i) {
        if (m_regions[i].nId == nId) {
            return i;
        }
    }
    return -1;
}

std::int32_t MenuRegions::hitTest(GameKernel& kernel, std::int32_t x, std::int32_t y) const
{
    std::int32_t nId = -1;
    // A failed HitTest, or a point outside every region, gives -1, which callers treat as no spot.
    if (kernel.m_pUIBuffer == nullptr || kernel.m_pUIBuffer->HitTest(x, y, &nId) != K_OK) {
        return -1;
    }
    return spotOf(nId);
}

void reportRegionError(GameKernel& kernel)
{
    kernel.m_messageBox(kernel.m_hWnd, "UIBuffer Error!", "ERROR", MB_OK);
}

void mousePosition(GameKernel& kernel, std::int32_t& x, std::int32_t& y)
{
    const std::uint32_t nPosition = kernel.m_pInput != nullptr ? kernel.m_pInput->GetMousePosition() : 0;
    // The low 16 bits hold x and the high 16 bits hold y, each read as signed, so 0xFFFF becomes
    // -1. With no input device both are 0.
    x = static_cast<std::int16_t>(nPosition & 0xFFFF);
    y = static_cast<std::int16_t>(nPosition >> 16);
}
