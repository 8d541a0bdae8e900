// The tree list, its model and its scroll controls: selection by clicks and
// modes, scrolling by buttons, thumb and wheel, and what the window shows.
#include <string>
#include <vector>

#include "ui/tree_list.h"
#include "ui_kernel.h"
#include "pictures/picsource.h"

namespace {

// This is the list's origin on the screen; the panel stays at 0,0 in most tests. Rows are 20 px
// tall, as clickAtRow and the 600 px height of 30 rows show.
constexpr std::int32_t kListX = 100;
constexpr std::int32_t kListY = 50;

// Each test gets a 200 px wide two-column list with a scroll thumb and up and down buttons, all
// wired together, on one panel driven by scripted input.
class TreeListTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_thumbPicture.createSolid(12, 20, 0x404040);
        m_upPicture.createSolid(12, 12, 0x00FF00);
        m_downPicture.createSolid(12, 12, 0x0000FF);
        m_pList = new TreeList;
        m_pList->m_pFont = k.m_pFont;
        m_pList->m_nWidth = 200;
        // 363 visible px against 30 rows of 20 px (600 px) gives a largest scroll offset of 600 -
        // 363 = 237, which the scroll tests reach.
        m_pList->m_nVisibleHeight = 363;
        m_pList->setBackgroundColor(155, 209, 233);
        const std::int32_t widths[] = {-20, 6};
        m_pList->m_model.setColumns(2, widths);
        placeControl(m_panel, m_pList, 1, kListX, kListY, nullptr);
        // The thumb's picture stands at the track's place: x 310, from y 50.
        m_thumbTrack.createFromPixels(std::vector<std::uint16_t>(12 * 70, 0x1234).data(), 12, 70, 0);
        // The thumb is placed at the panel origin and its y follows its position, so the 12 by 20
        // thumb runs from y 0 to 310. The tests press it at x 5.
        m_pThumb = new ScrollThumb;
        m_pThumb->m_nTrackLength = 310;
        placeControl(m_panel, m_pThumb, 2, 0, 0, &m_thumbPicture);
        // The list and thumb point at each other: scrolling the list moves the thumb, and dragging
        // the thumb scrolls the list.
        m_pThumb->m_pList = m_pList;
        m_pList->m_pThumb = m_pThumb;
        // The up button covers 320..331 by 30..41 and the down button 320..331 by 420..431. Both
        // act through the thumb, which is their target.
        m_pUp = new ScrollUpButton;
        m_pUp->m_pTarget = m_pThumb;
        placeControl(m_panel, m_pUp, 3, 320, 30, &m_upPicture);
        m_pDown = new ScrollDownButton;
        m_pDown->m_pTarget = m_pThumb;
        placeControl(m_panel, m_pDown, 4, 320, 420, &m_downPicture);
    }

    // Adds n top-level rows whose values equal their index, so row and value match in these tests.
    void addRows(int n)
    {
        for (int i = 0; i < n; ++i) {
            m_pList->m_model.addItem(nullptr, ("Row " + std::to_string(i)).c_str(), static_cast<std::uint32_t>(i));
        }
    }

    void run(const std::vector<std::string>& lines)
    {
        m_input.add(lines);
        runPanelLoop(k, m_input, m_panel, nullptr);
    }

    // Values come in the selection list's order, not row order, as the range-as-toggle case shows.
    std::vector<std::uint32_t> selectedValues() const
    {
        std::vector<std::uint32_t> values;
        forEachNode<TreeItemRef>(m_pList->m_model.m_selection,
                                 [&](TreeItemRef* p) { values.push_back(p->m_pItem->m_nValue); });
        return values;
    }

    // Only moves the mouse, to x 130 and 5 px into row nRow; the caller adds the click. Rows past
    // the last one still give a point inside the list.
    std::string clickAtRow(int nRow) const
    {
        return "move " + std::to_string(kListX + 30) + " " + std::to_string(kListY + nRow * 20 + 5);
    }

    GameKernel& k = uiKernel();
    ScriptedInput m_input{uiKernel()};
    Panel m_panel;
    Picture m_thumbPicture;
    Picture m_thumbTrack;
    Picture m_upPicture;
    Picture m_downPicture;
    TreeList* m_pList = nullptr;
    ScrollThumb* m_pThumb = nullptr;
    ScrollUpButton* m_pUp = nullptr;
    ScrollDownButton* m_pDown = nullptr;
};

TEST_F(TreeListTest, ModelRefusesWhatItCannotHold)
{
    TreeListModel empty;
    // A model with no columns refuses any item.
    EXPECT_EQ(empty.addItem(nullptr, "text", 1), nullptr) << "no columns";
    TreeListModel& model = m_pList->m_model;
    // 199 characters plus the terminator make 200 bytes, the longest cell the model accepts; one
    // more character is refused.
    const std::string sLongest(199, 'x');
    EXPECT_NE(model.addItem(nullptr, sLongest.c_str(), 1), nullptr);
    EXPECT_EQ(model.addItem(nullptr, (sLongest + "x").c_str(), 2), nullptr) << "201 bytes with the terminator";
    TreeListItem* pItem = model.addItem(nullptr, "first", 3);
    ASSERT_NE(pItem, nullptr);
    // pItem is the second accepted item and gets serial 1, so the refused one used up no serial.
    EXPECT_EQ(pItem->m_nSerial, 1u) << "the refused item took no serial";
    // The list has two columns, so index 2 is out of range for both setting and getting text.
    EXPECT_FALSE(pItem->setCellText("x", 2));
    EXPECT_STREQ(pItem->getCellText(0), "first");
    EXPECT_EQ(pItem->getCellText(2), nullptr);
    EXPECT_TRUE(pItem->setCellNumber(-42, 1));
    EXPECT_STREQ(pItem->getCellText(1), "-42");
    EXPECT_FALSE(pItem->setCellText((sLongest + "x").c_str(), 1));
    EXPECT_EQ(pItem->m_pCells[1].length, 0) << "left empty";
}

TEST_F(TreeListTest, RowsCountThroughExpandedItemsOnly)
{
    TreeListModel& model = m_pList->m_model;
    TreeListItem* pA = model.addItem(nullptr, "A", 1);
    TreeListItem* pA1 = model.addItem(pA, "A1", 2);
    TreeListItem* pA2 = model.addItem(pA, "A2", 3);
    TreeListItem* pB = model.addItem(nullptr, "B", 4);
    EXPECT_EQ(pA1->m_nDepth, 1);
    // A starts collapsed, so its children have no row and B follows A directly at row 1.
    EXPECT_EQ(model.rowOfItem(pA1), -1) << "collapsed";
    EXPECT_EQ(model.itemAtRow(1), pB);
    model.expandAll();
    struct Case
    {
        std::int32_t nRow;
        TreeListItem* pItem;
    };
    // After expandAll the rows run A, A1, A2, B. Rows below 0 give the first item, and rows past
    // the end give the last.
    for (const Case& c : {Case{-5, pA}, Case{0, pA}, Case{1, pA1}, Case{2, pA2}, Case{3, pB}, Case{40, pB}}) {
        EXPECT_EQ(model.itemAtRow(c.nRow), c.pItem) << c.nRow;
    }
    EXPECT_EQ(model.rowOfItem(pB), 3);
    // selectAll adds items in row order.
    model.selectAll();
    EXPECT_EQ(selectedValues(), (std::vector<std::uint32_t>{1, 2, 3, 4}));
}

TEST_F(TreeListTest, ClickSelectsTheRowUnderTheMouse)
{
    addRows(5);
    // rebuild(-1) selects the first row, value 0.
    m_pList->rebuild(-1);
    EXPECT_EQ(selectedValues(), std::vector<std::uint32_t>{0});
    // Row 2 spans list y 40..59, so the later sample at kListY + 45 lies inside the selected row.
    // No selection colour is set, so the background shows there.
    run({clickAtRow(2), "click", ""});
    EXPECT_EQ(selectedValues(), std::vector<std::uint32_t>{2});
    // The selected row is drawn behind a selection colour when set, and its
    // text in the selected colour.
    EXPECT_EQ(framePixel(kListX + 150, kListY + 45), screenRgb(155, 209, 233)) << "the list's background";
    // Below the last row: the last row, unless the screen asks for nothing.
    run({clickAtRow(12), "click", ""});
    // Row 12 lies below the five rows, and the click selected the last row, value 4.
    EXPECT_EQ(selectedValues(), std::vector<std::uint32_t>{4});
    m_pList->m_bClickBelowSelectsNothing = 1;
    // This click reuses the last mouse position, below the rows.
    run({"click", ""});
    EXPECT_TRUE(selectedValues().empty());
}

TEST_F(TreeListTest, RebuildDoesNotSelectAnItemTwice)
{
    addRows(3);
    // Rebuilding twice with the same argument leaves one selected item, value 1, and makes it the
    // anchor.
    m_pList->rebuild(1);
    m_pList->rebuild(1);
    EXPECT_EQ(selectedValues(), std::vector<std::uint32_t>{1});
    EXPECT_EQ(m_pList->m_model.m_pAnchor->m_nValue, 1u);
    // Deselecting the only selected item empties the selection.
    m_pList->m_model.deselect(m_pList->m_model.itemAtRow(1));
    EXPECT_TRUE(selectedValues().empty());
}

TEST_F(TreeListTest, ToggleAndRangeModes)
{
    addRows(6);
    m_pList->rebuild(-1);
    TreeListModel& model = m_pList->m_model;
    // Calls selectItem as the list does for input, with the row's item and a selection mode.
    auto select = [&](int nRow, std::uint32_t nMode) {
        m_pList->selectItem(&m_panel, m_pList, model.itemAtRow(nRow), nMode);
    };
    select(1, SELECT_PLAIN);
    // The range runs from the anchor, row 1, through row 4.
    select(4, SELECT_RANGE);
    EXPECT_EQ(selectedValues(), (std::vector<std::uint32_t>{1, 2, 3, 4}));
    EXPECT_EQ(model.m_pAnchor->m_nValue, 1u) << "the anchor stays";
    // Toggling a selected row removes it and records that the last toggle deselected.
    select(3, SELECT_TOGGLE);
    EXPECT_EQ(selectedValues(), (std::vector<std::uint32_t>{1, 2, 4}));
    EXPECT_EQ(model.m_bLastToggleDeselected, 1);
    // A range applied as a toggle follows the last toggle. After a deselecting toggle, rows 1
    // through 3 go and only row 4 is left.
    select(1, SELECT_RANGE_AS_TOGGLE);
    EXPECT_EQ(selectedValues(), std::vector<std::uint32_t>{4}) << "the rows between deselected";
    // Toggling row 0 on makes the next range-as-toggle select: rows 0 to 2 are added after 4, with
    // row 0 appearing only once.
    select(0, SELECT_TOGGLE);
    select(2, SELECT_RANGE_AS_TOGGLE);
    EXPECT_EQ(selectedValues(), (std::vector<std::uint32_t>{4, 0, 1, 2}));
    select(0, SELECT_PLAIN);
    // A toggle with no item changes nothing, while a plain selection with no item clears
    // everything.
    m_pList->selectItem(&m_panel, m_pList, nullptr, SELECT_TOGGLE);
    EXPECT_EQ(selectedValues(), std::vector<std::uint32_t>{0}) << "toggle without an item";
    m_pList->selectItem(&m_panel, m_pList, nullptr, SELECT_PLAIN);
    EXPECT_TRUE(selectedValues().empty());
}

TEST_F(TreeListTest, RangeEndsOrderedByValueUnlessTheScreenAsksForRows)
{
    TreeListModel& model = m_pList->m_model;
    // Values run against the rows.
    for (std::uint32_t v : {50u, 40u, 30u, 20u}) {
        model.addItem(nullptr, "row", v);
    }
    m_pList->rebuild(-1);
    // The rows hold values 50, 40, 30, 20. By default the range's ends are ordered by value, and
    // the range from 50 to 30 is expected to leave nothing selected, not even the plain selection.
    m_pList->selectItem(&m_panel, m_pList, model.itemAtRow(0), SELECT_PLAIN);
    m_pList->selectItem(&m_panel, m_pList, model.itemAtRow(2), SELECT_RANGE);
    EXPECT_TRUE(selectedValues().empty());
    // Ordered by rows, the same range takes rows 0 to 2.
    m_pList->m_bRangeByRows = 1;
    m_pList->selectItem(&m_panel, m_pList, model.itemAtRow(2), SELECT_RANGE);
    EXPECT_EQ(selectedValues(), (std::vector<std::uint32_t>{50, 40, 30}));
}

TEST_F(TreeListTest, ScrollStepsMoveWindowAndThumb)
{
    addRows(30);
    m_pList->rebuild(-1);
    ASSERT_EQ(m_pList->m_nContentHeight, 600);
    // The thumb moves 310 px while the list scrolls 237, so a 20 px scroll step moves the thumb
    // 310 * 20 / 237 = 26.16, kept as 26.
    const std::int16_t nThumbStep = 310 * 20 / 237;
    // 325,425 is on the down button, and one click scrolls one 20 px row.
    run({"move 325 425", "click", ""});
    EXPECT_EQ(m_pList->m_nScrollOffset, 20);
    EXPECT_EQ(m_pThumb->m_nPosition, nThumbStep);
    EXPECT_EQ(m_pThumb->m_nY, nThumbStep);
    std::vector<std::string> clicks;
    // Twenty more clicks would reach 420, but the offset stops at 237 and the thumb at its track
    // end, 310. The mouse stays on the down button throughout.
    for (int i = 0; i < 20; ++i) {
        clicks.insert(clicks.end(), {"click", ""});
    }
    run(clicks);
    EXPECT_EQ(m_pList->m_nScrollOffset, 237) << "never past the content";
    EXPECT_EQ(m_pThumb->m_nPosition, 310);
    // 237 / 20 = 11.85, so the first visible row is 11.
    EXPECT_EQ(m_pList->getVisibleRow(0), 11);
    // 325,35 is on the up button, so the offset becomes 237 - 20 = 217.
    run({"move 325 35", "click", ""});
    EXPECT_EQ(m_pList->m_nScrollOffset, 217);
    // The window shows the rows on the list's background.
    EXPECT_EQ(framePixel(kListX + 190, kListY), screenRgb(155, 209, 233));
}

TEST_F(TreeListTest, ContentThatFitsDoesNotScroll)
{
    addRows(5);
    m_pList->rebuild(-1);
    // Five rows (100 px) fit in 363 px, so neither the down button nor the wheel over the list
    // moves anything.
    run({"move 325 425", "click", "", "move 150 60", "wheel -2", ""});
    EXPECT_EQ(m_pList->m_nScrollOffset, 0);
    EXPECT_EQ(m_pThumb->m_nPosition, 0);
}

TEST_F(TreeListTest, WheelScrollsByFortyUnitSteps)
{
    addRows(30);
    m_pList->rebuild(-1);
    m_pList->m_nScrollOffset = 100;
    m_pList->redraw(); // the thumb follows the offset
    struct Case
    {
        std::int16_t nWheel;
        std::int16_t nOffset;
    };
    // dispatchInput passes a raw wheel amount at a point on the list, and each whole 40 units is
    // one 20 px row, positive meaning up. From 100, 120 scrolls 3 rows to 40, 39 does nothing, -80
    // scrolls down 2 rows to 80, and -39 does nothing.
    for (const Case& c : {Case{120, 40}, Case{39, 40}, Case{-80, 80}, Case{-39, 80}}) {
        m_panel.dispatchInput(0, kListX + 10, kListY + 10, c.nWheel);
        EXPECT_EQ(m_pList->m_nScrollOffset, c.nOffset) << c.nWheel;
    }
    // A notch of the real wheel is 120.
    run({"move 150 100", "wheel 1", ""});
    // One notch of 120 is three rows, so the offset goes from 80 to 80 - 60 = 20.
    EXPECT_EQ(m_pList->m_nScrollOffset, 20);
}

TEST_F(TreeListTest, DraggingTheThumbScrollsInProportion)
{
    addRows(30);
    m_pList->rebuild(-1);
    // Pressed 5 px into the thumb and dragged to y 160, the thumb sits at 155. The offset is 237 *
    // 155 / 310 = 118.5, kept as 118.
    run({"move 5 5", "down", "move 5 160", "up", ""});
    EXPECT_EQ(m_pThumb->m_nPosition, 155);
    EXPECT_EQ(m_pList->m_nScrollOffset, 237 * 155 / 310);
    // The second press at y 165 lands 10 px into the thumb at 155. Dragging far down clamps the
    // thumb to 310 and the offset to 237.
    run({"move 5 165", "down", "move 5 900", "up", ""});
    EXPECT_EQ(m_pThumb->m_nPosition, 310);
    EXPECT_EQ(m_pList->m_nScrollOffset, 237);
}

TEST_F(TreeListTest, CellTextsAreCutToTheirColumns)
{
    // 130 letters.
    const std::string sLong = [] {
        std::string s;
        for (int i = 0; i < 130; ++i) {
            s += static_cast<char>('A' + i % 26);
        }
        return s;
    }();
    const char* kLong = sLong.c_str();
    struct Case
    {
        const char* pszText;
        std::int32_t nWidth;
        const char* pszShown;
    };
    // At width 8 a 7-byte text is kept whole, while a 10-byte text keeps 6 bytes and gains the
    // two-byte tail, 8 bytes in all.
    const Case cases[] = {
        {"ABCDEFGHIJ", 8, "ABCDEF\xA1\x4B"},
        {"ABCDEFG", 8, "ABCDEFG"},
        // A two-byte character that would end past six bytes is dropped whole.
        {"ABCDE\xA4\xA4XYZ", 8, "ABCDE\xA1\x4B"},
        {"\xA4\xA4\xA4\xA4\xA4\xA4\xA4\xA4", 6, "\xA4\xA4\xA4\xA4\xA1\x4B"},
        // Columns wider than any buffer a cut could use.
        {kLong, 120, nullptr},
    };
    for (const Case& c : cases) {
        const std::string sText(c.pszText);
        // A null expectation stands for the first 118 bytes plus the same two-byte tail, 120 bytes
        // for the 120 column.
        const std::string sShown = c.pszShown != nullptr ? c.pszShown : sText.substr(0, 118) + "\xA1\x4B";
        // The length passed counts the terminator.
        EXPECT_EQ(shortenCellText(c.pszText, static_cast<std::uint16_t>(sText.size() + 1), c.nWidth), sShown)
            << c.pszText;
    }
    // A list with such a column draws without harm.
    const std::int32_t widths[] = {150};
    // One 150 px column holding the 130-letter text checks that drawing a long cut still returns
    // success.
    m_pList->m_model.setColumns(1, widths);
    m_pList->m_model.addItem(nullptr, cases[4].pszText, 0);
    m_pList->rebuild(-1);
    EXPECT_TRUE(m_pList->redraw());
}

TEST_F(TreeListTest, AnEffectDarkensTheRowsUntilTheNextRedraw)
{
    addRows(3);
    m_pList->rebuild(-1);
    // An alpha effect at 128 is applied while drawing. The sampled point, 100 px down, lies below
    // the three rows, on the list background.
    const DrawEffect half{DRAWEFFECT_ALPHA, 0, 128, nullptr};
    m_pList->draw(&m_panel, m_pList, k.m_pCanvas, 0, 0, &half);
    const std::uint16_t nDark = canvasPixel(k, kListX + 190, kListY + 100);
    EXPECT_NE(nDark, screenRgb(155, 209, 233));
    // Drawing again without an effect reuses the list's drawn image, so the darkened pixel stays
    // until redraw rebuilds it.
    m_pList->draw(&m_panel, m_pList, k.m_pCanvas, 0, 0, nullptr);
    EXPECT_EQ(canvasPixel(k, kListX + 190, kListY + 100), nDark) << "stays dark";
    m_pList->redraw();
    m_pList->draw(&m_panel, m_pList, k.m_pCanvas, 0, 0, nullptr);
    EXPECT_EQ(canvasPixel(k, kListX + 190, kListY + 100), screenRgb(155, 209, 233));
}

TEST_F(TreeListTest, VisibleRowsFollowTheScrollOffset)
{
    addRows(30);
    m_pList->rebuild(-1);
    m_pList->m_nScrollOffset = 45;
    // 45 / 20 = 2.25, so row 2 is the first visible row.
    EXPECT_EQ(m_pList->getVisibleRow(0), 2);
    // Index -1 gives the last visible row: (45 + 363) / 20 = 20.4, kept as 20.
    EXPECT_EQ(m_pList->getVisibleRow(-1), (45 + 363) / 20);
    // The test expects -1 for index 7.
    EXPECT_EQ(m_pList->getVisibleRow(7), -1);
}

TEST_F(TreeListTest, TreeModeTogglesByTheExpanderAndDrawsPartlyOffScreen)
{
    Picture collapsed;
    Picture expanded;
    collapsed.createSolid(16, 16, 0x0000FF);
    expanded.createSolid(16, 16, 0x00FF00);
    TreeListModel& model = m_pList->m_model;
    // In tree mode the row's left end shows the collapsed or expanded picture, chosen by the
    // item's state.
    model.m_bTreeMode = 1;
    model.m_pCollapsedPicture = &collapsed;
    model.m_pExpandedPicture = &expanded;
    TreeListItem* pA = model.addItem(nullptr, "A", 1);
    model.addItem(pA, "A1", 2);
    model.addItem(nullptr, "B", 3);
    m_pList->rebuild(-1);
    // A click 5 px into row 0 hits A's expander and expands it, so A1 takes row 1 and B takes row
    // 2.
    run({"move " + std::to_string(kListX + 5) + " " + std::to_string(kListY + 5), "click", ""});
    EXPECT_EQ(pA->m_bExpanded, 1);
    EXPECT_EQ(model.rowOfItem(model.itemAtRow(2)), 2);
    EXPECT_EQ(framePixel(kListX + 2, kListY + 3), screenRgb(0, 255, 0)) << "the expanded picture";
    run({"move " + std::to_string(kListX + 60) + " " + std::to_string(kListY + 5), "click", ""});
    EXPECT_EQ(pA->m_bExpanded, 1) << "a click right of the expander only selects";
    // Half beyond the left and the bottom edges: only the part on the screen.
    m_panel.m_nX = -150;
    // With the panel at -150,400, the list spans x -50..149 and y 450..812 on the 800 by 600
    // screen, and 10,460 shows its background.
    m_panel.m_nY = 400;
    run({""});
    EXPECT_EQ(framePixel(10, 460), screenRgb(155, 209, 233));
}

} // namespace
