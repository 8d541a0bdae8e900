#pragma once
// Sound output as the game uses it: a DirectSound object per sound device and
// static secondary buffers made from a wave format, filled through Lock and
// Unlock, played once or looping. Our own mixer adds the playing buffers into
// the audio output (headless: a null output that consumes them by the clock).
// Our own declarations; the values are ours, except the status and capability
// bits, which the game's code spells out.
#include "win32/com.h"
#include "win32/mmsystem.h"
#include "win32/types.h"

// The interface ids the objects answer.
constexpr IID IID_IDirectSound = {0x52513701, 0x0D0D, 0x4B51, {0x80, 0x03, 0x52, 0x51, 0x37, 0x00, 0x00, 0x01}};
constexpr IID IID_IDirectSoundBuffer = {0x52513702, 0x0D0D, 0x4B51, {0x80, 0x03, 0x52, 0x51, 0x37, 0x00, 0x00, 0x02}};

constexpr HRESULT DS_OK = 0;
constexpr HRESULT DSERR_GENERIC = static_cast<HRESULT>(0x80DA0001u);
constexpr HRESULT DSERR_INVALIDPARAM = static_cast<HRESULT>(0x80DA0002u);
constexpr HRESULT DSERR_NODRIVER = static_cast<HRESULT>(0x80DA0003u);
constexpr HRESULT DSERR_BADFORMAT = static_cast<HRESULT>(0x80DA0004u);
constexpr HRESULT DSERR_OUTOFMEMORY = static_cast<HRESULT>(0x80DA0005u);
constexpr HRESULT DSERR_CONTROLUNAVAIL = static_cast<HRESULT>(0x80DA0006u);
constexpr HRESULT DSERR_BUFFERLOST = static_cast<HRESULT>(0x80DA0007u);
constexpr HRESULT DSERR_UNINITIALIZED = static_cast<HRESULT>(0x80DA0008u);
constexpr HRESULT DSERR_INVALIDCALL = static_cast<HRESULT>(0x80DA0009u);

// Cooperative levels.
constexpr DWORD DSSCL_NORMAL = 1;
constexpr DWORD DSSCL_PRIORITY = 2;

// Buffer capabilities.
constexpr DWORD DSBCAPS_PRIMARYBUFFER = 0x0001;
constexpr DWORD DSBCAPS_STATIC = 0x0002;
constexpr DWORD DSBCAPS_CTRLFREQUENCY = 0x0020;
constexpr DWORD DSBCAPS_CTRLPAN = 0x0040;
constexpr DWORD DSBCAPS_CTRLVOLUME = 0x0080;

// Play flags and status bits.
constexpr DWORD DSBPLAY_LOOPING = 0x0001;
constexpr DWORD DSBSTATUS_PLAYING = 0x0001;
constexpr DWORD DSBSTATUS_BUFFERLOST = 0x0002;
constexpr DWORD DSBSTATUS_LOOPING = 0x0004;

// Lock flags.
constexpr DWORD DSBLOCK_FROMWRITECURSOR = 0x0001;
constexpr DWORD DSBLOCK_ENTIREBUFFER = 0x0002;

// Volume: attenuation in hundredths of a decibel.
constexpr LONG DSBVOLUME_MIN = -10000;
constexpr LONG DSBVOLUME_MAX = 0;

struct DSBUFFERDESC
{
    DWORD dwSize;
    DWORD dwFlags;
    DWORD dwBufferBytes;
    DWORD dwReserved;
    LPWAVEFORMATEX lpwfxFormat;
};
using LPCDSBUFFERDESC = const DSBUFFERDESC*;

class IDirectSoundBuffer : public IUnknown
{
public:
    // Play and write cursors in bytes (either pointer may be null).
    virtual HRESULT GetCurrentPosition(DWORD* pnPlayCursor, DWORD* pnWriteCursor) = 0;
    virtual HRESULT GetStatus(DWORD* pnStatus) = 0;
    virtual HRESULT GetVolume(LONG* pnVolume) = 0;
    // The region [offset, offset + bytes) in up to two parts: the second part
    // is the wrap to the buffer's start, null when there is none.
    virtual HRESULT Lock(DWORD nOffset, DWORD nBytes, LPVOID* ppPart1, DWORD* pnBytes1, LPVOID* ppPart2,
                         DWORD* pnBytes2, DWORD dwFlags) = 0;
    virtual HRESULT Unlock(LPVOID pPart1, DWORD nBytes1, LPVOID pPart2, DWORD nBytes2) = 0;
    // nReserved1 and nPriority must be 0; dwFlags DSBPLAY_LOOPING or 0.
    virtual HRESULT Play(DWORD nReserved1, DWORD nPriority, DWORD dwFlags) = 0;
    virtual HRESULT SetCurrentPosition(DWORD nPosition) = 0;
    // DSBVOLUME_MIN..DSBVOLUME_MAX; the buffer needs DSBCAPS_CTRLVOLUME.
    virtual HRESULT SetVolume(LONG nVolume) = 0;
    virtual HRESULT Stop() = 0;
    virtual HRESULT Restore() = 0;
};
using LPDIRECTSOUNDBUFFER = IDirectSoundBuffer*;

class IDirectSound : public IUnknown
{
public:
    // A secondary buffer of PCM (8 or 16 bits, one or two channels); pOuter
    // must be null.
    virtual HRESULT CreateSoundBuffer(LPCDSBUFFERDESC pDesc, LPDIRECTSOUNDBUFFER* ppBuffer, void* pOuter) = 0;
    virtual HRESULT SetCooperativeLevel(HWND hWindow, DWORD nLevel) = 0;
};
using LPDIRECTSOUND = IDirectSound*;

// Opens the default sound output (pDevice must be null). Without a sound
// device: DSERR_NODRIVER. Headless runs get the null output.
HRESULT DirectSoundCreate(const void* pDevice, LPDIRECTSOUND* ppDirectSound, void* pOuter);
