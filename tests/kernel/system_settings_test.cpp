/*
 * Runs SystemSettings load and save against a real Data/System.setting file in a scratch working
 * folder, with counting fakes in the kernel's input and mixer slots. Loading applies the input
 * speed through SetSensitivity and the volume through the mixer's SetVolume. Saving records the
 * mixer's current volume next to the game speed, input speed and eight option bytes. Destroying a
 * kernel saves once more, puts back the volume noted at creation and releases both fakes. Failures
 * are injected through platformSetFailures, and message boxes are captured into m_boxes instead of
 * being shown.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "IKDirectInput.h"
#include "kernel/game_kernel.h"
#include "IKMixer.h"
#include "kernel/system_settings.h"
#include "fake_input.h"
#include "platform/failure.h"
#include "scratch_folder.h"
#include "text_count.h"

namespace fs = std::filesystem;

namespace {

// A component held by the kernel: counts its references, never frees itself.
template <class TInterface>
class FakeComponent : public TInterface
{
public:
    // Clears the out pointer and refuses every interface.
    KSTATUS QueryInterface(std::uint32_t, void** ppOut) override
    {
        *ppOut = nullptr;
        return K_FAIL;
    }
    // Counts in both directions but never frees the object. Fakes on the test's stack survive the
    // kernel, and their counts can be checked after it is gone.
    std::int32_t AddRef() override { return ++m_nRefCount; }
    std::int32_t Release() override { return --m_nRefCount; }

    // Starts at 1 for the test's own reference. makeKernel adds one and the kernel's shutdown is
    // expected to take it back.
    std::int32_t m_nRefCount = 1;
};

// The master volume of the system, as the kernel's mixer reaches it.
class FakeMixer : public FakeComponent<IKMixer>
{
public:
    // Counts every call as well as keeping the value, so a test can tell a load that never touched
    // the mixer from one that wrote the same volume back.
    KSTATUS SetVolume(std::int32_t nVolume) override
    {
        m_nVolume = nVolume;
        ++m_nSetCount;
        return K_OK;
    }
    std::int32_t GetVolume() override { return m_nVolume; }
    KSTATUS Init(HWND) override { return K_OK; }

    // The default reading before any test sets one.
    std::int32_t m_nVolume = 100;
    int m_nSetCount = 0;
};

// The mouse speed of the input component; nothing else is used here.
class FakeInput : public FakeInputOn<FakeComponent<IKDirectInput>>
{
public:
    // Each load that reaches the input speed appends one entry. An empty vector means
    // SetSensitivity was never called.
    void SetSensitivity(std::uint8_t nSensitivity) override { m_sensitivities.push_back(nSensitivity); }

    std::vector<int> m_sensitivities;
};

// One captured message box: its owner window, text and caption.
struct ShownBox {
    HWND hOwner;
    std::string sText;
    std::string sCaption;
};

using Bytes = std::vector<std::uint8_t>;

// The file image of speed, input speed, volume and options, little-endian.
Bytes settingsImage(std::int32_t nSpeed, std::int32_t nInput, std::int32_t nVolume,
                    std::array<std::uint8_t, 8> options)
{
    // Three 32-bit values, lowest byte first, then the eight option bytes: 20 bytes in all.
    // Negatives go through the unsigned cast as two's complement, so -5 is stored as FB FF FF FF.
    Bytes bytes;
    for (std::int32_t nValue : {nSpeed, nInput, nVolume}) {
        const auto nWord = static_cast<std::uint32_t>(nValue);
        for (int nShift = 0; nShift < 32; nShift += 8) {
            bytes.push_back(static_cast<std::uint8_t>(nWord >> nShift));
        }
    }
    bytes.insert(bytes.end(), options.begin(), options.end());
    return bytes;
}

// Each test runs in a fresh game folder with an empty Data folder.
class SystemSettingsTest : public ::testing::Test
{
protected:
    // Clears any failure left from another test, then makes the scratch folder current. The
    // settings path is relative, so it must resolve inside that folder.
    void SetUp() override
    {
        platformSetFailures("");
        m_oldDirectory = fs::current_path();
        m_pFolder = std::make_unique<ScratchFolder>("settings");
        m_gameDirectory = m_pFolder->path();
        fs::create_directory(m_gameDirectory / "Data");
        fs::current_path(m_gameDirectory);
    }

    // Leaves the scratch folder before deleting it, since it is still the current directory until
    // the path is switched back.
    void TearDown() override
    {
        platformSetFailures("");
        fs::current_path(m_oldDirectory);
        m_pFolder.reset();
    }

    // A kernel as start-up leaves it: input and mixer, then the settings.
    std::unique_ptr<GameKernel> makeKernel(FakeMixer& mixer)
    {
        // Uses the fixture's input, which outlives every kernel made in a test. Sensitivities from
        // all of them collect in the same vector.
        return makeKernel(mixer, m_input);
    }
    std::unique_ptr<GameKernel> makeKernel(FakeMixer& mixer, FakeInput& input)
    {
        auto pKernel = std::make_unique<GameKernel>();
        // The kernel's own address serves as a distinct non-null window handle. Box-owner checks
        // compare against it.
        pKernel->m_hWnd = reinterpret_cast<HWND>(pKernel.get());
        // Records each box and returns 1 at once, so failure paths never wait on a dialog.
        pKernel->m_messageBox = [this](HWND hOwner, const char* pszText, const char* pszCaption,
                                       UINT) {
            m_boxes.push_back({hOwner, pszText, pszCaption});
            return 1;
        };
        // The kernel receives the reference it will release at shutdown. The tests expect each
        // count to be back at 1 after the kernel is reset.
        input.AddRef();
        pKernel->m_pInput = &input;
        mixer.AddRef();
        pKernel->m_pMixer = &mixer;
        pKernel->m_pSettings = new SystemSettings(pKernel.get());
        // The start-up volume that the kernel's shutdown writes back to the mixer.
        pKernel->m_nSavedMixerVolume = mixer.GetVolume();
        return pKernel;
    }

    // Relative to the working folder that SetUp switched to.
    static fs::path settingsPath() { return fs::path("Data") / "System.setting"; }

    static void writeFile(const Bytes& bytes)
    {
        // Truncates, so a shorter image fully replaces a longer one left by an earlier loop pass.
        std::ofstream out(settingsPath(), std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()));
    }

    static Bytes readFile()
    {
        std::ifstream in(settingsPath(), std::ios::binary);
        // Reads the whole file as bytes. If the file cannot be opened, the result is empty.
        return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    fs::path m_oldDirectory;
    std::unique_ptr<ScratchFolder> m_pFolder;
    fs::path m_gameDirectory;
    std::vector<ShownBox> m_boxes;
    // Shared by every kernel built with the one-argument makeKernel in a test.
    FakeInput m_input;
};

TEST_F(SystemSettingsTest, SavedSettingsComeBackWithTheVolumeAndTheExactFileLayout)
{
    FakeMixer mixer;
    mixer.m_nVolume = 73;
    auto pKernel = makeKernel(mixer);
    SystemSettings& settings = *pKernel->m_pSettings;
    settings.m_nGameSpeed = 35;
    settings.m_nInputSpeed = 9;
    const std::array<std::uint8_t, 8> options = {1, 0, 1, 0, 0, 1, 0, 1};
    std::copy(options.begin(), options.end(), settings.m_bOption);
    // Saving writes exactly the 20-byte image, taking the volume 73 from the mixer, and leaves no
    // ".new" file behind.
    ASSERT_TRUE(settings.save());
    EXPECT_EQ(readFile(), settingsImage(35, 9, 73, options));
    EXPECT_FALSE(fs::exists(settingsPath().string() + ".new"));

    FakeMixer otherMixer;
    otherMixer.m_nVolume = 20;
    // The second mixer starts at 20, so a load that applies the stored 73 is visible.
    auto pOther = makeKernel(otherMixer);
    SystemSettings& loaded = *pOther->m_pSettings;
    ASSERT_TRUE(loaded.load());
    EXPECT_EQ(loaded.m_nGameSpeed, 35);
    EXPECT_EQ(loaded.m_nInputSpeed, 9);
    // One entry only: the first kernel saved but never loaded, and saving does not set the
    // sensitivity.
    EXPECT_EQ(m_input.m_sensitivities, std::vector<int>{9});
    EXPECT_EQ(otherMixer.m_nVolume, 73);
    EXPECT_TRUE(std::equal(options.begin(), options.end(), loaded.m_bOption));
    EXPECT_TRUE(m_boxes.empty());
}

TEST_F(SystemSettingsTest, WithoutAFileTheDefaultsStandAndShutdownWritesOne)
{
    FakeMixer mixer;
    mixer.m_nVolume = 64;
    auto pKernel = makeKernel(mixer);
    SystemSettings& settings = *pKernel->m_pSettings;
    // Without a file, load reports false and keeps the defaults: speed 50, input 5, every option
    // 1. Neither the mixer nor the input is touched.
    EXPECT_FALSE(settings.load());
    EXPECT_EQ(settings.m_nGameSpeed, 50);
    EXPECT_EQ(settings.m_nInputSpeed, 5);
    EXPECT_EQ(std::count(std::begin(settings.m_bOption), std::end(settings.m_bOption), 1), 8);
    EXPECT_EQ(mixer.m_nSetCount, 0);
    EXPECT_TRUE(m_input.m_sensitivities.empty());
    EXPECT_TRUE(m_boxes.empty());

    // Destroying the kernel saves: the defaults plus the mixer's current 64.
    pKernel.reset();
    EXPECT_EQ(m_input.m_nRefCount, 1) << "the kernel releases its input reference";
    EXPECT_EQ(readFile(), settingsImage(50, 5, 64, {1, 1, 1, 1, 1, 1, 1, 1}));
}

TEST_F(SystemSettingsTest, ShutdownStoresTheChosenVolumeAndPutsBackTheSystemVolume)
{
    FakeMixer mixer;
    mixer.m_nVolume = 40;
    auto pKernel = makeKernel(mixer);
    pKernel->m_pSettings->load();
    // Changing the mixer after load stands for the player moving the volume.
    mixer.SetVolume(85);  // the options screen's slider
    // Shutdown stores the chosen 85 in the file, then puts back the 40 the mixer had when the
    // kernel was made.
    pKernel.reset();
    EXPECT_EQ(mixer.m_nVolume, 40);
    EXPECT_EQ(mixer.m_nRefCount, 1) << "the kernel releases its mixer reference";
    EXPECT_EQ(readFile(), settingsImage(50, 5, 85, {1, 1, 1, 1, 1, 1, 1, 1}));

    // The same mixer, now back at 40, is set to 85 again by the next load.
    auto pNext = makeKernel(mixer);
    EXPECT_TRUE(pNext->m_pSettings->load());
    EXPECT_EQ(mixer.m_nVolume, 85);
}

TEST_F(SystemSettingsTest, AShortFileKeepsTheFieldsItLacks)
{
    const Bytes image = settingsImage(20, 7, 33, {0, 0, 0, 0, 0, 0, 0, 0});
    // Every prefix from 0 to 20 bytes is tried. A field is applied only when all its bytes are
    // present: speed needs 4, input 8, volume 12, option i needs 13+i. At 10 bytes, speed 20 and
    // input 7 load, the volume stays 90 and the options stay 1.
    for (std::size_t nLength = 0; nLength <= image.size(); ++nLength) {
        writeFile(Bytes(image.begin(), image.begin() + static_cast<std::ptrdiff_t>(nLength)));
        FakeMixer mixer;
        mixer.m_nVolume = 90;
        // A fresh input per pass, so the sensitivity count belongs to this one load.
        FakeInput input;
        auto pKernel = makeKernel(mixer, input);
        SystemSettings& settings = *pKernel->m_pSettings;
        // Only the complete 20-byte file counts as a successful load.
        EXPECT_EQ(settings.load(), nLength == image.size()) << nLength;
        EXPECT_EQ(settings.m_nGameSpeed, nLength >= 4 ? 20 : 50) << nLength;
        EXPECT_EQ(settings.m_nInputSpeed, nLength >= 8 ? 7 : 5) << nLength;
        EXPECT_EQ(input.m_sensitivities.size(), nLength >= 8 ? 1u : 0u) << nLength;
        EXPECT_EQ(mixer.m_nVolume, nLength >= 12 ? 33 : 90) << nLength;
        for (std::size_t i = 0; i < 8; ++i) {
            EXPECT_EQ(settings.m_bOption[i], nLength >= 13 + i ? 0 : 1) << nLength << " " << i;
        }
    }
}

// Each value brought into range is logged; values in range are not.
TEST_F(SystemSettingsTest, ValuesTheGameNeverStoresAreBroughtIntoRange)
{
    struct Case {
        std::int32_t nSpeed, nInput, nVolume;
        std::uint8_t bOption;
        std::int32_t nWantSpeed, nWantInput, nWantVolume;
        std::uint8_t bWantOption;
        int nWantLogLines;
    };
    // Speed clamps to 0..100, input to 1..10 and volume to 0..200, each clamp logging one "out of
    // range" line. An option byte other than 0 or 1 reads as 1 without a log line, so 7 and 255
    // still give 3 lines.
    const Case cases[] = {
        {-5, 0, -1, 7, 0, 1, 0, 1, 3},
        {250, 300, 201, 255, 100, 10, 200, 1, 3},
        {50, 1, 150, 1, 50, 1, 150, 1, 0}, // the options slider reaches 200
        {100, -70000, 0, 0, 100, 1, 0, 0, 1},
        {0, 10, 100, 1, 0, 10, 100, 1, 0},
        {50, 1, 50, 1, 50, 1, 50, 1, 0},
    };
    for (const Case& c : cases) {
        // The case's option byte fills the first and last option slots, and the other six are 1.
        writeFile(settingsImage(c.nSpeed, c.nInput, c.nVolume, {c.bOption, 1, 1, 1, 1, 1, 1, c.bOption}));
        FakeMixer mixer;
        FakeInput input;
        auto pKernel = makeKernel(mixer, input);
        SystemSettings& settings = *pKernel->m_pSettings;
        ::testing::internal::CaptureStderr();
        EXPECT_TRUE(settings.load());
        const std::string sLog = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(settings.m_nGameSpeed, c.nWantSpeed);
        EXPECT_EQ(settings.m_nInputSpeed, c.nWantInput);
        EXPECT_EQ(input.m_sensitivities, std::vector<int>{c.nWantInput});
        EXPECT_EQ(mixer.m_nVolume, c.nWantVolume);
        EXPECT_EQ(settings.m_bOption[OPT_VOICE], c.bWantOption);
        EXPECT_EQ(settings.m_bOption[OPT_MOOD_BUBBLES], c.bWantOption);
        EXPECT_EQ(countOf(sLog, "out of range"), c.nWantLogLines) << sLog;
    }
}

// Replacing the file keeps the permissions the player gave it.
TEST_F(SystemSettingsTest, ASaveKeepsTheFilesPermissionBits)
{
    // Two permission sets are tried: owner-only read and write, and one that also lets others read
    // and write.
    for (const fs::perms permissions : {fs::perms::owner_read | fs::perms::owner_write,
                                        fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                                            fs::perms::others_read | fs::perms::others_write}) {
        writeFile(settingsImage(80, 3, 55, {0, 1, 0, 1, 0, 1, 0, 1}));
        fs::permissions(settingsPath(), permissions);
        FakeMixer mixer;
        auto pKernel = makeKernel(mixer);
        ASSERT_TRUE(pKernel->m_pSettings->save());
        EXPECT_EQ(fs::status(settingsPath()).permissions(), permissions);
        // The replaced file keeps the 20-byte layout.
        EXPECT_EQ(readFile().size(), SETTINGS_FILE_SIZE);
    }
}

TEST_F(SystemSettingsTest, AFailedSaveIsReportedAndLeavesTheOldFileWhole)
{
    const Bytes oldImage = settingsImage(80, 3, 55, {0, 1, 0, 1, 0, 1, 0, 1});
    // The new file cannot be made, a write fails (a full disk), the new file
    // cannot take the old one's place.
    for (const char* pszFailure :
         {"CreateFileA:Data\\System.setting.new", "WriteFile", "MoveFileExA"}) {
        // Each pass injects one platform failure during the save.
        SCOPED_TRACE(pszFailure);
        writeFile(oldImage);
        m_boxes.clear();
        FakeMixer mixer;
        auto pKernel = makeKernel(mixer);
        platformSetFailures(pszFailure);
        // The save reports false, the old bytes stay, no ".new" file remains, and exactly one box
        // appears, owned by the kernel's window with the caption "ERROR".
        EXPECT_FALSE(pKernel->m_pSettings->save());
        // Cleared right after the save, so the kernel's shutdown at the end of the pass runs
        // without the failure.
        platformSetFailures("");
        EXPECT_EQ(readFile(), oldImage);
        EXPECT_FALSE(fs::exists(settingsPath().string() + ".new"));
        ASSERT_EQ(m_boxes.size(), 1u);
        EXPECT_EQ(m_boxes[0].hOwner, pKernel->m_hWnd);
        EXPECT_EQ(m_boxes[0].sCaption, "ERROR");
    }
}

TEST_F(SystemSettingsTest, WithoutTheFileComponentTheBoxIsShownAndNothingElseHappens)
{
    writeFile(settingsImage(80, 3, 55, {0, 0, 0, 0, 0, 0, 0, 0}));
    // Making the file component fails. Load then keeps the default speed 50 and leaves the mixer
    // alone, and the save leaves the earlier file as it was.
    platformSetFailures("COMCreateInstance:0x8842d0eb");
    FakeMixer mixer;
    auto pKernel = makeKernel(mixer);
    SystemSettings& settings = *pKernel->m_pSettings;
    EXPECT_FALSE(settings.load());
    EXPECT_EQ(settings.m_nGameSpeed, 50);
    EXPECT_EQ(mixer.m_nSetCount, 0);
    settings.m_nGameSpeed = 10;
    EXPECT_FALSE(settings.save());
    EXPECT_EQ(readFile(), settingsImage(80, 3, 55, {0, 0, 0, 0, 0, 0, 0, 0}));
    // Each failed call shows one box with no owner window and fixed text. The count is taken while
    // the kernel still exists, before its shutdown can try another save.
    ASSERT_EQ(m_boxes.size(), 2u);
    for (const ShownBox& box : m_boxes) {
        EXPECT_EQ(box.hOwner, nullptr);
        EXPECT_EQ(box.sText, "QueryInterface error");
        EXPECT_EQ(box.sCaption, "KoraFile32.dll");
    }
}

}  // namespace
