/*
 * Loads the twelve effect files into one SoundPlayer each, in kFiles order, at full volume, using
 * the kernel's DirectSound device or null when there is none. The GameKernel wrappers below map
 * the number in each method name to its index in kFiles. Playing goes through
 * SoundEffectBank::play, which skips a bad index or a disabled option.
 */
#include "kernel/sound_effect_bank.h"

#include "IKDirectSound.h"
#include "kernel/game_kernel.h"
#include "kernel/sound_player.h"
#include "kernel/system_settings.h"

const char* const SoundEffectBank::kFiles[SOUND_EFFECT_COUNT] = {
    "Data/Music/1.xfx", "Data/Music/2.xfx",  "Data/Music/3.xfx",  "Data/Music/4.xfx",
    "Data/Music/6.xfx", "Data/Music/7.xfx",  "Data/Music/8.xfx",  "Data/Music/11.xfx",
    "Data/Music/12.xfx", "Data/Music/40.xfx", "Data/Music/13.xfx", "Data/Music/14.xfx",
};

SoundEffectBank::SoundEffectBank(GameKernel* pKernel) : m_pKernel(pKernel)
{
    // With no device, each player is still created; loadWave then returns false, and play on it
    // returns false without a buffer.
    IDirectSound* pDirectSound =
        pKernel->m_pDirectSound != nullptr ? pKernel->m_pDirectSound->GetDirectSound() : nullptr;
    for (std::uint32_t i = 0; i < SOUND_EFFECT_COUNT; ++i) {
        m_pPlayers[i] = new SoundPlayer(pDirectSound, 100);
        m_pPlayers[i]->loadWave(kFiles[i]);
    }
}

// Deletes each player, which releases its buffer, and nulls the slot.
SoundEffectBank::~SoundEffectBank()
{
    for (SoundPlayer*& pPlayer : m_pPlayers) {
        delete pPlayer;
        pPlayer = nullptr;
    }
}

void SoundEffectBank::play(std::uint32_t nIndex)
{
    // Only an option value of exactly 1 plays; any other value, or missing settings, stays silent.
    if (nIndex >= SOUND_EFFECT_COUNT || m_pKernel->m_pSettings == nullptr ||
        m_pKernel->m_pSettings->m_bOption[OPT_SOUND_EFFECTS] != 1) {
        return;
    }
    m_pPlayers[nIndex]->play(0);
}

namespace {

void playEffect(GameKernel& kernel, std::uint32_t nIndex)
{
    // Sounds are skipped while the kernel has no bank.
    if (kernel.m_pSoundEffects != nullptr) {
        kernel.m_pSoundEffects->play(nIndex);
    }
}

} // namespace

void GameKernel::playSoundEffect1() { playEffect(*this, 0); }
void GameKernel::playSoundEffect2() { playEffect(*this, 1); }
void GameKernel::playSoundEffect3() { playEffect(*this, 2); }
void GameKernel::playSoundEffect4() { playEffect(*this, 3); }
void GameKernel::playStoreSoundEffect6(const Store* pStore)
{
    // This effect only sounds for the store currently on view; a null store or any other store is
    // silent.
    if (pStore != nullptr && pStore == m_pVisibleStore) {
        playEffect(*this, 4);
    }
}
void GameKernel::playSoundEffect7() { playEffect(*this, 5); }
void GameKernel::playSoundEffect8() { playEffect(*this, 6); }
void GameKernel::playSoundEffect11() { playEffect(*this, 7); }
void GameKernel::playSoundEffect12() { playEffect(*this, 8); }
void GameKernel::playSoundEffect40() { playEffect(*this, 9); }
void GameKernel::playSoundEffect13() { playEffect(*this, 10); }
void GameKernel::playSoundEffect14() { playEffect(*this, 11); }
