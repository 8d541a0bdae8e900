/*
 * Binds the kernel to the store view renderer: showing a store draws and caches its static layer,
 * each running frame restores that cache and draws the people over it, and a click turns a packed
 * screen point into a cell that can open a staff, customer-list or shelf dialog. Each dialog is
 * wrapped by a dimmed backdrop redraw before it and a plain redraw after it. Every entry point
 * fetches the renderer through rendererOf, so the mood-bubble option and the weather are copied in
 * fresh each time. The kernel's store-view dirty flag decides whether the next running frame
 * restores the cached static layer.
 */
#include "views/store/store_view_services.h"

#include "ICanvas.h"
#include "IKDirectInput.h"
#include "kernel/game_kernel.h"
#include "kernel/game_world.h"
#include "kernel/number_display.h"
#include "kernel/system_settings.h"
#include "platform/log.h"
#include "simulation/city/city_map.h"
#include "simulation/customer.h"
#include "simulation/store.h"
#include "simulation/store_fixtures.h"
#include "views/city/city_pictures.h"
#include "views/city/city_renderer.h"
#include "views/store/store_view_renderer.h"
#include "win32/time.h"

namespace {

// Offset handed to drawAtCell when the frame picture marks the clicked cell.
constexpr std::int16_t FRAME_OFFSET_X = 20;
constexpr std::int16_t FRAME_OFFSET_Y = 21;
// Passed to drawCapturedScreen as its second argument when the backdrop is dimmed for a dialog.
constexpr std::uint16_t BACKDROP_ALPHA = 128;
// Kinds from here on (soldiers, special visitors) have no comments to list.
constexpr std::int32_t FIRST_UNLISTED_CUSTOMER_KIND = 44;
// At 80 ms per frame, 180 frames cap the animation at 14400 ms, about 14.4 seconds.
constexpr std::uint32_t ANIMATION_FRAMES = 180;
constexpr DWORD ANIMATION_FRAME_MS = 80;
// Size and spread of the crowd passed to sendInCrowd at the start of an animation.
constexpr std::uint32_t CROWD_SIZE = 25;
constexpr std::uint32_t CROWD_SPREAD = 10;

// The renderer with the frame's options and weather from the kernel.
StoreViewRenderer* rendererOf(GameKernel& kernel)
{
    StoreViewRenderer* pRenderer = kernel.m_pStoreViewRenderer;
    if (pRenderer != nullptr) {
        // With no settings object the bubbles stay on; with no game world the weather falls back
        // to 0.
        pRenderer->m_bMoodBubbles =
            kernel.m_pSettings == nullptr || kernel.m_pSettings->m_bOption[OPT_MOOD_BUBBLES] != 0;
        pRenderer->m_nWeather = kernel.m_pGameWorld != nullptr ? kernel.m_pGameWorld->m_nWeather : 0;
    }
    return pRenderer;
}

// Same pass order as drawStoreInRunningState; collectPeople must run first because it fills the
// lists that the draw calls then empty.
void drawPeoplePasses(StoreViewRenderer& renderer, Store* pStore)
{
    renderer.collectPeople(pStore);
    renderer.drawWeatherPeopleQueue(pStore);
    renderer.drawFrontWalls(pStore);
    renderer.drawPeopleQueue(pStore);
}

bool isOnGrid(const Store* pStore, StoreCell cell)
{
    // A null store or floor plan counts as off the grid, so callers need no null checks of their
    // own.
    return pStore != nullptr && pStore->m_pFloorPlan != nullptr && pStore->m_pFloorPlan->isInside(cell.x, cell.y);
}

bool standsOn(const ScreenRecord& record, StoreCell cell)
{
    return record.m_nCellX == cell.x && record.m_nCellY == cell.y;
}

bool isListedKind(const Customer& customer)
{
    // Only kinds 0 to 43 count; negative kinds are excluded too.
    return customer.m_nKind >= 0 && customer.m_nKind < FIRST_UNLISTED_CUSTOMER_KIND;
}

StaffMember* findStaffOn(Store* pStore, StoreCell cell)
{
    // Shift lists are searched in order, then the manager, and the first match wins; null shift
    // lists are skipped.
    for (LinkedList* pList : pStore->m_apShiftStaff) {
        for (ListNode* p = pList != nullptr ? pList->getHead() : nullptr; p != nullptr; p = p->getNext()) {
            auto* pMember = static_cast<StaffMember*>(p);
            if (standsOn(pMember->m_ScreenRecord, cell)) {
                return pMember;
            }
        }
    }
    if (pStore->m_pManager != nullptr && standsOn(pStore->m_pManager->m_ScreenRecord, cell)) {
        return pStore->m_pManager;
    }
    return nullptr;
}

// Ordinary customers: on the cell into list A, every other one inside into
// list B. False when none stands on the cell.
bool listCustomersAt(GameKernel& kernel, Store* pStore, StoreCell cell)
{
    // Two passes fill the kernel's shared lists. For cell (5,6), a customer at (5,6) goes into A,
    // one at (7,8) into B, and one at (2,9) into neither because it is on the street.
    CustomerList* pOnCell = kernel.m_pCustomerListA;
    CustomerList* pOthers = kernel.m_pCustomerListB;
    if (pOnCell == nullptr || pOthers == nullptr || pStore->m_pCustomers == nullptr) {
        return false;
    }
    // Both lists are cleared on every call, so they only ever hold the result of this click.
    pOnCell->clear();
    pOthers->clear();
    for (ListNode* p = pStore->m_pCustomers->getHead(); p != nullptr; p = p->getNext()) {
        auto* pCustomer = static_cast<Customer*>(p);
        const ScreenRecord& record = pCustomer->m_ScreenRecord;
        if (isListedKind(*pCustomer) && standsOn(record, cell)) {
            pOnCell->add(pCustomer);
        }
    }
    // When nobody stands on the cell, the function returns before the second pass, which leaves B
    // empty.
    if (pOnCell->getCount() == 0) {
        return false;
    }
    for (ListNode* p = pStore->m_pCustomers->getHead(); p != nullptr; p = p->getNext()) {
        auto* pCustomer = static_cast<Customer*>(p);
        const ScreenRecord& record = pCustomer->m_ScreenRecord;
        if (isListedKind(*pCustomer) && record.m_nCellX >= STORE_STREET_CELLS &&
            record.m_nCellY >= STORE_STREET_CELLS && !standsOn(record, cell)) {
            pOthers->add(pCustomer);
        }
    }
    return true;
}

void drawCityBehind(GameKernel& kernel)
{
    const GameWorld* pWorld = kernel.m_pGameWorld;
    if (pWorld == nullptr || pWorld->m_pCityMap == nullptr || kernel.m_pCanvas == nullptr) {
        return;
    }
    // When the map's pictures are not CityPictures, nothing is drawn behind the store.
    const auto* pPictures = dynamic_cast<const CityPictures*>(pWorld->m_pCityMap->m_pPictures);
    if (pPictures != nullptr) {
        CityRenderer(*pWorld->m_pCityMap, *pPictures).drawCity(kernel.m_pCanvas, true);
    }
}

} // namespace

// Linear search over six pairs: type 4 gives 4, while an unknown type such as 7 gives -1.
std::int32_t mapCompanyType(std::int32_t nType)
{
    // A six-pair table: every known chain type is its own interior style.
    static constexpr std::int32_t kTypes[6][2] = {{0, 0}, {4, 4}, {1, 1}, {5, 5}, {2, 2}, {3, 3}};
    for (const auto& pair : kTypes) {
        if (pair[0] == nType) {
            return pair[1];
        }
    }
    return -1;
}

Shelf* findShelfForWalkByte(Store* pStore, std::uint8_t nByte)
{
    if (pStore == nullptr) {
        return nullptr;
    }
    // The fixed walk value stands for the counter, not for an index into the shelves.
    if (nByte == WALK_FIXED) {
        return pStore->m_pCounter;
    }
    // Only an index the store has: a stale or damaged walk grid opens nothing.
    if (nByte == 0 || nByte >= pStore->m_nShelfCount || pStore->m_ppShelves == nullptr) {
        return nullptr;
    }
    // With 5 shelves, byte 4 returns shelf 4 and byte 5 returns null; byte 0 never names a shelf.
    return pStore->m_ppShelves[nByte];
}

bool setVisibleStore(GameKernel& kernel, Store* pStore)
{
    // The visible store is set even when it is null, and the renderer's options are still
    // refreshed.
    kernel.m_pVisibleStore = pStore;
    StoreViewRenderer* pRenderer = rendererOf(kernel);
    if (pStore == nullptr) {
        return false;
    }
    if (pRenderer != nullptr) {
        // The draw must come before cacheStaticLayer, or the cache would hold the previous store.
        pRenderer->drawStore(0, pStore);
        pRenderer->cacheStaticLayer();
    }
    kernel.captureScreen();
    return true;
}

bool drawStoreInRunningState(GameKernel& kernel)
{
    StoreViewRenderer* pRenderer = rendererOf(kernel);
    kernel.trace("DrawStoreInRunningState0");
    if (pRenderer == nullptr) {
        return false;
    }
    // The renderer draws onto the shown canvas: nothing of it when unseen,
    // but the frame's steps happen, and the next shown frame puts the static
    // layer back as it would after a drawn one.
    if (kernel.m_bFrameUnseen != 0) {
        // An unseen frame only steps the door; clearing the dirty flag makes the next seen frame
        // restore the cache.
        if (kernel.m_pVisibleStore != nullptr) {
            pRenderer->stepUnseenFrame(kernel.m_pVisibleStore);
            kernel.m_bStoreViewDirty = 0;
        }
        return false;
    }
    // A click sets the flag after restoring the cache and drawing the frame picture, so skipping
    // the restore here keeps that marker on screen for one frame.
    if (kernel.m_bStoreViewDirty == 0) {
        pRenderer->restoreStaticLayer();
    }
    kernel.trace("DrawStoreInRunningState1");
    Store* pStore = kernel.m_pVisibleStore;
    if (pStore == nullptr) {
        return false;
    }
    pRenderer->collectPeople(pStore);
    kernel.trace("DrawStoreInRunningState2");
    pRenderer->drawWeatherPeopleQueue(pStore);
    kernel.trace("DrawStoreInRunningState3");
    pRenderer->drawFrontWalls(pStore);
    kernel.trace("DrawStoreInRunningState4");
    pRenderer->drawPeopleQueue(pStore);
    kernel.trace("DrawStoreInRunningState5");
    kernel.m_bStoreViewDirty = 0;
    kernel.trace("DrawStoreInRunningState6");
    // The result is false on every path, even after a full draw.
    return false;
}

bool redrawStoreViewBackdrop(GameKernel& kernel)
{
    // Black fill, then the city, the store and the people are drawn, captured, redrawn dimmed and
    // captured again, so a dialog draws over a dimmed image.
    kernel.fillScreen(0);
    drawCityBehind(kernel);
    StoreViewRenderer* pRenderer = rendererOf(kernel);
    if (pRenderer != nullptr && kernel.m_pVisibleStore != nullptr) {
        pRenderer->drawStore(0, kernel.m_pVisibleStore);
        drawPeoplePasses(*pRenderer, kernel.m_pVisibleStore);
    }
    kernel.captureScreen();
    kernel.drawCapturedScreen(1, BACKDROP_ALPHA);
    kernel.captureScreen();
    return true;
}

void drawCityMap(GameKernel& kernel)
{
    drawCityBehind(kernel);
}

bool redrawStoreView(GameKernel& kernel)
{
    // Only the static layer is drawn; the people come back with the next running frame.
    kernel.fillScreen(0);
    StoreViewRenderer* pRenderer = rendererOf(kernel);
    if (kernel.m_pVisibleStore == nullptr) {
        return false;
    }
    if (pRenderer != nullptr) {
        pRenderer->drawStore(0, kernel.m_pVisibleStore);
    }
    kernel.captureScreen();
    return true;
}

bool clickStoreView(GameKernel& kernel, std::uint32_t nPoint, std::int32_t nButton, bool bFrameSeen)
{
    StoreViewRenderer* pRenderer = rendererOf(kernel);
    if (pRenderer == nullptr) {
        return false;
    }
    if (bFrameSeen) {
        pRenderer->restoreStaticLayer();
    }
    kernel.m_bStoreViewDirty = 1;
    // x is the low 16 bits and y the high 16 bits: 0x00C80140 gives x 320 and y 200.
    const StoreCell cell = StoreViewRenderer::convertScreenToCell(static_cast<std::uint16_t>(nPoint & 0xFFFF),
                                                                  static_cast<std::uint16_t>(nPoint >> 16),
                                                                  STORE_PICK_GRID);
    Store* pStore = kernel.m_pVisibleStore;
    if (!isOnGrid(pStore, cell)) {
        return false;
    }
    if (bFrameSeen) {
        pRenderer->drawAtCell(cell, {FRAME_OFFSET_X, FRAME_OFFSET_Y}, kernel.m_pFramePicture, nullptr);
    }
    // Button 1 tries both dialogs in turn, so a cell with both people and a shelf opens one after
    // the other.
    if (nButton == 1) {
        openPeopleDialogAt(kernel, cell, pStore);
        openShelfDialogAt(kernel, cell, pStore);
    }
    return true;
}

bool openPeopleDialogAt(GameKernel& kernel, StoreCell cell, Store* pStore)
{
    // Street rows and columns (below 4) never open a people dialog.
    if (cell.x < STORE_STREET_CELLS || cell.y < STORE_STREET_CELLS || !isOnGrid(pStore, cell)) {
        return false;
    }
    if (StaffMember* pMember = findStaffOn(pStore, cell); pMember != nullptr) {
        NumberDisplay* pNumbers = kernel.m_pNumberDisplay;
        // The number display's colour key is forced to 1 while the staff screen runs, then the
        // saved value is put back.
        const std::uint8_t bColorKey = pNumbers != nullptr ? pNumbers->isColorKey() : 0;
        if (pNumbers != nullptr) {
            pNumbers->setColorKey(1);
        }
        redrawStoreViewBackdrop(kernel);
        if (kernel.m_sceneEntries.runStaffScreen) {
            kernel.m_sceneEntries.runStaffScreen(kernel, pStore, pMember);
        }
        redrawStoreView(kernel);
        if (pNumbers != nullptr) {
            pNumbers->setColorKey(bColorKey);
        }
        return true;
    }
    if (!listCustomersAt(kernel, pStore, cell)) {
        return false;
    }
    redrawStoreViewBackdrop(kernel);
    if (kernel.m_sceneEntries.runCustomerListScreen) {
        kernel.m_sceneEntries.runCustomerListScreen(kernel);
    }
    redrawStoreView(kernel);
    return true;
}

bool openShelfDialogAt(GameKernel& kernel, StoreCell cell, Store* pStore)
{
    // Unlike people, shelves are looked up on any cell with positive coordinates, street cells
    // included.
    if (cell.x <= 0 || cell.y <= 0 || !isOnGrid(pStore, cell)) {
        return false;
    }
    const std::uint8_t nByte =
        pStore->m_pFloorPlan->m_pWalkGrid[FloorPlan::cellOffset(static_cast<std::uint32_t>(cell.x),
                                                                static_cast<std::uint32_t>(cell.y))];
    Shelf* pShelf = findShelfForWalkByte(pStore, nByte);
    if (pShelf == nullptr) {
        return false;
    }
    redrawStoreViewBackdrop(kernel);
    // The shelf panel runs its own loop over the store view (screens/).
    if (kernel.m_sceneEntries.runShelfPanel) {
        kernel.m_sceneEntries.runShelfPanel(kernel, pStore, pShelf);
    }
    redrawStoreView(kernel);
    return true;
}

void playStoreAnimation(GameKernel& kernel, std::uint32_t nKind, Store* pStore)
{
    if (pStore == nullptr) {
        return;
    }
    // The shown store is saved here and restored after the loop; it may be the animated store
    // itself.
    Store* pShown = kernel.m_pVisibleStore;
    // The preset layout loaded here is released after the loop, before the saved store is shown
    // again.
    pStore->loadPresetLayout();
    setVisibleStore(kernel, pStore);
    pStore->sendInCrowd(CROWD_SIZE, CROWD_SPREAD);
    pStore->startSpecialVisit(nKind, ANIMATION_FRAMES);
    // The loop ends after 180 frames, on a quit request, or when either of the low two buttons is
    // pressed.
    for (std::uint32_t i = 0; i < ANIMATION_FRAMES && !kernel.isQuitRequested(); ++i) {
        const DWORD nStart = timeGetTime();
        pStore->updateWeatherEffect();
        drawStoreInRunningState(kernel);
        kernel.presentFrame();
        // The unsigned subtraction still gives the right elapsed time when timeGetTime wraps.
        const DWORD nElapsed = timeGetTime() - nStart;
        // The sleep pads each frame out to 80 ms: 30 ms of work gives a 50 ms sleep, and 80 ms or
        // more gives none.
        if (nElapsed < ANIMATION_FRAME_MS) {
            Sleep(ANIMATION_FRAME_MS - nElapsed);
        }
        IKDirectInput* pInput = kernel.m_pInput;
        if (pInput == nullptr) {
            continue;
        }
        pInput->Update();
        if ((pInput->GetButtons() & 3) != 0) {
            // Frames keep being presented until both buttons are released, and only then does the
            // loop end.
            while ((pInput->GetButtons() & 3) != 0 && !kernel.isQuitRequested()) {
                kernel.presentFrame();
                pInput->Update();
            }
            break;
        }
    }
    pStore->releaseLayout();
    setVisibleStore(kernel, pShown);
    // One running frame of the restored store is drawn so the view does not keep the animation's
    // last picture.
    drawStoreInRunningState(kernel);
}
