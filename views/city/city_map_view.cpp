#include "views/city/city_map_view.h"

#include "IKDirectInput.h"
#include "kernel/game_kernel.h"
#include "simulation/city/site_rules.h"
#include "win32/time.h"

CityMapView::CityMapView(GameKernel& kernel, CityMap& map, CityPictures& pictures, std::int32_t nSurveyRadius)
    : m_nSurveyRadius(nSurveyRadius), m_kernel(kernel), m_map(map), m_pictures(pictures), m_renderer(map, pictures)
{
    // Background picture 1815 of group 0; without it the minimap stays empty.
    m_kernel.loadPicture(0, 1815, &m_minimapBackground);
    m_minimap.init(map, m_nChainKind);
    m_pictures.m_pMinimap = &m_minimap;
    m_pictures.m_pMinimapBackground = &m_minimapBackground;
    m_pictures.buildMinimap(map);
}

CityMapView::~CityMapView()
{
    m_pictures.m_pMinimap = nullptr;
    m_pictures.m_pMinimapBackground = nullptr;
}

bool CityMapView::isSiteBuildable(std::int32_t x, std::int32_t y) const
{
    return ::isSiteBuildable(m_map, x, y);
}

void CityMapView::trackCursorCell(const CityPoint* pCell, bool)
{
    ICanvas* pCanvas = m_kernel.m_pCanvas;
    m_renderer.drawCity(pCanvas, true);
    m_minimap.draw(pCanvas);
    if (!pCell || !m_map.isInMap(pCell->x, pCell->y)) {
        return;
    }
    if (!m_renderer.drawSiteMarker(pCanvas, pCell->x, pCell->y)) {
        m_renderer.drawFootprintFrame(pCanvas, pCell->x, pCell->y, 1, 1, 0);
    }
    if (m_nPlacementMode) {
        m_renderer.drawFootprintFrame(pCanvas, pCell->x, pCell->y, 1, 1, isSiteBuildable(pCell->x, pCell->y) ? 0 : 1);
        const CityPoint anchor = m_map.cellAnchor(pCell->x, pCell->y);
        m_renderer.drawBuildingGhost(pCanvas, m_nChainKind, anchor.x - m_map.m_view.x, anchor.y - m_map.m_view.y);
    }
}

std::uint8_t CityMapView::handleInput(std::uint8_t nButtons, CityPoint point, std::uint8_t& bSiteChosen,
                                      std::uint8_t& bOverPanel, std::uint8_t& bCellValid, std::uint8_t& bMapHandled)
{
    bSiteChosen = bOverPanel = bCellValid = bMapHandled = 0;
    m_map.trackPoint(nButtons, point);
    bMapHandled = m_minimap.handleMouse(nButtons, point) ? 1 : 0;
    m_map.edgeScroll();
    if (bMapHandled) {
        m_bWasDown = (nButtons & 1) != 0;
        return 1;
    }
    const CityPoint cell = m_map.getCursorCell();
    const bool bDown = (nButtons & 1) != 0;
    const bool bPressed = bDown && !m_bWasDown;
    m_bWasDown = bDown;
    if (!m_map.isInMap(cell.x, cell.y)) {
        return 0;
    }
    bCellValid = 1;
    // A press, not a held button, buys: the site dialog's confirmation
    // stands here until the dialog is built.
    if (bPressed && buildStoreAt(cell)) {
        bSiteChosen = 1;
    }
    return 1;
}

bool CityMapView::buildStoreAt(CityPoint cell)
{
    if (!isSiteBuildable(cell.x, cell.y) ||
        getSitePrice(m_map, cell.x, cell.y, m_fLandPrice, m_nChainKind) > m_nCash) {
        return false;
    }
    std::int64_t nValue = 0;
    m_nCash -= placeStoreBuilding(m_map, cell.x, cell.y, m_fLandPrice, m_nChainKind, nValue);
    m_lastBuilt = cell;
    m_map.findCarSources();
    m_pictures.buildMinimap(m_map);
    return true;
}

bool CityMapView::runSitePickerFrame()
{
    IKDirectInput* pInput = m_kernel.m_pInput;
    pInput->Update();
    const std::uint8_t nButtons = pInput->GetButtons();
    const std::uint32_t nPosition = pInput->GetMousePosition();
    const CityPoint point{static_cast<std::int16_t>(nPosition & 0xFFFF), static_cast<std::int16_t>(nPosition >> 16)};
    std::uint8_t bSiteChosen = 0, bOverPanel = 0, bCellValid = 0, bMapHandled = 0;
    const std::uint8_t nResult = handleInput(nButtons, point, bSiteChosen, bOverPanel, bCellValid, bMapHandled);
    m_kernel.fillScreen(0x000000);
    m_map.spawnCars(200);
    m_map.moveCars(timeGetTime());
    const CityPoint cell = m_map.getCursorCell();
    trackCursorCell(nResult == 1 && bCellValid ? &cell : nullptr, true);
    const std::int32_t nCursor = (bCellValid || bMapHandled) ? ((nButtons & 1) ? 2 : 1) : 0;
    m_kernel.drawCursor(nCursor, 0);
    m_kernel.presentFrame();
    return bSiteChosen != 0;
}
