// The credits roll: its text cut into lines, the lines drawn and measured,
// and the roll run on the started kernel until a click or Esc ends it.
#include <string>
#include <vector>

#include "ICanvas.h"
#include "screens/front_end/credits_screen.h"
#include "ui_kernel.h"

namespace {

TEST(CreditsText, LinesAreCutAtLineFeedsWithoutCarriageReturnsAndNothingDropped)
{
    using Lines = std::vector<std::string>;
    EXPECT_EQ(splitCreditsText("One\r\nTwo\r\n"), (Lines{"One", "Two", ""}));
    EXPECT_EQ(splitCreditsText(""), (Lines{""}));
    EXPECT_EQ(splitCreditsText("A\n\nB"), (Lines{"A", "", "B"}));
    EXPECT_EQ(splitCreditsText("\r\r"), (Lines{""}));
}

TEST(CreditsText, TheSampleTextBecomesOnePictureALineAsTallAsTheFont)
{
    GameKernel& k = uiKernel();
    std::vector<std::string> lines;
    std::vector<Picture> pictures;
    loadCreditsText(k, lines, pictures);
    ASSERT_GT(lines.size(), 3u);
    ASSERT_EQ(pictures.size(), lines.size());
    EXPECT_EQ(lines.back(), "") << "the text ends with a line feed";
    for (const Picture& picture : pictures) {
        EXPECT_EQ(picture.m_nHeight, pictures[0].m_nHeight);
    }
    EXPECT_GT(pictures[0].m_nHeight, 8);
}

// Lines of 16 pixels: drawing stops after the first line reaching below the
// bottom; the answer tells whether the text's end is still at or below the
// top edge.
TEST(CreditsText, DrawingStopsBelowTheBottomAndTellsWhetherTheTextIsStillShown)
{
    std::vector<Picture> pictures(3);
    for (Picture& picture : pictures) {
        picture.createSolid(10, 16, 0xFFFFFF);
    }
    EXPECT_TRUE(drawCreditsLines(nullptr, 400, 600, 600, pictures));
    EXPECT_TRUE(drawCreditsLines(nullptr, 400, -48, 600, pictures)) << "the last line's bottom at the top edge";
    EXPECT_FALSE(drawCreditsLines(nullptr, 400, -49, 600, pictures));
    EXPECT_TRUE(drawCreditsLines(nullptr, 400, 0, 600, {}));
    EXPECT_FALSE(drawCreditsLines(nullptr, 400, -1, 600, {}));
}

TEST(CreditsRoll, AClickOrEscEndsTheRollAtTheTitleAndAHeldClickDoesNot)
{
    GameKernel& k = uiKernel();
    ScriptedInput input(k);
    for (const char* pszEnd : {"click", "key ESCAPE"}) {
        k.m_nRunState = RUNSTATE_CREDITS;
        // A poll at the title sees the last click let go.
        input.add({""});
        k.m_pInput->Update();
        // Held from the title: the roll goes on until the new click.
        input.add({"down", "", "", "up", "", "", "", pszEnd});
        runCreditsScreen(k);
        EXPECT_EQ(k.m_nRunState, RUNSTATE_TITLE);
        EXPECT_EQ(input.linesLeft(), 0u);
    }
}

} // namespace
