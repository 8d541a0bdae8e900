// The logo editor: its drawing model (brushes, fill, undo, clear), its
// sample slots written to and read from real files, and the screen run on
// the started kernel until it saves the logo or goes back.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "screens/front_end/logo_drawing.h"
#include "screens/front_end/logo_editor_screen.h"
#include "ui_kernel.h"

namespace fs = std::filesystem;

namespace {

std::int32_t cell(const LogoDrawing& drawing, std::int32_t c, std::int32_t r)
{
    return drawing.m_cells[static_cast<std::size_t>(r * LOGO_SIDE + c)];
}

std::int32_t countColour(const LogoDrawing& drawing, std::int32_t k)
{
    return static_cast<std::int32_t>(std::count(drawing.m_cells.begin(), drawing.m_cells.end(), k));
}

TEST(LogoDrawing, TheBrushGrowsRightAndDownAndStopsAtTheEdge)
{
    LogoDrawing drawing;
    drawing.m_nBrush = 3;
    drawing.m_nColour = 5;
    drawing.clickCell(24, 24, false);
    EXPECT_EQ(countColour(drawing, 5), 1);
    EXPECT_EQ(cell(drawing, 24, 24), 5);
    drawing.m_nColour = 7;
    drawing.clickCell(10, 23, false);
    EXPECT_EQ(countColour(drawing, 7), 6);
    for (std::int32_t c = 10; c <= 12; ++c) {
        EXPECT_EQ(cell(drawing, c, 23), 7);
        EXPECT_EQ(cell(drawing, c, 24), 7);
    }
    drawing.m_eTool = LogoTool::Eraser;
    drawing.m_nBrush = 2;
    drawing.clickCell(10, 23, false);
    EXPECT_EQ(countColour(drawing, 7), 2);
    // A stroke that already painted leaves the release alone.
    drawing.m_eTool = LogoTool::Pen;
    drawing.clickCell(0, 0, true);
    EXPECT_EQ(cell(drawing, 0, 0), LOGO_BLANK);
}

TEST(LogoDrawing, FillStopsAtALineAndFillingWithTheSameColourChangesNothing)
{
    LogoDrawing drawing;
    // A closed square ring of colour 1 round cells (5..9, 5..9).
    drawing.m_nColour = 1;
    for (std::int32_t i = 4; i <= 10; ++i) {
        for (const auto& [c, r] : {std::pair{i, 4}, std::pair{i, 10}, std::pair{4, i}, std::pair{10, i}}) {
            drawing.clickCell(c, r, false);
        }
    }
    drawing.m_eTool = LogoTool::Fill;
    drawing.m_nColour = 2;
    drawing.pressCell(7, 7);
    EXPECT_EQ(countColour(drawing, 2), 25);
    EXPECT_EQ(cell(drawing, 3, 3), LOGO_BLANK);
    const LogoCells before = drawing.m_cells;
    drawing.pressCell(6, 6);
    EXPECT_EQ(drawing.m_cells, before);
    EXPECT_TRUE(drawing.canUndo()) << "the press took a snapshot";
    // Filling the blank outside reaches every blank cell there.
    drawing.m_nColour = 3;
    drawing.pressCell(0, 0);
    EXPECT_EQ(countColour(drawing, 3), LOGO_CELL_COUNT - 49);
}

TEST(LogoDrawing, OneUndoBringsBackTheDrawingAfterAClear)
{
    LogoDrawing drawing;
    drawing.m_nColour = 4;
    drawing.clickCell(3, 3, false);
    drawing.clear();
    EXPECT_EQ(countColour(drawing, 4), 0);
    EXPECT_TRUE(drawing.undo(nullptr));
    EXPECT_EQ(cell(drawing, 3, 3), 4);
    EXPECT_FALSE(drawing.undo(nullptr));
    EXPECT_EQ(cell(drawing, 3, 3), 4);
}

// The tests write and remove sample slots of the program's folder; each
// slot's file is put back as it was, so that a later test, or the same test
// run again, finds the sample set.
class LogoFilesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        uiKernel();
        for (const std::int32_t nSlot : {5, 7, 8}) {
            const fs::path file = samplePath(nSlot);
            std::ifstream in(file, std::ios::binary);
            m_kept.push_back({file, in.is_open(), {std::istreambuf_iterator<char>(in), {}}});
        }
    }
    void TearDown() override
    {
        for (const KeptSample& kept : m_kept) {
            if (kept.bExisted) {
                std::ofstream(kept.file, std::ios::binary | std::ios::trunc) << kept.sBytes;
            } else {
                fs::remove(kept.file);
            }
        }
    }
    static fs::path samplePath(std::int32_t nSlot)
    {
        std::string sPath = logoSamplePath(nSlot);
        std::replace(sPath.begin(), sPath.end(), '\\', '/');
        return sPath;
    }

    struct KeptSample
    {
        fs::path file;
        bool bExisted;
        std::string sBytes;
    };
    std::vector<KeptSample> m_kept;
    LogoPixels m_pixels = LogoPixels::make();
};

// Saving into a slot writes the file; the file read back gives the same
// cells; undo brings back the slot's old picture but not its old file.
TEST_F(LogoFilesTest, ASampleSlotRoundTripsThroughItsFile)
{
    std::vector<Picture> samples(LOGO_SAMPLE_COUNT);
    ASSERT_TRUE(loadLogoSample(5, samples[5]));
    LogoDrawing drawing;
    for (std::int32_t k = 0; k < LOGO_COLOUR_COUNT; ++k) {
        drawing.m_nColour = k;
        drawing.clickCell(k, k, false);
    }
    Picture backup;
    drawing.saveIntoSlot(5, samples.data(), m_pixels, backup);
    ASSERT_TRUE(samples[5].saveFile(logoSamplePath(5).c_str()));
    Picture reread;
    ASSERT_TRUE(loadLogoSample(5, reread));
    LogoDrawing loaded;
    ASSERT_TRUE(loaded.loadFromSlot(reread, m_pixels));
    EXPECT_EQ(loaded.m_cells, drawing.m_cells);
    EXPECT_TRUE(drawing.undo(samples.data()));
    LogoCells shown{};
    ASSERT_TRUE(pictureToCellIndices(samples[5], m_pixels, shown));
    EXPECT_NE(shown, drawing.m_cells) << "the slot shows its old picture again";
    ASSERT_TRUE(loadLogoSample(5, reread));
    ASSERT_TRUE(pictureToCellIndices(reread, m_pixels, shown));
    EXPECT_EQ(shown, drawing.m_cells) << "the file keeps what was saved";
}

TEST_F(LogoFilesTest, ASampleOfAnotherSizeOrMissingIsRefusedAndShowsBlank)
{
    Picture wrong;
    wrong.createSolid(40, 40, 0x0000FF);
    ASSERT_TRUE(wrong.saveFile(logoSamplePath(7).c_str()));
    fs::remove(samplePath(8));
    for (const std::int32_t nSlot : {7, 8}) {
        Picture sample;
        EXPECT_FALSE(loadLogoSample(nSlot, sample));
        LogoDrawing drawing;
        drawing.m_nColour = 1;
        drawing.clickCell(0, 0, false);
        ASSERT_TRUE(drawing.loadFromSlot(sample, m_pixels));
        EXPECT_EQ(std::count(drawing.m_cells.begin(), drawing.m_cells.end(), LOGO_BLANK), LOGO_CELL_COUNT);
    }
}

// The screen: cells at (422 + 11c, 179 + 11r), OK at (730, 540), the right
// button asks first; the message box's OK answers Enter.
class LogoEditorScreenTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        fs::remove_all("LogoEditor/Logo.tyf");
        k.m_nRunState = RUNSTATE_LOGO_EDITOR;
    }
    void run(const std::vector<std::string>& lines)
    {
        m_input.add(lines);
        runLogoEditorScreen(k);
        EXPECT_EQ(m_input.linesLeft(), 0u);
    }
    static std::string atCell(int c, int r)
    {
        return "move " + std::to_string(427 + 11 * c) + " " + std::to_string(184 + 11 * r);
    }

    GameKernel& k = uiKernel();
    ScriptedInput m_input{uiKernel()};
};

TEST_F(LogoEditorScreenTest, OkSavesALogoWhoseBlankCellsAreTransparent)
{
    run({"", atCell(3, 4), "click", "", atCell(20, 2), "click", "", "move 730 540", "click", ""});
    EXPECT_EQ(k.m_nRunState, RUNSTATE_START_BONUS);
    Picture logo;
    ASSERT_TRUE(logo.loadFile("LogoEditor\\Logo.tyf"));
    EXPECT_EQ(logo.m_nWidth, 25);
    EXPECT_EQ(logo.m_nHeight, 25);
    EXPECT_TRUE(logo.hitTest(3, 4));
    EXPECT_TRUE(logo.hitTest(20, 2));
    EXPECT_FALSE(logo.hitTest(0, 0));
    EXPECT_FALSE(logo.hitTest(4, 4));
}

TEST_F(LogoEditorScreenTest, TheRightButtonAsksAndGoesBackWithoutAFile)
{
    // Cancelled (Esc) the first time, confirmed (Enter) the second.
    run({"", atCell(1, 1), "click", "", "rdown; rup", "", "key ESCAPE", "", "rdown; rup", "", "key RETURN"});
    EXPECT_EQ(k.m_nRunState, RUNSTATE_CHAIN_SELECT);
    EXPECT_FALSE(fs::exists("LogoEditor/Logo.tyf"));
}

TEST_F(LogoEditorScreenTest, ABlankLogoIsAskedForAndALogoThatCannotBeWrittenIsReported)
{
    // A folder where the logo goes: the write fails.
    fs::create_directories("LogoEditor/Logo.tyf");
    // Blank: asked and confirmed; the failed write is reported (OK) and the
    // editor stays; then back with the right button.
    run({"", "move 730 540", "click", "", "key RETURN", "", "", "key RETURN", "", "", "rdown; rup", "", "key RETURN"});
    EXPECT_EQ(k.m_nRunState, RUNSTATE_CHAIN_SELECT);
    EXPECT_TRUE(fs::is_directory("LogoEditor/Logo.tyf"));
    fs::remove_all("LogoEditor/Logo.tyf");
}

} // namespace
