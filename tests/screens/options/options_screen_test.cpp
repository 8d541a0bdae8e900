// The options dialog on the started kernel: sliders and on/off buttons
// change the settings at once; OK writes the file, Esc, 離開 and the right
// button put back the settings it opened with, the input's mouse speed too.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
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
// pixels of track), y 172, 222, 272; the day and night off button at
// (444, 158), the shadows' at (444, 258); OK at (380, 440), 離開 at (460, 440).
class OptionsScreenTest : public ::testing::Test
{
protected:
    void SetUp() override { writeSettings(); }
    // The settings every test opens with, in the file and the input as well.
    void writeSettings()
    {
        SystemSettings& s = *k.m_pSettings;
        s.m_nGameSpeed = 50;
        s.m_nInputSpeed = 5;
        k.m_pInput->SetSensitivity(5);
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
    // Ten pixels of the mouse's own motion from (100, 100), as script lines;
    // once polled, cursorStep() is how far the real input moved the cursor
    // for them: ten at the speed 5 the tests open with, twice the speed.
    static std::vector<std::string> tenPixels() { return {"move 100 100", "by 10 0"}; }
    std::int32_t cursorStep() const
    {
        return static_cast<std::int32_t>(k.m_pInput->GetMousePosition() & 0xFFFF) - 100;
    }
    static std::filesystem::path settingsFile() { return std::filesystem::path("Data") / "System.setting"; }
    static std::string fileBytes()
    {
        std::ifstream file(settingsFile(), std::ios::binary);
        return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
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
TEST_F(OptionsScreenTest, TheVolumeAppliesAtOnceAndEscapePutsItBack)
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

TEST_F(OptionsScreenTest, AnOptionLeftWithTheRightButtonIsPutBack)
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

// Escape, 離開 and the right button put back the settings the dialog opened
// with, whatever the file holds: none yet, all of them, or only the first
// three values (the on/off bytes cut off), and the input's mouse speed with
// them. Only OK writes the file.
TEST_F(OptionsScreenTest, LeavingWithoutOkPutsBackTheSettingsItOpenedWith)
{
    enum class File
    {
        None,
        Whole,
        Short,
    };
    const std::vector<std::string> escape = {"key ESCAPE"};
    const std::vector<std::string> leave = {"move 498 455", "click", ""};
    const std::vector<std::string> right = {"rdown", "", "rup"};
    const struct
    {
        const char* pszWhat;
        File eFile;
        const std::vector<std::string>& leaving;
    } cases[] = {{"no file, Escape", File::None, escape},
                 {"no file, 離開", File::None, leave},
                 {"no file, the right button", File::None, right},
                 {"a whole file, Escape", File::Whole, escape},
                 {"a whole file, 離開", File::Whole, leave},
                 {"a short file, Escape", File::Short, escape}};
    for (const auto& c : cases) {
        ASSERT_NO_FATAL_FAILURE(writeSettings());
        SystemSettings& s = *k.m_pSettings;
        if (c.eFile == File::None) {
            ASSERT_TRUE(std::filesystem::remove(settingsFile())) << c.pszWhat;
        } else if (c.eFile == File::Short) {
            std::filesystem::resize_file(settingsFile(), 12);
        }
        const std::string sFile = fileBytes();
        // Slow speed, a faster mouse, day and night off, the volume raised;
        // looked at before leaving, the mouse's speed by moving it.
        SystemSettings edited(&k);
        std::int32_t nEditedVolume = 0;
        std::int32_t nEditedStep = 0;
        m_input.m_probe = [&] {
            edited = s;
            nEditedVolume = s.getMixerVolume();
            nEditedStep = cursorStep();
        };
        std::vector<std::string> lines = {"move 298 180", "down", "move 280 180", "move 262 180", "up",
                                          "move 294 230", "down", "move 330 230", "up",
                                          "move 462 168", "click", "", "move 280 280", "down", "move 300 280", "up"};
        const std::vector<std::string> moved = tenPixels();
        lines.insert(lines.end(), moved.begin(), moved.end());
        lines.push_back("probe");
        lines.insert(lines.end(), c.leaving.begin(), c.leaving.end());
        EXPECT_FALSE(run(lines)) << c.pszWhat;
        m_input.m_probe = nullptr;
        EXPECT_EQ(edited.m_nGameSpeed, 100) << c.pszWhat;
        EXPECT_GT(edited.m_nInputSpeed, 5) << c.pszWhat;
        EXPECT_EQ(edited.m_bOption[OPT_DAY_NIGHT], 0) << c.pszWhat;
        EXPECT_GT(nEditedVolume, 40) << c.pszWhat;
        EXPECT_EQ(nEditedStep, 2 * edited.m_nInputSpeed) << c.pszWhat << ": the mouse's speed applies at once";

        EXPECT_EQ(s.m_nGameSpeed, 50) << c.pszWhat;
        EXPECT_EQ(s.m_nInputSpeed, 5) << c.pszWhat;
        EXPECT_EQ(s.getMixerVolume(), 40) << c.pszWhat;
        for (std::uint32_t i = 0; i < OPT_COUNT; ++i) {
            EXPECT_EQ(s.m_bOption[i], 1) << c.pszWhat << ", option " << i;
        }
        EXPECT_EQ(std::filesystem::exists(settingsFile()), c.eFile != File::None) << c.pszWhat;
        EXPECT_EQ(fileBytes(), sFile) << c.pszWhat;
        // The input has its opening speed back.
        m_input.add(tenPixels());
        k.m_pInput->Update();
        k.m_pInput->Update();
        EXPECT_EQ(cursorStep(), 10) << c.pszWhat << ": the mouse's speed after leaving";
    }
    writeSettings();
}

} // namespace
