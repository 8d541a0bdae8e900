/*
 * Builds the kernel with unbuilt scene entries. On destruction it saves the settings, releases the
 * input component, deletes its owned objects and puts the mixer volume back before releasing the
 * mixer.
 */
#include "kernel/game_kernel.h"

#include "IKDirectInput.h"
#include "kernel/game_world.h"
#include "IKMixer.h"
#include "kernel/number_display.h"
#include "kernel/system_settings.h"

GameKernel::GameKernel() : m_sceneEntries(makeUnbuiltSceneEntries()) {}

GameKernel::~GameKernel()
{
    if (m_pSettings != nullptr) {
        m_pSettings->save();
    }
    KSafeRelease(m_pInput);
    delete m_pSettings;
    delete m_pNumberDisplay;
    if (m_pMixer != nullptr) {
        m_pMixer->SetVolume(m_nSavedMixerVolume);
        KSafeRelease(m_pMixer);
    }
    delete m_pGameWorld;
}
