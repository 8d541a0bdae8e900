#pragma once
// The overview of the whole city over the map: a 2 x 2 block per cell in
// its zone's colour, stores in white (the player's) or red, and a frame
// around the part on the screen. A left click moves the view there; the
// right button drags the minimap. Its position is the city map's.
#include <cstdint>

#include "pictures/picsource.h"
#include "simulation/city/city_map.h"

class ICanvas;

constexpr std::int32_t MINIMAP_WIDTH = 244;
constexpr std::int32_t MINIMAP_HEIGHT = 121;

class CityMinimap
{
public:
    void init(CityMap& map, std::int32_t nChainKind);
    // Paints the cells over the background; without one the picture stays empty.
    void build(const Picture* pBackground);
    void draw(ICanvas* pCanvas) const;
    // True when the point lies on the minimap.
    bool handleMouse(std::uint8_t nButtons, CityPoint point);
    void clickToView(std::uint8_t nButtons, CityPoint point);
    // The view frame's size for a map.
    static void viewFrameSize(std::int32_t nWidth, std::int32_t nHeight, std::int32_t& nFrameWidth,
                              std::int32_t& nFrameHeight);

    Picture m_picture;
    CityMap* m_pMap = nullptr;
    std::int16_t m_nDragX = 0;
    std::int16_t m_nDragY = 0;
    bool m_bDragging = false;
    std::int32_t m_nChainKind = 0;
};
