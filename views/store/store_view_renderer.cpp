/*
 * Draws a store's isometric view onto a canvas, either its own or one passed in at init. drawStore
 * paints the static part: depth clear, background, floor cells, an optional grid frame, back walls
 * and fixtures. cacheStaticLayer captures that picture and restoreStaticLayer puts it back each
 * frame. Per frame, collectPeople draws dirt and sorts people into depth buckets by x + y or into
 * a street list; drawPeopleQueue and drawWeatherPeopleQueue then draw and empty them, and
 * drawFrontWalls adds translucent shop front and the entrance door, whose open state is stepped on
 * every call. Cells map to screen through cellScreenX and cellScreenY minus each picture's offset,
 * and the static convertScreenToCell maps a screen point back to a cell.
 */
#include "views/store/store_view_renderer.h"

#include <algorithm>

#include "ICanvas.h"
#include "loader_client.h"
#include "pictures/picsource.h"
#include "pictures/screen_pixel_format.h"
#include "platform/log.h"
#include "simulation/simulation_host.h"
#include "simulation/store.h"
#include "simulation/store_fixtures.h"
#include "simulation/store_layout.h"
#include "views/store/store_view_sprites.h"
#include "views/store/store_view_services.h"

namespace {

constexpr std::int32_t FLOOR_OFFSET_X = 20;
constexpr std::int32_t FLOOR_OFFSET_Y = 21;
constexpr std::int16_t WALL_OFFSET_Y = 124;
constexpr std::int16_t LEFT_WALL_OFFSET_X = 20;
constexpr std::int16_t RIGHT_WALL_OFFSET_X = 42;
constexpr std::uint16_t FRONT_ALPHA = 128;
constexpr std::uint16_t OVERHANG_ALPHA = 100;
constexpr std::int32_t MOOD_BUBBLE_RISE = 20;
constexpr std::int32_t UMBRELLA_RISE = 5;
constexpr std::uint32_t WEATHER_RAIN = 2;
constexpr std::uint8_t DOOR_OPEN = 3;
// Wall bytes drawn as translucent shop front: the closed windows.
constexpr std::uint8_t COLUMN_WINDOW = 0;
constexpr std::uint8_t ROW_WINDOW = 3;
constexpr const char* FRAME_FILE = "Data\\icon\\Frame.tyf";

// The number of wall pieces a wall of n cells carries (none below 0).
std::int32_t wallPieceCount(std::uint32_t nCells)
{
    // A wall of 16 cells carries 5 pieces, 18 carries 6 and 20 carries 7; 3 cells gives -1, which
    // is clamped to 0.
    const std::int32_t n = (static_cast<std::int32_t>(nCells) - 3) / 2 - 1;
    return std::clamp(n, 0, 7);
}

bool isVisibleStaff(const ScreenRecord& record)
{
    // A person in the hidden state or with a negative frame is not visible.
    return record.m_nState != STAFF_HIDDEN_STATE && record.m_nFrame >= 0;
}

// Visits every member of each non-null shift list, then the manager last; with bOnlyVisible set,
// hidden ones are skipped.
template <class Fn>
void forEachStaff(Store* pStore, bool bOnlyVisible, Fn fn)
{
    for (LinkedList* pList : pStore->m_apShiftStaff) {
        if (pList == nullptr) {
            continue;
        }
        for (ListNode* p = pList->getHead(); p != nullptr; p = p->getNext()) {
            const auto* pMember = static_cast<StaffMember*>(p);
            if (!bOnlyVisible || isVisibleStaff(pMember->m_ScreenRecord)) {
                fn(*pMember);
            }
        }
    }
    if (pStore->m_pManager != nullptr && (!bOnlyVisible || isVisibleStaff(pStore->m_pManager->m_ScreenRecord))) {
        fn(*pStore->m_pManager);
    }
}

template <class Fn>
void forEachCustomer(Store* pStore, Fn fn)
{
    // With no customer list, nothing is visited.
    if (pStore->m_pCustomers == nullptr) {
        return;
    }
    for (ListNode* p = pStore->m_pCustomers->getHead(); p != nullptr; p = p->getNext()) {
        fn(*static_cast<Customer*>(p));
    }
}

} // namespace

FrontWallStyle frontWallStyleOf(std::int32_t nCompanyType)
{
    // Each chain its own style; the sixth type shares the player's.
    const std::int32_t nType = mapCompanyType(nCompanyType);
    // A negative mapped type gives style 0, a type past the last style gives the last style, and
    // the facing is always 0.
    const std::int32_t nStyle = nType < 0 ? 0 : std::min(nType, static_cast<std::int32_t>(StoreWallSprites::STYLE_COUNT) - 1);
    return {static_cast<std::uint32_t>(nStyle), 0};
}

std::int32_t moodBubbleMarker(std::uint32_t nBubblePicture)
{
    // Bubble pictures 6, 3 and 0 select the first, second and third mood marker; any other value
    // gives -1, which drawPeopleQueue takes as no bubble.
    switch (nBubblePicture) {
    case 6:
        return MARKER_MOOD_FIRST;
    case 3:
        return MARKER_MOOD_FIRST + 1;
    case 0:
        return MARKER_MOOD_FIRST + 2;
    default:
        return -1;
    }
}

StoreViewRenderer::~StoreViewRenderer()
{
    // Only a canvas that init created is released; one passed in through setup stays with the
    // caller.
    if (m_bOwnsCanvas && m_pCanvas != nullptr) {
        m_pCanvas->Release();
    }
}

bool StoreViewRenderer::init(const StoreViewSetup& setup)
{
    if (setup.pCanvas == nullptr) {
        // With no canvas supplied, one is created through the loader at setup's width and height.
        // On failure it is released, init returns false and no field has been changed.
        ICanvas* pCanvas = initLoader() ? makeInterfaceThroughLoader<ICanvas>(screenCanvasInterfaceId()) : nullptr;
        if (pCanvas == nullptr) {
            return false;
        }
        const CanvasDesc desc{CANVAS_DEPTH_PLANE, setup.nWidth, setup.nHeight};
        if (KFailed(pCanvas->Create(&desc))) {
            pCanvas->Release();
            return false;
        }
        m_pCanvas = pCanvas;
        m_bOwnsCanvas = true;
    } else {
        m_pCanvas = setup.pCanvas;
        m_bOwnsCanvas = false;
    }
    m_pCache = setup.pCache;
    m_nOriginX = setup.nOriginX;
    m_nOriginY = setup.nOriginY;
    m_pSprites = setup.pSprites;
    // Half sizes use integer division, so a cell width of 45 gives 22; drawEntranceDoor builds its
    // door swing from these values.
    m_nHalfCellWidth = setup.nCellWidth / 2;
    m_nHalfCellHeight = setup.nCellHeight / 2;
    // Each depth bucket starts empty with room for 64 people.
    for (auto& bucket : m_buckets) {
        bucket.clear();
        bucket.reserve(64);
    }
    return true;
}

bool StoreViewRenderer::setBackground(Picture* pPicture)
{
    // The destructor does not release the background; a null one makes drawBackground return
    // false.
    m_pBackground = pPicture;
    return true;
}

bool StoreViewRenderer::drawBackground()
{
    if (m_pBackground == nullptr || m_pCanvas == nullptr) {
        return false;
    }
    m_pCanvas->Draw(0, 0, m_pBackground, nullptr);
    return true;
}

void StoreViewRenderer::drawSprite(std::int32_t x, std::int32_t y, StoreSprite* pSprite, std::int32_t nBase)
{
    if (pSprite == nullptr || pSprite->picture.m_nSpanCount == 0) {
        return;
    }
    // The depth base is written into the sprite itself and stays there until the next draw sets
    // another, so a shared sprite carries the last caller's base. A null sprite or one with no
    // spans is skipped.
    pSprite->depth.base = nBase;
    m_pCanvas->Draw(x, y, &pSprite->picture, &pSprite->effect);
}

void StoreViewRenderer::drawAtCell(StoreCell cell, StoreOffset offset, const Picture* pPicture,
                                   const DrawEffect* pEffect)
{
    if (m_pCanvas == nullptr || pPicture == nullptr) {
        return;
    }
    // The offset is subtracted from the cell's screen point, so a larger offset moves the picture
    // up and left.
    m_pCanvas->Draw(cellScreenX(cell.x, cell.y) - offset.dx, cellScreenY(cell.x, cell.y) - offset.dy, pPicture,
                    pEffect);
}

void StoreViewRenderer::drawGridFrame()
{
    Picture frame;
    // The frame picture is loaded on every call; when it cannot be loaded, no frame is drawn.
    if (!frame.loadFile(FRAME_FILE)) {
        return;
    }
    // The frame covers the whole FLOOR_GRID_SIDE square, whatever the plan's size.
    for (std::int16_t y = 0; y < static_cast<std::int16_t>(FLOOR_GRID_SIDE); ++y) {
        for (std::int16_t x = 0; x < static_cast<std::int16_t>(FLOOR_GRID_SIDE); ++x) {
            drawAtCell({x, y}, {FLOOR_OFFSET_X, FLOOR_OFFSET_Y}, &frame, nullptr);
        }
    }
}

bool StoreViewRenderer::drawStore(std::uint32_t nFlags, Store* pStore)
{
    if (m_pCanvas == nullptr || m_pSprites == nullptr || pStore == nullptr || pStore->m_pFloorPlan == nullptr) {
        return false;
    }
    // A draw with no picture and a DEPTH_CLEAR effect clears the canvas's depth values before
    // anything else is drawn.
    const DepthDesc clear{DEPTH_CLEAR, 0, nullptr};
    const DrawEffect clearEffect{DRAWEFFECT_DEPTH, 0, 0, &clear};
    m_pCanvas->Draw(0, 0, nullptr, &clearEffect);
    drawBackground();

    const FloorPlan& plan = *pStore->m_pFloorPlan;
    // Plan sizes above FLOOR_GRID_SIDE are cut down to it.
    const std::uint32_t nWidth = std::min(plan.m_nWidth, FLOOR_GRID_SIDE);
    const std::uint32_t nDepth = std::min(plan.m_nHeight, FLOOR_GRID_SIDE);
    for (std::uint32_t y = 0; y < nDepth; ++y) {
        for (std::uint32_t x = 0; x < nWidth; ++x) {
            // Each floor byte picks a ground picture; a byte without one leaves that cell showing
            // the background.
            const Picture* pCell = m_pSprites->m_groundCells.getValue(plan.m_pFloorGrid[FloorPlan::cellOffset(x, y)]);
            const auto cx = static_cast<std::int32_t>(x);
            const auto cy = static_cast<std::int32_t>(y);
            if (pCell != nullptr) {
                m_pCanvas->Draw(cellScreenX(cx, cy) - FLOOR_OFFSET_X, cellScreenY(cx, cy) - FLOOR_OFFSET_Y, pCell,
                                nullptr);
            }
        }
    }
    // Bit 0 of the flags adds the grid frame over the floor and before the walls; RenovationScreen
    // passes 1.
    if ((nFlags & 1) != 0) {
        drawGridFrame();
    }
    drawOuterWalls(pStore);
    // Every full redraw resets the door to closed, and stepEntranceDoor then opens it one step per
    // call.
    pStore->m_nDoorState = 0;
    drawFixtures(pStore);
    return true;
}

void StoreViewRenderer::drawOuterWalls(Store* pStore)
{
    ValueTable64* pWalls = m_pSprites->getIndustryWalls(mapCompanyType(static_cast<std::int32_t>(pStore->getCompanyType())));
    if (pWalls == nullptr) {
        return;
    }
    const FloorPlan& plan = *pStore->m_pFloorPlan;
    auto drawPiece = [&](std::uint8_t b, std::int32_t nBase, std::int32_t x, std::int32_t y, std::int16_t dx) {
        drawSprite(cellScreenX(x, y) - dx, cellScreenY(x, y) - WALL_OFFSET_Y, pWalls->getSprite(b), nBase);
    };
    // The corner from m_abKept[0] goes at cell (3,5), and the left wall pieces run along x = 3 at
    // y = 7, 9 and onward with base 252 - y. The first, at y = 7, has base 245; a plan height of
    // 20 gives 7 pieces ending at y = 19 with base 233.
    drawPiece(plan.m_abKept[0], WALL_CORNER_BASE, 3, 5, LEFT_WALL_OFFSET_X);
    for (std::int32_t i = 0; i < wallPieceCount(plan.m_nHeight); ++i) {
        const std::int32_t k = 7 + 2 * i;
        drawPiece(plan.m_abWallTables[0][i], 252 - k, 3, k, LEFT_WALL_OFFSET_X);
    }
    // The right wall mirrors the left along y = 3, with m_abKept[1] at (5,3), its piece count
    // taken from the plan width and the larger x offset.
    drawPiece(plan.m_abKept[1], WALL_CORNER_BASE, 5, 3, RIGHT_WALL_OFFSET_X);
    for (std::int32_t i = 0; i < wallPieceCount(plan.m_nWidth); ++i) {
        const std::int32_t k = 7 + 2 * i;
        drawPiece(plan.m_abWallTables[1][i], 252 - k, k, 3, RIGHT_WALL_OFFSET_X);
    }
}

void StoreViewRenderer::drawFixtures(Store* pStore)
{
    const FloorPlan& plan = *pStore->m_pFloorPlan;
    // The table comes from the store's host; without it, fixtures draw at zero offset and skip the
    // footprint test.
    const FixtureTable* pTable = pStore->getHost() != nullptr ? pStore->getHost()->getFixtureTable() : nullptr;
    auto drawFixture = [&](const Shelf* pShelf, bool bSingle) {
        if (pShelf == nullptr) {
            return;
        }
        const std::uint32_t nFill = pShelf->m_nFillState;
        const std::uint32_t nOrientation = pShelf->m_nRotation;
        StoreSprite* pSprite = m_pSprites->getFixtureSprite(pShelf->m_wFixtureIndex, nOrientation, nFill);
        if (pSprite == nullptr || pSprite->picture.m_nSpanCount == 0) {
            return;
        }
        std::int32_t ox = 0;
        std::int32_t oy = 0;
        // The offsets come with the sprites; a table reloaded without them has none.
        if (pTable != nullptr && pShelf->m_wFixtureIndex < pTable->m_apDrawOffsetX[nOrientation - 1].size() &&
            pShelf->m_wFixtureIndex < pTable->m_apDrawOffsetY[nOrientation - 1].size()) {
            ox = pTable->m_apDrawOffsetX[nOrientation - 1][pShelf->m_wFixtureIndex];
            oy = pTable->m_apDrawOffsetY[nOrientation - 1][pShelf->m_wFixtureIndex];
        }
        // Drawn at the anchor (the footprint's far corner); the cell word is
        // where people stand to use the fixture.
        const LayoutCell anchor = getAnchorCell(*pShelf);
        const std::int32_t x = anchor.x;
        const std::int32_t y = anchor.y;
        bool bInside = plan.isInside(x, y);
        // The counter, the stock point and any fixture whose anchor is already outside skip this
        // test. Otherwise the footprint's near corner must also be inside: anchor (10,8) with
        // width 3 and depth 2 checks (8,7). A size of 0 counts as 1.
        if (!bSingle && bInside && pTable != nullptr) {
            const std::uint8_t nCode = pTable->getFootprintCode(nOrientation, nFill, pShelf->m_wFixtureIndex);
            const auto w = static_cast<std::int32_t>(getShelfFootprintWidth(nCode));
            const auto d = static_cast<std::int32_t>(getShelfFootprintDepth(nCode));
            bInside = plan.isInside(x - std::max(w, 1) + 1, y - std::max(d, 1) + 1);
        }
        // At (10,8) the base is 237, the same base dirt gets on that cell.
        const std::int32_t nBase = 255 - x - y;
        const std::int32_t sx = cellScreenX(x, y) - ox;
        const std::int32_t sy = cellScreenY(x, y) - oy;
        if (bInside) {
            drawSprite(sx, sy, pSprite, nBase);
            return;
        }
        // Sticking out of the floor: drawn see-through.
        const DepthDesc depth{pSprite->depth.flags, nBase, pSprite->depth.picture};
        const DrawEffect effect{DRAWEFFECT_DEPTH_ALPHA, 0, OVERHANG_ALPHA, &depth};
        m_pCanvas->Draw(sx, sy, &pSprite->picture, &effect);
    };
    // Shelf slot 0 is never drawn, and the loop does not run when the shelf array is null.
    for (std::uint32_t i = 1; i < pStore->m_nShelfCount && pStore->m_ppShelves != nullptr; ++i) {
        drawFixture(pStore->m_ppShelves[i], false);
    }
    drawFixture(pStore->m_pCounter, true);
    drawFixture(pStore->m_pStockPoint, true);
}

void StoreViewRenderer::cacheStaticLayer()
{
    if (m_pCache != nullptr && m_pCanvas != nullptr) {
        // Captures the whole canvas as it stands, so callers draw the static store first.
        m_pCache->captureCanvas(m_pCanvas);
    }
}

void StoreViewRenderer::restoreStaticLayer()
{
    if (m_pCache == nullptr || m_pCanvas == nullptr) {
        return;
    }
    // Put back only where the last frame drew, where the canvas knows that.
    const DrawEffect backdrop{DRAWEFFECT_BACKDROP, 0, 256, nullptr};
    // The backdrop effect is tried first; if the canvas refuses it, the whole cache is copied over
    // instead.
    if (KFailed(m_pCanvas->Draw(0, 0, m_pCache, &backdrop))) {
        m_pCanvas->Draw(0, 0, m_pCache, nullptr);
    }
}

void StoreViewRenderer::drawDirtSpots(Store* pStore)
{
    if (pStore == nullptr || m_pSprites == nullptr || m_pCanvas == nullptr) {
        return;
    }
    auto drawSpot = [&](const DirtSpot& spot) {
        const std::int32_t x = spot.m_nX;
        const std::int32_t y = spot.m_nY;
        // Dirt uses the floor offsets and the base 255 - x - y, the same base a fixture anchored
        // on that cell gets.
        drawSprite(cellScreenX(x, y) - FLOOR_OFFSET_X, cellScreenY(x, y) - FLOOR_OFFSET_Y,
                   m_pSprites->getDirt(spot.m_nKind), 255 - x - y);
    };
    for (const DirtSpot& spot : pStore->m_vDirtSpots) {
        drawSpot(spot);
    }
    // The spot each cleaner is on its way to.
    forEachStaff(pStore, false, [&](const StaffMember& member) {
        if (&member == pStore->m_pManager && !isVisibleStaff(member.m_ScreenRecord)) {
            return;
        }
        // Only the first clean task of each cleaner is drawn.
        if (!member.m_cleanTasks.empty()) {
            drawSpot(member.m_cleanTasks.front());
        }
    });
}

void StoreViewRenderer::queuePerson(const ScreenRecord& record)
{
    const std::int32_t x = record.m_nCellX;
    const std::int32_t y = record.m_nCellY;
    // A cell with either coordinate below STORE_STREET_CELLS goes to the street list. Any other
    // cell goes to bucket x + y, so (5,7) lands in bucket 12, and it is dropped when x + y reaches
    // STORE_VIEW_BUCKETS. Only pointers to the records are kept, so the records must stay until
    // the queues are drawn.
    if (x >= STORE_STREET_CELLS && y >= STORE_STREET_CELLS) {
        if (x + y < static_cast<std::int32_t>(STORE_VIEW_BUCKETS)) {
            m_buckets[static_cast<std::size_t>(x + y)].push_back(&record);
        }
        return;
    }
    m_streetList.push_back(&record);
}

void StoreViewRenderer::collectPeople(Store* pStore)
{
    // Dirt is drawn at once rather than queued, so it lands before any person.
    drawDirtSpots(pStore);
    // With the kept people byte at 0 nobody is queued, but the dirt has already been drawn.
    if (pStore == nullptr || pStore->m_abKeptBytes[STORE_PEOPLE_SHOWN_BYTE] == 0) {
        return;
    }
    // Customers are queued before staff, so within one bucket the customers come first.
    forEachCustomer(pStore, [&](const Customer& customer) { queuePerson(customer.m_ScreenRecord); });
    forEachStaff(pStore, true, [&](const StaffMember& member) { queuePerson(member.m_ScreenRecord); });
    // Bucket 0 first, each bucket in the order its people were met.
    for (auto& bucket : m_buckets) {
        // Entries are appended rather than replacing the list; drawPeopleQueue is what empties
        // m_drawList.
        m_drawList.insert(m_drawList.end(), bucket.begin(), bucket.end());
        bucket.clear();
    }
}

void StoreViewRenderer::drawDoll(const ScreenRecord& record, std::int32_t nBase)
{
    drawSprite(record.m_nScreenX, record.m_nScreenY, m_pSprites->getDollSprite(record.m_nLook, record.m_nFrame), nBase);
}

void StoreViewRenderer::drawPeopleQueue(Store*)
{
    std::vector<const ScreenRecord*> queue;
    // Swapping the list out, then clearing it and swapping it back, leaves m_drawList empty and
    // keeps its capacity for the next frame.
    queue.swap(m_drawList);
    for (const ScreenRecord* pRecord : queue) {
        const ScreenRecord& record = *pRecord;
        if (m_pSprites == nullptr || m_pCanvas == nullptr) {
            continue;
        }
        drawDoll(record, static_cast<std::int32_t>(record.m_nDepth));
        // A bubble shows only when m_bMoodBubbles is set and the record's bubble picture maps to a
        // marker. It is drawn 20 pixels above the person with the marker's own effect, bypassing
        // drawSprite, so no base is written into it.
        const std::int32_t nMarker = m_bMoodBubbles ? moodBubbleMarker(record.m_nBubblePicture) : -1;
        if (nMarker >= 0) {
            StoreSprite* pBubble = m_pSprites->getMarker(static_cast<std::uint32_t>(nMarker));
            if (pBubble != nullptr && pBubble->picture.m_nSpanCount != 0) {
                m_pCanvas->Draw(record.m_nScreenX, record.m_nScreenY - MOOD_BUBBLE_RISE, &pBubble->picture,
                                &pBubble->effect);
            }
        }
    }
    queue.clear();
    m_drawList.swap(queue);
}

void StoreViewRenderer::drawWeatherPeopleQueue(Store*)
{
    std::vector<const ScreenRecord*> queue;
    queue.swap(m_streetList);
    for (const ScreenRecord* pRecord : queue) {
        const ScreenRecord& record = *pRecord;
        if (m_pSprites == nullptr || m_pCanvas == nullptr) {
            continue;
        }
        // Street people use only the low byte of their depth as the base, whereas drawPeopleQueue
        // uses the full value.
        const auto nBase = static_cast<std::int32_t>(record.m_nDepth & 0xFF);
        drawDoll(record, nBase);
        if (m_nWeather == WEATHER_RAIN) {
            // In rain each street person gets one of UMBRELLA_COUNT umbrellas chosen by look,
            // drawn 5 pixels higher at the same base.
            drawSprite(record.m_nScreenX, record.m_nScreenY - UMBRELLA_RISE,
                       m_pSprites->getMarker(MARKER_UMBRELLA_FIRST + record.m_nLook % UMBRELLA_COUNT), nBase);
        }
    }
    queue.clear();
    m_streetList.swap(queue);
}

void StoreViewRenderer::drawFrontWalls(Store* pStore)
{
    if (pStore == nullptr || pStore->m_pFloorPlan == nullptr || m_pSprites == nullptr || m_pCanvas == nullptr) {
        return;
    }
    const FloorPlan& plan = *pStore->m_pFloorPlan;
    const FrontWallStyle style = frontWallStyleOf(static_cast<std::int32_t>(pStore->getCompanyType()));
    auto drawPiece = [&](std::uint32_t nPart, std::int32_t nBase, std::int32_t x, std::int32_t y, std::int16_t dx) {
        StoreSprite* pSprite = m_pSprites->m_pWallPieces->getSprite(nPart, style.nStyle, style.nFacing);
        if (pSprite == nullptr) {
            return;
        }
        // Mode and alpha are set on the shared sprite, so they persist for later draws of that
        // sprite.
        pSprite->effect.mode = DRAWEFFECT_DEPTH_ALPHA;
        pSprite->effect.alpha = FRONT_ALPHA;
        drawSprite(cellScreenX(x, y) - dx, cellScreenY(x, y) - WALL_OFFSET_Y, pSprite, nBase);
    };
    // Parts 1 and 2 are the corners. Part 0 goes on the left wall where the byte equals
    // COLUMN_WINDOW and part 3 on the right wall where it equals ROW_WINDOW; other wall bytes get
    // no front piece.
    drawPiece(1, WALL_CORNER_BASE, 3, 5, LEFT_WALL_OFFSET_X);
    for (std::int32_t i = 0; i < wallPieceCount(plan.m_nHeight); ++i) {
        const std::int32_t k = 7 + 2 * i;
        if (plan.m_abWallTables[0][i] == COLUMN_WINDOW) {
            drawPiece(0, 252 - k, 3, k, LEFT_WALL_OFFSET_X);
        }
    }
    drawPiece(2, WALL_CORNER_BASE, 5, 3, RIGHT_WALL_OFFSET_X);
    for (std::int32_t i = 0; i < wallPieceCount(plan.m_nWidth); ++i) {
        const std::int32_t k = 7 + 2 * i;
        if (plan.m_abWallTables[1][i] == ROW_WINDOW) {
            drawPiece(3, 252 - k, k, 3, RIGHT_WALL_OFFSET_X);
        }
    }
    // The door is stepped and drawn last, after the front walls.
    drawEntranceDoor(pStore);
}

bool StoreViewRenderer::isSomeoneAtDoor(Store* pStore, std::int32_t nDoor, bool bRightWall, std::int32_t) const
{
    bool bFound = false;
    auto check = [&](const ScreenRecord& record) {
        const std::int32_t nAlong = bRightWall ? record.m_nCellX : record.m_nCellY;
        const std::int32_t nAcross = bRightWall ? record.m_nCellY : record.m_nCellX;
        // A right-wall door at x = 9 catches people with cell x from 9 to 11 and cell y from 2 to
        // 4; a left-wall door swaps the axes. Every customer and every staff member is tested,
        // hidden ones included.
        if (nAlong >= nDoor && nAlong < nDoor + 3 && nAcross >= 2 && nAcross <= 4) {
            bFound = true;
        }
    };
    forEachCustomer(pStore, [&](const Customer& customer) { check(customer.m_ScreenRecord); });
    forEachStaff(pStore, false, [&](const StaffMember& member) { check(member.m_ScreenRecord); });
    return bFound;
}

void StoreViewRenderer::stepUnseenFrame(Store* pStore)
{
    // Only what drawFrontWalls would have reached.
    if (pStore != nullptr && m_pSprites != nullptr && m_pCanvas != nullptr) {
        // Runs under the same guards that drawFrontWalls and drawEntranceDoor check, so the door
        // moves the same way when the view is not drawn.
        stepEntranceDoor(pStore);
    }
}

bool StoreViewRenderer::stepEntranceDoor(Store* pStore) const
{
    if (pStore == nullptr || pStore->m_pFloorPlan == nullptr) {
        return false;
    }
    const CellWord door = pStore->m_pFloorPlan->m_door;
    // y == 3 puts the door on the right wall, even when x is also 3, and x == 3 puts it on the
    // left. A door anywhere else leaves the state untouched and returns false.
    const bool bRightWall = door.y == 3;
    if (!bRightWall && door.x != 3) {
        return false;
    }
    // The state runs from 0, closed, to DOOR_OPEN, 3. It rises by one per call while someone is
    // near and the store is not suspended, and falls by one otherwise, so opening from closed
    // takes three calls.
    std::uint8_t s = std::min<std::uint8_t>(pStore->m_nDoorState, DOOR_OPEN);
    const bool bSomeone =
        pStore->m_bSuspended == 0 && isSomeoneAtDoor(pStore, bRightWall ? door.x : door.y, bRightWall, 0);
    if (bSomeone) {
        s = static_cast<std::uint8_t>(std::min<std::uint8_t>(s + 1, DOOR_OPEN));
    } else if (s > 0) {
        --s;
    }
    pStore->m_nDoorState = s;
    return true;
}

void StoreViewRenderer::drawEntranceDoor(Store* pStore)
{
    if (pStore == nullptr || m_pSprites == nullptr || m_pCanvas == nullptr || !stepEntranceDoor(pStore)) {
        return;
    }
    const FloorPlan& plan = *pStore->m_pFloorPlan;
    const std::int32_t dx = plan.m_door.x;
    const std::int32_t dy = plan.m_door.y;
    const bool bRightWall = dy == 3;
    const std::uint8_t s = pStore->m_nDoorState;
    const std::int32_t sx = m_nHalfCellWidth;
    const std::int32_t sy = m_nHalfCellHeight;
    // These are the leaf shifts for each state: a half cell of 22 by 11 gives h = {0, 7, 14, 25}
    // and v = {0, 3, 7, 11}.
    const std::int32_t h[4] = {0, sx / 3, 2 * sx / 3, sx + 3};
    const std::int32_t v[4] = {0, sy / 3, 2 * sy / 3, sy};
    // The base is 257 - x - y, two above the base a fixture would get on the door cell.
    const std::int32_t nBase = 257 - dx - dy;
    const FrontWallStyle style = frontWallStyleOf(static_cast<std::int32_t>(pStore->getCompanyType()));
    // The frame is part 5 on the right wall and part 4 on the left; as in drawFrontWalls, its
    // effect is set on the shared sprite.
    StoreSprite* pFrame =
        m_pSprites->m_pWallPieces->getSprite(bRightWall ? 5 : 4, style.nStyle, style.nFacing);
    if (pFrame != nullptr) {
        pFrame->effect.mode = DRAWEFFECT_DEPTH_ALPHA;
        pFrame->effect.alpha = FRONT_ALPHA;
    }
    DoorGroup* pDoors = m_pSprites->getIndustryDoors(mapCompanyType(static_cast<std::int32_t>(pStore->getCompanyType())));
    auto drawLeaf = [&](std::int32_t x, std::int32_t y, StoreSprite* pLeaf) {
        // Each leaf draws the frame first at the same point, then the leaf over it; drawSprite
        // skips a missing frame or leaf.
        drawSprite(x, y, pFrame, nBase);
        drawSprite(x, y, pLeaf, nBase);
    };
    if (bRightWall) {
        // On the right wall the first leaf, at the door cell, shifts by (-h, -v) and the second,
        // at the next x, by (+h, +v), so the two move apart as the state rises. The left wall
        // mirrors the horizontal shift.
        drawLeaf(cellScreenX(dx, dy) - h[s] - 20, cellScreenY(dx, dy) - v[s] - WALL_OFFSET_Y,
                 pDoors != nullptr ? pDoors->getRightLeaf(0) : nullptr);
        drawLeaf(cellScreenX(dx + 1, dy) + h[s] - 20, cellScreenY(dx + 1, dy) + v[s] - WALL_OFFSET_Y,
                 pDoors != nullptr ? pDoors->getRightLeaf(1) : nullptr);
    } else {
        drawLeaf(cellScreenX(dx, dy) + h[s] - 20, cellScreenY(dx, dy) - v[s] - WALL_OFFSET_Y,
                 pDoors != nullptr ? pDoors->getLeftLeaf(0) : nullptr);
        drawLeaf(cellScreenX(dx, dy + 1) - h[s] - 20, cellScreenY(dx, dy + 1) + v[s] - WALL_OFFSET_Y,
                 pDoors != nullptr ? pDoors->getLeftLeaf(1) : nullptr);
    }
}

StoreCell StoreViewRenderer::convertScreenToCell(std::uint16_t px, std::uint16_t py, std::int32_t n)
{
    // The point is taken relative to (22,60). p, q, r and s are diagonal coordinates rounded to
    // even values, odd negatives away from zero. a = (p + q) / 2 picks the diagonal across the
    // grid, c = b / 2 the position along it, and n is the grid side. The function is static and
    // does not use m_nOriginX or m_nOriginY.
    auto odd = [](std::int32_t v) { return v % 2 != 0; };
    const auto dx = static_cast<std::int16_t>(px - 22);
    const auto dy = static_cast<std::int16_t>(py - 60);
    auto p = static_cast<std::int16_t>((dx + 2 * dy) / 22);
    if (odd(p)) {
        ++p;
    }
    const auto t0 = static_cast<std::int16_t>(dx - 2 * dy);
    auto q = static_cast<std::int16_t>((t0 - (t0 < 0 ? 1 : 0)) / 22);
    if (odd(q)) {
        q = static_cast<std::int16_t>(q > 0 ? q + 1 : q - 1);
    }
    const auto a = static_cast<std::int16_t>((p + q) / 2);
    auto r = static_cast<std::int16_t>((dx / 2 + dy) / 11);
    if (odd(r)) {
        ++r;
    }
    auto s = static_cast<std::int16_t>((dy - dx / 2) / 11);
    if (odd(s)) {
        s = static_cast<std::int16_t>(s > 0 ? s + 1 : s - 1);
    }
    if (s != 0) {
        s = static_cast<std::int16_t>(s / 2);
    }
    auto b = static_cast<std::int16_t>(s + r / 2);
    if (odd(b)) {
        --b;
    }
    const auto c = static_cast<std::int16_t>(b / 2);
    // a == n - 1 is the main diagonal, and any other value moves x and y apart by t. Screen (22,
    // 60) with n = 20 gives p = q = r = s = 0, so a = 0, c = 0, t = 19 and h = 10, which yields
    // the cell (-10, 9).
    if (a == n - 1) {
        return {c, c};
    }
    if (a < n - 1) {
        const auto t = static_cast<std::int16_t>(n - a - 1);
        const auto h = static_cast<std::int16_t>((t + 1) / 2);
        return {static_cast<std::int16_t>(c - h), static_cast<std::int16_t>(c - h + t)};
    }
    const auto t = static_cast<std::int16_t>(a - n + 1);
    const auto h = static_cast<std::int16_t>((t + 1) / 2);
    return {static_cast<std::int16_t>(c - h + t), static_cast<std::int16_t>(c - h)};
}
