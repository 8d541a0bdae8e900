#pragma once
// The player's preferences and their file "Data\System.setting": 20 bytes,
// little-endian, no header: game speed, input speed and master volume (i32
// each), then the eight option bytes in index order. The volume is not kept
// here but in the mixer: read from it when the file is written, handed to it
// when the file is read.
#include <cstdint>

class GameKernel;

// Indexes of SystemSettings::m_bOption; 1 on, 0 off.
enum SettingsOption : std::uint32_t
{
    OPT_VOICE = 0,
    OPT_SOUND_EFFECTS = 1,
    OPT_MUSIC = 2,
    OPT_DAY_NIGHT = 3,
    OPT_WEATHER = 4,
    OPT_BUILDING_SHADOWS = 5,
    OPT_EVENTS = 6,
    OPT_MOOD_BUBBLES = 7,
    OPT_COUNT = 8,
};

constexpr const char* SETTINGS_FILE = "Data\\System.setting";
constexpr std::uint32_t SETTINGS_FILE_SIZE = 20;
// The mouse speeds the options screen's slider offers.
constexpr std::int32_t INPUT_SPEED_LOWEST = 1;
constexpr std::int32_t INPUT_SPEED_HIGHEST = 10;

class SystemSettings
{
public:
    explicit SystemSettings(GameKernel* pKernel);

    // Writes a new file beside the old one and puts it in the old one's place,
    // so that a failed write leaves the old file whole. False, after a message
    // box, when the file could not be written.
    bool save();
    // Reads the file and hands the input speed and the volume on. A missing
    // file keeps every value; a short file keeps the fields it lacks. True
    // when the whole record was read.
    bool load();

    // The mixer's master volume (0-100); 100 without a mixer.
    std::int32_t getMixerVolume();
    void setMixerVolume(std::int32_t nVolume);

    // Milliseconds between the running game's simulation batches, 0-100.
    std::int32_t m_nGameSpeed = 50;
    // Mouse speed given to the input component.
    std::int32_t m_nInputSpeed = 5;
    std::uint8_t m_bOption[OPT_COUNT] = {1, 1, 1, 1, 1, 1, 1, 1};
    GameKernel* m_pKernel;
};
