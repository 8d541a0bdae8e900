// The layout editor's panels in a real kernel's frame loop, driven by
// scripted input: rotating, choosing tools from the palette, dragging.
#include <string>
#include <vector>

#include <unistd.h>

#include <filesystem>

#include "IKDirectInput.h"
#include "../../ui/ui_kernel.h"
#include "../saved_designs.h"
#include "simulation/company.h"
#include "simulation/layout_editing.h"
#include "simulation/store.h"
#include "simulation/store_layout.h"
#include "views/store/layout_design_panels.h"
#include "views/store/layout_editor_panels.h"
#include "views/store/saved_layouts.h"
#include "win32/time.h"
#include "scratch_folder.h"

namespace {

// The number of floor types the preview source offers; the palette's floor items come from it.
constexpr std::uint32_t kFloors = 10;

// Each test builds fresh editor tools over the one shared kernel, with solid-colour fixture and
// floor pictures so the preview's picture can be checked by address.
class LayoutPanelsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The fixture table must be loaded before build is handed it; a null table stops the test
        // here.
        k.loadFixtureTable();
        ASSERT_NE(k.getFixtureTable(), nullptr);
        m_fixturePicture.createSolid(40, 30, 0x3080C0);
        m_floorPicture.createSolid(44, 22, 0x40A040);
        LayoutPreviewSource source;
        source.fixturePicture = [this](std::uint32_t, std::uint32_t) { return &m_fixturePicture; };
        // Records which floor type the preview last asked for; m_nLastFloor starts at 99, so an
        // unchanged value shows no floor was asked.
        source.floorPicture = [this](std::uint32_t nFloor) {
            m_nLastFloor = nFloor;
            return &m_floorPicture;
        };
        source.nFloorCount = kFloors;
        ASSERT_TRUE(m_tools.build(k, k.getFixtureTable(), source));
    }

    // One frame per line as the editor runs the panels.
    void run(const std::vector<std::string>& lines)
    {
        m_input.add(lines);
        // Each Update consumes one script line, so the loop draws exactly one frame per line and
        // returns once the script is used up.
        while (m_input.linesLeft() > 0) {
            k.m_pInput->Update();
            const std::uint32_t nMouse = k.m_pInput->GetMousePosition();
            // The position packs x in the low 16 bits and y in the high 16; the signed casts keep
            // a negative coordinate negative.
            const auto x = static_cast<std::int16_t>(nMouse & 0xFFFF);
            const auto y = static_cast<std::int16_t>(nMouse >> 16);
            m_tools.dispatchToolPanel(x, y);
            if (m_tools.m_bPaletteOpen)
                m_tools.dispatchPalette(x, y);
            k.fillScreen(0x202020);
            m_tools.updateAndDrawToolPanel();
            if (m_tools.m_bPaletteOpen)
                m_tools.drawPalette();
            // Presenting makes this the newest frame, which captionCorner and saveFrame read.
            k.presentFrame();
        }
    }

    // Four polls: move, press at the same point, release, then an empty poll so the release is
    // handled before run returns, e.g. "move 170 200", "move 170 200;down", "up", "".
    static std::vector<std::string> clickAt(int x, int y)
    {
        const std::string sMove = "move " + std::to_string(x) + " " + std::to_string(y);
        return {sMove, sMove + ";down", "up", ""};
    }

    void clickRow(int nRow, bool bOnExpander)
    {
        // Palette rows are 20 pixels high, starting 24 below the panel's top; +10 aims at the
        // row's middle, and x +6 past 204 hits the expander, +120 the label. Row 2 of a palette at
        // y 0 is clicked at y 74.
        run(clickAt(m_tools.m_palettePanel.m_nX + 204 + (bOnExpander ? 6 : 120),
                    m_tools.m_palettePanel.m_nY + 24 + 20 * nRow + 10));
    }

    GameKernel& k = uiKernel();
    ScriptedInput m_input{k};
    LayoutEditorTools m_tools;
    Picture m_fixturePicture;
    Picture m_floorPicture;
    std::uint32_t m_nLastFloor = 99;
};

TEST_F(LayoutPanelsTest, RotatingFourTimesReturnsToTheFirstFacing)
{
    // One empty frame first, so the initial facing is read after the panel has run once.
    run({""});
    EXPECT_EQ(m_tools.m_nFacing, 1);
    const int nFacings[] = {2, 3, 4, 1};
    // Each click on the rotate button advances the facing; the fourth wraps from 4 back to 1.
    for (int nFacing : nFacings) {
        run(clickAt(170, 200));
        EXPECT_EQ(m_tools.m_nFacing, nFacing);
    }
    EXPECT_EQ(m_tools.m_pArrow->m_pPicture->m_nSpanCount > 0, true);
    // The editor starts with fixture 0 as its tool.
    std::uint32_t nArgument = 9;
    EXPECT_EQ(m_tools.getSelectedTool(nArgument), LayoutTool::Fixture);
    EXPECT_EQ(nArgument, 0u);
    EXPECT_EQ(m_tools.m_pPreview->m_pPicture, &m_fixturePicture);
}

TEST_F(LayoutPanelsTest, ThePaletteChoosesWallAndFloorTools)
{
    run(clickAt(100, 232));  // open the palette
    ASSERT_EQ(m_tools.m_bPaletteOpen, 1);
    const std::uint32_t n = m_tools.getFixtureCount();
    // Rows: shelves, walls, floors; open the walls and take the door frame.
    clickRow(1, true);
    clickRow(4, false);
    std::uint32_t nArgument = 0;
    EXPECT_EQ(m_tools.m_nSelectedValue, n + 2);
    EXPECT_EQ(m_tools.getSelectedTool(nArgument), LayoutTool::Wall);
    EXPECT_EQ(nArgument, 2u);
    EXPECT_EQ(m_tools.m_pPreview->m_nX, 0);
    EXPECT_EQ(m_tools.m_pPreview->m_nY, -6);
    Picture doorFrame;
    // Widths and span counts are compared, not addresses, since these pictures come from the
    // kernel's own loads.
    ASSERT_TRUE(k.loadPicture(0, 2069, &doorFrame));
    EXPECT_EQ(m_tools.m_pPreview->m_pPicture->m_nWidth, doorFrame.m_nWidth);
    Picture plainArrow;
    ASSERT_TRUE(k.loadPicture(0, 1898, &plainArrow));
    ASSERT_NE(m_tools.m_pArrow->m_pPicture, nullptr);
    EXPECT_EQ(m_tools.m_pArrow->m_pPicture->m_nSpanCount, plainArrow.m_nSpanCount);
    saveFrame("layout_palette");

    // Floors: with the walls shut again, row 2 opens; its third item is floor type 2.
    clickRow(1, true);
    // Clicking row 1 again shuts the walls, putting floors back at row 2. With three wall values
    // at n to n + 2, floors start at n + 3, so row 5, the third floor item, is value n + 5 and
    // floor type 2.
    clickRow(2, true);
    clickRow(5, false);
    EXPECT_EQ(m_tools.m_nSelectedValue, n + 5);
    EXPECT_EQ(m_tools.getSelectedTool(nArgument), LayoutTool::Floor);
    EXPECT_EQ(nArgument, 2u);
    EXPECT_EQ(m_nLastFloor, 2u);
    EXPECT_EQ(m_tools.m_pPreview->m_pPicture, &m_floorPicture);

    // The close button shuts it.
    run(clickAt(m_tools.m_palettePanel.m_nX + 640, m_tools.m_palettePanel.m_nY + 180));
    EXPECT_EQ(m_tools.m_bPaletteOpen, 0);
}

TEST_F(LayoutPanelsTest, ThePaletteOpensWhereTheToolPanelWasDragged)
{
    // Pressing at (100, 14) and moving to 150 drags the tool panel 50 pixels right; y stays 0.
    run({"move 100 14", "down", "move 130 14", "move 150 14", "up", ""});
    EXPECT_EQ(m_tools.m_toolPanel.m_nX, 50);
    EXPECT_EQ(m_tools.m_toolPanel.m_nY, 0);
    // The palette button moved with the panel, so it is now clicked at x 150.
    run(clickAt(150, 232));
    ASSERT_EQ(m_tools.m_bPaletteOpen, 1);
    EXPECT_EQ(m_tools.m_palettePanel.m_nX, 50);
}

TEST_F(LayoutPanelsTest, AHeldScrollArrowRepeatsFromTheSixthFrame)
{
    run(clickAt(100, 232));
    clickRow(0, true);  // the shelves: more rows than the list shows
    const std::int16_t nStart = m_tools.m_pList->m_nScrollOffset;
    // 204 + 485 + 8 = 697: the scroll arrow's x with the palette where clickRow assumes it.
    const std::string sArrow = "move " + std::to_string(204 + 485 + 8) + " 158";
    // Pressed for ten frames: frames 6-10 step a row each; the release steps once more.
    std::vector<std::string> lines{sArrow, sArrow + ";down"};
    // The press line plus nine empty lines keep the button down for ten frames.
    for (int i = 0; i < 9; ++i)
        lines.push_back("");
    run(lines);
    // Frames 6 to 10 each step one row: 5 rows, counted in TREE_ROW_HEIGHT units.
    EXPECT_EQ(m_tools.m_pList->m_nScrollOffset - nStart, 5 * TREE_ROW_HEIGHT);
    run({"up", ""});
    EXPECT_EQ(m_tools.m_pList->m_nScrollOffset - nStart, 6 * TREE_ROW_HEIGHT);
}

// The repeat counts frames, not time: frames that come at once and frames
// that take a second each step the list alike, one row a frame.
TEST_F(LayoutPanelsTest, AHeldScrollArrowStepsOneRowAFrameWhateverTheFramesTake)
{
    run(clickAt(100, 232));
    clickRow(0, true);
    const std::string sArrow = "move " + std::to_string(204 + 485 + 8) + " 158";
    // The same hold is repeated with no wait and with a one-second wait per frame.
    for (const DWORD nFrameMs : {0u, 1000u}) {
        // Two quiet frames let the previous pass's release settle before the start offset is read.
        run({"", ""});
        const std::int16_t nStart = m_tools.m_pList->m_nScrollOffset;
        run({sArrow, sArrow + ";down"});
        // Nine more frames held, each taking the time given.
        for (int i = 0; i < 9; ++i) {
            // These frames bypass run so a wait can fall between them; with the script empty
            // Update keeps the button held.
            Sleep(nFrameMs);
            k.m_pInput->Update();
            m_tools.dispatchPalette(204 + 485 + 8, 158);
            m_tools.drawPalette();
        }
        EXPECT_EQ(m_tools.m_pList->m_nScrollOffset - nStart, 5 * TREE_ROW_HEIGHT) << nFrameMs << " ms a frame";
        run({"up", ""});
        EXPECT_EQ(m_tools.m_pList->m_nScrollOffset - nStart, 6 * TREE_ROW_HEIGHT) << nFrameMs << " ms a frame";
    }
}

TEST_F(LayoutPanelsTest, ButtonCaptionsShowBelowTheirButtons)
{
    for (ListNode* p = m_tools.m_toolPanel.m_controls.getHead(); p != nullptr; p = p->getNext()) {
        // Every node on the panel's list is a Control; non-buttons give null and are skipped.
        const auto* pButton = dynamic_cast<const Button*>(static_cast<Control*>(p));
        if (pButton == nullptr || pButton->m_pszCaption == nullptr)
            continue;
        // Start values outside any span, so the first span sets all four bounds: a span of n
        // pixels at (x, y) covers x to x + n on row y.
        std::int32_t nLeft = 800, nTop = 600, nRight = -1, nBottom = -1;
        pButton->m_pPicture->forEachSpan([&](std::int32_t x, std::int32_t y, std::int32_t n, const std::uint8_t*) {
            nLeft = std::min(nLeft, x);
            nRight = std::max(nRight, x + n);
            nTop = std::min(nTop, y);
            nBottom = std::max(nBottom, y + 1);
        });
        const std::string sAt = at((nLeft + nRight) / 2, (nTop + nBottom) / 2);
        // Eleven frames held over the button's middle give the hover caption time to appear.
        run({sAt, "", "", "", "", "", "", "", "", "", ""});
        std::int32_t nCaptionLeft = 0, nCaptionTop = 0;
        ASSERT_TRUE(captionCorner(nCaptionLeft, nCaptionTop)) << "button " << pButton->m_nId << ": no caption";
        EXPECT_GE(nCaptionTop, nBottom) << "button " << pButton->m_nId;
        EXPECT_GE(nCaptionLeft, nLeft) << "button " << pButton->m_nId;
        // Moving off to (400, 500) clears the caption before the next button.
        run({at(400, 500), ""});
    }
}

TEST_F(LayoutPanelsTest, PaletteValuesMapToTools)
{
    struct Case
    {
        // With 39 fixtures and 10 floors: 0 to 38 are fixtures, 39 to 41 walls (argument value −
        // 39), 42 to 51 floors (value − 42), and 52 is past them all.
        std::uint32_t nValue;
        LayoutTool eTool;
        std::uint32_t nArgument;
    } cases[] = {
        {0, LayoutTool::Fixture, 0}, {38, LayoutTool::Fixture, 38}, {39, LayoutTool::Wall, 0},
        {41, LayoutTool::Wall, 2},   {42, LayoutTool::Floor, 0},    {44, LayoutTool::Floor, 2},
        {51, LayoutTool::Floor, 9},  {52, LayoutTool::None, 0},
    };
    for (const Case& c : cases) {
        // Seeded with 77 so the None case shows the argument is reset to 0.
        std::uint32_t nArgument = 77;
        EXPECT_EQ(classifyPaletteValue(c.nValue, 39, 10, nArgument), c.eTool) << c.nValue;
        EXPECT_EQ(nArgument, c.nArgument) << c.nValue;
    }
}

// A design panel's frames: input, dispatch, draw, present.
template <class Panel>
void runDesignPanel(GameKernel& k, ScriptedInput& input, Panel& panel, const std::vector<std::string>& lines,
                    const std::function<void()>& onFrame)
{
    input.add(lines);
    while (input.linesLeft() > 0) {
        k.m_pInput->Update();
        const std::uint32_t nMouse = k.m_pInput->GetMousePosition();
        panel.dispatch(k.m_pInput->GetButtons(), static_cast<std::int16_t>(nMouse & 0xFFFF),
                       static_cast<std::int16_t>(nMouse >> 16));
        // onFrame runs after dispatch and before drawing, so it sees the flags that frame's click
        // set.
        onFrame();
        k.fillScreen(0x202020);
        panel.draw(k);
        k.presentFrame();
    }
}

// Furnishes a store through the rules, saves it twice through the save panel
// and loads the first design into a store of another size through the load panel.
TEST(LayoutDesignPanels, SavedDesignsLoadIntoAStoreOfAnotherSize)
{
    GameKernel& k = uiKernel();
    k.loadFixtureTable();
    const ScratchFolder folder("designs");
    const std::filesystem::path& dir = folder.path();
    writeEmptyDesignBank(dir);
    const std::unique_ptr<SavedLayouts> pDesigns = openDesignsIn(dir);
    ASSERT_NE(pDesigns, nullptr);
    SavedLayouts& designs = *pDesigns;

    Company company;
    company.init(&k);
    company.m_qwCash = 1000000;
    Store* pStore = company.addStore();
    // The layout parts go in through the placing rules, the last argument true in each call.
    ASSERT_TRUE(createDefaultFloorPlan(*pStore));
    ASSERT_TRUE(placeWallPiece(*pStore, LayoutCell{9, 3}, WALL_TOOL_DOOR, true).bPlaced);
    ASSERT_EQ(placeFixture(*pStore, LayoutCell{12, 12}, 2, FIXTURE_COUNTER, true), LayoutStatus::Placed);
    ASSERT_EQ(placeFixture(*pStore, LayoutCell{14, 6}, 2, FIXTURE_STOCK_POINT, true), LayoutStatus::Placed);
    ASSERT_EQ(placeFixture(*pStore, LayoutCell{7, 8}, 2, 1, true), LayoutStatus::Placed);

    ScriptedInput input(k);
    SaveLayoutPanel save;
    ASSERT_TRUE(save.build(k));
    int nSaved = 0;
    std::int32_t nClip = 0;
    auto onSaveFrame = [&] {
        // The save handler runs only on a frame where the yes button fired; each Done result
        // counts one saved design.
        if (save.m_bYes && handleSavePanelClick(save, designs, *pStore, nClip) == DesignPanelResult::Done)
            ++nSaved;
    };
    const std::string sYes = "move " + std::to_string(DESIGN_PANEL_X + 90) + " " + std::to_string(DESIGN_PANEL_Y + 99);
    runDesignPanel(k, input, save, {sYes, sYes + ";down", "up", ""}, onSaveFrame);
    // A second shelf between the saves makes the two designs differ; the first holds one shelf.
    ASSERT_EQ(placeFixture(*pStore, LayoutCell{9, 8}, 2, 1, true), LayoutStatus::Placed);
    runDesignPanel(k, input, save, {sYes, sYes + ";down", "up", ""}, onSaveFrame);
    EXPECT_EQ(nSaved, 2);
    EXPECT_EQ(designs.countDesigns(), 2u);

    LoadLayoutPanel load;
    ASSERT_TRUE(load.build(k));
    load.refreshList(designs.countDesigns());
    EXPECT_EQ(load.getItemCount(), 2u);
    Store* pOther = company.addStore();
    ASSERT_TRUE(createDefaultFloorPlan(*pOther));
    // 18 by 18 differs from the design's size, so loading asks once for confirmation.
    pOther->m_pFloorPlan->m_nWidth = 18;
    pOther->m_pFloorPlan->m_nHeight = 18;
    int nAsked = 0;
    bool bLoaded = false;
    auto onLoadFrame = [&] {
        if (load.m_bOpen)
            bLoaded = handleLoadPanelClick(load, designs, *pOther, [&] { return ++nAsked > 0; }, nClip) ==
                      DesignPanelResult::Done;
    };
    const std::string sOpen = "move " + std::to_string(DESIGN_PANEL_X + 105) + " " + std::to_string(DESIGN_PANEL_Y + 176);
    runDesignPanel(k, input, load, {sOpen, sOpen + ";down", "up", ""}, onLoadFrame);
    saveFrame("layout_load_panel");
    EXPECT_TRUE(bLoaded);
    EXPECT_EQ(nAsked, 1);
    // The store takes the design's 16 by 16 size, not its own 18 by 18.
    EXPECT_EQ(pOther->getWidth(), 16u);
    EXPECT_EQ(pOther->getHeight(), 16u);
    // The first design: one shelf, the counter and the stock point.
    EXPECT_EQ(pOther->m_nShelfCount, 2u);
    // 0 means the loaded store lacks none of the parts the rules require.
    EXPECT_EQ(findMissingLayoutPart(*pOther), 0);
}

} // namespace
