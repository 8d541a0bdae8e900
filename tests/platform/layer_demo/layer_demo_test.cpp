// The demo program on the platform layer, run headless from a script as CI
// runs the game.
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "child_program.h"
#include "platform/png.h"

namespace fs = std::filesystem;

namespace {

// The fixture gives each test its own scratch folder, made in SetUp and reset in TearDown, which
// holds the script and every shot the demo writes.
class LayerDemoTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_pFolder = std::make_unique<ScratchFolder>("demo");
        m_dir = m_pFolder->path();
    }
    void TearDown() override { m_pFolder.reset(); }

    // Runs the demo in m_dir with the script; RQ5_HEADLESS=1 comes from the
    // test's own environment.
    ProgramRun run(const std::string& sScript)
    {
        const fs::path script = m_dir / "demo.script";
        // The temporary stream closes at the end of this statement, so the whole script is on disk
        // before the program starts; every call overwrites the same demo.script.
        std::ofstream(script) << sScript;
        // The program is started with an empty list, m_dir and one added setting that names the
        // script by its full path.
        return runProgram(RQ5_LAYER_DEMO, {}, m_dir, {"RQ5_SCRIPT=" + script.string()});
    }

    std::unique_ptr<ScratchFolder> m_pFolder;
    fs::path m_dir;
};

// Pixels are packed row by row, three bytes each, with no row padding, so in an 800-wide image
// (100, 400) starts at byte (400 * 800 + 100) * 3 = 960300; x and y are not checked against the
// image size.
const std::uint8_t* pixelAt(const PlatformRgbImage& image, int x, int y)
{
    return &image.rgb[static_cast<std::size_t>((y * image.nWidth + x) * 3)];
}

TEST_F(LayerDemoTest, ScriptClicksAnswersTakesShotsAndTheProgramEndsByItself)
{
    // The answer line comes before the right click, so the box that click raises takes 7 instead
    // of its first button and the script goes on to its end; the two shots bracket the left click
    // at 100,400.
    const ProgramRun result = run("# the demo's round trip\n"
                                 "wait 2\n"
                                 "shot before\n"
                                 "click 100 400\n"
                                 "wait 3\n"
                                 "shot after\n"
                                 "answer 7\n"
                                 "rclick 10 10\n"
                                 "wait 3\n");
    ASSERT_EQ(result.nStatus, 0) << result.sErr;
    EXPECT_NE(result.sOut.find("clicks 1 at 100,400 answer 7"), std::string::npos) << result.sOut;
    EXPECT_NE(result.sErr.find("message box \"RQ5\": 確定離開"), std::string::npos) << result.sErr;
    EXPECT_NE(result.sErr.find("script: done"), std::string::npos);

    // Time moved only by frames and sleeps: 16 ms each per pass of the loop.
    int nFrames = 0;
    unsigned nTime = 0;
    ASSERT_EQ(std::sscanf(result.sOut.c_str(), "frames %d time %u", &nFrames, &nTime), 2) << result.sOut;
    // At 32 ms per pass, 10 frames would give a time of 320; time from any other source would
    // break the product.
    EXPECT_EQ(nTime, static_cast<unsigned>(nFrames) * 32u);

    PlatformRgbImage before;
    PlatformRgbImage after;
    ASSERT_TRUE(platformReadPng((m_dir / "before.png").c_str(), before));
    ASSERT_TRUE(platformReadPng((m_dir / "after.png").c_str(), after));
    ASSERT_EQ(before.nWidth, 800);
    ASSERT_EQ(before.nHeight, 600);
    const std::uint8_t kBlue[3] = {0, 0, 255};
    const std::uint8_t kYellow[3] = {255, 255, 0};
    const std::uint8_t kBlack[3] = {0, 0, 0};
    // Before the click the clicked point is black and a point above it blue; after the click and
    // three waits the same point is yellow, read at the same coordinates as in before.
    EXPECT_EQ(0, std::memcmp(pixelAt(before, 100, 100), kBlue, 3));
    EXPECT_EQ(0, std::memcmp(pixelAt(before, 100, 400), kBlack, 3));
    EXPECT_EQ(0, std::memcmp(pixelAt(after, 100, 400), kYellow, 3)) << "the click shows in the next frames";
}

// With no answer line the box returns its first button, printed as answer 6, and the program quits
// through that choice, so the long wait never finishes and no "script: done" appears, yet the
// status is still 0.
TEST_F(LayerDemoTest, WithoutAScriptedAnswerTheBoxTakesItsFirstButton)
{
    // Yes ends the demo through its own quit path, long before the script.
    const ProgramRun result = run("rclick 10 10\nwait 1000\n");
    ASSERT_EQ(result.nStatus, 0) << result.sErr;
    EXPECT_NE(result.sOut.find("answer 6"), std::string::npos) << result.sOut;
    EXPECT_EQ(result.sErr.find("script: done"), std::string::npos);
}

TEST_F(LayerDemoTest, BadScriptStopsBeforeTheProgramStarts)
{
    struct Case { const char* pszScript; const char* pszMessage; };
    // The nesting cases show that repeat and if blocks must close in the order they opened, and
    // that a $name is known only from a keep line written above it.
    const Case cases[] = {
        {"wait 2\njump 1 2\n", ":2: unknown command \"jump\""},
        {"click 900 10\n", ":1: wrong arguments for \"click\""},
        {"key NOSUCHKEY\n", ":1: unknown key \"NOSUCHKEY\""},
        {"shot ../escape\n", ":1: a shot needs a plain file name"},
        {"wait\n", ":1: wrong arguments for \"wait\""},
        {"press 10\n", ":1: wrong arguments for \"press\""},
        {"wait 1\nexpect clicks\n", ":2: an expect line is"},
        {"expect > 2\n", ":1: an expect line is"},
        {"expect clicks > > 0\n", ":1: bad argument \">\""},
        {"expect screen > demo\n", ":1: a word compares only with = or !="},
        {"expect date 2000/13/01\n", ":1: bad value \"2000/13/01\""},
        {"expect clicks 1x\n", ":1: bad value \"1x\""},
        {"wait 1\nuntil clicks 2\n", ":2: an until line with no repeat before it"},
        {"repeat 3\nwait 1\n", ":1: a repeat with no until line after it"},
        {"repeat 3\nrepeat 2\nuntil clicks 1\nuntil clicks 1\n", ":2: a repeat inside a repeat"},
        {"repeat 0\nuntil clicks 1\n", ":1: wrong arguments for \"repeat\""},
        {"wait 1\nend\n", ":2: an end line with no if before it"},
        {"if clicks 0\nwait 1\n", ":1: an if with no end line after it"},
        {"repeat 2\nif clicks 0\nuntil clicks 1\nend\n", ":3: an until line before the end of an if inside its repeat"},
        {"if clicks 0\nrepeat 2\nend\nuntil clicks 1\n", ":3: an end line before the until of a repeat inside its if"},
        {"expect clicks $before\nkeep before clicks\n", ":1: no keep line above stores $before"},
        {"keep before\n", ":1: a keep line is"},
        {"keep before clicks > 1\n", ":1: a keep line is"},
        {"keep 1x clicks\n", ":1: a keep line is"},
    };
    for (const Case& c : cases) {
        const ProgramRun result = run(c.pszScript);
        EXPECT_EQ(result.nStatus, 2) << c.pszScript;
        EXPECT_NE(result.sErr.find(c.pszMessage), std::string::npos) << result.sErr;
        EXPECT_EQ(result.sOut, "") << "the program did not run";
    }
}

// Each round runs the lines between repeat and until once, then checks the query; status 4 marks
// an until still false after the last round, and line numbers count comment lines too.
TEST_F(LayerDemoTest, RepeatRunsItsLinesUntilTheQueryHoldsOrItsRoundsAreUsedUp)
{
    struct Case { const char* pszScript; int nStatus; const char* pszMessage; };
    const Case cases[] = {
        {"repeat 5\nclick 100 400\nwait 2\nuntil clicks >= 3\nexpect clicks 3\n", 0,
         "script: until clicks >= 3 holds after 3 rounds"},
        // Already true: the lines run once.
        {"repeat 5\nclick 100 400\nwait 2\nuntil clicks > 0\nexpect clicks 1\n", 0,
         "script: until clicks > 0 holds after 1 rounds"},
        {"# clicking\nrepeat 2\nclick 100 400\nwait 2\nuntil clicks >= 3\n", 4,
         ":5 (clicking): until clicks >= 3 failed after 2 rounds: clicks is 2"},
        {"repeat 2\nwait 1\nuntil nosuch 1\n", 4, ":3: until nosuch = 1: no such query"},
    };
    for (const Case& c : cases) {
        // A final shot is appended to every script, so late.png exists only when the run got past
        // the repeat.
        const ProgramRun result = run(std::string(c.pszScript) + "shot late\n");
        EXPECT_EQ(result.nStatus, c.nStatus) << c.pszScript << result.sErr;
        EXPECT_NE(result.sErr.find(c.pszMessage), std::string::npos) << result.sErr;
        EXPECT_EQ(fs::exists(m_dir / "late.png"), c.nStatus == 0) << c.pszScript;
        fs::remove(m_dir / "late.png");
    }
}

// An if block runs when its query holds and is passed over otherwise; blocks
// nest, a repeat inside an if and an if inside a repeat.
TEST_F(LayerDemoTest, IfRunsItsBlockOnlyWhenTheQueryHolds)
{
    // The expected count is checked by an expect line appended to the script, so any mismatch
    // shows as a nonzero status.
    struct Case { const char* pszScript; int nClicks; };
    // In the third case the screen is demo, so the outer block runs: the inner if adds one click
    // and the outer block's own click a second. In the fourth the false outer if skips its nested
    // if too, leaving only the click after end. In the fifth the second repeat adds nothing, since
    // two clicks were already seen.
    const Case cases[] = {
        {"if clicks 0\nclick 100 400\nwait 2\nend\n", 1},
        {"if clicks > 0\nclick 100 400\nwait 2\nend\n", 0},
        {"if screen demo\nif clicks 0\nclick 100 400\nwait 2\nend\nclick 100 400\nwait 2\nend\n", 2},
        {"if screen title\nif clicks 0\nclick 100 400\nwait 2\nend\nend\nclick 100 400\nwait 2\n", 1},
        // Each round clicks only while fewer than two clicks were seen.
        {"repeat 4\nif clicks < 2\nclick 100 400\nend\nwait 2\nuntil clicks >= 2\nrepeat 3\nif clicks < 2\n"
         "click 100 400\nend\nwait 2\nuntil screen demo\n", 2},
        {"if clicks 0\nrepeat 5\nclick 100 400\nwait 2\nuntil clicks >= 3\nend\n", 3},
    };
    for (const Case& c : cases) {
        const ProgramRun result = run(std::string(c.pszScript) + "expect clicks " + std::to_string(c.nClicks) + "\n");
        EXPECT_EQ(result.nStatus, 0) << c.pszScript << result.sErr;
    }
    // An unknown query in an if passes the check before the run and fails only when the line is
    // reached, with status 4 rather than 2.
    const ProgramRun unknown = run("if nosuch 1\nend\nwait 5\n");
    EXPECT_EQ(unknown.nStatus, 4);
    EXPECT_NE(unknown.sErr.find(":1: if nosuch = 1: no such query"), std::string::npos) << unknown.sErr;
}

TEST_F(LayerDemoTest, ExpectLinesReadTheProgramsAnswersAndTheFirstWrongOneEndsTheRun)
{
    const char* pszClick = "# the first click\nclick 100 400\nwait 3\n";
    ASSERT_EQ(std::string(pszClick).find("expect"), std::string::npos);
    struct Case { const char* pszExpect; int nStatus; const char* pszMessage; };
    // Messages show how a line is read back: == is printed as =, and a query with no operator
    // compares with =, as in "expect screen = title".
    const Case cases[] = {
        {"expect clicks 1\nexpect clicks >= 1\nexpect clicks != 0\nexpect screen demo\nexpect screen != title\n", 0,
         "script: expect screen != title holds"},
        {"expect clicks == 2\n", 4, ":4 (the first click): expect clicks = 2 failed: clicks is 1"},
        {"expect clicks < 1\n", 4, ":4 (the first click): expect clicks < 1 failed: clicks is 1"},
        {"expect screen title\n", 4, "expect screen = title failed: screen is demo"},
        {"expect screen 3\n", 4, "expect screen = 3 failed: screen is demo, a word, not a number"},
        // An unknown query fails as soon as the program registers its answers.
        {"expect nosuch 1\n", 4, ":4 (the first click): expect nosuch = 1: no such query"},
    };
    for (const Case& c : cases) {
        const ProgramRun result = run(std::string(pszClick) + c.pszExpect + "shot late\n");
        EXPECT_EQ(result.nStatus, c.nStatus) << c.pszExpect << result.sErr;
        EXPECT_NE(result.sErr.find(c.pszMessage), std::string::npos) << result.sErr;
        // A failed run stops where it failed: nothing after it, no "done".
        const bool bFailed = c.nStatus != 0;
        // Both checks follow bFailed: the late shot and the done line appear only when every
        // expect held.
        EXPECT_EQ(fs::exists(m_dir / "late.png"), !bFailed) << c.pszExpect;
        EXPECT_EQ(result.sErr.find("script: done") == std::string::npos, bFailed) << c.pszExpect;
        fs::remove(m_dir / "late.png");
    }
}

// A keep line stores an answer by name; a later line compares with it as `$NAME`.
TEST_F(LayerDemoTest, KeptAnswersAreComparedWithLaterOnes)
{
    const char* pszClick = "click 100 400\nwait 3\n";
    struct Case { std::string sScript; int nStatus; const char* pszMessage; };
    // In the third case the second keep replaces before with 1, so one round with one more click
    // makes clicks 2 > 1. In the seventh the keep line sits above the expect, which passes the
    // check before the run, but its if is false, so before is never set.
    const Case cases[] = {
        {std::string("keep before clicks\n") + pszClick + "expect clicks > $before\nexpect clicks != $before\n", 0,
         "script: keep before = clicks: 0"},
        {std::string("keep shown screen\n") + pszClick + "expect screen $shown\n", 0,
         "script: expect screen = $shown holds"},
        {std::string("keep before clicks\n") + pszClick + "keep before clicks\nrepeat 3\n" + pszClick +
             "until clicks > $before\nexpect clicks 2\n",
         0, "script: until clicks > $before holds after 1 rounds"},
        {std::string("# counted\nkeep before clicks\n") + pszClick + "expect clicks = $before\n", 4,
         "(counted): expect clicks = $before failed: clicks is 1, $before is 0"},
        {std::string("keep shown screen\nexpect clicks = $shown\n"), 4, "clicks is 0, a number, not a word"},
        {std::string("keep shown screen\nexpect screen < $shown\n"), 4, "a word, which compares only with = or !="},
        // A keep line passed over stores nothing.
        {std::string("if clicks 5\nkeep before clicks\nend\nexpect clicks $before\n"), 4,
         ":4: expect clicks = $before: nothing was kept as before"},
        {std::string("keep before nosuch\n"), 4, ":1: keep before nosuch: no such query"},
    };
    for (const Case& c : cases) {
        const ProgramRun result = run(c.sScript);
        EXPECT_EQ(result.nStatus, c.nStatus) << c.sScript << result.sErr;
        EXPECT_NE(result.sErr.find(c.pszMessage), std::string::npos) << result.sErr;
    }
}

} // namespace
