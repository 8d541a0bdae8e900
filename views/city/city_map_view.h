#pragma once
// The city map view: the map under the mouse with the cell or building
// under the cursor marked, scrolling at the screen edges, and a click on a
// buildable cell that opens a store of the player's chain there.
#include <cstdint>

#include "views/city/city_minimap.h"
#include "views/city/city_renderer.h"

class GameKernel;

class CityMapView
{
public:
    CityMapView(GameKernel& kernel, CityMap& map, CityPictures& pictures, std::int32_t nSurveyRadius);
    ~CityMapView();
    CityMapView(const CityMapView&) = delete;
    CityMapView& operator=(const CityMapView&) = delete;

    void setPlacementMode(std::uint8_t nMode) { m_nPlacementMode = nMode; }
    std::uint8_t getPlacementMode() const { return m_nPlacementMode; }
    // Renders the map and marks the cell (none when null).
    void trackCursorCell(const CityPoint* pCell, bool bDrawPanel);
    std::uint8_t handleInput(std::uint8_t nButtons, CityPoint point, std::uint8_t& bSiteChosen,
                             std::uint8_t& bOverPanel, std::uint8_t& bCellValid, std::uint8_t& bMapHandled);
    // One pass of the site picker's loop; true when a site was bought.
    bool runSitePickerFrame();
    bool isSiteBuildable(std::int32_t x, std::int32_t y) const;
    // Puts the player's store building on the cell and pays its price.
    bool buildStoreAt(CityPoint cell);

    std::int32_t m_nSurveyRadius;
    // The player's chain kind and cash until the company is reached here.
    std::int32_t m_nChainKind = 0;
    std::int64_t m_nCash = 1000000;
    float m_fLandPrice = 1.0f;
    CityPoint m_lastBuilt{-1, -1};
    CityMinimap m_minimap;
    Picture m_minimapBackground;

private:
    GameKernel& m_kernel;
    CityMap& m_map;
    CityPictures& m_pictures;
    CityRenderer m_renderer;
    std::uint8_t m_nPlacementMode = 0;
    bool m_bWasDown = false;
};
