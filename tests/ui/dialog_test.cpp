// The message box, the text panel and the choice popup run on the kernel
// with scripted input: answers, keys, sounds, dragging, and what they show.
#include <string>
#include <vector>

#include "ICanvas.h"
#include "IKFont.h"
#include "art/art_kit.h"
#include "platform/big5.h"
#include "win32/time.h"
#include "kernel/sound_effect_bank.h"
#include "kernel/sound_player.h"
#include "kernel/system_settings.h"
#include "ui/choice_popup.h"
#include "ui/dialog_ids.h"
#include "ui/message_dialog.h"
#include "ui/text_panel.h"
#include "ui_kernel.h"

namespace {

// Where the sample pictures put the box's buttons (box at the panel origin).
constexpr std::int32_t kOkX = 135;
constexpr std::int32_t kCancelX = 245;
constexpr std::int32_t kButtonY = 117;

constexpr std::uint32_t kSoundOk = 2;
constexpr std::uint32_t kSoundCancel = 3;

const char* const kLongText = "This message is long enough to wrap into three lines: the box shows two.";

class DialogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        k.m_pSettings->m_bOption[OPT_SOUND_EFFECTS] = 1;
        stopSounds();
        // A known screen behind the dialogs: a left half red, a right half blue.
        paintBackdrop();
    }

    void paintBackdrop()
    {
        const FillRectDesc red{255, 0, 0, 0, 0, 0, 400, 600};
        const FillRectDesc blue{0, 0, 255, 0, 400, 0, 400, 600};
        k.m_pCanvas->FillRect(&red);
        k.m_pCanvas->FillRect(&blue);
    }

    void stopSounds()
    {
        for (SoundPlayer* p : k.m_pSoundEffects->m_pPlayers) {
            p->stop();
        }
    }

    bool playing(std::uint32_t nEffect) { return k.m_pSoundEffects->m_pPlayers[nEffect]->isPlaying(); }

    std::string at(std::int32_t x, std::int32_t y) const
    {
        return "move " + std::to_string(x) + " " + std::to_string(y);
    }

    // Whether the message text's colour shows in the frame's rectangle.
    static bool hasInk(std::int32_t x0, std::int32_t y0, std::int32_t w, std::int32_t h)
    {
        const std::uint16_t nInk = screenRgb(0x63, 0x79, 0xCE);
        for (std::int32_t y = y0; y < y0 + h; ++y) {
            for (std::int32_t x = x0; x < x0 + w; ++x) {
                if (framePixel(x, y) == nInk) {
                    return true;
                }
            }
        }
        return false;
    }

    GameKernel& k = uiKernel();
    ScriptedInput m_input{uiKernel()};
};

// ---- message box

TEST_F(DialogTest, MessageBoxAnswers)
{
    struct Case
    {
        const char* pszWhat;
        std::uint8_t bCancelable;
        std::vector<std::string> lines;
        bool bResult;
        bool bOkSound;
        bool bCancelSound;
    };
    const Case cases[] = {
        {"OK clicked", 1, {at(kOkX, kButtonY), "click"}, true, true, false},
        {"Cancel clicked", 1, {at(kCancelX, kButtonY), "click"}, false, false, true},
        {"Escape on a cancelable box", 1, {"", "key ESCAPE"}, false, false, true},
        {"Enter", 1, {"", "key RETURN"}, true, true, false},
        {"Enter without Cancel", 0, {"", "key RETURN"}, true, true, false},
        {"OK and Escape in one frame", 1, {at(kOkX, kButtonY), "down", "up;key ESCAPE"}, false, true, true},
        {"Escape ignored without Cancel, then OK", 0, {"", "key ESCAPE", "", at(kOkX, kButtonY), "click"}, true,
         true, false},
        {"Cancel hidden: a click there is no answer", 0,
         {at(kCancelX, kButtonY), "click", "", at(kOkX, kButtonY), "click"}, true, true, false},
    };
    for (const Case& c : cases) {
        MessageDialog box(&k);
        box.setCancelable(c.bCancelable);
        stopSounds();
        m_input.add(c.lines);
        EXPECT_EQ(box.run("A question?", 0), c.bResult) << c.pszWhat;
        EXPECT_EQ(playing(kSoundOk), c.bOkSound) << c.pszWhat;
        EXPECT_EQ(playing(kSoundCancel), c.bCancelSound) << c.pszWhat;
        EXPECT_EQ(m_input.linesLeft(), 0u) << c.pszWhat << ": ended on the last line";
    }
}

TEST_F(DialogTest, MessageBoxTakesNoKeyHeldFromBefore)
{
    MessageDialog box(&k);
    // Enter goes down before the box and is held into it.
    m_input.add({"keydown RETURN", "", "", "keyup RETURN", "", "key RETURN"});
    EXPECT_TRUE(box.run("Held keys", 0));
    EXPECT_EQ(m_input.linesLeft(), 0u) << "only the new press answered";
}

TEST_F(DialogTest, MessageBoxShowsTwoLinesOverTheDimmedScreenAndPutsItBack)
{
    MessageDialog box(&k);
    box.centerOnScreen();
    EXPECT_EQ(box.m_nX, (800 - box.getWidth()) / 2);
    EXPECT_EQ(box.m_nY, (600 - box.getHeight()) / 2);
    box.setText(kLongText);
    std::vector<std::string> lines;
    wrapText(k.m_pFont, kLongText, static_cast<std::int32_t>(box.getWidth() * 0.75), lines);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_GT(box.m_linePictures[1].m_nWidth, 0);
    k.setMoneyDisplayVisible(0);
    m_input.add({"move 5 5", "", "", "key RETURN"});
    EXPECT_TRUE(box.run(nullptr, 1));
    // The last frame showed the box over the darkened screen.
    const std::uint16_t nDarkRed = framePixel(5, 300);
    EXPECT_NE(nDarkRed, screenRgb(255, 0, 0));
    EXPECT_LT(nDarkRed >> 11, 31) << "darker red";
    EXPECT_NE(framePixel(box.m_nX + 30, box.m_nY + 60), framePixel(box.m_nX - 5, box.m_nY + 60)) << "the box";
    // The canvas has the screen as it was.
    EXPECT_EQ(canvasPixel(k, 5, 300), screenRgb(255, 0, 0));
    EXPECT_EQ(canvasPixel(k, box.m_nX + 30, box.m_nY + 60), screenRgb(255, 0, 0));
    EXPECT_EQ(k.isMoneyDisplayVisible(), 0) << "hidden before, hidden after";
    k.setMoneyDisplayVisible(1);
    m_input.add({"", "key RETURN"});
    box.run(nullptr, 0);
    EXPECT_EQ(k.isMoneyDisplayVisible(), 1);
    EXPECT_EQ(box.m_sText, kLongText) << "the text stays between runs";
}

TEST_F(DialogTest, MessageBoxMovesByItsTitleAndShowsCaptions)
{
    MessageDialog box(&k);
    box.m_nX = 100;
    box.m_nY = 100;
    // The title strip (overlay, id 1) and the box (id 0) both drag.
    m_input.add({at(200, 110), "down", at(230, 130), "up", at(200, 200), "down", at(190, 190), "up",
                 at(100 + 20 + kOkX, 110 + kButtonY), "", "", ""});
    std::vector<std::string> rest(40, "");
    m_input.add(rest);
    m_input.add({"key RETURN"});
    box.run("Drag me", 0);
    EXPECT_EQ(box.m_nX, 120);
    EXPECT_EQ(box.m_nY, 110);
    // The OK caption, black on yellow, at the top-left of the OK picture.
    EXPECT_EQ(framePixel(120 + 90 + 1, 110 + 100 + 1), screenRgb(255, 255, 0));
    EXPECT_EQ(box.cursorShape(), CURSOR_ACTIVE);
}

TEST_F(DialogTest, MessageBoxScreenshot)
{
    MessageDialog box(&k);
    box.centerOnScreen();
    box.setCancelable(1);
    m_input.add({at(box.m_nX + kOkX, box.m_nY + kButtonY), "down"});
    m_input.add({"up"});
    // Run once to press OK; then shoot a frame of the box at rest.
    box.run("\xB1\x7A\xBD\x54\xA9\x77\xAD\x6E\xC0\x78\xA6\x73\xB6\xDC\xA1\x48 Save the game?", 1);
    m_input.add({at(700, 560), "", "key ESCAPE"});
    box.run(nullptr, 1);
    saveFrame("message_box");
    // Box fill, the OK and Cancel pictures at their places.
    const std::uint16_t nFill = framePixel(box.m_nX + 300, box.m_nY + 60);
    EXPECT_NE(nFill, framePixel(box.m_nX - 3, box.m_nY + 60));
    EXPECT_NE(framePixel(box.m_nX + kOkX, box.m_nY + kButtonY), nFill);
    EXPECT_NE(framePixel(box.m_nX + kCancelX, box.m_nY + kButtonY), nFill);
}

// The buttons say what they do: the frame shows the OK and Cancel labels
// pixel for pixel as the game's font draws them, in the labels' ink.
TEST_F(DialogTest, MessageBoxButtonLabelsAreTheFontsGlyphs)
{
    MessageDialog box(&k);
    box.centerOnScreen();
    box.setCancelable(1);
    m_input.add({at(700, 560), "", "key ESCAPE"});
    box.run("\xBD\x54\xA9\x77?", 1);
    struct Label
    {
        const char* pszUtf8;
        int x;
    };
    const std::uint16_t nInk = screenRgb(0, 0, 8);
    for (const Label& label : {Label{"確定", 90}, Label{"取消", 200}}) {
        // Where the sample data's kit put the label on a 90 x 34 button.
        ArtCanvas scratch(380, 150);
        const ArtPoint origin = drawArtButton(scratch, label.x, 100, 90, 34, label.pszUtf8, ArtButtonLook::Normal);
        const char* pszBig5 = big5Text(label.pszUtf8);
        constexpr int kCell = 16;
        const int nWidth = kCell * 2;
        std::vector<std::uint16_t> glyphs(static_cast<std::size_t>(nWidth) * kCell, 0);
        ASSERT_EQ(k.m_pFont->DrawText(glyphs.data(), 0, 0, pszBig5, nWidth, 0xFFFF, 0), K_OK);
        int nInkPixels = 0;
        for (int y = 0; y < kCell; ++y) {
            for (int x = 0; x < nWidth; ++x) {
                const bool bGlyph = glyphs[static_cast<std::size_t>(y * nWidth + x)] != 0;
                const bool bShown = framePixel(box.m_nX + origin.x + x, box.m_nY + origin.y + y) == nInk;
                ASSERT_EQ(bShown, bGlyph) << label.pszUtf8 << " at " << x << "," << y;
                nInkPixels += bGlyph ? 1 : 0;
            }
        }
        EXPECT_GT(nInkPixels, 40) << label.pszUtf8;
    }
}

// ---- text panel

TEST_F(DialogTest, TextPanelShowsThreeLinesAndDragsWithThem)
{
    TextPanel panel(&k);
    panel.m_nX = 200;
    panel.m_nY = 150;
    const std::string sText = std::string(kLongText) + " A fourth line follows the three that the panel shows.";
    panel.setText(sText.c_str());
    std::vector<std::string> lines;
    wrapText(k.m_pFont, sText.c_str(), static_cast<std::int32_t>(panel.m_boxPicture.m_nWidth * 0.75), lines);
    ASSERT_GE(lines.size(), 4u);
    EXPECT_GT(panel.m_linePictures[2].m_nWidth, 0);
    m_input.add({"move 700 560", "", ""});
    runPanelLoop(k, m_input, panel, nullptr);
    saveFrame("text_panel");
    EXPECT_TRUE(hasInk(220, 225, 200, 20)) << "the third line";
    struct Grab
    {
        std::int32_t dx;
        std::int32_t dy;
    };
    // The title strip, then the box beside the lines.
    for (const Grab g : {Grab{100, 10}, Grab{380, 90}}) {
        const std::int32_t x0 = panel.m_nX;
        const std::int32_t y0 = panel.m_nY;
        m_input.add({at(x0 + g.dx, y0 + g.dy), "down", at(x0 + g.dx + 15, y0 + g.dy + 10), "up", ""});
        runPanelLoop(k, m_input, panel, nullptr);
        EXPECT_EQ(panel.m_nX, x0 + 15);
        EXPECT_EQ(panel.m_nY, y0 + 10);
    }
    EXPECT_TRUE(hasInk(panel.m_nX + 20, panel.m_nY + 75, 200, 20)) << "the third line moved with the box";
}

} // namespace

namespace {

// ---- choice popup

const char* const kChoices[CHOICE_COUNT] = {"Save slot 1", "Save slot 2", "Save slot 3", "Load a game",
                                             "\xA8\xFA\xAE\xF8"};

class ChoicePopupTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const FillRectDesc grey{90, 110, 90, 0, 0, 0, 800, 600};
        k.m_pCanvas->FillRect(&grey);
        k.captureScreen();
        // Opened at a toolbar button: the mouse rests over the first row.
        m_popup.create(&k, kChoices);
        m_popup.m_nX = 300;
        m_popup.m_nY = 200;
    }

    std::string atRow(std::int32_t nRow) const
    {
        return "move 350 " + std::to_string(200 + 17 + 20 * nRow + 8);
    }

    GameKernel& k = uiKernel();
    ScriptedInput m_input{uiKernel()};
    ChoicePopup m_popup;
};

TEST_F(ChoicePopupTest, ReturnsTheChosenRowOrMinusOne)
{
    m_input.add({atRow(0), atRow(2), "click"});
    EXPECT_EQ(m_popup.run(), 2);
    EXPECT_EQ(m_input.linesLeft(), 0u);
}

TEST_F(ChoicePopupTest, LeavingThePopupReturnsMinusOne)
{
    m_input.add({atRow(0), "move 100 100"});
    EXPECT_EQ(m_popup.run(), -1);
}

TEST_F(ChoicePopupTest, EnterTakesTheFirstRowWithoutMoving)
{
    m_input.add({atRow(0), "", "key RETURN"});
    EXPECT_EQ(m_popup.run(), 0);
}

TEST_F(ChoicePopupTest, HeldDownKeyStepsEveryHundredMillisecondsAndStopsAtTheLastRow)
{
    // Polls 2 to 6 see Down held: four steps down, then the last row stays.
    m_input.add({atRow(0), "keydown DOWN", "", "", "", "", "keyup DOWN", "move 700 560"});
    const DWORD nStart = timeGetTime();
    EXPECT_EQ(m_popup.run(), -1) << "the mouse left at the end";
    EXPECT_EQ(m_popup.m_pList->m_model.firstSelected()->m_nValue, 4u);
    EXPECT_GE(timeGetTime() - nStart, 500u) << "100 ms after each of five steps";
    // Up moves back without choosing.
    ChoicePopup again;
    again.create(&k, kChoices);
    again.m_nX = 300;
    again.m_nY = 200;
    m_input.add({atRow(4), "", "key DOWN", "key DOWN", "key UP", "key RETURN"});
    EXPECT_EQ(again.run(), 1);
}

TEST_F(ChoicePopupTest, Screenshot)
{
    m_input.add({atRow(1), "click"});
    EXPECT_EQ(m_popup.run(), 1);
    ChoicePopup shown;
    shown.create(&k, kChoices);
    shown.m_nX = 300;
    shown.m_nY = 200;
    m_input.add({atRow(0), "", "key DOWN", "key DOWN", "move 700 560"});
    EXPECT_EQ(shown.run(), -1);
    saveFrame("choice_popup");
    // The frame, the list's background, and the selection bar on the third row.
    EXPECT_EQ(framePixel(5, 5), screenRgb(90, 110, 90)) << "the captured screen";
    EXPECT_EQ(framePixel(300 + 13 + 250, 200 + 17 + 90), screenRgb(155, 209, 233));
    const std::uint16_t nBar = framePixel(300 + 13 + 100, 200 + 17 + 40 + 2);
    EXPECT_NE(nBar, screenRgb(155, 209, 233));
    EXPECT_NE(framePixel(300 + 13 + 100, 200 + 17 + 20 + 2), nBar);
}

} // namespace
