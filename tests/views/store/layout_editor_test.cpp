// The layout editor and the renovation screen on a kernel started headless on
// the sample data, driven frame by frame by scripted mouse input: furnishing a
// new store, saving its design and loading it into a store of another size,
// Cancel, resizing a store by dragging its corner, and the counter and the
// stock point placed whatever the cash. Every test saves and loads designs
// of its own.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "../../city/city_game_fixture.h"
#include "../../ui/ui_kernel.h"
#include "../saved_designs.h"
#include "ICanvas.h"
#include "part_in_child.h"
#include "IDBAccess.h"
#include "IDBBank.h"
#include "kernel/event_step.h"
#include "kernel/game_world.h"
#include "kernel/number_display.h"
#include "platform/big5.h"
#include "platform/display.h"
#include "platform/log.h"
#include "platform/png.h"
#include "simulation/company.h"
#include "simulation/goods_ledger.h"
#include "simulation/layout_editing.h"
#include "simulation/save_blocks.h"
#include "simulation/store.h"
#include "simulation/store_fixtures.h"
#include "simulation/store_layout.h"
#include "ui/dialog_ids.h"
#include "ui/message_dialog.h"
#include "views/city/city_map_view.h"
#include "views/city/site_info_dialog.h"
#include "views/store/layout_editor.h"
#include "views/store/renovation_screen.h"
#include "views/store/saved_layouts.h"
#include "views/store/store_view_renderer.h"
#include "views/store/store_view_services.h"
#include "views/store/store_view_sprites.h"
#include "temp_folder.h"
#include "win32/time.h"

namespace {

// The middle of a cell's diamond on the screen.
std::string cellPoint(int x, int y)
{
    return std::to_string(400 + 22 * (x - y) + 2) + " " + std::to_string(82 + 11 * (x + y) - 10);
}

// A click (press, then release) on a point.
std::vector<std::string> clickAt(const std::string& sPoint)
{
    return {"move " + sPoint, "down", "up", ""};
}

// A point of the screen where the panel finds the control on top (button
// pictures cover the whole panel, drawn only where the button is).
std::string controlPoint(Panel& panel, std::int32_t nId)
{
    const Control* pControl = nullptr;
    for (const ListNode* p = panel.m_controls.getHead(); p != nullptr && pControl == nullptr; p = p->getNext())
        if (static_cast<const Control*>(p)->m_nId == nId)
            pControl = static_cast<const Control*>(p);
    EXPECT_NE(pControl, nullptr) << nId;
    if (pControl == nullptr || pControl->m_pPicture == nullptr)
        return "0 0";
    const Picture& picture = *pControl->m_pPicture;
    for (std::int32_t y = 0; y < picture.m_nHeight; ++y) {
        for (std::int32_t x = 0; x < picture.m_nWidth; ++x) {
            const std::int32_t sx = panel.m_nX + pControl->m_nX + x;
            const std::int32_t sy = panel.m_nY + pControl->m_nY + y;
            if (panel.findControlAt(static_cast<std::int16_t>(sx), static_cast<std::int16_t>(sy)) == pControl)
                return std::to_string(sx + 2) + " " + std::to_string(sy + 2);
        }
    }
    ADD_FAILURE() << "control " << nId << " is nowhere on top";
    return "0 0";
}

// A point of a panel's control whose store cell passes the test; false when
// the control covers no such cell.
bool findControlOverCell(Panel& panel, std::int32_t nId, const std::function<bool(LayoutCell)>& isWanted,
                         std::string& sPoint, LayoutCell& cell)
{
    for (std::int32_t y = 0; y < 600; ++y) {
        for (std::int32_t x = 0; x < 800; ++x) {
            const Control* pControl = panel.findControlAt(static_cast<std::int16_t>(x), static_cast<std::int16_t>(y));
            if (pControl == nullptr || pControl->m_nId != nId)
                continue;
            const StoreCell under = StoreViewRenderer::convertScreenToCell(static_cast<std::uint16_t>(x),
                                                                           static_cast<std::uint16_t>(y), STORE_PICK_GRID);
            cell = LayoutCell{under.x, under.y};
            if (isWanted(cell)) {
                sPoint = std::to_string(x) + " " + std::to_string(y);
                return true;
            }
        }
    }
    return false;
}

// A row of the open palette's list: on its expander or on its text.
std::string paletteRow(const LayoutEditor& editor, int nRow, bool bOnExpander)
{
    const Panel& palette = editor.m_tools.m_palettePanel;
    return std::to_string(palette.m_nX + 204 + (bOnExpander ? 6 : 120)) + " " +
           std::to_string(palette.m_nY + 24 + 20 * nRow + 10);
}

class LayoutEditorTest : public TempFolderTest
{
protected:
    void SetUp() override
    {
        TempFolderTest::SetUp();
        writeEmptyDesignBank(m_dir);
        GameKernel& kernel = uiKernel();
        std::string sError;
        ASSERT_TRUE(loadStoreViewSprites(kernel, sError)) << sError;
        m_company.init(&kernel);
        m_company.m_qwCash = 1000000;
    }
    void TearDown() override
    {
        releaseStoreViewSprites(uiKernel());
        TempFolderTest::TearDown();
    }

    // Opens the editor on this test's own saved designs.
    bool openEditor(LayoutEditor& editor) const
    {
        std::unique_ptr<SavedLayouts> pDesigns = openDesignsIn(m_dir);
        if (pDesigns == nullptr)
            return false;
        editor.useDesigns(std::move(pDesigns));
        return editor.open();
    }
    std::string countFile() const { return path("count.stm"); }

    // The least a store needs to open: its floor, a door, a counter and a
    // stock point.
    static void furnishForOpening(Store& store)
    {
        ASSERT_TRUE(createDefaultFloorPlan(store));
        ASSERT_TRUE(placeWallPiece(store, LayoutCell{9, 3}, WALL_TOOL_DOOR, true).bPlaced);
        ASSERT_EQ(placeFixture(store, LayoutCell{12, 12}, 2, FIXTURE_COUNTER, true), LayoutStatus::Placed);
        ASSERT_EQ(placeFixture(store, LayoutCell{14, 6}, 2, FIXTURE_STOCK_POINT, true), LayoutStatus::Placed);
    }
    // A new store of the company, furnished as above (a failure there fails the test).
    Store* addStoreReadyToOpen()
    {
        Store* pStore = m_company.addStore();
        furnishForOpening(*pStore);
        return pStore;
    }
    // The editor's frames as its loop runs them, while the script has lines.
    static void runFrames(LayoutEditor& editor, ScriptedInput& input, const std::vector<std::string>& lines)
    {
        GameKernel& kernel = uiKernel();
        input.add(lines);
        while (input.linesLeft() > 0 && !editor.hasLeft()) {
            kernel.m_pInput->Update();
            editor.runFrame();
            editor.drawPanels();
            kernel.presentFrame();
        }
    }
    // The palette opened with its button on the tool panel.
    static void openPalette(LayoutEditor& editor, ScriptedInput& input)
    {
        runFrames(editor, input, clickAt(controlPoint(editor.m_tools.m_toolPanel, 10)));
        ASSERT_TRUE(editor.m_tools.m_bPaletteOpen);
    }
    // The palette's choice, as a click on its item makes it.
    static void choose(LayoutEditor& editor, std::uint32_t nValue)
    {
        editor.m_tools.m_nSelectedValue = nValue;
        editor.m_tools.m_bItemClicked = 1;
    }
    static void placeAt(LayoutEditor& editor, ScriptedInput& input, std::uint32_t nValue, int x, int y)
    {
        choose(editor, nValue);
        runFrames(editor, input, clickAt(cellPoint(x, y)));
    }
    // The palette's item of the value chosen as a player chooses it: the
    // palette opened, the item's group unfolded by its expander, the list
    // stepped with the arrow keys from a row clicked until the item shows,
    // the item clicked, the palette folded.
    static void pickFromPalette(LayoutEditor& editor, ScriptedInput& input, std::uint32_t nValue)
    {
        LayoutEditorTools& tools = editor.m_tools;
        if (!tools.m_bPaletteOpen) {
            ASSERT_NO_FATAL_FAILURE(openPalette(editor, input));
        }
        const TreeList& list = *tools.m_pList;
        const TreeListModel& model = list.m_model;
        // The groups in order: fixtures, wall tools, floors.
        const std::uint32_t nFixtures = tools.getFixtureCount();
        std::uint32_t nGroup = nValue < nFixtures ? 0 : nValue < nFixtures + 3 ? 1 : 2;
        const ListNode* pGroupNode = model.m_items.getHead();
        for (; nGroup > 0 && pGroupNode != nullptr; --nGroup)
            pGroupNode = pGroupNode->getNext();
        ASSERT_NE(pGroupNode, nullptr) << nValue;
        const auto* pGroup = static_cast<const TreeListItem*>(pGroupNode);
        const TreeListItem* pItem = nullptr;
        for (const ListNode* p = pGroup->m_children.getHead(); p != nullptr && pItem == nullptr; p = p->getNext())
            if (static_cast<const TreeListItem*>(p)->m_nValue == nValue)
                pItem = static_cast<const TreeListItem*>(p);
        ASSERT_NE(pItem, nullptr) << nValue;
        // The keys step from the selection, which a click on a shown row
        // starts. The mouse stays on the rows' text: a click or a key with
        // it on the expanders would fold or unfold the row.
        const std::string sList = "move " + paletteRow(editor, 0, false);
        const auto stepTo = [&](const TreeListItem* pWanted) {
            if (model.firstSelected() == nullptr)
                runFrames(editor, input, clickAt(paletteRow(editor, 0, false)));
            for (int n = 0; n < 200 && model.firstSelected() != pWanted; ++n) {
                const std::string sKey =
                    model.rowOfItem(model.firstSelected()) < model.rowOfItem(pWanted) ? "DOWN" : "UP";
                runFrames(editor, input, {sList + ";keydown " + sKey, "keyup " + sKey});
            }
            ASSERT_EQ(model.firstSelected(), pWanted);
        };
        if (pGroup->m_bExpanded == 0) {
            ASSERT_NO_FATAL_FAILURE(stepTo(pGroup));
            runFrames(editor, input, clickAt(paletteRow(editor, model.rowOfItem(pGroup) - list.getVisibleRow(0), true)));
            ASSERT_NE(pGroup->m_bExpanded, 0) << nValue;
        }
        ASSERT_NO_FATAL_FAILURE(stepTo(pItem));
        // The click on the item itself brings its placement tool (back).
        const std::int32_t nShown = model.rowOfItem(pItem) - list.getVisibleRow(0);
        ASSERT_GE(nShown, 0);
        ASSERT_LT(nShown, list.getVisibleRow(-1) - list.getVisibleRow(0));
        runFrames(editor, input, clickAt(paletteRow(editor, nShown, false)));
        ASSERT_EQ(tools.m_nSelectedValue, nValue);
        runFrames(editor, input, clickAt(controlPoint(tools.m_palettePanel, 12)));
        ASSERT_FALSE(tools.m_bPaletteOpen);
    }
    // The renovation screen's frames while the script has lines; true once
    // its box was answered.
    static bool runRenovationFrames(RenovationScreen& screen, ScriptedInput& input,
                                    const std::vector<std::string>& lines)
    {
        GameKernel& kernel = uiKernel();
        bool bDone = false;
        input.add(lines);
        while (input.linesLeft() > 0 && !bDone) {
            kernel.m_pInput->Update();
            bDone = screen.runFrame();
            kernel.presentFrame();
        }
        return bDone;
    }
    // A site bought on the city map with its price and nCash in the cash
    // (and nDebt owed): the plot clicked, then the site dialog's OK. The
    // new store, or null when no site was bought.
    static Store* buySiteLeaving(NewCityOnKernel& city, ScriptedInput& input, std::int64_t nCash, std::uint64_t nDebt)
    {
        GameKernel& kernel = uiKernel();
        if (!city.open())
            return nullptr;
        GameWorld& world = *kernel.m_pGameWorld;
        Company& player = *world.m_pPlayerCompany;
        CityMapView view(kernel, 20);
        view.setPlacementMode(1);
        CityPoint screen;
        const CityPoint plot = NewCityOnKernel::findPlot(*world.m_pCityMap, screen);
        if (plot.x < 0)
            return nullptr;
        player.m_qwCash = static_cast<std::uint64_t>(
            getSitePrice(*world.m_pCityMap, plot.x, plot.y, world.getLandPriceFactor(), 4) + nCash);
        player.m_qwDebt = nDebt;
        const std::string sOk = controlPoint(view.getSiteDialog(), 1);
        const std::string sPlot = NewCityOnKernel::move(screen);
        input.add({sPlot, sPlot + ";down", sPlot + ";up", "move " + sOk, "click", ""});
        if (!view.runSitePicker() || player.getStoreCount() != 1)
            return nullptr;
        EXPECT_EQ(static_cast<std::int64_t>(player.m_qwCash), nCash);
        return player.getStore(0);
    }

    Company m_company;
};

} // namespace

// A new store furnished with the mouse: a door frame, the counter, the stock
// point and two shelves, confirmed with OK; its design saved and loaded into
// a store of another size.
TEST_F(LayoutEditorTest, FurnishesANewStoreSavesTheDesignAndLoadsItIntoALargerStore)
{
    GameKernel& kernel = uiKernel();
    Store* pStore = m_company.addStore();
    ScriptedInput input(kernel);
    std::uint32_t nSavedBefore = 0;
    readLayoutCount(nSavedBefore, countFile());
    {
        LayoutEditor editor(kernel, *pStore, 1);
        ASSERT_TRUE(openEditor(editor));
        ASSERT_NE(pStore->m_pFloorPlan, nullptr);
        EXPECT_EQ(pStore->getWidth(), 16u);
        const std::uint32_t nFixtures = editor.m_tools.getFixtureCount();
        const std::uint64_t nCash = m_company.m_qwCash;
        // OK on a bare store only names what is missing.
        runFrames(editor, input, clickAt(controlPoint(editor.m_tools.m_toolPanel, 4)));
        EXPECT_FALSE(editor.hasLeft());
        EXPECT_EQ(kernel.m_nVoiceClip, VOICE_NO_DOOR);

        // The door frame from the palette: open it, unfold the walls, pick the frame.
        runFrames(editor, input, clickAt(controlPoint(editor.m_tools.m_toolPanel, 10)));
        ASSERT_TRUE(editor.m_tools.m_bPaletteOpen);
        runFrames(editor, input, clickAt(paletteRow(editor, 1, true)));
        runFrames(editor, input, clickAt(paletteRow(editor, 4, false)));
        EXPECT_EQ(editor.m_tools.m_nSelectedValue, nFixtures + WALL_TOOL_DOOR);
        EXPECT_EQ(pStore->m_nShelfCount, 1u);
        runFrames(editor, input, clickAt(controlPoint(editor.m_tools.m_palettePanel, 12)));
        runFrames(editor, input, clickAt(cellPoint(9, 3)));
        placeAt(editor, input, FIXTURE_COUNTER, 12, 12);
        placeAt(editor, input, FIXTURE_STOCK_POINT, 14, 6);
        placeAt(editor, input, 1, 7, 8);
        placeAt(editor, input, 1, 9, 8);
        ASSERT_NE(pStore->m_pCounter, nullptr);
        ASSERT_NE(pStore->m_pStockPoint, nullptr);
        ASSERT_EQ(pStore->m_nShelfCount, 3u);
        EXPECT_EQ(getAnchorCell(*pStore->m_ppShelves[2]), (LayoutCell{9, 8}));
        EXPECT_EQ(m_company.m_qwCash, nCash - 4 * LAYOUT_FIXTURE_PRICE);
        EXPECT_EQ(pStore->m_pFloorPlan->m_door.x, 8);

        // Save: the tool panel's button, then yes on the confirmation.
        runFrames(editor, input, clickAt(controlPoint(editor.m_tools.m_toolPanel, 8)));
        runFrames(editor, input, clickAt(controlPoint(editor.m_savePanel, 2)));
        runFrames(editor, input, {"move " + cellPoint(6, 13), "", ""});
        const char* pszUpdate = std::getenv("RQ5_UPDATE_DOCS");
        if (pszUpdate != nullptr && std::string(pszUpdate) == "1") {
            PlatformFrame frame;
            ASSERT_TRUE(platformGetLastFrame(frame));
            EXPECT_TRUE(platformWritePng((std::string(RQ5_SOURCE_DIR) + "/docs/screens/layout_editor.png").c_str(), frame));
        }
        runFrames(editor, input, clickAt(controlPoint(editor.m_tools.m_toolPanel, 4)));
        EXPECT_TRUE(editor.hasLeft());
        EXPECT_TRUE(editor.close());
    }
    std::uint32_t nSaved = 0;
    ASSERT_TRUE(readLayoutCount(nSaved, countFile()));
    EXPECT_EQ(nSaved, nSavedBefore + 1);

    // A store renovated to 18 x 18 loads the design (asked about the size).
    Store* pLarger = m_company.addStore();
    ASSERT_TRUE(createDefaultFloorPlan(*pLarger));
    RenovationState state = beginRenovation(*pLarger);
    ASSERT_TRUE(dragRenovationCorner(*pLarger, state, LayoutCell{18, 18}));
    finishRenovation(*pLarger, state);
    {
        LayoutEditor editor(kernel, *pLarger, 1);
        ASSERT_TRUE(openEditor(editor));
        runFrames(editor, input, clickAt(controlPoint(editor.m_tools.m_toolPanel, 7)));
        std::vector<std::string> lines = {"move " + controlPoint(editor.m_loadPanel, 2), "down", "up"};
        // The question about the other size, answered with Enter.
        lines.insert(lines.end(), {"", "keydown RETURN", "keyup RETURN", "", ""});
        input.add({""});
        editor.m_loadPanel.m_nSelected = nSaved - 1;
        runFrames(editor, input, lines);
        EXPECT_EQ(pLarger->getWidth(), 16u);
        ASSERT_NE(pLarger->m_pCounter, nullptr);
        ASSERT_NE(pLarger->m_pStockPoint, nullptr);
        EXPECT_EQ(pLarger->m_nShelfCount, 3u);
        runFrames(editor, input, clickAt(controlPoint(editor.m_tools.m_toolPanel, 4)));
        EXPECT_TRUE(editor.close());
    }
}

// Cancel after placing, moving and clearing puts the layout, cash, debt and
// the warehouse back exactly as they were when the editor opened.
TEST_F(LayoutEditorTest, CancelLeavesMoneyAndStockAsAtOpening)
{
    GameKernel& kernel = uiKernel();
    Store* pStore = m_company.addStore();
    ASSERT_NO_FATAL_FAILURE(furnishForOpening(*pStore));
    ASSERT_EQ(placeFixture(*pStore, LayoutCell{7, 8}, 2, 1, true), LayoutStatus::Placed);
    Shelf* pShelf = pStore->m_ppShelves[1];
    m_company.refreshGoodsLedger();
    for (GoodsLine* pLine = m_company.m_pLedger->m_goodsLines.getHead(); pLine;
         pLine = static_cast<GoodsLine*>(pLine->getNext()))
        pLine->m_nWarehouseStock = 50;
    ASSERT_GT(pShelf->m_nSlotCount, 0u);
    pShelf->m_apSlots[0]->m_nQuantity = 9;
    pShelf->refreshTotal();
    const std::uint16_t nGoods = pShelf->m_apSlots[0]->m_nGoodsId;
    std::vector<std::uint8_t> before;
    saveStoreLayout(*pStore, false, before);
    const std::uint64_t nCash = m_company.m_qwCash;
    const std::uint64_t nDebt = m_company.m_qwDebt;

    ScriptedInput input(kernel);
    LayoutEditor editor(kernel, *pStore, 1);
    ASSERT_TRUE(openEditor(editor));
    placeAt(editor, input, 1, 10, 10);
    EXPECT_EQ(pStore->m_nShelfCount, 3u);
    // Clear hands the shelf's goods back and credits every fixture.
    runFrames(editor, input, clickAt(controlPoint(editor.m_tools.m_toolPanel, 6)));
    EXPECT_EQ(pStore->m_nShelfCount, 1u);
    EXPECT_NE(m_company.m_qwCash, nCash);
    runFrames(editor, input, clickAt(controlPoint(editor.m_tools.m_toolPanel, 5)));
    EXPECT_TRUE(editor.hasLeft());
    EXPECT_FALSE(editor.close());

    std::vector<std::uint8_t> after;
    saveStoreLayout(*pStore, false, after);
    EXPECT_EQ(after, before);
    EXPECT_EQ(m_company.m_qwCash, nCash);
    EXPECT_EQ(m_company.m_qwDebt, nDebt);
    EXPECT_EQ(m_company.findLine(nGoods)->m_nWarehouseStock, 50u);
    EXPECT_EQ(pStore->m_ppShelves[1]->m_apSlots[0]->m_nQuantity, 9);
}

// Dragging the far corner of a 16 x 16 store to (18, 20) and confirming in
// the box resizes it and charges the area to the debt.
TEST_F(LayoutEditorTest, TheRenovationResizesAStoreByItsCorner)
{
    GameKernel& kernel = uiKernel();
    Store* pStore = m_company.addStore();
    ASSERT_TRUE(createDefaultFloorPlan(*pStore));
    const std::uint64_t nDebt = m_company.m_qwDebt;
    ScriptedInput input(kernel);
    RenovationScreen screen(kernel, *pStore);
    ASSERT_TRUE(screen.open());
    // Odd cells and cells beyond 20 change nothing; (18, 20) does.
    EXPECT_FALSE(runRenovationFrames(screen, input,
                                     {"move " + cellPoint(15, 15), "down", "move " + cellPoint(17, 17),
                                      "move " + cellPoint(18, 20), "up", ""}));
    EXPECT_EQ(pStore->getWidth(), 18u);
    EXPECT_EQ(pStore->getHeight(), 20u);
    EXPECT_EQ(m_company.m_qwDebt, nDebt + (360 - 256) * pStore->m_nCellPrice);
    const std::string sOk = controlPoint(screen.m_box, screen.m_box.m_pOkButton->m_nId);
    EXPECT_TRUE(runRenovationFrames(screen, input, clickAt(sOk)));
    screen.close();
    EXPECT_EQ(pStore->m_nShoppingLimit, 14u * 16u / 8u);
}

namespace {

// The marker pictures of the editor and the renovation screen put aside for
// one test, each replaced by sReplacement's bytes unless it is empty, and
// put back when it ends.
const char* const apszMarkers[] = {"Cell_OK", "Cell_Error", "Frame", "Cell_Edit"};

struct MarkersAside
{
    explicit MarkersAside(const std::string& sReplacement)
    {
        for (const char* pszName : apszMarkers) {
            const std::filesystem::path file =
                std::filesystem::path("Data") / "icon" / (std::string(pszName) + ".tyf");
            std::filesystem::rename(file, std::filesystem::path(file).concat(".aside"));
            files.push_back(file);
            if (!sReplacement.empty()) {
                std::ofstream(file, std::ios::binary) << sReplacement;
            }
        }
    }
    ~MarkersAside()
    {
        for (const std::filesystem::path& file : files) {
            std::filesystem::remove(file);
            std::filesystem::rename(std::filesystem::path(file).concat(".aside"), file);
        }
    }
    std::vector<std::filesystem::path> files;
};

// Each marker file is named in the log already: a second report of it is
// not written.
void expectEachMarkerNamed()
{
    for (const char* pszName : apszMarkers) {
        const std::string sPath = std::string("Data\\icon\\") + pszName + ".tyf";
        EXPECT_FALSE(platformLogDamagedFile(sPath.c_str(), nullptr)) << pszName;
    }
}

} // namespace

// Without their marker pictures the editor and the renovation screen still
// open and work; each missing file is named in the log.
TEST_F(LayoutEditorTest, MissingMarkerPicturesDrawNothingAndTheScreensStillWork)
{
    GameKernel& kernel = uiKernel();
    const MarkersAside aside("");

    Store* pStore = m_company.addStore();
    ScriptedInput input(kernel);
    {
        LayoutEditor editor(kernel, *pStore, 1);
        ASSERT_TRUE(openEditor(editor));
        ASSERT_NE(kernel.m_pCellOkPicture, nullptr);
        EXPECT_EQ(kernel.m_pCellOkPicture->m_nWidth, 0);
        placeAt(editor, input, FIXTURE_COUNTER, 12, 12);
        placeAt(editor, input, 1, 7, 8);
        ASSERT_NE(pStore->m_pCounter, nullptr);
        EXPECT_EQ(pStore->m_nShelfCount, 2u);
        runFrames(editor, input, clickAt(controlPoint(editor.m_tools.m_toolPanel, 6)));
        EXPECT_EQ(pStore->m_pCounter, nullptr);
        editor.close();
    }
    Store* pRenovated = m_company.addStore();
    ASSERT_TRUE(createDefaultFloorPlan(*pRenovated));
    RenovationScreen screen(kernel, *pRenovated);
    ASSERT_TRUE(screen.open());
    runRenovationFrames(screen, input, {"move " + cellPoint(15, 15), "down", "move " + cellPoint(18, 20), "up", ""});
    EXPECT_EQ(pRenovated->getWidth(), 18u);
    EXPECT_EQ(pRenovated->getHeight(), 20u);
    screen.close();

    expectEachMarkerNamed();
}

// A marker file whose entry count is 0 or less holds no picture: the screens
// open as without it, and each such file is named in the log.
TEST_F(LayoutEditorTest, MarkerFilesHoldingNoPictureAreNamed)
{
    GameKernel& kernel = uiKernel();
    const MarkersAside emptied(std::string("\xFF\xFF\xFF\xFF", 4));

    Store* pStore = m_company.addStore();
    {
        LayoutEditor editor(kernel, *pStore, 1);
        ASSERT_TRUE(editor.open());
        ASSERT_NE(kernel.m_pCellOkPicture, nullptr);
        EXPECT_EQ(kernel.m_pCellOkPicture->m_nWidth, 0);
        editor.close();
    }
    Store* pRenovated = m_company.addStore();
    ASSERT_TRUE(createDefaultFloorPlan(*pRenovated));
    RenovationScreen screen(kernel, *pRenovated);
    ASSERT_TRUE(screen.open());
    screen.close();
    expectEachMarkerNamed();
}

// A click on one of the editor's panels is the panel's alone: the store
// cell under the palette's list gets no shelf, and the shelf under the
// delete button is not picked up.
TEST_F(LayoutEditorTest, AClickOnAPanelNeverReachesTheStoreUnderIt)
{
    GameKernel& kernel = uiKernel();
    Store* pStore = addStoreReadyToOpen();
    ScriptedInput input(kernel);
    LayoutEditor editor(kernel, *pStore, 1);
    ASSERT_TRUE(openEditor(editor));
    const auto shelfFits = [&](LayoutCell cell) { return checkFixturePlacement(*pStore, cell, 1, 1).bAllowed; };
    ASSERT_NO_FATAL_FAILURE(openPalette(editor, input));
    std::string sOnList;
    LayoutCell underList;
    ASSERT_TRUE(findControlOverCell(editor.m_tools.m_palettePanel, 13, shelfFits, sOnList, underList))
        << "the palette's list covers no cell a shelf fits";
    const std::uint64_t nCash = m_company.m_qwCash;
    choose(editor, 1);
    runFrames(editor, input, clickAt(sOnList));
    EXPECT_EQ(pStore->m_nShelfCount, 1u) << "a shelf at " << underList.x << ", " << underList.y;
    EXPECT_EQ(m_company.m_qwCash, nCash);
    runFrames(editor, input, clickAt(controlPoint(editor.m_tools.m_palettePanel, 12)));
    ASSERT_FALSE(editor.m_tools.m_bPaletteOpen);

    // The move tool over a shelf standing under the delete button.
    std::string sOnDelete;
    LayoutCell underDelete;
    ASSERT_TRUE(findControlOverCell(editor.m_tools.m_deletePanel, 17, shelfFits, sOnDelete, underDelete))
        << "the delete button covers no cell a shelf fits";
    ASSERT_EQ(placeFixture(*pStore, underDelete, 1, 1, true), LayoutStatus::Placed);
    runFrames(editor, input, {"move " + cellPoint(10, 10), "rdown", "rup", ""});
    runFrames(editor, input, clickAt(sOnDelete));
    EXPECT_EQ(pStore->m_pPickedFixture, nullptr);
    EXPECT_EQ(pStore->m_nShelfCount, 2u);
    EXPECT_FALSE(editor.close());
}

// After a right click (the move tool) the palette's button still opens the
// palette, and it stays open. Under it the move tool works as before: a
// click on the floor places nothing and a click on a shelf picks it up.
// A click in the palette's list gives the placement tool back (the carried
// shelf stays where it stood), and the next click places the chosen shelf.
TEST_F(LayoutEditorTest, AfterARightClickThePaletteOpensAndItsListGivesThePlacementToolBack)
{
    GameKernel& kernel = uiKernel();
    Store* pStore = addStoreReadyToOpen();
    ASSERT_EQ(placeFixture(*pStore, LayoutCell{8, 8}, 1, 1, true), LayoutStatus::Placed);
    ScriptedInput input(kernel);
    LayoutEditor editor(kernel, *pStore, 1);
    ASSERT_TRUE(openEditor(editor));
    runFrames(editor, input, {"move " + cellPoint(10, 10), "rdown", "rup", ""});
    ASSERT_NO_FATAL_FAILURE(openPalette(editor, input));
    runFrames(editor, input, {"move " + cellPoint(7, 12), "", ""});
    ASSERT_TRUE(editor.m_tools.m_bPaletteOpen) << "the move tool closed the palette";

    const std::uint64_t nCash = m_company.m_qwCash;
    runFrames(editor, input, clickAt(cellPoint(7, 12)));
    EXPECT_EQ(pStore->m_nShelfCount, 2u) << "the move tool placed a fixture";
    runFrames(editor, input, clickAt(cellPoint(8, 8)));
    EXPECT_EQ(pStore->m_pPickedFixture, pStore->m_ppShelves[1]);

    // The shelves unfolded, then shelf 1 (the list's third row).
    runFrames(editor, input, clickAt(paletteRow(editor, 0, true)));
    runFrames(editor, input, clickAt(paletteRow(editor, 2, false)));
    EXPECT_EQ(editor.m_tools.m_nSelectedValue, 1u);
    EXPECT_EQ(pStore->m_pPickedFixture, nullptr);
    EXPECT_EQ(getAnchorCell(*pStore->m_ppShelves[1]), (LayoutCell{8, 8}));
    runFrames(editor, input, clickAt(cellPoint(7, 12)));
    ASSERT_EQ(pStore->m_nShelfCount, 3u);
    EXPECT_EQ(pStore->m_ppShelves[2]->m_wFixtureIndex, 1u);
    EXPECT_EQ(getAnchorCell(*pStore->m_ppShelves[2]), (LayoutCell{7, 12}));
    EXPECT_EQ(m_company.m_qwCash, nCash - LAYOUT_FIXTURE_PRICE);
    EXPECT_FALSE(editor.close());
}

// A fixture or wall piece the store view cannot show (its picture or its
// draw offset is missing) is refused where it would be placed or dropped,
// and its preview is not drawn; with the picture back the same click works.
TEST_F(LayoutEditorTest, AToolTheViewCannotShowIsRefused)
{
    GameKernel& kernel = uiKernel();
    StoreViewSprites& sprites = *kernel.m_pStoreViewSprites;
    Store* pStore = addStoreReadyToOpen();
    ScriptedInput input(kernel);
    LayoutEditor editor(kernel, *pStore, 1);
    ASSERT_TRUE(openEditor(editor));
    const std::uint32_t nFixtures = editor.m_tools.getFixtureCount();
    Picture& shelf = sprites.getFixtureSprite(1, 1, FILL_LOW)->picture;
    bool& bShelfOffset = sprites.m_fixtures[1]->m_abOffsetRead[0];
    Picture& window = sprites.getIndustryWalls(mapCompanyType(static_cast<std::int32_t>(pStore->getCompanyType())))
                          ->getSprite(rowWallPiece(WALL_TOOL_WINDOW))
                          ->picture;
    const auto layout = [&] {
        std::vector<std::uint8_t> bytes;
        saveStoreLayout(*pStore, false, bytes);
        return bytes;
    };
    struct Case
    {
        const char* pszWhat;
        Picture* pPicture;  // emptied for the case
        bool* pbOffset;     // or the offset marked unread
        std::uint32_t nValue;
        LayoutCell cell;
    };
    const Case cases[] = {
        {"shelf without its picture", &shelf, nullptr, 1, {6, 12}},
        {"shelf without its offset", nullptr, &bShelfOffset, 1, {6, 10}},
        {"window without its picture", &window, nullptr, nFixtures + WALL_TOOL_WINDOW, {11, 3}},
    };
    for (const Case& c : cases) {
        const Picture kept = c.pPicture != nullptr ? *c.pPicture : Picture();
        if (c.pPicture != nullptr)
            *c.pPicture = Picture();
        if (c.pbOffset != nullptr)
            *c.pbOffset = false;
        const std::vector<std::uint8_t> before = layout();
        const std::uint64_t nCash = m_company.m_qwCash;
        const std::int16_t nPulse = editor.m_previews.m_fixturePulse.nValue;
        placeAt(editor, input, c.nValue, c.cell.x, c.cell.y);
        EXPECT_EQ(layout(), before) << c.pszWhat;
        EXPECT_EQ(m_company.m_qwCash, nCash) << c.pszWhat;
        EXPECT_EQ(editor.m_previews.m_fixturePulse.nValue, nPulse) << c.pszWhat << ": a preview was drawn";
        if (c.pPicture != nullptr)
            *c.pPicture = kept;
        if (c.pbOffset != nullptr)
            *c.pbOffset = true;
        placeAt(editor, input, c.nValue, c.cell.x, c.cell.y);
        EXPECT_NE(layout(), before) << c.pszWhat << ", shown again";
    }

    // A carried shelf cannot be dropped in a facing it has no picture for.
    runFrames(editor, input, {"move " + cellPoint(6, 12), "rdown", "rup", "down", "up", ""});
    ASSERT_EQ(pStore->m_pPickedFixture, pStore->m_ppShelves[1]);
    const Picture kept = shelf;
    shelf = Picture();
    editor.m_tools.m_nFacingIndex = 0;
    runFrames(editor, input, clickAt(cellPoint(6, 14)));
    EXPECT_EQ(pStore->m_pPickedFixture, pStore->m_ppShelves[1]);
    EXPECT_EQ(getAnchorCell(*pStore->m_ppShelves[1]), (LayoutCell{6, 12}));
    shelf = kept;
    runFrames(editor, input, clickAt(cellPoint(6, 14)));
    EXPECT_EQ(pStore->m_pPickedFixture, nullptr);
    EXPECT_EQ(getAnchorCell(*pStore->m_ppShelves[1]), (LayoutCell{6, 14}));
    EXPECT_FALSE(editor.close());
}

// The scene entries run their own loops: Cancel leaves a furnished store
// unconfirmed when the editor may be cancelled, and confirms it when not.
TEST_F(LayoutEditorTest, TheSceneEntryCancelsOrConfirmsByItsMode)
{
    GameKernel& kernel = uiKernel();
    LayoutEditorTools tools;
    ASSERT_TRUE(tools.build(kernel, kernel.m_pFixtureTable, LayoutPreviewSource{}));
    const std::string sCancel = controlPoint(tools.m_toolPanel, 5);
    for (const auto& [nCancellable, bConfirmed] : {std::pair{1, false}, std::pair{0, true}}) {
        Store* pStore = m_company.addStore();
        ASSERT_NO_FATAL_FAILURE(furnishForOpening(*pStore));
        const std::uint64_t nCash = m_company.m_qwCash;
        ScriptedInput input(kernel);
        input.add(clickAt(sCancel));
        EXPECT_EQ(runLayoutEditor(kernel, pStore, nCancellable), bConfirmed) << nCancellable;
        EXPECT_EQ(m_company.m_qwCash, nCash);
        EXPECT_NE(pStore->m_pCounter, nullptr);
    }
}

namespace {

// A rectangle of the store view's canvas, read pixel by pixel.
struct CanvasArea
{
    std::int32_t x0 = 0;
    std::int32_t y0 = 0;
    std::int32_t x1 = 0;
    std::int32_t y1 = 0;
};

std::vector<std::uint16_t> readArea(const StoreViewRenderer& renderer, const CanvasArea& area)
{
    ICanvas* pCanvas = renderer.getCanvas();
    std::uint16_t* pPixels = nullptr;
    pCanvas->GetBuffer(&pPixels);
    std::vector<std::uint16_t> pixels;
    for (std::int32_t y = area.y0; y < area.y1; ++y)
        for (std::int32_t x = area.x0; x < area.x1; ++x)
            pixels.push_back(pPixels[static_cast<std::size_t>(y) * pCanvas->GetWidth() + static_cast<std::size_t>(x)]);
    return pixels;
}

// The tool panel's lower buttons, clear of the advisor figure that the
// present step draws over the screen's top-left corner while it speaks.
constexpr CanvasArea TOOL_BUTTONS_AREA{0, 205, 205, 248};

// The share of pixels of the area that show as they did in the earlier read.
double sameShare(const StoreViewRenderer& renderer, const CanvasArea& area, const std::vector<std::uint16_t>& before)
{
    const std::vector<std::uint16_t> now = readArea(renderer, area);
    std::size_t nSame = 0;
    for (std::size_t i = 0; i < now.size() && i < before.size(); ++i)
        nSame += now[i] == before[i] ? 1 : 0;
    return now.empty() ? 0.0 : static_cast<double>(nSame) / static_cast<double>(now.size());
}

// Whether the newest frame shows a message box standing at (x, y) with the
// text: every pixel of the text's lines where the box draws them.
bool frameShowsBoxText(GameKernel& kernel, std::int32_t x, std::int32_t y, const char* pszText)
{
    PlatformFrame frame;
    if (!platformGetLastFrame(frame))
        return false;
    MessageDialog expected(&kernel);
    expected.setText(pszText);
    std::size_t nPixels = 0;
    std::size_t nWrong = 0;
    for (std::int32_t i = 0; i < 2; ++i) {
        const std::int32_t nLeft = x + MESSAGE_LINE_X;
        const std::int32_t nTop = y + MESSAGE_FIRST_LINE_Y + MESSAGE_LINE_STEP * i;
        expected.m_linePictures[i].forEachSpan([&](std::int32_t sx, std::int32_t sy, std::int32_t n, const std::uint8_t* p) {
            for (std::int32_t k = 0; k < n; ++k, ++nPixels) {
                std::uint16_t nPixel = 0;
                std::memcpy(&nPixel, p + 2 * k, 2);
                const std::int32_t fx = nLeft + sx + k;
                const std::int32_t fy = nTop + sy;
                if (fx < 0 || fy < 0 || fx >= frame.nWidth || fy >= frame.nHeight ||
                    frame.pixels[static_cast<std::size_t>(fy) * static_cast<std::size_t>(frame.nWidth) +
                                 static_cast<std::size_t>(fx)] != nPixel)
                    ++nWrong;
            }
        });
    }
    return nPixels > 0 && nWrong == 0;
}

// Where a picture drawn at a cell lands, cut above nBottom (the cell markers
// and the cursor frame stay below it).
CanvasArea pictureArea(const StoreViewRenderer& renderer, LayoutCell cell, StoreOffset offset, const Picture& picture,
                       std::int32_t nBottom)
{
    CanvasArea area;
    area.x0 = std::max(0, renderer.cellScreenX(cell.x, cell.y) - offset.dx);
    area.y0 = std::max(0, renderer.cellScreenY(cell.x, cell.y) - offset.dy);
    area.x1 = std::min(800, area.x0 + static_cast<std::int32_t>(picture.m_nWidth));
    area.y1 = std::min({600, area.y0 + static_cast<std::int32_t>(picture.m_nHeight), nBottom});
    return area;
}

// The store's cached layer with the picture drawn over it at an alpha.
std::vector<std::uint16_t> layerWith(StoreViewRenderer& renderer, LayoutCell cell, StoreOffset offset,
                                     const Picture* pPicture, std::uint16_t nAlpha, const CanvasArea& area)
{
    renderer.restoreStaticLayer();
    const DrawEffect effect{DRAWEFFECT_ALPHA, 0, nAlpha, nullptr};
    if (pPicture != nullptr)
        renderer.drawAtCell(StoreCell{cell.x, cell.y}, offset, pPicture, &effect);
    return readArea(renderer, area);
}

// The area shows the picture at exactly nAlpha: not the bare store, not the
// picture opaque.
void expectDrawnAtAlpha(StoreViewRenderer& renderer, LayoutCell cell, StoreOffset offset, const Picture* pPicture,
                        std::uint16_t nAlpha, std::int32_t nBottom, const char* pszWhat)
{
    ASSERT_NE(pPicture, nullptr) << pszWhat;
    const CanvasArea area = pictureArea(renderer, cell, offset, *pPicture, nBottom);
    ASSERT_GT((area.x1 - area.x0) * (area.y1 - area.y0), 0) << pszWhat;
    const std::vector<std::uint16_t> shown = readArea(renderer, area);
    EXPECT_EQ(shown, layerWith(renderer, cell, offset, pPicture, nAlpha, area)) << pszWhat;
    EXPECT_NE(shown, layerWith(renderer, cell, offset, nullptr, 0, area)) << pszWhat;
    EXPECT_NE(shown, layerWith(renderer, cell, offset, pPicture, 256, area)) << pszWhat;
}

StoreOffset fixtureOffset(const GameKernel& kernel, std::uint32_t nFixture, std::uint32_t nFacing)
{
    return StoreOffset{kernel.m_pFixtureTable->m_apDrawOffsetX[nFacing - 1][nFixture],
                       kernel.m_pFixtureTable->m_apDrawOffsetY[nFacing - 1][nFixture]};
}

// The top of the highest marker a fixture check draws.
std::int32_t markerTop(const StoreViewRenderer& renderer, const GameKernel& kernel, LayoutCell cell,
                       const PlacementCheck& check)
{
    std::int32_t nTop = renderer.cellScreenY(cell.x, cell.y) - 16;
    for (std::uint32_t i = 0; i < check.nMarkers; ++i)
        nTop = std::min(nTop, renderer.cellScreenY(check.aMarkers[i].cell.x, check.aMarkers[i].cell.y) -
                                  kernel.m_cellMarkerOffset[1]);
    return nTop;
}

} // namespace

// What the player sees of each tool: the fixture at 192 over markers that
// pulse, a refused anchor fading from 192 by 4 a frame, a wall piece at 168
// (faded where the wall cannot take it), a floor at 192.
TEST_F(LayoutEditorTest, ToolPreviewsAreTranslucentFadeWhenRefusedAndTheirMarkersPulse)
{
    GameKernel& kernel = uiKernel();
    Store* pStore = m_company.addStore();
    ScriptedInput input(kernel);
    LayoutEditor editor(kernel, *pStore, 1);
    ASSERT_TRUE(openEditor(editor));
    StoreViewRenderer& renderer = *kernel.m_pStoreViewRenderer;
    StoreViewSprites& sprites = *kernel.m_pStoreViewSprites;
    const std::uint32_t nFixtures = editor.m_tools.getFixtureCount();

    // A shelf on free floor: markers at the pulse, the shelf at 192.
    const LayoutCell shelfCell{14, 6};
    choose(editor, 1);
    runFrames(editor, input, {"move " + cellPoint(shelfCell.x, shelfCell.y)});
    const PlacementCheck check = checkFixturePlacement(*pStore, shelfCell, 1, 1);
    ASSERT_TRUE(check.bAllowed);
    expectDrawnAtAlpha(renderer, shelfCell, fixtureOffset(kernel, 1, 1),
                       &sprites.getFixtureSprite(1, 1, FILL_LOW)->picture, 192,
                       markerTop(renderer, kernel, shelfCell, check), "shelf");
    EXPECT_EQ(editor.m_previews.m_fixturePulse.nValue, 136);
    runFrames(editor, input, {"", "", ""});
    EXPECT_EQ(editor.m_previews.m_fixturePulse.nValue, 160);

    // Beyond the store's width the anchor is refused: 192, then 4 less a
    // frame, the markers still.
    const LayoutCell outside{16, 8};
    runFrames(editor, input, {"move " + cellPoint(outside.x, outside.y)});
    const Picture* pShelf = &sprites.getFixtureSprite(1, 1, FILL_LOW)->picture;
    const std::int32_t nBelow = renderer.cellScreenY(outside.x, outside.y) - 16;
    expectDrawnAtAlpha(renderer, outside, fixtureOffset(kernel, 1, 1), pShelf, 192, nBelow, "refused, first frame");
    runFrames(editor, input, {"", ""});
    expectDrawnAtAlpha(renderer, outside, fixtureOffset(kernel, 1, 1), pShelf, 184, nBelow, "refused, third frame");
    EXPECT_EQ(editor.m_previews.m_fixturePulse.nValue, 160);

    // A closed window on the row wall at 168; off the wall, faded.
    ValueTable64& walls = *sprites.getIndustryWalls(mapCompanyType(static_cast<std::int32_t>(pStore->getCompanyType())));
    const Picture* pWindow = &walls.getSprite(rowWallPiece(WALL_TOOL_WINDOW))->picture;
    choose(editor, nFixtures + WALL_TOOL_WINDOW);
    const LayoutCell wallCell{11, 3};
    runFrames(editor, input, {"move " + cellPoint(wallCell.x, wallCell.y)});
    expectDrawnAtAlpha(renderer, wallCell, StoreOffset{42, 124}, pWindow, 168,
                       renderer.cellScreenY(wallCell.x - 1, wallCell.y) - 25, "window");
    const LayoutCell farWall{17, 2};
    runFrames(editor, input, {"move " + cellPoint(farWall.x, farWall.y), ""});
    expectDrawnAtAlpha(renderer, farWall, StoreOffset{42, 124}, pWindow, 188,
                       renderer.cellScreenY(farWall.x, farWall.y) - 16, "window off the wall");
    // The wall markers move only when a piece is placed.
    EXPECT_EQ(editor.m_previews.m_wallPulse.nValue, 128);
    runFrames(editor, input, clickAt(cellPoint(wallCell.x, wallCell.y)));
    EXPECT_EQ(pStore->m_pFloorPlan->m_abWallTables[1][2], rowWallPiece(WALL_TOOL_WINDOW));
    EXPECT_EQ(editor.m_previews.m_wallPulse.nValue, 136);

    // A floor outside the store: shown at 192, nothing stored.
    choose(editor, nFixtures + 3 + 2);
    const LayoutCell floorCell{17, 9};
    runFrames(editor, input, clickAt(cellPoint(floorCell.x, floorCell.y)));
    runFrames(editor, input, {"move " + cellPoint(floorCell.x, floorCell.y)});
    expectDrawnAtAlpha(renderer, floorCell, StoreOffset{20, 21}, sprites.m_groundCells.getValue(2), 192, 600,
                       "floor");
    EXPECT_FALSE(editor.close());
}

// A fixture carried off the grid stays where it was last carried to, at 128;
// the save and load panels stand over the tool panel, which stays drawn.
TEST_F(LayoutEditorTest, ACarriedFixtureStaysShownOffTheGridAndPanelsStayUnderTheSavePanel)
{
    GameKernel& kernel = uiKernel();
    Store* pStore = m_company.addStore();
    ASSERT_TRUE(createDefaultFloorPlan(*pStore));
    ASSERT_EQ(placeFixture(*pStore, LayoutCell{8, 8}, 1, 1, true), LayoutStatus::Placed);
    ScriptedInput input(kernel);
    LayoutEditor editor(kernel, *pStore, 1);
    ASSERT_TRUE(openEditor(editor));
    StoreViewRenderer& renderer = *kernel.m_pStoreViewRenderer;

    // The right button switches to the move tool; a click picks the shelf up.
    runFrames(editor, input, {"move " + cellPoint(8, 8), "rdown", "rup", "down", "up", ""});
    ASSERT_EQ(pStore->m_pPickedFixture, pStore->m_ppShelves[1]);
    const Shelf& shelf = *pStore->m_pPickedFixture;
    const LayoutCell carried{13, 10};
    runFrames(editor, input, {"move " + cellPoint(carried.x, carried.y), "move 790 590", ""});
    EXPECT_EQ(editor.m_carry.cell, carried);
    expectDrawnAtAlpha(renderer, carried, fixtureOffset(kernel, 1, shelf.m_nRotation),
                       &kernel.m_pStoreViewSprites->getFixtureSprite(1, shelf.m_nRotation, shelf.m_nFillState)->picture,
                       128, 600, "carried off the grid");

    // A palette choice lets the carry go; Save then brings its panel up over
    // the tool panel, whose buttons stay drawn.
    choose(editor, 1);
    runFrames(editor, input, {"move 790 590", ""});
    ASSERT_EQ(pStore->m_pPickedFixture, nullptr);
    // Most of the tool panel's lower buttons look as before (the hovered
    // Save button may show its caption over a part of them).
    const CanvasArea corner = TOOL_BUTTONS_AREA;
    const std::vector<std::uint16_t> before = readArea(renderer, corner);
    renderer.restoreStaticLayer();
    ASSERT_LT(sameShare(renderer, corner, before), 0.1);
    runFrames(editor, input, clickAt(controlPoint(editor.m_tools.m_toolPanel, 8)));
    runFrames(editor, input, {"move 790 590", ""});
    EXPECT_GT(sameShare(renderer, corner, before), 0.5);
    EXPECT_FALSE(editor.close());
}

namespace {

// Runs the editor's frames over scripted lines, counting the modal boxes
// asked meanwhile: a poll made inside the editor's frame is a box's.
struct EditorFrames {
    // Lines that answer a box with Enter, after probing for it.
    inline static const std::vector<std::string> ANSWER{"probe", "keydown RETURN", "keyup RETURN", "", ""};

    EditorFrames(GameKernel& kernel, LayoutEditor& editor, ScriptedInput& input)
        : m_kernel(kernel), m_editor(editor), m_input(input)
    {
        m_input.m_probe = [this] { m_nBoxes += m_bInFrame ? 1 : 0; };
    }

    // The lines, then Enter for the box they open.
    void runAnswered(std::vector<std::string> lines)
    {
        lines.insert(lines.end(), ANSWER.begin(), ANSWER.end());
        run(lines);
    }

    void run(const std::vector<std::string>& lines)
    {
        m_input.add(lines);
        while (m_input.linesLeft() > 0 && !m_editor.hasLeft()) {
            m_kernel.m_pInput->Update();
            m_bInFrame = true;
            m_editor.runFrame();
            m_bInFrame = false;
            m_editor.drawPanels();
            m_kernel.presentFrame();
        }
    }

    GameKernel& m_kernel;
    LayoutEditor& m_editor;
    ScriptedInput& m_input;
    bool m_bInFrame = false;
    int m_nBoxes = 0;
};

}  // namespace

// Load with no saved design shows an empty list. Open there has nothing to
// read: no box, nothing logged, nothing charged, and the panel stays up
// (the tool panel under it takes no click) until its Close.
TEST_F(LayoutEditorTest, OpenOnAnEmptyDesignListDoesNothing)
{
    GameKernel& kernel = uiKernel();
    Store* pStore = addStoreReadyToOpen();
    ScriptedInput input(kernel);
    LayoutEditor editor(kernel, *pStore, 1);
    ASSERT_TRUE(openEditor(editor));
    EditorFrames frames(kernel, editor, input);
    int& nBoxes = frames.m_nBoxes;
    const std::uint64_t nCash = m_company.m_qwCash;
    std::vector<std::uint8_t> before;
    saveStoreLayout(*pStore, false, before);
    ::testing::internal::CaptureStderr();
    frames.runAnswered(clickAt(controlPoint(editor.m_tools.m_toolPanel, 7)));
    ASSERT_EQ(editor.m_loadPanel.getItemCount(), 0u);
    frames.runAnswered(clickAt(controlPoint(editor.m_loadPanel, 2)));
    EXPECT_EQ(nBoxes, 0);
    // Still the load panel's: OK on the tool panel is not taken.
    frames.run(clickAt(controlPoint(editor.m_tools.m_toolPanel, 4)));
    EXPECT_FALSE(editor.hasLeft()) << "Open on the empty list ended the load panel";
    const std::string sLog = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(sLog.find("Bank30"), std::string::npos) << sLog;
    EXPECT_EQ(m_company.m_qwCash, nCash);
    std::vector<std::uint8_t> after;
    saveStoreLayout(*pStore, false, after);
    EXPECT_EQ(after, before);
    // Close ends it; then OK confirms the store.
    frames.run(clickAt(controlPoint(editor.m_loadPanel, 3)));
    frames.run(clickAt(controlPoint(editor.m_tools.m_toolPanel, 4)));
    EXPECT_TRUE(editor.hasLeft());
    EXPECT_TRUE(editor.close());
}

// Designs the count file names but the bank does not hold: Load tells the
// player in a box, then opens the panel with what the bank holds. Opening a
// design that cannot be read tells the player again and leaves the store and
// the panel as they were. The bank is named once in the log.
TEST_F(LayoutEditorTest, DamagedSavedDesignsAreToldAndThePanelStaysUsable)
{
    // The bank is named once in a process, as in the game: in a child, so
    // that the test finds the line new when run again.
    runPartInChild([this] {
        GameKernel& kernel = uiKernel();
        Store* pStore = m_company.addStore();
        ASSERT_NO_FATAL_FAILURE(furnishForOpening(*pStore));
        // One design in the bank, whose bytes no layout reader takes; the count
        // file names far more.
        {
            IDBBank* pBank = openBankFiles(path("Bank30.dbt"), path("Bank30.db"));
            ASSERT_NE(pBank, nullptr);
            std::uint8_t abGarbage[] = {1, 2, 3, 4, 5, 6, 7};
            const DBBuffer buffer{abGarbage, sizeof abGarbage};
            std::int32_t nEntry = -1;
            EXPECT_EQ(pBank->AddEntry(&buffer, &nEntry, -1), K_OK);
            pBank->Release();
        }
        ASSERT_TRUE(writeLayoutCount(0xFFFFFFF0u, countFile()));
        ScriptedInput input(kernel);
        LayoutEditor editor(kernel, *pStore, 1);
        ASSERT_TRUE(openEditor(editor));
        EditorFrames frames(kernel, editor, input);
        int& nBoxes = frames.m_nBoxes;
            ::testing::internal::CaptureStderr();
        frames.runAnswered(clickAt(controlPoint(editor.m_tools.m_toolPanel, 7)));
        EXPECT_EQ(nBoxes, 1);
        EXPECT_EQ(editor.m_loadPanel.getItemCount(), 1u);

        // The listed design is damaged.
        const std::uint64_t nCash = m_company.m_qwCash;
        const std::uint32_t nShelves = pStore->m_nShelfCount;
        frames.runAnswered(clickAt(controlPoint(editor.m_loadPanel, 2)));
        EXPECT_EQ(nBoxes, 2);
        EXPECT_EQ(m_company.m_qwCash, nCash);
        EXPECT_EQ(pStore->m_nShelfCount, nShelves);
        // The panel is still up and answers its Close.
        frames.run(clickAt(controlPoint(editor.m_loadPanel, 3)));
        frames.run(clickAt(controlPoint(editor.m_loadPanel, 2)));
        EXPECT_EQ(nBoxes, 2);
        const std::string sLog = ::testing::internal::GetCapturedStderr();
        const std::string sNamed = "Bank30 is missing or damaged: ";
        const std::size_t nFirst = sLog.find(sNamed);
        EXPECT_NE(nFirst, std::string::npos) << sLog;
        EXPECT_EQ(sLog.find(sNamed, nFirst + 1), std::string::npos) << sLog;
        EXPECT_FALSE(editor.close());
    });
}

// The arrow keys step through the palette's rows and the load panel's
// designs, scrolling a row where the selection would leave the view, with a
// pause of 100 ms a step.
TEST_F(LayoutEditorTest, ArrowKeysStepThroughThePaletteAndTheDesigns)
{
    GameKernel& kernel = uiKernel();
    Store* pStore = m_company.addStore();
    ASSERT_NO_FATAL_FAILURE(furnishForOpening(*pStore));
    ScriptedInput input(kernel);
    LayoutEditor editor(kernel, *pStore, 1);
    ASSERT_TRUE(openEditor(editor));
    const std::uint32_t nFixtures = editor.m_tools.getFixtureCount();
    ASSERT_NO_FATAL_FAILURE(openPalette(editor, input));

    // The walls: down twice and up once from the solid wall.
    runFrames(editor, input, clickAt(paletteRow(editor, 1, true)));
    runFrames(editor, input, clickAt(paletteRow(editor, 2, false)));
    ASSERT_EQ(editor.m_tools.m_nSelectedValue, nFixtures + WALL_TOOL_SOLID);
    struct KeyCase
    {
        const char* pszKey;
        std::uint32_t nValue;
    };
    for (const KeyCase& c : {KeyCase{"DOWN", nFixtures + WALL_TOOL_WINDOW}, KeyCase{"DOWN", nFixtures + WALL_TOOL_DOOR},
                             KeyCase{"UP", nFixtures + WALL_TOOL_WINDOW}}) {
        const DWORD nBefore = timeGetTime();
        runFrames(editor, input, {std::string("keydown ") + c.pszKey, std::string("keyup ") + c.pszKey});
        EXPECT_EQ(editor.m_tools.m_nSelectedValue, c.nValue) << c.pszKey;
        EXPECT_GE(timeGetTime() - nBefore, 100u) << c.pszKey;
    }

    // The shelves fill more rows than the list shows: from the last whole
    // row the selection moves on and the list scrolls one row.
    runFrames(editor, input, clickAt(paletteRow(editor, 1, true)));
    runFrames(editor, input, clickAt(paletteRow(editor, 0, true)));
    const TreeList& list = *editor.m_tools.m_pList;
    // The row at the bottom edge shows only in part; the one above it is the last whole row.
    const std::int32_t nLastWhole = list.getVisibleRow(-1) - 1;
    runFrames(editor, input, clickAt(paletteRow(editor, nLastWhole, false)));
    const std::uint32_t nAtBottom = editor.m_tools.m_nSelectedValue;
    ASSERT_LT(nAtBottom + 1, nFixtures);
    const std::int16_t nScroll = list.m_nScrollOffset;
    runFrames(editor, input, {"keydown DOWN", "keyup DOWN"});
    EXPECT_EQ(editor.m_tools.m_nSelectedValue, nAtBottom + 1);
    EXPECT_EQ(list.m_nScrollOffset, nScroll + TREE_ROW_HEIGHT);
    runFrames(editor, input, clickAt(controlPoint(editor.m_tools.m_palettePanel, 12)));

    // Two designs saved, then the load list: down selects the second.
    for (int i = 0; i < 2; ++i) {
        runFrames(editor, input, clickAt(controlPoint(editor.m_tools.m_toolPanel, 8)));
        runFrames(editor, input, clickAt(controlPoint(editor.m_savePanel, 2)));
    }
    runFrames(editor, input, clickAt(controlPoint(editor.m_tools.m_toolPanel, 7)));
    ASSERT_GE(editor.m_loadPanel.getItemCount(), 2u);
    const std::string sList = "move " + std::to_string(DESIGN_PANEL_X + 23 + 100) + " " +
                              std::to_string(DESIGN_PANEL_Y + 34 + 5);
    runFrames(editor, input, {sList, ""});
    EXPECT_EQ(editor.m_loadPanel.m_nSelected, 0u);
    runFrames(editor, input, {sList + ";keydown DOWN", "keyup DOWN", ""});
    EXPECT_EQ(editor.m_loadPanel.m_nSelected, 1u);
    runFrames(editor, input, clickAt(controlPoint(editor.m_loadPanel, 3)));
    EXPECT_FALSE(editor.close());
}

// While the save or the load panel is up, the tool panel and the open
// palette stay drawn under it.
TEST_F(LayoutEditorTest, TheToolPanelAndPaletteStayDrawnUnderTheSaveAndLoadPanels)
{
    GameKernel& kernel = uiKernel();
    Store* pStore = addStoreReadyToOpen();
    ScriptedInput input(kernel);
    LayoutEditor editor(kernel, *pStore, 1);
    ASSERT_TRUE(openEditor(editor));
    StoreViewRenderer& renderer = *kernel.m_pStoreViewRenderer;
    ASSERT_NO_FATAL_FAILURE(openPalette(editor, input));
    // Beside and above the design panels: the tool panel's lower buttons and
    // the palette's list.
    const CanvasArea corner = TOOL_BUTTONS_AREA;
    const CanvasArea list{300, 30, 680, 140};
    struct Case
    {
        const char* pszPanel;
        std::int32_t nButton;
        Panel* pPanel;
        std::int32_t nCloseButton;
    };
    for (const Case& c : {Case{"save", 8, &editor.m_savePanel, 3}, Case{"load", 7, &editor.m_loadPanel, 3}}) {
        runFrames(editor, input, {"move 790 590", ""});
        const std::vector<std::uint16_t> cornerBefore = readArea(renderer, corner);
        const std::vector<std::uint16_t> listBefore = readArea(renderer, list);
        renderer.restoreStaticLayer();
        ASSERT_LT(sameShare(renderer, corner, cornerBefore), 0.1) << c.pszPanel;
        ASSERT_LT(sameShare(renderer, list, listBefore), 0.1) << c.pszPanel;
        runFrames(editor, input, clickAt(controlPoint(editor.m_tools.m_toolPanel, c.nButton)));
        runFrames(editor, input, {"move 790 590", ""});
        // What the next frame leaves of a screen painted over shows what it draws.
        kernel.fillScreen(0x00FF00FF);
        runFrames(editor, input, {""});
        EXPECT_GT(sameShare(renderer, corner, cornerBefore), 0.5) << "the tool panel under the " << c.pszPanel << " panel";
        EXPECT_GT(sameShare(renderer, list, listBefore), 0.5) << "the palette under the " << c.pszPanel << " panel";
        runFrames(editor, input, clickAt(controlPoint(*c.pPanel, c.nCloseButton)));
    }
    EXPECT_TRUE(editor.m_tools.m_bPaletteOpen);
    EXPECT_FALSE(editor.close());
}

// A design of another floor size asks "您的店內大小將被改變,要繼續嗎?!"
// before it loads: Cancel keeps the store as it is, OK loads the design.
TEST_F(LayoutEditorTest, ADesignOfAnotherSizeAsksBeforeItLoads)
{
    GameKernel& kernel = uiKernel();
    Store* pDesigned = m_company.addStore();
    ASSERT_NO_FATAL_FAILURE(furnishForOpening(*pDesigned));
    {
        std::int32_t nClip = 0;
        ASSERT_EQ(openDesignsIn(m_dir)->saveDesign(*pDesigned, nClip), LayoutSaveStatus::Saved);
    }
    Store* pStore = m_company.addStore();
    ASSERT_TRUE(createDefaultFloorPlan(*pStore));
    RenovationState state = beginRenovation(*pStore);
    ASSERT_TRUE(dragRenovationCorner(*pStore, state, LayoutCell{18, 18}));
    finishRenovation(*pStore, state);
    ScriptedInput input(kernel);
    LayoutEditor editor(kernel, *pStore, 1);
    ASSERT_TRUE(openEditor(editor));
    runFrames(editor, input, clickAt(controlPoint(editor.m_tools.m_toolPanel, 7)));
    const std::string sOpen = controlPoint(editor.m_loadPanel, 2);
    for (const auto& [pszKey, nWidth] : {std::pair{"ESCAPE", 18u}, std::pair{"RETURN", 16u}}) {
        int nAsked = 0;
        input.m_probe = [&] {
            nAsked += frameShowsBoxText(kernel, 150, 100, big5Text("您的店內大小將被改變,要繼續嗎?!")) ? 1 : 0;
        };
        runFrames(editor, input,
                  {"move " + sOpen, "down", "up", "", "probe", std::string("keydown ") + pszKey,
                   std::string("keyup ") + pszKey, "", ""});
        EXPECT_EQ(nAsked, 1) << "the size question, answered with " << pszKey;
        EXPECT_EQ(pStore->getWidth(), nWidth) << pszKey;
    }
    EXPECT_NE(pStore->m_pCounter, nullptr);
    EXPECT_FALSE(editor.close());
}

namespace {

// The share of a picture's pixels that the newest frame shows as they are,
// the picture's corner at (x, y).
double shareShownInFrame(const Picture& picture, std::int32_t x, std::int32_t y)
{
    PlatformFrame frame;
    if (!platformGetLastFrame(frame))
        return 0.0;
    std::size_t nPixels = 0;
    std::size_t nShown = 0;
    picture.forEachSpan([&](std::int32_t sx, std::int32_t sy, std::int32_t n, const std::uint8_t* p) {
        for (std::int32_t k = 0; k < n; ++k, ++nPixels) {
            std::uint16_t nPixel = 0;
            std::memcpy(&nPixel, p + 2 * k, 2);
            const std::int32_t fx = x + sx + k;
            const std::int32_t fy = y + sy;
            if (fx >= 0 && fy >= 0 && fx < frame.nWidth && fy < frame.nHeight &&
                frame.pixels[static_cast<std::size_t>(fy) * static_cast<std::size_t>(frame.nWidth) +
                             static_cast<std::size_t>(fx)] == nPixel)
                ++nShown;
        }
    });
    return nPixels == 0 ? 0.0 : static_cast<double>(nShown) / static_cast<double>(nPixels);
}

} // namespace

// The tool the editor opens with (fixture 0, facing 1) places on the first
// click, before any palette choice, and the fixture is drawn at once: in a
// new store's editor and in the toolbar's layout-only one.
TEST_F(LayoutEditorTest, TheFirstClickOfAFreshEditorPlacesAndDrawsFixtureZero)
{
    GameKernel& kernel = uiKernel();
    const StoreViewRenderer& renderer = *kernel.m_pStoreViewRenderer;
    const struct
    {
        const char* pszWhat;
        bool bFurnished;
        std::int32_t nCancellable;
    } cases[] = {{"a new store's editor", false, 1}, {"the toolbar's layout-only editor", true, 0}};
    // Clear of the furnished store's fixtures and of the panels.
    const LayoutCell cell{7, 13};
    for (const auto& c : cases) {
        Store* pStore = c.bFurnished ? addStoreReadyToOpen() : m_company.addStore();
        ScriptedInput input(kernel);
        LayoutEditor editor(kernel, *pStore, c.nCancellable);
        ASSERT_TRUE(openEditor(editor)) << c.pszWhat;
        const std::uint32_t nShelves = pStore->m_nShelfCount;
        const std::uint64_t nCash = m_company.m_qwCash;
        // The click, then the next frame with the mouse away from the cell.
        runFrames(editor, input, {"move " + cellPoint(cell.x, cell.y), "down", "up", "move 790 590"});
        ASSERT_EQ(pStore->m_nShelfCount, nShelves + 1) << c.pszWhat;
        const Shelf& placed = *pStore->m_ppShelves[nShelves];
        EXPECT_EQ(placed.m_wFixtureIndex, 0u) << c.pszWhat;
        EXPECT_EQ(getAnchorCell(placed), cell) << c.pszWhat;
        EXPECT_EQ(m_company.m_qwCash, nCash - LAYOUT_FIXTURE_PRICE) << c.pszWhat;
        // Drawn as it shows once the editor is left.
        EXPECT_EQ(placed.m_nFillState, placed.computeFillState()) << c.pszWhat;
        const StoreSprite* pSprite =
            kernel.m_pStoreViewSprites->getFixtureSprite(0, placed.m_nRotation, placed.computeFillState());
        ASSERT_NE(pSprite, nullptr) << c.pszWhat;
        const StoreOffset offset = fixtureOffset(kernel, 0, placed.m_nRotation);
        EXPECT_EQ(shareShownInFrame(pSprite->picture, renderer.cellScreenX(cell.x, cell.y) - offset.dx,
                                    renderer.cellScreenY(cell.x, cell.y) - offset.dy),
                  1.0)
            << c.pszWhat << ": the share of the fixture's pixels in the frame";
        editor.close();
    }
}

namespace {

// Cash less debt.
std::int64_t worthOf(const Company& company)
{
    return static_cast<std::int64_t>(company.m_qwCash) - static_cast<std::int64_t>(company.m_qwDebt);
}

} // namespace

// A store without its counter or stock point gets them whatever the cash:
// the cash pays what it can of each 2500, down to zero, and the rest is
// owed. So each way that took the counter or the stock point from a player
// short of cash ends with OK leaving the editor confirmed, the cash never
// below zero and the worth (cash less debt) 2500 lower a fixture placed. A
// shelf still needs 2500 in cash: at the end of every way it is refused
// with clip 227.
TEST_F(LayoutEditorTest, AStoreShortOfCashIsFurnishedAndLeftWithOk)
{
    GameKernel& kernel = uiKernel();
    const std::uint32_t nDoorTool = kernel.m_pFixtureTable->m_nShelfCount + WALL_TOOL_DOOR;
    const auto cashOf = [](const Store& store) { return static_cast<std::int64_t>(store.m_pCompany->m_qwCash); };
    // Picked and placed as a player does: the cash stays at zero or above
    // and the worth changes by nWorthChange (-2500 a fixture placed, 0 for a
    // replacement or a refusal).
    const auto placeFromPalette = [&](LayoutEditor& editor, ScriptedInput& input, Store& store, std::uint32_t nValue,
                                      LayoutCell cell, std::int64_t nWorthChange) {
        const std::int64_t nWorth = worthOf(*store.m_pCompany);
        ASSERT_NO_FATAL_FAILURE(pickFromPalette(editor, input, nValue));
        runFrames(editor, input, clickAt(cellPoint(cell.x, cell.y)));
        EXPECT_GE(cashOf(store), 0) << "fixture " << nValue;
        EXPECT_EQ(worthOf(*store.m_pCompany), nWorth + nWorthChange) << "fixture " << nValue;
    };
    const auto setMoney = [this](std::int64_t nCash, std::uint64_t nDebt) {
        m_company.m_qwCash = static_cast<std::uint64_t>(nCash);
        m_company.m_qwDebt = nDebt;
    };
    // A city for the way that buys a site; kept until its row's editor is closed.
    std::unique_ptr<NewCityOnKernel> pCity;

    struct Way
    {
        const char* pszWay;
        std::int64_t nCash;  // before the way starts; a site bought: what its price leaves
        std::uint64_t nDebt;
        std::int32_t nCancellable;
        // The store as the editor opens on it (the renovation or the site
        // bought on the way), its company's money set.
        std::function<Store*(ScriptedInput&, std::int64_t, std::uint64_t)> prepare;
        // The clicks in the editor before its last shelf and OK.
        std::function<void(LayoutEditor&, ScriptedInput&, Store&)> edit;
        // Once OK has left: the cash, and what the editor added to the debt.
        std::int64_t nCashAfter;
        std::uint64_t nOwed;
    };
    const auto furnished = [&](ScriptedInput&, std::int64_t nCash, std::uint64_t nDebt) {
        Store* pStore = addStoreReadyToOpen();
        setMoney(nCash, nDebt);
        return pStore;
    };
    // The counter walled in by plants (they need no way to them; the sample
    // data's plant is fixture 38, of the plants' kind): OK finds it
    // unreachable.
    const auto walledCounter = [&](ScriptedInput&, std::int64_t nCash, std::uint64_t nDebt) {
        constexpr std::uint32_t PLANT = FIXTURE_KIND_PLANT;
        Store* pStore = addStoreReadyToOpen();
        for (int x = 10; x <= 13; ++x) {
            for (int y = 10; y <= 14; ++y) {
                if (x == 10 || x == 13 || y == 10 || y == 14) {
                    EXPECT_EQ(placeFixture(*pStore, LayoutCell{std::int16_t(x), std::int16_t(y)}, 1, PLANT, true),
                              LayoutStatus::Placed);
                }
            }
        }
        setMoney(nCash, nDebt);
        return pStore;
    };
    // An 18 x 18 store with its door, counter, stock point and a shelf in
    // the last two columns and rows; the renovation screen then shrinks it
    // to 16 x 16 by its corner. The drag lowers the debt (it must be larger
    // than the area's price), the cut-off fixtures are credited 1000 each.
    const auto shrunk = [&](ScriptedInput& input, std::int64_t nCash, std::uint64_t nDebt) -> Store* {
        Store* pStore = m_company.addStore();
        EXPECT_TRUE(createDefaultFloorPlan(*pStore));
        RenovationState state = beginRenovation(*pStore);
        EXPECT_TRUE(dragRenovationCorner(*pStore, state, LayoutCell{18, 18}));
        finishRenovation(*pStore, state);
        EXPECT_TRUE(placeWallPiece(*pStore, LayoutCell{17, 3}, WALL_TOOL_DOOR, true).bPlaced);
        EXPECT_EQ(placeFixture(*pStore, LayoutCell{15, 17}, 4, FIXTURE_COUNTER, true), LayoutStatus::Placed);
        EXPECT_EQ(placeFixture(*pStore, LayoutCell{17, 10}, 1, FIXTURE_STOCK_POINT, true), LayoutStatus::Placed);
        EXPECT_EQ(placeFixture(*pStore, LayoutCell{16, 8}, 1, 1, true), LayoutStatus::Placed);
        setMoney(nCash, nDebt);
        RenovationScreen screen(kernel, *pStore);
        if (!screen.open())
            return nullptr;
        runRenovationFrames(screen, input, {"move " + cellPoint(17, 17), "down", "move " + cellPoint(16, 16), "up", ""});
        EXPECT_TRUE(runRenovationFrames(screen, input,
                                        clickAt(controlPoint(screen.m_box, screen.m_box.m_pOkButton->m_nId))));
        screen.close();
        EXPECT_EQ(pStore->getWidth(), 16u);
        EXPECT_EQ(pStore->m_pFloorPlan->m_door.x, 0);
        EXPECT_EQ(pStore->m_pCounter, nullptr);
        EXPECT_EQ(pStore->m_pStockPoint, nullptr);
        EXPECT_EQ(cashOf(*pStore), nCash + 3000);
        return pStore;
    };
    const auto bought = [&](ScriptedInput& input, std::int64_t nCash, std::uint64_t nDebt) {
        pCity = std::make_unique<NewCityOnKernel>();
        return buySiteLeaving(*pCity, input, nCash, nDebt);
    };

    const auto replaceCounter = [&](LayoutEditor& editor, ScriptedInput& input, Store& store) {
        placeFromPalette(editor, input, store, FIXTURE_COUNTER, LayoutCell{8, 12}, 0);
        ASSERT_NE(store.m_pCounter, nullptr);
        EXPECT_EQ(getAnchorCell(*store.m_pCounter), (LayoutCell{8, 12}));
    };
    // The move tool picks up neither (the delete button has nothing to
    // delete); placed anew from the palette, each moves.
    const auto moveToolThenAnew = [&](LayoutEditor& editor, ScriptedInput& input, Store& store) {
        const std::int64_t nWorth = worthOf(*store.m_pCompany);
        runFrames(editor, input, {"move " + cellPoint(10, 10), "rdown", "rup", ""});
        for (const LayoutCell cell : {LayoutCell{12, 12}, LayoutCell{14, 6}}) {
            runFrames(editor, input, clickAt(cellPoint(cell.x, cell.y)));
            EXPECT_EQ(store.m_pPickedFixture, nullptr);
            runFrames(editor, input, clickAt(controlPoint(editor.m_tools.m_deletePanel, 17)));
        }
        EXPECT_NE(store.m_pCounter, nullptr);
        EXPECT_NE(store.m_pStockPoint, nullptr);
        EXPECT_EQ(worthOf(*store.m_pCompany), nWorth);
        replaceCounter(editor, input, store);
        placeFromPalette(editor, input, store, FIXTURE_STOCK_POINT, LayoutCell{6, 6}, 0);
        EXPECT_EQ(getStockPointCell(*store.m_pFloorPlan), (LayoutCell{6, 6}));
    };
    // Clear, then shelves while the cash lasts, then the counter and the stock point.
    const auto clearAndFurnish = [&](LayoutEditor& editor, ScriptedInput& input, Store& store) {
        runFrames(editor, input, clickAt(controlPoint(editor.m_tools.m_toolPanel, 6)));
        EXPECT_EQ(store.m_pCounter, nullptr);
        ASSERT_NO_FATAL_FAILURE(pickFromPalette(editor, input, 1));
        for (const int x : {7, 9, 11}) {
            const std::int64_t nCash = cashOf(store);
            runFrames(editor, input, clickAt(cellPoint(x, 8)));
            EXPECT_EQ(cashOf(store), nCash >= 2500 ? nCash - 2500 : nCash) << "a shelf at " << x << ", 8";
        }
        placeFromPalette(editor, input, store, FIXTURE_COUNTER, LayoutCell{12, 12}, -2500);
        placeFromPalette(editor, input, store, FIXTURE_STOCK_POINT, LayoutCell{14, 6}, -2500);
    };
    // OK asks "要自動移除走不到的貨架嗎!", answered 確定 with Enter: the
    // counter goes (1000 credited) and the advisor names it; then it is
    // placed where people reach it.
    const auto okRemovesCounter = [&](LayoutEditor& editor, ScriptedInput& input, Store& store) {
        int nAsked = 0;
        input.m_probe = [&] { nAsked += frameShowsBoxText(kernel, 150, 100, big5Text("要自動移除走不到的貨架嗎!")) ? 1 : 0; };
        const std::int64_t nCash = cashOf(store);
        std::vector<std::string> lines = clickAt(controlPoint(editor.m_tools.m_toolPanel, 4));
        lines.insert(lines.end(), EditorFrames::ANSWER.begin(), EditorFrames::ANSWER.end());
        runFrames(editor, input, lines);
        input.m_probe = nullptr;
        EXPECT_EQ(nAsked, 1);
        EXPECT_FALSE(editor.hasLeft());
        EXPECT_EQ(store.m_pCounter, nullptr);
        EXPECT_EQ(kernel.m_nVoiceClip, VOICE_NO_COUNTER);
        EXPECT_EQ(cashOf(store), nCash + 1000);
        placeFromPalette(editor, input, store, FIXTURE_COUNTER, LayoutCell{8, 12}, -2500);
        ASSERT_NE(store.m_pCounter, nullptr);
    };
    // The door frame, the counter and the stock point into an empty store.
    const auto furnishEmpty = [&](LayoutEditor& editor, ScriptedInput& input, Store& store) {
        placeFromPalette(editor, input, store, nDoorTool, LayoutCell{9, 3}, 0);
        placeFromPalette(editor, input, store, FIXTURE_COUNTER, LayoutCell{12, 12}, -2500);
        placeFromPalette(editor, input, store, FIXTURE_STOCK_POINT, LayoutCell{14, 6}, -2500);
    };

    // The money after: 2500 a fixture placed, paid from the cash down to
    // zero and the rest owed; 2500 a fixture credited by Clear or by a
    // replacement, 1000 a fixture removed by OK or by the renovation.
    // "Owed" is what the editor added to the debt.
    const Way ways[] = {
        // The layout-only editor of a chain in debt, and of one with a little cash.
        {"the counter replaced", 0, 6000, 0, furnished, replaceCounter, 0, 0},
        {"the counter replaced", 1000, 0, 0, furnished, replaceCounter, 1000, 0},
        {"the move tool, then both placed anew", 0, 6000, 0, furnished, moveToolThenAnew, 0, 0},
        // Clear credits 5000: shelves take it, the counter and the stock point are owed.
        {"Clear and furnish again", 0, 6000, 0, furnished, clearAndFurnish, 0, 2 * 2500},
        {"Clear and furnish again", 1000, 0, 0, furnished, clearAndFurnish, 0, 2 * 2500 - 1000},
        {"the walled-in counter removed by OK", 0, 6000, 0, walledCounter, okRemovesCounter, 0, 2500 - 1000},
        {"the walled-in counter removed by OK", 2000, 0, 0, walledCounter, okRemovesCounter, 2000 + 1000 - 2500, 0},
        {"a renovation that cut everything off", 1000, 1000000, 1, shrunk, furnishEmpty, 0, 2 * 2500 - 4000},
        {"a renovation that cut everything off", 0, 1000000, 1, shrunk, furnishEmpty, 0, 2 * 2500 - 3000},
        {"a new store bought with cash equal to its price", 0, 0, 1, bought, furnishEmpty, 0, 2 * 2500},
    };
    // Each way in an editor of its own: a failed step ends its way only.
    const auto runWay = [&](const Way& way) {
        ScriptedInput input(kernel);
        // The store's set-up is paid; the way starts at its own money.
        setMoney(1000000, 0);
        Store* pStore = way.prepare(input, way.nCash, way.nDebt);
        ASSERT_NE(pStore, nullptr);
        Company& company = *pStore->m_pCompany;
        LayoutEditor editor(kernel, *pStore, way.nCancellable);
        // Closed however the way ends.
        const std::unique_ptr<LayoutEditor, void (*)(LayoutEditor*)> closer(&editor, [](LayoutEditor* p) { p->close(); });
        ASSERT_TRUE(openEditor(editor));
        const std::uint64_t nDebtAtOpening = company.m_qwDebt;
        way.edit(editor, input, *pStore);
        EXPECT_NE(pStore->m_pCounter, nullptr);
        EXPECT_NE(pStore->m_pStockPoint, nullptr);
        EXPECT_LT(cashOf(*pStore), 2500);
        const std::uint32_t nShelves = pStore->m_nShelfCount;
        kernel.m_nVoiceClip = 0;
        EXPECT_TRUE(checkFixturePlacement(*pStore, LayoutCell{6, 14}, 1, 1).bAllowed);
        placeFromPalette(editor, input, *pStore, 1, LayoutCell{6, 14}, 0);
        EXPECT_EQ(kernel.m_nVoiceClip, VOICE_NOT_ENOUGH_CASH);
        EXPECT_EQ(pStore->m_nShelfCount, nShelves);
        runFrames(editor, input, clickAt(controlPoint(editor.m_tools.m_toolPanel, 4)));
        EXPECT_TRUE(editor.hasLeft());
        EXPECT_TRUE(editor.close());
        EXPECT_EQ(cashOf(*pStore), way.nCashAfter);
        EXPECT_EQ(company.m_qwDebt - nDebtAtOpening, way.nOwed);
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(std::string(way.pszWay) + ", cash " + std::to_string(way.nCash) + ", debt " +
                     std::to_string(way.nDebt));
        // A loop that runs away with its script throws: that way fails, the next ones run.
        try {
            runWay(way);
        } catch (const std::exception& error) {
            ADD_FAILURE() << error.what();
        }
        pCity.reset();
    }
}

namespace {

// The number a row of the money display shows in the newest frame, read
// digit by digit from its right end ("" when no digit shows there).
std::string shownNumber(const GameKernel& kernel, const Picture* pDigits, std::int32_t y)
{
    const std::int32_t w = pDigits[0].m_nWidth;
    std::string sShown;
    for (std::int32_t nFromRight = 0; nFromRight < 21; ++nFromRight) {
        const std::int32_t x = kernel.m_nScreenWidth - (nFromRight + 2) * w;
        int nShown = -1;
        for (int nDigit = 0; nDigit < NUMBER_DIGIT_COUNT && nShown < 0; ++nDigit)
            if (shareShownInFrame(pDigits[nDigit], x, y) == 1.0)
                nShown = nDigit;
        if (nShown < 0)
            break;
        sShown.insert(sShown.begin(), static_cast<char>('0' + nShown));
    }
    return sShown;
}

// Two month ends with no sales, in November and December of the first
// year, on a world of the company alone (borrowed, not owned).
std::vector<MonthEndOutcome> runTwoMonthEnds(Company& company)
{
    GameWorld world(nullptr);
    world.m_pPlayerCompany = &company;
    world.m_nClock = g_startDate.toMinutes();
    world.m_date.fromMinutes(world.m_nClock);
    world.m_nLastEventTime[SLOT_MONTH_END] = world.m_nClock;
    world.m_nLastLoanCheck = world.m_nClock;
    std::vector<MonthEndOutcome> outcomes;
    for (const std::uint8_t nMonth : {10, 11}) {
        world.m_nClock = GameDate(2000, nMonth, 0, 0, 1).toMinutes();
        world.m_date.fromMinutes(world.m_nClock);
        EventStepReport report;
        runMilestonesAndMonthEnd(world, report);
        EXPECT_TRUE(report.bMonthEnd) << int(nMonth);
        outcomes.push_back(report.monthEnd);
    }
    world.m_pPlayerCompany = nullptr;
    return outcomes;
}

} // namespace

// A new store bought with cash equal to its price and furnished owes its
// counter and stock point: the money display shows the cash as the single
// digit 0 and the debt as 5000, and with no sales the second month end ends
// the game in bankruptcy, as any debt left at two month ends in a row does.
TEST_F(LayoutEditorTest, AStoreFurnishedOnCreditOwesItsFixturesUntilTheGameEnds)
{
    GameKernel& kernel = uiKernel();
    const std::uint32_t nDoorTool = kernel.m_pFixtureTable->m_nShelfCount + WALL_TOOL_DOOR;
    NewCityOnKernel city;
    ScriptedInput input(kernel);
    Store* pStore = buySiteLeaving(city, input, 0, 0);
    ASSERT_NE(pStore, nullptr);
    Company& company = *pStore->m_pCompany;
    ASSERT_EQ(&company, kernel.m_pGameWorld->m_pPlayerCompany);
    {
        LayoutEditor editor(kernel, *pStore, 1);
        ASSERT_TRUE(openEditor(editor));
        using Placing = std::pair<std::uint32_t, LayoutCell>;
        for (const auto& [nValue, cell] : {Placing{nDoorTool, LayoutCell{9, 3}}, Placing{FIXTURE_COUNTER, LayoutCell{12, 12}},
                                           Placing{FIXTURE_STOCK_POINT, LayoutCell{14, 6}}}) {
            ASSERT_NO_FATAL_FAILURE(pickFromPalette(editor, input, nValue));
            runFrames(editor, input, clickAt(cellPoint(cell.x, cell.y)));
        }
        runFrames(editor, input, {"move 400 590", ""});
        EXPECT_EQ(company.m_qwCash, 0u);
        EXPECT_EQ(company.m_qwDebt, 5000u);
        const NumberDisplay& money = *kernel.m_pNumberDisplay;
        ASSERT_EQ(money.isColorKey(), 0);
        EXPECT_EQ(shownNumber(kernel, money.m_cashDigits, 0), "0");
        EXPECT_EQ(shownNumber(kernel, money.m_debtDigits, money.m_debtDigits[0].m_nHeight), "5000");
        runFrames(editor, input, clickAt(controlPoint(editor.m_tools.m_toolPanel, 4)));
        EXPECT_TRUE(editor.hasLeft());
        EXPECT_TRUE(editor.close());
    }
    const std::vector<MonthEndOutcome> outcomes = runTwoMonthEnds(company);
    ASSERT_EQ(outcomes.size(), 2u);
    EXPECT_TRUE(outcomes[0].bFirstLosingMonth);
    EXPECT_FALSE(outcomes[0].bGameOver);
    EXPECT_TRUE(outcomes[1].bGameOver);
    EXPECT_EQ(company.m_qwCash, 0u);
    EXPECT_GE(company.m_qwDebt, 5000u);
}
