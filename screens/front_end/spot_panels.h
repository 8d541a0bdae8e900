#pragma once
// The hot spots of the title and city menus: each has a normal picture
// (also its hit mask), a hover picture and a description panel that rises
// 10 pixels a frame while the spot is hovered and sinks back when it is
// left. Every picture is screen-sized and drawn at the origin.
#include <cstdint>

#include "pictures/picsource.h"
#include "screens/front_end/front_end_ids.h"

class GameKernel;

class SpotPanels
{
public:
    void load(GameKernel& kernel, const front_end_ids::SpotPictures* pIds, std::int32_t nCount,
              std::uint32_t nRestOffset);
    void drawNormal(GameKernel& kernel) const;
    // One frame of hovering: the spot nHovered (or -1) lit and its panel
    // rising; sound effect 1 when a spot is entered.
    void drawRising(GameKernel& kernel, std::int32_t nHovered);

    std::int32_t m_nCount = 0;
    std::uint32_t m_nRestOffset = 300;
    Picture m_normal[6];
    Picture m_hover[6];
    Picture m_panel[6];
    std::uint32_t m_anOffset[6] = {};
    std::uint8_t m_abLatch[6] = {};
};
