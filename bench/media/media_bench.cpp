// Speed of the media stand-ins. Run headless, so that the sound output is the
// null one that mixes as the clock moves:
//   RQ5_HEADLESS=1 build/bin/media_bench
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "platform/video_file.h"
#include "scratch_folder.h"
#include "win32/dsound.h"

namespace {

IDirectSoundBuffer* makeTone(IDirectSound* pSound, DWORD nRate, WORD nChannels)
{
    WAVEFORMATEX format{};
    format.wFormatTag = WAVE_FORMAT_PCM;
    format.nChannels = nChannels;
    format.nSamplesPerSec = nRate;
    format.wBitsPerSample = 16;
    format.nBlockAlign = static_cast<WORD>(2 * nChannels);
    format.nAvgBytesPerSec = nRate * format.nBlockAlign;
    DSBUFFERDESC desc{sizeof(DSBUFFERDESC), DSBCAPS_CTRLVOLUME, nRate * format.nBlockAlign, 0, &format};
    IDirectSoundBuffer* pBuffer = nullptr;
    if (pSound->CreateSoundBuffer(&desc, &pBuffer, nullptr) != DS_OK) {
        return nullptr;
    }
    void* pData = nullptr;
    DWORD nBytes = 0;
    pBuffer->Lock(0, 0, &pData, &nBytes, nullptr, nullptr, DSBLOCK_ENTIREBUFFER);
    auto* pSamples = static_cast<std::int16_t*>(pData);
    for (DWORD i = 0; i < nBytes / 2; ++i) {
        pSamples[i] = static_cast<std::int16_t>(3000 * std::sin(i * 0.05));
    }
    pBuffer->Unlock(pData, nBytes, nullptr, 0);
    pBuffer->SetVolume(-600);
    return pBuffer;
}

// Mixing: n looping buffers at 22050 Hz mono (resampled to 44100 Hz stereo);
// one iteration mixes 100 ms of output. Items are seconds of sound mixed.
void BM_MixLoopingVoices(benchmark::State& state)
{
    IDirectSound* pSound = nullptr;
    if (DirectSoundCreate(nullptr, &pSound, nullptr) != DS_OK) {
        state.SkipWithError("no sound output");
        return;
    }
    std::vector<IDirectSoundBuffer*> buffers;
    for (int i = 0; i < state.range(0); ++i) {
        buffers.push_back(makeTone(pSound, 22050, 1));
        buffers.back()->Play(0, 0, DSBPLAY_LOOPING);
    }
    DWORD nStatus = 0;
    for (auto _ : state) {
        Sleep(100);
        buffers.front()->GetStatus(&nStatus);
    }
    state.SetItemsProcessed(state.iterations() / 10);
    for (IDirectSoundBuffer* pBuffer : buffers) {
        pBuffer->Release();
    }
    pSound->Release();
}
BENCHMARK(BM_MixLoopingVoices)->Arg(1)->Arg(8);

// Decoding: the frames of a 320x240 clip, as the video component updates its
// sample. Items are frames.
void BM_DecodeVideoFrames(benchmark::State& state)
{
    const ScratchFolder folder("media_bench");
    const std::string sPath = (folder.path() / "clip.ton").string();
    PlatformVideoFormat videoFormat;
    videoFormat.nFrameCount = 50;
    if (!platformWriteVideo(sPath.c_str(), videoFormat, [&](int i, std::uint8_t* pRgb) {
            for (int p = 0; p < videoFormat.nWidth * videoFormat.nHeight * 3; ++p) {
                pRgb[p] = static_cast<std::uint8_t>(p * 7 + i * 13);
            }
        })) {
        state.SkipWithError("cannot write the clip");
        return;
    }
    PlatformVideoReader reader;
    std::vector<std::uint16_t> pixels(static_cast<std::size_t>(videoFormat.nWidth) * videoFormat.nHeight);
    reader.open(sPath.c_str(), false);
    for (auto _ : state) {
        if (reader.readFrame(pixels.data(), videoFormat.nWidth * 2, PlatformPixelFormat::RGB565) !=
            PlatformVideoReader::Step::Frame) {
            reader.rewind();
        }
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_DecodeVideoFrames);

} // namespace
