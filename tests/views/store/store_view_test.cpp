// The store view as the game draws it: the sprite bank loaded from the
// sample data through a kernel started headless, a furnished store with
// people, depth order against the region masks, picking and clicks.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "../../ui/ui_kernel.h"
#include "ICanvas.h"
#include "kernel/discarding_canvas.h"
#include "kernel/game_world.h"
#include "platform/png.h"
#include "simulation/company.h"
#include "simulation/customer.h"
#include "simulation/staff_member.h"
#include "simulation/store.h"
#include "simulation/layout_editing.h"
#include "simulation/store_fixtures.h"
#include "simulation/store_layout.h"
#include "views/store/store_view_services.h"
#include "views/store/store_view_sprites.h"

namespace fs = std::filesystem;

namespace {

// A store of the player's chain on preset layout 6 (16 x 16 cells), shown by
// a freshly loaded store view.
class StoreViewTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        GameKernel& kernel = uiKernel();
        std::string sError;
        ASSERT_TRUE(loadStoreViewSprites(kernel, sError)) << sError;
        m_company.init(&kernel);
        m_pStore = m_company.addStore();
        m_pStore->m_nPlantCount = 6;
        ASSERT_TRUE(m_pStore->loadPresetLayout());
    }
    void TearDown() override
    {
        GameKernel& kernel = uiKernel();
        setVisibleStore(kernel, nullptr);
        m_pStore->dismissAllCustomers();
        releaseStoreViewSprites(kernel);
    }

    // A customer of doll set nLook standing on a cell, as the mover places them.
    Customer* placeCustomer(std::int32_t x, std::int32_t y, std::uint32_t nLook, std::uint32_t nBubble = 6)
    {
        Customer* pCustomer = uiKernel().m_pPeoplePool->take(m_pStore->makeInitRecord(0));
        ScreenRecord& record = pCustomer->m_ScreenRecord;
        record.m_nLook = nLook;
        record.m_nScreenX = 22 * (x - y) + 378;
        record.m_nScreenY = 11 * (x + y) + 17;
        record.m_nDepth = static_cast<std::uint32_t>(255 - x - y);
        record.m_nFrame = 20;
        record.m_nState = 1;
        record.m_nBubblePicture = nBubble;
        record.m_nCellX = static_cast<std::uint8_t>(x);
        record.m_nCellY = static_cast<std::uint8_t>(y);
        m_pStore->m_pCustomers->append(pCustomer);
        return pCustomer;
    }

    // The static layer and the people of one running-game frame.
    void drawFrame()
    {
        GameKernel& kernel = uiKernel();
        ASSERT_TRUE(setVisibleStore(kernel, m_pStore));
        drawStoreInRunningState(kernel);
    }

    Company m_company;
    Store* m_pStore = nullptr;
};

// The pixel of a picture drawn at (x0, y0) at screen (x, y); 0 when clear.
std::uint16_t picturePixel(const Picture& picture, std::int32_t x0, std::int32_t y0, std::int32_t x, std::int32_t y)
{
    if (!picture.hitTest(x - x0, y - y0)) {
        return 0;
    }
    std::vector<std::uint16_t> pixels(static_cast<std::size_t>(picture.m_nWidth * picture.m_nHeight));
    picture.decodeToPixels(pixels.data(), static_cast<std::uint32_t>(picture.m_nWidth),
                           static_cast<std::uint32_t>(picture.m_nHeight), 0);
    return pixels[static_cast<std::size_t>((y - y0) * picture.m_nWidth + (x - x0))];
}

} // namespace

TEST(StoreViewPicking, EveryCellsMiddlePicksThatCell)
{
    for (std::int32_t y = 0; y < 20; ++y) {
        for (std::int32_t x = 0; x < 20; ++x) {
            const auto px = static_cast<std::uint16_t>(400 + 22 * (x - y) + 2);
            const auto py = static_cast<std::uint16_t>(82 + 11 * (x + y) - 10);
            // The middle and points towards each corner of the diamond.
            for (const auto& [dx, dy] : {std::pair{0, 0}, {-12, 0}, {12, 0}, {0, -5}, {0, 5}}) {
                const StoreCell cell = StoreViewRenderer::convertScreenToCell(static_cast<std::uint16_t>(px + dx),
                                                                              static_cast<std::uint16_t>(py + dy),
                                                                              STORE_PICK_GRID);
                EXPECT_EQ(cell, (StoreCell{static_cast<std::int16_t>(x), static_cast<std::int16_t>(y)}))
                    << "cell " << x << ", " << y << " at " << dx << ", " << dy;
            }
        }
    }
    EXPECT_EQ(StoreViewRenderer::convertScreenToCell(468, 149, 18), (StoreCell{5, 2}));
    EXPECT_EQ(StoreViewRenderer::convertScreenToCell(402, 72, 18), (StoreCell{0, 0}));
}

TEST(StoreViewSpritesNames, DollFilesWallSlotsAndCompanyTypes)
{
    EXPECT_EQ(dollFileName(8), "Data\\Actor\\rq5_draw_doll_customer_09.tyf");
    EXPECT_EQ(dollFileName(9), "Data\\Actor\\rq5_draw_doll_customer_10.tyf");
    EXPECT_EQ(dollFileName(45), "Data\\Actor\\rq5_draw_doll_shop_01.tyf");
    EXPECT_EQ(dollFileName(78), "Data\\Actor\\rq5_cheat_inside10.tyf");
    EXPECT_EQ(dollFileName(79), "");
    EXPECT_EQ(StoreWallSprites::slotOf(2, 3, 1), 33);
    EXPECT_EQ(StoreWallSprites::entryOfSlot(33), 29);
    EXPECT_EQ(StoreWallSprites::slotOf(5, 1, 1), 11);
    EXPECT_EQ(StoreWallSprites::entryOfSlot(13), -1);
    EXPECT_EQ(StoreWallSprites::slotOf(6, 0, 0), -1);
    for (std::int32_t t = 0; t < 6; ++t) {
        EXPECT_EQ(mapCompanyType(t), t);
    }
    EXPECT_EQ(mapCompanyType(6), -1);
    EXPECT_EQ(mapCompanyType(-1), -1);
    // The mood bubbles the people store, as markers 2-4.
    EXPECT_EQ(moodBubbleMarker(6), 2);
    EXPECT_EQ(moodBubbleMarker(3), 3);
    EXPECT_EQ(moodBubbleMarker(0), 4);
    EXPECT_EQ(moodBubbleMarker(5), -1);
}

TEST_F(StoreViewTest, TheBankHoldsWhatTheViewDraws)
{
    StoreViewSprites& bank = *uiKernel().m_pStoreViewSprites;
    // 15 ground cells: slots 0-13 from entries 1-14.
    EXPECT_EQ(bank.m_groundCells.m_pictures.size(), 14u);
    EXPECT_EQ(bank.m_groundCells.getValue(14), nullptr);
    EXPECT_GT(bank.m_groundCells.getValue(13)->m_nSpanCount, 0u);
    // Six chains' walls and doors, two leaves each way at least.
    ASSERT_NE(bank.getIndustryDoors(5), nullptr);
    EXPECT_EQ(bank.getIndustryDoors(6), nullptr);
    EXPECT_GE(bank.getIndustryDoors(0)->m_nDoorTypeCount, 2u);
    EXPECT_EQ(bank.getIndustryDoors(0)->getRightLeaf(2), nullptr);
    EXPECT_EQ(bank.getIndustryWalls(0)->getSprite(8), nullptr);
    // Every doll frame; frames past 23 are frame 20, negative ones none.
    EXPECT_EQ(bank.getDollSprite(3, 30), bank.getDollSprite(3, 20));
    EXPECT_EQ(bank.getDollSprite(3, -1), nullptr);
    EXPECT_EQ(bank.getDollSprite(79, 0), nullptr);
    EXPECT_GT(bank.getDollSprite(78, 19)->picture.m_nSpanCount, 0u);
    // A footprint of code 4 (the counter, 2 x 2) gives three mask bands.
    StoreSprite* pCounter = bank.getFixtureSprite(FIXTURE_COUNTER, 1, 1);
    ASSERT_NE(pCounter, nullptr);
    std::uint8_t nDeepest = 0;
    pCounter->mask.forEachSpan([&](std::uint16_t, std::uint16_t, std::uint32_t n, const std::uint8_t* p) {
        for (std::uint32_t i = 0; i < n; ++i) {
            nDeepest = std::max(nDeepest, p[i]);
        }
    });
    EXPECT_EQ(nDeepest, 1);
    EXPECT_EQ(pCounter->depth.flags, DEPTH_WRITE);
}

// The masks of every chain's walls (entries 0-7, which write the depth plane)
// and of the shop-front pieces (by their place in a style: the part in
// styles 0 and 1, part and facing in styles 2-4), as centre/left/right.
TEST_F(StoreViewTest, WallMasksFollowTheirTables)
{
    StoreViewSprites& bank = *uiKernel().m_pStoreViewSprites;
    const MaskShape walls[8] = {{20, 1, 2}, {20, 1, 2}, {42, 2, 1}, {42, 2, 1},
                                {20, 1, 2}, {42, 2, 1}, {20, 1, 2}, {42, 2, 1}};
    const MaskShape pieces[12] = {{20, 1, 2}, {20, 1, 2}, {42, 2, 1}, {42, 2, 1}, {20, 1, 1}, {20, 1, 1},
                                  {20, 1, 2}, {20, 1, 2}, {42, 2, 1}, {42, 2, 1}, {20, 1, 1}, {20, 1, 1}};
    auto text = [](const MaskShape& m) {
        return std::to_string(m.nCentre) + "/" + std::to_string(m.nLeft) + "/" + std::to_string(m.nRight);
    };
    for (std::int32_t t = 0; t < 6; ++t) {
        ValueTable64* pWalls = bank.getIndustryWalls(t);
        ASSERT_NE(pWalls, nullptr) << t;
        for (std::uint32_t b = 0; b < 8; ++b) {
            const StoreSprite& wall = *pWalls->getSprite(b);
            EXPECT_EQ(text(wall.shape), text(walls[b])) << "chain " << t << " wall " << b;
            EXPECT_EQ(wall.depth.flags, DEPTH_WRITE) << "chain " << t << " wall " << b;
        }
    }
    for (std::uint32_t nStyle = 0; nStyle < StoreWallSprites::STYLE_COUNT; ++nStyle) {
        for (std::uint32_t nPart = 0; nPart < 6; ++nPart) {
            for (std::uint32_t nFacing = 0; nFacing < 2; ++nFacing) {
                const StoreSprite* pPiece = bank.m_pWallPieces->getSprite(nPart, nStyle, nFacing);
                ASSERT_NE(pPiece, nullptr);
                const std::uint32_t k = nStyle < 2 ? nPart : 2 * nPart + nFacing;
                EXPECT_EQ(text(pPiece->shape), text(pieces[k]))
                    << "style " << nStyle << " part " << nPart << " facing " << nFacing;
                EXPECT_EQ(pPiece->depth.flags, 0u);
            }
        }
    }
}

TEST_F(StoreViewTest, AMissingDollFileIsAnErrorAndLeavesNoView)
{
    GameKernel& kernel = uiKernel();
    const fs::path doll = "Data/Actor/rq5_draw_doll_customer_01.tyf";
    const fs::path aside = "Data/Actor/aside.tyf";
    fs::rename(doll, aside);
    std::string sError;
    EXPECT_FALSE(loadStoreViewSprites(kernel, sError));
    fs::rename(aside, doll);
    EXPECT_EQ(sError, "Data\\Actor\\rq5_draw_doll_customer_01.tyf is missing or damaged.");
    EXPECT_EQ(kernel.m_pStoreViewSprites, nullptr);
    EXPECT_EQ(kernel.m_pStoreViewRenderer, nullptr);
    // Without a view the services do nothing and say so.
    EXPECT_FALSE(clickStoreView(kernel, 400 | (200u << 16), 1));
    EXPECT_FALSE(drawStoreInRunningState(kernel));
}

TEST_F(StoreViewTest, PeopleSortIntoBucketsAndTheStreet)
{
    GameKernel& kernel = uiKernel();
    placeCustomer(4, 4, 0);
    placeCustomer(3, 10, 1);
    placeCustomer(19, 19, 2); // x + y = 38, still drawn
    StoreViewRenderer& renderer = *kernel.m_pStoreViewRenderer;
    renderer.collectPeople(m_pStore);
    EXPECT_EQ(renderer.getDrawListCount(), 2u);
    EXPECT_EQ(renderer.getStreetListCount(), 1u);
    renderer.drawWeatherPeopleQueue(m_pStore);
    renderer.drawPeopleQueue(m_pStore);
    EXPECT_EQ(renderer.getDrawListCount(), 0u);
    // The comments screen's sprite of a listed customer is its doll's frame.
    CustomerList list;
    list.add(static_cast<Customer*>(m_pStore->m_pCustomers->getHead()));
    EXPECT_EQ(getCustomerListSprite(kernel.m_pStoreViewSprites, list, 0),
              &kernel.m_pStoreViewSprites->getDollSprite(0, 20)->picture);
    EXPECT_EQ(getCustomerListSprite(kernel.m_pStoreViewSprites, list, 1), nullptr);
    EXPECT_EQ(renderer.getStreetListCount(), 0u);
    // A store that hides its people still shows its dirt, but no people.
    m_pStore->m_abKeptBytes[STORE_PEOPLE_SHOWN_BYTE] = 0;
    renderer.collectPeople(m_pStore);
    EXPECT_EQ(renderer.getDrawListCount() + renderer.getStreetListCount(), 0u);
}

// A person behind a fixture is hidden where the fixture is; one in front is
// drawn over it: the depth plane the fixture wrote and the masks decide.
TEST_F(StoreViewTest, FixturesHidePeopleBehindThemNotInFront)
{
    GameKernel& kernel = uiKernel();
    StoreViewSprites& bank = *kernel.m_pStoreViewSprites;
    const Shelf* pShelf = m_pStore->m_ppShelves[1];
    ASSERT_NE(pShelf, nullptr);
    const std::int32_t x = getAnchorCell(*pShelf).x;
    const std::int32_t y = getAnchorCell(*pShelf).y;
    StoreSprite* pFixture = bank.getFixtureSprite(pShelf->m_wFixtureIndex, pShelf->m_nRotation, pShelf->m_nFillState);
    ASSERT_NE(pFixture, nullptr);
    const FixtureTable& table = *kernel.m_pFixtureTable;
    const std::int32_t fx = 400 + 22 * (x - y) - table.m_apDrawOffsetX[pShelf->m_nRotation - 1][pShelf->m_wFixtureIndex];
    const std::int32_t fy = 82 + 11 * (x + y) - table.m_apDrawOffsetY[pShelf->m_nRotation - 1][pShelf->m_wFixtureIndex];
    const Picture& doll = bank.getDollSprite(7, 20)->picture;

    struct Case
    {
        std::int32_t dx;
        std::int32_t dy;
        bool bHidden;
    };
    for (const Case& c : {Case{-1, -1, true}, Case{0, -1, true}, Case{1, 1, false}, Case{1, 0, false}}) {
        m_pStore->dismissAllCustomers();
        Customer* pCustomer = placeCustomer(x + c.dx, y + c.dy, 7, 99);
        const ScreenRecord& record = pCustomer->m_ScreenRecord;
        // A pixel where the doll and the fixture overlap.
        std::int32_t px = -1;
        std::int32_t py = -1;
        for (std::int32_t sy = 0; sy < doll.m_nHeight && px < 0; ++sy) {
            for (std::int32_t sx = 0; sx < doll.m_nWidth && px < 0; ++sx) {
                const std::int32_t tx = record.m_nScreenX + sx;
                const std::int32_t ty = record.m_nScreenY + sy;
                if (doll.hitTest(sx, sy) && pFixture->picture.hitTest(tx - fx, ty - fy)) {
                    px = tx;
                    py = ty;
                }
            }
        }
        ASSERT_GE(px, 0) << "no overlap for " << c.dx << ", " << c.dy;
        drawFrame();
        const std::uint16_t nFixturePixel = picturePixel(pFixture->picture, fx, fy, px, py);
        const std::uint16_t nDollPixel = picturePixel(doll, record.m_nScreenX, record.m_nScreenY, px, py);
        ASSERT_NE(nFixturePixel, nDollPixel);
        EXPECT_EQ(canvasPixel(kernel, px, py), c.bHidden ? nFixturePixel : nDollPixel)
            << "person at " << c.dx << ", " << c.dy << " from the fixture, pixel " << px << ", " << py;
    }
}

// A fixture the layout rules place is drawn on its anchor cell, not on the
// access cell in front of it where people stand.
TEST_F(StoreViewTest, AFixturePlacedByTheRulesIsDrawnAtItsAnchor)
{
    GameKernel& kernel = uiKernel();
    m_company.m_qwCash = 100000;
    clearLayout(*m_pStore);
    const LayoutCell anchor{10, 10};
    ASSERT_EQ(placeFixture(*m_pStore, anchor, 2, 1, true), LayoutStatus::Placed);
    const Shelf* pShelf = m_pStore->m_ppShelves[m_pStore->m_nShelfCount - 1];
    ASSERT_EQ(getAnchorCell(*pShelf), anchor);
    ASSERT_EQ(getAccessCell(*pShelf), (LayoutCell{10, 11}));
    drawFrame();
    StoreSprite* pSprite = kernel.m_pStoreViewSprites->getFixtureSprite(1, 2, pShelf->m_nFillState);
    ASSERT_NE(pSprite, nullptr);
    const FixtureTable& table = *kernel.m_pFixtureTable;
    const Picture& picture = pSprite->picture;
    // How many of the sprite's pixels the canvas shows, were it drawn at the cell.
    auto shownAt = [&](LayoutCell cell) {
        const std::int32_t fx = 400 + 22 * (cell.x - cell.y) - table.m_apDrawOffsetX[1][1];
        const std::int32_t fy = 82 + 11 * (cell.x + cell.y) - table.m_apDrawOffsetY[1][1];
        std::int32_t nShown = 0;
        std::int32_t nOpaque = 0;
        for (std::int32_t py = 0; py < picture.m_nHeight; py += 3) {
            for (std::int32_t px = 0; px < picture.m_nWidth; px += 3) {
                if (picture.hitTest(px, py)) {
                    ++nOpaque;
                    nShown += canvasPixel(kernel, fx + px, fy + py) == picturePixel(picture, fx, fy, fx + px, fy + py);
                }
            }
        }
        EXPECT_GT(nOpaque, 20);
        return std::pair{nShown, nOpaque};
    };
    const auto [nAtAnchor, nAnchorOpaque] = shownAt(anchor);
    EXPECT_EQ(nAtAnchor, nAnchorOpaque);
    const auto [nAtAccess, nAccessOpaque] = shownAt(getAccessCell(*pShelf));
    EXPECT_LT(nAtAccess, nAccessOpaque / 2);
}

// A click on a cell opens the staff screen when a staff member stands
// there, whoever else does; else the comments of the ordinary customers:
// soldiers, special visitors and people on the street are never listed.
TEST_F(StoreViewTest, AClickOpensStaffFirstThenListsOnlyOrdinaryCustomers)
{
    GameKernel& kernel = uiKernel();
    const SceneEntries saved = kernel.m_sceneEntries;
    std::vector<const StaffMember*> staffShown;
    std::vector<std::vector<std::int32_t>> listsShown;
    kernel.m_sceneEntries.runStaffScreen = [&](GameKernel&, Store*, StaffMember* p) { staffShown.push_back(p); };
    kernel.m_sceneEntries.runCustomerListScreen = [&](GameKernel& k) {
        std::vector<std::int32_t> kinds;
        for (const CustomerList* pList : {k.m_pCustomerListA, k.m_pCustomerListB})
            for (std::uint32_t i = 0; i < pList->getCount(); ++i)
                kinds.push_back(pList->getAt(i)->m_nKind);
        listsShown.push_back(kinds);
    };
    ASSERT_TRUE(setVisibleStore(kernel, m_pStore));
    auto place = [&](std::int32_t x, std::int32_t y, std::int32_t nKind) {
        Customer* p = placeCustomer(x, y, 0);
        p->m_nKind = nKind;
    };
    auto* pMember = new StaffMember;
    pMember->m_ScreenRecord.m_nCellX = 6;
    pMember->m_ScreenRecord.m_nCellY = 6;
    m_pStore->getShiftStaff(1)->append(pMember);
    place(6, 6, 3);
    place(7, 7, 5);
    place(7, 7, 44);
    place(8, 9, 43);
    place(9, 9, 44);
    place(10, 9, FIRST_SPECIAL_VISITOR_KIND);
    place(2, 9, 12);
    place(11, 11, 44);
    place(12, 12, FIRST_SPECIAL_VISITOR_KIND + 1);

    struct Case
    {
        std::int16_t x;
        std::int16_t y;
        bool bOpened;
        std::size_t nStaffScreens;
        std::vector<std::int32_t> listed;  // list A, then list B
    };
    const Case cases[] = {
        {6, 6, true, 1, {}},              // staff over a customer: the staff screen only
        {7, 7, true, 0, {5, 3, 43}},      // the soldier on the cell is left out
        {11, 11, false, 0, {}},           // only a soldier: nothing opens
        {12, 12, false, 0, {}},           // only a special visitor
        {13, 13, false, 0, {}},           // nobody
    };
    for (const Case& c : cases) {
        staffShown.clear();
        listsShown.clear();
        EXPECT_EQ(openPeopleDialogAt(kernel, StoreCell{c.x, c.y}, m_pStore), c.bOpened) << c.x;
        EXPECT_EQ(staffShown.size(), c.nStaffScreens) << c.x;
        if (c.nStaffScreens != 0) {
            EXPECT_EQ(staffShown[0], pMember);
        }
        const bool bListed = c.bOpened && c.nStaffScreens == 0;
        ASSERT_EQ(listsShown.size(), bListed ? 1u : 0u) << c.x;
        if (bListed) {
            EXPECT_EQ(listsShown[0], c.listed) << c.x;
        }
    }
    kernel.m_sceneEntries = saved;
}

// The door slides one step a frame: open while a person stands in front of
// it (three cells along the wall, rows 2-4 across it), shut otherwise and
// always while business is suspended.
TEST_F(StoreViewTest, TheDoorOpensAndClosesAStepAFrame)
{
    GameKernel& kernel = uiKernel();
    ASSERT_TRUE(setVisibleStore(kernel, m_pStore));
    StoreViewRenderer& renderer = *kernel.m_pStoreViewRenderer;
    const CellWord door = m_pStore->m_pFloorPlan->m_door;
    const bool bRightWall = door.y == 3;
    ASSERT_TRUE(bRightWall || door.x == 3);
    const std::int32_t nDoor = bRightWall ? door.x : door.y;
    auto placeAt = [&](std::int32_t nAlong, std::int32_t nAcross) {
        return bRightWall ? placeCustomer(nDoor + nAlong, nAcross, 0) : placeCustomer(nAcross, nDoor + nAlong, 0);
    };
    auto frames = [&](std::uint8_t nStart) {
        m_pStore->m_nDoorState = nStart;
        std::vector<int> states;
        for (int i = 0; i < 4; ++i) {
            renderer.drawEntranceDoor(m_pStore);
            states.push_back(m_pStore->m_nDoorState);
        }
        return states;
    };
    const std::vector<int> opening{1, 2, 3, 3};
    const std::vector<int> closing{2, 1, 0, 0};
    struct Case
    {
        std::int32_t nAlong;
        std::int32_t nAcross;
        bool bOpens;
    };
    const Case cases[] = {{0, 2, true}, {2, 4, true}, {1, 3, true},  {3, 3, false},
                          {-1, 3, false}, {1, 1, false}, {1, 5, false}};
    for (const Case& c : cases) {
        m_pStore->dismissAllCustomers();
        placeAt(c.nAlong, c.nAcross);
        const std::vector<int> expected = c.bOpens ? opening : std::vector<int>{0, 0, 0, 0};
        EXPECT_EQ(frames(0), expected) << c.nAlong << ", " << c.nAcross;
    }
    m_pStore->dismissAllCustomers();
    EXPECT_EQ(frames(3), closing);
    // A stored state past open counts as open.
    EXPECT_EQ(frames(9), closing);
    placeAt(1, 3);
    m_pStore->m_bSuspended = 1;
    EXPECT_EQ(frames(3), closing);
    m_pStore->m_bSuspended = 0;
    m_pStore->dismissAllCustomers();
    // Staff of a shift not on duty open it too.
    auto* pMember = new StaffMember;
    pMember->m_ScreenRecord.m_nCellX = static_cast<std::uint8_t>(bRightWall ? nDoor : 3);
    pMember->m_ScreenRecord.m_nCellY = static_cast<std::uint8_t>(bRightWall ? 3 : nDoor);
    m_pStore->getShiftStaff(2)->append(pMember);
    EXPECT_EQ(frames(0), opening);
}

// A door slid fully open keeps its leaves inside its own doorway: none of
// their pixels shows through the wall piece beside it, in either wall.
TEST_F(StoreViewTest, AnOpenDoorsLeavesStayInsideTheirDoorway)
{
    GameKernel& kernel = uiKernel();
    ASSERT_TRUE(setVisibleStore(kernel, m_pStore));
    StoreViewRenderer& renderer = *kernel.m_pStoreViewRenderer;
    FloorPlan& plan = *m_pStore->m_pFloorPlan;
    const CellWord preset = plan.m_door;
    ASSERT_TRUE(preset.y == 3 || preset.x == 3);
    const std::uint16_t nAlong = preset.y == 3 ? preset.x : preset.y;
    auto frame = [&] {
        renderer.restoreStaticLayer();
        renderer.drawEntranceDoor(m_pStore);
        std::vector<std::uint16_t> pixels;
        for (std::int32_t y = 0; y < 300; ++y) {
            for (std::int32_t x = 0; x < 800; ++x) {
                pixels.push_back(canvasPixel(kernel, x, y));
            }
        }
        return pixels;
    };
    // The preset's door and the same door in the other wall.
    for (const bool bRightWall : {true, false}) {
        plan.m_door = bRightWall ? CellWord{nAlong, 3} : CellWord{3, nAlong};
        m_pStore->dismissAllCustomers();
        m_pStore->m_nDoorState = 0;
        const std::vector<std::uint16_t> shut = frame();
        // Someone in front keeps it open.
        bRightWall ? placeCustomer(nAlong + 1, 3, 0) : placeCustomer(3, nAlong + 1, 0);
        m_pStore->m_nDoorState = 3;
        const std::vector<std::uint16_t> open = frame();
        ASSERT_EQ(m_pStore->m_nDoorState, 3);
        // The doorway: the columns of the two leaves as they stand shut.
        const std::int32_t x0 = 400 + 22 * (std::int32_t{plan.m_door.x} - std::int32_t{plan.m_door.y});
        const std::int32_t x1 = bRightWall ? x0 + 22 : x0 - 22;
        const std::int32_t nLeft = std::min(x0, x1) - 20;
        const std::int32_t nRight = std::max(x0, x1) + 24;
        std::vector<std::int32_t> outside;
        for (std::size_t i = 0; i < open.size(); ++i) {
            const auto x = static_cast<std::int32_t>(i % 800);
            if (open[i] != shut[i] && (x < nLeft || x >= nRight)) {
                outside.push_back(x);
            }
        }
        EXPECT_TRUE(outside.empty()) << (bRightWall ? "right" : "left") << " wall: " << outside.size()
                                     << " pixels outside columns " << nLeft << "-" << nRight << ", the first at x "
                                     << (outside.empty() ? -1 : outside.front());
    }
    plan.m_door = preset;
}

// Frames nobody sees skip the drawing but not what a frame decides: with the
// mouse on the view every frame (its cell framed only when seen) and frames
// unseen, a shown frame holds the same door step and the same pixels as if
// every frame had been drawn.
TEST_F(StoreViewTest, UnseenFramesLeaveTheNextShownFrameAsIfAllWereDrawn)
{
    GameKernel& kernel = uiKernel();
    const CellWord door = m_pStore->m_pFloorPlan->m_door;
    const bool bRightWall = door.y == 3;
    ASSERT_TRUE(bRightWall || door.x == 3);
    const std::int32_t nDoor = bRightWall ? door.x : door.y;
    placeCustomer(bRightWall ? nDoor + 1 : 3, bRightWall ? 3 : nDoor + 1, 0);
    placeCustomer(9, 9, 1);
    ICanvas* pShown = kernel.m_pCanvas;
    DiscardingCanvas discarding(pShown);
    struct Shown
    {
        int nDoorState;
        std::vector<std::uint16_t> pixels;
    };
    // nUnseen of four frames after the click go unseen, then one is drawn.
    auto play = [&](int nUnseen) {
        EXPECT_TRUE(setVisibleStore(kernel, m_pStore));
        for (int i = 0; i < 4; ++i) {
            const bool bUnseen = i < nUnseen;
            EXPECT_TRUE(clickStoreView(kernel, (200u << 16) | 400u, 0, !bUnseen));
            kernel.m_pCanvas = bUnseen ? static_cast<ICanvas*>(&discarding) : pShown;
            kernel.m_bFrameUnseen = bUnseen ? 1 : 0;
            drawStoreInRunningState(kernel);
        }
        kernel.m_pCanvas = pShown;
        kernel.m_bFrameUnseen = 0;
        EXPECT_TRUE(clickStoreView(kernel, (220u << 16) | 420u, 0));
        drawStoreInRunningState(kernel);
        std::uint16_t* pPixels = nullptr;
        EXPECT_EQ(pShown->GetBuffer(&pPixels), K_OK);
        return Shown{m_pStore->m_nDoorState,
                     std::vector<std::uint16_t>(pPixels, pPixels + pShown->GetWidth() * pShown->GetHeight())};
    };
    const Shown drawn = play(0);
    EXPECT_EQ(drawn.nDoorState, 3);
    for (const int nUnseen : {1, 4}) {
        const Shown shown = play(nUnseen);
        EXPECT_EQ(shown.nDoorState, drawn.nDoorState) << nUnseen;
        EXPECT_TRUE(shown.pixels == drawn.pixels) << nUnseen << " frames unseen";
    }
}

// In the rain the people on the street carry umbrellas above their heads;
// inside the store, and in other weather, nobody does.
TEST_F(StoreViewTest, StreetPeopleCarryUmbrellasInTheRainOnly)
{
    GameKernel& kernel = uiKernel();
    ASSERT_NE(kernel.m_pGameWorld, nullptr);
    StoreViewSprites& bank = *kernel.m_pStoreViewSprites;
    const std::uint32_t nLook = 7;
    const Picture& umbrella = bank.getMarker(MARKER_UMBRELLA_FIRST + nLook % UMBRELLA_COUNT)->picture;
    const Picture& doll = bank.getDollSprite(nLook, 20)->picture;
    const ScreenRecord& street = placeCustomer(0, 15, nLook)->m_ScreenRecord;
    const ScreenRecord& inside = placeCustomer(12, 8, nLook)->m_ScreenRecord;
    // A point of the umbrella, drawn 5 pixels up, that the doll leaves clear.
    std::int32_t ux = -1;
    std::int32_t uy = -1;
    for (std::int32_t y = 0; y < umbrella.m_nHeight && ux < 0; ++y) {
        for (std::int32_t x = 0; x < umbrella.m_nWidth && ux < 0; ++x) {
            if (umbrella.hitTest(x, y) && !doll.hitTest(x, y - 5)) {
                ux = x;
                uy = y - 5;
            }
        }
    }
    ASSERT_GE(ux, 0);
    // The street is seen through the shop front's walls, so the umbrella
    // shows as a change against the same frame in dry weather.
    const std::uint32_t nWeather = kernel.m_pGameWorld->m_nWeather;
    auto shownAt = [&](std::uint32_t nShownWeather, const ScreenRecord& record) {
        kernel.m_pGameWorld->m_nWeather = nShownWeather;
        drawFrame();
        return canvasPixel(kernel, record.m_nScreenX + ux, record.m_nScreenY + uy);
    };
    const std::uint16_t nDryStreet = shownAt(0, street);
    const std::uint16_t nDryInside = shownAt(0, inside);
    // (The special weathers 3 and 4 change the street's picture themselves.)
    for (const std::uint32_t nShownWeather : {1u, 2u}) {
        const bool bRain = nShownWeather == 2;
        EXPECT_EQ(shownAt(nShownWeather, street) != nDryStreet, bRain) << nShownWeather;
        EXPECT_EQ(shownAt(nShownWeather, inside), nDryInside) << nShownWeather;
    }
    kernel.m_pGameWorld->m_nWeather = nWeather;
}

// In the rain a walker holds the umbrella on the head: drawn 5 pixels above
// the doll, the canopy covers every column of the head's top row (or the row
// above it), whatever the umbrella, the look or the frame.
TEST_F(StoreViewTest, TheUmbrellaSitsOnTheWalkersHead)
{
    StoreViewSprites& bank = *uiKernel().m_pStoreViewSprites;
    for (std::uint32_t nLook = 0; nLook < DOLL_SET_COUNT; nLook += 7) {
        const Picture& umbrella = bank.getMarker(MARKER_UMBRELLA_FIRST + nLook % UMBRELLA_COUNT)->picture;
        for (std::int32_t nFrame : {0, 9, 19}) {
            ASSERT_NE(bank.getDollSprite(nLook, nFrame), nullptr) << nLook << " " << nFrame;
            const Picture& doll = bank.getDollSprite(nLook, nFrame)->picture;
            std::int32_t nTop = -1;
            for (std::int32_t y = 0; y < doll.m_nHeight && nTop < 0; ++y) {
                for (std::int32_t x = 0; x < doll.m_nWidth && nTop < 0; ++x) {
                    nTop = doll.hitTest(x, y) ? y : -1;
                }
            }
            ASSERT_GE(nTop, 0);
            for (std::int32_t x = 0; x < doll.m_nWidth; ++x) {
                if (doll.hitTest(x, nTop)) {
                    EXPECT_TRUE(umbrella.hitTest(x, nTop + 5) || umbrella.hitTest(x, nTop + 4))
                        << "look " << nLook << " frame " << nFrame << ": head column " << x << " uncovered";
                }
            }
        }
    }
}

// A walker on the street right behind a wall is hidden by it, umbrella and
// all: the umbrella is drawn with its walker's depth, not over the wall.
TEST_F(StoreViewTest, TheWallHidesAWalkerBehindItInTheRain)
{
    GameKernel& kernel = uiKernel();
    const std::uint32_t nWeather = kernel.m_pGameWorld->m_nWeather;
    kernel.m_pGameWorld->m_nWeather = 2;
    const FloorPlan& plan = *m_pStore->m_pFloorPlan;
    auto frame = [&] {
        drawFrame();
        std::vector<std::uint16_t> pixels;
        for (std::int32_t y = 0; y < 300; ++y) {
            for (std::int32_t x = 0; x < 800; ++x) {
                pixels.push_back(canvasPixel(kernel, x, y));
            }
        }
        return pixels;
    };
    const std::vector<std::uint16_t> empty = frame();
    // Behind the middle of each wall, away from the door (a walker there opens it).
    for (const StoreCell cell : {StoreCell{10, 2}, StoreCell{2, 10}}) {
        const bool bNearDoor = cell.y == 2 ? plan.m_door.y == 3 && std::abs(plan.m_door.x - cell.x) < 4
                                           : plan.m_door.x == 3 && std::abs(plan.m_door.y - cell.y) < 4;
        if (bNearDoor) {
            continue;
        }
        m_pStore->dismissAllCustomers();
        placeCustomer(cell.x, cell.y, 7);
        EXPECT_TRUE(frame() == empty) << "the walker at " << cell.x << ", " << cell.y << " shows over the wall";
    }
    kernel.m_pGameWorld->m_nWeather = nWeather;
}

// The player's view: a furnished store with a crowd and its staff, the
// shot kept as docs/screens/store_view.png (RQ5_UPDATE_DOCS=1 writes it).
TEST_F(StoreViewTest, AStoreWithACrowd)
{
    GameKernel& kernel = uiKernel();
    for (std::uint32_t s = 0; s < SHIFT_COUNT; ++s) {
        auto* pMember = new StaffMember;
        pMember->m_nRole = static_cast<std::uint8_t>(s + 1);
        pMember->enterStore(m_pStore);
        m_pStore->getShiftStaff(s)->append(pMember);
    }
    m_pStore->setCurrentShift(0);
    m_pStore->changeShift();
    m_pStore->sendInCrowd(25, 10);
    m_pStore->m_vDirtSpots.push_back(DirtSpot{7, 12, 0});
    m_pStore->m_vDirtSpots.push_back(DirtSpot{11, 9, 1});
    ASSERT_TRUE(setVisibleStore(kernel, m_pStore));
    for (int i = 0; i < 12; ++i) {
        m_pStore->updateWeatherEffect();
        drawStoreInRunningState(kernel);
        kernel.presentFrame();
    }
    std::size_t nInside = 0;
    for (ListNode* p = m_pStore->m_pCustomers->getHead(); p != nullptr; p = p->getNext()) {
        const ScreenRecord& record = static_cast<Customer*>(p)->m_ScreenRecord;
        nInside += record.m_nCellX >= 4 && record.m_nCellY >= 4 ? 1 : 0;
    }
    EXPECT_GT(nInside, 10u);
    saveFrame("store_view");
    const char* pszUpdate = std::getenv("RQ5_UPDATE_DOCS");
    if (pszUpdate != nullptr && std::string(pszUpdate) == "1") {
        PlatformFrame frame;
        ASSERT_TRUE(platformGetLastFrame(frame));
        EXPECT_TRUE(platformWritePng((std::string(RQ5_SOURCE_DIR) + "/docs/screens/store_view.png").c_str(), frame));
    }
}
