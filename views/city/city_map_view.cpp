/*
 * Runs the city map screen where the player picks a store site. A view hooks its minimap into the
 * shared city pictures and unhooks it when destroyed. Each frame, input goes to the info panel
 * first, and to the map only when no panel control is hot or captured. The map step tracks the
 * cursor, lets the minimap act and edge-scrolls; on a fresh press over a map cell it runs the site
 * dialog and builds the store. drawFrame then moves the cars and draws the city with the cursor's
 * cell marked, and runSitePicker drives these steps through the modal loop until a site is chosen.
 */
#include "views/city/city_map_view.h"

#include "IKDirectInput.h"
#include "kernel/city_kernel_host.h"
#include "kernel/game_kernel.h"
#include "kernel/game_world.h"
#include "simulation/city/site_rules.h"
#include "simulation/store_sites.h"
#include "ui/modal_loop.h"
#include "views/city/city_view_ids.h"
#include "views/city/site_info_dialog.h"
#include "win32/time.h"

namespace {
constexpr std::int32_t CAR_LIMIT = 200;
constexpr std::int32_t FIRST_STORE_SURVEY_RADIUS = 20;

CityPoint unpackPoint(std::uint32_t nPosition)
{
    // The low 16 bits are x and the high 16 bits are y, each read as signed.
    return CityPoint{static_cast<std::int16_t>(nPosition & 0xFFFF), static_cast<std::int16_t>(nPosition >> 16)};
}
} // namespace

// Needs the kernel's world and its city map; runFirstSitePicker checks both before building a
// view.
CityMapView::CityMapView(GameKernel& kernel, std::int32_t nSurveyRadius)
    : CityMapView(kernel, *kernel.m_pGameWorld->m_pCityMap, static_cast<CityPictures&>(*kernel.getCityPictures()),
                  nSurveyRadius)
{
}

CityMapView::CityMapView(GameKernel& kernel, CityMap& map, CityPictures& pictures, std::int32_t nSurveyRadius)
    : m_nSurveyRadius(nSurveyRadius), m_kernel(kernel), m_map(map), m_pictures(pictures), m_renderer(map, pictures)
{
    // With no player, the chain kind and the land price keep their initial values.
    if (const Company* pPlayer = getPlayerCompany()) {
        m_nChainKind = mapCompanyType(pPlayer->m_nCompanyType);
        m_fLandPrice = kernel.m_pGameWorld->getLandPriceFactor();
    }
    // Without its background picture the minimap stays empty.
    m_kernel.loadPicture(CITY_VIEW_GROUP, PIC_MINIMAP_BACK, &m_minimapBackground);
    m_minimap.init(map, m_nChainKind);
    m_pictures.m_pMinimap = &m_minimap;
    m_pictures.m_pMinimapBackground = &m_minimapBackground;
    // The minimap is built only after the pictures hold pointers to it and to its background.
    m_pictures.buildMinimap(map);
    m_pInfoPanel = std::make_unique<CityCellInfoPanel>(kernel, map, nSurveyRadius);
    m_pSiteDialog = std::make_unique<SiteInfoDialog>(kernel, *this, map, nSurveyRadius);
}

CityMapView::~CityMapView()
{
    // Cleared so the pictures keep no pointers into a destroyed view.
    m_pictures.m_pMinimap = nullptr;
    m_pictures.m_pMinimapBackground = nullptr;
}

Company* CityMapView::getPlayerCompany() const
{
    return m_kernel.m_pGameWorld != nullptr ? m_kernel.m_pGameWorld->m_pPlayerCompany : nullptr;
}

bool CityMapView::isSiteBuildable(std::int32_t x, std::int32_t y) const
{
    return ::isSiteBuildable(m_map, x, y);
}

void CityMapView::drawBuildingPicture(std::int32_t nKind, std::int32_t sx, std::int32_t sy)
{
    if (nKind >= 0) {
        m_renderer.drawWholeBuilding(m_kernel.m_pCanvas, nKind, sx, sy, 256);
    }
}

void CityMapView::trackCursorCell(const CityPoint* pCell, bool bDrawPanel)
{
    ICanvas* pCanvas = m_kernel.m_pCanvas;
    // Pure drawing, and the city's frame cache belongs to the shown canvas.
    if (m_kernel.m_bFrameUnseen == 0) {
        m_renderer.drawCity(pCanvas, true);
        m_minimap.draw(pCanvas);
    }
    if (pCell != nullptr && m_map.isInMap(pCell->x, pCell->y)) {
        // A cell without a site marker gets a plain footprint frame.
        if (!m_renderer.drawSiteMarker(pCanvas, pCell->x, pCell->y)) {
            m_renderer.drawFootprintFrame(pCanvas, pCell->x, pCell->y, 1, 1, 0);
        }
        if (m_nPlacementMode) {
            // The last argument picks the frame's look: 0 for a buildable cell, 1 otherwise.
            m_renderer.drawFootprintFrame(pCanvas, pCell->x, pCell->y, 1, 1,
                                          isSiteBuildable(pCell->x, pCell->y) ? 0 : 1);
            const CityPoint anchor = m_map.cellAnchor(pCell->x, pCell->y);
            // The anchor is in map coordinates; subtracting the view's corner puts the ghost on
            // the screen.
            m_renderer.drawBuildingGhost(pCanvas, m_nChainKind, anchor.x - m_map.m_view.x,
                                         anchor.y - m_map.m_view.y);
        }
        m_pInfoPanel->showCell(*pCell);
    }
    if (bDrawPanel) {
        m_pInfoPanel->drawControls(pCanvas, nullptr);
    }
}

std::uint8_t CityMapView::handleInput(std::uint8_t nButtons, CityPoint point, std::uint8_t& bSiteChosen,
                                      std::uint8_t& bOverPanel, std::uint8_t& bCellValid, std::uint8_t& bMapHandled)
{
    // All four outputs start at 0, so a caller reads no value left over from an earlier frame.
    bSiteChosen = bOverPanel = bCellValid = bMapHandled = 0;
    m_pInfoPanel->dispatchInput(nButtons, point.x, point.y, 0);
    if (m_pInfoPanel->m_pHotControl != nullptr || m_pInfoPanel->m_pCapturedControl != nullptr) {
        bOverPanel = 1;
        // The button state is kept even when the panel takes the mouse, so a button pressed over
        // the panel and held onto the map does not count as a press there.
        m_bWasDown = (nButtons & 1) != 0;
        return 1;
    }
    return handleMapInput(nButtons, point, bSiteChosen, bCellValid, bMapHandled);
}

std::uint8_t CityMapView::handleMapInput(std::uint8_t nButtons, CityPoint point, std::uint8_t& bSiteChosen,
                                         std::uint8_t& bCellValid, std::uint8_t& bMapHandled)
{
    m_map.trackPoint(nButtons, point);
    bMapHandled = m_minimap.handleMouse(nButtons, point) ? 1 : 0;
    m_map.edgeScroll();
    const bool bDown = (nButtons & 1) != 0;
    // A press, not a held button, opens the dialog: the button may still be
    // down from the click that ended the screen before.
    const bool bPressed = bDown && !m_bWasDown;
    m_bWasDown = bDown;
    // m_bWasDown is already updated here, so a click taken by the minimap still counts as held on
    // the next frame.
    if (bMapHandled) {
        return 1;
    }
    const CityPoint cell = m_map.getCursorCell();
    if (!m_map.isInMap(cell.x, cell.y)) {
        // 0 means the cursor is off the map; 1 means the map or the minimap dealt with it.
        return 0;
    }
    bCellValid = 1;
    // The store is built only when the dialog returns true, and only a successful build sets
    // bSiteChosen; the panel is then told to ignore held buttons.
    if (bPressed && m_pSiteDialog->run(cell) && buildStoreAt(cell)) {
        bSiteChosen = 1;
        m_pInfoPanel->ignoreHeldButtons();
    }
    return 1;
}

bool CityMapView::buildStoreAt(CityPoint cell)
{
    if (!m_map.isInMap(cell.x, cell.y)) {
        return false;
    }
    // With a player, the store is opened through the world; a null result returns false and leaves
    // m_lastBuilt unchanged.
    if (Company* pPlayer = getPlayerCompany()) {
        GameWorld& world = *m_kernel.m_pGameWorld;
        if (openStoreAtSite(world.m_pRivalManager, m_map, cell, *pPlayer, world.getLandPriceFactor(), world.m_date) ==
            nullptr) {
            return false;
        }
    } else {
        // Without a player, the cost is taken from m_nCash, and the car sources and minimap are
        // rebuilt from the changed map; nValue is filled but not read.
        std::int64_t nValue = 0;
        m_nCash -= placeStoreBuilding(m_map, cell.x, cell.y, m_fLandPrice, m_nChainKind, nValue);
        m_map.findCarSources();
        m_pictures.buildMinimap(m_map);
    }
    m_lastBuilt = cell;
    return true;
}

void CityMapView::drawFrame(std::uint8_t nResult, std::uint8_t bCellValid)
{
    m_kernel.fillScreen(0x000000);
    // Cars are spawned up to CAR_LIMIT (200) and moved by the current time before the city is
    // drawn.
    m_map.spawnCars(CAR_LIMIT);
    m_map.moveCars(timeGetTime());
    const CityPoint cell = m_map.getCursorCell();
    // The cursor cell is marked only when input returned 1 with a valid cell; the panel is left
    // for the caller to draw.
    trackCursorCell(nResult == 1 && bCellValid ? &cell : nullptr, false);
}

bool CityMapView::runSitePickerFrame()
{
    IKDirectInput* pInput = m_kernel.m_pInput;
    pInput->Update();
    const std::uint8_t nButtons = pInput->GetButtons();
    std::uint8_t bSiteChosen = 0, bOverPanel = 0, bCellValid = 0, bMapHandled = 0;
    const std::uint8_t nResult = handleInput(nButtons, unpackPoint(pInput->GetMousePosition()), bSiteChosen,
                                             bOverPanel, bCellValid, bMapHandled);
    drawFrame(nResult, bCellValid);
    m_pInfoPanel->drawControls(m_kernel.m_pCanvas, nullptr);
    std::int32_t nCursor = CURSOR_ARROW;
    // Over the panel the cursor takes the drag shapes, over the map or minimap the active shapes,
    // and otherwise the arrow; a held first button picks the held variant.
    if (nResult == 1 && bOverPanel) {
        nCursor = (nButtons & 1) ? CURSOR_DRAGGING : CURSOR_DRAG;
    } else if (bCellValid || bMapHandled) {
        nCursor = (nButtons & 1) ? CURSOR_ACTIVE_HELD : CURSOR_ACTIVE;
    }
    m_kernel.drawCursor(nCursor, 0);
    m_kernel.presentFrame();
    // True only on the frame a store was built.
    return bSiteChosen != 0;
}

bool CityMapView::runSitePicker()
{
    IKDirectInput* pInput = m_kernel.m_pInput;
    // Without an input device the picker does not run and no site is chosen.
    if (pInput == nullptr) {
        return false;
    }
    std::uint8_t bSiteChosen = 0, bCellValid = 0, bMapHandled = 0;
    std::uint8_t nResult = 0;
    std::uint8_t nButtons = 0;
    ModalLoopSteps steps;
    // The panel had the mouse first; the map takes it when the panel did not.
    steps.afterInput = [&] {
        nButtons = pInput->GetButtons();
        bCellValid = bMapHandled = 0;
        const bool bOverPanel =
            m_pInfoPanel->m_pHotControl != nullptr || m_pInfoPanel->m_pCapturedControl != nullptr;
        nResult = bOverPanel ? 1
                             : handleMapInput(nButtons, unpackPoint(pInput->GetMousePosition()), bSiteChosen,
                                              bCellValid, bMapHandled);
        // Over the panel the map step is skipped, so the held state is recorded here to keep press
        // detection right.
        if (bOverPanel) {
            m_bWasDown = (nButtons & 1) != 0;
        }
    };
    steps.drawBackground = [&] { drawFrame(nResult, bCellValid); };
    steps.cursorShape = [&](std::uint8_t nHeld) {
        if (m_pInfoPanel->m_pHotControl != nullptr || m_pInfoPanel->m_pCapturedControl != nullptr) {
            return (nHeld & 1) ? CURSOR_DRAGGING : CURSOR_DRAG;
        }
        if (bCellValid || bMapHandled) {
            return (nHeld & 1) ? CURSOR_ACTIVE_HELD : CURSOR_ACTIVE;
        }
        return CURSOR_ARROW;
    };
    // afterInput never resets bSiteChosen, so once a store is built the loop finishes.
    steps.isFinished = [&] { return bSiteChosen != 0; };
    // The panel is told to ignore buttons already held when the loop starts.
    m_pInfoPanel->ignoreHeldButtons();
    // Only a Finished end counts as a chosen site; any other end returns false.
    return runModalLoop(m_kernel, *m_pInfoPanel, steps) == ModalLoopEnd::Finished;
}

ICityPictures* makeCityPictures(GameKernel& kernel)
{
    return new CityPictures(kernel.getCityHost());
}

bool runFirstSitePicker(GameKernel& kernel)
{
    // The view's constructor dereferences the world, its city map and the pictures, so a missing
    // one returns false before any view is built.
    if (kernel.m_pGameWorld == nullptr || kernel.m_pGameWorld->m_pCityMap == nullptr ||
        kernel.getCityPictures() == nullptr) {
        return false;
    }
    CityMapView view(kernel, FIRST_STORE_SURVEY_RADIUS);
    // Placement mode adds the buildability frame and the building ghost under the cursor.
    view.setPlacementMode(1);
    return view.runSitePicker();
}
