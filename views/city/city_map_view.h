#pragma once
// The city map view: the map under the mouse with the cell or building
// under the cursor marked, the cell information panel, scrolling at the
// screen edges, and a click that opens the site dialog to buy a store site.
#include <cstdint>
#include <memory>

#include "views/city/city_info_panel.h"
#include "views/city/city_minimap.h"
#include "views/city/city_renderer.h"

class Company;
class GameKernel;
class SiteInfoDialog;

class CityMapView
{
public:
    // The game world's city with the kernel's city pictures; both must exist.
    CityMapView(GameKernel& kernel, std::int32_t nSurveyRadius);
    CityMapView(GameKernel& kernel, CityMap& map, CityPictures& pictures, std::int32_t nSurveyRadius);
    ~CityMapView();
    CityMapView(const CityMapView&) = delete;
    CityMapView& operator=(const CityMapView&) = delete;

    void setPlacementMode(std::uint8_t nMode) { m_nPlacementMode = nMode; }
    std::uint8_t getPlacementMode() const { return m_nPlacementMode; }
    // Renders the map and marks the cell (none when null); the panel shows
    // the cell and is drawn when bDrawPanel.
    void trackCursorCell(const CityPoint* pCell, bool bDrawPanel);
    std::uint8_t handleInput(std::uint8_t nButtons, CityPoint point, std::uint8_t& bSiteChosen,
                             std::uint8_t& bOverPanel, std::uint8_t& bCellValid, std::uint8_t& bMapHandled);
    // The modal loop until a site was bought (or the game is quitting);
    // true when a site was bought.
    bool runSitePicker();
    // One pass of the site picker's loop; true when a site was bought.
    bool runSitePickerFrame();
    bool isSiteBuildable(std::int32_t x, std::int32_t y) const;
    // Opens the player's store on the cell at the world's land price.
    bool buildStoreAt(CityPoint cell);
    // A whole building of the kind with its anchor on the screen point; no
    // kind (-1) draws nothing.
    void drawBuildingPicture(std::int32_t nKind, std::int32_t sx, std::int32_t sy);

    CityCellInfoPanel& getInfoPanel() { return *m_pInfoPanel; }
    SiteInfoDialog& getSiteDialog() { return *m_pSiteDialog; }

    std::int32_t m_nSurveyRadius;
    // The player's chain kind; cash and land price stand in when the game
    // world has no player company (tools and tests of the map alone).
    std::int32_t m_nChainKind = 0;
    std::int64_t m_nCash = 1000000;
    float m_fLandPrice = 1.0f;
    CityPoint m_lastBuilt{-1, -1};
    CityMinimap m_minimap;
    Picture m_minimapBackground;

private:
    Company* getPlayerCompany() const;
    // The input half of one frame, after the panel had the mouse.
    std::uint8_t handleMapInput(std::uint8_t nButtons, CityPoint point, std::uint8_t& bSiteChosen,
                                std::uint8_t& bCellValid, std::uint8_t& bMapHandled);
    void drawFrame(std::uint8_t nResult, std::uint8_t bCellValid);

    GameKernel& m_kernel;
    CityMap& m_map;
    CityPictures& m_pictures;
    CityRenderer m_renderer;
    std::unique_ptr<CityCellInfoPanel> m_pInfoPanel;
    std::unique_ptr<SiteInfoDialog> m_pSiteDialog;
    std::uint8_t m_nPlacementMode = 0;
    bool m_bWasDown = false;
};

// The scene entries of the city views: the kernel's city pictures, and the
// first store's site picked on the game world's city.
ICityPictures* makeCityPictures(GameKernel& kernel);
bool runFirstSitePicker(GameKernel& kernel);
