// The loading screen's pictures and captions (group 0). Its controls sit at
// the screen's origin, so every picture is screen-sized with its piece at
// its place: the bar's trough under the bar drawn at (225, 351) 358 x 19,
// two figures walking in from the sides, and two extras shown once they
// have arrived.
#include <string>

#include "platform/big5.h"
#include "sample_art.h"
#include "sample_data_set.h"

namespace {

constexpr int kScreenWidth = 800;
constexpr int kScreenHeight = 600;
constexpr int kFigureWidth = 40;
constexpr int kFigureHeight = 80;
constexpr int kFigureY = 400;

Picture loadingBackground()
{
    ArtCanvas canvas(artScreenBackground(kScreenWidth, kScreenHeight, "載入中", artRgb(70, 120, 160)));
    // The pavement the figures walk on.
    canvas.fillRect(0, kFigureY + kFigureHeight - 2, kScreenWidth, 40, artRgb(190, 184, 172));
    canvas.fillRect(0, kFigureY + kFigureHeight - 2, kScreenWidth, 2, artRgb(140, 134, 122));
    // The bar's trough: light, so the black caption over it reads.
    canvas.fillRect(221, 347, 366, 27, artRgb(40, 50, 70));
    canvas.fillRect(223, 349, 362, 23, artRgb(120, 130, 150));
    canvas.fillRect(225, 351, 358, 19, artRgb(236, 236, 226));
    return canvas.toPicture();
}

// A tip shown by nothing yet: a panel at the bottom of the screen.
Picture loadingTip()
{
    ArtCanvas canvas(kScreenWidth, kScreenHeight);
    drawArtPanel(canvas, 150, 520, 500, 60, "");
    canvas.drawTextCentred(150, 520, 500, 60, "小提示：人多的路口，商店生意較好。", kArtInk);
    return canvas.toPicture();
}

// The store the figures meet at, shown once they have arrived.
Picture loadingStore()
{
    ArtCanvas canvas(kScreenWidth, kScreenHeight);
    const ArtBlock store{ArtBlockKind::Building, 3, 2, 60, artRgb(230, 90, 70), 40, "便利商店"};
    drawArtIsoBlock(canvas, (kScreenWidth - artIsoBlockWidth(store)) / 2, 170, store);
    return canvas.toPicture();
}

Picture loadingSign()
{
    ArtCanvas canvas(kScreenWidth, kScreenHeight);
    drawArtButton(canvas, 600, 70, 150, 40, "請稍候…", ArtButtonLook::Lit);
    return canvas.toPicture();
}

// A figure in a screen-sized picture at x, walking or standing.
Picture figureAt(int x, int nDirection, int nFrame, std::uint16_t nClothes)
{
    ArtCanvas canvas(kScreenWidth, kScreenHeight);
    ArtCanvas figure(kFigureWidth, kFigureHeight);
    drawArtFigure(figure, 0, 0, kFigureWidth, kFigureHeight, nDirection, nFrame, nClothes);
    figure.outlineShapes(artRgb(30, 30, 40));
    canvas.paste(figure, x, kFigureY);
    return canvas.toPicture();
}

// A figure's six opening frames walking from x in steps, then two frames
// treading at the end of the walk.
bool addFigure(SampleDataSet& data, std::int32_t nFirstId, int x, int nStep, int nDirection, std::uint16_t nClothes)
{
    bool bAll = true;
    for (int i = 0; i < 6; ++i) {
        bAll = addArtPicture(data, 0, nFirstId + i, figureAt(x + nStep * i, nDirection, i, nClothes)) && bAll;
    }
    const int nEnd = x + nStep * 6;
    bAll = addArtPicture(data, 0, nFirstId + 6, figureAt(nEnd, 0, 1, nClothes)) && bAll;
    return addArtPicture(data, 0, nFirstId + 7, figureAt(nEnd, 0, 3, nClothes)) && bAll;
}

} // namespace

bool buildLoadingScreenFamily(SampleDataSet& data)
{
    bool bAll = true;
    bAll = addArtPicture(data, 0, 2063, loadingBackground()) && bAll;
    bAll = addArtPicture(data, 0, 2064, loadingTip()) && bAll;
    bAll = addArtPicture(data, 0, 2065, loadingStore()) && bAll;
    bAll = addArtPicture(data, 0, 2066, loadingSign()) && bAll;
    // A clerk from the left (2047-2054), a customer from the right (2055-2062).
    bAll = addFigure(data, 2047, 120, 30, 6, artRgb(60, 160, 90)) && bAll;
    bAll = addFigure(data, 2055, 640, -30, 2, artRgb(220, 70, 60)) && bAll;
    // The captions: before the store view's pictures load, and after.
    bAll = data.addText(0, 2067, big5Text("載入商店畫面…")) && bAll;
    bAll = data.addText(0, 2068, big5Text("建立城市地圖…")) && bAll;
    return bAll;
}
