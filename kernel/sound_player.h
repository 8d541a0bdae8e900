#pragma once
// One sound: a PCM RIFF WAVE file (".xfx") loaded into one DirectSound
// buffer. Music, voices and effects each own their players.
#include <cstdint>
#include <vector>

#include "win32/dsound.h"

class SoundPlayer
{
public:
    SoundPlayer(IDirectSound* pDirectSound, std::int32_t nVolume);
    ~SoundPlayer();
    SoundPlayer(const SoundPlayer&) = delete;
    SoundPlayer& operator=(const SoundPlayer&) = delete;

    // True when the sound is ready; a missing, non-WAVE or non-PCM file
    // leaves the player empty.
    bool loadWave(const char* pszFile);
    // Plays from the start, looping when bLoop is 1; false when empty.
    bool play(std::uint8_t bLoop);
    void stop();
    // True only while the buffer plays once (a looping buffer reads false).
    bool isPlaying();
    void setVolume(std::int32_t nVolume);
    std::int32_t getVolume();
    // True when the sound has finished; otherwise one step quieter.
    bool fadeOutStep();
    void release();

    bool isLoaded() const { return m_pBuffer != nullptr; }

private:
    bool readWave(const char* pszFile);
    bool createBuffer();

    IDirectSound* m_pDirectSound;
    std::vector<std::uint8_t> m_samples;
    IDirectSoundBuffer* m_pBuffer = nullptr;
    WAVEFORMATEX m_format{};
    std::int32_t m_nVolume;
};

// DirectSound volume in hundredths of a decibel for a volume 0-100, and back.
constexpr LONG soundVolumeToBuffer(std::int32_t nVolume)
{
    return nVolume * 30 - 3000;
}
constexpr std::int32_t soundVolumeFromBuffer(LONG nHundredths)
{
    return nHundredths / 30 + 100;
}
