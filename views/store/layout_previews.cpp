/*
 * Draws the layout tool's preview over the store view through the kernel's StoreViewRenderer, each
 * picture placed at a cell with a pixel offset and an alpha-only draw effect. drawFixture and
 * drawWallPiece act on a check result. A refused anchor draws only the tool, at a falling alpha
 * taken from its PreviewFade. An accepted anchor resets that fade, draws the check's cell markers
 * at the current MarkerPulse value and then draws the tool at a fixed alpha. Fixture pictures and
 * offsets come from the kernel's sprites and fixture table, and wall pictures from the wall set of
 * the store's mapped company type.
 */
#include "views/store/layout_previews.h"

#include <algorithm>

#include "CanvasPicture.h"
#include "kernel/game_kernel.h"
#include "simulation/store.h"
#include "simulation/store_fixtures.h"
#include "views/store/store_view_renderer.h"
#include "views/store/store_view_services.h"
#include "views/store/store_view_sprites.h"

namespace {

constexpr std::int16_t FADE_START = 192;
constexpr std::int16_t FADE_STEP = 4;
constexpr std::uint16_t FIXTURE_ALPHA = 192;
constexpr std::uint16_t WALL_ALPHA = 168;
constexpr std::uint16_t FLOOR_ALPHA = 192;
constexpr std::uint16_t CARRIED_ALPHA = 128;
// The fixture markers turn at 32 and 256, the wall markers at 64 and 255.
constexpr std::int16_t FIXTURE_PULSE_LOW = 32;
constexpr std::int16_t FIXTURE_PULSE_HIGH = 255;
constexpr std::int16_t WALL_PULSE_LOW = 64;
constexpr std::int16_t WALL_PULSE_HIGH = 255;
constexpr StoreOffset FLOOR_OFFSET{20, 21};
constexpr StoreOffset COLUMN_WALL_OFFSET{20, 124};
constexpr StoreOffset ROW_WALL_OFFSET{42, 124};

} // namespace

// The first refused frame after an accept restarts at FADE_START. Each call returns the current
// alpha and lowers the stored one by FADE_STEP, floored at 0, so the frames give 192, 188, ..., 4
// and then 0 from the 49th refused frame on.
std::uint16_t PreviewFade::takeRefusedAlpha()
{
    if (!bRefused) {
        bRefused = true;
        nAlpha = FADE_START;
    }
    const auto nNow = static_cast<std::uint16_t>(nAlpha);
    nAlpha = static_cast<std::int16_t>(std::max(0, nAlpha - FADE_STEP));
    return nNow;
}

// The step is applied before the bound test, so the value can pass a bound by one step before
// turning. With the fixture bounds, 248 + 8 = 256 exceeds 255, the step becomes -8 and the next
// call gives 248; callers read nValue before advancing, so 256 is drawn.
void MarkerPulse::advance(std::int16_t nLow, std::int16_t nHigh)
{
    nValue = static_cast<std::int16_t>(nValue + nStep);
    if (nValue > nHigh || nValue < nLow)
        nStep = static_cast<std::int16_t>(-nStep);
}

void LayoutPreviews::drawAt(LayoutCell cell, std::int16_t dx, std::int16_t dy, const Picture* pPicture,
                            std::uint16_t nAlpha)
{
    // Nothing is drawn when the kernel has no renderer or the picture lookup failed, so callers
    // can pass a null picture straight through.
    StoreViewRenderer* pRenderer = m_kernel.m_pStoreViewRenderer;
    if (pRenderer == nullptr || pPicture == nullptr)
        return;
    // The renderer subtracts dx and dy from the cell's screen point.
    const DrawEffect effect{DRAWEFFECT_ALPHA, 0, nAlpha, nullptr};
    pRenderer->drawAtCell(StoreCell{cell.x, cell.y}, StoreOffset{dx, dy}, pPicture, &effect);
}

void LayoutPreviews::drawMarkers(const CellMarker* pMarkers, std::uint32_t nCount, std::int16_t nAlpha)
{
    // A negative pulse value is clamped to 0 before it becomes an unsigned alpha.
    const auto nMarkerAlpha = static_cast<std::uint16_t>(std::max<std::int16_t>(nAlpha, 0));
    for (std::uint32_t i = 0; i < nCount; ++i) {
        // Ok and error markers share the kernel's marker offset, which RenovationScreen::open sets
        // to 20, 25.
        const Picture* pPicture = pMarkers[i].bOk ? m_kernel.m_pCellOkPicture : m_kernel.m_pCellErrorPicture;
        drawAt(pMarkers[i].cell, m_kernel.m_cellMarkerOffset[0], m_kernel.m_cellMarkerOffset[1], pPicture,
               nMarkerAlpha);
    }
}

bool LayoutPreviews::findFixturePicture(std::uint32_t nFixture, std::uint32_t nFacing, std::uint32_t nFill,
                                        const Picture*& pPicture, StoreOffset& offset) const
{
    const FixtureTable* pTable = m_kernel.m_pFixtureTable;
    // The facing must be 1 to 4 because it picks one of four offset arrays by nFacing - 1, and the
    // fixture index must lie within both the X and the Y array of that facing; on false the
    // outputs are left untouched.
    if (m_kernel.m_pStoreViewSprites == nullptr || pTable == nullptr || nFacing < 1 || nFacing > 4 ||
        nFixture >= pTable->m_apDrawOffsetX[nFacing - 1].size() ||
        nFixture >= pTable->m_apDrawOffsetY[nFacing - 1].size())
        return false;
    // nFill only reaches the sprite lookup; the offset depends on fixture and facing alone.
    StoreSprite* pSprite = m_kernel.m_pStoreViewSprites->getFixtureSprite(nFixture, nFacing, nFill);
    if (pSprite == nullptr)
        return false;
    pPicture = &pSprite->picture;
    offset = StoreOffset{pTable->m_apDrawOffsetX[nFacing - 1][nFixture], pTable->m_apDrawOffsetY[nFacing - 1][nFixture]};
    return true;
}

bool LayoutPreviews::canShowFixture(std::uint32_t nFixture, std::uint32_t nFacing) const
{
    return m_kernel.m_pStoreViewSprites != nullptr && m_kernel.m_pStoreViewSprites->canShowFixture(nFixture, nFacing);
}

const Picture* LayoutPreviews::findWallPicture(LayoutCell cell, std::uint32_t nTool) const
{
    if (m_kernel.m_pStoreViewSprites == nullptr)
        return nullptr;
    // The wall set is chosen by the store's company type after mapCompanyType.
    ValueTable64* pWalls = m_kernel.m_pStoreViewSprites->getIndustryWalls(
        mapCompanyType(static_cast<std::int32_t>(m_store.getCompanyType())));
    // A cell with x < y takes a column piece, and any other cell, x == y included, takes a row
    // piece: (3,9) is column, while (9,3) and (5,5) are row. drawWallPiece repeats this same test
    // to pick the offset.
    const bool bColumnWall = cell.x < cell.y;
    StoreSprite* pSprite =
        pWalls != nullptr ? pWalls->getSprite(bColumnWall ? columnWallPiece(nTool) : rowWallPiece(nTool)) : nullptr;
    // A sprite whose picture has no spans counts as missing, so canShowWallPiece is false for it.
    return pSprite != nullptr && pSprite->picture.m_nSpanCount > 0 ? &pSprite->picture : nullptr;
}

bool LayoutPreviews::canShowWallPiece(LayoutCell cell, std::uint32_t nTool) const
{
    return findWallPicture(cell, nTool) != nullptr;
}

void LayoutPreviews::drawFixture(LayoutCell cell, std::uint32_t nFacing, std::uint32_t nFixture,
                                 const PlacementCheck& check)
{
    const Picture* pPicture = nullptr;
    StoreOffset offset{};
    // Cells with x or y below 1 draw nothing, and the preview always shows the fixture in its
    // FILL_LOW picture.
    if (cell.x < 1 || cell.y < 1 || !canShowFixture(nFixture, nFacing) ||
        !findFixturePicture(nFixture, nFacing, FILL_LOW, pPicture, offset))
        return;
    if (!check.bAnchorOk) {
        // Only the fixture, fading; the markers keep their pulse.
        drawAt(cell, offset.dx, offset.dy, pPicture, m_fixtureFade.takeRefusedAlpha());
        return;
    }
    // Accepting resets the fade, so the next refusal starts again at FADE_START.
    m_fixtureFade.accept();
    // The markers go first and the fixture is drawn after them at FIXTURE_ALPHA; the pulse moves
    // once per accepted frame, after both draws.
    drawMarkers(check.aMarkers.data(), check.nMarkers, m_fixturePulse.nValue);
    drawAt(cell, offset.dx, offset.dy, pPicture, FIXTURE_ALPHA);
    m_fixturePulse.advance(FIXTURE_PULSE_LOW, FIXTURE_PULSE_HIGH);
}

void LayoutPreviews::drawWallPiece(LayoutCell cell, std::uint32_t nTool, const WallCheck& check)
{
    const Picture* pPicture = findWallPicture(cell, nTool);
    // Nothing is drawn, markers included, when the check was not handled or the tool has no
    // picture.
    if (!check.bHandled || pPicture == nullptr)
        return;
    const StoreOffset offset = cell.x < cell.y ? COLUMN_WALL_OFFSET : ROW_WALL_OFFSET;
    if (!check.bAnchorOk) {
        drawAt(cell, offset.dx, offset.dy, pPicture, m_wallFade.takeRefusedAlpha());
        return;
    }
    m_wallFade.accept();
    // Every entry of aMarkers is drawn here, whereas drawFixture uses the check's nMarkers count.
    drawMarkers(check.aMarkers.data(), static_cast<std::uint32_t>(check.aMarkers.size()), m_wallPulse.nValue);
    drawAt(cell, offset.dx, offset.dy, pPicture, WALL_ALPHA);
    // The wall pulse moves only on frames whose check reports the piece placed, so it holds still
    // while the player only hovers.
    if (check.bPlaced)
        m_wallPulse.advance(WALL_PULSE_LOW, WALL_PULSE_HIGH);
}

void LayoutPreviews::drawFloor(LayoutCell cell, std::uint32_t nFloorType)
{
    if (m_kernel.m_pStoreViewSprites == nullptr)
        return;
    // The floor type indexes the sprites' ground cell table; a type without a picture draws
    // nothing.
    drawAt(cell, FLOOR_OFFSET.dx, FLOOR_OFFSET.dy, m_kernel.m_pStoreViewSprites->m_groundCells.getValue(nFloorType),
           FLOOR_ALPHA);
}

void LayoutPreviews::drawCarriedOffGrid(const Shelf& shelf, LayoutCell carryCell)
{
    const Picture* pPicture = nullptr;
    StoreOffset offset{};
    // The shelf's own rotation and fill state are used, so the carried fixture looks as it is
    // filled; with no picture or offset, nothing is drawn.
    if (findFixturePicture(shelf.m_wFixtureIndex, shelf.m_nRotation, shelf.m_nFillState, pPicture, offset))
        drawAt(carryCell, offset.dx, offset.dy, pPicture, CARRIED_ALPHA);
}
