// The options dialog on the started kernel: sliders and on/off buttons
// change the settings at once; OK writes the file, Esc and the right button
// read it back.
#include <cstdlib>
#include <string>
#include <vector>

#include "IKMixer.h"
#include "kernel/system_settings.h"
#include "platform/display.h"
#include "platform/png.h"
#include "screens/options/options_screen.h"
#include "ui_kernel.h"

namespace {

// The dialog at (250, 100); slider thumbs 12 wide at x 262 + offset (60
// pixels of track), y 172, 222, 272; the shadows' off button at (444, 258);
// OK at (380, 440).
class OptionsScreenTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        SystemSettings& s = *k.m_pSettings;
        s.m_nGameSpeed = 50;
        s.m_nInputSpeed = 5;
        for (std::uint8_t& bOption : s.m_bOption) {
            bOption = 1;
        }
        s.setMixerVolume(40);
        ASSERT_TRUE(s.save());
    }
    bool run(const std::vector<std::string>& lines)
    {
        m_input.add(lines);
        const bool bConfirmed = runOptionsScreen(k);
        EXPECT_EQ(m_input.linesLeft(), 0u);
        return bConfirmed;
    }
    static SystemSettings fromFile()
    {
        SystemSettings settings(&uiKernel());
        settings.load();
        return settings;
    }

    GameKernel& k = uiKernel();
    ScriptedInput m_input{uiKernel()};
};

TEST_F(OptionsScreenTest, TheFastestSpeedConfirmedWithOkIsWrittenAsNoPause)
{
    // The speed thumb starts in the middle of its track (value 50).
    EXPECT_TRUE(run({"move 298 180", "down", "move 330 180", "move 360 180", "up", "move 418 455", "click", ""}));
    EXPECT_EQ(k.m_pSettings->m_nGameSpeed, 0);
    EXPECT_EQ(fromFile().m_nGameSpeed, 0);
    EXPECT_EQ(k.m_pMixer->GetVolume(), 40);
}

// Volume 40 puts its thumb 12 pixels along its track.
TEST_F(OptionsScreenTest, TheVolumeAppliesAtOnceAndEscapeReadsTheFileBack)
{
    EXPECT_TRUE(run({"move 280 280", "down", "move 300 280", "up", "move 418 455", "click", ""}));
    const std::int32_t nRaised = k.m_pMixer->GetVolume();
    EXPECT_GT(nRaised, 40);
    EXPECT_EQ(fromFile().getMixerVolume(), nRaised);

    k.m_pSettings->setMixerVolume(40);
    ASSERT_TRUE(k.m_pSettings->save());
    EXPECT_FALSE(run({"move 280 280", "down", "move 300 280", "up", "key ESCAPE"}));
    EXPECT_EQ(k.m_pMixer->GetVolume(), 40);
}

TEST_F(OptionsScreenTest, AnOptionLeftWithTheRightButtonIsReadBackFromTheFile)
{
    EXPECT_FALSE(run({"move 462 268", "click", "", "rdown", "", "rup"}));
    // The right press kept the dialog as it was: the last frame shows it.
    if (const char* pszUpdate = std::getenv("RQ5_UPDATE_DOCS"); pszUpdate != nullptr && pszUpdate[0] == '1') {
        PlatformFrame frame;
        ASSERT_TRUE(platformGetLastFrame(frame));
        EXPECT_TRUE(platformWritePng((std::string(RQ5_SOURCE_DIR) + "/docs/screens/options.png").c_str(), frame));
    }
    EXPECT_EQ(k.m_pSettings->m_bOption[OPT_BUILDING_SHADOWS], 1);
    EXPECT_EQ(fromFile().m_bOption[OPT_BUILDING_SHADOWS], 1);

    EXPECT_TRUE(run({"move 462 268", "click", "", "move 418 455", "click", ""}));
    EXPECT_EQ(fromFile().m_bOption[OPT_BUILDING_SHADOWS], 0);
}

} // namespace
