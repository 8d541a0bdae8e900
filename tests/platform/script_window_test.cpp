// A script in a window: its input goes through the window's own event queue,
// every step behind the one before, and a step waits until a poll has seen
// the last one. The display runs on SDL's dummy video driver; the test holds
// the display thread, so that input that went past the queue shows in a poll
// before the window has taken anything.
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <thread>
#include <vector>

#include "display/window_display.h"
#include "headless/script.h"
#include "part_in_child.h"
#include "platform/input.h"

namespace {

constexpr std::uint8_t kScanCodeA = 0x1E;

// Keeps the display thread in its idle call until let go.
class DisplayHold
{
public:
    void idle()
    {
        std::unique_lock lock(m_mutex);
        m_bReached = true;
        m_changed.notify_all();
        m_changed.wait(lock, [this] { return !m_bHeld; });
    }
    void waitUntilHeld()
    {
        std::unique_lock lock(m_mutex);
        m_changed.wait(lock, [this] { return m_bReached; });
    }
    void letGo()
    {
        std::lock_guard lock(m_mutex);
        m_bHeld = false;
        m_changed.notify_all();
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_bHeld = true;
    bool m_bReached = false;
};

struct Seen
{
    bool bButton;
    bool bKey;
    int x;
    int y;
};

Seen pollOnce()
{
    PlatformInputPoll poll{};
    platformPollInput(poll);
    return Seen{(poll.nButtons & 1) != 0, (poll.keys[kScanCodeA] & 0x80) != 0, poll.x, poll.y};
}

// Frames shown one after another, each followed by a poll, as the program's
// loop takes its input.
std::vector<Seen> showFrames(int nFrames)
{
    std::vector<Seen> seen;
    for (int i = 0; i < nFrames; ++i) {
        scriptFrameShown();
        seen.push_back(pollOnce());
    }
    return seen;
}

TEST(ScriptInAWindow, StepsGoThroughTheWindowsQueueInTheirOrder)
{
    // A display runs once in a process, as the program's does: in a child,
    // with the dummy driver chosen there.
    runPartInChild([] {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        ASSERT_TRUE(scriptLoadText("click 650 178\nmove 20 20\nkey A\nwait 100000\n", "order.script"));
        DisplayHold hold;
        Seen before{};
        std::vector<Seen> whileHeld;
        std::vector<Seen> afterwards;
        const int nResult = displayRun(
            [&] {
                hold.waitUntilHeld();
                before = pollOnce();
                whileHeld = showFrames(5);
                hold.letGo();
                // The window takes its queue at once now; the rest is margin
                // for a loaded machine.
                const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
                while (std::chrono::steady_clock::now() < deadline &&
                       (afterwards.empty() || !afterwards.back().bKey)) {
                    const std::vector<Seen> seen = showFrames(1);
                    afterwards.push_back(seen[0]);
                    std::this_thread::sleep_for(std::chrono::milliseconds(2));
                }
                const std::vector<Seen> after = showFrames(3);
                afterwards.insert(afterwards.end(), after.begin(), after.end());
                return 0;
            },
            [&hold] { hold.idle(); });
        ASSERT_EQ(nResult, 0) << "SDL's dummy video driver did not start";

        // Nothing reached the input state past the queue.
        for (const Seen& seen : whileHeld) {
            EXPECT_FALSE(seen.bButton);
            EXPECT_FALSE(seen.bKey);
            EXPECT_EQ(seen.x, before.x);
            EXPECT_EQ(seen.y, before.y);
        }
        // The click, then the move, then the key, each in a poll of its own.
        std::size_t nClick = afterwards.size();
        std::size_t nKey = afterwards.size();
        for (std::size_t i = 0; i < afterwards.size(); ++i) {
            if (afterwards[i].bButton && nClick == afterwards.size()) {
                nClick = i;
            }
            if (afterwards[i].bKey && nKey == afterwards.size()) {
                nKey = i;
            }
        }
        ASSERT_LT(nClick, afterwards.size()) << "the click never arrived";
        ASSERT_LT(nKey, afterwards.size()) << "the key never arrived";
        EXPECT_EQ(afterwards[nClick].x, 650);
        EXPECT_EQ(afterwards[nClick].y, 178);
        EXPECT_LT(nClick, nKey) << "the key came with or before the click that went before it";
        EXPECT_EQ(afterwards[nKey].x, 20) << "the move did not land before the key";
        EXPECT_EQ(afterwards.back().x, 20) << "the click's position undid the move after it";
        EXPECT_EQ(afterwards.back().y, 20);
    });
}

} // namespace
