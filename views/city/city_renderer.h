#pragma once
// Drawing the city into the kernel's canvas: the ground, the cars and the
// building slices of the visible cells in depth order, their shadows, and
// the frames and whole buildings put over the map.
#include <cstdint>
#include <memory>
#include <vector>

#include "views/city/city_frame_cache.h"
#include "views/city/city_pictures.h"

class ICanvas;

// How far a cell's draws may reach from its anchor, each way.
struct CityCellReach
{
    std::int32_t nLeft = 0;
    std::int32_t nRight = 0;
    std::int32_t nUp = 0;
    std::int32_t nDown = 0;
};

class CityRenderer
{
public:
    CityRenderer(const CityMap& map, const CityPictures& pictures) : m_map(map), m_pictures(pictures) {}

    // The ground, then cars, slices and shadows cell by cell. A renderer kept
    // from frame to frame keeps the still part of an unchanged view.
    void drawCity(ICanvas* pCanvas, bool bDraw) const;
    // The frame drawCity draws; its items stay valid until the next call
    // of either. The ground is null when the pictures have none.
    CityFrameScene listFrame() const;
    void drawFootprintFrame(ICanvas* pCanvas, std::int32_t x, std::int32_t y, std::int32_t nWidth,
                            std::int32_t nDepth, std::int32_t nType) const;
    bool drawSiteMarker(ICanvas* pCanvas, std::int32_t x, std::int32_t y) const;
    // The building covering the cell drawn whole at its anchor with its
    // building frame; false when no known building covers the cell.
    bool drawBuildingMarked(ICanvas* pCanvas, std::int32_t x, std::int32_t y) const;
    void drawBuildingAt(ICanvas* pCanvas, std::int32_t x, std::int32_t y, std::int32_t nKind) const;
    // The whole building with its anchor point on the screen point, blended.
    void drawBuildingGhost(ICanvas* pCanvas, std::int32_t nKind, std::int32_t sx, std::int32_t sy) const;
    // The whole building with its anchor point on a screen point.
    void drawWholeBuilding(ICanvas* pCanvas, std::int32_t nKind, std::int32_t sx, std::int32_t sy,
                           std::uint16_t nAlpha) const;

private:
    void drawPair(ICanvas* pCanvas, const PicturePair& pair, std::int32_t sx, std::int32_t sy) const;
    // The draws of the visible cells in order, into m_items.
    void listCityItems() const;
    // For the picture set as it is now.
    const CityCellReach& cellReach() const;
    void listCar(const CityCar& car, std::int32_t sx, std::int32_t sy) const;
    void listOnScreen(const CityDrawItem& item) const;
    // A cell's anchor on the screen.
    void screenAnchor(std::int32_t x, std::int32_t y, std::int32_t& sx, std::int32_t& sy) const;

    const CityMap& m_map;
    const CityPictures& m_pictures;
    mutable std::vector<CityDrawItem> m_items; // kept for its storage
    mutable std::unique_ptr<CityFrameCache> m_pFrameCache;
    mutable CityCellReach m_reach;
    mutable std::uint32_t m_nReachGeneration = 0;
    mutable bool m_bReachKnown = false;
};
