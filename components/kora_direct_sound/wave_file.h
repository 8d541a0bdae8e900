#pragma once
// Reads the format and samples of a PCM RIFF WAVE file through mmio.
#include <vector>

#include "win32/mmsystem.h"

// The format is the file's "fmt " chunk; a chunk of 16 bytes (no extra-size
// field, as most files have) reads with cbSize 0. False for a missing,
// malformed or non-PCM file, or one without a "data" chunk.
bool readPcmWaveFile(const char* pszFileName, WAVEFORMATEX& format, std::vector<BYTE>& samples);

// The same for an open file: the steps after mmioOpenA. The caller closes it.
bool readPcmWave(HMMIO hFile, WAVEFORMATEX& format, std::vector<BYTE>& samples);
