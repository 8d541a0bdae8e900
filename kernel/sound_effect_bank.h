#pragma once
// The twelve short sound effects, loaded once at start-up and played on
// request while the sound-effect option is on.
#include <cstdint>

class GameKernel;
class SoundPlayer;

constexpr std::uint32_t SOUND_EFFECT_COUNT = 12;

class SoundEffectBank
{
public:
    explicit SoundEffectBank(GameKernel* pKernel);
    ~SoundEffectBank();
    SoundEffectBank(const SoundEffectBank&) = delete;
    SoundEffectBank& operator=(const SoundEffectBank&) = delete;

    // Plays effect nIndex (0-11, in the order of the files) once; nothing
    // when the sound-effect option is off or the effect did not load.
    void play(std::uint32_t nIndex);

    static const char* const kFiles[SOUND_EFFECT_COUNT];

    GameKernel* m_pKernel;
    SoundPlayer* m_pPlayers[SOUND_EFFECT_COUNT] = {};
};
