// Feeds arbitrary bytes to the wave-file reader as an in-memory file.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "wave_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, std::size_t nSize)
{
    // A copy of exactly nSize bytes, so any read past the end is caught.
    std::vector<char> bytes(pData, pData + nSize);
    MMIOINFO info{};
    info.fccIOProc = FOURCC_MEM;
    info.pchBuffer = bytes.data();
    info.cchBuffer = static_cast<LONG>(bytes.size());
    HMMIO hFile = mmioOpenA(nullptr, &info, MMIO_READ);
    if (hFile == nullptr) {
        return 0;
    }
    WAVEFORMATEX format{};
    std::vector<BYTE> samples;
    if (readPcmWave(hFile, format, samples) && samples.size() > nSize) {
        __builtin_trap(); // the samples come from inside the file
    }
    mmioClose(hFile, 0);
    return 0;
}
