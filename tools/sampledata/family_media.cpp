// The game's videos as short generated clips whose frames say what they
// stand for, with their file name and frame number (the sounds are the
// sounds family's).
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "platform/png.h"
#include "platform/video_file.h"
#include "sample_art.h"
#include "sample_data_set.h"

namespace {

struct SampleVideo
{
    const char* pszName;
    const char* pszTitle; // what the clip stands for, as a player reads it
    ArtIconKind eIcon;
    int nIcon;
    std::uint8_t background[3];
};

// Paints frame i: the clip's picture and title on its colour, its file name
// and frame number small under them, and a band that moves across.
void drawVideoFrame(const SampleVideo& video, int nFrame, int nFrames, int nWidth, int nHeight, std::uint8_t* pRgb)
{
    const std::uint16_t nBackground = artRgb(video.background[0], video.background[1], video.background[2]);
    ArtCanvas canvas(nWidth, nHeight, nBackground);
    drawArtIcon(canvas, (nWidth - 72) / 2, 24, 72, 72, video.eIcon, video.nIcon, "");
    canvas.drawTextCentred(0, 108, nWidth, 40, video.pszTitle, artRgb(255, 255, 255), 32, 700);
    const std::string sFrame = std::string(video.pszName) + "  " + std::to_string(nFrame + 1) + " / " +
                               std::to_string(nFrames);
    canvas.drawTextCentred(0, 160, nWidth, 20, sFrame, artRgb(230, 230, 230), 16);
    const int nBand = nFrame * nWidth / nFrames;
    canvas.fillRect(nBand, nHeight - 24, 24, 24, artRgb(255, 255, 255));
    for (std::size_t i = 0; i < canvas.pixels().size(); ++i) {
        platformPixelToRgb(canvas.pixels()[i], PlatformPixelFormat::RGB565, pRgb + i * 3);
    }
}

// The videos the game plays, 320x240 at 15 frames a second for 3 seconds,
// with a tone for their sound track.
bool writeVideos(SampleDataSet& data)
{
    const SampleVideo videos[] = {
        {"mire_fox.ton", "製作群片頭", ArtIconKind::Logo, 0, {40, 40, 120}},
        {"Start.ton", "遊戲開始", ArtIconKind::Tool, 2, {20, 90, 40}},
        {"OneMillion.ton", "資金突破一百萬！", ArtIconKind::Tool, 5, {150, 110, 0}},
        {"TenStore.ton", "第十家分店開幕！", ArtIconKind::Tool, 2, {0, 100, 130}},
        {"GameOver.ton", "經營失敗", ArtIconKind::Weather, 3, {110, 20, 20}},
        {"GreatSuccess.ton", "經營大成功！", ArtIconKind::StaffRank, 4, {120, 40, 120}},
    };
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
                    drawVideoFrame(video, i, videoFormat.nFrameCount, videoFormat.nWidth, videoFormat.nHeight, pRgb);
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
