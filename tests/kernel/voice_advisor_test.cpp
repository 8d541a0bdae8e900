// The voice thread's passes and the advisor overlay, driven step by step
// with a player that records what it was asked to play.
#include <gtest/gtest.h>

#include <vector>

#include "kernel/game_kernel.h"
#include "kernel/system_settings.h"
#include "kernel/voice_thread.h"

namespace {

class RecordingPlayer : public VoicePlayer
{
public:
    void playClip(std::int32_t nClip) override
    {
        m_played.push_back(nClip);
        m_bPlaying = true;
    }
    void stop() override
    {
        ++m_nStops;
        m_bPlaying = false;
    }
    bool isPlaying() override { return m_bPlaying; }

    std::vector<std::int32_t> m_played;
    bool m_bPlaying = false;
    int m_nStops = 0;
};

class VoiceAdvisorTest : public ::testing::Test
{
protected:
    void SetUp() override { m_kernel.m_bVoiceEnabled = 1; }

    // Present steps of the advisor until it reaches the state (at most n).
    int drawUntil(std::int32_t nState, int n = 100)
    {
        for (int i = 1; i <= n; ++i) {
            m_kernel.drawAdvisor();
            if (m_kernel.m_nAdvisorState == nState) {
                return i;
            }
        }
        return -1;
    }

    GameKernel m_kernel;
    RecordingPlayer m_player;
};

TEST_F(VoiceAdvisorTest, AClipBelow190PlaysWithoutTheAdvisor)
{
    m_kernel.pushVoiceClip(105);
    voiceStep(m_kernel, m_player);
    EXPECT_EQ(m_player.m_played, std::vector<std::int32_t>{105});
    EXPECT_EQ(m_kernel.voiceQueueLength(), 0u);
    m_kernel.m_bVoicePlaying = 1;
    m_kernel.drawAdvisor();
    EXPECT_EQ(m_kernel.m_nAdvisorState, ADVISOR_HIDDEN);
}

TEST_F(VoiceAdvisorTest, AStartedClipIsNotReplacedByTheQueueInTheSamePass)
{
    m_kernel.m_nVoiceClip = 105;
    m_kernel.pushVoiceClip(106);
    voiceStep(m_kernel, m_player);
    EXPECT_EQ(m_player.m_played, std::vector<std::int32_t>{105});
    EXPECT_EQ(m_kernel.m_nVoiceClip, 0);
    voiceStep(m_kernel, m_player); // 105 still plays: the queue waits
    EXPECT_EQ(m_player.m_played.size(), 1u);
    m_player.m_bPlaying = false; // 105 has ended
    voiceStep(m_kernel, m_player);
    EXPECT_EQ(m_player.m_played, (std::vector<std::int32_t>{105, 106}));
}

TEST_F(VoiceAdvisorTest, ANewClipInterruptsThePlayingOne)
{
    m_kernel.pushVoiceClip(120);
    voiceStep(m_kernel, m_player);
    m_kernel.m_nVoiceClip = 121;
    voiceStep(m_kernel, m_player);
    EXPECT_EQ(m_player.m_played, (std::vector<std::int32_t>{120, 121}));
}

TEST_F(VoiceAdvisorTest, AnAdvisorClipWaitsForTheAdvisorWhoLeavesWhenItEnds)
{
    m_kernel.m_nVoiceClip = 190;
    voiceStep(m_kernel, m_player);
    EXPECT_TRUE(m_player.m_played.empty());
    // Sliding in takes 50 frames of 4 pixels, then he is shown and talking.
    EXPECT_EQ(drawUntil(ADVISOR_SHOWN), 51);
    EXPECT_EQ(m_kernel.m_bAdvisorTalking, 1);
    voiceStep(m_kernel, m_player);
    EXPECT_EQ(m_player.m_played, std::vector<std::int32_t>{190});
    // While it plays, his mouth moves and he stays.
    m_kernel.m_bVoicePlaying = 1;
    m_kernel.drawAdvisor();
    EXPECT_EQ(m_kernel.m_nAdvisorState, ADVISOR_SHOWN);
    // The clip ends and nothing waits: he slides out.
    m_player.m_bPlaying = false;
    voiceStep(m_kernel, m_player);
    EXPECT_EQ(m_kernel.m_bVoicePlaying, 0);
    EXPECT_EQ(drawUntil(ADVISOR_HIDDEN), 51);
    EXPECT_EQ(m_kernel.m_bAdvisorTalking, 0);
    EXPECT_TRUE(m_kernel.isAdvisorIdle());
}

TEST_F(VoiceAdvisorTest, SwitchingTheVoiceOffStopsTheClipAndDropsTheQueue)
{
    m_kernel.pushVoiceClip(130);
    voiceStep(m_kernel, m_player);
    m_kernel.pushVoiceClip(131);
    m_kernel.pushVoiceClip(132);
    m_kernel.m_bVoiceEnabled = 0;
    voiceStep(m_kernel, m_player);
    EXPECT_FALSE(m_player.isPlaying());
    EXPECT_EQ(m_kernel.voiceQueueLength(), 0u);
    EXPECT_EQ(m_player.m_played, std::vector<std::int32_t>{130});
}

// The options screen switches the voice off in the settings: the voice
// thread drops what is waiting at its next pass, before any present step has
// refreshed the kernel's copy of the option.
TEST_F(VoiceAdvisorTest, TheSettingsVoiceOptionFlushesTheQueueAtOnce)
{
    SystemSettings settings(&m_kernel);
    m_kernel.m_pSettings = &settings;
    m_kernel.pushVoiceClip(130);
    voiceStep(m_kernel, m_player);
    m_kernel.pushVoiceClip(131);
    settings.m_bOption[OPT_VOICE] = 0;
    ASSERT_EQ(m_kernel.m_bVoiceEnabled, 1);
    voiceStep(m_kernel, m_player);
    EXPECT_FALSE(m_player.isPlaying());
    EXPECT_EQ(m_kernel.voiceQueueLength(), 0u);
    EXPECT_EQ(m_player.m_played, std::vector<std::int32_t>{130});
    m_kernel.m_pSettings = nullptr;
}

TEST_F(VoiceAdvisorTest, AFramePresentedWithTheVoiceOffEmptiesQueueAndClip)
{
    SystemSettings settings(&m_kernel);
    settings.m_bOption[OPT_VOICE] = 0;
    m_kernel.m_pSettings = &settings;
    m_kernel.m_nVoiceClip = 150;
    m_kernel.pushVoiceClip(151);
    m_kernel.presentFrame();
    EXPECT_EQ(m_kernel.m_nVoiceClip, 0);
    EXPECT_EQ(m_kernel.voiceQueueLength(), 0u);
    EXPECT_EQ(m_kernel.m_bVoiceEnabled, 0);
    m_kernel.m_pSettings = nullptr;
}

} // namespace
