/*
 * Reads a PCM WAVE file through the mmio API into m_samples, then creates a DirectSound buffer
 * with frequency, pan and volume control and copies the samples into it. loadWave runs release,
 * readWave, createBuffer and setVolume in that order, and any failure releases everything, so a
 * player either holds a full buffer or none. play, stop and the volume calls do nothing, or report
 * failure, without a buffer. Volume is kept as 0-100 in m_nVolume and converted for the buffer on
 * each set and get; fadeOutStep lowers it one step per call.
 */
#include "kernel/sound_player.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "platform/log.h"
#include "win32/mmsystem.h"

namespace {

// WAVE_FORMAT_BYTES covers a WAVEFORMATEX up to and including cbSize.
constexpr WORD WAVE_FORMAT_PCM_TAG = 1;
constexpr DWORD WAVE_FORMAT_BYTES = 18;
constexpr DWORD SOUND_BUFFER_FLAGS = DSBCAPS_CTRLFREQUENCY | DSBCAPS_CTRLPAN | DSBCAPS_CTRLVOLUME;
// Sounds longer than this are not a game's sound: a corrupt size.
constexpr DWORD MAX_SAMPLE_BYTES = 64u * 1024u * 1024u;

// Closes the file on every way out.
class MmioFile
{
public:
    // The name is copied because mmioOpenA takes a non-const string.
    explicit MmioFile(const char* pszFile)
    {
        std::string sName(pszFile);
        m_hFile = mmioOpenA(sName.data(), nullptr, MMIO_ALLOCBUF | MMIO_READ);
    }
    ~MmioFile()
    {
        if (m_hFile != nullptr) {
            mmioClose(m_hFile, 0);
        }
    }
    MmioFile(const MmioFile&) = delete;
    MmioFile& operator=(const MmioFile&) = delete;
    HMMIO get() const { return m_hFile; }

private:
    HMMIO m_hFile = nullptr;
};

} // namespace

SoundPlayer::SoundPlayer(IDirectSound* pDirectSound, std::int32_t nVolume)
    : m_pDirectSound(pDirectSound), m_nVolume(nVolume)
{
}

SoundPlayer::~SoundPlayer()
{
    release();
}

bool SoundPlayer::loadWave(const char* pszFile)
{
    // Drops any earlier sound first, so calling this again replaces it.
    release();
    if (m_pDirectSound == nullptr) {
        return false;
    }
    if (!readWave(pszFile)) {
        // The caller goes on without the sound; the damage is logged once.
        const std::string sKey = std::string("sound ") + (pszFile != nullptr ? pszFile : "");
        platformLogOnce(sKey.c_str(), "the sound %s cannot be read", pszFile != nullptr ? pszFile : "(none)");
        release();
        return false;
    }
    if (!createBuffer()) {
        release();
        return false;
    }
    // Applies the volume stored at construction, or by an earlier setVolume, to the new buffer.
    setVolume(m_nVolume);
    return true;
}

bool SoundPlayer::readWave(const char* pszFile)
{
    MmioFile file(pszFile);
    if (file.get() == nullptr) {
        return false;
    }
    MMCKINFO riff{};
    riff.fccType = mmioFOURCC('W', 'A', 'V', 'E');
    if (mmioDescend(file.get(), &riff, nullptr, MMIO_FINDRIFF) != 0) {
        return false;
    }
    MMCKINFO chunk{};
    chunk.ckid = mmioFOURCC('f', 'm', 't', ' ');
    if (mmioDescend(file.get(), &chunk, &riff, MMIO_FINDCHUNK) != 0) {
        return false;
    }
    // A plain PCM header has 16 bytes; the extension size reads as 0 then.
    std::memset(&m_format, 0, sizeof m_format);
    const LONG nWant = static_cast<LONG>(std::min<DWORD>(chunk.cksize, WAVE_FORMAT_BYTES));
    if (chunk.cksize < 16 || mmioRead(file.get(), reinterpret_cast<char*>(&m_format), nWant) != nWant ||
        m_format.wFormatTag != WAVE_FORMAT_PCM_TAG) {
        return false;
    }
    if (mmioAscend(file.get(), &chunk, 0) != 0) {
        return false;
    }
    MMCKINFO data{};
    data.ckid = mmioFOURCC('d', 'a', 't', 'a');
    // The data size must be between 1 byte and MAX_SAMPLE_BYTES before the samples are allocated.
    if (mmioDescend(file.get(), &data, &riff, MMIO_FINDCHUNK) != 0 || data.cksize == 0 ||
        data.cksize > MAX_SAMPLE_BYTES) {
        return false;
    }
    m_samples.resize(data.cksize);
    return mmioRead(file.get(), reinterpret_cast<char*>(m_samples.data()), static_cast<LONG>(data.cksize)) ==
           static_cast<LONG>(data.cksize);
}

bool SoundPlayer::createBuffer()
{
    WAVEFORMATEX format = m_format;
    // cbSize is zeroed in a copy, since only plain PCM reaches here.
    format.cbSize = 0;
    DSBUFFERDESC desc{};
    desc.dwSize = sizeof desc;
    desc.dwFlags = SOUND_BUFFER_FLAGS;
    desc.dwBufferBytes = static_cast<DWORD>(m_samples.size());
    desc.lpwfxFormat = &format;
    if (FAILED(m_pDirectSound->CreateSoundBuffer(&desc, &m_pBuffer, nullptr)) || m_pBuffer == nullptr) {
        m_pBuffer = nullptr;
        return false;
    }
    LPVOID pPart1 = nullptr;
    LPVOID pPart2 = nullptr;
    DWORD nBytes1 = 0;
    DWORD nBytes2 = 0;
    const DWORD nSize = desc.dwBufferBytes;
    // A lock may return the buffer in two parts. A lost buffer is restored and the lock retried
    // once.
    HRESULT nResult = m_pBuffer->Lock(0, nSize, &pPart1, &nBytes1, &pPart2, &nBytes2, 0);
    if (nResult == DSERR_BUFFERLOST) {
        m_pBuffer->Restore();
        nResult = m_pBuffer->Lock(0, nSize, &pPart1, &nBytes1, &pPart2, &nBytes2, 0);
    }
    // The two parts must fit in m_samples, so the copies never read beyond the samples.
    if (FAILED(nResult) || static_cast<std::size_t>(nBytes1) + nBytes2 > m_samples.size()) {
        return false;
    }
    std::memcpy(pPart1, m_samples.data(), nBytes1);
    if (pPart2 != nullptr) {
        std::memcpy(pPart2, m_samples.data() + nBytes1, nBytes2);
    }
    m_pBuffer->Unlock(pPart1, nBytes1, pPart2, nBytes2);
    return true;
}

bool SoundPlayer::play(std::uint8_t bLoop)
{
    if (m_pBuffer == nullptr) {
        return false;
    }
    // Stopping and rewinding first means a repeated call restarts the sound from the start. Only
    // bLoop == 1 loops.
    m_pBuffer->Stop();
    m_pBuffer->SetCurrentPosition(0);
    return SUCCEEDED(m_pBuffer->Play(0, 0, bLoop == 1 ? DSBPLAY_LOOPING : 0));
}

void SoundPlayer::stop()
{
    if (m_pBuffer != nullptr) {
        m_pBuffer->Stop();
    }
}

bool SoundPlayer::isPlaying()
{
    DWORD nStatus = 0;
    // The status must equal the playing flag exactly, so a buffer that also reports looping reads
    // as not playing.
    return m_pBuffer != nullptr && SUCCEEDED(m_pBuffer->GetStatus(&nStatus)) && nStatus == DSBSTATUS_PLAYING;
}

void SoundPlayer::setVolume(std::int32_t nVolume)
{
    // Out-of-range input is clamped: 150 becomes 100 and -5 becomes 0.
    m_nVolume = std::clamp<std::int32_t>(nVolume, 0, 100);
    if (m_pBuffer != nullptr) {
        m_pBuffer->SetVolume(soundVolumeToBuffer(m_nVolume));
    }
}

std::int32_t SoundPlayer::getVolume()
{
    LONG nHundredths = 0;
    if (m_pBuffer == nullptr || FAILED(m_pBuffer->GetVolume(&nHundredths))) {
        return 0;
    }
    // Refreshes m_nVolume from what the buffer reports; without a buffer the answer is 0 and
    // m_nVolume is left unchanged.
    m_nVolume = soundVolumeFromBuffer(nHundredths);
    return m_nVolume;
}

bool SoundPlayer::fadeOutStep()
{
    // Looping or not: isPlaying reads a looping buffer as stopped, but the
    // credits fade their looping music.
    DWORD nStatus = 0;
    if (m_pBuffer == nullptr || FAILED(m_pBuffer->GetStatus(&nStatus)) || (nStatus & DSBSTATUS_PLAYING) == 0) {
        return true;
    }
    // Returns true once the sound has stopped or reached volume 0, and false while steps remain. A
    // caller repeats it until true.
    const std::int32_t nVolume = getVolume();
    if (nVolume < 1) {
        return true;
    }
    setVolume(nVolume - 1);
    return false;
}

void SoundPlayer::release()
{
    if (m_pBuffer != nullptr) {
        m_pBuffer->Stop();
        m_pBuffer->Release();
        m_pBuffer = nullptr;
    }
    m_samples.clear();
    // shrink_to_fit hands the sample memory back instead of only emptying the vector.
    m_samples.shrink_to_fit();
}
