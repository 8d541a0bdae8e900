#pragma once
// The sound component: a DirectSound object for the game's window and eight
// numbered sound slots, each a static buffer loaded from a PCM wave file or
// from memory. Results are booleans unless stated.
#include "KUnknown.h"
#include "win32/dsound.h"

constexpr BYTE KDS_SLOT_COUNT = 8;

class IKDirectSound : public IKUnknown
{
public:
    // Opens the sound output for the window; on failure tells the player in
    // a message box and returns false.
    virtual bool Init(HWND hWindow) = 0;
    // Frees every slot and releases the DirectSound object.
    virtual bool Shutdown() = 0;
    virtual bool LoadWave(BYTE nSlot, const char* pszFileName) = 0;
    // Copies nLength bytes of PCM data in the given format into the slot.
    virtual bool LoadMemory(BYTE nSlot, const void* pData, WAVEFORMATEX format, DWORD nLength) = 0;
    virtual bool Unload(BYTE nSlot) = 0;
    // Plays the slot from its start, looping when bLoop is 1.
    virtual bool Play(BYTE nSlot, BYTE bLoop) = 0;
    virtual void Stop(BYTE nSlot) = 0;
    // Volume 0..100 (clamped) for every slot.
    virtual bool SetVolume(int nVolume) = 0;
    // True only while the slot plays once: a looping slot reads as false.
    virtual bool IsPlaying(BYTE nSlot) = 0;
    // The slot's volume 0..100, which also becomes the component's volume.
    virtual int GetVolume(BYTE nSlot) = 0;
    // The DirectSound object, without a reference added (null before Init).
    virtual IDirectSound* GetDirectSound() = 0;
};
