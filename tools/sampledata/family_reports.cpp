// The ranking menu and its two reports (group 0): the menu with its two
// buttons, the chain comparison's board with its bar segments, and the goods
// sales ranking's board with rise and fall marks. Controls of these screens
// sit at their panel's origin, so each picture carries its place.
#include <string>

#include "sample_art.h"
#include "sample_data_set.h"
#include "sample_names.h"

namespace {

constexpr int kScreenWidth = 800;
constexpr int kScreenHeight = 600;
constexpr int kMenuWidth = 170;
constexpr int kMenuHeight = 118;
constexpr int kSegmentWidth = 34;
constexpr int kSegmentHeight = 27;
constexpr int kColumns = 6;
// Where the comparison puts the logo of chain c: (kLogoX + kLogoStep c, kLogoY).
constexpr int kLogoX = 149;
constexpr int kLogoStep = 95;
constexpr int kLogoY = 93;

Picture menuFace()
{
    ArtCanvas canvas(kMenuWidth, kMenuHeight);
    drawArtPanel(canvas, 0, 0, kMenuWidth, kMenuHeight, "");
    return canvas.toPicture();
}

Picture menuTitleBar()
{
    ArtCanvas canvas(kMenuWidth, kMenuHeight);
    drawArtTitleBar(canvas, 2, 2, kMenuWidth - 4, 24, "排行榜");
    return canvas.toPicture();
}

Picture menuButton(int y, const char* pszLabel, ArtButtonLook eLook)
{
    return artPlacedButton(kMenuWidth, kMenuHeight, 12, y, kMenuWidth - 24, 36, pszLabel, eLook);
}

// The board of the comparison: a column per chain under its logo, the image
// and wealth bars above, cleanliness and satisfaction below.
Picture comparisonBoard()
{
    ArtCanvas canvas(artScreenBackground(kScreenWidth, kScreenHeight, "競爭排行", artRgb(60, 90, 140)));
    drawArtPanel(canvas, 40, 60, 720, 500, "");
    canvas.drawText(56, 96, "連鎖店", kArtInk);
    canvas.drawText(56, 200, "形象", artRgb(40, 80, 170), 18, 700);
    canvas.drawText(56, 230, "財產", artRgb(170, 120, 20), 18, 700);
    canvas.drawText(56, 355, "清潔", artRgb(40, 140, 60), 18, 700);
    canvas.drawText(56, 385, "滿意", artRgb(190, 60, 120), 18, 700);
    for (int c = 0; c < kColumns; ++c) {
        const int x = 128 + 94 * c;
        // The logo's frame round the place of chain c's logo, whose columns
        // stand 95 pixels apart, and the two sunken bar troughs of the column.
        canvas.bevel(kLogoX + kLogoStep * c - 2, kLogoY - 2, kSampleLogoSide + 4, kSampleLogoSide + 4, false,
                     artRgb(220, 216, 200));
        canvas.bevel(x, 137, 80, 5 * 31 + 2, false, artRgb(206, 202, 188));
        canvas.bevel(x, 292, 80, 5 * 31 + 2, false, artRgb(206, 202, 188));
    }
    canvas.drawText(56, 470, "形象、清潔、滿意：每格約200分；財產：名次", artRgb(60, 60, 70), 14);
    return canvas.toPicture();
}

Picture segment(std::uint16_t nColour)
{
    ArtCanvas canvas(kSegmentWidth, kSegmentHeight);
    canvas.fillRoundRect(0, 0, kSegmentWidth, kSegmentHeight, 4, artShade(nColour, 70));
    canvas.fillRoundRect(2, 2, kSegmentWidth - 4, kSegmentHeight - 4, 3, nColour);
    canvas.fillRect(4, 4, kSegmentWidth - 8, 4, artMix(nColour, artRgb(255, 255, 255), 50));
    return canvas.toPicture();
}

// The ranking's board: ten numbered row slots and the pie's place.
Picture salesBoard()
{
    ArtCanvas canvas(artScreenBackground(kScreenWidth, kScreenHeight, "商品排行", artRgb(70, 120, 90)));
    drawArtPanel(canvas, 120, 70, 580, 480, "");
    canvas.drawText(190, 76, "本月暢銷商品", kArtInk);
    for (int i = 0; i < 10; ++i) {
        const int y = 95 + 40 * i;
        canvas.drawText(140, y + 4, std::to_string(i + 1) + ".", kArtInk, 16, 700);
        canvas.bevel(186, y - 2, 84, 28, false, artRgb(226, 222, 206));
    }
    canvas.frameRect(322, 130, 304, 304, artRgb(150, 150, 140));
    canvas.drawText(440, 440, "銷售比例", kArtInk);
    return canvas.toPicture();
}

// An arrow 26 x 28: up and green for a goods that climbed, down and red for
// one that fell.
Picture trendArrow(bool bRise)
{
    ArtCanvas canvas(26, 28);
    const std::uint16_t nColour = bRise ? artRgb(40, 170, 60) : artRgb(210, 50, 40);
    if (bRise) {
        canvas.fillPolygon({{13, 1}, {25, 14}, {18, 14}, {18, 27}, {8, 27}, {8, 14}, {1, 14}}, nColour);
    } else {
        canvas.fillPolygon({{8, 0}, {18, 0}, {18, 13}, {25, 13}, {13, 26}, {1, 13}, {8, 13}}, nColour);
    }
    canvas.outlineShapes(artShade(nColour, 50));
    return canvas.toPicture();
}

} // namespace

bool buildReportsFamily(SampleDataSet& data)
{
    bool bAll = addArtPicture(data, 0, 1238, menuFace());
    bAll = addArtPicture(data, 0, 1235, menuTitleBar()) && bAll;
    bAll = addArtPicture(data, 0, 1236, menuButton(30, "商品排行", ArtButtonLook::Normal)) && bAll;
    bAll = addArtPicture(data, 0, 1237, menuButton(30, "商品排行", ArtButtonLook::Pressed)) && bAll;
    bAll = addArtPicture(data, 0, 1233, menuButton(72, "競爭排行", ArtButtonLook::Normal)) && bAll;
    bAll = addArtPicture(data, 0, 1234, menuButton(72, "競爭排行", ArtButtonLook::Pressed)) && bAll;

    bAll = addArtPicture(data, 0, 1347, comparisonBoard()) && bAll;
    bAll = addArtPicture(data, 0, 1348,
                         artPlacedButton(kScreenWidth, kScreenHeight, 640, 505, 100, 40, "確定", ArtButtonLook::Normal)) &&
           bAll;
    bAll = addArtPicture(data, 0, 1349,
                         artPlacedButton(kScreenWidth, kScreenHeight, 640, 505, 100, 40, "確定", ArtButtonLook::Pressed)) &&
           bAll;
    bAll = addArtPicture(data, 0, 1352, segment(artRgb(60, 170, 80))) && bAll;
    bAll = addArtPicture(data, 0, 1353, segment(artRgb(230, 90, 150))) && bAll;
    bAll = addArtPicture(data, 0, 1355, segment(artRgb(235, 180, 40))) && bAll;
    bAll = addArtPicture(data, 0, 1356, segment(artRgb(70, 110, 220))) && bAll;

    bAll = addArtPicture(data, 0, 1360, salesBoard()) && bAll;
    bAll = addArtPicture(data, 0, 1361, trendArrow(false)) && bAll;
    bAll = addArtPicture(data, 0, 1362, trendArrow(true)) && bAll;
    bAll = addArtPicture(data, 0, 1363,
                         artPlacedButton(kScreenWidth, kScreenHeight, 610, 495, 100, 40, "確定", ArtButtonLook::Normal)) &&
           bAll;
    return addArtPicture(data, 0, 1364,
                         artPlacedButton(kScreenWidth, kScreenHeight, 610, 495, 100, 40, "確定", ArtButtonLook::Pressed)) &&
           bAll;
}
