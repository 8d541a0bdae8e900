#include "wave_file.h"

#include <cstring>
#include <new>

namespace {

// The "fmt " record without its trailing extra-size field.
constexpr LONG kBaseFormatBytes = 16;

} // namespace

bool readPcmWave(HMMIO hFile, WAVEFORMATEX& format, std::vector<BYTE>& samples)
{
    MMCKINFO riff{};
    riff.fccType = mmioFOURCC('W', 'A', 'V', 'E');
    if (mmioDescend(hFile, &riff, nullptr, MMIO_FINDRIFF) != MMSYSERR_NOERROR) {
        return false;
    }
    MMCKINFO chunk{};
    chunk.ckid = mmioFOURCC('f', 'm', 't', ' ');
    if (mmioDescend(hFile, &chunk, &riff, MMIO_FINDCHUNK) != MMSYSERR_NOERROR ||
        chunk.cksize < static_cast<DWORD>(kBaseFormatBytes)) {
        return false;
    }
    // Read no further than the chunk: a 16-byte chunk leaves cbSize at 0
    // instead of taking two bytes of the next chunk's header.
    std::memset(&format, 0, sizeof(format));
    const LONG nFormatBytes = chunk.cksize < sizeof(format) ? static_cast<LONG>(chunk.cksize) : LONG{sizeof(format)};
    if (mmioRead(hFile, reinterpret_cast<char*>(&format), nFormatBytes) != nFormatBytes ||
        format.wFormatTag != WAVE_FORMAT_PCM) {
        return false;
    }
    format.cbSize = 0;
    if (mmioAscend(hFile, &chunk, 0) != MMSYSERR_NOERROR) {
        return false;
    }
    chunk = {};
    chunk.ckid = mmioFOURCC('d', 'a', 't', 'a');
    if (mmioDescend(hFile, &chunk, &riff, MMIO_FINDCHUNK) != MMSYSERR_NOERROR) {
        return false;
    }
    // mmioDescend has checked that the chunk lies inside the file.
    try {
        samples.resize(chunk.cksize);
    } catch (const std::bad_alloc&) {
        return false;
    }
    const auto nBytes = static_cast<LONG>(chunk.cksize);
    return nBytes >= 0 && mmioRead(hFile, reinterpret_cast<char*>(samples.data()), nBytes) == nBytes;
}

bool readPcmWaveFile(const char* pszFileName, WAVEFORMATEX& format, std::vector<BYTE>& samples)
{
    HMMIO hFile = mmioOpenA(const_cast<char*>(pszFileName), nullptr, MMIO_ALLOCBUF | MMIO_READ);
    if (hFile == nullptr) {
        return false;
    }
    const bool bRead = readPcmWave(hFile, format, samples);
    mmioClose(hFile, 0);
    return bRead;
}
