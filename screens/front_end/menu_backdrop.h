#pragma once
// What the hot-spot menus of the front end share: the backdrop with its
// animation, the black cover they fade through, their hit regions in the
// kernel's UI buffer and the small drawing steps of every frame.
#include <cstddef>
#include <cstdint>
#include <functional>

#include "IKEUIBuffer.h"
#include "pictures/picsource.h"

class GameKernel;

// Frames of a fade through the black cover: 249 down to 3, or 0 up to 252.
constexpr std::int32_t FADE_FRAMES = 42;
constexpr std::int32_t FADE_OUT_FRAMES = 43;
constexpr std::int32_t FADE_STEP = 6;

class MenuBackdrop
{
public:
    // The background, the ten animation frames and the screen-sized cover.
    void load(GameKernel& kernel);
    void drawBackground(GameKernel& kernel) const;
    void drawAnimationFrame(GameKernel& kernel, std::int32_t nFrame) const;
    // Fills the canvas black first.
    void drawStill(GameKernel& kernel) const;

    Picture m_background;
    Picture m_frames[10];
    Picture m_cover;
};

// Fills the whole screen black.
void fillScreenBlack(GameKernel& kernel);
void drawPicture(GameKernel& kernel, const Picture& picture, std::int32_t x, std::int32_t y);
void drawPictureAlpha(GameKernel& kernel, const Picture& picture, std::int32_t x, std::int32_t y, std::int32_t nAlpha);

// nFrames frames: drawStill, then the cover at alpha nFirst + k * nStep, then
// present. False when the game was asked to quit meanwhile.
bool fadeThroughCover(GameKernel& kernel, const Picture& cover, const std::function<void()>& drawStill,
                      std::int32_t nFirst, std::int32_t nStep, std::int32_t nFrames);

void queueVoiceClips(GameKernel& kernel, const std::int32_t* pClips, std::size_t nCount);

// A menu's hit regions: one per spot, the spot's normal picture as its mask.
class MenuRegions
{
public:
    // Takes an id for every spot and registers its region; false (nothing
    // registered) when the UI buffer refuses an id.
    bool add(GameKernel& kernel, const Picture* const* ppMasks, const std::int32_t* pX, const std::int32_t* pY,
             std::int32_t nCount);
    void remove(GameKernel& kernel);
    // The spot (0-based) whose region id is nId, or -1.
    std::int32_t spotOf(std::int32_t nId) const;
    // The spot under (x, y), or -1.
    std::int32_t hitTest(GameKernel& kernel, std::int32_t x, std::int32_t y) const;

private:
    UIRegion m_regions[6] = {};
    std::int32_t m_nCount = 0;
};

// The "UIBuffer Error!" box of a menu whose regions were refused.
void reportRegionError(GameKernel& kernel);

// The mouse position of the last input update.
void mousePosition(GameKernel& kernel, std::int32_t& x, std::int32_t& y);
