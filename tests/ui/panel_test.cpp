// Panels, buttons, toggles, drag bars and sliders driven by scripted input
// through the kernel's input, in a screen's frame loop.
#include <string>
#include <vector>

#include "ICanvas.h"
#include "ui/buttons.h"
#include "ui/modal_loop.h"
#include "ui/tree_list.h"
#include "ui_kernel.h"
#include "pictures/picsource.h"

namespace {

// A button that counts what reaches it.
class CountingButton : public Button
{
public:
    // Each hook only counts. The tests read and reset these public counters directly, as
    // PressAndReleaseEdges does between cases.
    void onClick(Panel*, Control*) override { ++m_nClicks; }
    void onHover(Panel*, Control*, std::int32_t, std::int32_t) override { ++m_nHovers; }
    void onDisabled(Panel*, Control*) override { ++m_nDisabled; }
    void onKeys(Panel*, Control*, const std::uint8_t* pKeys) override
    {
        // The flag latches. Once a call sees the high bit set in the byte at index 0x39, it stays
        // true, so a release in a later frame does not clear it.
        m_bSawSpace = m_bSawSpace || (pKeys[0x39] & 0x80) != 0;
    }
    int m_nClicks = 0;
    int m_nHovers = 0;
    int m_nDisabled = 0;
    bool m_bSawSpace = false;
};

// A check button that counts its clicks, even when a click leaves its checked state unchanged, as
// happens when a radio member is clicked twice.
class CountingCheck : public CheckButton
{
public:
    void onClick(Panel*, Control*) override { ++m_nClicks; }
    int m_nClicks = 0;
};

// Keeps every value reported by onValueChanged in call order; the slider test reads only the last
// one.
class RecordingSlider : public Slider
{
public:
    void onValueChanged(Panel*, Control*, std::uint32_t nValue) override { m_values.push_back(nValue); }
    std::vector<std::uint32_t> m_values;
};

// Each test gets a fresh panel at the screen origin unless it moves it, a scripted input installed
// in the shared kernel, and three solid 100 by 40 pictures. The pictures serve as control looks
// and as colours to look for in the frame.
class PanelTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Colour values put blue in the high byte: m_blue's 0xFF0000 is expected on screen as
        // screenRgb(0, 0, 255), and m_red's 0x0000FF as screenRgb(255, 0, 0).
        m_red.createSolid(100, 40, 0x0000FF);
        m_blue.createSolid(100, 40, 0xFF0000);
        m_green.createSolid(100, 40, 0x00FF00);
    }

    // Queues the lines and runs frames until every queued line has been consumed. Each line is one
    // frame and may hold several events joined by ';'. Mouse position and held buttons carry over
    // from one run to the next, so a later run can click where an earlier one moved.
    void run(const std::vector<std::string>& lines, const LinkedList* pCursors = nullptr)
    {
        m_input.add(lines);
        runPanelLoop(uiKernel(), m_input, m_panel, pCursors);
    }

    // m_input is built after k and installs itself as the kernel's input for the whole test. It
    // puts the real input back when the fixture is destroyed.
    GameKernel& k = uiKernel();
    ScriptedInput m_input{uiKernel()};
    Panel m_panel;
    Picture m_red;
    Picture m_blue;
    Picture m_green;
};

TEST_F(PanelTest, TheLaterOfTwoOverlappingControlsIsDrawnOnTopAndHit)
{
    // Controls are allocated with new and handed to placeControl; the tests never delete them.
    auto* pUnder = new CountingButton;
    auto* pOver = new CountingButton;
    auto* pDecoration = new CountingButton;
    // With the panel at 200,100, pUnder covers x 200..299 and pOver covers x 250..349, both on y
    // 100..139. So x 270 lies in both, x 210 lies only in pUnder, and 220,220 lies on the
    // decoration placed at 0,100.
    placeControl(m_panel, pUnder, 1, 0, 0, &m_red);
    placeControl(m_panel, pOver, 2, 50, 0, &m_blue);
    placeControl(m_panel, pDecoration, -1, 0, 100, &m_green);
    m_panel.m_nX = 200;
    m_panel.m_nY = 100;
    run({"move 270 120", "click", "", "move 210 120", "click", "", "move 220 220", "click", ""});
    EXPECT_EQ(pOver->m_nClicks, 1);
    EXPECT_EQ(pUnder->m_nClicks, 1);
    EXPECT_EQ(pDecoration->m_nClicks, 0) << "id -1 is never hit";
    // The last move left the mouse over the decoration, which is never hot.
    EXPECT_EQ(m_panel.m_pHotControl, nullptr);
    EXPECT_EQ(framePixel(270, 120), screenRgb(0, 0, 255)) << "the later control on top";
    EXPECT_EQ(framePixel(215, 220), screenRgb(0, 255, 0)) << "the decoration is drawn (left of the cursor)";
}

TEST_F(PanelTest, PressAndReleaseEdges)
{
    auto* pButton = new CountingButton;
    placeControl(m_panel, pButton, 1, 100, 100, &m_red);
    struct Case
    {
        const char* pszWhat;
        std::vector<std::string> lines;
        int nClicks;
    };
    // The button covers x 100..199 and y 100..139, so 120,110 is on it and 500,500 is off. A click
    // counts only when the press began on the button, wherever the release happens.
    const Case cases[] = {
        {"released off the button: the captured button still clicks",
         {"move 120 110", "down", "move 500 500", "up", ""},
         1},
        {"pressed over nothing, released over the button", {"move 500 500", "down", "move 120 110", "up", ""}, 0},
        {"both buttons neither press nor release", {"move 120 110", "down;rdown", "up;rup", ""}, 0},
        {"a plain click", {"move 120 110", "click", ""}, 1},
    };
    for (const Case& c : cases) {
        // Each case starts with the counter cleared. The button has no pressed picture, so after
        // every case it must show its normal look again.
        pButton->m_nClicks = 0;
        run(c.lines);
        EXPECT_EQ(pButton->m_nClicks, c.nClicks) << c.pszWhat;
        EXPECT_EQ(pButton->m_pPicture, &m_red) << c.pszWhat;
    }
}

TEST_F(PanelTest, AButtonHeldFromTheScreenBeforeIsNoPress)
{
    auto* pButton = new CountingButton;
    pButton->m_pPressedPicture = &m_blue;
    placeControl(m_panel, pButton, 1, 100, 100, &m_red);
    // The button is down before this panel's first frame.
    run({"move 120 110;down", "", "up", ""});
    // The press happened before the panel saw a frame with the button up, so the release gives no
    // click.
    EXPECT_EQ(pButton->m_nClicks, 0);
    // The mouse stays at 120,110 from the run before.
    run({"down", "up", ""});
    EXPECT_EQ(pButton->m_nClicks, 1) << "later presses count";
}

TEST_F(PanelTest, CaptionShowsAfterTheDelayAndGoesOnAnotherControl)
{
    auto* pFirst = new CountingButton;
    auto* pSecond = new CountingButton;
    placeControl(m_panel, pFirst, 1, 100, 100, &m_red);
    placeControl(m_panel, pSecond, 2, 300, 100, &m_blue);
    // 500 ms: the deadline is set in the frame the mouse first rests, and
    // every frame moves the clock by 16 ms.
    pFirst->setCaption("Old caption", 500, 100, 150);
    pFirst->setCaptionText("Caption");
    // setCaptionText replaces only the text; the 500 ms delay and the 100,150 place from
    // setCaption remain.
    EXPECT_EQ(pFirst->m_nCaptionDelay, 500u) << "a new text keeps delay and place";
    run({"move 110 110", ""});
    // 31 idle frames of 16 ms after the resting frame make 496 ms, just short of the 500 ms delay.
    // Two more frames pass it.
    std::vector<std::string> rest(31, "");
    run(rest);
    EXPECT_EQ(m_panel.m_pHoverControl, nullptr) << "496 ms: not yet";
    run({"", ""});
    EXPECT_EQ(m_panel.m_pHoverControl, pFirst);
    EXPECT_GE(pFirst->m_nHovers, 1);
    // Black on yellow below the button.
    EXPECT_EQ(framePixel(101, 151), screenRgb(255, 255, 0));
    // Both of the next frames move the mouse inside pFirst (100..199 by 100..139), so the caption
    // stays and onHover runs once per frame.
    const int nHovers = pFirst->m_nHovers;
    run({"move 130 120", "move 140 125"});
    EXPECT_EQ(m_panel.m_pHoverControl, pFirst) << "moving within the control keeps it";
    EXPECT_EQ(pFirst->m_nHovers, nHovers + 2) << "onHover every frame while shown";
    // pSecond at 300,100 has no caption, so moving onto it clears the hover control at once.
    run({"move 310 110"});
    EXPECT_EQ(m_panel.m_pHoverControl, nullptr);
}

TEST_F(PanelTest, CaptionNearTheCornerStaysOnTheScreen)
{
    auto* pButton = new CountingButton;
    // The button spans 690..789 by 550..589, and its caption asks for 790,595 on the 800 by 600
    // screen. The test expects the box pulled up so that its top sits at y 580 while it still
    // reaches x 799.
    placeControl(m_panel, pButton, 1, 690, 550, &m_red);
    pButton->setCaption("A caption near the corner", 0, 790, 595);
    run({"move 700 560", "", "", ""});
    ASSERT_EQ(m_panel.m_pHoverControl, pButton);
    EXPECT_EQ(framePixel(799, 581), screenRgb(255, 255, 0));
    // framePixel(0, 0) is plain background here, since no control covers the origin.
    EXPECT_EQ(framePixel(799, 579), framePixel(0, 0)) << "moved up to y 580, no further";
}

TEST_F(PanelTest, AnOwnersTooltipStandsOverTheHoverCaption)
{
    auto* pButton = new CountingButton;
    placeControl(m_panel, pButton, 1, 100, 100, &m_red);
    pButton->setCaption("Caption", 0, 300, 300);
    m_input.add({"move 110 110", "", "", ""});
    // Runs the modal loop directly instead of runPanelLoop so it can add a drawOverCaption step.
    // The caption has no delay and sits at 300,300, where the green picture is also drawn, so
    // green at 302,302 shows that the step runs after the caption.
    ModalLoopSteps steps;
    steps.drawBackground = [this] { k.fillScreen(0x606060); };
    steps.drawOverCaption = [this] { k.m_pCanvas->Draw(300, 300, &m_green, nullptr); };
    // Ends once the script is used up, like runPanelLoop.
    steps.isFinished = [this] { return m_input.linesLeft() == 0; };
    runModalLoop(k, m_panel, steps);
    ASSERT_EQ(m_panel.m_pHoverControl, pButton);
    EXPECT_EQ(framePixel(302, 302), screenRgb(0, 255, 0));
}

TEST_F(PanelTest, CursorShapesFollowTheControlUnderTheMouse)
{
    auto* pButton = new CountingButton;
    auto* pDisabled = new CountingButton;
    auto* pBar = new DragBar;
    placeControl(m_panel, pButton, 1, 0, 0, &m_red);
    placeControl(m_panel, pDisabled, 2, 200, 0, &m_blue);
    placeControl(m_panel, pBar, 3, 400, 0, &m_green);
    // The list holds references to the controls whose cursor shapes apply. findActiveControlById
    // finds nothing in the empty list, and addControlRef skips the null entry, which leaves three.
    LinkedList cursors;
    EXPECT_EQ(findActiveControlById(&cursors, 1), nullptr) << "empty list";
    for (Control* p : std::initializer_list<Control*>{pButton, pDisabled, pBar, nullptr}) {
        addControlRef(&cursors, p);
    }
    EXPECT_EQ(cursors.getCount(), 3u) << "no reference to null";
    pDisabled->disable();
    struct Case
    {
        std::vector<std::string> lines;
        std::int32_t nShape;
    };
    // Cases run in order and state carries over. Pressing on the enabled button gives the held
    // shape, and the disabled button gives the plain arrow though it is in the list. The drag bar
    // gives the drag and dragging shapes, and empty screen gives the arrow.
    const Case cases[] = {{{"move 10 10"}, CURSOR_ACTIVE},   {{"down"}, CURSOR_ACTIVE_HELD},
                          {{"up;move 210 10"}, CURSOR_ARROW}, {{"move 410 10"}, CURSOR_DRAG},
                          {{"down"}, CURSOR_DRAGGING},        {{"up;move 700 500"}, CURSOR_ARROW}};
    for (const Case& c : cases) {
        run(c.lines, &cursors);
        EXPECT_EQ(lastCursorShape(), c.nShape) << c.lines[0];
    }
    cursors.deleteAll();
}

TEST_F(PanelTest, DisablingAndEnablingKeepTheLooksRight)
{
    auto* pButton = new CountingButton;
    pButton->m_pPressedPicture = &m_blue;
    placeControl(m_panel, pButton, 1, 100, 100, &m_red);
    // The second disable changes nothing: onDisabled runs once, and a disabled button shows its
    // pressed picture.
    pButton->disable();
    pButton->disable();
    EXPECT_EQ(pButton->m_nDisabled, 1);
    EXPECT_EQ(pButton->m_pPicture, &m_blue) << "the second look while disabled";
    run({"move 120 110", "click", ""});
    EXPECT_EQ(pButton->m_nClicks, 0);
    EXPECT_EQ(pButton->m_pPicture, &m_blue);
    pButton->enable();
    EXPECT_EQ(pButton->m_pPicture, &m_red);
    // Disabled while held down, then released and enabled again.
    run({"down", ""});
    EXPECT_EQ(pButton->m_pPicture, &m_blue);
    pButton->disable();
    EXPECT_EQ(pButton->m_pPicture, &m_blue) << "held: it shows the second look already";
    // Releasing while disabled gives no click, even though the press began while the button was
    // enabled.
    run({"up", ""});
    EXPECT_EQ(pButton->m_nClicks, 0);
    pButton->enable();
    EXPECT_EQ(pButton->m_pPicture, &m_red) << "its normal look back";
    run({"click", ""});
    EXPECT_EQ(pButton->m_nClicks, 1);
}

TEST_F(PanelTest, RadioGroupKeepsOneChecked)
{
    CountingCheck* pChecks[3];
    for (int i = 0; i < 3; ++i) {
        pChecks[i] = new CountingCheck;
        pChecks[i]->m_pAltPicture = &m_blue;
        // The checks sit at x 0, 120 and 240, each 100 wide, and each shows m_blue when checked.
        placeControl(m_panel, pChecks[i], i + 1, 120 * i, 0, &m_red);
    }
    pChecks[0]->linkRadio(pChecks[1]);
    pChecks[0]->linkRadio(pChecks[2]);
    pChecks[1]->linkRadio(pChecks[2]);
    pChecks[1]->linkRadio(pChecks[0]);
    // After these four links, pChecks[0]'s group is expected to hold two members, one for each
    // other check.
    EXPECT_EQ(pChecks[0]->m_group.getCount(), 2u) << "linked once";
    pChecks[0]->setChecked(1);
    // After both setChecked calls, clicking pChecks[1] at x 130 must leave it as the only checked
    // member.
    pChecks[2]->setChecked(1);
    run({"move 130 10", "click", ""});
    EXPECT_EQ(pChecks[1]->m_bChecked, 1);
    EXPECT_EQ(pChecks[0]->m_bChecked, 0);
    EXPECT_EQ(pChecks[2]->m_bChecked, 0);
    EXPECT_EQ(pChecks[0]->m_pPicture, &m_red);
    EXPECT_EQ(pChecks[1]->m_pPicture, &m_blue);
    run({"click", ""});
    EXPECT_EQ(pChecks[1]->m_bChecked, 1) << "the checked member stays checked";
    EXPECT_EQ(pChecks[1]->m_nClicks, 2);
    // A button without a group toggles.
    auto* pAlone = new CountingCheck;
    placeControl(m_panel, pAlone, 9, 0, 200, &m_red);
    // Two clicks on an ungrouped check toggle it on and then off, so it ends unchecked with two
    // clicks counted.
    run({"move 10 210", "click", "", "click", ""});
    EXPECT_EQ(pAlone->m_bChecked, 0);
    EXPECT_EQ(pAlone->m_nClicks, 2);
}

TEST_F(PanelTest, SliderDragsWithinItsTrackAndWaitsAtTheEnds)
{
    Picture thumb;
    thumb.createSolid(10, 20, 0xFFFFFF);
    auto* pSlider = new RecordingSlider;
    // A new slider defaults to a range of 0..100 over a 60 px track.
    EXPECT_EQ(pSlider->m_nMax, 100u);
    EXPECT_EQ(pSlider->m_nTrackLength, 60u);
    placeControl(m_panel, pSlider, 1, 100, 100, &thumb);
    pSlider->initValue(0);
    pSlider->setValue(0);
    // The pointer grabs the thumb 5 px from its left edge at x 105. Moving to 135 puts the thumb's
    // left edge at 130, which is offset 30, and 30 of 60 px gives value 50.
    run({"move 105 110", "down", "move 135 110", ""});
    EXPECT_EQ(pSlider->m_nThumbOffset, 30);
    EXPECT_EQ(pSlider->m_nValue, 50u);
    EXPECT_EQ(pSlider->m_nX, 130);
    EXPECT_EQ(pSlider->m_values.back(), 50u);
    // Far right clamps the offset to 60, giving value 100 and thumb x 160.
    run({"move 400 110", ""});
    EXPECT_EQ(pSlider->m_nValue, 100u);
    EXPECT_EQ(pSlider->m_nX, 160);
    // Back left: nothing until the pointer passes where the thumb stopped.
    run({"move 200 110", "move 166 110"});
    EXPECT_EQ(pSlider->m_nValue, 100u);
    // The pointer held the thumb 5 pixels from its left edge: it left the end
    // at x 165 and has come back 5 past it.
    run({"move 160 110", "up", ""});
    // Offset 55 gives 55 * 100 / 60 = 91.6, kept as 91.
    EXPECT_EQ(pSlider->m_nThumbOffset, 55);
    EXPECT_EQ(pSlider->m_nValue, 91u);
    EXPECT_EQ(pSlider->m_bDragging, 0);

    struct Case
    {
        std::uint32_t nSet;
        std::uint32_t nValue;
        std::int32_t nX;
    };
    // setValue clamps 150 to the maximum at x 160. Value 25 maps to 25 * 60 / 100 = 15 px, which
    // is x 115.
    for (const Case& c : {Case{150, 100, 160}, Case{0, 0, 100}, Case{25, 25, 115}}) {
        EXPECT_TRUE(pSlider->setValue(c.nSet));
        EXPECT_EQ(pSlider->m_nValue, c.nValue) << c.nSet;
        EXPECT_EQ(pSlider->m_nX, c.nX) << c.nSet;
    }
    // A zero range keeps the thumb at the start.
    pSlider->m_nMax = 0;
    pSlider->setValue(40);
    EXPECT_EQ(pSlider->m_nValue, 0u);
    EXPECT_EQ(pSlider->m_nX, 100);
}

TEST_F(PanelTest, DragBarMovesEveryControlOfItsPanel)
{
    auto* pBar = new DragBar;
    auto* pButton = new CountingButton;
    placeControl(m_panel, pBar, 1, 0, 0, &m_green);
    placeControl(m_panel, pButton, 2, 0, 50, &m_red);
    m_panel.m_nX = 100;
    m_panel.m_nY = 100;
    // The press at 150,120 lands on the bar (panel at 100,100, bar 100 by 40). Moving by +10,-5
    // shifts the panel to 110,95, so the button placed 50 below now starts at 110,145.
    run({"move 150 120", "down", "move 160 115", "up", ""});
    EXPECT_EQ(m_panel.m_nX, 110);
    EXPECT_EQ(m_panel.m_nY, 95);
    EXPECT_EQ(framePixel(111, 146), screenRgb(255, 0, 0)) << "the button moved with it";
    EXPECT_EQ(framePixel(111, 96), screenRgb(0, 255, 0));
}

TEST_F(PanelTest, KeysGoToTheControlUnderTheMouse)
{
    auto* pFirst = new CountingButton;
    auto* pSecond = new CountingButton;
    placeControl(m_panel, pFirst, 1, 0, 0, &m_red);
    placeControl(m_panel, pSecond, 2, 200, 0, &m_blue);
    // The panel reads key bytes from the buffer of the kernel's current input, which here is the
    // scripted one.
    m_panel.m_pKeyState = k.m_pInput->GetKeyboardState();
    // key SPACE presses and releases within one frame. The mouse sits on pSecond (x 200..299), so
    // only pSecond gets the keys.
    run({"move 210 10", "key SPACE", ""});
    EXPECT_TRUE(pSecond->m_bSawSpace);
    EXPECT_FALSE(pFirst->m_bSawSpace);
}

} // namespace
