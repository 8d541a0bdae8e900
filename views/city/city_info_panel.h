#pragma once
// The panel at the top of the city map that follows the cell under the
// cursor: what stands there, how good a store site it is and what it costs.
#include <cstdint>
#include <string>

#include "pictures/picsource.h"
#include "simulation/city/city_map.h"
#include "ui/control.h"

class GameKernel;

// What the panel and the site dialog show of a cell.
struct SiteSurvey
{
    std::int32_t nScore = 0;
    std::int64_t nValue = 0;
    std::int64_t nPrice = 0;
    std::string sName; // Big5
    std::vector<SiteCount> rivalStores;
    std::vector<SiteCount> nuisances;
};

// Surveys the cell for the player's chain with the world's land price.
SiteSurvey surveySite(GameKernel& kernel, const CityMap& map, CityPoint cell, std::int32_t nRadius);

class CityCellInfoPanel : public Panel
{
public:
    CityCellInfoPanel(GameKernel& kernel, const CityMap& map, std::int32_t nSurveyRadius);
    ~CityCellInfoPanel();
    CityCellInfoPanel(const CityCellInfoPanel&) = delete;
    CityCellInfoPanel& operator=(const CityCellInfoPanel&) = delete;

    // Refreshes the lines when the cell differs from the last one shown.
    void showCell(CityPoint cell);
    std::int32_t getWidth() const { return static_cast<std::int32_t>(m_background.m_nWidth); }
    // How many cells were surveyed (a cell once while the cursor stays).
    std::uint32_t m_nSurveys = 0;

    GameKernel& m_kernel;
    const CityMap& m_map;
    std::int32_t m_nSurveyRadius;
    Picture m_background;
    Picture m_overlay;
    Picture m_scoreIcons[2];
    std::string m_texts[6];
    Picture m_lines[4];
    Control* m_pIcon = nullptr;
    CityPoint m_lastCell{-1, -1};
};
