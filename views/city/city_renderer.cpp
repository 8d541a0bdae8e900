/*
 * Builds and draws the city's frames and the marks put over the map. listCityItems walks the
 * visible cells in screen rows. It places each cell with screenAnchor and widens the scan by
 * cellReach, so draws that reach the screen from outside it are still listed. Cars, slices and
 * shadows pass through listOnScreen into the reused m_items. listFrame wraps those items with the
 * ground into a scene, which drawCity hands to a lazily made frame cache or, failing that, to
 * drawCityScene. The remaining methods draw footprint frames, whole buildings and site markers
 * straight onto the canvas.
 */
#include "views/city/city_renderer.h"

#include <algorithm>

#include "CanvasPicture.h"
#include "ICanvas.h"

namespace {

// The scan always covers at least these many rows and cells per row, however small the reach.
constexpr std::int32_t SCAN_ROWS = 50;
constexpr std::int32_t SCAN_CELLS = 14;
// The screen the scan is made for.
constexpr std::int32_t kScreenWidth = 800;
constexpr std::int32_t kScreenHeight = 600;
// How far a car's draw may stand from its cell's anchor, besides its picture's offset.
constexpr std::int32_t kCarShiftX = 64;
constexpr std::int32_t kCarShiftY = 48;

// Division rounding toward negative infinity, needed because row and cell offsets go negative:
// floorDiv(-17, 16) is -2 where plain division gives -1, while floorDiv(17, 16) is 1.
std::int32_t floorDiv(std::int32_t a, std::int32_t b)
{
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)) ? 1 : 0);
}

// A picture is drawn nOx left and nOy above the anchor, so it reaches nOx left and width - nOx
// right. With width 64 and nOx 20, that is left 20 and right 44. Each side keeps the largest value
// seen, and a null picture changes nothing.
void widenReach(CityCellReach& reach, const Picture* pPicture, std::int32_t nOx, std::int32_t nOy, std::int32_t nShiftX,
                std::int32_t nShiftY)
{
    if (pPicture == nullptr) {
        return;
    }
    reach.nLeft = std::max(reach.nLeft, nOx + nShiftX);
    reach.nRight = std::max(reach.nRight, pPicture->m_nWidth - nOx + nShiftX);
    reach.nUp = std::max(reach.nUp, nOy + nShiftY);
    reach.nDown = std::max(reach.nDown, pPicture->m_nHeight - nOy + nShiftY);
}

} // namespace

void CityRenderer::listOnScreen(const CityDrawItem& item) const
{
    // A draw off the screen changes no pixel of the frame.
    if (item.m_nX < kScreenWidth && std::int64_t{item.m_nX} + item.m_nWidth > 0 && item.m_nY < kScreenHeight &&
        std::int64_t{item.m_nY} + item.m_nHeight > 0) {
        // m_items is mutable, so these const methods can fill it.
        m_items.push_back(item);
    }
}

const CityCellReach& CityRenderer::cellReach() const
{
    // The flag is needed because m_nReachGeneration starts at 0 and could match a set's generation
    // before any reach was worked out.
    if (m_bReachKnown && m_nReachGeneration == m_pictures.m_nSetGeneration) {
        return m_reach;
    }
    m_reach = CityCellReach{};
    for (const BuildingSlices& slices : m_pictures.m_slices) {
        for (const PicturePair& part : slices.m_parts) {
            widenReach(m_reach, part.m_pPicture.get(), part.m_nOx, part.m_nOy, 0, 0);
            // Shadows are placed by the slices' own offset, not the part's, as listCityItems draws
            // them.
            widenReach(m_reach, part.m_pShadow.get(), slices.m_nOx, slices.m_nOy, 0, 0);
        }
    }
    for (const PicturePair& car : m_pictures.m_cars) {
        // Cars get an extra shift because listCar moves them off the cell anchor by direction
        // offsets and progress.
        widenReach(m_reach, car.m_pPicture.get(), car.m_nOx, car.m_nOy, kCarShiftX, kCarShiftY);
    }
    // Pictures sizes are far below these; a bad offset must not overflow the scan.
    for (std::int32_t* pReach : {&m_reach.nLeft, &m_reach.nRight, &m_reach.nUp, &m_reach.nDown}) {
        *pReach = std::clamp(*pReach, 0, 4096);
    }
    m_nReachGeneration = m_pictures.m_nSetGeneration;
    m_bReachKnown = true;
    return m_reach;
}

// Isometric placement: each step in x moves 32 right and 16 down, each step in y moves 32 left and
// 16 down. On a 10 x 10 map with the view at (0, 0), cell (0, 0) lands at (320, 32) and cell (1,
// 0) at (352, 48).
void CityRenderer::screenAnchor(std::int32_t x, std::int32_t y, std::int32_t& sx, std::int32_t& sy) const
{
    const std::int32_t nSide = m_map.m_nWidth + m_map.m_nHeight;
    sx = (x - y) * 32 + nSide * 16 - m_map.m_view.x;
    sy = (x + y + 2) * 16 - m_map.m_view.y;
}

void CityRenderer::drawPair(ICanvas* pCanvas, const PicturePair& pair, std::int32_t sx, std::int32_t sy) const
{
    if (pair.m_pPicture) {
        pCanvas->Draw(sx - pair.m_nOx, sy - pair.m_nOy, pair.m_pPicture.get(), nullptr);
    }
}

void CityRenderer::listCar(const CityCar& car, std::int32_t sx, std::int32_t sy) const
{
    // Eight entries per car kind, one per direction masked to 0..7. Kind 2 facing 3 reads entry
    // 19, and entries past the table are not listed.
    const std::size_t nEntry = static_cast<std::size_t>(car.m_nKind) * 8 + (car.m_nPictureDirection & 7);
    if (nEntry >= m_pictures.m_cars.size()) {
        return;
    }
    static const std::int32_t kDrawOffsets[8][2] = {{0, 0}, {8, 4}, {0, 0}, {8, -4}, {0, 0}, {-8, -4}, {0, 0}, {-8, 4}};
    static const std::int32_t kProgress[8][2] = {{0, -1}, {-2, -1}, {-2, 0}, {-2, 1}, {0, 1}, {2, 1}, {2, 0}, {2, -1}};
    const std::int32_t p = car.m_nProgress;
    // The anchor, plus the car's place within the cell, plus a fixed offset per draw direction,
    // plus progress times a step per picture direction. Picture direction 1 with progress 3 adds
    // (-6, -3).
    const std::int32_t x = sx + (car.m_nSx - car.m_nSy) * 16 + kDrawOffsets[car.m_nDrawDirection & 7][0] +
                           kProgress[car.m_nPictureDirection & 7][0] * p;
    const std::int32_t y = sy + (car.m_nSx + car.m_nSy) * 8 - 24 + kDrawOffsets[car.m_nDrawDirection & 7][1] +
                           kProgress[car.m_nPictureDirection & 7][1] * p;
    const PicturePair& pair = m_pictures.m_cars[nEntry];
    if (pair.m_pPicture) {
        listOnScreen(makeCityDrawItem(*pair.m_pPicture, x - pair.m_nOx, y - pair.m_nOy, CITYDRAW_CAR));
    }
}

void CityRenderer::listCityItems() const
{
    m_items.clear();
    // Rows of cells along the screen, top to bottom, from the cell left of
    // the one at the screen's corner: each row starts one cell on in x, then
    // in y, by turns. Beyond the scan's 50 rows of 14 cells go the rows and
    // cells whose draws still reach the screen, so that no building is cut
    // off at an edge by where the view stands against the cells.
    const CityPoint start = m_map.screenToCell(0, 0);
    const CityCellReach& reach = cellReach();
    std::int32_t sx0 = 0;
    std::int32_t sy0 = 0;
    // Row 0 starts at the cell left of the corner cell. Along each row x + y stays fixed, so every
    // row's anchors share one screen y, 16 below the row before.
    screenAnchor(start.x - 1, start.y, sx0, sy0);
    // The first row is the one whose anchor, 16 pixels per row from sy0, still reaches the screen
    // top with reach.nDown. With sy0 0 and nDown 40, that gives row -2 at y -32, reaching down to
    // 8.
    const std::int32_t nFirstRow = std::min(0, floorDiv(-reach.nDown - sy0, 16) + 1);
    // The last row is the one whose anchor minus reach.nUp is still above the screen bottom.
    const std::int32_t nLastRow = std::max(SCAN_ROWS - 1, floorDiv(kScreenHeight + reach.nUp - sy0 - 1, 16));
    for (std::int32_t nRow = nFirstRow; nRow <= nLastRow; ++nRow) {
        const std::int32_t rowX = start.x - 1 + floorDiv(nRow + 1, 2);
        const std::int32_t rowY = start.y + floorDiv(nRow, 2);
        // Stepping x moves the row's first anchor 32 right and stepping y moves it 32 left; cells
        // along a row then stand 64 apart.
        const std::int32_t nRowSx = sx0 + (rowX - start.x + 1 - (rowY - start.y)) * 32;
        const std::int32_t nFirst = std::min(0, floorDiv(-reach.nRight - nRowSx, 64) + 1);
        const std::int32_t nLast = std::max(SCAN_CELLS - 1, floorDiv(kScreenWidth + reach.nLeft - nRowSx - 1, 64));
        for (std::int32_t i = nFirst; i <= nLast; ++i) {
            const std::int32_t x = rowX + i;
            const std::int32_t y = rowY - i;
            // Cells off the map are skipped, but the scan goes on to later cells of the row.
            if (!m_map.isInMap(x, y)) {
                continue;
            }
            std::int32_t sx = 0;
            std::int32_t sy = 0;
            screenAnchor(x, y, sx, sy);
            // Layer 1 switches cars on and layer 0 shadows. A cell's cars are listed before its
            // slice and shadow.
            if (m_map.m_bLayer[1]) {
                for (const CityCar* pCar : m_map.m_layers.cars(x, y).m_pCars) {
                    if (pCar) {
                        listCar(*pCar, sx, sy);
                    }
                }
            }
            const CityBuildingCell& cell = m_map.m_layers.building(x, y);
            // A negative kind or part means the cell holds no slice to draw.
            if (cell.m_nKind < 0 || cell.m_nPart < 0 ||
                cell.m_nKind >= static_cast<std::int32_t>(m_pictures.m_slices.size())) {
                continue;
            }
            const BuildingSlices& slices = m_pictures.m_slices[static_cast<std::size_t>(cell.m_nKind)];
            if (cell.m_nPart >= static_cast<std::int32_t>(slices.m_parts.size())) {
                continue; // a part the kind's picture was not cut into
            }
            const PicturePair& part = slices.m_parts[static_cast<std::size_t>(cell.m_nPart)];
            if (part.m_pPicture) {
                listOnScreen(
                    makeCityDrawItem(*part.m_pPicture, sx - part.m_nOx, sy - part.m_nOy, CITYDRAW_SLICE));
            }
            if (m_map.m_bLayer[0] && part.m_pShadow) {
                listOnScreen(
                    makeCityDrawItem(*part.m_pShadow, sx - slices.m_nOx, sy - slices.m_nOy, CITYDRAW_SHADOW));
            }
        }
    }
}

// Nothing is drawn without a ground picture.
void CityRenderer::drawCity(ICanvas* pCanvas, bool bDraw) const
{
    if (!bDraw || !pCanvas || !m_pictures.m_ground.m_pPicture) {
        return;
    }
    const CityFrameScene scene = listFrame();
    // The cache is made on the first draw and kept, so later frames can reuse its pixels.
    if (!m_pFrameCache) {
        m_pFrameCache = std::make_unique<CityFrameCache>();
    }
    if (!m_pFrameCache->drawFromCache(pCanvas, scene)) {
        drawCityScene(pCanvas, scene);
    }
}

CityFrameScene CityRenderer::listFrame() const
{
    // The scene points at m_items, so its items last only until the next listing. The ground is
    // placed at minus the view.
    listCityItems();
    return CityFrameScene{m_pictures.m_ground.m_pPicture.get(), -m_map.m_view.x, -m_map.m_view.y, &m_items,
                          m_pictures.m_nSetGeneration};
}

void CityRenderer::drawFootprintFrame(ICanvas* pCanvas, std::int32_t x, std::int32_t y, std::int32_t nWidth,
                                      std::int32_t nDepth, std::int32_t nType) const
{
    // Each frame type has four pictures, and (x, y) is the footprint's far corner. With x 10 and
    // nWidth 3, columns 8 to 9 to 10 get entry +1 on row y0 and entry +2 on row y. Entries 0 and
    // +3 cover columns x0 and x, so corner cells get two pictures.
    const std::size_t nBase = static_cast<std::size_t>(nType) * 4;
    if (nBase + 3 >= m_pictures.m_frames.size()) {
        return;
    }
    const std::int32_t x0 = x - nWidth + 1;
    const std::int32_t y0 = y - nDepth + 1;
    std::int32_t sx = 0;
    std::int32_t sy = 0;
    for (std::int32_t i = 0; i < nWidth; ++i) {
        screenAnchor(x0 + i, y0, sx, sy);
        drawPair(pCanvas, m_pictures.m_frames[nBase + 1], sx, sy);
        screenAnchor(x0 + i, y, sx, sy);
        drawPair(pCanvas, m_pictures.m_frames[nBase + 2], sx, sy);
    }
    for (std::int32_t j = 0; j < nDepth; ++j) {
        screenAnchor(x0, y0 + j, sx, sy);
        drawPair(pCanvas, m_pictures.m_frames[nBase], sx, sy);
        screenAnchor(x, y0 + j, sx, sy);
        drawPair(pCanvas, m_pictures.m_frames[nBase + 3], sx, sy);
    }
}

void CityRenderer::drawWholeBuilding(ICanvas* pCanvas, std::int32_t nKind, std::int32_t sx, std::int32_t sy,
                                     std::uint16_t nAlpha) const
{
    const BuildingFootprint* pFootprint = m_map.getFootprint(nKind);
    if (!pFootprint || nKind >= static_cast<std::int32_t>(m_pictures.m_slices.size())) {
        return;
    }
    const BuildingSlices& slices = m_pictures.m_slices[static_cast<std::size_t>(nKind)];
    const std::int32_t w = pFootprint->m_nWidth;
    // The slice at index w - 1 is the anchor slice and must exist with a picture.
    if (static_cast<std::int32_t>(slices.m_parts.size()) < w || !slices.m_parts[static_cast<std::size_t>(w - 1)].m_pPicture) {
        return;
    }
    const PicturePair& anchor = slices.m_parts[static_cast<std::size_t>(w - 1)];
    const std::int32_t nLeft = sx - anchor.m_nOx;
    const std::int32_t nTop = sy - anchor.m_nOy;
    const DrawEffect blend{DRAWEFFECT_ALPHA, 0, nAlpha, nullptr};
    // 256 draws opaque; anything less blends, as the ghost's 80 does.
    const DrawEffect* pEffect = nAlpha < 256 ? &blend : nullptr;
    for (std::int32_t j = 0; j < static_cast<std::int32_t>(slices.m_parts.size()); ++j) {
        const PicturePair& part = slices.m_parts[static_cast<std::size_t>(j)];
        if (!part.m_pPicture) {
            continue;
        }
        // Slices before the anchor step 32 left each, and those after it start 64 right. With w 3,
        // parts 0 to 4 sit at nLeft -64, -32, 0, +64 and +96.
        const std::int32_t x = j == w - 1 ? nLeft : j < w - 1 ? nLeft - (w - 1 - j) * 32 : nLeft + (j - w + 2) * 32;
        pCanvas->Draw(x, nTop, part.m_pPicture.get(), pEffect);
    }
}

void CityRenderer::drawBuildingAt(ICanvas* pCanvas, std::int32_t x, std::int32_t y, std::int32_t nKind) const
{
    if (!m_map.isInMap(x, y) || !m_map.findBuildInfo(nKind)) {
        return;
    }
    std::int32_t sx = 0;
    std::int32_t sy = 0;
    screenAnchor(x, y, sx, sy);
    drawWholeBuilding(pCanvas, nKind, sx, sy, 256);
}

void CityRenderer::drawBuildingGhost(ICanvas* pCanvas, std::int32_t nKind, std::int32_t sx, std::int32_t sy) const
{
    drawWholeBuilding(pCanvas, nKind, sx, sy, 80);
}

bool CityRenderer::drawSiteMarker(ICanvas* pCanvas, std::int32_t x, std::int32_t y) const
{
    if (!m_map.isInMap(x, y) || !m_map.getBuildInfoAt(x, y)) {
        return false;
    }
    const CityBuildingCell& cell = m_map.m_layers.building(x, y);
    // An anchor x of -1 marks a cell that is its own anchor. The y choice tests the x field as
    // well.
    const std::int32_t ax = cell.m_nAnchorX == -1 ? x : cell.m_nAnchorX;
    const std::int32_t ay = cell.m_nAnchorX == -1 ? y : cell.m_nAnchorY;
    const BuildingFootprint* pFootprint = m_map.getFootprint(cell.m_nKind);
    // Frame type 1 is drawn around the whole footprint before the building itself.
    drawFootprintFrame(pCanvas, ax, ay, pFootprint->m_nWidth, pFootprint->m_nDepth, 1);
    return drawBuildingMarked(pCanvas, x, y);
}

bool CityRenderer::drawBuildingMarked(ICanvas* pCanvas, std::int32_t x, std::int32_t y) const
{
    if (!m_map.isInMap(x, y) || !m_map.getBuildInfoAt(x, y)) {
        return false;
    }
    const CityBuildingCell& cell = m_map.m_layers.building(x, y);
    const std::int32_t ax = cell.m_nAnchorX == -1 ? x : cell.m_nAnchorX;
    const std::int32_t ay = cell.m_nAnchorX == -1 ? y : cell.m_nAnchorY;
    std::int32_t sx = 0;
    std::int32_t sy = 0;
    screenAnchor(ax, ay, sx, sy);
    drawWholeBuilding(pCanvas, cell.m_nKind, sx, sy, 256);
    // The building frame is drawn only when the kind has an entry.
    if (cell.m_nKind < static_cast<std::int32_t>(m_pictures.m_buildingFrames.size())) {
        drawPair(pCanvas, m_pictures.m_buildingFrames[static_cast<std::size_t>(cell.m_nKind)], sx, sy);
    }
    return true;
}
