#pragma once
// The mixer behind the DirectSound stand-in: one SoundDevice per DirectSound
// object mixes the voices of its playing buffers into one output, either the
// SDL audio device (its callback pulls the mix) or, headless, a null output
// that renders and drops the mix as far as the clock has moved.
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "win32/types.h"

namespace rq5sound {

// Output format of every device: signed 16-bit stereo.
constexpr DWORD kOutputRate = 44100;
constexpr int kOutputChannels = 2;

// The playback state of one buffer. Every field is guarded by the mutex of
// the device the voice plays on.
class MixVoice
{
public:
    // Layout of the PCM data: 8-bit unsigned or 16-bit signed samples.
    int m_nChannels = 1;
    int m_nBytesPerSample = 2;
    DWORD m_nRate = kOutputRate;
    DWORD m_nBlockAlign = 2;
    DWORD m_nFrames = 0;
    const BYTE* m_pData = nullptr;

    std::uint64_t m_nPosition = 0; // source frames, 32.32 fixed point
    bool m_bPlaying = false;
    bool m_bLooping = false;
    float m_fGain = 1.0f;

    // Adds nFrames stereo output frames into pMix; stops at the end unless
    // looping.
    void render(std::int32_t* pMix, std::uint64_t nFrames, DWORD nOutRate);
    // Moves on by nFrames output frames without producing sound.
    void advance(std::uint64_t nFrames, DWORD nOutRate);
    DWORD playFrame() const { return static_cast<DWORD>(m_nPosition >> 32); }
    void rewindTo(DWORD nFrame) { m_nPosition = static_cast<std::uint64_t>(nFrame) << 32; }

private:
    std::int32_t sampleAt(DWORD nFrame, int nChannel) const;
    // Handles reaching the end; false when the voice stopped.
    bool wrapOrStop();
};

class AudioOutput;

class SoundDevice
{
public:
    SoundDevice();
    ~SoundDevice();
    SoundDevice(const SoundDevice&) = delete;
    SoundDevice& operator=(const SoundDevice&) = delete;

    // Opens the SDL output, or the null output when headless. False when no
    // audio device can be opened.
    bool open();
    void close();
    bool isOpen() const { return m_bOpen; }

    std::mutex& mutex() { return m_mutex; }
    // Takes the mutex, the null output caught up with the clock. The clock is
    // read first: a busy driving thread's read lets the other threads run,
    // and one of them may be waiting for this very mutex.
    std::unique_lock<std::mutex> lockCaughtUp();
    // With the mutex held: start or stop mixing a voice.
    void addVoice(MixVoice* pVoice);
    void removeVoice(MixVoice* pVoice);

    // Mixes nFrames stereo frames into pOut (the SDL callback).
    void mix(std::int16_t* pOut, int nFrames);

private:
    // With the mutex held: the null output moves on to the clock's nNow.
    void catchUpTo(DWORD nNow);
    void mixLocked(std::int16_t* pOut, std::uint64_t nFrames);

    std::mutex m_mutex;
    std::vector<MixVoice*> m_voices;
    std::vector<std::int32_t> m_scratch;
    std::unique_ptr<AudioOutput> m_pOutput;
    bool m_bOpen = false;
    bool m_bClocked = false; // the null output: driven by timeGetTime
    DWORD m_nLastTime = 0;
    std::uint64_t m_nCarry = 0; // milliseconds x rate not yet turned into frames
};

// Records the loudest sample the null output has produced (for tests).
void notePeak(int nPeak);

} // namespace rq5sound
