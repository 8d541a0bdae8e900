// The ticker on the shared test kernel: kinds and their texts, slots and
// placeholders, free texts between kind messages, the scroll.
#include <gtest/gtest.h>

#include <vector>

#include "CanvasPicture.h"
#include "ICanvas.h"
#include "platform/big5.h"
#include "screens/game/ticker.h"
#include "ui_kernel.h"
#include "win32/time.h"

namespace {

// Moves the virtual clock so that the next update scrolls.
void passTime()
{
    Sleep(20);
}

// Updates until the current message has left and the next is composed.
void finishMessage(Ticker& ticker)
{
    // The queue sizes are taken before scrolling starts, so a change in either one later shows
    // that the current message has left and the next has been taken.
    const std::size_t nKinds = ticker.getQueuedKinds().size();
    const std::size_t nTexts = ticker.getCustomMessages().size();
    // The loop stops after 2000 updates, so a ticker that never finishes a message fails the
    // checks below instead of hanging.
    for (int i = 0; i < 2000; ++i) {
        passTime();
        ticker.update(50);
        if (ticker.getScroll() == 0 &&
            (ticker.getQueuedKinds().size() != nKinds || ticker.getCustomMessages().size() != nTexts)) {
            break;
        }
    }
    // A step of 0 composes the next message without moving it, so the caller can read its text at
    // once.
    ticker.update(0);
}

TEST(Ticker, KindsOutsideTheTableBecomeIdleMessages)
{
    Ticker ticker(&uiKernel());
    // Kinds 0, 32 and 1000 are all outside the table, so each is queued as some idle kind in the
    // range 20 to 31.
    for (const std::uint32_t nKind : {0u, 32u, 1000u}) {
        ticker.queueMessage(&uiKernel(), nKind, nullptr);
        const std::uint32_t nQueued = ticker.getQueuedKinds().back();
        EXPECT_GE(nQueued, 20u);
        EXPECT_LE(nQueued, 31u);
    }
    EXPECT_EQ(composeTickerText(0, std::nullopt), "");
    EXPECT_EQ(composeTickerText(32, std::nullopt), "");
}

TEST(Ticker, SlotsShowTheirTextOrThePlaceholder)
{
    struct SlotCase
    {
        std::uint32_t nKind;
        const char* pszSlot;
        const char* pszShown;
    };
    const SlotCase cases[] = {
        {8, nullptr, "您目前店內有Ｘ人"},
        {10, nullptr, "您的這家店是座落於ＸＸ區"},
        {18, nullptr, "目前ＸＸＸ賣的最好勒～"},
        {11, "3", "您目前有3家店店，加油～"},
        {19, "ignored", "記得去還貸款喔～"},
    };
    for (const SlotCase& c : cases) {
        // A null slot becomes nullopt, which makes kinds 8, 10 and 18 show their placeholder
        // marks; kind 19 shows the same text whatever slot it is given.
        const std::optional<std::string> slot =
            c.pszSlot != nullptr ? std::optional<std::string>(c.pszSlot) : std::nullopt;
        EXPECT_EQ(composeTickerText(c.nKind, slot), big5Text(c.pszShown)) << c.nKind;
    }
}

TEST(Ticker, ASecondQueueBeforeComposingReplacesTheSlotText)
{
    Ticker ticker(&uiKernel());
    ticker.queueMessage(&uiKernel(), 8, "12");
    // The second slot text, "4", replaces "12" before anything is composed, so kind 8 shows 4.
    ticker.queueMessage(&uiKernel(), 11, "4");
    ticker.update(0);
    EXPECT_EQ(ticker.getText(), big5Text("您目前店內有4人"));
}

TEST(Ticker, FreeTextsGoBetweenKindMessagesInOrder)
{
    Ticker ticker(&uiKernel());
    ticker.queueMessage(&uiKernel(), 3, nullptr);
    ticker.queueMessage(&uiKernel(), 19, nullptr);
    ticker.update(0);
    EXPECT_EQ(ticker.getText(), big5Text("嗯～照這個情況下去，這個月應該會賺～"));
    // Free texts added while kind 3 is showing come after it, in the order they were added, and
    // only then does kind 19 show.
    ticker.addCustomMessage("first");
    ticker.addCustomMessage("second");
    finishMessage(ticker);
    EXPECT_TRUE(ticker.isCustomShowing());
    EXPECT_EQ(ticker.getCustomMessages().front(), "first");
    finishMessage(ticker);
    EXPECT_TRUE(ticker.isCustomShowing());
    EXPECT_EQ(ticker.getCustomMessages().front(), "second");
    finishMessage(ticker);
    EXPECT_FALSE(ticker.isCustomShowing());
    EXPECT_EQ(ticker.getText(), big5Text("記得去還貸款喔～"));
}

TEST(Ticker, AMessageLeavesPastItsWidthAndStepZeroNeverMoves)
{
    Ticker ticker(&uiKernel());
    ticker.queueMessage(&uiKernel(), 1, nullptr);
    ticker.update(0);
    // With a step of 0 the offset never moves, however much time passes.
    for (int i = 0; i < 50; ++i) {
        passTime();
        ticker.update(0);
    }
    EXPECT_EQ(ticker.getScroll(), 0);
    // 6 pixels a step: the message leaves once its offset exceeds width + 800.
    const std::int32_t nLimit = ticker.getTextWidth() + 800;
    std::int32_t nUpdates = 0;
    do {
        passTime();
        ticker.update(1);
        ++nUpdates;
    } while (ticker.getScroll() != 0 && nUpdates < 10000);
    // Each update moves 6 pixels. For example, a width of 400 gives a limit of 1200, so the
    // message leaves on update 201, at offset 1206.
    EXPECT_EQ(nUpdates, nLimit / 6 + 1);
    EXPECT_TRUE(ticker.getQueuedKinds().empty());
    // The queue never runs dry: an idle message follows.
    ticker.update(0);
    EXPECT_FALSE(ticker.getQueuedKinds().empty());
}

// What is drawn after the line reaches the screen's last column and row.
TEST(Ticker, TheWholeScreenIsOpenAfterTheLine)
{
    GameKernel& kernel = uiKernel();
    Ticker ticker(&kernel);
    ticker.queueMessage(&kernel, 1, nullptr);
    ticker.update(0);
    ticker.draw();
    // A 2×2 block at (798, 598) covers the last two columns and rows; all four pixels read back as
    // the ink, so the ticker's draw left them drawable.
    const std::uint16_t nInk = screenRgb(250, 10, 10);
    std::vector<std::uint16_t> pixels(4, nInk);
    RawPicture corner;
    corner.m_nType = PICTYPE_RAW;
    corner.m_nWidth = 2;
    corner.m_nHeight = 2;
    corner.m_pPixels = pixels.data();
    kernel.m_pCanvas->Draw(798, 598, &corner, nullptr);
    EXPECT_EQ(canvasPixel(kernel, 798, 598), nInk);
    EXPECT_EQ(canvasPixel(kernel, 799, 598), nInk);
    EXPECT_EQ(canvasPixel(kernel, 798, 599), nInk);
    EXPECT_EQ(canvasPixel(kernel, 799, 599), nInk);
}

} // namespace
