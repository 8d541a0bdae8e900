// The game's videos as short generated clips whose frames show what they
// stand for: a picture, a title and a line under it, and a shopper walking
// past (the sounds are the sounds family's).
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "platform/png.h"
#include "platform/video_file.h"
#include "sample_art.h"
#include "sample_data_set.h"
#include "sample_names.h"

namespace {

struct SampleVideo
{
    const char* pszName;
    const char* pszTitle; // what the clip stands for, as a player reads it
    const char* pszLine;
    ArtIconKind eIcon;
    int nIcon;
    std::uint8_t background[3];
};

// Paints frame i: the clip's picture, title and line on its colour over a
// strip of pavement a shopper walks along.
void drawVideoFrame(const SampleVideo& video, int nFrame, int nFrames, int nWidth, int nHeight, std::uint8_t* pRgb)
{
    const std::uint16_t nBackground = artRgb(video.background[0], video.background[1], video.background[2]);
    ArtCanvas canvas(nWidth, nHeight, nBackground);
    drawArtIcon(canvas, (nWidth - 72) / 2, 16, 72, 72, video.eIcon, video.nIcon, "");
    canvas.drawTextCentred(0, 96, nWidth, 40, video.pszTitle, artRgb(255, 255, 255), 32, 700);
    canvas.drawTextCentred(0, 140, nWidth, 20, video.pszLine, artRgb(240, 240, 240), 16);
    canvas.fillRect(0, nHeight - 28, nWidth, 28, artRgb(150, 150, 160));
    ArtCanvas figure(24, 48);
    drawArtFigure(figure, 0, 0, 24, 48, 6, nFrame % 4, artRgb(240, 170, 40));
    figure.outlineShapes(artRgb(30, 30, 40));
    canvas.paste(figure, nFrame * (nWidth - 24) / nFrames, nHeight - 60);
    for (std::size_t i = 0; i < canvas.pixels().size(); ++i) {
        platformPixelToRgb(canvas.pixels()[i], PlatformPixelFormat::RGB565, pRgb + i * 3);
    }
}

// The videos the game plays, 320x240 at 15 frames a second for 3 seconds,
// with a tone for their sound track.
bool writeVideos(SampleDataSet& data)
{
    const SampleVideo videos[] = {
        {"mire_fox.ton", "製作群片頭", kSampleGameName, ArtIconKind::Logo, 0, {40, 40, 120}},
        {"Start.ton", "遊戲開始", "第一家店開張了，歡迎光臨！", ArtIconKind::Tool, 2, {20, 90, 40}},
        {"OneMillion.ton", "資金突破一百萬！", "生意興隆，再接再厲。", ArtIconKind::Tool, 5, {150, 110, 0}},
        {"TenStore.ton", "第十家分店開幕！", "你的連鎖店遍布全城。", ArtIconKind::Tool, 2, {0, 100, 130}},
        {"GameOver.ton", "經營失敗", "資金用完，商店只好關門。", ArtIconKind::Tool, 12, {110, 20, 20}},
        {"GreatSuccess.ton", "經營大成功！", "你是最棒的連鎖店老闆！", ArtIconKind::StaffRank, 4, {120, 40, 120}},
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
