#include "dsound/sound_device.h"

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>

#include "platform/display.h"
#include "platform/log.h"
#include "platform/sound_output.h"
#include "win32/time.h"

namespace rq5sound {

namespace {

std::atomic<int> g_nPeak{0};
// Whether anyone reads the peak: until then the null output only moves the
// voices on, as nobody hears what it would mix.
std::atomic<bool> g_bPeakWanted{false};
// The program's own output volume, 0-100, applied to every device's mix.
std::atomic<int> g_nOutputVolume{100};

// The headless null output renders at most this much of each catch-up and
// skips the rest, so a long jump of the clock stays cheap.
constexpr std::uint64_t kMaxRenderedFrames = kOutputRate * 2;

} // namespace

void notePeak(int nPeak)
{
    int nOld = g_nPeak.load(std::memory_order_relaxed);
    while (nPeak > nOld && !g_nPeak.compare_exchange_weak(nOld, nPeak, std::memory_order_relaxed)) {
    }
}

// The SDL audio device; its callback pulls the mix from the SoundDevice.
class AudioOutput
{
public:
    explicit AudioOutput(SDL_AudioDeviceID nDevice) : m_nDevice(nDevice) {}
    ~AudioOutput()
    {
        SDL_CloseAudioDevice(m_nDevice);
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    AudioOutput(const AudioOutput&) = delete;
    AudioOutput& operator=(const AudioOutput&) = delete;

    static void SDLCALL pull(void* pDevice, Uint8* pStream, int nBytes)
    {
        static_cast<SoundDevice*>(pDevice)->mix(reinterpret_cast<std::int16_t*>(pStream),
                                                 nBytes / static_cast<int>(sizeof(std::int16_t) * kOutputChannels));
    }

private:
    SDL_AudioDeviceID m_nDevice;
};

SoundDevice::SoundDevice() = default;

SoundDevice::~SoundDevice()
{
    close();
}

bool SoundDevice::open()
{
    if (platformIsHeadless()) {
        m_bClocked = true;
        m_nLastTime = timeGetTime();
        m_bOpen = true;
        return true;
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        platformLog("no audio output: %s", SDL_GetError());
        return false;
    }
    SDL_AudioSpec want{};
    want.freq = static_cast<int>(kOutputRate);
    want.format = AUDIO_S16SYS;
    want.channels = kOutputChannels;
    want.samples = 1024;
    want.callback = &AudioOutput::pull;
    want.userdata = this;
    const SDL_AudioDeviceID nDevice = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
    if (nDevice == 0) {
        platformLog("no audio output: %s", SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    m_pOutput = std::make_unique<AudioOutput>(nDevice);
    m_bOpen = true;
    SDL_PauseAudioDevice(nDevice, 0);
    return true;
}

void SoundDevice::close()
{
    // Closing the SDL device waits for a running callback, so it happens
    // without the mutex held.
    m_pOutput.reset();
    std::lock_guard lock(m_mutex);
    for (MixVoice* pVoice : m_voices) {
        pVoice->m_bPlaying = false;
    }
    m_voices.clear();
    m_bOpen = false;
}

void SoundDevice::addVoice(MixVoice* pVoice)
{
    if (std::find(m_voices.begin(), m_voices.end(), pVoice) == m_voices.end()) {
        m_voices.push_back(pVoice);
    }
}

void SoundDevice::removeVoice(MixVoice* pVoice)
{
    m_voices.erase(std::remove(m_voices.begin(), m_voices.end(), pVoice), m_voices.end());
}

std::unique_lock<std::mutex> SoundDevice::lockCaughtUp()
{
    const DWORD nNow = m_bClocked ? timeGetTime() : 0;
    std::unique_lock lock(m_mutex);
    catchUpTo(nNow);
    return lock;
}

void SoundDevice::catchUpTo(DWORD nNow)
{
    if (!m_bClocked) {
        return;
    }
    m_nCarry += static_cast<std::uint64_t>(nNow - m_nLastTime) * kOutputRate;
    m_nLastTime = nNow;
    std::uint64_t nFrames = m_nCarry / 1000;
    m_nCarry %= 1000;
    if (nFrames == 0 || m_voices.empty()) {
        return;
    }
    // A voice ends, wraps and reports its position the same whether its
    // samples are mixed or skipped.
    const std::uint64_t nRendered = g_bPeakWanted.load(std::memory_order_relaxed) ? std::min(nFrames, kMaxRenderedFrames) : 0;
    if (nRendered > 0) {
        std::vector<std::int16_t> out(nRendered * kOutputChannels);
        mixLocked(out.data(), nRendered);
        nFrames -= nRendered;
    }
    for (MixVoice* pVoice : m_voices) {
        pVoice->advance(nFrames, kOutputRate);
    }
    std::erase_if(m_voices, [](const MixVoice* pVoice) { return !pVoice->m_bPlaying; });
}

void SoundDevice::mix(std::int16_t* pOut, int nFrames)
{
    std::lock_guard lock(m_mutex);
    mixLocked(pOut, static_cast<std::uint64_t>(nFrames));
}

void SoundDevice::mixLocked(std::int16_t* pOut, std::uint64_t nFrames)
{
    m_scratch.assign(nFrames * kOutputChannels, 0);
    for (MixVoice* pVoice : m_voices) {
        pVoice->render(m_scratch.data(), nFrames, kOutputRate);
    }
    std::erase_if(m_voices, [](const MixVoice* pVoice) { return !pVoice->m_bPlaying; });
    const std::int32_t nVolume = g_nOutputVolume.load(std::memory_order_relaxed);
    int nPeak = 0;
    for (std::size_t i = 0; i < m_scratch.size(); ++i) {
        const std::int32_t nValue = std::clamp<std::int32_t>(m_scratch[i] * nVolume / 100, -32768, 32767);
        pOut[i] = static_cast<std::int16_t>(nValue);
        nPeak = std::max(nPeak, nValue < 0 ? -nValue : nValue);
    }
    if (m_bClocked) {
        notePeak(std::min(nPeak, 32767));
    }
}

} // namespace rq5sound

int platformSoundTakePeak()
{
    rq5sound::g_bPeakWanted.store(true, std::memory_order_relaxed);
    return rq5sound::g_nPeak.exchange(0);
}

void platformSoundSetOutputVolume(int nVolume)
{
    rq5sound::g_nOutputVolume.store(std::clamp(nVolume, 0, 200), std::memory_order_relaxed);
}

int platformSoundGetOutputVolume()
{
    return rq5sound::g_nOutputVolume.load(std::memory_order_relaxed);
}
