// The game's videos as short generated clips whose frames carry their file
// name and frame number (the sounds are the sounds family's).
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "platform/font.h"
#include "platform/video_file.h"
#include "sample_data_set.h"

namespace {

struct SampleVideo
{
    const char* pszName;
    std::uint8_t background[3];
};

// Paints frame i: a background colour with a band that moves across, and
// the file name and frame number written on it.
void drawVideoFrame(PlatformFont& font, const SampleVideo& video, int nFrame, int nFrames, int nWidth, int nHeight,
                    std::uint8_t* pRgb)
{
    std::vector<std::uint16_t> label(static_cast<std::size_t>(nWidth) * nHeight, 0);
    const PlatformPixels16 target{label.data(), nWidth, nHeight, nWidth};
    const std::string sName = video.pszName;
    const std::string sFrame = std::to_string(nFrame + 1) + " / " + std::to_string(nFrames);
    font.draw(target, (nWidth - font.measure(sName)) / 2, nHeight / 2 - font.cellHeight(), sName, 0xFFFF);
    font.draw(target, (nWidth - font.measure(sFrame)) / 2, nHeight / 2 + 4, sFrame, 0xFFFF);
    const int nBand = nFrame * nWidth / nFrames;
    for (int y = 0; y < nHeight; ++y) {
        for (int x = 0; x < nWidth; ++x) {
            std::uint8_t* p = pRgb + (static_cast<std::size_t>(y) * nWidth + x) * 3;
            const bool bInk = label[static_cast<std::size_t>(y) * nWidth + x] != 0;
            const bool bBand = y >= nHeight - 24 && x >= nBand && x < nBand + 24;
            for (int c = 0; c < 3; ++c) {
                p[c] = bInk || bBand ? 255 : video.background[c];
            }
        }
    }
}

// The videos the game plays, 320x240 at 15 frames a second for 3 seconds,
// with a tone for their sound track.
bool writeVideos(SampleDataSet& data)
{
    const SampleVideo videos[] = {
        {"mire_fox.ton", {40, 40, 120}},  {"Start.ton", {20, 90, 40}},      {"OneMillion.ton", {150, 110, 0}},
        {"TenStore.ton", {0, 100, 130}},  {"GameOver.ton", {110, 20, 20}}, {"GreatSuccess.ton", {120, 40, 120}},
    };
    std::unique_ptr<PlatformFont> pFont = PlatformFont::open(32);
    if (pFont == nullptr) {
        return false;
    }
    PlatformVideoFormat videoFormat;
    videoFormat.nWidth = 320;
    videoFormat.nHeight = 240;
    videoFormat.nFramesPerSecond = 15;
    videoFormat.nFrameCount = 45;
    videoFormat.bWithSound = true;
    for (const SampleVideo& video : videos) {
        const std::string sRelative = std::string("Data\\Video\\") + video.pszName;
        std::string sError;
        if (!data.makeFoldersFor(sRelative) ||
            !platformWriteVideo(
                data.outputPath(sRelative).c_str(), videoFormat,
                [&](int i, std::uint8_t* pRgb) {
                    drawVideoFrame(*pFont, video, i, videoFormat.nFrameCount, videoFormat.nWidth, videoFormat.nHeight, pRgb);
                },
                &sError)) {
            std::fprintf(stderr, "rq5-sampledata: %s: %s\n", sRelative.c_str(), sError.c_str());
            return false;
        }
    }
    return true;
}

} // namespace

bool buildMediaFamily(SampleDataSet& data)
{
    return writeVideos(data);
}
