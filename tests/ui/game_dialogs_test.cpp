// The running game's event box and store picker on the kernel with scripted
// input: what they answer, the sounds and voice clips, and the events found.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/big5.h"
#include "ICanvas.h"
#include "kernel/sound_effect_bank.h"
#include "kernel/sound_player.h"
#include "kernel/system_settings.h"
#include "simulation/company.h"
#include "ui/event_message_box.h"
#include "ui/message_dialog.h"
#include "ui/store_picker_dialog.h"
#include "ui/text_panel.h"
#include "ui_kernel.h"

namespace {

class GameDialogsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        k.m_pSettings->m_bOption[OPT_SOUND_EFFECTS] = 1;
        for (SoundPlayer* p : k.m_pSoundEffects->m_pPlayers) {
            p->stop();
        }
        k.clearVoiceQueue();
        const FillRectDesc green{40, 120, 60, 0, 0, 0, 800, 600};
        k.m_pCanvas->FillRect(&green);
        k.captureScreen();
    }

    bool playing(std::uint32_t nEffect) { return k.m_pSoundEffects->m_pPlayers[nEffect]->isPlaying(); }

    std::vector<std::int32_t> takeVoiceQueue()
    {
        std::lock_guard lock(k.m_voiceQueueLock);
        std::vector<std::int32_t> clips(k.m_voiceQueue.begin(), k.m_voiceQueue.end());
        k.m_voiceQueue.clear();
        return clips;
    }

    GameKernel& k = uiKernel();
    ScriptedInput m_input{uiKernel()};
};

std::vector<std::string> idle(std::size_t n)
{
    return std::vector<std::string>(n, "");
}

// A 16-bit frame pixel's brightness, 0-255.
int brightness(std::uint16_t nPixel)
{
    const int r = (nPixel >> 11) << 3;
    const int g = ((nPixel >> 5) & 0x3F) << 2;
    const int b = (nPixel & 0x1F) << 3;
    return (299 * r + 587 * g + 114 * b) / 1000;
}

} // namespace

// ---- store picker

TEST_F(GameDialogsTest, StorePickerAnswersARowOrNone)
{
    Company company;
    company.init(&k);
    for (int i = 0; i < 3; ++i) {
        company.addStore();
    }
    StorePickerDialog picker(&k);
    picker.m_nX = 300;
    picker.m_nY = 100;
    ASSERT_EQ(picker.getWidth(), 112);
    auto row = [](int n) { return "move 320 " + std::to_string(100 + 18 + 20 * n + 10); };
    struct Case
    {
        const char* pszWhat;
        std::vector<std::string> lines;
        std::int32_t nResult;
        std::uint32_t nSound;
    };
    const Case cases[] = {
        {"a click on the second row", {row(0), row(1), "click"}, 1, 2},
        {"the mouse off the window", {row(0), "move 100 100"}, -1, 3},
        {"Escape", {row(0), "key ESCAPE"}, -1, 3},
        // Scrolling over the list chooses nothing; the third row still answers.
        {"the wheel, then the third row", {row(0), "wheel -1", "wheel 1", row(2), "click"}, 2, 2},
    };
    for (const Case& c : cases) {
        for (SoundPlayer* p : k.m_pSoundEffects->m_pPlayers) {
            p->stop();
        }
        m_input.add(c.lines);
        EXPECT_EQ(picker.run(&company, 0), c.nResult) << c.pszWhat;
        EXPECT_TRUE(playing(c.nSound)) << c.pszWhat;
        EXPECT_EQ(picker.m_pList->m_model.countShownRows(), 3) << c.pszWhat;
        EXPECT_EQ(m_input.linesLeft(), 0u) << c.pszWhat;
        while (m_input.linesLeft() > 0) {
            m_input.Update();
        }
    }
    EXPECT_STREQ(picker.m_pList->m_model.itemAtRow(1)->getCellText(0), "01");
    saveFrame("store_picker");
    // The selected first row's number stands out from its selection bar: the
    // ink is the lists' selected-text colour, the bar is what lies around it.
    const std::uint16_t nInk = screenRgb(0xFF, 0xBE, 0x52);
    int nInkPixels = 0;
    std::vector<int> barBrightness;
    for (std::int32_t y = 118; y < 138; ++y) {
        for (std::int32_t x = 310; x < 336; ++x) {
            const std::uint16_t nPixel = framePixel(x, y);
            if (nPixel == nInk) {
                ++nInkPixels;
            } else {
                barBrightness.push_back(brightness(nPixel));
            }
        }
    }
    ASSERT_GT(nInkPixels, 10) << "the number \"00\" is drawn";
    std::nth_element(barBrightness.begin(), barBrightness.begin() + barBrightness.size() / 2, barBrightness.end());
    EXPECT_GE(std::abs(brightness(nInk) - barBrightness[barBrightness.size() / 2]), 64)
        << "the selected number cannot be told from its bar";
    // Without stores the list is empty and the window still closes.
    Company empty;
    empty.init(&k);
    m_input.add({row(0), "key ESCAPE"});
    EXPECT_EQ(picker.run(&empty, 0), -1);
    EXPECT_EQ(picker.m_pList->m_model.countShownRows(), 0);
}

// ---- event box

TEST(EventNames, CategoriesAndExtendedFileNames)
{
    const std::pair<std::int32_t, std::int32_t> categories[] = {{0, 0},    {33, 0},   {34, 1},   {999, 1}, {1000, 1},
                                                                {2500, 2}, {5123, 5}, {8999, 8}, {9000, 1}, {-5, 1}};
    for (const auto& [nId, nCategory] : categories) {
        EXPECT_EQ(eventCategoryOf(nId), nCategory) << nId;
    }
    EXPECT_EQ(extendedEventIdOf("5123.tyf"), 5123);
    EXPECT_EQ(extendedEventIdOf("2500.x.tyf"), 2500);
    EXPECT_EQ(extendedEventIdOf("20.tyf"), -1);
    EXPECT_EQ(extendedEventIdOf("news.tyf"), -1);
    EXPECT_EQ(extendedEventIdOf("12a.tyf"), -1);
    EXPECT_EQ(extendedEventIdOf("99999999999999.tyf"), -1);
}

TEST_F(GameDialogsTest, EventBoxKnowsItsEvents)
{
    EventMessageBox box(&k);
    ASSERT_NE(box.findEvent(13), nullptr);
    EXPECT_EQ(box.findEvent(13)->m_voiceClips, (std::vector<std::int32_t>{450, 998, 451, 998, 452}));
    EXPECT_EQ(box.findEvent(27)->m_voiceClips, (std::vector<std::int32_t>{560, 998, 561}));
    EXPECT_EQ(box.findEvent(34), nullptr);
    // The sample data's extended event, its title without the line's end.
    const EventEntry* pExtended = box.findEvent(5123);
    ASSERT_NE(pExtended, nullptr);
    EXPECT_EQ(pExtended->m_voiceClips, (std::vector<std::int32_t>{5123}));
    EXPECT_EQ(pExtended->m_sTitle.find('\r'), std::string::npos);
    EXPECT_GT(pExtended->m_picture.m_nSpanCount, 0u);
    EXPECT_EQ(box.getCategoryIds(0).size(), 34u);
    EXPECT_EQ(box.getCategoryIds(5), (std::vector<std::int32_t>{5123}));
    EXPECT_TRUE(box.getCategoryIds(9).empty());
    EXPECT_FALSE(box.show(77, 10000, 0, nullptr, nullptr));
}

TEST_F(GameDialogsTest, EventTitlesSayWhatTheGameShowsThemFor)
{
    // The store events, the rivals' news and the charity question.
    const std::pair<std::int32_t, const char*> cases[] = {
        {1, "貴"}, {3, "髒"}, {5, "不足"}, {7, "態度"}, {11, "輸"}, {16, "宣傳"},
        {18, "結帳"}, {30, "倒閉"}, {31, "關店"}, {32, "開新店"}, {33, "捐"},
    };
    EventMessageBox box(&k);
    for (const auto& [nId, pszWord] : cases) {
        const EventEntry* pEvent = box.findEvent(nId);
        ASSERT_NE(pEvent, nullptr) << nId;
        EXPECT_NE(pEvent->m_sTitle.find(big5Text(pszWord)), std::string::npos) << nId;
    }
}

TEST_F(GameDialogsTest, EventBoxShowsUntilAClickAndQueuesTheClipsOnce)
{
    EventMessageBox box(&k);
    k.m_pSettings->m_bOption[OPT_EVENTS] = 1;
    // Six animation steps of 100 ms (16 ms a frame), then the content; a
    // click ends it.
    std::vector<std::string> lines = idle(45);
    lines.push_back("move 400 300");
    lines.push_back("down");
    lines.push_back("up");
    m_input.add(lines);
    EXPECT_TRUE(box.show(13, 10000, 0, "A text under the picture.", nullptr));
    saveFrame("event_box");
    EXPECT_EQ(takeVoiceQueue(), (std::vector<std::int32_t>{450, 998, 451, 998, 452}));
    EXPECT_TRUE(playing(6));
    EXPECT_EQ(k.m_bFlushVoiceQueue.load(), 1);
    k.m_bFlushVoiceQueue = 0;
    EXPECT_EQ(box.m_pPictureControl->m_pPicture, nullptr);
    // The click was the box's: nothing is kept for the game.
    KeptPress kept;
    EXPECT_FALSE(k.takeKeptPress(kept));
}

TEST_F(GameDialogsTest, EventBoxWithoutAnimationClosesAtItsTimeout)
{
    EventMessageBox box(&k);
    k.m_pSettings->m_bOption[OPT_EVENTS] = 0;
    // The advisor speaks the queued clips at once and goes: it is idle once
    // they are taken.
    k.m_nVoiceClip = 0;
    std::atomic<bool> bDone{false};
    std::vector<std::int32_t> spoken;
    std::thread voice([&] {
        while (!bDone) {
            for (const std::int32_t nClip : takeVoiceQueue()) {
                spoken.push_back(nClip);
            }
            k.m_nAdvisorState = ADVISOR_HIDDEN;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    });
    const DWORD nStart = timeGetTime();
    m_input.add(idle(1));
    bool bShown = false;
    try {
        bShown = box.show(2, 500, 1, nullptr, nullptr);
    } catch (const std::exception& e) {
        ADD_FAILURE() << "the box stayed open: " << e.what();
    }
    bDone = true;
    voice.join();
    EXPECT_TRUE(bShown);
    EXPECT_GE(timeGetTime() - nStart, 500u);
    EXPECT_FALSE(playing(5));
    EXPECT_EQ(spoken, (std::vector<std::int32_t>{340}));
    k.m_pSettings->m_bOption[OPT_EVENTS] = 1;
}

// The box opens after the frame the player last saw and shows itself once
// its animation has run: a tap, a press or Escape before that was meant for
// the screen before it and leaves the box up. The first press is kept for
// the running game, at its place; Escape is nobody's. A second press while
// the box slides in closes it, as does a click while it shows.
TEST_F(GameDialogsTest, EventBoxKeepsForTheGameAPressFromBeforeItShows)
{
    EventMessageBox box(&k);
    struct Case
    {
        const char* pszName;
        std::uint8_t bAnimate;
        std::vector<std::string> lines; // up to the one that closes the box
        std::uint8_t nKeptButtons;      // 0: nothing kept
    };
    const auto untilShown = [](std::vector<std::string> lines) {
        for (const std::string& sLine : idle(45)) {
            lines.push_back(sLine);
        }
        lines.emplace_back("click");
        return lines;
    };
    const Case cases[] = {
        {"a left tap in the first poll", 0, untilShown({"move 400 300;click"}), 1},
        {"a right tap in the first poll", 0, untilShown({"move 400 300;rdown;rup"}), 2},
        {"Escape in the first poll", 0, untilShown({"key ESCAPE"}), 0},
        {"a button held from the first poll", 0, untilShown({"move 400 300;down", "up"}), 1},
        {"a tap while the box slides in", 1, untilShown({"", "", "move 400 300;click"}), 1},
        {"two taps while the box slides in", 1, {"", "move 400 300;click", "", "click"}, 1},
    };
    for (const Case& c : cases) {
        k.m_pSettings->m_bOption[OPT_EVENTS] = c.bAnimate;
        m_input.add(c.lines);
        EXPECT_TRUE(box.show(2, 10000, 0, "A text under the picture.", nullptr)) << c.pszName;
        // Only the last line closed the box: every line was read.
        EXPECT_EQ(m_input.linesLeft(), 0u) << c.pszName;
        KeptPress kept;
        const bool bKept = k.takeKeptPress(kept);
        EXPECT_EQ(bKept ? kept.nButtons : 0, c.nKeptButtons) << c.pszName;
        if (bKept) {
            EXPECT_EQ(kept.nPosition, (300u << 16) | 400u) << c.pszName;
        }
        k.m_bFlushVoiceQueue = 0;
        k.clearVoiceQueue();
    }
    k.m_pSettings->m_bOption[OPT_EVENTS] = 1;
}

TEST_F(GameDialogsTest, EventBoxAsksAQuestion)
{
    EventMessageBox box(&k);
    k.m_pSettings->m_bOption[OPT_EVENTS] = 0;
    struct Case
    {
        const char* pszKey;
        std::uint8_t bAnswer;
    };
    for (const Case& c : {Case{"key RETURN", 1}, Case{"key ESCAPE", 0}}) {
        std::uint8_t bAnswer = 7;
        m_input.add({"", "", c.pszKey});
        EXPECT_TRUE(box.show(33, 10000, 0, "Will you give to charity?", &bAnswer));
        EXPECT_EQ(bAnswer, c.bAnswer) << c.pszKey;
        takeVoiceQueue();
    }
    k.m_pSettings->m_bOption[OPT_EVENTS] = 1;
}

TEST_F(GameDialogsTest, TheBoxUnderTheFrameStandsAtTheFramesRightEdgeInsideTheScreen)
{
    // The sample frame is 420 x 330, the text panel's box 400 x 124, the
    // question's box 380 x 150. Each box stands 10 below the frame with its
    // middle at the frame's right edge, moved only to stay on the screen.
    EventMessageBox box(&k);
    k.m_pSettings->m_bOption[OPT_EVENTS] = 0;
    ASSERT_EQ(box.m_framePicture.m_nWidth, 420u);
    ASSERT_EQ(box.m_framePicture.m_nHeight, 330u);
    ASSERT_EQ(box.m_pTextPanel->m_boxPicture.m_nWidth, 400u);
    ASSERT_EQ(box.m_pMessageDialog->getWidth(), 380);
    ASSERT_EQ(box.m_pMessageDialog->getHeight(), 150);
    EXPECT_EQ(box.m_nX, 190);
    EXPECT_EQ(box.m_nY, 135);
    struct Case
    {
        const char* pszWhere;
        std::int32_t nFrameX, nFrameY;
        std::int32_t nTextX, nTextY;         // the text panel
        std::int32_t nQuestionX, nQuestionY; // the question's box
    };
    const Case cases[] = {
        {"dragged left", 0, 100, 220, 440, 230, 440},
        {"centred: the text would end 10 past the right edge, the question 25 below", 190, 135, 400, 475, 420, 450},
        {"dragged right", 380, 0, 400, 340, 420, 340},
        {"half off the left edge", -300, 0, 0, 340, 0, 340},
    };
    for (const Case& c : cases) {
        box.m_nX = c.nFrameX;
        box.m_nY = c.nFrameY;
        m_input.add({"", "", "key ESCAPE"});
        EXPECT_TRUE(box.show(2, 10000, 0, "A plain event.", nullptr));
        EXPECT_EQ(box.m_pTextPanel->m_nX, c.nTextX) << c.pszWhere;
        EXPECT_EQ(box.m_pTextPanel->m_nY, c.nTextY) << c.pszWhere;
        std::uint8_t bAnswer = 0;
        m_input.add({"", "", "key RETURN"});
        EXPECT_TRUE(box.show(33, 10000, 0, "Will you give to charity?", &bAnswer));
        EXPECT_EQ(box.m_pMessageDialog->m_nX, c.nQuestionX) << c.pszWhere;
        EXPECT_EQ(box.m_pMessageDialog->m_nY, c.nQuestionY) << c.pszWhere;
        takeVoiceQueue();
    }
    k.m_pSettings->m_bOption[OPT_EVENTS] = 1;
}
